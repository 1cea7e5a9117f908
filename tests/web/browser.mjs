// What the browser tests share: Debian's chromium under puppeteer-core with a fresh profile,
// a phone screen, a local server, and a list of checks that decides the exit status.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

// A 390x844 phone at device pixel ratio 2 with touch.
export const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Options as --name value pairs; `defaults` lists the known names.
export function parseOptions(defaults) {
  const options = { ...defaults };
  for (let i = 2; i < process.argv.length; i += 2) {
    const name = process.argv[i].replace(/^--/, '');
    if (!(name in options) || i + 1 >= process.argv.length) {
      console.error(`${path.basename(process.argv[1])}: unknown option or missing value: ${process.argv[i]}`);
      process.exit(2);
    }
    options[name] = process.argv[i + 1];
  }
  return options;
}

export class Checks {
  constructor() { this.failures = []; }
  check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) this.failures.push(what);
    return ok;
  }
}

// Serves `site` and starts the browser; `run(session)` gets {browser, base, log, checks}.
// Returns the exit status: 0 when every check passed.
export async function withBrowser(site, executablePath, run) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'qd-chromium-'));
  const server = await serve(site, 0);
  const checks = new Checks();
  const log = [];
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir: profile,
    args: [
      // The sandbox cannot start as root; elsewhere it stays on.
      ...(os.userInfo().uid === 0 ? ['--no-sandbox'] : []),
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    ],
  });
  try {
    await run({ browser, base: `http://127.0.0.1:${server.address().port}/`, log, checks });
  } catch (e) {
    checks.check(false, e.message);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (checks.failures.length === 0) return 0;
  console.log(`\n${checks.failures.length} check(s) failed; the pages' last console lines:\n${log.slice(-40).join('\n')}`);
  return 1;
}

// A new tab (of a browser or a browser context) with the phone screen at `address`; its
// console goes to `log`.
export async function openPhone(browser, address, log) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: await page.browser().userAgent() });
  page.on('console', (m) => log.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => log.push(`[pageerror] ${e.message}`));
  await page.goto(address, { waitUntil: 'load' });
  return page;
}

// Waits until `probe(arg)` (run in the page) returns something truthy, and returns it.
// `stop` (run in the page) may end the wait early with a reason.
export async function waitFor(page, probe, what, timeoutMs, arg, stop) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await page.evaluate(probe, arg);
    if (value) return value;
    const reason = stop ? await page.evaluate(stop) : null;
    if (reason) throw new Error(`${what}: ${reason}`);
    if (Date.now() > deadline) throw new Error(`${what}: not within ${timeoutMs / 1000} s`);
    await new Promise((resolve) => setTimeout(resolve, 40));
  }
}

// A real tap (touchstart, touchend) at a point in drawing-buffer pixels with the origin at the
// bottom left, as the game measures: mapped to the page's CSS pixels from the top left here.
export async function tapAt(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, height: r.height, ratio: window.devicePixelRatio };
  });
  await page.touchscreen.tap(box.left + x / box.ratio, box.top + box.height - y / box.ratio);
}
