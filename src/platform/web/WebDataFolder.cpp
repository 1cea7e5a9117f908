#include "platform/web/WebDataFolder.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace qd {

namespace {

// Waits for the browser's answer between Load and the callback; one Load per page.
WebDataFolder::Ready& PendingReady() {
  static WebDataFolder::Ready ready;
  return ready;
}

EM_JS(void, qd_web_data_load, (const char* folder), {
  const path = UTF8ToString(folder);
  const done = (status, problem) => {
    ccall("qd_web_data_loaded", null, ["number", "string"], [status, problem || ""]);
  };
  let syncing = false;
  let again = false;
  let waiters = [];
  const sync = () => {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn("quizdelve: cannot store the data folder: " + err);
      if (again) {
        again = false;
        sync();
        return;
      }
      const idle = waiters;
      waiters = [];
      idle.forEach((resolve) => resolve());
    });
  };
  Module["qdSyncData"] = sync;
  // Resolves once every write asked for so far is in IndexedDB.
  Module["qdDataStored"] = () => (syncing ? new Promise((resolve) => waiters.push(resolve)) : Promise.resolve());
  const mount = () => {
    try {
      FS.mkdir(path);
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      done(2, "cannot mount the data folder: " + e);
      return;
    }
    FS.syncfs(true, (err) => {
      if (err) {
        done(2, "cannot read the stored data folder: " + err);
        return;
      }
      window.addEventListener("pagehide", sync);
      document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") sync();
      });
      done(0, "");
    });
  };
  if (!navigator.locks) {
    mount();  // no Web Locks in this browser: one tab is all it can tell
    return;
  }
  navigator.locks.request("quizdelve-data-folder", {ifAvailable: true}, (lock) => {
    if (!lock) {
      done(1, "");
      return undefined;
    }
    mount();
    return new Promise(() => {});  // held for as long as the page lives
  });
});

EM_JS(void, qd_web_data_sync, (), {
  if (Module["qdSyncData"]) Module["qdSyncData"]();
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void qd_web_data_loaded(int status, const char* problem) {
  WebDataFolder::Ready ready = std::move(PendingReady());
  PendingReady() = nullptr;
  if (ready) ready(static_cast<WebDataFolder::Status>(status), problem);
}

void WebDataFolder::Load(Ready ready) {
  PendingReady() = std::move(ready);
  qd_web_data_load(path);
}

void WebDataFolder::Sync() { qd_web_data_sync(); }

}  // namespace qd
