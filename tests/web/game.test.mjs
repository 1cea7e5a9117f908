// Plays the web build in Debian's chromium as a phone would: a 390x844 screen at device pixel
// ratio 2 with touch. Checks that the first level starts, taps through the tutorial fight at
// the answer buttons' rects as the game reports them, lets the built-in bot finish a level on
// fixed frames, reloads and finds the level and experience kept, checks the HUD is drawn, that
// a second tab does not take the data folder, and that the game loads offline.
//   node tests/web/game.test.mjs --site build/web/site [--out DIR] [--browser /usr/bin/chromium]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openPhone, parseOptions, tapAt, waitFor, withBrowser } from './browser.mjs';

const options = parseOptions({ site: null, out: null, browser: '/usr/bin/chromium' });
if (!options.site || !fs.existsSync(path.join(options.site, 'index.html'))) {
  console.error(`game.test: --site ${options.site}: no built page (scripts/web.sh --build-only)`);
  process.exit(2);
}
const out = options.out || fs.mkdtempSync(path.join(os.tmpdir(), 'qd-web-test-'));
fs.mkdirSync(out, { recursive: true });

// The game's own end (its exit status) stops any wait.
const ended = () => window.quizdelve && window.quizdelve.exitStatus !== null &&
  `the game ended with status ${window.quizdelve.exitStatus}`;
const events = (page, name) =>
  page.evaluate((n) => window.quizdelve.journal().filter((l) => l.kind === 'event' && l.name === n), name);

// Fraction of distinct colours in a band of the canvas: a drawn HUD is far from flat.
const bandColours = (page, fromTop, toTop) =>
  page.evaluate(
    (a, b) => {
      const canvas = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      copy.width = canvas.width;
      copy.height = Math.round(canvas.height * (b - a));
      const g = copy.getContext('2d');
      g.drawImage(canvas, 0, -Math.round(canvas.height * a));
      const data = g.getImageData(0, 0, copy.width, copy.height).data;
      const seen = new Set();
      for (let i = 0; i < data.length; i += 4 * 7) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      return seen.size;
    },
    fromTop,
    toTop);

