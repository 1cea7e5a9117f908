// The browser's side of the web backend: functions the C++ code imports by name (declared in
// WebImports.h). Linked with em++ --js-library.
mergeInto(LibraryManager.library, {
  // A hidden text field brings up a phone's keyboard; what is typed into it arrives as keys.
  qd_web_text_input: function (on) {
    let field = document.getElementById('qd-text-input');
    if (!field) {
      field = document.createElement('input');
      field.id = 'qd-text-input';
      field.setAttribute('autocapitalize', 'off');
      field.setAttribute('autocomplete', 'off');
      field.style.cssText = 'position:fixed;left:-1000px;top:0;width:1px;height:1px;opacity:0';
      document.body.appendChild(field);
    }
    if (on) field.focus();
    else field.blur();
  },

  qd_web_copy: function (text) {
    const value = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(value).catch(() => {});  // refused: the game keeps its copy
  },

  qd_web_open: function (address) {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
  },

  // Whether the page holds the game still (a test placing its taps between two frames).
  qd_web_held: function () {
    return Module['qdHold'] ? 1 : 0;
  },

  qd_web_say: function (text) {
    if (Module['qdSay']) Module['qdSay'](UTF8ToString(text));
  },

  qd_web_started: function () {
    if (Module['qdStarted']) Module['qdStarted']();
  },

  qd_web_finished: function (status) {
    if (Module['qdFinished']) Module['qdFinished'](status);
  },

  // Takes the data folder's Web Lock, mounts IndexedDB at `folder` and reads it in, then
  // answers qd_web_data_loaded(status, problem): 0 ready, 1 held by another tab, 2 failed.
  qd_web_data_load__deps: ['$FS', '$IDBFS'],
  qd_web_data_load: function (folder) {
    const path = UTF8ToString(folder);
    const done = (status, problem) => {
      Module['ccall']('qd_web_data_loaded', null, ['number', 'string'], [status, problem || '']);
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
        if (err) console.warn('quizdelve: cannot store the data folder: ' + err);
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
    Module['qdSyncData'] = sync;
    // Resolves once every write asked for so far is in IndexedDB.
    Module['qdDataStored'] = () =>
      (syncing ? new Promise((resolve) => waiters.push(resolve)) : Promise.resolve());
    const mount = () => {
      try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
      } catch (e) {
        done(2, 'cannot mount the data folder: ' + e);
        return;
      }
      FS.syncfs(true, (err) => {
        if (err) {
          done(2, 'cannot read the stored data folder: ' + err);
          return;
        }
        window.addEventListener('pagehide', sync);
        document.addEventListener('visibilitychange', () => {
          if (document.visibilityState === 'hidden') sync();
        });
        done(0, '');
      });
    };
    if (!navigator.locks) {
      mount();  // no Web Locks in this browser: one tab is all it can tell
      return;
    }
    // A reload's old page lets go of the lock a moment after the new one asks: wait a little.
    const wait = typeof AbortSignal.timeout === 'function' ? { signal: AbortSignal.timeout(3000) } : { ifAvailable: true };
    navigator.locks.request('quizdelve-data-folder', wait, (lock) => {
      if (!lock) {
        done(1, '');
        return undefined;
      }
      mount();
      return new Promise(() => {});  // held for as long as the page lives
    }).catch((e) => {
      if (e && (e.name === 'TimeoutError' || e.name === 'AbortError')) done(1, '');
      else done(2, 'cannot lock the data folder: ' + e);
    });
  },

  qd_web_data_sync: function () {
    if (Module['qdSyncData']) Module['qdSyncData']();
  },
});
