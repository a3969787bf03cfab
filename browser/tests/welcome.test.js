// The site explains itself in each page's language: the index lists the five programs with their
// course descriptions in their own languages; each page has its title in its language and, on a
// first visit, an explanation (what the program is for, how to start, Alt+1 … Alt+0 for the
// F-keys, where help is, where files are kept) that stays closed once closed, per program, and
// opens again from the "?" link.
'use strict';

const assert = require('node:assert');
const { test } = require('node:test');
const lab = require('./support');
const { session } = require('./session');

const site = session();

const limit = { timeout: 60000 };

// What each page tells: its language, a word of its course description, how its help is reached
// and the student's files it keeps.
const pages = {
  vs1emu: { lang: 'ru', about: 'К1804ВС1', start: 'главное меню', help: '«Помощь»', files: ['mpr.vs1'] },
  vu4emu: { lang: 'uk', about: 'К1804ВУ4', start: '5 секунд', help: '«Допом»', files: ['mpr.vu4'] },
  tabsynt: { lang: 'ru', about: 'граф-схеме', start: 'Заставка ждёт Enter', help: 'HELP', files: [] },
  partimop: { lang: 'uk', about: 'мікрооперацій', start: 'будь-яку клавішу', help: 'HELP', files: [] },
  skival: { lang: 'ru', about: 'матрицей смежности', start: 'Заставка ждёт Enter', help: 'Help', files: [] },
};
const programs = Object.keys(pages).filter(lab.built);
const kept = { ru: 'в этом браузере, в хранилище этого сайта', uk: 'в цьому браузері, у сховищі цього сайту' };
const englishWords = /emulator|synthesis|encoding|cutting|program/i;

function welcomeShown(page) {
  return page.$eval('#welcome', (w) => !w.hidden && w.getBoundingClientRect().height > 0);
}

test('the index lists every program with its course description in its own language', limit, async () => {
  const page = await site.chromium.browser.newPage();
  await page.goto(site.server.url);
  assert.strictEqual(await page.$eval('html', (h) => h.lang), 'ru');
  const items = await page.$$eval('#programs li', (list) => list.map((li) => ({
    lang: li.lang, href: li.querySelector('a').getAttribute('href'), text: li.textContent,
  })));
  assert.deepStrictEqual(items.map((i) => i.href), programs.map((name) => name + '.html'));
  for (const [i, name] of programs.entries()) {
    assert.strictEqual(items[i].lang, pages[name].lang, name);
    assert.ok(items[i].text.includes(pages[name].about), name + ': ' + items[i].text);
    assert.doesNotMatch(items[i].text.replace(name, ''), englishWords, name);
  }
  await page.close();
});

test('each page speaks its language and explains itself on a first visit', limit, async () => {
  for (const name of programs) {
    const expected = pages[name];
    const program = await lab.openProgram(site.chromium.browser, site.server.url, name);
    const page = program.page;
    assert.strictEqual(await page.$eval('html', (h) => h.lang), expected.lang, name);
    const title = await page.title();
    assert.match(title, /^\S+: [а-яіїєґ]/i, name + ': ' + title);
    assert.doesNotMatch(title.replace(name, ''), englishWords, name + ': ' + title);
    assert.ok(await welcomeShown(page), name);
    const text = await page.$eval('#welcome', (w) => w.textContent);
    for (const part of [expected.about, expected.start, expected.help, 'Alt+1 … Alt+0',
                        'Alt+1 — F1', 'Alt+0 — F10', kept[expected.lang], ...expected.files]) {
      assert.ok(text.includes(part), name + ' tells "' + part + '": ' + text);
    }
    assert.deepStrictEqual(program.errors, []);
    await page.close();
  }
});

test('a closed explanation stays closed for its program, and "?" opens it again', limit, async () => {
  const context = await site.chromium.browser.createBrowserContext();
  const program = await lab.openProgram(context, site.server.url, 'vs1emu');
  const page = program.page;
  assert.ok(await welcomeShown(page));
  await page.click('#welcome-close');
  assert.ok(!(await welcomeShown(page)));
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'terminal');
  await lab.reload(program);
  assert.ok(!(await welcomeShown(page)));

  // Another program's page has not been explained yet.
  const other = await lab.openProgram(context, site.server.url, 'tabsynt');
  assert.ok(await welcomeShown(other.page));
  await other.page.close();

  await page.click('#welcome-open');
  assert.ok(await welcomeShown(page));
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'welcome-close');
  await context.close();
});
