// What the browser tests share: the site served from a free local port, Debian's Chromium driven
// by puppeteer-core, key scripts (the headless front end's syntax) typed as real key events
// through the DevTools protocol, the page's screen read back, and the headless reference runs.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');

const top = path.resolve(__dirname, '..', '..');
const site = process.env.LAB_SITE || path.join(top, 'build-web', 'site');
const headlessRoad =
    process.env.LAB_HEADLESS_ROAD || path.join(top, 'build-test', 'bin', 'headless_road');
const courseFolder = path.join(top, 'lab');

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
};

// Serves the site (or a copy of it in root) on 127.0.0.1 at a free port. Resolves to { url,
// close }. served, when given, gets the path of every file sent.
function serveSite({ root = site, served = null } = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(root, name || 'index.html');
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    if (served) served.push(file);
    response.writeHead(200, {
      'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: 'http://127.0.0.1:' + server.address().port + '/',
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

function which(program) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, program);
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error(program + ' is not on PATH');
}

// Debian's Chromium, headless, with a fresh profile (removed by close()).
async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lab-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--user-data-dir=' + profile, '--window-size=1000,800',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: which('chromium'), headless: true, args, userDataDir: profile,
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Named keys of the key scripts as the browser reports them.
const namedKeys = {
  Up: { key: 'ArrowUp', code: 'ArrowUp', vk: 38 },
  Down: { key: 'ArrowDown', code: 'ArrowDown', vk: 40 },
  Left: { key: 'ArrowLeft', code: 'ArrowLeft', vk: 37 },
  Right: { key: 'ArrowRight', code: 'ArrowRight', vk: 39 },
  Home: { key: 'Home', code: 'Home', vk: 36 },
  End: { key: 'End', code: 'End', vk: 35 },
  PgUp: { key: 'PageUp', code: 'PageUp', vk: 33 },
  PgDn: { key: 'PageDown', code: 'PageDown', vk: 34 },
  Ins: { key: 'Insert', code: 'Insert', vk: 45 },
  Del: { key: 'Delete', code: 'Delete', vk: 46 },
  Enter: { key: 'Enter', code: 'Enter', vk: 13, text: '\r' },
  Esc: { key: 'Escape', code: 'Escape', vk: 27 },
  Tab: { key: 'Tab', code: 'Tab', vk: 9 },
  Backspace: { key: 'Backspace', code: 'Backspace', vk: 8 },
  Space: { key: ' ', code: 'Space', vk: 32, text: ' ' },
  lt: { key: '<', code: 'Comma', vk: 188, text: '<', shift: true },
  AltF10: { key: 'F10', code: 'F10', vk: 121, alt: true },
};
for (let n = 1; n <= 10; ++n) namedKeys['F' + n] = { key: 'F' + n, code: 'F' + n, vk: 111 + n };
for (const letter of 'ABCDEFGHIJKLMNOPQRSTUVWXYZ') {
  namedKeys['Alt' + letter] =
      { key: letter.toLowerCase(), code: 'Key' + letter, vk: letter.charCodeAt(0), alt: true };
}

// A typed character: its key event on a keyboard that has it.
function characterKey(c) {
  const upper = c.toUpperCase();
  if (/^[A-Za-z]$/.test(c)) {
    return { key: c, code: 'Key' + upper, vk: upper.charCodeAt(0), text: c, shift: c === upper };
  }
  if (/^[0-9]$/.test(c)) return { key: c, code: 'Digit' + c, vk: c.charCodeAt(0), text: c };
  return { key: c, code: '', vk: 0, text: c };
}

// The key events of a script, one per key, in the headless front end's key-script syntax.
function parseKeys(script) {
  const keys = [];
  for (let i = 0; i < script.length;) {
    if (script[i] === '<') {
      const end = script.indexOf('>', i);
      const name = script.slice(i + 1, end);
      if (end < 0 || !namedKeys[name]) throw new Error('unknown key <' + name + '> in ' + script);
      keys.push(namedKeys[name]);
      i = end + 1;
    } else {
      const c = String.fromCodePoint(script.codePointAt(i));
      keys.push(characterKey(c));
      i += c.length;
    }
  }
  return keys;
}

// Alt+1 … Alt+0 for F1 … F10: the keys of a browser that keeps the F-keys for itself.
function withAltDigits(key) {
  const n = /^F(\d+)$/.exec(key.key);
  if (!n || key.alt) return key;
  const digit = String(Number(n[1]) % 10);
  return { key: digit, code: 'Digit' + digit, vk: digit.charCodeAt(0), alt: true };
}

async function pressKey(client, key) {
  const modifiers = (key.alt ? 1 : 0) | (key.shift ? 8 : 0);
  const event = {
    key: key.key, code: key.code, windowsVirtualKeyCode: key.vk, nativeVirtualKeyCode: key.vk,
    modifiers,
  };
  await client.send('Input.dispatchKeyEvent',
                    key.text && !key.alt ? { type: 'keyDown', text: key.text, ...event }
                                         : { type: 'rawKeyDown', ...event });
  await client.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
}

// A program's page, open and waiting for its first key. returning: the page as a returning
// visitor has it, the first visit's explanation closed; before: a function run in every document
// of the page before the site's scripts.
async function openProgram(browser, url, name, {
  viewport = { width: 1000, height: 800 }, returning = false, before = null,
} = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (before) await page.evaluateOnNewDocument(before);
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(url + name + '.html');
  const client = await page.target().createCDPSession();
  const program = { page, client, errors, requests, keysSent: 0 };
  await settle(program);
  await page.focus('#terminal');
  if (returning && (await page.$('#welcome:not([hidden])'))) await page.click('#welcome-close');
  return program;
}

// Waits until the program has taken every key sent and waits for the next one (or has ended).
async function settle(program, timeout = 20000) {
  await program.page.waitForFunction(
      (sent) => window.lab && window.lab.waiting && (window.lab.ended || window.lab.keysTaken >= sent),
      { timeout, polling: 10 }, program.keysSent);
}

// Types a key script with real key events and waits for the program to take it all. With
// altDigits the F-keys are typed as Alt+1 … Alt+0; with buttons the F-keys and Esc are clicked on
// the buttons under the screen.
async function type(program, script, { altDigits = false, buttons = false } = {}) {
  for (let key of parseKeys(script)) {
    const button = '#keys button[data-key="' + key.key + '"]';
    if (buttons && !key.alt && (await program.page.$(button))) {
      await program.page.click(button);
    } else {
      await pressKey(program.client, altDigits ? withAltDigits(key) : key);
    }
    ++program.keysSent;
  }
  await settle(program);
}

// The page's screen: the text of the 25 rows of #screen.
function screenRows(page) {
  return page.$$eval('#screen > div', (rows) => rows.map((r) => r.textContent));
}

// The page's attribute plane as the headless front end dumps it (two hex digits a cell, "bf" for
// background b and foreground f, blink in the high bit), read back from the runs' classes.
function screenAttributes(page) {
  return page.$$eval('#screen > div', (rows) => rows.map((row) => {
    let line = '';
    for (const run of row.children) {
      const foreground = Number(/\bf(\d+)\b/.exec(run.className)[1]);
      const background = Number(/\bb(\d+)\b/.exec(run.className)[1]);
      const blink = run.classList.contains('blink') ? 0x80 : 0;
      const hex = (blink | (background << 4) | foreground).toString(16).padStart(2, '0');
      line += hex.repeat(Array.from(run.textContent).length);
    }
    return line + '\n';
  }).join(''));
}

// The page's cursor as [column, row, visible] (1-based).
function screenCursor(page) {
  return page.$eval('#cursor', (cursor) => [
    Number(cursor.style.getPropertyValue('--column')) + 1,
    Number(cursor.style.getPropertyValue('--row')) + 1, !cursor.hidden]);
}

// The same road on the headless front end: { screens (25 rows, or null once ended), ended,
// printed, files }, the program started in a copy of the folder (the course folder lab/).
function headlessRun(name, steps, files = [], folder = courseFolder) {
  const output = execFileSync(headlessRoad, [name, folder, ...files],
                              { input: steps.join('\n') + '\n', encoding: 'utf8' });
  return JSON.parse(output);
}

// Whether the site has the program's page (./web builds only the programs that built).
function built(name) {
  return fs.existsSync(path.join(site, name + '.html'));
}

// The text of the page's status line.
function statusText(page) {
  return page.$eval('#status', (s) => s.textContent);
}

// Keeps every file the page offers for download from now on as a blob in window.offered.
function watchOffers(page) {
  return page.evaluate(() => {
    window.offered = [];
    const make = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      window.offered.push(blob);
      return make(blob);
    };
  });
}

// Reloads the page (or follows the reload the page made itself) until the program waits for its
// first key.
async function reload(program, { navigated = false } = {}) {
  if (!navigated) await program.page.reload();
  program.keysSent = 0;
  await settle(program);
  await program.page.focus('#terminal');
}

module.exports = {
  site, courseFolder, built, statusText, watchOffers, serveSite, launchBrowser, openProgram, type, settle, screenRows, screenAttributes, screenCursor, headlessRun, reload,
  parseKeys, pressKey,
};
