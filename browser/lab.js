// The page side of the web front end (platform/web_frontend.cpp): draws the screen the program
// hands over, turns key events into DOS keys through the program's own key table, sounds the
// speaker, keeps the program's folder in IndexedDB and offers its files for download and upload.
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
    keysTaken: 0,
    waiting: false,    // the program waits for a key and none is queued
    ended: false,
    firstFrameMs: null,    // from the start of the page's load to the first picture drawn
    keyToFrameMs: null,    // from the last key event to the picture drawn once the program took it
    keyToPaintMs: null,    // ... and to the browser's next frame with that picture
    keyEventMs: null,
    filesKept: '',         // what the folder looked like when last written to IndexedDB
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

  function cellClass(attribute) {
    const blink = attribute & 0x80 ? ' blink' : '';
    return 'f' + (attribute & 15) + ' b' + ((attribute >> 4) & 7) + blink;
  }

  // Redraws one row as runs of cells of one attribute.
  function drawRow(r, cells) {
    const runs = document.createDocumentFragment();
    let start = 0;
    while (start < columns) {
      const attribute = cells[(r * columns + start) * 2 + 1];
      let end = start;
      let text = '';
      while (end < columns && cells[(r * columns + end) * 2 + 1] === attribute) {
        text += lab.glyphs[cells[(r * columns + end) * 2]];
        ++end;
      }
      const run = document.createElement('span');
      run.className = cellClass(attribute);
      run.textContent = text;
      runs.appendChild(run);
      start = end;
    }
    rowElements[r].replaceChildren(runs);
  }

  function rowChanged(r, cells) {
    for (let i = r * columns * 2; i < (r + 1) * columns * 2; ++i)
      if (cells[i] !== lab.shown[i]) return true;
    return false;
  }

  // The cursor's shape: start and end scan line of the 8 of a cell; bit 5 of the start hides it.
  function placeCursor(column, row, visible, shape) {
    const start = (shape >> 8) & 0x1f;
    const end = Math.min(shape & 0x1f, 7);
    if (!visible || start > 7) {
      cursor.hidden = true;
      return;
    }
    const first = Math.min(start, end);
    cursor.hidden = false;
    cursor.style.setProperty('--column', column - 1);
    cursor.style.setProperty('--row', row - 1);
    cursor.style.setProperty('--first-line', first);
    cursor.style.setProperty('--lines', end - first + 1);
  }

  lab.start = function (glyphs, characters) {
    lab.glyphs = Array.from(glyphs);
    lab.characters = Array.from(characters);
  };

  lab.show = function (cells, column, row, visible, shape) {
    for (let r = 0; r < rows; ++r) {
      if (lab.drawnOnce && !rowChanged(r, cells)) continue;
      drawRow(r, cells);
      lab.shown.set(cells.subarray(r * columns * 2, (r + 1) * columns * 2), r * columns * 2);
    }
    placeCursor(column, row, visible, shape);
    const now = performance.now();
    if (!lab.drawnOnce) {
      lab.drawnOnce = true;
      lab.firstFrameMs = now;
      if (!lab.ended) setStatus('');
    }
    if (lab.keyEventMs !== null && lab.keys.length === 0 && lab.keysTaken > 0) {
      const keyEvent = lab.keyEventMs;
      lab.keyToFrameMs = now - keyEvent;
      lab.keyEventMs = null;
      requestAnimationFrame(() => { lab.keyToPaintMs = performance.now() - keyEvent; });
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
    if (lab.waiter) {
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

  const modifierKeys = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock'];

  terminal.addEventListener('keydown', (event) => {
    if (event.isComposing || modifierKeys.includes(event.key) || !lab.glyphs.length) return;
    // Ctrl+C with text selected on the screen copies it.
    if (event.ctrlKey && event.code === 'KeyC' && String(window.getSelection())) return;
    const k = dosKey(event.key, event.code, event.ctrlKey, event.altKey, event.shiftKey);
    // A key the program reads, and any Alt combination (the browser's menus and history), stay
    // on the page; keys DOS lacks otherwise keep their browser action (F11, F12, Ctrl+F5 ...).
    if (k >= 0 || event.altKey) event.preventDefault();
    if (k < 0) return;
    startAudio();
    typeKey(k);
  });

  // The buttons under the screen for the keys a browser or a tablet keeps.
  for (const button of document.querySelectorAll('#keys button')) {
    button.addEventListener('click', () => {
      const k = dosKey(button.dataset.key, '', false, false, false);
      startAudio();
      if (k >= 0) typeKey(k);
      terminal.focus();
    });
  }

  // ---- sound ------------------------------------------------------------------------------

  // Browsers allow sound only after the visitor's first key or click.
  function startAudio() {
    if (lab.audio || !window.AudioContext) return;
    lab.audio = new AudioContext();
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
    if (hz <= 0 || !lab.audio) return;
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

  // The names, sizes and times of the folder's files: what a write to IndexedDB would keep.
  function folderState() {
    return FS.readdir(folder).filter((n) => n !== '.' && n !== '..').map((n) => {
      const s = FS.stat(path(n));
      return n + ':' + s.size + ':' + s.mtime.getTime();
    }).join('/');
  }

  // Writes the folder to IndexedDB; true when it is kept.
  function writeOut() {
    return new Promise((done) => {
      FS.syncfs(false, (error) => {
        if (error) setStatus(page.textNotKept);
        done(!error);
      });
    });
  }

  // Writes the folder to IndexedDB when it changed since it was last kept.
  lab.keepFiles = async function () {
    const state = folderState();
    if (state === lab.filesKept) return;
    if (await writeOut()) lab.filesKept = state;
  };

  // The folder from IndexedDB, then the course files over it (when they differ).
  function openFolder() {
    FS.mkdir('/lab');
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('lab-folder');
    FS.syncfs(true, (error) => {
      if (error) setStatus(page.textNotKept);
      for (const name of FS.readdir('/course')) {
        if (name === '.' || name === '..') continue;
        const course = FS.readFile('/course/' + name);
        const here = exists(name) ? FS.readFile(path(name)) : null;
        if (!here || here.length !== course.length || here.some((b, i) => b !== course[i]))
          FS.writeFile(path(name), course);
      }
      FS.chdir(folder);
      removeRunDependency('lab-folder');
    });
  }

  function offer(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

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
