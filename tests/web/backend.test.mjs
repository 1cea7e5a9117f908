// The web backend without the game (tests/web/BackendCheck.cpp) in a phone-sized chromium:
// the drawing buffer follows the CSS size times the pixel ratio, a touch arrives as the
// desktop's pointer in drawing-buffer pixels from the bottom left, focus loss and return,
// the data folder survives a reload and a second tab finds it held.
//   node tests/web/backend.test.mjs --site build/web/check [--browser /usr/bin/chromium]
import fs from 'node:fs';
import path from 'node:path';
import { openPhone, parseOptions, waitFor, withBrowser } from './browser.mjs';

const options = parseOptions({ site: null, browser: '/usr/bin/chromium' });
if (!options.site || !fs.existsSync(path.join(options.site, 'index.html'))) {
  console.error(`backend.test: --site ${options.site}: no built check page`);
  process.exit(2);
}

const ready = () => window.backendCheck && window.backendCheck.frames > 2 && window.backendCheck;
const status = await withBrowser(options.site, options.browser, async ({ browser, base, log, checks }) => {
  const page = await openPhone(browser, base, log);
  const first = await waitFor(page, ready, 'the check page running', 30000);
  checks.check(first.folder === 0 && first.visits === 1, `the data folder loads empty (visits ${first.visits})`);
  checks.check(first.width === 780 && first.height === 1688, `drawing buffer 390x844 CSS x 2 = ${first.width}x${first.height}`);

  await page.touchscreen.touchStart(100, 200);
  await page.touchscreen.touchMove(120, 260);
  await page.touchscreen.touchEnd();
  const pointer = await waitFor(page, () => {
    const e = window.backendCheck.events.filter((v) => ['down', 'move', 'up'].includes(v.kind));
    return e.some((v) => v.kind === 'up') && e;
  }, 'the touch as pointer events', 10000);
  const down = pointer.find((e) => e.kind === 'down');
  const up = pointer.find((e) => e.kind === 'up');
  checks.check(down && down.x === 200 && down.y === 1688 - 400, `touch start at CSS (100,200) is the pointer down at (${down && down.x},${down && down.y})`);
  checks.check(up && up.x === 240 && up.y === 1688 - 520, `touch end where the finger was moved: (${up && up.x},${up && up.y})`);
  checks.check(pointer.filter((e) => e.kind === 'down').length === 1, 'one press, no copied mouse press');

  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  const focus = await waitFor(page, () => {
    const e = window.backendCheck.events.map((v) => v.kind).filter((k) => k.startsWith('focus'));
    return e.length >= 2 && e;
  }, 'focus events', 10000);
  checks.check(focus.join() === 'focusLost,focusGained', `blur then focus: ${focus.join(', ')}`);

  // A second tab while the first holds the folder.
  await page.evaluate(() => Module.qdDataStored && Module.qdDataStored());
  const second = await openPhone(browser, base, log);
  const held = await waitFor(second, () => window.backendCheck && window.backendCheck.folder !== undefined &&
    window.backendCheck, 'the second tab\'s answer', 15000);
  checks.check(held.folder === 1 && held.visits === undefined, 'a second tab finds the folder held and writes nothing');
  await second.close();

  // A reload: the old page lets go of the lock, the count is still there.
  await page.reload({ waitUntil: 'load' });
  const again = await waitFor(page, ready, 'the check page after a reload', 30000);
  checks.check(again.folder === 0 && again.visits === 2, `the reload finds the stored count (visits ${again.visits})`);
  await page.close();
});
process.exit(status);
