// The site's service worker (./web fills in the version and the file list): after the first visit
// every page works without a network. A version's files are fetched whole into a cache of their
// own before the version is installed; a page is served only from the cache of the version that
// was active when it opened, and a new version takes over once no page of the old one is open, on
// the next visit. So a page never mixes files of two versions. The student's files are in
// IndexedDB, which this worker does not touch.
'use strict';

const version = '@VERSION@';
const files = [
  @FILES@
];
const prefix = 'lab-site-';
const cacheName = prefix + version;

// The cache key of a request of the site: the file's URL without query, "index.html" for a folder.
function fileUrl(request) {
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  if (url.pathname.endsWith('/')) url.pathname += 'index.html';
  return url.href;
}

self.addEventListener('install', (event) => {
  // Every file from the server, past the browser's HTTP cache; one failure fails the install and
  // the old version stays.
  event.waitUntil(caches.open(cacheName).then(
      (cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((name) => name.startsWith(prefix) && name !== cacheName)
          .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
                        .then((cache) => cache.match(fileUrl(request)))
                        .then((kept) => kept || fetch(request)));
});