const status = await withBrowser(options.site, options.browser, async ({ browser, base, log, checks }) => {
  const check = (ok, what) => checks.check(ok, what);
  // 1. The first level starts; the bot walks into the tutorial fight but answers nothing, so
  //    every answer is a tap of ours at the button's rect.
  const play = await openPhone(browser, `${base}?journal&bot&bot-answers=none&fixed-step=2&seed=3`, log);
  await waitFor(play, () => window.quizdelve.started, 'the first frame', 60000, undefined, ended);
  const started = await waitFor(
    play, () => window.quizdelve.journal().find((l) => l.kind === 'event' && l.name === 'Level Started'),
    'the first level', 20000, undefined, ended);
  check(started.params.Level === '0', `the first level starts (Level ${started.params.Level})`);
  const size = await play.evaluate(() => window.quizdelve.answers());
  check(size.width === 780 && size.height === 1688, `the drawing buffer is the CSS size x 2 (${size.width}x${size.height})`);

  let taps = 0;
  const deadline = Date.now() + 120000;
  while ((await events(play, 'MonsterKilled')).length === 0) {
    if (Date.now() > deadline) throw new Error('the tutorial fight: no monster killed within 120 s');
    const answers = await play.evaluate(() => window.quizdelve.answers().answers);
    const right = answers.find((a) => a.correct);
    if (!right) {
      await new Promise((resolve) => setTimeout(resolve, 30));
      continue;
    }
    // Held still, so the tap lands on the question the rect belongs to.
    await play.evaluate(() => window.quizdelve.hold(true));
    await tapAt(play, right.x + right.width / 2, right.y + right.height / 2);
    await play.evaluate(() => window.quizdelve.hold(false));
    ++taps;
    await waitFor(play, (before) => {
      const a = window.quizdelve.answers().answers;
      return a.length === 0 || !a.some((b) => b.correct && b.x === before.x && b.y === before.y);
    }, 'the tapped question to close', 20000, right, ended);
  }
  const trivia = await events(play, 'Trivia');
  const strikes = await play.evaluate(() => window.quizdelve.journal().filter((l) => l.kind === 'strike'));
  check(taps > 0, `the tutorial fight took ${taps} taps on right answers`);
  check(trivia.length === taps && trivia.every((t) => t.params.OutOfTime === 'Correct'),
    `the journal has each tapped answer, each right (${trivia.map((t) => t.params.SelectedAnswer).join(', ')})`);
  check(strikes.length > 0 && strikes.every((l) => l.struck === 'monster'), `every strike hit the monster (${strikes.length})`);
  check((await events(play, 'Tutorial Complete')).length === 1, 'the tutorial completes');
  await play.screenshot({ path: path.join(out, 'tutorial-fight-won.png') });
  await play.close();

  // 2. The bot plays on fixed frames until a level is complete; the progress is stored.
  const bot = await openPhone(browser, `${base}?journal&bot&bot-answers=correct&fixed-step=8&seed=5`, log);
  await waitFor(bot, () => window.quizdelve.started, 'the first frame (bot)', 60000, undefined, ended);
  await waitFor(bot, () => window.quizdelve.journal().some((l) => l.kind === 'event' && l.name === 'Level Complete'),
    'a level completed by the bot', 240000, undefined, ended);
  const won = await waitFor(bot, () => {
    const s = window.quizdelve.state();
    return s && s.prefs && s.level > 0 ? s : null;
  }, 'the next level stored', 60000, undefined, ended);
  await bot.evaluate(() => window.quizdelve.stored());
  check(won.xp > 0, `the bot's level paid experience (level ${won.level}, xp ${won.xp})`);

  // 3. A second tab of the game finds the data folder held and says so.
  const second = await openPhone(browser, `${base}?journal`, log);
  const said = await waitFor(second, () => {
    const m = document.getElementById('message');
    return m && m.style.display === 'block' && m.textContent;
  }, 'the second tab\'s message', 30000);
  check(/another tab/.test(said), `a second tab says the game is open elsewhere ("${said.split('\n')[0]}")`);
  await second.close();

  // 4. Reloaded (with a short run's options), the tab finds the level and the experience kept;
  //    the run ends with the journal's state line.
  const again = bot;
  await again.goto(`${base}?journal&seconds=1&fixed-step=1`, { waitUntil: 'load' });
  await waitFor(again, () => window.quizdelve.exitStatus !== null, 'the short run to end', 60000);
  const lines = await again.evaluate(() => window.quizdelve.journal());
  const final = lines.filter((l) => l.kind === 'state').pop();
  check(final !== undefined, 'the journal ends with a state line');
  if (final) {
    check(final.level === won.level && final.xp === won.xp,
      `level and experience kept across the reload (${final.level}/${final.xp}, was ${won.level}/${won.xp})`);
  }
  check((await again.evaluate(() => window.quizdelve.exitStatus)) === 0, 'the short run ends cleanly');
  const hud = await bandColours(again, 0, 0.12);
  check(hud > 20, `the HUD band at the top is drawn (${hud} colours)`);
  await again.screenshot({ path: path.join(out, 'hud.png') });

  // 5. A phone citizen: its manifest asks for a portrait full screen with the icon, and once
  //    the service worker holds the files the game loads without the network.
  const manifest = await again.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  const icon = await again.evaluate((src) => fetch(src).then((r) => r.ok && r.headers.get('content-type')),
    manifest.icons && manifest.icons[0] ? manifest.icons[0].src : 'none');
  check(manifest.orientation === 'portrait' && manifest.display === 'fullscreen' && icon === 'image/png',
    `the manifest: ${manifest.orientation}, ${manifest.display}, icon ${icon}`);
  await again.evaluate(() => navigator.serviceWorker.ready);
  await again.setOfflineMode(true);
  await again.goto(`${base}?seconds=1&fixed-step=1`, { waitUntil: 'load' });
  await waitFor(again, () => window.quizdelve.exitStatus !== null, 'the game offline', 60000);
  check((await again.evaluate(() => window.quizdelve.exitStatus)) === 0, 'the game loads and runs offline');
  await again.close();
});
console.log(`screenshots in ${out}`);
process.exit(status);
