// Figures of the web build, not asserted anywhere: the .wasm raw and gzipped, what a first
// visit downloads (every file gzipped, as a server would send it), the time from navigation to
// the first frame in headless chromium against a page that only clears a WebGL 2 canvas, and
// frame times while the bot plays on real time.
//   node bench/web/figures.mjs --site build/web/site [--runs 3] [--seconds 20]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const tests = path.join(here, '..', '..', 'tests', 'web');
// The browser helpers and puppeteer-core live with the browser tests.
const { openPhone, parseOptions, waitFor, withBrowser } = await import(path.join(tests, 'browser.mjs'));
const { serve } = await import(path.join(tests, 'serve.mjs'));

const options = parseOptions({ site: null, runs: '3', seconds: '20', browser: '/usr/bin/chromium' });
if (!options.site || !fs.existsSync(path.join(options.site, 'quizdelve.wasm'))) {
  console.error(`figures: --site ${options.site}: no web build`);
  process.exit(2);
}
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;

const wasm = path.join(options.site, 'quizdelve.wasm');
console.log(`wasm: ${mb(fs.statSync(wasm).size)} raw, ${mb(gz(wasm))} gzipped (goals 2.5 / 0.8)`);
let total = 0;
for (const name of fs.readdirSync(options.site).sort()) {
  const file = path.join(options.site, name);
  if (!fs.statSync(file).isFile()) continue;
  const size = gz(file);
  total += size;
  console.log(`  ${name.padEnd(24)} ${mb(fs.statSync(file).size).padStart(9)} raw ${mb(size).padStart(9)} gzipped`);
}
console.log(`first visit: ${mb(total)} gzipped (goal 5)`);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const baseline = await serve(here, 0);
const runs = Number(options.runs);
await withBrowser(options.site, options.browser, async ({ browser, base, log }) => {
  const firstFrame = async (address) => {
    // A fresh browser context each time: nothing cached, no service worker yet.
    const context = await browser.createBrowserContext();
    const page = await openPhone(context, address, log);
    const at = await waitFor(page, () => (window.quizdelve ? window.quizdelve.startedAt : window.startedAt),
      `the first frame of ${address}`, 120000);
    await context.close();
    return at;
  };
  const game = [];
  const clear = [];
  for (let i = 0; i < runs; ++i) {
    game.push(await firstFrame(base));
    clear.push(await firstFrame(`http://127.0.0.1:${baseline.address().port}/clear.html`));
  }
  console.log(`first frame: game ${median(game).toFixed(0)} ms, clear-only page ${median(clear).toFixed(0)} ms,` +
    ` ratio ${(median(game) / median(clear)).toFixed(1)} (medians of ${runs})`);

  const page = await openPhone(browser, `${base}?bot&bot-answers=correct&frame-stats&seconds=${options.seconds}`, log);
  await waitFor(page, () => window.quizdelve.exitStatus !== null, 'the bot run', 1000 * (Number(options.seconds) + 120));
  const stats = JSON.parse(await page.evaluate(() => window.quizdelve.file('/frame-stats.json')));
  console.log(`bot play (${stats.frames} frames in ${stats.seconds.toFixed(1)} s): logic median ${stats.logicMs.median.toFixed(2)} ms,` +
    ` p99 ${stats.logicMs.p99.toFixed(2)} ms; render median ${stats.renderMs.median.toFixed(2)} ms,` +
    ` p99 ${stats.renderMs.p99.toFixed(2)} ms (${stats.renderer})`);
  await page.close();
});
baseline.close();
