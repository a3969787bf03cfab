// The main road of each program as key scripts, one step a string (the headless front end's
// key-script syntax); the screen is compared after every step. files: the student's files the
// road saves.
'use strict';

// vs1emu: three rows that pass error control (R1 := 5; R2 := R1 + R2 + 1; R2 := R2 / 2), the
// help, the editor with saving, loading and error control, processing step by step and its
// result, registration and printing, and the exit.
const vs1Rows =
    '30701xx0xxxx0000005<Down><Home>30102010xxxx1xxxxxx<Down><Home>40302xx01-0-0xxxxxx';

// vu4emu: the nine rows of the worked example, typed from column 3 of each row.
const vu4Rows =
    '010000cont14xxxxxxx11xxxxxxxxxxxxxx0<Down><Home>' +
    '020001ldct120002xxx11xxxxxxxxxxxxxx0<Down><Home>' +
    '030002push04xxxx00111xxxxxxxxxxxxxx0<Down><Home>' +
    '040003cont14xxxxxxx11xxxxxxxxxxxxxx0<Down><Home>' +
    '050004rfct08xxxxxxx11xxxxxxxxxxxxxx0<Down><Home>' +
    '060005cjs.010010x1x11xxxxxxxxxxxxxx0<Down><Home>' +
    '070010crtn10xxxxx1x11xxxxxxxxxxxxxx0<Down><Home>' +
    '080006cjp.03000030011xxxxxxxx0010000<Down><Home>' +
    '090007cont14xxxxxxx11xxxxxxxxxxxxxx1';

const roads = {
  vs1emu: {
    files: ['mpr.vs1'],
    steps: [
      '', '<Enter>', '<Enter>', '<Space><Space><Space>', '<Space>',
      '<Down><Down><Down><Down><Enter>', '<Right><Enter>', '<Enter>', vs1Rows, '<F1>',
      '<Space><Space>', '<F4>', '<Enter>', '<F2>', '<F10>', '<Down><Enter>', '<F3>', '<F4>',
      '<Enter>', '<F10>', '<Down><Enter>', '<Right><Enter>', '<Down><Enter>', '<F1>',
      '<Space><Space>', '<Enter>', '<Enter>', '<F10>', '<Up><Enter>', '<Esc>',
      '<Down><Down><Enter>', '<Right><Enter>', 'Иванов<Enter>ИВТ21<Enter>', 'y<Enter>',
      '<Right><Enter>',
    ],
    // The table typed and saved, then after a reload loaded in "Редактор".
    save: ['<Right><Enter><Enter>', vs1Rows, '<F2>', '<F10>'],
    load: ['<Right><Enter><Down><Enter>', '<F3>'],
  },
  vu4emu: {
    files: ['mpr.vu4'],
    steps: [
      '', '<Enter>', '<PgDn>', '<Esc>', '<Right><Enter>',
      vu4Rows,
      '<F2>', '<Esc>', '<Right><Right><Enter>', '<Esc>', '<Right><Enter>',
      '<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>', '<Enter><Enter><Enter>',
      '<Enter>', '<Enter>', '<Left><Left><Enter>', '<F3>',
      '<Esc><Right><Right><Right><Right><Enter>',
    ],
    // The table typed in "Увiд" and saved, then after a reload loaded in "Редаг".
    save: ['', '<Right><Enter>', vu4Rows, '<F2>', '<Esc>'],
    load: ['', '<Right><Right><Enter>', '<F3>'],
  },
  // tabsynt: the scheme 1 → 2 → 3, vertex 3 testing x1 (0 → 4, 1 → 5), 4 and 5 ending; the
  // Moore automaton's tables, shown and printed.
  tabsynt: {
    files: [],
    steps: [
      '', '<Enter>', '<PgDn><AltF10>',
      '<Enter>1 0 2<Enter>2 0 3<Enter>3 4 5<Enter>4 0 1<Enter>5 0 1<Enter>', '@<Enter>',
      '<Right><Enter>1 3 1<Enter>', '@<Enter><Right><Right><Enter>', '<F2>',
      '<Enter><Right><Right><Right><Right><Right><Enter>', 'e', '<Enter>',
      '<Enter><Left><Left><Left><Left><Enter>', '<Enter><Right><Right><Right><Right><Right><Enter>e',
      '<Enter><Left><Enter>p', '<Enter><Right><Enter>p', '<Enter><Right><Right><Enter>',
    ],
  },
  // partimop: the test replay of the course example from test.pas to its table of codes, the
  // result printed, array M typed and listed, the help, and the temporary exit, which a browser
  // cannot give, then the exit.
  partimop: {
    files: [],
    steps: [
      '', '<Space>', '<Right><Right><Right><Right><Enter>', '<PgDn>', '<Esc>', 'y', 'y', 'y', '',
      '<Enter>', '<Enter>', '<Left><Enter>', 'р', '<Left><Left><Left><Enter>',
      'y0 3<Enter>3 1 3<Enter>@<Enter>', '3 1 2<Enter>', '<Right><Enter>e', 'y',
      '<Right><Right><Right><Right><Enter>', '<Esc>', '<Right><Enter>', '<Down><Enter>', '<Enter>',
      '<Enter>',
    ],
  },
  // skival: four vertices in two pieces of two, the rows of the graph, the cut and its printout.
  skival: {
    files: [],
    steps: [
      '', '<Enter>', '<Enter>4<Enter>yn( 2 , 2 )<Enter>y',
      '<Right><Enter>1 2 1 3 2<Enter>2,1,1,4,1<Enter>3 1 2<Enter>4 2 1<Enter>@<Enter>',
      '<Right><Right><Right><Enter>', '<Enter>', '<Right><Enter>', '<Enter>',
    ],
  },
};

module.exports = roads;
