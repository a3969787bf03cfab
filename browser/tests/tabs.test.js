// Two tabs of one program in one browser. The tab opened first keeps the program's folder; a
// second says so above its screen and keeps nothing until it takes the folder over, after which
// the first says its changes are no longer kept and keeps nothing. A tab stores only the files it
// changed itself, so no file another tab stored is removed or replaced by it. Without Web Locks
// the tab opened last keeps the folder and the first is told so, at once or at its next write.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const lab = require('./support');
const { session } = require('./session');
const roads = require('./roads');

const site = session();

const limit = { timeout: 90000 };
const name = 'vs1emu';
const stored = Date.UTC(2020, 0, 1);  // when the files another tab stored were changed
const takeOver = 'Хранить файлы в этой вкладке';
const otherTab = 'Программа уже открыта в другой вкладке, и её файлы хранит та вкладка: ' +
    'изменения файлов в этой вкладке не сохраняются. ' + takeOver;
const takenOver = 'Файлы программы теперь хранит другая вкладка: ' +
    'изменения файлов в этой вкладке больше не сохраняются. ' + takeOver;

// What the page says above the screen about another tab, or null.
function notice(program) {
  return program.page.$eval('#other-tab', (n) => (n.hidden ? null : n.textContent));
}

function noticeIs(program, text) {
  return program.page.waitForFunction((said) => {
    const n = document.getElementById('other-tab');
    return (n.hidden ? null : n.textContent) === said;
  }, { timeout: 10000 }, text);
}

// The text of the file the download button gives, or null when the page has no such file.
async function downloaded(program, file) {
  await program.page.bringToFront();
  await lab.watchOffers(program.page);
  await program.page.click('#download-' + file.replace(/\W/g, '-'));
  return program.page.evaluate(() => (window.offered.length ? window.offered[0].text() : null));
}

// Clicks a button of the tab, brought to the front as a person would.
async function click(program, button) {
  await program.page.bringToFront();
  await program.page.click(button);
}

