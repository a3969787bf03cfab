// The screen of a page as people meet it: rows and frames join without seams at every device
// pixel ratio, the screen fits the window from a phone to a 4K monitor in whole device pixels per
// cell, a phone's student types vs1emu's main road with taps and the device's own keyboard only,
// and keyboard and screen-reader users find the screen named, its rows as text, its changes
// announced, and one key that takes the focus out of it.
'use strict';

const assert = require('node:assert');
const { test } = require('node:test');
const lab = require('./support');
const roads = require('./roads');
const { readPng } = require('./pixels');
const { session } = require('./session');

const site = session();

const limit = { timeout: 60000 };

const desktop = { width: 1000, height: 800 };
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// A program's page on a given viewport, as a returning visitor has it, waiting for its first key.
function openOn(viewport, name) {
  return lab.openProgram(site.chromium.browser, site.server.url, name, { viewport, returning: true });
}

// The screen as the page knows it: the glyph and attribute of every cell, and the cell's size in
// device pixels.
function screenCells(page) {
  return page.evaluate(() => ({
    glyphs: Array.from({ length: 2000 }, (_, i) => window.lab.glyphs[window.lab.shown[i * 2]]),
    attributes: Array.from({ length: 2000 }, (_, i) => window.lab.shown[i * 2 + 1]),
    cell: { ...window.lab.cell },
  }));
}

// The screen's pixels, one device pixel each.
async function screenPixels(page) {
  const box = await page.$eval('#terminal', (t) => {
    const r = t.getBoundingClientRect();
    return {
      x: r.left + window.scrollX, y: r.top + window.scrollY, width: r.width, height: r.height,
    };
  });
  return readPng(Buffer.from(await page.screenshot({ clip: box, captureBeyondViewport: true })));
}

const palette = [
  '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
];
// The line a box-drawing character has going down, and going up: 1 single, 2 double.
const downward = {};
const upward = {};
for (const c of '│┐┌├┤┬┼╕╒╡╞╤╪') downward[c] = 1;
for (const c of '║╗╔╠╣╦╬╖╓╢╟╥╫') downward[c] = 2;
for (const c of '│┘└├┤┴┼╛╘╡╞╧╪') upward[c] = 1;
for (const c of '║╝╚╠╣╩╬╜╙╢╟╨╫') upward[c] = 2;

// Looks at the two pixel rows that meet at each row boundary: a blank cell over a blank cell of
// the same background shows that background on both, and a line going down into a line coming
// up is the same on both, crisp (each pixel the line's colour or the background). Gives the
// faults found and how many cells of each kind were seen.
function seams(screen, pixels) {
  const { width: w, height: h } = screen.cell;
  const faults = [];
  let blanks = 0;
  let joints = 0;
  for (let r = 1; r < 25; ++r) {
    for (let c = 0; c < 80; ++c) {
      const above = (r - 1) * 80 + c;
      const below = r * 80 + c;
      const background = (screen.attributes[above] >> 4) & 7;
      const blank = screen.glyphs[above] === ' ' && screen.glyphs[below] === ' ' &&
          background === ((screen.attributes[below] >> 4) & 7);
      const joint = downward[screen.glyphs[above]] &&
          downward[screen.glyphs[above]] === upward[screen.glyphs[below]];
      if (!blank && !joint) continue;
      if (blank) ++blanks;
      else ++joints;
      for (let x = c * w; x < (c + 1) * w; ++x) {
        const top = pixels.at(x, r * h - 1);
        const bottom = pixels.at(x, r * h);
        const crisp = [palette[background], palette[screen.attributes[above] & 15]].includes(top);
        const seam = blank ? top !== palette[background] || bottom !== palette[background]
                           : top !== bottom || !crisp;
        if (seam) {
          faults.push('row ' + r + '/' + (r + 1) + ' column ' + (c + 1) + ' (' +
                      screen.glyphs[above] + screen.glyphs[below] + ') x ' + x + ': ' + top + ' over ' + bottom);
          break;
        }
      }
    }
  }
  return { faults, blanks, joints };
}

