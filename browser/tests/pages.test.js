// Each program's page in headless Chromium: its main road typed with real key events shows,
// step by step, the screen the headless front end shows for the same keys (text, colours and
// cursor), and prints the same
// protocol, which the download button gives as text; a saved file survives a reload and is read
// back by the program, and a file downloaded from one browser and uploaded into another is too
// (its F-keys clicked on the buttons under the screen); the browser's own actions for the
// program's keys are prevented.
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

const limit = { timeout: 60000 };
const programs = Object.keys(roads).filter(lab.built);

// Types the steps, comparing the screen after each one with the headless screens.
async function expectRoad(program, steps, expected, options = {}) {
  for (let i = 0; i < steps.length; ++i) {
    try {
      await lab.type(program, steps[i], options);
    } catch (error) {
      throw new Error('step ' + (i + 1) + ' (' + steps[i] + '): ' + error.message);
    }
    if (expected.screens[i] === null) continue;
    const after = 'after step ' + (i + 1) + ': ' + steps[i];
    assert.deepStrictEqual(await lab.screenRows(program.page), expected.screens[i], after);
    assert.strictEqual(await lab.screenAttributes(program.page), expected.attributes[i], after);
    const [column, row, visible] = expected.cursors[i];
    const cursor = await lab.screenCursor(program.page);
    assert.strictEqual(cursor[2], visible, after + ' (cursor shown)');
    if (visible) assert.deepStrictEqual(cursor, [column, row, true], after + ' (cursor)');
  }
}

// Clicks a button of the page and gives back the name and bytes of the file it downloaded.
async function download(program, button) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lab-download-'));
  const browserSession = await site.chromium.browser.target().createCDPSession();
  try {
    const context = program.page.browserContext().id;
    await browserSession.send('Browser.setDownloadBehavior', {
      behavior: 'allow', downloadPath: folder, eventsEnabled: true,
      ...(context ? { browserContextId: context } : {}),
    });
    const done = new Promise((resolve) => {
      browserSession.on('Browser.downloadProgress', (event) => {
        if (event.state === 'completed') resolve();
      });
    });
    await program.page.click(button);
    await done;
    const [name] = fs.readdirSync(folder);
    return { name, bytes: fs.readFileSync(path.join(folder, name)) };
  } finally {
    await browserSession.detach();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Which key events keep the browser's own action (help, reload, find, history, full screen, the
// developer tools) on the screen: those of DOS keys and any Alt combination are the program's.
const kept = {
  F1: false, F5: false, 'Ctrl+R': false, 'Ctrl+F': false, 'Alt+ArrowLeft': false, 'Alt+D': false,
  F11: true, F12: true, 'Ctrl+F5': true,
};

function browserActionsKept(page) {
  return page.$eval('#terminal', (terminal) => {
    const events = {
      F1: { key: 'F1', code: 'F1' }, F5: { key: 'F5', code: 'F5' },
      'Ctrl+R': { key: 'r', code: 'KeyR', ctrlKey: true },
      'Ctrl+F': { key: 'f', code: 'KeyF', ctrlKey: true },
      'Alt+ArrowLeft': { key: 'ArrowLeft', code: 'ArrowLeft', altKey: true },
      'Alt+D': { key: 'd', code: 'KeyD', altKey: true },
      F11: { key: 'F11', code: 'F11' }, F12: { key: 'F12', code: 'F12' },
      'Ctrl+F5': { key: 'F5', code: 'F5', ctrlKey: true },
    };
    const result = {};
    for (const [name, init] of Object.entries(events)) {
      const event = new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true });
      result[name] = terminal.dispatchEvent(event);
    }
    return result;
  });
}

