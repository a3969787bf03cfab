// The picture panel beside the screen (below it on a narrow window): the picture of the
// program's state that the program hands over at its key waits (platform/web_frontend.cpp) as
// Graphviz DOT text with a line under it, drawn by Graphviz in a worker (pictures-worker.js) so
// that the keys and the screen never wait for it. The panel can be hidden (the choice is kept
// for every page of the site) and its picture downloaded as SVG. A program that hands over no
// picture (vs1emu) gets no panel. Loaded before lab.js, which fits the screen into the place
// left beside the panel.
'use strict';

(function () {
  const program = document.body.dataset.program;
  // The panel's texts in the page's language (./web's text()).
  const texts = {
    title: document.body.dataset.textPictureTitle,
    hide: document.body.dataset.textPictureHide,
    show: document.body.dataset.textPictureShow,
    download: document.body.dataset.textPictureDownload,
    empty: document.body.dataset.textPictureEmpty,
    failed: document.body.dataset.textPictureFailed,
  };
  const hiddenKey = 'lab-picture-hidden';

  const terminal = document.getElementById('terminal');
  const beside = document.createElement('div');
  beside.id = 'beside';
  const screenSide = document.createElement('div');
  screenSide.id = 'screen-side';
  // The screen and what follows it (the keys, the file buttons) on one side, the panel on the
  // other; on a narrow window the panel comes after them all.
  const following = [];
  for (let e = terminal; e && e.tagName !== 'SCRIPT'; e = e.nextElementSibling) following.push(e);
  terminal.replaceWith(beside);
  screenSide.append(...following);
  beside.appendChild(screenSide);

  // What the panel shows and knows; tests read it as window.labPictures.
  const pictures = {
    dot: null,        // the last DOT text the program handed over
    note: '',
    drawnDot: null,   // the DOT text of the picture in the panel
    svg: '',          // and its SVG
    drawings: 0,      // pictures put into the panel so far
  };
  window.labPictures = pictures;

  let panel = null;
  let figure = null;
  let caption = null;
  let toggle = null;
  let downloadButton = null;
  let worker = null;
  let asked = 0;      // the id of the last drawing asked of the worker
  let askedDot = null;

  function storedHidden() {
    try {
      return localStorage.getItem(hiddenKey) === '1';
    } catch (error) {
      return false;
    }
  }

  function storeHidden(hidden) {
    try {
      localStorage.setItem(hiddenKey, hidden ? '1' : '0');
    } catch (error) {
      // a browser that keeps nothing: the choice holds for this page only
    }
  }

  function button(text, action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.addEventListener('mousedown', (event) => event.preventDefault());
    b.addEventListener('click', action);
    return b;
  }

  function makePanel() {
    panel = document.createElement('section');
    panel.id = 'picture';
    panel.setAttribute('aria-label', texts.title);
    const bar = document.createElement('div');
    bar.className = 'bar';
    toggle = button('', () => setHidden(!panel.classList.contains('hidden')));
    toggle.id = 'picture-toggle';
    toggle.setAttribute('aria-controls', 'picture-figure');
    downloadButton = button(texts.download, download);
    downloadButton.id = 'picture-download';
    bar.append(toggle, downloadButton);
    figure = document.createElement('figure');
    figure.id = 'picture-figure';
    const drawing = document.createElement('div');
    drawing.className = 'drawing';
    caption = document.createElement('figcaption');
    figure.append(drawing, caption);
    panel.append(bar, figure);
    beside.appendChild(panel);
    setHidden(storedHidden());
  }

  function setHidden(hidden) {
    panel.classList.toggle('hidden', hidden);
    figure.hidden = hidden;
    downloadButton.hidden = hidden;
    toggle.textContent = hidden ? texts.show : texts.hide;
    toggle.setAttribute('aria-expanded', hidden ? 'false' : 'true');
    storeHidden(hidden);
    if (!hidden) draw();
  }

  function drawing() {
    return figure.querySelector('.drawing');
  }

  function showText(text) {
    const place = drawing();
    place.replaceChildren();
    const p = document.createElement('p');
    p.textContent = text;
    place.appendChild(p);
  }

  // Asks the worker for the picture of the last DOT text, unless it is drawn or being drawn.
  function draw() {
    if (!panel || figure.hidden || pictures.dot === null) return;
    caption.textContent = pictures.note;
    if (pictures.dot === '') {
      pictures.drawnDot = '';
      pictures.svg = '';
      showText(texts.empty);
      return;
    }
    if (pictures.dot === pictures.drawnDot || pictures.dot === askedDot) return;
    if (!worker) {
      worker = new Worker('pictures-worker.js');
      worker.onmessage = drawn;
    }
    askedDot = pictures.dot;
    worker.postMessage({ id: ++asked, dot: pictures.dot });
  }

  // The worker's answer: only that of the last request is put into the panel.
  function drawn(event) {
    const { id, svg, error } = event.data;
    if (id !== asked) return;
    const dot = askedDot;
    askedDot = null;
    pictures.drawnDot = dot;
    if (error !== undefined) {
      pictures.svg = '';
      showText(texts.failed + error);
    } else {
      pictures.svg = svg;
      const parsed = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
      parsed.setAttribute('role', 'img');
      parsed.setAttribute('aria-label', texts.title + (pictures.note ? ': ' + pictures.note : ''));
      drawing().replaceChildren(document.importNode(parsed, true));
    }
    ++pictures.drawings;
    if (pictures.dot !== dot) draw();
  }

  // lab.js, loaded after this file, has its state record in place by the time of a click.
  function download() {
    if (pictures.svg) window.lab.offer(program + '.svg', pictures.svg, 'image/svg+xml');
  }

  // The program has a picture (web_frontend.cpp): the panel takes its place beside the screen.
  pictures.place = function () {
    if (!panel) makePanel();
  };

  // The program's picture: DOT text, empty when there is nothing to draw.
  pictures.show = function (dot, note) {
    pictures.dot = dot;
    pictures.note = note;
    pictures.place();
    draw();
  };
})();
