// Prints the figures of the README for the built site (./web --build first), in headless Chromium,
// once on a 1366×768 screen at device pixel ratio 1 and once on a 390×844 phone (ratio 3, touch):
// - the bytes a first visit of each page transfers, every file gzip -9 as a web server sends
//   it: what the page itself loads, and all the site sent meanwhile (with the offline copy);
// - the time from the start of the page's load to its first picture, over cold loads (a fresh
//   browser profile each), median and worst;
// - from a key event to the picture drawn once the program took the key, median and worst over
//   the keys of the program's road, typed one at a time;
// - from a key to the screen showing the program's answer, over the same keys: Chromium's own
//   latency of the key press (its EventLatency trace event), from the key's arrival in the
//   browser to the presentation of the frame that shows it, so raster and drawing included.
//   Once with the browser's 60 Hz frame pacing, as a display shows it, and once with frame
//   pacing off (--disable-gpu-vsync --disable-frame-rate-limit): the page's own latency, without
//   the wait for the next frame. And the same for a bare page that changes one line of text, for
//   comparing: what the browser itself takes on this machine.
//   node browser/figures.js
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');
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

// A headless window that holds every screen's whole viewport: Chromium presents only what falls
// within its window, and leaves untimed a key whose change it drew outside it.
const wholeWindow = '--window-size=' + Math.max(...screens.map((s) => s.viewport.width)) + ',' +
    Math.max(...screens.map((s) => s.viewport.height));

// Chromium without its frame pacing: a frame as soon as there is something new to show.
const unpaced = ['--disable-gpu-vsync', '--disable-frame-rate-limit'];

// The browser of the tests, with some more command-line switches (a later one of the same name
// replaces the tests' own).
async function launchBrowserWith(switches) {
  const launch = puppeteer.launch;
  puppeteer.launch = (options) =>
    launch.call(puppeteer, { ...options, args: [...options.args, ...switches] });
  try {
    return await lab.launchBrowser();
  } finally {
    puppeteer.launch = launch;
  }
}

// The latency of every key press in a trace, in the order of the keys: from the key's arrival in
// the browser to the presentation of the frame with what it changed, in ms.
function keyLatencies(trace) {
  const begun = new Map();
  const latencies = [];
  for (const event of trace.traceEvents) {
    if (event.name !== 'EventLatency') continue;
    const id = event.pid + ':' + (event.id2 ? event.id2.local : event.id);
    if (event.ph === 'b' && event.args.event_latency &&
        event.args.event_latency.event_type === 'KEY_PRESSED') {
      begun.set(id, event.ts);
    } else if (event.ph === 'e' && begun.has(id)) {
      latencies.push({ at: begun.get(id), ms: (event.ts - begun.get(id)) / 1000 });
      begun.delete(id);
    }
  }
  return latencies.sort((a, b) => a.at - b.at).map((latency) => latency.ms);
}

// Resolves once the frame with everything up to now is out (two frames on).
function framesShown(page) {
  return page.evaluate(() => new Promise((done) => {
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 0)));
  }));
}

// Types a road's keys one at a time (at most mostKeys of them), tracing the key latencies.
// Resolves to { pictures: key to picture, screens: key to the screen showing it, in the keys'
// order }.
async function typeRoad(program, road) {
  const pictures = [];
  let typed = 0;
  await program.page.tracing.start({ categories: ['input'] });
  typing: for (const step of road.steps) {
    for (const key of step.match(/<[^>]+>|./gu) || []) {
      await program.page.evaluate(() => { window.lab.keyToFrameMs = null; });
      await lab.type(program, key);
      ++typed;
      if (await program.page.evaluate(() => window.lab.ended)) break typing;
      const picture = await program.page.evaluate(() => window.lab.keyToFrameMs);
      if (picture !== null) pictures.push(picture);
      await framesShown(program.page);
      if (pictures.length >= mostKeys) break typing;
    }
  }
  const trace = JSON.parse(Buffer.from(await program.page.tracing.stop()).toString());
  return { pictures, screens: keyLatencies(trace), typed };
}

