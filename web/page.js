// The page's side of the game: the command line from the address, the loading bar, messages,
// the service worker, and the hooks the browser test reads.
'use strict';
(function () {
  // Only these options may come from an address: a link must not be able to rewrite a
  // player's saved progress (--pref, --data) or point the game at other files.
  const allowed = { 'bot': false, 'bot-answers': true, 'seed': true, 'seconds': true, 'fixed-step': true };
  const args = [];
  const refused = [];
  for (const [name, value] of new URLSearchParams(location.search)) {
    // Files the page's script reads back from the game's memory (quizdelve.file(name)).
    if (name === 'journal' || name === 'frame-stats') {
      args.push('--' + name, name === 'journal' ? '/journal.jsonl' : '/frame-stats.json');
      continue;
    }
    if (!(name in allowed)) {
      refused.push(name);
      continue;
    }
    args.push('--' + name);
    if (allowed[name]) args.push(value);
  }
  if (refused.length) console.warn('quizdelve: options the page does not take from its address: ' + refused.join(', '));

  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');
  const message = document.getElementById('message');
  const page = (window.quizdelve = {
    exitStatus: null,
    started: false,
    // The journal's lines so far (with ?journal), each parsed.
    journal() {
      try {
        const text = Module.FS.readFile('/journal.jsonl', { encoding: 'utf8' });
        return text.split('\n').filter((line) => line.length).map((line) => JSON.parse(line));
      } catch (e) {
        return [];
      }
    },
    // A file the game wrote in its memory (/frame-stats.json), as text; null when missing.
    file(name) {
      try {
        return Module.FS.readFile(name, { encoding: 'utf8' });
      } catch (e) {
        return null;
      }
    },
    state() { return JSON.parse(Module.UTF8ToString(Module._qd_web_state())); },
    answers() { return JSON.parse(Module.UTF8ToString(Module._qd_web_answers())); },
    // Holds the game still (true) or lets it go on; input waits meanwhile.
    hold(on) { Module.qdHold = !!on; },
    // Resolves once every data folder write so far is in the browser's storage.
    stored() { return Module.qdDataStored ? Module.qdDataStored() : Promise.resolve(); },
  });

  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '').replace(/\.\.\.$/, '');
    },
    qdSay(text) {
      message.textContent = text;
      message.style.display = text ? 'block' : 'none';
      if (text) loading.style.display = 'none';
    },
    qdStarted() {
      loading.style.display = 'none';
      page.started = true;
      page.startedAt = performance.now();  // [ms] from the page's navigation to the first frame
    },
    qdFinished(code) { page.exitStatus = code; },
    onAbort(what) {
      page.exitStatus = 1;
      Module.qdSay('Quizdelve stopped: ' + what);
    },
  };
  window.addEventListener('error', (e) => {
    if (page.exitStatus === null && !page.started) Module.qdSay('Quizdelve cannot start: ' + e.message);
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('quizdelve: no offline copy: ' + e));
  }
})();
