// Kalkuron's web page in Firefox, as a user meets it, through puppeteer-core
// over WebDriver BiDi:
//   node firefox_test.mjs SITE OUTPUT NODE_MODULES SEPARATORS_PROBE
// The same cases (cases.json) and the same readings of the page
// (page_probes.js) as chromium_test.py: typing and a press before the
// program has come, computations in English and in Polish (the languages
// the user prefers, in a browser whose own menus are English), the
// separators the page knows without asking Intl (SEPARATORS_PROBE, their
// table built as a script) against Intl, rejections with
// the error box, the info boxes, the focus order, the arrow keys and the
// keys that press or do not, the places of the 21 controls at zoom 1 and 2,
// axe-core, what the page asks of the network and keeps, its icons, that
// it shows in no frame, a reload offline and the first reload after a new
// build, and the page without JavaScript, without its program and opened
// from disk. Screenshots go to OUTPUT. NODE_MODULES holds puppeteer-core and
// axe-core (npm ci, from package-lock.json). Run it in a network of its own
// (own_network), with scripts/lib on PYTHONPATH for the site's server, and
// Debian's firefox-esr.
import { spawn } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { pathToFileURL } from 'node:url';

const SKIP = 77; // CTest's SKIP_RETURN_CODE for this test
const FIREFOX = '/usr/bin/firefox-esr';
const HERE = new URL('.', import.meta.url).pathname;
const CASES = JSON.parse(readFileSync(join(HERE, 'cases.json'), 'utf8'));
// The decimal separator each language of the cases writes.
const SEPARATORS = { en: '.', pl: ',' };
const PROBES = readFileSync(join(HERE, 'page_probes.js'), 'utf8');
const VIEWPORT = { width: 800, height: 600 };
const WINDOW = [350, 303]; // the window's own size in pixels at 96 dpi
// The keys of cases.json by puppeteer's names.
const KEYS = { Space: ' ' };
const WAIT_MS = 20000; // for any one thing to happen on the page; the first load compiles the wasm

class Failure extends Error {}

