// Draws the pictures of the page's panel (pictures.js) with Graphviz compiled to WebAssembly
// (viz-global.js, shipped with the site), away from the page's own thread: a message
// { id, dot } is answered with { id, svg } or { id, error }.
'use strict';

importScripts('viz-global.js');

const graphviz = Viz.instance();

self.onmessage = async (event) => {
  const { id, dot } = event.data;
  try {
    const viz = await graphviz;
    const result = viz.render(dot, { format: 'svg' });
    if (result.status === 'success') {
      self.postMessage({ id, svg: result.output });
    } else {
      self.postMessage({ id, error: result.errors.map((e) => e.message).join(' ') });
    }
  } catch (error) {
    self.postMessage({ id, error: String(error) });
  }
};
