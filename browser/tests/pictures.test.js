// The picture panel beside the screen: typed along each program's road, the page draws with
// Graphviz's WebAssembly build the picture the headless front end's program gives at the same
// key wait (the same DOT text, the same nodes and edges as Graphviz's own dot draws from it, the
// same line with the best answer under it); vs1emu has no panel; the panel stands beside the
// screen on a wide window and below it on a narrower one, can be hidden (kept over a reload) and
// gives its picture as SVG.
'use strict';

const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const { test } = require('node:test');
const lab = require('./support');
const roads = require('./roads');
const { session } = require('./session');

const kept = session();
const limit = { timeout: 120000 };

// The text of an XML text node.
function unescaped(text) {
  const named = { lt: '<', gt: '>', amp: '&', quot: '"', apos: "'" };
  return text.replace(/&(#x[0-9a-f]+|#[0-9]+|[a-z]+);/gi, (whole, name) => {
    if (name[0] !== '#') return named[name] || whole;
    return String.fromCodePoint(name[1] === 'x' ? parseInt(name.slice(2), 16) : Number(name.slice(1)));
  });
}

// The titles of the nodes and of the edges of an SVG drawn by Graphviz, each sorted.
function titles(svg) {
  const of = (kind) => [...svg.matchAll(new RegExp(
      '<g id="[^"]*" class="' + kind + '">\\s*<title>([^<]*)</title>', 'g'))]
      .map((m) => unescaped(m[1])).sort();
  return { nodes: of('node'), edges: of('edge') };
}

// What the page's panel shows: its DOT text, the rendered picture's titles and the line under
// it, once the picture of the last DOT text is in the panel.
async function panelPicture(page) {
  await page.waitForFunction(
      () => window.labPictures.dot !== null && window.labPictures.drawnDot === window.labPictures.dot,
      { timeout: 20000, polling: 20 });
  return page.evaluate(() => {
    const svg = document.querySelector('#picture .drawing svg');
    const of = (kind) => [...(svg ? svg.querySelectorAll('g.' + kind + ' > title') : [])]
        .map((t) => t.textContent).sort();
    return {
      dot: window.labPictures.dot,
      nodes: of('node'),
      edges: of('edge'),
      note: document.querySelector('#picture figcaption').textContent,
    };
  });
}

for (const name of ['tabsynt', 'skival', 'partimop', 'vu4emu'].filter(lab.built)) {
  test(name + ': the panel draws the picture of the state at every step of the road', limit, async () => {
    const steps = roads[name].steps;
    const expected = lab.headlessRun(name, steps, roads[name].files);
    const program = await lab.openProgram(kept.chromium.browser, kept.server.url, name);
    let drawn = 0;
    for (let i = 0; i < steps.length; ++i) {
      await lab.type(program, steps[i]);
      const want = expected.pictures[i];
      if (want === null) continue;
      const after = 'after step ' + (i + 1) + ': ' + steps[i];
      const shown = await panelPicture(program.page);
      assert.strictEqual(shown.dot, want.dot, after);
      assert.strictEqual(shown.note, want.note, after);
      if (want.dot === '') {
        assert.deepStrictEqual([shown.nodes, shown.edges], [[], []], after);
        continue;
      }
      const native = titles(execFileSync('dot', ['-Tsvg'], { input: want.dot, encoding: 'utf8' }));
      assert.ok(native.nodes.length > 0, after);
      assert.deepStrictEqual({ nodes: shown.nodes, edges: shown.edges }, native, after);
      ++drawn;
    }
    assert.ok(drawn > 0, 'a picture was drawn');
    assert.deepStrictEqual(program.errors, []);
    await program.page.close();
  });
}

if (lab.built('vs1emu')) {
  test('vs1emu: no picture, no panel', limit, async () => {
    const program = await lab.openProgram(kept.chromium.browser, kept.server.url, 'vs1emu');
    await lab.type(program, roads.vs1emu.steps.slice(0, 9).join(''));
    assert.strictEqual(await program.page.$('#picture'), null);
    await program.page.close();
  });
}

if (lab.built('tabsynt')) {
  test('tabsynt: the panel beside or below the screen, hidden over a reload, its SVG downloaded', limit, async () => {
    const program = await lab.openProgram(kept.chromium.browser, kept.server.url, 'tabsynt');
    const { page } = program;
    await page.setViewport({ width: 1400, height: 800 });
    await lab.type(program, roads.tabsynt.steps.slice(0, 5).join(''));
    await panelPicture(page);
    const boxes = () => page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      return { screen: box('terminal'), panel: box('picture'), window: innerWidth };
    });
    let b = await boxes();
    assert.ok(b.panel.left >= b.screen.right && b.panel.right <= b.window, 'beside the screen');
    await page.setViewport({ width: 1000, height: 800 });
    await page.waitForFunction(() => document.getElementById('picture').getBoundingClientRect().top >=
                                     document.getElementById('terminal').getBoundingClientRect().bottom);
    b = await boxes();
    assert.ok(b.screen.right <= b.window && b.panel.right <= b.window, 'both fit the narrower window');

    // Downloaded: the picture in the panel, as SVG.
    await lab.watchOffers(page);
    await page.click('#picture-download');
    const offered = await page.evaluate(async () => ({
      type: window.offered[0].type,
      text: await window.offered[0].text(),
      svg: window.labPictures.svg,
    }));
    assert.strictEqual(offered.type, 'image/svg+xml');
    assert.strictEqual(offered.text, offered.svg);
    assert.match(offered.text, /<svg[\s\S]*<title>v1<\/title>[\s\S]*<\/svg>/);

    // Hidden: no picture, and still hidden after a reload, where the screen takes the width.
    await page.click('#picture-toggle');
    assert.strictEqual(await page.$eval('#picture-figure', (f) => f.hidden), true);
    await lab.reload(program);
    await lab.type(program, roads.tabsynt.steps.slice(0, 5).join(''));
    await page.waitForFunction(() => window.labPictures.dot);
    assert.strictEqual(await page.$eval('#picture-figure', (f) => f.hidden), true);
    assert.strictEqual(await page.evaluate(() => window.labPictures.drawings), 0);
    assert.strictEqual(await page.$eval('#picture-toggle', (t) => t.getAttribute('aria-expanded')), 'false');
    // Shown again: the picture of the state now.
    await page.click('#picture-toggle');
    const shown = await panelPicture(page);
    assert.ok(shown.nodes.includes('v1'));
    assert.deepStrictEqual(program.errors, []);
    await page.close();
  });
}
