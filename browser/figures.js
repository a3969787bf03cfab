// Prints the figures of the README for the built site (./web --build first), in headless Chromium,
// once on a 1366×768 screen at device pixel ratio 1 and once on a 390×844 phone (ratio 3, touch):
// - the bytes a first visit of each page transfers, every file gzip -9 as a web server sends
//   it: what the page itself loads, and all the site sent meanwhile (with the offline copy);
// - the time from the start of the page's load to its first picture, over cold loads (a fresh
//   browser profile each), median and worst;
// - from a key event to the picture drawn once the program took the key, and to the browser's
//   next frame with it, median and worst over the keys of the program's road, typed one at a time.
//   node browser/figures.js
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const lab = require('./tests/support');
const roads = require('./tests/roads');

const screens = [
  { name: '1366×768, ratio 1', viewport: { width: 1366, height: 768, deviceScaleFactor: 1 } },
  {
    name: '390×844 phone, ratio 3',
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  },
];
const coldLoads = 5;
const mostKeys = 60;

const gzipped = new Map();
function gzipSize(file) {
  if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length);
  return gzipped.get(file);
}

function kib(bytes) {
  return (bytes / 1024).toFixed(0) + ' KiB';
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function spread(values, digits) {
  if (values.length === 0) return '-';
  return median(values).toFixed(digits) + ' / ' + Math.max(...values).toFixed(digits) + ' ms';
}

// The site's files behind the URLs of the site among some URLs.
function siteFiles(urls, siteUrl) {
  return urls.filter((url) => url.startsWith(siteUrl))
      .map((url) => path.join(lab.site, new URL(url).pathname.replace(/^\/+/, '') || 'index.html'))
      .filter((file) => fs.existsSync(file));
}

// The gzip bytes of some files, each file once.
function gzipBytes(files) {
  let bytes = 0;
  for (const file of new Set(files)) bytes += gzipSize(file);
  return bytes;
}

// One cold visit: its first frame and bytes, then (with a road) its keys typed one at a time.
async function visit(chromium, server, served, name, viewport, road) {
  const context = await chromium.browser.createBrowserContext();
  served.length = 0;
  const program = await lab.openProgram(context, server.url, name, { viewport });
  const firstFrame = await program.page.evaluate(() => window.lab.firstFrameMs);
  // The offline copy, where the site keeps one, is complete once its worker is ready.
  await program.page.evaluate(async () => {
    if (!navigator.serviceWorker || !(await navigator.serviceWorker.getRegistration())) return;
    await navigator.serviceWorker.ready;
  });
  const pageBytes = gzipBytes(siteFiles(program.requests, server.url));
  const visitBytes = gzipBytes(served);
  const delays = [];
  const paints = [];
  for (const step of road ? road.steps : []) {
    for (const key of step.match(/<[^>]+>|./gu) || []) {
      await program.page.evaluate(() => { window.lab.keyToFrameMs = null; window.lab.keyToPaintMs = null; });
      await lab.type(program, key);
      if (await program.page.evaluate(() => window.lab.ended)) break;
      const delay = await program.page.evaluate(() => window.lab.keyToFrameMs);
      if (delay !== null) delays.push(delay);
      const paint = await program.page
          .waitForFunction(() => window.lab.keyToPaintMs, { polling: 'raf', timeout: 2000 })
          .then((handle) => handle.jsonValue())
          .catch(() => null);
      if (paint !== null) paints.push(paint);
    }
    if (delays.length >= mostKeys) break;
  }
  await context.close();
  return { firstFrame, pageBytes, visitBytes, delays, paints };
}

(async () => {
  const served = [];
  const server = await lab.serveSite({ served });
  const chromium = await lab.launchBrowser();
  try {
    console.log(await chromium.browser.version() + ', the site on the loopback, ' + coldLoads +
                ' cold loads a page');
    console.log();
    console.log('| page | screen | page gzip | first visit gzip | load to first frame, median / worst | key to picture, median / worst | key to next frame, median / worst |');
    console.log('| --- | --- | --- | --- | --- | --- | --- |');
    for (const screen of screens) {
      for (const name of Object.keys(roads)) {
        if (!lab.built(name)) continue;
        const frames = [];
        let last = null;
        for (let n = 1; n <= coldLoads; ++n) {
          last = await visit(chromium, server, served, name, screen.viewport,
                             n === coldLoads ? roads[name] : null);
          frames.push(last.firstFrame);
        }
        console.log('| ' + name + ' | ' + screen.name + ' | ' + kib(last.pageBytes) + ' | ' +
                    kib(last.visitBytes) + ' | ' + spread(frames, 0) + ' | ' +
                    spread(last.delays, 1) + ' | ' + spread(last.paints, 1) + ' |');
      }
    }
  } finally {
    await chromium.close();
    await server.close();
  }
})();
