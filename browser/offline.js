// Registers the site's service worker (service-worker.js), which keeps the whole site for use
// without a network. Browsers offer service workers only on https and on this computer's own
// addresses; elsewhere the site works as before, online only.
'use strict';

(function () {
  if (!('serviceWorker' in navigator)) return;
  // After the page's own files, so that keeping the site does not delay the first picture.
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js').catch(
        (error) => console.warn('the site is not kept for offline use: ' + error));
  });
})();