function check(condition, message) {
  if (!condition) throw new Failure(message);
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const show = (value) => JSON.stringify(value);

function expect(actual, expected, what) {
  check(same(actual, expected), `${what}: ${show(actual)}, expected ${show(expected)}`);
}

// The places of form1_pixels.tsv, at 96 dpi.
function windowTable() {
  const lines = readFileSync(join(HERE, '..', 'form1_pixels.tsv'), 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#'));
  const header = lines[0].split('\t');
  return lines.slice(1).map((line) => Object.fromEntries(line.split('\t').map((field, i) => [header[i], field])));
}

// The site's server, and every request it answers.
class Site {
  static async start(folder, hold) {
    const site = new Site();
    site.folder = folder;
    site.process = spawn('/usr/bin/python3', ['-m', 'web_server', '--hold', hold, '0', folder], { stdio: ['ignore', 'pipe', 'inherit'] });
    site.requests = [];
    const lines = createInterface({ input: site.process.stdout });
    site.url = await new Promise((started) => lines.once('line', started));
    check(site.url.startsWith('http://127.0.0.1:'), `the server did not start: ${site.url}`);
    lines.on('line', (line) => site.requests.push(line.split(' ')));
    return site;
  }

  async stop() {
    if (this.process.exitCode !== null || this.process.signalCode !== null) return;
    const ended = new Promise((end) => this.process.once('exit', end));
    this.process.kill();
    await ended;
  }
}

// The page in Firefox, driven as a user drives it.
class Page {
  // The reader's own text sizes and the languages they prefer for pages, and
  // any other of Firefox's preferences.
  static async open(puppeteer, site, output, preferences = {}) {
    const page = new Page();
    page.puppeteer = puppeteer;
    page.site = site;
    page.output = output;
    page.profile = mkdtempSync(join(tmpdir(), 'kalkuron-firefox-'));
    page.browser = await puppeteer.launch({
      browser: 'firefox', executablePath: FIREFOX, headless: true, userDataDir: page.profile,
      defaultViewport: VIEWPORT, extraPrefsFirefox: { 'intl.accept_languages': 'en-US, en', ...preferences },
    });
    page.tab = await page.browser.newPage();
    page.requested = [];
    page.alerts = [];
    page.tab.on('request', (request) => page.requested.push(request.url()));
    page.tab.on('dialog', (dialog) => { page.alerts.push(dialog.message()); dialog.dismiss(); });
    // What the page says on its console, to show when a step fails.
    page.console = [];
    page.tab.on('console', (message) => page.console.push(`${message.type()} ${message.text()}`));
    page.tab.on('pageerror', (error) => page.console.push(`error ${error.message}`));
    return page;
  }

  async close() {
    await this.browser.close();
    rmSync(this.profile, { recursive: true, force: true });
  }

  // --- Reading the page ---

  probe(name, ...args) {
    return this.tab.evaluate(`(${PROBES}).${name}(...${JSON.stringify(args)})`);
  }

  state() { return this.probe('state'); }

  async wait(what, condition) {
    const deadline = Date.now() + WAIT_MS;
    for (;;) {
      const state = await this.state();
      if (condition(state)) return state;
      if (Date.now() > deadline) throw new Failure(`waited ${WAIT_MS / 1000} s for ${what}; the page: ${show(state)}`);
      await new Promise((wait) => setTimeout(wait, 50));
    }
  }

  // The element that the accessibility tree gives for a role and a name.
  async accessibleId(role, name) {
    const found = await this.tab.$(`::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`);
    return found && found.evaluate((element) => element.id);
  }

  // --- Setting the browser up ---

  async openPage(url = this.site.url) {
    await this.tab.goto(url);
    await this.probe('watch');
  }

  setZoom(zoom) {
    return this.setScreen(VIEWPORT.width, VIEWPORT.height, zoom);
  }

  // A screen of that size in CSS px, with zoom device pixels to one.
  setScreen(width, height, zoom = 1) {
    return this.tab.setViewport({ width, height, deviceScaleFactor: zoom });
  }

  async screenshot(name, elementId) {
    const path = join(this.output, `firefox-${name}.png`);
    if (elementId) await (await this.tab.$(`#${elementId}`)).screenshot({ path });
    else await this.tab.screenshot({ path });
  }

  // --- The user's hands ---

  click(id) { return this.tab.click(`#${id}`); }

  async press(...keys) {
    for (const key of keys) await this.tab.keyboard.press(KEYS[key] ?? key);
  }

  async shiftTab() {
    await this.tab.keyboard.down('Shift');
    await this.tab.keyboard.press('Tab');
    await this.tab.keyboard.up('Shift');
  }

  // Types the text into the box over what it holds.
  async typeInto(box, text) {
    await this.click(box);
    await this.tab.keyboard.down('Control');
    await this.tab.keyboard.press('KeyA');
    await this.tab.keyboard.up('Control');
    await this.tab.keyboard.press('Backspace');
    if (text) await this.tab.keyboard.type(text);
  }

  // Moves the focus with Tab until it reaches the control.
  async tabTo(control) {
    for (let i = 0; i < 12; ++i) {
      if ((await this.state()).focus === control) return;
      await this.press('Tab');
    }
    throw new Failure(`Tab never reached ${control}`);
  }

  noAlert() {
    expect(this.alerts, [], 'alerts that came up');
  }
}

// --- What a user does, and what they meet ---------------------------------

async function choose(page, option, inputs) {
  await page.click(option);
  await page.wait(`${option} selected and its boxes enabled`,
    (s) => same(s.selected, [option]) && same(s.enabled, CASES.masks[option]));
  for (const [box, text] of Object.entries(inputs)) await page.typeInto(box, text);
}

// Presses, then waits for the one telling of the results.
async function resultsAfter(page, press, toldBefore) {
  await press();
  return page.wait('the results told', (s) => s.told.length > toldBefore);
}

async function checkResults(page, state, kase, toldBefore) {
  for (const [box, expected] of [['Text5', kase.area], ['Text6', kase.perimeter]]) {
    const result = state[box];
    expect(result.whole, expected, `${box}, the whole text for screen readers`);
    if (result.shown === expected) {
      expect(result.title, null, `${box}'s tooltip, for a result that fits`);
    } else {
      const misreading = await page.probe('misreading', result.shown, expected, SEPARATORS[kase.language]);
      check(misreading === null, `${box} shows ${show(result.shown)} for ${show(expected)}: ${misreading}`);
      expect(result.title, expected, `${box}'s tooltip`);
    }
    check(result.textWidth <= result.room + 0.5, `${box}'s text is ${result.textWidth} px wide in ${result.room} px`);
  }
  expect(state.told.slice(toldBefore), [`Pole ${kase.area}, Obwód ${kase.perimeter}`], 'what the live region told, once');
}

async function openBox(page, press, title) {
  await press();
  const state = await page.wait(`the box ${show(title)}`, (s) => s.message.open);
  expect(state.message.title, title, 'the first box to come up');
  check(state.message.modal, 'the box is not modal');
  return state;
}

async function closeBox(page, how) {
  if (how === 'click') await page.click('MessageOk');
  else await page.press(how);
  return page.wait('the box closed', (s) => !s.message.open);
}

// The page shows the window as Load leaves it and takes typing and a press
// before its program has come, which then takes them in order.
async function checkBeforeTheProgram(page, hold) {
  const state = await page.state();
  expect([state.selected, state.enabled, state.focus], [['Option1'], ['Text1'], 'Text1'], 'the window before its program');
  try {
    await page.typeInto('Text1', '3');
    await page.click('Command4');
    check(!page.site.requests.some(([, path]) => path.split('?')[0].endsWith('.wasm')), `the program came before its time: ${show(page.site.requests)}`);
  } finally {
    rmSync(hold);
  }
  const told = await page.wait('the results of the press before the program came', (s) => s.told.length === 1);
  await checkResults(page, told, { area: '9', perimeter: '12' }, 0);
}

async function checkComputations(page, language) {
  const cases = CASES.computations.filter((c) => c.language === language);
  const toldAtStart = (await page.state()).told.length;
  for (const kase of cases) {
    try {
      await choose(page, kase.option, kase.inputs);
      const told = (await page.state()).told.length;
      const state = await resultsAfter(page, () => page.click('Command4'), told);
      await checkResults(page, state, kase, told);
      expect(await page.accessibleId('status', 'Pole :'), 'Text5', 'the area box in the accessibility tree');
    } catch (error) {
      throw new Failure(`${kase.name}: ${error.message}`);
    }
  }
  expect((await page.state()).told.length - toldAtStart, cases.length, 'tellings of the results, one for each press');
}

async function checkRejections(page, language) {
  const error = CASES.error;
  for (const kase of CASES.rejections.filter((c) => c.language === language)) {
    const name = kase.name;
    await choose(page, kase.option, kase.inputs);
    const before = await page.state();
    let state = await openBox(page, () => page.click('Command4'), error.title);
    expect(state.message.text, error.text, `${name}: the error's text`);
    expect(await page.accessibleId(error.role, error.title), 'Message', `${name}: the error box in the accessibility tree`);
    expect(state.message.icon, 'error', `${name}: the error box's icon`);
    expect(state.values, before.values, `${name}: the inputs while the box is up`);
    expect(state.images, 0, `${name}: img elements on the page`);
    page.noAlert();
    state = await closeBox(page, kase.close);
    expect(state.focus, 'Command4', `${name}: the focus after the box`);
    state = await page.wait(`${name}: the figure's inputs emptied`,
      (s) => Object.keys(kase.inputs).every((box) => s.values[box] === ''));
    expect([state.Text5, state.Text6, state.told], [before.Text5, before.Text6, before.told],
      `${name}: the results and what was told`);
    expect(state.images, 0, `${name}: img elements after the box`);
    page.noAlert();
  }
}

// While the error box is up, nothing behind it takes the mouse, the keys or the focus.
async function checkInertBehindBox(page) {
  await choose(page, 'Option1', { Text1: 'x' });
  await openBox(page, () => page.click('Command4'), CASES.error.title);
  const behind = await page.tab.$eval('#Command2', (button) => {
    const rect = button.getBoundingClientRect();
    return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
  });
  await page.tab.mouse.click(behind.x, behind.y);
  for (let i = 0; i < 3; ++i) {
    await page.press('Tab');
    const { focus } = await page.state();
    check(['MessageOk', 'Message', null].includes(focus), `Tab reached ${focus} behind the box`);
  }
  await page.tab.keyboard.type('9');
  expect((await page.state()).values.Text1, 'x', 'Text1 while the box is up');
  await page.click('MessageOk');
  await page.wait('the box closed', (s) => !s.message.open);
  // Had the click behind reached o programie, its box would come first.
  await openBox(page, () => page.click('Command3'), 'o autorze');
  await closeBox(page, 'Escape');
}

async function checkInfoBoxes(page) {
  await choose(page, 'Option2', { Text1: '12', Text2: '3,' });
  const before = await page.state();
  for (const box of CASES.info) {
    let state = await openBox(page, () => page.click(box.button), box.title);
    expect(state.message.text, box.text, `${box.title}: the text`);
    expect(state.message.lines, box.lines, `${box.title}: the lines shown`);
    expect(state.message.icon, 'information', `${box.title}: the icon`);
    expect(await page.accessibleId('dialog', box.title), 'Message', `${box.title}: the box in the accessibility tree`);
    state = await closeBox(page, 'click');
    expect(state.focus, box.button, `${box.title}: the focus after the box`);
    for (const part of ['selected', 'enabled', 'values', 'Text5', 'Text6', 'told']) {
      expect(state[part], before[part], `after ${box.title}: ${part}`);
    }
  }
}

// Presses the key once for each stop, and names where the focus went.
async function walk(page, press, stops) {
  const seen = [];
  for (const stop of stops) {
    await press();
    seen.push((await page.state()).focus);
  }
  return seen;
}

// Within the page: once the focus has left it for the browser's own
// controls, headless Firefox gives the page the keys back no more, so the
// walk round, through them, is Chromium's.
async function checkTabWalks(page) {
  for (const tabWalk of CASES.tab_walks) {
    await choose(page, tabWalk.option, {});
    await page.click(tabWalk.from);
    const stops = tabWalk.stops.slice(0, -1);
    expect(await walk(page, () => page.press('Tab'), stops), stops, `Tab from ${tabWalk.from} with ${tabWalk.option}`);
    const back = [...stops.slice(0, -1).reverse(), tabWalk.from];
    expect(await walk(page, () => page.shiftTab(), back), back, `Shift+Tab with ${tabWalk.option}`);
  }
}

async function checkArrows(page) {
  const first = CASES.arrows[0].from;
  await choose(page, first, {});
  await page.click(CASES.masks[first][0]);
  await page.tabTo(first);
  for (const move of CASES.arrows) {
    const what = `${move.key} from ${move.from}`;
    // Something typed into the figure's last box, to be emptied.
    await page.shiftTab();
    const box = CASES.masks[move.from].at(-1);
    expect((await page.state()).focus, box, `${what}: Shift+Tab from the option`);
    await page.tab.keyboard.type('5');
    await page.press('Tab', move.key);
    const state = await page.wait(`${what}: ${move.to} selected and the boxes emptied`,
      (s) => same(s.selected, [move.to]) && same(s.enabled, CASES.masks[move.to]) && !Object.values(s.values).some(Boolean));
    expect(state.focus, move.to, `${what}: the focus`);
  }
}

async function checkKeyPress(page, kase) {
  await choose(page, kase.option, kase.inputs);
  await page.tabTo(kase.focus);
  if (kase.title) {
    await openBox(page, () => page.press(kase.key), kase.title);
    const state = await closeBox(page, kase.close);
    expect(state.focus, kase.focus, 'the focus after the box');
  } else {
    const told = (await page.state()).told.length;
    await checkResults(page, await resultsAfter(page, () => page.press(kase.key), told), kase, told);
  }
}

async function checkPressesNothing(page, kase) {
  await choose(page, kase.option, kase.inputs);
  await page.click(CASES.masks[kase.option][0]);
  await page.tabTo(kase.focus);
  const before = await page.state();
  await page.press(kase.key);
  // Events come in order: had the key pressed anything, its box or
  // results would come before o autorze's box.
  const state = await openBox(page, () => page.click('Command3'), 'o autorze');
  await closeBox(page, 'Escape');
  for (const part of ['selected', 'enabled', 'values', 'Text5', 'Text6', 'told']) expect(state[part], before[part], part);
}

async function checkKeyPresses(page) {
  for (const [check, cases] of [[checkKeyPress, CASES.key_presses], [checkPressesNothing, CASES.presses_nothing]]) {
    for (const kase of cases) {
      try {
        await check(page, kase);
      } catch (error) {
        throw new Failure(`${kase.name}: ${error.message}`);
      }
    }
  }
}

// On a screen of its own size, the window is drawn as designed.
async function checkPlaces(page) {
  const table = windowTable();
  for (const zoom of [1, 2]) {
    await page.setScreen(...WINDOW, zoom);
    const found = await page.probe('places');
    expect(found.scale, zoom, 'the device pixel ratio');
    const misplaced = [];
    for (const row of table) {
      const place = found.places[row.name];
      let narrowest = Number(row.width) * zoom;
      let widest = narrowest;
      if (row.kind === 'label') {
        // A label may reach as far as the box it names, to show its caption
        // whole, and end there.
        const box = table.find((other) => other.name === place.names);
        const room = (Number(box.left) - Number(row.left)) * zoom;
        narrowest = Math.min(narrowest, room);
        widest = Math.max(widest, room);
        if (place.clipped) misplaced.push(`${row.name}'s caption is cut`);
      }
      for (const part of ['left', 'top', 'width', 'height']) {
        const value = Number(row[part]) * zoom;
        const low = part === 'width' ? narrowest : value;
        const high = part === 'width' ? widest : value;
        if (!(low - 1 <= place[part] && place[part] <= high + 1)) misplaced.push(`${row.name} ${part} ${place[part]}, expected ${value}`);
      }
    }
    check(misplaced.length === 0, `zoom ${zoom}: ${misplaced.join('; ')}`);
  }
  await page.setZoom(1);
}

// The window as large as each screen allows, laid out at that scale and
// never scrolled; on phones, every tap lands and axe's target-size passes.
async function checkScreens(page, axeSource) {
  await choose(page, 'Option2', { Text1: '1234.56', Text2: '1234.56' });
  await resultsAfter(page, () => page.click('Command4'), (await page.state()).told.length);
  await page.tab.evaluate(axeSource);
  try {
    for (const screen of CASES.screens) {
      const what = `${screen.width} by ${screen.height}`;
      await page.setScreen(screen.width, screen.height);
      const found = await page.probe('screen');
      const drawn = screen.window.map((length) => length * screen.scale);
      const [left, top, ...size] = found.window;
      // Within a pixel, or 0.5 %: browsers round the window's unit.
      check(size.every((length, i) => Math.abs(length - drawn[i]) <= Math.max(1, drawn[i] / 200)),
        `${what}: the window is ${show(size)}, expected ${show(drawn)}`);
      expect(found.upright, screen.window[0] < WINDOW[0], `${what}: the frames below the results`);
      check(Math.abs(found.obliczFont - 16 * screen.scale) <= Math.max(0.2, 16 * screen.scale / 200), `${what}: OBLICZ's font is ${found.obliczFont} px, expected ${16 * screen.scale}`);
      check(!found.scrolls && left >= -0.5 && top >= -0.5 && left + size[0] <= screen.width + 0.5 && top + size[1] <= screen.height + 0.5,
        `${what}: the window does not fit: ${show(found)}`);
      if (screen.phone) {
        expect(await page.probe('missedTaps'), [], `${what}: taps that miss`);
        expect(await page.probe('axe', ['target-size']), [], `${what}: axe-core's target-size`);
      }
      if (screen.screenshot) await page.screenshot(`screen-${screen.width}x${screen.height}`);
    }
  } finally {
    await page.setZoom(1);
  }
}

// Taps on the results, on a phone's screen, as touches (WebDriver BiDi's).
async function checkTouch(page) {
  const kase = CASES.touch;
  await page.setScreen(360, 740);
  const wholeAfter = async (what, [x, y], isOpen) => {
    if (x !== undefined) await page.tab.touchscreen.tap(x, y);
    const deadline = Date.now() + WAIT_MS;
    for (;;) {
      const found = await page.probe('wholeResult');
      if (found.open === isOpen) return found;
      check(Date.now() < deadline, `${what}: the whole text is ${isOpen ? 'not ' : ''}shown`);
      await new Promise((wait) => setTimeout(wait, 50));
    }
  };
  try {
    await choose(page, kase.option, kase.inputs);
    let state = await resultsAfter(page, () => page.click('Command4'), (await page.state()).told.length);
    await checkResults(page, state, kase, state.told.length - 1);
    let told = state.told.length;
    const found = await wholeAfter('a tap on the shortened result', await page.probe('middleOf', kase.shortened), true);
    expect([found.text, found.onScreen], [kase.area, true], 'the whole text, within the screen');
    state = await page.wait('the whole text told', (s) => s.told.length > told);
    expect(state.told.slice(told), [`Pole ${kase.area}`], 'what the live region told');
    await wholeAfter('a second tap', found.middle, false);
    await wholeAfter('a tap again', await page.probe('middleOf', kase.shortened), true);
    await page.press('Escape');
    await wholeAfter('Escape', [], false);
    // New results, from the keyboard, close it too.
    await wholeAfter('a tap once more', await page.probe('middleOf', kase.shortened), true);
    await page.tab.focus('#Command4');
    await resultsAfter(page, () => page.press('Enter'), (await page.state()).told.length);
    await wholeAfter('new results', [], false);
    told = (await page.state()).told.length;
    const [x, y] = await page.probe('middleOf', kase.whole);
    await page.tab.touchscreen.tap(x, y);
    // Events come in order: had the tap shown or told anything, it would
    // come before o autorze's box.
    await openBox(page, () => page.click('Command3'), 'o autorze');
    await closeBox(page, 'Escape');
    expect([(await page.probe('wholeResult')).open, (await page.state()).told.length], [false, told],
      'a tap on a result that fits: the whole text shown, and the tellings');
  } finally {
    await page.setZoom(1);
  }
}

// Pictures of the window with a square's long results, to look at.
async function checkLongResultsShown(page) {
  for (const side of CASES.long_results_shown) {
    await choose(page, 'Option1', { Text1: side });
    await resultsAfter(page, () => page.click('Command4'), (await page.state()).told.length);
    await page.screenshot(`long-${side}`, 'Form1');
  }
}

// Every caption whole under the reader's own text settings.
async function checkReaderSettings(page) {
  for (const setting of CASES.reader_settings) {
    const sizes = {};
    if (setting.minimum_font) sizes['font.minimum-size.x-western'] = setting.minimum_font;
    if (setting.default_font) sizes['font.size.variable.x-western'] = setting.default_font;
    // Sizes are the browser's settings: a browser of their own.
    const reader = Object.keys(sizes).length ? await Page.open(page.puppeteer, page.site, page.output, sizes) : page;
    try {
      await reader.openPage();
      await reader.setScreen(setting.width, setting.height, setting.zoom ?? 1);
      if (setting.spacing) await reader.probe('spaceText');
      const name = setting.name;
      // A long result, shortened to what fits its box as the reader's
      // settings draw it: where their spacing leaves room for no more, in the
      // narrowest form, one digit and the exponent ("1…E+06").
      const kase = CASES.reader_result;
      await choose(reader, kase.option, kase.inputs);
      const state = await resultsAfter(reader, () => reader.click('Command4'), (await reader.state()).told.length);
      const result = state.Text5;
      const misreading = await reader.probe('misreading', result.shown, kase.area, '.');
      check([null, 'fewer than two digits shown'].includes(misreading) && result.textWidth <= result.room + 0.5,
        `${name}: Text5 shows ${show(result.shown)} for ${show(kase.area)}, ${result.textWidth} px wide in ${result.room} px: ${misreading}`);
      const found = await reader.probe('screen');
      expect(await reader.probe('cutCaptions'), [], `${name}: captions cut`);
      if (setting.minimum_font) check(found.smallestFont >= setting.minimum_font - 0.01, `${name}: the smallest text is ${found.smallestFont} px`);
      if (setting.scale) {
        check(Math.abs(found.window[2] - WINDOW[0] * setting.scale) <= 1,
          `${name}: the window is ${found.window[2]} px wide, expected ${WINDOW[0] * setting.scale}`);
      }
      await reader.screenshot(`reader-${name.replace(/[^A-Za-z0-9 ]/g, '').trim().split(/ +/).join('-')}`);
    } finally {
      if (reader === page) {
        await page.setZoom(1);
        await page.openPage();
      } else {
        await reader.close();
      }
    }
  }
}

async function checkScreenshots(page) {
  for (const zoom of [1, 2]) {
    await page.setZoom(zoom);
    await choose(page, 'Option1', { Text1: '2' });
    const told = (await page.state()).told.length;
    await resultsAfter(page, () => page.click('Command4'), told);
    await page.screenshot(`window-${zoom}x`, 'Form1');
    await choose(page, 'Option1', { Text1: '2,5' });
    await openBox(page, () => page.click('Command4'), CASES.error.title);
    await page.screenshot(`error-${zoom}x`);
    await closeBox(page, 'click');
  }
  await page.setZoom(1);
}

async function checkAxe(page, axeSource) {
  await page.tab.evaluate(axeSource);
  const boxes = [[null, null], ['Command4', CASES.error.title], ...CASES.info.map((box) => [box.button, box.title])];
  await choose(page, 'Option1', {});
  for (const [button, title] of boxes) {
    if (button) await openBox(page, () => page.click(button), title);
    expect(await page.probe('axe'), [], `axe-core's violations with ${title || 'no box'} open`);
    if (button) await closeBox(page, 'Escape');
  }
}

async function checkNetworkAndStorage(page) {
  const origin = page.site.url.replace(/\/$/, '');
  check(page.requested.length > 0, 'no requests seen');
  const strangers = [...page.requested, ...await page.probe('loaded')].filter((url) => !url.startsWith(`${origin}/`));
  expect(strangers, [], 'requests to another host');
  expect((await page.state()).breaches, [], 'breaches of the security policy');
  expect(await page.browser.cookies(), [], 'cookies');
  await page.probe('keptForOffline');
  const kept = await page.probe('kept');
  expect([kept.cookie, kept.localStorage, kept.sessionStorage, kept.databases], ['', 0, 0, []], 'what the page keeps');
  const names = Object.keys(kept.caches);
  check(names.length === 1 && names[0].startsWith('kalkuron-'), `the worker's caches: ${show(names)}`);
  const siteFiles = CASES.kept_offline;
  expect(kept.caches[names[0]], [...siteFiles].sort(), 'what the worker keeps');
  // The program's files are asked for by their build (?v=...).
  const answered = page.site.requests;
  // The icons to install the page with, a browser may fetch besides.
  const askedFor = [...siteFiles, ...CASES.install_icons, '/kalkuron-offline.js'];
  check(answered.every(([, path, status]) => ['200', '304'].includes(status) && askedFor.includes(path.split('?')[0])),
    `the server's answers: ${show(answered)}`);
}

// Its icons, as a launcher needs them: Firefox has no verdict of its own on
// whether the page installs.
async function checkIcons(page) {
  expect(await page.probe('iconFaults'), [], "the icons' faults");
}

// The server forbids every frame (frame-ancestors, which only a header
// states): Firefox shows the page in none, not even one of its own.
async function checkNoFrame(page) {
  expect(await page.probe('framedTitle'), null, 'the title of the page in a frame of its own');
}

// After the first visit, the page loads and computes with its server gone.
async function checkOffline(page) {
  await page.probe('keptForOffline');
  await page.site.stop();
  await page.openPage();
  expect(await page.tab.title(), 'Kalkuron', "the page's title offline");
  await computeASquare(page);
}

// Computes the first case of cases.json, as a user does.
async function computeASquare(visitor) {
  const kase = CASES.computations[0];
  await choose(visitor, kase.option, kase.inputs);
  const told = (await visitor.state()).told.length;
  await checkResults(visitor, await resultsAfter(visitor, () => visitor.click('Command4'), told), kase, told);
}

// With Polish first among the languages the user prefers, in a browser
// whose menus are English, the page reads and writes the comma.
async function checkPolish(page) {
  const polish = await Page.open(page.puppeteer, page.site, page.output, { 'intl.accept_languages': 'pl, en-US' });
  try {
    await polish.openPage();
    await checkComputations(polish, 'pl');
    await checkRejections(polish, 'pl');
  } finally {
    await polish.close();
  }
}

// The separators that the page knows without asking Intl are Intl's: on a
// blank page in a tab of its own, so that its table's code is not taken for
// something the page fetched.
async function checkDecimalSeparators(page, probeSource) {
  const blank = await page.browser.newPage();
  let found;
  try {
    found = await blank.evaluate(`(${PROBES}).separatorsAgainstIntl(...${JSON.stringify([probeSource])})`);
  } finally {
    await blank.close();
  }
  check(found.polish === ',' && found.answered > found.languages && found.languages > 0,
    `the table answered nothing as expected: ${JSON.stringify(found)}`);
  check(found.disagreements.length === 0,
    `${found.disagreements.length} tags disagree with Intl: ${found.disagreements.slice(0, 20).join(', ')}`);
  console.log(`     ${found.languages} languages, ${found.answered} tags, as Intl has them`);
}

// A copy of the site to serve, with some files left out, or changed later.
async function servedCopy(page, leaveOut = []) {
  const folder = mkdtempSync(join(tmpdir(), 'kalkuron-site-'));
  cpSync(page.site.folder, folder, { recursive: true, filter: (source) => !leaveOut.includes(basename(source)) });
  return { folder, site: await Site.start(folder, join(folder, 'hold')) };
}

// Changes the site as a new build does: a page whose program's files have
// new names, and a new offline worker.
function deployChangedBuild(folder) {
  const index = join(folder, 'index.html');
  const page = readFileSync(index, 'utf8');
  const build = page.match(/\?v=([0-9a-f]{16})/)[1];
  const renamed = build.split('').reverse().join('');
  writeFileSync(index, page.replaceAll(build, renamed).replace('<html lang="pl">', '<html lang="pl" data-build="new">'));
  const worker = join(folder, 'kalkuron-offline.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replaceAll(build, renamed));
}

// A new build, deployed over the one a visit has kept for offline use,
// shows at the first reload, and computes.
async function checkNewBuild(page) {
  const { folder, site } = await servedCopy(page);
  const visitor = await Page.open(page.puppeteer, site, page.output);
  try {
    await visitor.openPage();
    await visitor.probe('keptForOffline');
    deployChangedBuild(folder);
    await visitor.tab.reload();
    await visitor.probe('watch');
    expect(await visitor.tab.evaluate(() => document.documentElement.dataset.build), 'new',
      'the build shown at the first reload after a new one');
    await computeASquare(visitor);
  } finally {
    await visitor.close();
    await site.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

// Where the program cannot be fetched, the page says so, in Polish, and a
// click on the window is not taken.
async function checkWithoutTheProgram(page) {
  const { folder, site } = await servedCopy(page, ['kalkuron.wasm']);
  const visitor = await Page.open(page.puppeteer, site, page.output);
  try {
    await visitor.openPage();
    await visitor.tab.waitForFunction(() => document.getElementById('Failure').textContent !== '', { timeout: WAIT_MS });
    const failure = await visitor.tab.evaluate(() => {
      const notice = document.getElementById('Failure');
      return [notice.textContent, notice.getAttribute('role'), notice.checkVisibility(), document.getElementById('Form1').inert];
    });
    expect(failure, [CASES.failure, 'alert', true, true], 'the notice without the program (text, role, shown) and the window inert');
    const button = await (await visitor.tab.$('#Command4')).boundingBox();
    await visitor.tab.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
    expect(await visitor.tab.evaluate(() => document.getElementById('Message').open), false, 'a box opened by OBLICZ without the program');
    await visitor.screenshot('without-the-program');
  } finally {
    await visitor.close();
    await site.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

// The page opened from disk, as a double click on the unzipped site's
// index.html opens it, computes, and throws nothing.
async function checkFromDisk(page) {
  const visitor = await Page.open(page.puppeteer, page.site, page.output);
  try {
    await visitor.openPage(pathToFileURL(join(resolve(page.site.folder), 'index.html')).href);
    await computeASquare(visitor);
    expect(visitor.console.filter((line) => line.startsWith('error')), [], 'errors on the page from disk');
  } finally {
    await visitor.close();
  }
}

// Without JavaScript, the page says, in Polish, that it needs it.
async function checkWithoutJavaScript(page) {
  const visitor = await Page.open(page.puppeteer, page.site, page.output, { 'javascript.enabled': false });
  try {
    await visitor.openPage();
    const notice = await visitor.tab.$eval('noscript > p', (p) => [p.textContent, p.checkVisibility()]);
    expect(notice, [CASES.no_javascript, true], 'the notice without JavaScript (text, shown)');
    await visitor.screenshot('without-javascript');
  } finally {
    await visitor.close();
  }
}

async function main() {
  if (process.argv.length !== 6) {
    console.log('usage: node firefox_test.mjs SITE OUTPUT NODE_MODULES SEPARATORS_PROBE');
    return 2;
  }
  const [siteFolder, output, nodeModules, separatorsProbe] = process.argv.slice(2);
  const missing = [FIREFOX, join(nodeModules, 'puppeteer-core'), join(nodeModules, 'axe-core', 'axe.min.js')].filter((path) => !existsSync(path));
  if (missing.length) {
    console.log(`missing: ${missing.join(', ')} (scripts/test installs them)`);
    return process.env.CI === 'true' ? 1 : SKIP;
  }
  mkdirSync(output, { recursive: true });
  for (const old of readdirSync(output).filter((name) => name.startsWith('firefox-failed-'))) rmSync(join(output, old));
  const puppeteer = createRequire(resolve(nodeModules, 'index.js'))('puppeteer-core');
  const axeSource = readFileSync(join(nodeModules, 'axe-core', 'axe.min.js'), 'utf8');
  const probeSource = readFileSync(separatorsProbe, 'utf8');

  const hold = join(mkdtempSync(join(tmpdir(), 'kalkuron-hold-')), 'hold');
  writeFileSync(hold, '');
  const site = await Site.start(siteFolder, hold);
  const started = Date.now();
  const page = await Page.open(puppeteer, site, output);
  console.log(`Firefox ${await page.browser.version()} started in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  const steps = [
    ['before the program has come', () => checkBeforeTheProgram(page, hold)],
    ['places at zoom 1 and 2', () => checkPlaces(page)],
    ['computations', () => checkComputations(page, 'en')],
    ['rejections', () => checkRejections(page, 'en')],
    ['info boxes', () => checkInfoBoxes(page)],
    ['Tab walks', () => checkTabWalks(page)],
    ['arrow keys', () => checkArrows(page)],
    ['keys that press and keys that do not', () => checkKeyPresses(page)],
    ['axe-core', () => checkAxe(page, axeSource)],
    ['sized to the screen', () => checkScreens(page, axeSource)],
    ["the reader's text settings", () => checkReaderSettings(page)],
    ['a tap on a shortened result', () => checkTouch(page)],
    ['screenshots', () => checkScreenshots(page)],
    ['long results on screen', () => checkLongResultsShown(page)],
    ['Polish', () => checkPolish(page)],
    ['decimal separators known without Intl', () => checkDecimalSeparators(page, probeSource)],
    ['without JavaScript', () => checkWithoutJavaScript(page)],
    ['without the program', () => checkWithoutTheProgram(page)],
    ['from disk', () => checkFromDisk(page)],
    // Last of the steps that take keys: in headless Firefox, the page gets
    // them no more once Tab has taken the focus out of it, as Tab from the
    // box's one button does.
    ['the page behind the box is inert', () => checkInertBehindBox(page)],
    ['network, cookies and storage', () => checkNetworkAndStorage(page)],
    ['icons', () => checkIcons(page)],
    ['no frame', () => checkNoFrame(page)],
    ['offline', () => checkOffline(page)],
    ['a new build at the first reload', () => checkNewBuild(page)],
  ];
  let passed = 0;
  let failed = 0;
  try {
    await page.openPage();
    for (const [name, step] of steps) {
      const began = Date.now();
      try {
        await step();
        ++passed;
        console.log(`ok   ${name} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
      } catch (error) {
        // One step's fault must not hide the others'.
        ++failed;
        console.log(`FAIL ${name}: ${error instanceof Failure ? error.message : error.stack}`);
        for (const message of page.console.splice(0)) console.log(`     console: ${message}`);
        await page.tab.screenshot({ path: join(output, `firefox-failed-${passed + failed}.png`) }).catch(() => {});
      }
    }
  } finally {
    await page.close();
    await site.stop();
    rmSync(join(hold, '..'), { recursive: true, force: true });
  }
  console.log(`Firefox: ${passed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

process.exitCode = await main();