for (const name of programs) {
  const road = roads[name];

  test(name + ': the main road shows the headless screens, and what it printed downloads', limit, async () => {
    const expected = lab.headlessRun(name, road.steps, road.files);
    const program = await lab.openProgram(site.chromium.browser, site.server.url, name);
    await expectRoad(program, road.steps, expected);
    assert.strictEqual(await program.page.evaluate(() => window.lab.ended), expected.ended);
    if (expected.printed !== '') {
      const printed = await download(program, '#print-download');
      assert.strictEqual(printed.name, 'lpt1.txt');
      assert.strictEqual(printed.bytes.toString('utf8'), expected.printed);
    }
    // The speaker sounded as on the headless front end (Hz, 0 for off), through the Web Audio
    // the first key opened.
    assert.ok(await program.page.evaluate(() => window.lab.audio instanceof AudioContext));
    assert.deepStrictEqual(await program.page.evaluate(() => window.lab.tones), expected.tones);
    if (expected.printed !== '') {
      await program.page.click('#print-clear');
      assert.strictEqual(await program.page.evaluate(() => window.lab.printedText()), '');
    }
    assert.deepStrictEqual(program.errors, []);
    // Everything the page loaded came from the site.
    assert.deepStrictEqual(program.requests.filter((url) => !url.startsWith(site.server.url)), []);
    if (expected.ended) {
      // The page tells that the program has ended, and a key starts it again.
      assert.match(await lab.statusText(program.page), /\S/);
      await Promise.all([program.page.waitForNavigation(), program.page.keyboard.press('Enter')]);
      await lab.reload(program, { navigated: true });
      assert.deepStrictEqual(await lab.screenRows(program.page), expected.screens[0]);
    }
    await program.page.close();
  });

  if (name === 'vs1emu') {
    test(name + ': the main road with Alt+1 … Alt+0 for the F-keys', limit, async () => {
      const expected = lab.headlessRun(name, road.steps, road.files);
      const program = await lab.openProgram(site.chromium.browser, site.server.url, name);
      await expectRoad(program, road.steps, expected, { altDigits: true });
      assert.deepStrictEqual(program.errors, []);
      await program.page.close();
    });
  }

  if (!road.save) continue;

  test(name + ': a saved table survives a reload and loads back; downloaded, it uploads', limit, async () => {
    // A browser that has kept nothing of the site so far.
    const program = await lab.openProgram(site.chromium.browser, site.server.url, name);
    await program.client.send('Storage.clearDataForOrigin',
                              { origin: site.server.url.replace(/\/$/, ''), storageTypes: 'indexeddb' });
    await lab.reload(program);
    assert.ok(!(await program.page.evaluate((f) => FS.analyzePath(f).exists, road.files[0])));
    const saved = lab.headlessRun(name, road.save, road.files);
    await expectRoad(program, road.save, saved);
    await lab.reload(program);

    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lab-course-'));
    try {
      for (const f of fs.readdirSync(lab.courseFolder, { withFileTypes: true }))
        if (f.isFile()) fs.copyFileSync(path.join(lab.courseFolder, f.name), path.join(folder, f.name));
      const file = await download(program, '#download-' + road.files[0].replace(/\W/g, '-'));
      assert.strictEqual(file.name, road.files[0]);
      assert.strictEqual(file.bytes.toString('latin1'), saved.files[road.files[0]]);  // ASCII
      fs.writeFileSync(path.join(folder, file.name), file.bytes);
      const loaded = lab.headlessRun(name, road.load, [], folder);
      await expectRoad(program, road.load, loaded);
      assert.deepStrictEqual(await browserActionsKept(program.page), kept);

      // Another browser has no such file until it is uploaded.
      const other = await site.chromium.browser.createBrowserContext();
      const fresh = await lab.openProgram(other, site.server.url, name);
      const [chooser] = await Promise.all([
        fresh.page.waitForFileChooser(),
        fresh.page.click('#upload-' + road.files[0].replace(/\W/g, '-')),
      ]);
      await chooser.accept([path.join(folder, file.name)]);
      await fresh.page.waitForFunction(() => document.getElementById('status').textContent !== '');
      await fresh.page.focus('#terminal');
      await expectRoad(fresh, road.load, loaded, { buttons: true });
      await other.close();
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
    await program.page.close();
  });
}
