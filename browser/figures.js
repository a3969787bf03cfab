// Prints the figures of the README for the built site (./web --build first): each page's wasm
// and js as served and gzip-compressed, the time from the start of the page's load to its first
// picture, and from a key event to the picture drawn once the program took the key (median and
// worst of the keys of the program's road, typed one at a time), and to the browser's next frame,
// in headless Chromium.
//   node browser/figures.js
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const lab = require('./tests/support');
const roads = require('./tests/roads');

function kib(bytes) {
  return (bytes / 1024).toFixed(0) + ' KiB';
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  const server = await lab.serveSite();
  const chromium = await lab.launchBrowser();
  try {
    console.log('| page | wasm | js | wasm + js gzip | load to first frame | key to picture, median / worst | key to next frame, median / worst |');
    console.log('| --- | --- | --- | --- | --- | --- | --- |');
    for (const name of Object.keys(roads)) {
      const wasmFile = path.join(lab.site, name + '.wasm');
      if (!fs.existsSync(wasmFile)) continue;
      const wasm = fs.readFileSync(wasmFile);
      const js = fs.readFileSync(path.join(lab.site, name + '.js'));
      const gzip = zlib.gzipSync(wasm, { level: 9 }).length + zlib.gzipSync(js, { level: 9 }).length;

      const program = await lab.openProgram(chromium.browser, server.url, name);
      const firstFrame = await program.page.evaluate(() => window.lab.firstFrameMs);
      const delays = [];
      const paints = [];
      for (const step of roads[name].steps) {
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
        if (delays.length >= 60) break;
      }
      await program.page.close();
      console.log('| ' + name + ' | ' + kib(wasm.length) + ' | ' + kib(js.length) + ' | ' +
                  kib(gzip) + ' | ' + firstFrame.toFixed(0) + ' ms | ' +
                  median(delays).toFixed(1) + ' / ' + Math.max(...delays).toFixed(1) + ' ms | ' +
                  median(paints).toFixed(1) + ' / ' + Math.max(...paints).toFixed(1) + ' ms |');
    }
  } finally {
    await chromium.close();
    await server.close();
  }
})();
