// The page side of the web front end (platform/web_frontend.cpp): draws the screen the program
// hands over, turns key events into DOS keys through the program's own key table, sounds the
// speaker, keeps the program's folder in IndexedDB (one tab of a program writing it at a time)
// and offers its files for download and upload.
// Loaded before the program's own script, whose Module it sets up.
'use strict';

(function () {
  const page = document.body.dataset;
  const program = page.program;
  const studentFiles = (page.files || '').split(' ').filter(Boolean);
  const folder = '/lab/' + program;
  const printerFile = 'lpt1.prn';
  const rows = 25;
  const columns = 80;

  const terminal = document.getElementById('terminal');
  const canvas = document.getElementById('cells');
  const blinkCanvas = document.getElementById('blinking');
  const screen = document.getElementById('screen');
  const cursor = document.getElementById('cursor');
  const status = document.getElementById('status');

  const rowElements = [];
  for (let r = 0; r < rows; ++r) {
    const row = document.createElement('div');
    row.textContent = ' '.repeat(columns);
    screen.appendChild(row);
    rowElements.push(row);
  }

  // What the page shows and knows; tests read it as window.lab.
  const lab = {
    glyphs: [],        // the picture of each CP866 code
    characters: [],    // the character of each CP866 code in text
    shown: new Uint8Array(rows * columns * 2),
    drawnOnce: false,
    keys: [],          // DOS keys typed and not yet taken by the program
    waiter: null,      // the program's key wait, when it waits
    idleWaiter: null,  // the program's wait for the next frame, when it waits for one
    keysTaken: 0,
    waiting: false,    // the program waits for a key and none is queued
    ended: false,
    firstFrameMs: null,    // from the start of the page's load to the first picture drawn
    keyToFrameMs: null,    // from the last key event to the picture drawn once the program took it
    keyEventMs: null,
    audio: null,
    tones: [],         // every speaker change the program asked for (Hz, 0 off)
    oscillator: null,
  };
  window.lab = lab;

  // ---- the status line under the screen ------------------------------------------------

  // How long the answer to a button stays, unless a key comes first.
  const answerMs = 6000;
  let answerTimer = null;
  let lasting = '';

  // A lasting message: the program's state (loading, ended, failed, files not kept).
  function setStatus(text) {
    lasting = text;
    dropAnswer();
  }

  // The answer to a button, shown over the lasting message until the next key or a few seconds.
  function answer(text) {
    clearTimeout(answerTimer);
    status.textContent = text;
    answerTimer = setTimeout(dropAnswer, answerMs);
  }

  function dropAnswer() {
    clearTimeout(answerTimer);
    answerTimer = null;
    if (status.textContent !== lasting) status.textContent = lasting;
  }

  // ---- the screen -----------------------------------------------------------------------
  //
  // Each row is a div of runs of one attribute: the page's text is the screen's text, for
  // selecting, finding and screen readers. Under the text a canvas of whole device pixels per
  // cell paints the backgrounds and the box-drawing and block characters, so that rows and
  // frames join without seams at any device pixel ratio; those characters stay in the text,
  // unseen and hidden from screen readers.

  const palette = [
    '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
    '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
  ];
  // The text runs' foreground classes .f0 … .f15, in the colours the canvas paints.
  const paletteStyle = document.createElement('style');
  paletteStyle.textContent = palette.map((c, i) => '.f' + i + ' { color: ' + c + '; }').join('\n');
  document.head.appendChild(paletteStyle);

  // The lines of a box-drawing character: up, right, down, left, each 0 none, 1 single, 2 double.
  const boxLines = {
    '─': [0, 1, 0, 1], '│': [1, 0, 1, 0], '┌': [0, 1, 1, 0], '┐': [0, 0, 1, 1],
    '└': [1, 1, 0, 0], '┘': [1, 0, 0, 1], '├': [1, 1, 1, 0], '┤': [1, 0, 1, 1],
    '┬': [0, 1, 1, 1], '┴': [1, 1, 0, 1], '┼': [1, 1, 1, 1], '═': [0, 2, 0, 2],
    '║': [2, 0, 2, 0], '╒': [0, 2, 1, 0], '╓': [0, 1, 2, 0], '╔': [0, 2, 2, 0],
    '╕': [0, 0, 1, 2], '╖': [0, 0, 2, 1], '╗': [0, 0, 2, 2], '╘': [1, 2, 0, 0],
    '╙': [2, 1, 0, 0], '╚': [2, 2, 0, 0], '╛': [1, 0, 0, 2], '╜': [2, 0, 0, 1],
    '╝': [2, 0, 0, 2], '╞': [1, 2, 1, 0], '╟': [2, 1, 2, 0], '╠': [2, 2, 2, 0],
    '╡': [1, 0, 1, 2], '╢': [2, 0, 2, 1], '╣': [2, 0, 2, 2], '╤': [0, 2, 1, 2],
    '╥': [0, 1, 2, 1], '╦': [0, 2, 2, 2], '╧': [1, 2, 0, 2], '╨': [2, 1, 0, 1],
    '╩': [2, 2, 0, 2], '╪': [1, 2, 1, 2], '╫': [2, 1, 2, 1], '╬': [2, 2, 2, 2],
  };
  // The block characters as the part of the cell they fill ([left, top, right, bottom] in
  // halves) or, for the shades, how much of the foreground they mix in.
  const blocks = {
    '█': [0, 0, 2, 2], '▀': [0, 0, 2, 1], '▄': [0, 1, 2, 2], '▌': [0, 0, 1, 2], '▐': [1, 0, 2, 2],
  };
  const shades = { '░': 0.25, '▒': 0.5, '▓': 0.75 };

  function painted(glyph) {
    return glyph in boxLines || glyph in blocks || glyph in shades;
  }
  const paintedCodes = new Uint8Array(256);  // 1 for the codes whose glyph the canvas paints

  // The cell's size in device pixels and what follows from it; set by fitScreen().
  const cell = { width: 0, height: 0, ratio: 1, line: 1, gap: 2 };
  lab.cell = cell;
  // Painted characters that blink go on a layer of their own over the backgrounds, which blinks.
  const context = canvas.getContext('2d', { alpha: false });
  const blinkContext = blinkCanvas.getContext('2d');
  const blinkingRows = new Uint8Array(rows);  // 1 for the rows with something on the blinking layer
  let pen = context;

  // One line of a box-drawing character within the cell at (x, y): along the arm from `from` to
  // `to` and across it at `at` (cell-relative), horizontal or vertical.
  function boxLine(x, y, horizontal, from, to, at) {
    if (horizontal) pen.fillRect(x + from, y + at, to - from, cell.line);
    else pen.fillRect(x + at, y + from, cell.line, to - from);
  }

  // One arm of a box-drawing character. Along the arm the cell is `length` long and its middle
  // line starts at `middle`; across it at `across`. side: the arm's own style; toward: +1 for
  // right and down, -1 for left and up; minus, plus: the styles of the arms across (up and down
  // for a horizontal arm, left and right for a vertical one); opposite: the arm facing it.
  function boxArm(x, y, horizontal, length, middle, across, side, toward, minus, plus, opposite) {
    const t = cell.line;
    const d = cell.gap;
    const near = middle + toward * d;
    const far = middle - toward * d;
    const doubleAcross = minus === 2 || plus === 2;
    const draw = (end, at) => {
      if (toward > 0) boxLine(x, y, horizontal, end, length, at);
      else boxLine(x, y, horizontal, 0, end + t, at);
    };
    if (side === 1) {
      let end = middle;
      if (doubleAcross && !opposite) end = minus && plus ? near : far;
      draw(end, across);
      return;
    }
    draw(doubleAcross ? (minus === 2 ? near : far) : middle, across - d);
    draw(doubleAcross ? (plus === 2 ? near : far) : middle, across + d);
  }

  function paintGlyph(glyph, x, y) {
    const w = cell.width;
    const h = cell.height;
    const lines = boxLines[glyph];
    if (lines) {
      const [up, right, down, left] = lines;
      const cx = Math.floor((w - cell.line) / 2);
      const cy = Math.floor((h - cell.line) / 2);
      if (right) boxArm(x, y, true, w, cx, cy, right, 1, up, down, left);
      if (left) boxArm(x, y, true, w, cx, cy, left, -1, up, down, right);
      if (down) boxArm(x, y, false, h, cy, cx, down, 1, left, right, up);
      if (up) boxArm(x, y, false, h, cy, cx, up, -1, left, right, down);
      return;
    }
    const block = blocks[glyph];
    if (block) {
      const half = (n, size) => (n === 1 ? Math.floor(size / 2) : n === 2 ? size : 0);
      const left = half(block[0], w);
      const top = half(block[1], h);
      pen.fillRect(x + left, y + top, half(block[2], w) - left, half(block[3], h) - top);
      return;
    }
    pen.globalAlpha = shades[glyph];
    pen.fillRect(x, y, w, h);
    pen.globalAlpha = 1;
  }

  // Paints one row's backgrounds and painted characters from the cells.
  function paintRow(r, cells) {
    if (!cell.width) return;
    const y = r * cell.height;
    let start = 0;
    while (start < columns) {
      const background = (cells[(r * columns + start) * 2 + 1] >> 4) & 7;
      let end = start + 1;
      while (end < columns && ((cells[(r * columns + end) * 2 + 1] >> 4) & 7) === background) ++end;
      context.fillStyle = palette[background];
      context.fillRect(start * cell.width, y, (end - start) * cell.width, cell.height);
      start = end;
    }
    // The blinking layer is drawn on only where it has or gets something: a canvas drawn on
    // while it is hidden holds up the browser's next frame.
    if (blinkingRows[r]) blinkContext.clearRect(0, y, columns * cell.width, cell.height);
    blinkingRows[r] = 0;
    for (let c = 0; c < columns; ++c) {
      const code = cells[(r * columns + c) * 2];
      if (!paintedCodes[code]) continue;
      const attribute = cells[(r * columns + c) * 2 + 1];
      pen = attribute & 0x80 ? blinkContext : context;
      if (attribute & 0x80) blinkingRows[r] = 1;
      pen.fillStyle = palette[attribute & 15];
      paintGlyph(lab.glyphs[code], c * cell.width, y);
    }
  }

  function cellClass(attribute) {
    const blink = attribute & 0x80 ? ' blink' : '';
    return 'f' + (attribute & 15) + ' b' + ((attribute >> 4) & 7) + blink;
  }

  // Redraws one row's text as runs of cells of one attribute; painted characters run apart.
  function drawRow(r, cells) {
    const runs = document.createDocumentFragment();
    let start = 0;
    while (start < columns) {
      const attribute = cells[(r * columns + start) * 2 + 1];
      const kind = paintedCodes[cells[(r * columns + start) * 2]];
      let end = start;
      let text = '';
      for (; end < columns && cells[(r * columns + end) * 2 + 1] === attribute; ++end) {
        const code = cells[(r * columns + end) * 2];
        if (paintedCodes[code] !== kind) break;
        text += lab.glyphs[code];
      }
      const run = document.createElement('span');
      run.className = cellClass(attribute) + (kind ? ' g' : '');
      if (kind) run.setAttribute('aria-hidden', 'true');
      run.textContent = text;
      runs.appendChild(run);
      start = end;
    }
    rowElements[r].replaceChildren(runs);
    paintRow(r, cells);
  }

  // The advance of the font's characters per pixel of font size, measured once in the page.
  function fontAdvance(size) {
    const probe = document.createElement('span');
    probe.textContent = 'M'.repeat(columns);
    probe.style.cssText =
        'position:absolute;visibility:hidden;white-space:pre;letter-spacing:0;font-size:' + size + 'px';
    terminal.appendChild(probe);
    const width = probe.getBoundingClientRect().width / columns;
    probe.remove();
    return width;
  }
  const advancePerPixel = fontAdvance(100) / 100;
  const lineHeightPerPixel = 1.17;

  // Chooses the largest cell of whole device pixels with which the screen fits the window's
  // width (and, in landscape, its height), and lays the screen out on it.
  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    // The layout viewport's size, which a phone's zoom leaves alone.
    // In landscape the screen fits below what stands above it (or, when that is much, the
    // whole height, scrolled to).
    const view = document.documentElement;
    const width = terminal.parentElement.clientWidth;
    terminal.style.left = '0px';
    terminal.style.top = '0px';
    const above = terminal.getBoundingClientRect().top + window.scrollY;
    const height = view.clientWidth > view.clientHeight
        ? Math.max(view.clientHeight - above - 4, 0.8 * view.clientHeight) : Infinity;
    const cellHeight = (w) => Math.round((w / advancePerPixel) * lineHeightPerPixel);
    let w = Math.max(4, Math.floor((width * ratio) / columns));
    while (w > 4 && rows * cellHeight(w) > height * ratio) --w;
    const h = cellHeight(w);
    Object.assign(cell, {
      width: w, height: h, ratio, line: Math.max(1, Math.round(w / 10)),
    });
    cell.gap = Math.max(cell.line + 1, Math.round(w / 5));
    const fontSize = w / advancePerPixel / ratio;
    const style = terminal.style;
    style.setProperty('--font-size', fontSize + 'px');
    style.setProperty('--cell-width', w / ratio + 'px');
    style.setProperty('--cell-height', h / ratio + 'px');
    style.setProperty('--letter-spacing', '0px');
    // Whatever the font does at this size, each character takes exactly one cell.
    style.setProperty('--letter-spacing', w / ratio - fontAdvance(fontSize) + 'px');
    rowElements.forEach((row, r) => { row.style.top = (r * h) / ratio + 'px'; });
    // The canvas on whole device pixels of the window.
    const box = terminal.getBoundingClientRect();
    const offset = (v) => (Math.ceil(v * ratio - 0.001) - v * ratio) / ratio;
    style.left = offset(box.left + window.scrollX) + 'px';
    style.top = offset(box.top + window.scrollY) + 'px';
    for (const layer of [canvas, blinkCanvas]) {
      layer.width = columns * w;
      layer.height = rows * h;
    }
    blinkingRows.fill(0);
    for (let r = 0; r < rows; ++r) paintRow(r, lab.shown);
  }

  // Fitted again whenever the window, the zoom or the page around the screen changes (a scroll
  // bar that comes, a text above the screen that goes); the same layout is not laid out again.
  let fittedRatio = null;
  let fittedFor = '';
  function refit() {
    const box = terminal.getBoundingClientRect();
    const unshifted = (at, margin) => at - parseFloat(margin || '0');
    const situation = [
      terminal.parentElement.clientWidth, document.documentElement.clientHeight, window.devicePixelRatio,
      unshifted(box.left + window.scrollX, terminal.style.left),
      unshifted(box.top + window.scrollY, terminal.style.top),
    ].join(' ');
    if (situation === fittedFor) return;
    fittedFor = situation;
    fitScreen();
    // A change of the device pixel ratio (zoom, another monitor) does not always resize.
    if (fittedRatio !== null) fittedRatio.removeEventListener('change', refit);
    fittedRatio = window.matchMedia('(resolution: ' + cell.ratio + 'dppx)');
    fittedRatio.addEventListener('change', refit);
  }
  window.addEventListener('resize', refit);
  new ResizeObserver(refit).observe(document.body);
  if (terminal.parentElement !== document.body) new ResizeObserver(refit).observe(terminal.parentElement);
  refit();

  function rowChanged(r, cells) {
    for (let i = r * columns * 2; i < (r + 1) * columns * 2; ++i)
      if (cells[i] !== lab.shown[i]) return true;
    return false;
  }

  // The cursor blinks by a timer that hides it every other quarter second, and one that moves
  // or appears starts shown, so that a key that moves it is seen at once. (A CSS animation on
  // the compositor held up the frame of a key that moved only the cursor by 20-60 ms.)
  const blinkMs = 250;
  let cursorTimer = null;
  function cursorShown() {
    cursor.classList.remove('off');
    clearInterval(cursorTimer);
    cursorTimer = setInterval(() => cursor.classList.toggle('off'), blinkMs);
  }

  // The cursor's shape: start and end scan line of the 8 of a cell; bit 5 of the start hides it.
  // It takes the foreground colour of the cell under it.
  let cursorPlace = '';
  function placeCursor(column, row, visible, shape) {
    const start = (shape >> 8) & 0x1f;
    const end = Math.min(shape & 0x1f, 7);
    const first = Math.min(start, end);
    const under = ((row - 1) * columns + column - 1) * 2 + 1;
    const colour = palette[lab.shown[under] & 15];
    const place = visible && start <= 7 ? [column, row, first, end].join(' ') : '';
    cursor.style.color = colour;
    if (place === cursorPlace) return;
    cursorPlace = place;
    cursor.hidden = place === '';
    if (place === '') {
      clearInterval(cursorTimer);
      return;
    }
    cursor.style.setProperty('--column', column - 1);
    cursor.style.setProperty('--row', row - 1);
    cursor.style.setProperty('--first-line', first);
    cursor.style.setProperty('--lines', end - first + 1);
    cursorShown();
  }

  lab.start = function (glyphs, characters) {
    lab.glyphs = Array.from(glyphs);
    lab.characters = Array.from(characters);
    lab.glyphs.forEach((glyph, code) => { paintedCodes[code] = painted(glyph) ? 1 : 0; });
  };

  // Screen readers hear what changed, politely, once the picture has stood still for a moment:
  // the rows whose text changed, or, when only colours changed (a highlight moved), the cells
  // that took the screen's rarest colour among them. A new screen of many rows is not read out
  // (the reader reads the rows itself).
  const announcer = document.getElementById('announce');
  const announced = new Uint8Array(rows * columns * 2);  // the picture when last announced
  let announceTimer = null;
  const announceAtMost = 4;
  lab.announcements = 0;  // how often the changes were looked at for the screen reader

  function words(from, to) {
    let text = '';
    for (let i = from; i < to; ++i) {
      const code = lab.shown[i * 2];
      text += paintedCodes[code] ? ' ' : lab.glyphs[code];
    }
    return text.replace(/\s+/g, ' ').trim();
  }

  function announce() {
    announceTimer = null;
    ++lab.announcements;
    const textChanged = [];
    const coloured = [];  // cells whose colour alone changed
    for (let i = 0; i < rows * columns; ++i) {
      if (lab.shown[i * 2] !== announced[i * 2]) {
        const r = Math.floor(i / columns);
        if (textChanged[textChanged.length - 1] !== r) textChanged.push(r);
      } else if (lab.shown[i * 2 + 1] !== announced[i * 2 + 1]) {
        coloured.push(i);
      }
    }
    announced.set(lab.shown);
    let said = [];
    if (textChanged.length > 0) {
      said = textChanged.map((r) => words(r * columns, (r + 1) * columns)).filter(Boolean);
    } else if (coloured.length > 0) {
      const count = new Map();
      for (let i = 0; i < rows * columns; ++i) {
        const a = lab.shown[i * 2 + 1];
        count.set(a, (count.get(a) || 0) + 1);
      }
      const rarest = (i) => count.get(lab.shown[i * 2 + 1]);
      const least = Math.min(...coloured.map(rarest));
      const cells = coloured.filter((i) => rarest(i) === least);
      for (let k = 0; k < cells.length;) {
        let end = k + 1;
        while (end < cells.length && cells[end] === cells[end - 1] + 1) ++end;
        said.push(words(cells[k], cells[end - 1] + 1));
        k = end;
      }
      said = said.filter(Boolean);
    }
    announcer.textContent = said.length <= announceAtMost ? said.join('\n') : '';
  }

  lab.show = function (cells, column, row, visible, shape) {
    let changed = false;
    for (let r = 0; r < rows; ++r) {
      if (lab.drawnOnce && !rowChanged(r, cells)) continue;
      lab.shown.set(cells.subarray(r * columns * 2, (r + 1) * columns * 2), r * columns * 2);
      drawRow(r, cells);
      changed = true;
    }
    if (!lab.drawnOnce) {
      announced.set(lab.shown);
    } else if (changed) {
      clearTimeout(announceTimer);
      announceTimer = setTimeout(announce, 300);
    }
    placeCursor(column, row, visible, shape);
    const now = performance.now();
    if (!lab.drawnOnce) {
      lab.drawnOnce = true;
      lab.firstFrameMs = now;
      if (!lab.ended) setStatus('');
    }
    if (lab.keyEventMs !== null && lab.keys.length === 0 && lab.keysTaken > 0) {
      lab.keyToFrameMs = now - lab.keyEventMs;
      lab.keyEventMs = null;
    }
  };

  // ---- keys -------------------------------------------------------------------------------

  function typeKey(k) {
    dropAnswer();
    if (lab.ended) {
      location.reload();
      return;
    }
    lab.keyEventMs = performance.now();
    if (lab.idleWaiter) {
      lab.keys.push(k);
      lab.idleWaiter(false);
    } else if (lab.waiter) {
      const wake = lab.waiter;
      lab.waiter = null;
      lab.waiting = false;
      ++lab.keysTaken;
      wake(k);
    } else {
      lab.keys.push(k);
    }
  }

  lab.nextKey = function () {
    if (lab.keys.length > 0) {
      ++lab.keysTaken;
      return Promise.resolve(lab.keys.shift());
    }
    lab.waiting = true;
    return new Promise((wake) => { lab.waiter = wake; });
  };

  lab.keyWaiting = function () {
    return lab.keys.length > 0;
  };

  // Resolves to true once the browser has painted its next frame with no key typed meanwhile,
  // to false as soon as one is: what the program does then (drawing the picture beside the
  // screen) waits for neither the frame nor a key.
  lab.idle = function () {
    if (lab.keys.length > 0) return Promise.resolve(false);
    return new Promise((done) => {
      const finish = (painted) => {
        if (lab.idleWaiter !== finish) return;
        lab.idleWaiter = null;
        done(painted);
      };
      lab.idleWaiter = finish;
      requestAnimationFrame(() => setTimeout(() => finish(true), 0));
      setTimeout(() => finish(true), 100);  // a hidden page paints no frames
    });
  };

  // A text in the program's memory for the length of one call (no ccall: while the program
  // waits, ccall would hand back a promise).
  function withText(text, use) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    try {
      stringToUTF8(text, pointer, size);
      return use(pointer);
    } finally {
      Module._free(pointer);
    }
  }

  // The DOS key of a browser key event through the program's key table, or -1.
  function dosKey(key, code, ctrl, alt, shift) {
    return withText(key, (k) => withText(code, (c) =>
      Module._lab_dos_key(k, c, ctrl ? 1 : 0, alt ? 1 : 0, shift ? 1 : 0)));
  }

  // Types a named key (KeyboardEvent.key) or a character, as a key without modifiers.
  function typeNamed(key) {
    if (!lab.glyphs.length) return;
    const k = dosKey(key, '', false, false, false);
    startAudio();
    if (k >= 0) typeKey(k);
  }

  const modifierKeys = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock'];

  // Ctrl+], which no program reads, takes the focus from the screen (or the typing field) to what
  // follows it on the page (from the screen, the keys under it), so that Tab and Shift+Tab go on
  // through the page from there. On a layout with a letter on that key (Ъ, Ї) it is Ctrl and
  // that letter; where the key has another sign (a German +) that stays the browser's.
  function leavesScreen(event) {
    if (!event.ctrlKey || event.altKey) return false;
    return event.key === ']' || (event.code === 'BracketRight' && /^\p{L}$/u.test(event.key));
  }

  function focusAfter(element) {
    const order = [...document.querySelectorAll('a[href], button, input, [tabindex]')]
        .filter((e) => e.tabIndex >= 0 && !e.disabled && !e.hidden && e.getClientRects().length);
    order[(order.indexOf(element) + 1) % order.length].focus();
  }

  // A key event on the screen or the typing field: the program's key, or the browser's.
  function onKeyDown(event) {
    if (leavesScreen(event)) {
      event.preventDefault();
      focusAfter(event.currentTarget);
      return;
    }
    // Keys of the device's own keyboard that come as text go through the typing field's input.
    if (event.isComposing || event.keyCode === 229 || event.key === 'Unidentified' ||
        event.key === 'Process' || modifierKeys.includes(event.key) || !lab.glyphs.length) {
      return;
    }
    // Ctrl+C with text selected on the screen copies it.
    if (event.ctrlKey && event.code === 'KeyC' && String(window.getSelection())) return;
    const k = dosKey(event.key, event.code, event.ctrlKey, event.altKey, event.shiftKey);
    // A key the program reads, and any Alt combination (the browser's menus and history), stay
    // on the page; keys DOS lacks otherwise keep their browser action (F11, F12, Ctrl+F5 ...).
    if (k >= 0 || event.altKey) event.preventDefault();
    if (k < 0) return;
    startAudio();
    typeKey(k);
  }
  terminal.addEventListener('keydown', onKeyDown);

  // The field that opens the device's own keyboard (a phone's, a tablet's, Cyrillic or composed
  // text). What it receives is typed key by key: each input event compares the field's text with
  // what was typed from it so far and types the difference (Backspace for what was taken back).
  // A composition types its characters as they appear; the field empties after each word.
  const typing = document.getElementById('typing');
  let typed = '';
  let composing = false;
  typing.addEventListener('keydown', onKeyDown);
  typing.addEventListener('input', () => {
    const now = typing.value;
    let same = 0;
    while (same < typed.length && same < now.length && typed[same] === now[same]) ++same;
    for (let i = same; i < typed.length; ++i) typeNamed('Backspace');
    for (const c of now.slice(same)) typeNamed(c === '\n' ? 'Enter' : c);
    typed = now;
    if (!composing) {
      typing.value = '';
      typed = '';
    }
  });
  typing.addEventListener('compositionstart', () => { composing = true; });
  typing.addEventListener('compositionend', () => {
    composing = false;
    typing.value = '';
    typed = '';
  });

  // The element keys go to: the typing field while it has the focus, otherwise the screen.
  let keyTarget = terminal;
  typing.addEventListener('focus', () => { keyTarget = typing; });
  terminal.addEventListener('focus', () => { keyTarget = terminal; });

  // The keys under the screen, for a touch screen and for the keys a browser keeps. A key taps
  // without taking the focus, so that a phone's keyboard stays open; clicked (or pressed from
  // the keyboard) it gives the focus back to the screen or the typing field.
  // A touch that moved is the page scrolling, not a tap.
  for (const button of document.querySelectorAll('#keys button')) {
    let touchedAt = null;
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('touchstart', (event) => {
      touchedAt = [event.touches[0].clientX, event.touches[0].clientY];
    }, { passive: true });
    button.addEventListener('touchend', (event) => {
      const touch = event.changedTouches[0];
      const moved = !touchedAt ||
          Math.hypot(touch.clientX - touchedAt[0], touch.clientY - touchedAt[1]) > 10;
      event.preventDefault();
      if (!moved) typeNamed(button.dataset.key);
    });
    button.addEventListener('click', () => {
      typeNamed(button.dataset.key);
      keyTarget.focus();
    });
  }

  // ---- sound ------------------------------------------------------------------------------

  // Browsers allow sound only after the visitor's first key or click. Opening the sound takes
  // tens of milliseconds, so the first key has it opened after the frame that shows the key
  // (still within the key's permission), or at once when the program sounds the speaker first;
  // a sound the browser holds suspended is resumed by the next key.
  let audioAllowed = false;
  function startAudio() {
    if (lab.audio) {
      if (lab.audio.state === 'suspended') lab.audio.resume();
      return;
    }
    if (audioAllowed) return;
    audioAllowed = true;
    requestAnimationFrame(() => setTimeout(openAudio, 0));
  }

  function openAudio() {
    if (!lab.audio && window.AudioContext) lab.audio = new AudioContext();
  }

  lab.silence = function () {
    if (lab.oscillator) {
      lab.oscillator.stop();
      lab.oscillator = null;
    }
  };

  lab.tone = function (hz) {
    lab.tones.push(hz);
    lab.silence();
    if (hz <= 0 || !audioAllowed) return;
    openAudio();
    if (!lab.audio) return;
    const oscillator = lab.audio.createOscillator();
    const volume = lab.audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = Math.min(Math.max(hz, 20), 20000);
    volume.gain.value = 0.1;
    oscillator.connect(volume).connect(lab.audio.destination);
    oscillator.start();
    lab.oscillator = oscillator;
  };

  // ---- files ------------------------------------------------------------------------------

  function path(name) {
    return folder + '/' + name;
  }

  function exists(name) {
    return FS.analyzePath(path(name)).exists;
  }

  // The folder lives in the page's memory and is kept in IndexedDB, one record a file, in the
  // database and records Emscripten's IDBFS used for it before (the folder's path; key the
  // file's path, value { timestamp, mode, contents }), so that what earlier pages kept is read
  // as before.
  //
  // Of the tabs open on one program one holds the folder: only it writes, and only the files it
  // changed or removed itself since it read them, so that a file it did not touch stays as
  // stored. The holder is the tab with the program's Web Lock (where the browser has no Web
  // Locks, the tab opened last). The record "owner" names it; every write reads that record in
  // its own transaction and is refused whole when another tab has claimed the folder since, so
  // that nothing of a tab that has just lost the folder lands over the new holder's files. A tab
  // without the folder keeps nothing: it says so above the screen and offers to take the folder
  // over; the tab that loses it then says that its changes are no longer kept.
  const storeName = 'FILE_DATA';
  const ownerKey = 'owner';  // no timestamp: IDBFS, which lists the files by theirs, never sees it
  const lockName = 'lab-folder-' + program;
  const kept = {
    db: null,            // the open database, or null when the browser keeps nothing
    tab: Array.from(crypto.getRandomValues(new Uint32Array(4)), (n) => n.toString(16)).join(''),
    holder: false,       // whether this tab holds the folder
    known: new Map(),    // name → what the file was when last read from or written to IndexedDB
    queue: Promise.resolve(),  // reads and writes of the folder, one after the other
    releaseLock: null,
    channel: window.BroadcastChannel ? new BroadcastChannel(lockName) : null,
  };
  const otherTab = document.getElementById('other-tab');

  function fileNames() {
    return FS.readdir(folder).filter(
        (n) => n !== '.' && n !== '..' && FS.isFile(FS.stat(path(n)).mode));
  }

  // What tells a change of the file: its node, size and time, and where that time is the very
  // millisecond the file was looked at (a write may follow within it), its contents too.
  function fileSeen(name, now, contents) {
    const s = FS.stat(path(name));
    const seen = { ino: s.ino, size: s.size, mtime: s.mtime.getTime(), mode: s.mode };
    seen.contents = seen.mtime >= now ? contents || FS.readFile(path(name)) : null;
    return seen;
  }

  function sameBytes(a, b) {
    return a.length === b.length && a.every((byte, i) => byte === b[i]);
  }

  // Whether the file is as it was seen before; a file seen within the millisecond of its time
  // and found the same since counts from now on by its time alone.
  function unchanged(name, before, now) {
    const s = FS.stat(path(name));
    const same = before && before.ino === s.ino && before.size === s.size &&
        before.mtime === s.mtime.getTime();
    if (!same) return false;
    if (before.contents === null) return true;
    if (!sameBytes(before.contents, FS.readFile(path(name)))) return false;
    if (before.mtime < now) before.contents = null;
    return true;
  }

  function openDatabase() {
    return new Promise((done, failed) => {
      const opening = indexedDB.open(folder, 21);
      opening.onupgradeneeded = () => {
        const db = opening.result;
        const store = db.objectStoreNames.contains(storeName)
            ? opening.transaction.objectStore(storeName) : db.createObjectStore(storeName);
        if (!store.indexNames.contains('timestamp'))
          store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      opening.onsuccess = () => done(opening.result);
      opening.onerror = () => failed(opening.error);
    });
  }

  // One transaction on the files: work(store, transaction) makes its requests; resolves to what
  // work's requests left in the result object once the transaction is committed, to null when
  // it was aborted, and rejects when it failed.
  function transact(mode, work) {
    return new Promise((done, failed) => {
      const t = kept.db.transaction(storeName, mode);
      const result = {};
      t.oncomplete = () => done(result);
      t.onabort = () => (t.error ? failed(t.error) : done(null));
      work(t.objectStore(storeName), t, result);
    });
  }

  // The stored files as name → contents; with claim, this tab claims the folder in the same
  // transaction.
  function readStored(claim) {
    return transact(claim ? 'readwrite' : 'readonly', (store, t, result) => {
      if (claim) store.put({ tab: kept.tab }, ownerKey);
      result.files = new Map();
      const cursor = store.openCursor(IDBKeyRange.bound(folder + '/', folder + '/\uffff'));
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return;
        const name = at.key.slice(folder.length + 1);
        if (!name.includes('/') && at.value && at.value.contents)
          result.files.set(name, at.value.contents);
        at.continue();
      };
    }).then((result) => result.files);
  }

  // Writes the changed files and removes the removed ones, when this tab still holds the folder;
  // resolves to whether it did.
  function writeStored(changed, removed) {
    return transact('readwrite', (store, t) => {
      const owner = store.get(ownerKey);
      owner.onsuccess = () => {
        if (owner.result && owner.result.tab !== kept.tab) {
          t.abort();
          return;
        }
        if (!owner.result) store.put({ tab: kept.tab }, ownerKey);
        for (const { name, record } of changed) store.put(record, path(name));
        for (const name of removed) store.delete(path(name));
      };
    }).then((result) => result !== null);
  }

  // The folder as stored, then the course files over it (when they differ); what this tab has
  // and the store lacks goes.
  function fillFolder(stored) {
    for (const name of fileNames()) if (!stored.has(name)) FS.unlink(path(name));
    for (const [name, contents] of stored) FS.writeFile(path(name), contents);
    for (const name of FS.readdir('/course')) {
      if (name === '.' || name === '..') continue;
      const course = FS.readFile('/course/' + name);
      const here = exists(name) ? FS.readFile(path(name)) : null;
      if (!here || !sameBytes(here, course)) FS.writeFile(path(name), course);
    }
    const now = Date.now();
    kept.known = new Map(fileNames().map((name) => [name, fileSeen(name, now)]));
  }

  // Resolves to true once this tab holds the program's lock (taken from the tab that holds it
  // when steal), to false when another tab holds it. A tab whose lock is taken has lost the
  // folder.
  function lockFolder(steal) {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((held) => {
      let granted = false;
      navigator.locks.request(lockName, steal ? { steal: true } : { ifAvailable: true }, (lock) => {
        granted = lock !== null;
        held(granted);
        if (!granted) return null;
        return new Promise((release) => { kept.releaseLock = release; });
      }).catch(() => {
        if (granted) loseFolder();  // taken by another tab
        else held(true);            // no lock to be had: as without Web Locks
      });
    });
  }

  function showOtherTab(text) {
    document.getElementById('other-tab-text').textContent = text;
    otherTab.hidden = false;
  }

  // This tab no longer writes: another has taken the folder.
  function loseFolder() {
    if (!kept.holder) return;
    kept.holder = false;
    if (kept.releaseLock) kept.releaseLock();
    kept.releaseLock = null;
    showOtherTab(page.textTakenOver);
  }

  function holdFolder() {
    kept.holder = true;
    otherTab.hidden = true;
    if (kept.channel) kept.channel.postMessage(kept.tab);
  }

  // Another tab says it has claimed the folder: this tab has lost it unless its own claim came
  // later (two tabs opened at once without Web Locks).
  function onClaimed() {
    if (!kept.holder) return Promise.resolve();
    return transact('readonly', (store, t, result) => {
      const owner = store.get(ownerKey);
      owner.onsuccess = () => { result.tab = owner.result && owner.result.tab; };
    }).then((result) => {
      if (result.tab !== kept.tab) loseFolder();
    });
  }

  function queued(work) {
    const next = kept.queue.then(work).catch(() => setStatus(page.textNotKept));
    kept.queue = next;
    return next;
  }

  // Writes what this tab changed in the folder since it was last read or written.
  async function keepChanges() {
    if (!kept.db || !kept.holder) return;
    const now = Date.now();
    const names = fileNames();
    const changed = [];
    for (const name of names) {
      if (unchanged(name, kept.known.get(name), now)) continue;
      const contents = FS.readFile(path(name));
      const seen = fileSeen(name, now, contents);
      const record = { timestamp: new Date(seen.mtime), mode: seen.mode, contents };
      changed.push({ name, seen, record });
    }
    const removed = [...kept.known.keys()].filter((name) => !names.includes(name));
    if (changed.length === 0 && removed.length === 0) return;
    if (!(await writeStored(changed, removed))) {
      loseFolder();
      return;
    }
    for (const { name, seen } of changed) kept.known.set(name, seen);
    for (const name of removed) kept.known.delete(name);
  }

  lab.keepFiles = () => queued(keepChanges);

  // Takes the folder from the tab that holds it and reads it as stored.
  function takeOver() {
    return queued(async () => {
      if (kept.holder) return;
      await lockFolder(true);
      fillFolder(await readStored(true));
      holdFolder();
      answer(page.textTookOver);
    });
  }
  document.getElementById('take-over').addEventListener('click', async () => {
    await takeOver();
    terminal.focus();
  });

  // The folder as stored, read before the program starts.
  function openFolder() {
    FS.mkdir('/lab');
    FS.mkdir(folder);
    addRunDependency('lab-folder');
    queued(async () => {
      let stored = new Map();
      try {
        kept.db = await openDatabase();
        const holding = await lockFolder(false);
        stored = await readStored(holding);
        if (holding) holdFolder();
        else showOtherTab(page.textOtherTab);
      } catch (error) {
        kept.db = null;
        if (kept.releaseLock) kept.releaseLock();
        setStatus(page.textNotKept);
      }
      fillFolder(stored);
    }).finally(() => {
      FS.chdir(folder);
      removeRunDependency('lab-folder');
    });
    if (kept.channel) kept.channel.onmessage = () => queued(onClaimed);
  }

  // Offers bytes for download as the file name; the picture panel (pictures.js) offers its SVG too.
  function offer(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  lab.offer = offer;

  // The printout so far as UTF-8 text.
  lab.printedText = function () {
    if (!exists(printerFile)) return '';
    const bytes = FS.readFile(path(printerFile));
    let text = '';
    for (const b of bytes) text += lab.characters[b];
    return text;
  };

  function onClick(id, action) {
    const button = document.getElementById(id);
    if (!button) return;
    button.addEventListener('click', () => {
      action();
      terminal.focus();
    });
  }

  onClick('print-download', () => {
    const printed = lab.printedText();
    if (printed === '') {
      answer(page.textPrintEmpty);
      return;
    }
    offer('lpt1.txt', printed, 'text/plain;charset=utf-8');
  });
  onClick('print-clear', async () => {
    FS.writeFile(path(printerFile), new Uint8Array(0));
    await lab.keepFiles();
    answer(page.textPrintCleared);
  });

  for (const name of studentFiles) {
    const id = name.replace(/\W/g, '-');
    onClick('download-' + id, () => {
      if (!exists(name)) {
        answer(page.textNoFile.replace('%s', name));
        return;
      }
      offer(name, FS.readFile(path(name)), 'application/octet-stream');
    });
    const chooser = document.getElementById('choose-' + id);
    onClick('upload-' + id, () => chooser.click());
    chooser.addEventListener('change', async () => {
      const file = chooser.files[0];
      chooser.value = '';
      if (!file) return;
      FS.writeFile(path(name), new Uint8Array(await file.arrayBuffer()));
      await lab.keepFiles();
      answer(page.textUploaded.replace('%s', name));
      terminal.focus();
    });
  }

  // ---- the program's life -----------------------------------------------------------------

  lab.programEnded = async function () {
    lab.ended = true;
    lab.waiting = true;
    setStatus(page.textEnded);
    return new Promise(() => {});  // the next key loads the page, and the program, anew
  };

  window.Module = {
    lab,
    preRun: [openFolder],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => setStatus(page.textFailed),
  };

  setStatus(page.textLoading);
  terminal.focus();
})();