// Uploads text as the student's file through the page's button.
async function upload(program, file, text) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lab-upload-'));
  try {
    fs.writeFileSync(path.join(folder, file), text);
    await program.page.bringToFront();
    const [chooser] = await Promise.all([
      program.page.waitForFileChooser(),
      program.page.click('#upload-' + file.replace(/\W/g, '-')),
    ]);
    await chooser.accept([path.join(folder, file)]);
    await program.page.waitForFunction(() => document.getElementById('status').textContent !== '');
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// A page of the program in a browser that has kept nothing of the site, its first visit's
// explanation closed. before: a script run in every document of the page before the site's own.
async function freshProgram(before = null) {
  const page = await site.chromium.browser.newPage();
  await page.goto(site.server.url + 'index.html');
  const client = await page.target().createCDPSession();
  await client.send('Storage.clearDataForOrigin',
                    { origin: site.server.url.replace(/\/$/, ''), storageTypes: 'indexeddb' });
  await page.close();
  return openTab(before);
}

// The time stamp of the file's record in the folder's database, or null; with text, first
// stores the text as the file, changed at `stored`, as another tab would.
function storedStamp(program, file, text = null) {
  return program.page.evaluate((folder, file, text, stamp) => new Promise((done, failed) => {
    const opening = indexedDB.open(folder, 21);
    opening.onerror = () => failed(opening.error);
    opening.onsuccess = () => {
      const t = opening.result.transaction('FILE_DATA', 'readwrite');
      const store = t.objectStore('FILE_DATA');
      const key = folder + '/' + file;
      if (text !== null) {
        const contents = new TextEncoder().encode(text);
        store.put({ timestamp: new Date(stamp), mode: 0o100644, contents }, key);
      }
      const got = store.get(key);
      t.oncomplete = () => {
        opening.result.close();
        done(got.result ? got.result.timestamp.getTime() : null);
      };
      t.onerror = () => failed(t.error);
    };
  }), '/lab/' + name, file, text, stored);
}

// The text of the file in the page's folder, or null.
function fileText(program, file) {
  return program.page.evaluate(
      (f) => (FS.analyzePath(f).exists ? FS.readFile(f, { encoding: 'utf8' }) : null), file);
}

function openTab(before = null, program = name) {
  return lab.openProgram(site.chromium.browser, site.server.url, program,
                         { returning: true, before });
}

test('a second tab keeps nothing, takes the folder over, and then the first keeps nothing', limit, async () => {
  if (!lab.built(name)) return;
  const first = await freshProgram();
  const second = await openTab();
  // The first tab saves its table; the second, opened before, empties the printout.
  await first.page.bringToFront();
  for (const step of roads[name].save) await lab.type(first, step);
  const saved = await downloaded(first, 'mpr.vs1');
  assert.strictEqual(saved.length, 99 * 19);
  await click(second, '#print-clear');
  await lab.reload(first);
  assert.strictEqual(await downloaded(first, 'mpr.vs1'), saved);

  // The second tab says that the first keeps the files; the first says nothing of the kind.
  assert.strictEqual(await notice(first), null);
  assert.strictEqual(await notice(second), otherTab);
  // Taken over, the folder in the second tab is what the first stored; the first tab says that
  // it keeps nothing now, and its upload is not kept.
  await click(second, '#take-over');
  await noticeIs(second, null);
  await noticeIs(first, takenOver);
  assert.strictEqual(await downloaded(second, 'mpr.vs1'), saved);
  await upload(first, 'mpr.vs1', 'not kept');
  assert.strictEqual(await downloaded(first, 'mpr.vs1'), 'not kept');
  await lab.reload(second);
  assert.strictEqual(await notice(second), null);
  assert.strictEqual(await downloaded(second, 'mpr.vs1'), saved);
  assert.strictEqual(await notice(first), takenOver);
  assert.deepStrictEqual([...first.errors, ...second.errors], []);
  await first.page.close();
  await second.page.close();
});

test('the Ukrainian page says it in Ukrainian', limit, async () => {
  if (!lab.built('vu4emu')) return;
  const button = 'Зберігати файли в цій вкладці';
  const first = await openTab(null, 'vu4emu');
  const second = await openTab(null, 'vu4emu');
  assert.strictEqual(await notice(second), 'Програму вже відкрито в іншій вкладці, і її файли ' +
      'зберігає та вкладка: зміни файлів у цій вкладці не зберігаються. ' + button);
  await click(second, '#take-over');
  // Looked for at once: the status line clears itself after a few seconds, which a loaded machine
  // may spend waiting for the first tab's notice.
  await second.page.waitForFunction((said) => document.getElementById('status').textContent === said,
      { timeout: 10000 }, 'Тепер файли зберігає ця вкладка; у теці програми — останні збережені файли.');
  await noticeIs(first, 'Файли програми тепер зберігає інша вкладка: зміни файлів у цій вкладці ' +
      'більше не зберігаються. ' + button);
  await first.page.close();
  await second.page.close();
});

test('a tab stores only the files it changed: what another stored stays', limit, async () => {
  if (!lab.built(name)) return;
  // A clock that stands still: whatever the page does falls in the same millisecond.
  const program = await freshProgram(() => {
    const now = Date.now();
    Date.now = () => now;
  });
  await click(program, '#print-clear');
  await storedStamp(program, 'lpt1.prn', 'printed by another tab');
  await storedStamp(program, 'notes.txt', 'saved by another tab');
  await upload(program, 'mpr.vs1', 'uploaded here');
  await lab.reload(program);
  assert.strictEqual(await downloaded(program, 'mpr.vs1'), 'uploaded here');
  assert.strictEqual(await program.page.evaluate(() => window.lab.printedText()),
                     'printed by another tab');
  assert.strictEqual(await fileText(program, 'notes.txt'), 'saved by another tab');
  // Read after the reload, the files are not written back unchanged.
  await lab.type(program, '<Enter>');
  assert.strictEqual(await storedStamp(program, 'notes.txt'), stored);
  assert.strictEqual(await storedStamp(program, 'lpt1.prn'), stored);
  assert.deepStrictEqual(program.errors, []);
  await program.page.close();
});

// The browser without Web Locks (as over plain http), and also without BroadcastChannel.
const without = {
  'Web Locks': () => { delete Navigator.prototype.locks; },
  'Web Locks and BroadcastChannel': () => {
    delete Navigator.prototype.locks;
    delete window.BroadcastChannel;
  },
};

for (const [missing, before] of Object.entries(without)) {
  test('without ' + missing + ' the tab opened last keeps the folder; the first is told and keeps nothing',
       limit, async () => {
    if (!lab.built(name)) return;
    const first = await freshProgram(before);
    const second = await openTab(before);
    if (missing === 'Web Locks') await noticeIs(first, takenOver);
    await upload(first, 'mpr.vs1', 'not kept');
    await noticeIs(first, takenOver);
    assert.strictEqual(await notice(second), null);
    await lab.reload(second);
    assert.strictEqual(await downloaded(second, 'mpr.vs1'), null);
    assert.deepStrictEqual([...first.errors, ...second.errors], []);
    await first.page.close();
    await second.page.close();
  });
}