// The same measure on a bare page that changes one line of text for each key (Down), with an
// animation running as the program pages always have one (the cursor's and the blink's): what the
// browser itself takes on this machine, for comparing. Resolves to the latencies of its keys.
async function bareLatencies(chromium, viewport) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.setContent(
      '<style>@keyframes blink { 50% { opacity: 0; } }' +
      ' #b { animation: blink 0.5s steps(1) infinite; }</style>' +
      '<div id="b">_</div><div id="t" tabindex="0">0</div><script>let n = 0;' +
      ' t.addEventListener("keydown", (e) => { e.preventDefault(); t.textContent = ++n; });' +
      '</script>');
  await page.focus('#t');
  const client = await page.target().createCDPSession();
  const [down] = lab.parseKeys('<Down>');
  await page.tracing.start({ categories: ['input'] });
  for (let n = 0; n < mostKeys; ++n) {
    await lab.pressKey(client, down);
    await framesShown(page);
  }
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
  await client.detach();
  await context.close();
  return keyLatencies(trace);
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
  const keys = road ? await typeRoad(program, road) : { pictures: [], screens: [], typed: 0 };
  await context.close();
  return { firstFrame, pageBytes, visitBytes, ...keys };
}

(async () => {
  const served = [];
  const server = await lab.serveSite({ served });
  const paced = await launchBrowserWith([wholeWindow]);
  const free = await launchBrowserWith([wholeWindow, ...unpaced]);
  try {
    console.log(await paced.browser.version() + ', the site on the loopback, ' + coldLoads +
                ' cold loads a page, load average ' + os.loadavg()[0].toFixed(1) + ' on ' +
                os.cpus().length + ' cores');
    console.log();
    console.log('| page | screen | page gzip | first visit gzip | load to first frame, median / worst | key to picture, median / worst | key to next frame at 60 Hz, median / worst | key to next frame, pacing off, median / worst | bare page, pacing off, median / worst |');
    console.log('| --- | --- | --- | --- | --- | --- | --- | --- | --- |');
    const firstKeys = [];
    const otherKeys = { paced: [], unpaced: [] };
    const bareKeys = { paced: [], unpaced: [] };
    // Chromium times a key only where it can tie a frame to it.
    const timed = { paced: 0, unpaced: 0, typed: 0 };
    for (const screen of screens) {
      for (const name of Object.keys(roads)) {
        if (!lab.built(name)) continue;
        const frames = [];
        let last = null;
        for (let n = 1; n <= coldLoads; ++n) {
          last = await visit(paced, server, served, name, screen.viewport,
                             n === coldLoads ? roads[name] : null);
          frames.push(last.firstFrame);
        }
        const unpacedVisit = await visit(free, server, served, name, screen.viewport, roads[name]);
        // The bare page right after, in the same browsers and on the same screen.
        const bare = { paced: await bareLatencies(paced, screen.viewport),
                       unpaced: await bareLatencies(free, screen.viewport) };
        bareKeys.paced.push(...bare.paced);
        bareKeys.unpaced.push(...bare.unpaced);
        console.log('| ' + name + ' | ' + screen.name + ' | ' + kib(last.pageBytes) + ' | ' +
                    kib(last.visitBytes) + ' | ' + spread(frames, 0) + ' | ' +
                    spread(last.pictures, 1) + ' | ' + spread(last.screens, 1) + ' | ' +
                    spread(unpacedVisit.screens, 1) + ' | ' + spread(bare.unpaced, 1) + ' |');
        firstKeys.push(last.screens[0], unpacedVisit.screens[0]);
        otherKeys.paced.push(...last.screens.slice(1));
        otherKeys.unpaced.push(...unpacedVisit.screens.slice(1));
        timed.paced += last.screens.length;
        timed.unpaced += unpacedVisit.screens.length;
        timed.typed += last.typed;
      }
    }
    // A visit's first key apart: it also lets the page open the sound (Web Audio), after its frame.
    console.log();
    console.log('first key of a visit: ' + Math.min(...firstKeys).toFixed(1) + '-' +
                Math.max(...firstKeys).toFixed(1) + ' ms; the other keys: ' +
                spread(otherKeys.paced, 1) + ' at 60 Hz, ' + spread(otherKeys.unpaced, 1) +
                ' with pacing off (median / worst over all pages); the bare page: ' +
                spread(bareKeys.paced, 1) + ' at 60 Hz, ' + spread(bareKeys.unpaced, 1) +
                ' with pacing off; Chromium timed ' + timed.paced +
                ' and ' + timed.unpaced + ' of the ' + timed.typed + ' keys typed; load average now ' +
                os.loadavg()[0].toFixed(1));
  } finally {
    await paced.close();
    await free.close();
    await server.close();
  }
})();
