// The page's explanation for a first visit (#welcome): shown until the visitor closes it, which
// this browser remembers per program; the "?" link shows it again. Loaded right after it, so that
// the page lays out once with it or without it.
'use strict';

(function () {
  const welcome = document.getElementById('welcome');
  const seenKey = 'lab-welcome-seen-' + document.body.dataset.program;

  function seen() {
    try {
      return localStorage.getItem(seenKey) === 'yes';
    } catch (error) {
      return false;  // storage refused: the explanation shows on every visit
    }
  }

  function remember() {
    try {
      localStorage.setItem(seenKey, 'yes');
    } catch (error) {
      // storage refused: nothing to keep it in
    }
  }

  document.getElementById('welcome-close').addEventListener('click', () => {
    welcome.hidden = true;
    remember();
    document.getElementById('terminal').focus();
  });

  // The link stands further down the page, not parsed yet.
  document.addEventListener('click', (event) => {
    if (!event.target.closest('#welcome-open')) return;
    event.preventDefault();
    welcome.hidden = false;
    document.getElementById('welcome-close').focus();
  });

  welcome.hidden = seen();
  // Read from its start: the screen's focus may have scrolled it out of view.
  if (!welcome.hidden) window.addEventListener('load', () => window.scrollTo(0, 0));
})();