for (const name of ['partimop', 'tabsynt'].filter(lab.built)) {
  test(name + ': rows and frames of the title screen join without seams at ratios 1, 1.5, 2 and 3', limit, async () => {
    for (const deviceScaleFactor of [1, 1.5, 2, 3]) {
      const program = await openOn({ ...desktop, deviceScaleFactor }, name);
      const screen = await screenCells(program.page);
      assert.strictEqual(screen.cell.ratio, deviceScaleFactor);
      const { faults, blanks, joints } = seams(screen, await screenPixels(program.page));
      assert.deepStrictEqual(faults.slice(0, 5), [], 'at ratio ' + deviceScaleFactor);
      assert.ok(blanks > 500 && joints > 20, 'cells looked at: ' + blanks + ' blank, ' + joints + ' lines');
      // The painted characters stay in the text: the page finds them.
      assert.ok(await program.page.evaluate(() => window.find('═') && window.find(' ║')));
      await program.page.close();
    }
  });
}

// The screen in the window: as wide as the window allows (in landscape, as high), each cell a
// whole number of device pixels, each row of text exactly 80 cells wide.
const windows = [
  { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  phone,
  { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { width: 1366, height: 768, deviceScaleFactor: 1 },
  { width: 1280, height: 800, deviceScaleFactor: 1.5 },
  { width: 3840, height: 2160, deviceScaleFactor: 1 },
];

// A place in device pixels is whole to the precision of the browser's layout (1/64 CSS pixel).
const onPixels = (at) => Math.abs(at - Math.round(at)) < 0.05;

if (lab.built('vs1emu')) {
  test('vs1emu: the screen fits windows from a phone to a 4K monitor in whole device pixels', limit, async () => {
    for (const viewport of windows) {
      const program = await openOn(viewport, 'vs1emu');
      const fit = await program.page.evaluate(() => {
        const box = document.getElementById('terminal').getBoundingClientRect();
        const rows = [...document.querySelectorAll('#screen > div')].map((row) => {
          const range = document.createRange();
          range.selectNodeContents(row);
          return range.getBoundingClientRect().width;
        });
        return {
          left: box.left, top: box.top, width: box.width, height: box.height, rows,
          cell: { ...window.lab.cell },
          window: [document.documentElement.clientWidth, document.documentElement.clientHeight],
        };
      });
      const label = JSON.stringify(viewport) + ' ' + JSON.stringify(fit.cell);
      const ratio = viewport.deviceScaleFactor;
      const [windowWidth, windowHeight] = fit.window;
      assert.strictEqual(windowWidth, viewport.width, label + ': the page is laid out as wide as the window');
      assert.ok(Number.isInteger(fit.cell.width) && Number.isInteger(fit.cell.height), label);
      assert.ok(Math.abs(fit.width * ratio - 80 * fit.cell.width) < 0.5, label);
      assert.ok(Math.abs(fit.height * ratio - 25 * fit.cell.height) < 0.5, label);
      assert.ok(onPixels(fit.left * ratio), label + ': on whole pixels');
      assert.ok(fit.left + fit.width <= windowWidth, label + ': the screen fits');
      // The next larger cell would not fit.
      const landscape = viewport.width > viewport.height;
      const widthLeft = windowWidth - 2 * fit.left - fit.width;
      const heightLeft = windowHeight - fit.top - fit.height;
      if (landscape) {
        assert.ok(heightLeft >= 0 && heightLeft < 0.1 * windowHeight, label + ': as high as fits');
      } else {
        assert.ok(widthLeft * ratio < 80, label + ': as wide as fits');
      }
      for (const width of fit.rows) {
        assert.ok(Math.abs(width * ratio - 80 * fit.cell.width) < 1, label + ': row ' + width);
      }
      // A text of a fractional height that comes above the screen leaves it on whole pixels.
      const top = await program.page.evaluate(async () => {
        const note = document.createElement('div');
        note.style.height = '10.3px';
        document.body.prepend(note);
        await new Promise((shown) => requestAnimationFrame(() => requestAnimationFrame(shown)));
        return document.getElementById('terminal').getBoundingClientRect().top + window.scrollY;
      });
      assert.ok(onPixels(top * ratio), label + ': moved to ' + top);
      await program.page.close();
    }
  });

  // The key events of the headless key-script syntax as a phone's student gives them: named
  // keys tapped on the keys under the screen, characters typed on the device's own keyboard
  // into the typing field (the first letters of a word composed, as phone keyboards do).
  async function tapRoad(program, script) {
    const keys = lab.parseKeys(script);
    for (let i = 0; i < keys.length; ++i) {
      const key = keys[i].key;
      if (key.length > 1) {
        await (await program.page.$('#keys button[data-key="' + key + '"]')).tap();
      } else if (/[а-яё]/i.test(key)) {
        let word = '';
        while (i < keys.length && /[а-яё]/i.test(keys[i].key)) word += keys[i++].key;
        --i;
        for (let n = 1; n <= word.length; ++n) {
          await program.client.send('Input.imeSetComposition',
                                    { text: word.slice(0, n), selectionStart: n, selectionEnd: n });
        }
        await program.client.send('Input.insertText', { text: word });
      } else {
        await program.client.send('Input.insertText', { text: key });
      }
    }
    program.keysSent += keys.length;
    await lab.settle(program);
  }

  test('vs1emu: on a phone the main road is typed with taps and the device keyboard only', limit, async () => {
    const road = roads.vs1emu;
    const expected = lab.headlessRun('vs1emu', road.steps, road.files);
    const program = await openOn(phone, 'vs1emu');
    await (await program.page.$('#typing')).tap();
    for (let i = 0; i < road.steps.length; ++i) {
      await tapRoad(program, road.steps[i]);
      if (expected.screens[i] === null) continue;
      const after = 'after step ' + (i + 1) + ': ' + road.steps[i];
      assert.deepStrictEqual(await lab.screenRows(program.page), expected.screens[i], after);
      assert.strictEqual(await lab.screenAttributes(program.page), expected.attributes[i], after);
      // The taps left the device's keyboard open: the typing field kept the focus.
      assert.strictEqual(await program.page.evaluate(() => document.activeElement.id), 'typing', after);
    }
    assert.strictEqual(await program.page.evaluate(() => window.lab.ended), expected.ended);
    assert.deepStrictEqual(program.errors, []);
    await program.page.close();
  });

  test('vs1emu: the screen is named, its rows are text, changes are announced, Ctrl+] leaves it', limit, async () => {
    const program = await openOn(desktop, 'vs1emu');
    const page = program.page;
    const focused = () =>
      page.evaluate(() => document.activeElement.id || document.activeElement.dataset.key);
    const described = await page.$eval('#terminal', (t) => ({
      role: t.getAttribute('role'), name: t.getAttribute('aria-label'),
      hint: document.getElementById(t.getAttribute('aria-describedby')).textContent,
    }));
    assert.strictEqual(described.role, 'application');
    assert.match(described.name, /vs1emu/);
    assert.match(described.hint, /Ctrl\+\]/);

    // Each row one node of text, in order, without the frame's lines.
    const snapshot = await page.accessibility.snapshot(
        { root: await page.$('#screen'), interestingOnly: false });
    const text = (node) =>
      (node.role === 'StaticText' ? node.name : (node.children || []).map(text).join(''));
    const expected = lab.headlessRun('vs1emu', ['']);
    const words = (row) => row.replace(/[─│┌┐└┘├┤┬┴┼═║╒╓╔╕╖╗╘╙╚╛╜╝╞╟╠╡╢╣╤╥╦╧╨╩╪╫╬░▒▓█▄▌▐▀]/g, ' ')
        .replace(/\s+/g, ' ').trim();
    assert.deepStrictEqual(snapshot.children.map((row) => words(text(row))),
                           expected.screens[0].map(words));

    // Entering the menus redraws most of the screen: nothing is read out. Moving in a menu
    // reads the item now highlighted; a message is read as its rows.
    await page.focus('#terminal');
    const announced = async (keys, text) => {
      const before = await page.evaluate(() => window.lab.announcements);
      await lab.type(program, keys);
      await page.waitForFunction((n) => window.lab.announcements > n, { timeout: 5000 }, before);
      assert.strictEqual(await page.$eval('#announce', (a) => a.textContent), text, keys);
    };
    await announced('<Enter>', '');
    await announced('<Down>', 'Редактор');
    await announced('<Down>', 'Обработка');
    await announced('<Enter>', '');
    assert.strictEqual(await page.$eval('#announce', (a) => a.getAttribute('aria-live')), 'polite');

    // Tab, Shift+Tab and Esc are the program's keys; Ctrl+] gives the focus to the keys under the
    // screen, from where Tab goes on through the page.
    const press = async (modifier, key) => {
      if (modifier) await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      if (modifier) await page.keyboard.up(modifier);
    };
    for (const [modifier, key] of [[null, 'Tab'], ['Shift', 'Tab'], [null, 'Escape']]) {
      await press(modifier, key);
      assert.strictEqual(await focused(), 'terminal', key);
    }
    // Where the key right of P has another sign, Ctrl and it stay the browser's (a German Ctrl++
    // zooms); with a letter there (Ъ on a Russian layout) they leave the screen as Ctrl+] does.
    const leaves = (key) => page.$eval('#terminal', (terminal, init) => {
      terminal.focus();
      const event = new KeyboardEvent('keydown',
                                      { ...init, bubbles: true, cancelable: true, ctrlKey: true });
      const kept = terminal.dispatchEvent(event);
      return [!kept, document.activeElement !== terminal];
    }, { key, code: 'BracketRight' });
    assert.deepStrictEqual(await leaves('+'), [false, false]);
    assert.deepStrictEqual(await leaves('ъ'), [true, true]);
    await page.focus('#terminal');
    await press('Control', ']');
    assert.strictEqual(await focused(), 'F1');
    await page.keyboard.press('Tab');
    assert.strictEqual(await focused(), 'F2');
    // The keys' own Enter types the key and gives the focus back to the screen.
    await page.keyboard.press('Enter');
    assert.strictEqual(await focused(), 'terminal');
    // The typing field passes Tab to the program too, and Ctrl+] leaves it for what follows.
    await page.focus('#typing');
    await press(null, 'Tab');
    assert.strictEqual(await focused(), 'typing');
    await press('Control', ']');
    assert.ok(await page.evaluate(() => document.getElementById('typing')
        .compareDocumentPosition(document.activeElement) & Node.DOCUMENT_POSITION_FOLLOWING));
    assert.deepStrictEqual(program.errors, []);
    await page.close();
  });
}

if (lab.built('vs1emu')) {
  test('vs1emu: the first key is shown before the sound opens, and the sound opens', limit, async () => {
    // Frames counted from the page's start: the frame of the first key and that of the sound's
    // opening.
    const program = await lab.openProgram(site.chromium.browser, site.server.url, 'vs1emu', {
      viewport: desktop, returning: true, before: () => {
        let frames = 0;
        const count = () => {
          ++frames;
          requestAnimationFrame(count);
        };
        requestAnimationFrame(count);
        window.frameOf = {};
        addEventListener('keydown', () => { window.frameOf.key = frames; }, true);
        const Sound = window.AudioContext;
        window.AudioContext = class extends Sound {
          constructor(...options) {
            super(...options);
            window.frameOf.sound = frames;
          }
        };
      },
    });
    await lab.type(program, '<Enter>');
    await program.page.waitForFunction(() => window.frameOf.sound !== undefined);
    const frameOf = await program.page.evaluate(() => window.frameOf);
    assert.ok(frameOf.sound > frameOf.key, JSON.stringify(frameOf));
    assert.ok(await program.page.evaluate(() => window.lab.audio instanceof AudioContext));
    assert.deepStrictEqual(program.errors, []);
    await program.page.close();
  });
}

if (lab.built('vs1emu')) {
  test('vs1emu: the cursor blinks, and one that moves starts shown', limit, async () => {
    const program = await openOn(desktop, 'vs1emu');
    const seen = await program.page.evaluate(async () => {
      const cursor = document.getElementById('cursor');
      const shown = () => getComputedStyle(cursor).visibility === 'visible';
      const cells = new Uint8Array(4000).fill(0x07);
      const blinks = async () => {
        const looks = new Set();
        for (let n = 0; n < 14; ++n) {
          looks.add(shown());
          await new Promise((later) => setTimeout(later, 50));
        }
        return [...looks].sort();
      };
      window.lab.show(cells, 5, 3, true, 0x0607);
      const blinking = await blinks();
      const moved = [];
      for (const row of [4, 5, 6, 7]) {
        window.lab.show(cells, 5, row, true, 0x0607);
        moved.push(shown());
        await new Promise((later) => setTimeout(later, 130));
      }
      // In the foreground colour of the cell under it: yellow on blue, then black on grey.
      const colours = [];
      for (const attribute of [0x1e, 0x70]) {
        cells[(6 * 80 + 4) * 2 + 1] = attribute;
        window.lab.show(cells, 5, 7, true, 0x0607);
        colours.push(getComputedStyle(cursor).backgroundColor);
      }
      window.lab.show(cells, 5, 7, false, 0x0607);
      await new Promise((later) => setTimeout(later, 300));
      return { blinking, moved, colours, hidden: cursor.hidden, unseen: !shown() };
    });
    assert.deepStrictEqual(seen, {
      blinking: [false, true], moved: [true, true, true, true],
      colours: ['rgb(255, 255, 85)', 'rgb(0, 0, 0)'], hidden: true, unseen: true,
    });
    await program.page.close();
  });
}

if (lab.built('partimop')) {
  test('partimop: a blinking frame character blinks, a steady one does not', limit, async () => {
    const program = await openOn(desktop, 'partimop');
    const painted = await program.page.evaluate(() => {
      const cells = new Uint8Array(4000);
      for (let i = 0; i < 2000; ++i) cells[i * 2] = 0x20;
      cells[0] = 0xBA;  // ║ steady, white on blue, at row 1 column 1
      cells[1] = 0x1F;
      cells[2] = 0xBA;  // ║ blinking, at row 1 column 2
      cells[3] = 0x9F;
      window.lab.show(cells, 1, 1, false, 0x2000);
      const { width, height } = window.lab.cell;
      const lit = (id, column) => {
        const data = document.getElementById(id).getContext('2d')
            .getImageData(column * width, 0, width, height).data;
        return data.some((v, i) => i % 4 === 3 ? false : v === 255);
      };
      const shown = {
        steady: [lit('cells', 0), lit('blinking', 0)],
        blinking: [lit('cells', 1), lit('blinking', 1)],
        animated: getComputedStyle(document.getElementById('blinking')).animationName,
      };
      // Rows without blinking characters leave the blinking layer alone (drawing on it while
      // the blink hides it holds up the next frame); the row that had one clears it.
      const layer = document.getElementById('blinking').getContext('2d');
      let drawn = 0;
      for (const draw of ['clearRect', 'fillRect']) {
        const own = layer[draw];
        layer[draw] = (...at) => {
          ++drawn;
          return own.apply(layer, at);
        };
      }
      cells[4 * 160] = 0x41;  // A on row 5
      window.lab.show(cells, 1, 1, false, 0x2000);
      shown.drawnForSteadyRow = drawn;
      cells[3] = 0x1F;
      window.lab.show(cells, 1, 1, false, 0x2000);
      shown.afterSteady = [lit('cells', 1), lit('blinking', 1)];
      return shown;
    });
    assert.deepStrictEqual(painted, {
      steady: [true, false], blinking: [false, true], animated: 'blink-out',
      drawnForSteadyRow: 0, afterSteady: [true, false],
    });
    await program.page.close();
  });
}
