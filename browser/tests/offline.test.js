// After a first visit the site works without a network: its service worker has kept every file,
// the page reloads and the program runs its road, and the student's files still live in
// IndexedDB. A new version of the site is fetched whole and takes over on the next visit; until
// then the open page keeps every file of the version it opened with.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const lab = require('./support');
const roads = require('./roads');
const { session } = require('./session');

// Chromium for the file; each test starts the servers it closes or points at a copy.
const site = session();

const limit = { timeout: 90000 };

// Waits until the site's service worker has kept the site and is active.
function kept(page) {
  return page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration && registration.active && registration.active.state === 'activated';
  }, { timeout: 20000, polling: 50 });
}

test('offline after the first visit: the page reloads, runs its road and keeps its file', limit, async () => {
  const name = 'vs1emu';
  const road = roads[name];
  const expected = lab.headlessRun(name, road.steps, road.files);
  const server = await lab.serveSite();
  const context = await site.chromium.browser.createBrowserContext();
  const program = await lab.openProgram(context, server.url, name);
  await kept(program.page);

  // No network at all: the page is offline and the server gone.
  await program.page.setOfflineMode(true);
  await server.close();
  await lab.reload(program);
  for (let i = 0; i < road.steps.length; ++i) {
    await lab.type(program, road.steps[i]);
    if (expected.screens[i] === null) continue;
    assert.deepStrictEqual(await lab.screenRows(program.page), expected.screens[i],
                           'after step ' + (i + 1) + ': ' + road.steps[i]);
  }
  assert.ok(await program.page.evaluate(() => window.lab.ended));

  // The ended program's next key loads the page again, offline, with the saved file.
  await Promise.all([program.page.waitForNavigation(), program.page.keyboard.press('Enter')]);
  await lab.reload(program, { navigated: true });
  assert.deepStrictEqual(await lab.screenRows(program.page), expected.screens[0]);
  const file = await program.page.evaluate(
      (f) => Array.from(FS.readFile(f), (b) => String.fromCharCode(b)).join(''), road.files[0]);
  assert.strictEqual(file, expected.files[road.files[0]]);
  assert.deepStrictEqual(program.errors, []);
  await context.close();
});

// What the page shows of the site's version: its title and a value of its style sheet.
function shownVersion(page) {
  return page.evaluate(() => ({
    title: document.title.startsWith('new ') ? 'new' : 'old',
    style: getComputedStyle(document.body).getPropertyValue('--site-version').trim() || 'old',
  }));
}

test('a new version takes over whole on the next visit, never mixed with the old', limit, async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'lab-site-'));
  const server = await lab.serveSite({ root });
  const context = await site.chromium.browser.createBrowserContext();
  try {
    fs.cpSync(lab.site, root, { recursive: true });
    const program = await lab.openProgram(context, server.url, 'vs1emu');
    await kept(program.page);

    // The new version: a page and the style sheet changed, and so the worker's version.
    const file = (name) => path.join(root, name);
    fs.writeFileSync(file('vs1emu.html'),
                     fs.readFileSync(file('vs1emu.html'), 'utf8').replace('<title>', '<title>new '));
    fs.appendFileSync(file('lab.css'), 'body { --site-version: new; }\n');
    const worker = fs.readFileSync(file('service-worker.js'), 'utf8');
    fs.writeFileSync(file('service-worker.js'),
                     worker.replace(/const version = '[^']*'/, "const version = 'new'"));

    // The open page, reloaded, still has the old version throughout; the new one is installed
    // meanwhile and waits.
    await lab.reload(program);
    assert.deepStrictEqual(await shownVersion(program.page), { title: 'old', style: 'old' });
    await program.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing || registration.waiting;
      if (worker.state === 'installed') return;
      await new Promise((done) => worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') done();
      }));
    });
    assert.deepStrictEqual(await shownVersion(program.page), { title: 'old', style: 'old' });
    const sheet = await program.page.evaluate(() => fetch('lab.css').then((r) => r.text()));
    assert.doesNotMatch(sheet, /--site-version/);
    await program.page.close();

    // The next visit: the new version throughout, and the old one's files are gone.
    const next = await lab.openProgram(context, server.url, 'vs1emu');
    assert.deepStrictEqual(await shownVersion(next.page), { title: 'new', style: 'new' });
    assert.deepStrictEqual(await next.page.evaluate(() => caches.keys()), ['lab-site-new']);
    assert.deepStrictEqual(next.errors, []);
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});
