// The site served and Chromium started once for a test file: session() registers the file's
// before and after hooks and gives back where they keep the server and the browser.
'use strict';

const { before, after } = require('node:test');
const lab = require('./support');

function session() {
  const kept = { server: null, chromium: null };
  before(async () => {
    kept.server = await lab.serveSite();
    kept.chromium = await lab.launchBrowser();
  });
  after(async () => {
    await kept.chromium.close();
    await kept.server.close();
  });
  return kept;
}

module.exports = { session };
