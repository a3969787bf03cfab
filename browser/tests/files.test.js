// The file buttons under the screen fit each program: printout buttons only where the program
// prints; an empty printout is answered with a message, not an empty file; a button's answer
// goes at the next key or after a few seconds, while what the program's state says stays.
'use strict';

const assert = require('node:assert');
const { test } = require('node:test');
const lab = require('./support');
const { session } = require('./session');

const site = session();

const limit = { timeout: 60000 };

// The buttons of each page, in order.
const buttons = {
  vs1emu: ['download-mpr-vs1', 'upload-mpr-vs1', 'print-download', 'print-clear'],
  vu4emu: ['download-mpr-vu4', 'upload-mpr-vu4'],
  tabsynt: ['print-download', 'print-clear'],
  partimop: ['print-download', 'print-clear'],
  skival: ['print-download', 'print-clear'],
};

test('each page has the file buttons of what its program keeps and prints', limit, async () => {
  for (const [name, ids] of Object.entries(buttons)) {
    if (!lab.built(name)) continue;
    const page = await site.chromium.browser.newPage();
    await page.goto(site.server.url + name + '.html');
    assert.deepStrictEqual(await page.$$eval('#files button', (list) => list.map((b) => b.id)), ids, name);
    await page.close();
  }
});

test('an empty printout gives a message, which the next key takes away', limit, async () => {
  const program = await lab.openProgram(site.chromium.browser, site.server.url, 'tabsynt');
  await lab.watchOffers(program.page);
  await program.page.click('#print-download');
  assert.strictEqual(await lab.statusText(program.page),
                     'Распечатка пуста: программа ещё ничего не напечатала.');
  assert.strictEqual(await program.page.evaluate(() => window.offered.length), 0);
  await program.page.focus('#terminal');
  await lab.type(program, '<Enter>');
  assert.strictEqual(await lab.statusText(program.page), '');
  assert.deepStrictEqual(program.errors, []);
  await program.page.close();
});

test('a button\'s answer goes by itself, back to what the program\'s state says', limit, async () => {
  const program = await lab.openProgram(site.chromium.browser, site.server.url, 'vu4emu');
  const noFile = 'Файлу mpr.vu4 ще немає: збережіть його в програмі.';
  await program.page.click('#download-mpr-vu4');
  assert.strictEqual(await lab.statusText(program.page), noFile);
  await program.page.waitForFunction(() => document.getElementById('status').textContent === '',
                                     { timeout: 30000 });
  // The title passes, then the exit item ends the program.
  await lab.type(program, '<Left><Enter>');
  assert.ok(await program.page.evaluate(() => window.lab.ended));
  const ended = 'Програму завершено. Натисніть будь-яку клавішу, щоб запустити її знову.';
  assert.strictEqual(await lab.statusText(program.page), ended);
  await program.page.click('#download-mpr-vu4');
  assert.strictEqual(await lab.statusText(program.page), noFile);
  await program.page.waitForFunction((text) => document.getElementById('status').textContent === text,
                                     { timeout: 30000 }, ended);
  assert.deepStrictEqual(program.errors, []);
  await program.page.close();
});
