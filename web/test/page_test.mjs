// The browser test of the web page: Debian's chromium, headless, driven through the DevTools
// protocol. It types into the editor and compares the live result with quantora-calc's output
// for the same text, changes an option, plots a curve, shares and reopens the address, stops a
// long series by editing, and fails on any console error.
//
//   node test/page_test.mjs --calc PATH_TO_QUANTORA_CALC [--page web/dist/index.html]
//                           [--browser /usr/bin/chromium] [--screenshot PNG]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';

function argument(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? process.argv[at + 1] : fallback;
}

const calcPath = argument('--calc', 'build/bin/quantora-calc');
const pagePath = resolve(argument('--page', 'web/dist/index.html'));
const pageUrl = pathToFileURL(pagePath).href;
const browserPath = argument('--browser', '/usr/bin/chromium');
const screenshotPath = argument('--screenshot', '');
const tourPath = resolve(argument('--tour', 'examples/tour.qf'));
const WAIT = 20000;

// quantora-calc's standard output for a text (exit status 1, a diagnostic, is an answer too).
function calc(text, options = []) {
  try {
    return execFileSync(calcPath, options, { input: Buffer.from(text, 'latin1') }).toString('latin1');
  } catch (failure) {
    if (failure.status === 1) return failure.stdout.toString('latin1');
    throw failure;
  }
}

let browser;
let profile;
const problems = [];

function watch(page) {
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(error.message));
  return page;
}

// A page on the address; unless `keepStorage`, from an empty local storage (the page's defaults).
async function openPage(url = pageUrl, keepStorage = false) {
  const page = watch(await browser.newPage());
  await page.setViewport({ width: 1100, height: 900 });
  await page.goto(url);
  await page.waitForFunction(() => window.quantoraPage !== undefined, { timeout: WAIT });
  if (!keepStorage) {
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    await page.waitForFunction(() => window.quantoraPage !== undefined, { timeout: WAIT });
  }
  return page;
}

const outputText = (page) => page.$eval('#output', (pane) => pane.textContent);

async function waitForOutput(page, expected) {
  try {
    await page.waitForFunction((text) => document.getElementById('output').textContent === text,
      { timeout: WAIT }, expected);
  } catch {
    assert.equal(await outputText(page), expected);
  }
}

// Replaces the editor text the way typing does: select all, then type.
async function typeText(page, text) {
  await page.focus('#formula');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

// Sets the whole text at once, as a paste does.
async function pasteText(page, text) {
  await page.$eval('#formula', (area, value) => {
    area.value = value;
    area.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
}

before(async () => {
  profile = mkdtempSync(join(tmpdir(), 'quantora-web-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: browserPath, args, headless: true });
});

after(async () => {
  await browser?.close();
  rmSync(profile, { recursive: true, force: true });
});

test('typing calculates live, with the result of quantora-calc', async () => {
  const page = await openPage();
  const text = 'a = 2^3;\nhex: b = a * 2;\nc = sqrt(2) / 3;\nbroken = 1 / 0;\n';
  await typeText(page, text);
  await waitForOutput(page, calc(text));
  const colours = await page.$$eval('.highlight span', (spans) =>
    spans.slice(0, 4).map((span) => [span.textContent, span.className]));
  assert.deepEqual(colours, [['a', 'c-normal'], ['=', 'c-symbol'], ['2', 'c-number'],
    ['^', 'c-symbol']]);
  const header = await page.$$eval('.highlight span', (spans) =>
    spans.filter((span) => span.textContent === 'hex').map((span) => span.className));
  assert.deepEqual(header, ['c-header']);
  await page.close();
});

test('the everyday functions and the not-a-number diagnostics give quantora-calc\'s bytes',
  async () => {
    const page = await openPage();
    const text = 'r = round(2.675, 2); r0 = round(neg(2.5)); f = floor(neg(0.5));\n'
      + 'g = gcd(12, 18, 30); l = lcm(4, 6); s = stdev(2, 4, 4, 5); p = pstdev(1, 2);\n'
      + 'h = hypot(3, 4); t = atan2(1, neg(1)); at = atanh(1); one = stdev(5);\n'
      + 'nan = (2^1023*2) - (2^1023*2); z = complex(2^1023*2, 1) * complex(0, 1);\n';
    await pasteText(page, text);
    await waitForOutput(page, calc(text));
    await page.$eval('#precision', (input) => { input.value = ''; });
    await page.type('#precision', '17');
    await waitForOutput(page, calc(text, ['--precision', '17']));
    await page.close();
  });

test('characters above U+00FF reach the core as question marks', async () => {
  const page = await openPage();
  await typeText(page, 'n = strlen("\u20ac\u00e9");');
  await waitForOutput(page, calc('n = strlen("?\u00e9");'));
  await page.close();
});

test('an empty text asks for formulas', async () => {
  const page = await openPage();
  await typeText(page, 'x');
  await page.keyboard.press('Backspace');
  await page.waitForFunction(() => document.getElementById('status').textContent
    === 'Please input formulas for calculation.', { timeout: WAIT });
  await page.close();
});

test('the options change the result as quantora-calc\'s options do', async () => {
  const page = await openPage();
  const text = 'hex: m = 200 + 100;\nx = 1 / 3;\nbin: small = 5;\n';
  await typeText(page, text);
  await waitForOutput(page, calc(text));
  await page.select('#system-bits', '8');
  await waitForOutput(page, calc(text, ['--bits', '8']));
  await page.$eval('#precision', (input) => { input.value = ''; });
  await page.type('#precision', '7');
  await page.click('#show-sign');
  await page.click('#position-line');
  await waitForOutput(page, calc(text, ['--bits', '8', '--precision', '7', '--no-sign',
    '--position-line']));
  const rulerColour = await page.$eval('#output .ruler', (span) => getComputedStyle(span).color);
  assert.equal(rulerColour, 'rgb(192, 192, 192)');
  await page.close();
});

test('a locus curve is drawn on a canvas under the output', async () => {
  const page = await openPage();
  const text = 'define: f = x^2;\nlocus_xy(x, -1, 1, 200, f);\n';
  await typeText(page, text);
  await waitForOutput(page, calc(text));
  await page.waitForSelector('#plots canvas');
  const inked = await page.$eval('#plots canvas', (canvas) => {
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let curve = 0;
    let axis = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] > 100 && data[i + 1] < 60 && data[i + 2] < 60) ++curve;
      if (data[i] < 40 && data[i + 1] < 40 && data[i + 2] < 40) ++axis;
    }
    return { curve, axis };
  });
  assert.ok(inked.curve > 200, `curve pixels: ${inked.curve}`);
  assert.ok(inked.axis > 200, `axis and label pixels: ${inked.axis}`);
  assert.equal(await page.$eval('#plots figcaption', (caption) => caption.textContent), '2: xy');
  await page.close();
});

test('Share puts the calculation into the address, and the address restores it', async () => {
  const page = await openPage();
  const text = 'oct: shared = 64;\n';
  await typeText(page, text);
  await page.select('#system-bits', '12');
  await waitForOutput(page, calc(text, ['--bits', '12']));
  await page.click('#share');
  await page.waitForFunction(() => location.hash.startsWith('#q='), { timeout: WAIT });
  const address = await page.evaluate(() => location.href);
  assert.ok(!address.includes('shared'), 'the text travels compressed');
  await typeText(page, 'other = 1;');  // the local storage now holds another text
  await waitForOutput(page, calc('other = 1;', ['--bits', '12']));
  await page.close();

  const reopened = await openPage(address, true);
  await waitForOutput(reopened, calc(text, ['--bits', '12']));
  assert.equal(await reopened.$eval('#formula', (area) => area.value), text);
  assert.equal(await reopened.$eval('#system-bits', (select) => select.value), '12');
  await reopened.close();

  const plain = await openPage(pageUrl, true);
  assert.equal(await plain.$eval('#formula', (area) => area.value), 'other = 1;');
  await plain.close();
});

test('an edit stops a long series and shows only the newest result', async () => {
  const page = await openPage();
  await pasteText(page, 'series(y, 1, 1, 100000, series(x, 1, 1, 100000, x * y));');
  await new Promise((done) => setTimeout(done, 500));
  assert.equal(await page.$eval('#status', (status) => status.textContent), 'Calculating');
  await typeText(page, 'quick = 6 * 7;');
  await waitForOutput(page, calc('quick = 6 * 7;'));
  await page.close();
});

test('a worker that fails is replaced for the next calculation', async () => {
  const page = await openPage();
  await page.evaluate(() => {
    const runner = window.quantoraPage.runner;
    runner.worker.postMessage({ id: runner.newest, bytes: null, options: {} });
  });
  await page.waitForFunction(() => document.getElementById('status').textContent
    .startsWith('Calculation failed'), { timeout: WAIT });
  await typeText(page, 'again = 3;');
  await waitForOutput(page, calc('again = 3;'));
  await page.close();
});

test('the samples menu and Ctrl+Enter work from the keyboard', async () => {
  const page = await openPage();
  await page.focus('#samples summary');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#sample-items button', { visible: true });
  await page.focus('#sample-items button');
  await page.keyboard.press('Enter');
  const text = await page.$eval('#formula', (area) => area.value);
  assert.ok(text.length > 0);
  await waitForOutput(page, calc(text));
  await page.$eval('#output', (pane) => pane.replaceChildren());
  await page.focus('#formula');
  await page.keyboard.down('Control');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Control');
  await waitForOutput(page, calc(text));
  await page.close();
});

test('the tour calculates from an edit to the shown result', async () => {
  const page = await openPage();
  const tour = readFileSync(tourPath, 'latin1');
  const times = [];
  for (let round = 0; round < 5; ++round) {
    const text = `${tour}\nround = ${round};\n`;
    await pasteText(page, text);
    await waitForOutput(page, calc(text));
    times.push(await page.evaluate(() => window.quantoraLastResult.shownAfter));
  }
  times.sort((a, b) => a - b);
  console.log(`# tour.qf: edit to shown result ${times[2]} ms (median of 5)`);
  if (screenshotPath) {
    await page.setViewport({ width: 1000, height: 760 });
    await pasteText(page, `${tour}\ntext: A curve;\ndefine: f = sin(x) * x;\nlocus_xy(x, -10, 10, 400, f);\n`);
    await page.waitForSelector('#plots canvas');
    await page.screenshot({ path: screenshotPath, fullPage: true });
  }
  await page.close();
});

test('from a static server the page fetches only itself and its script', async () => {
  const server = createServer((request, response) => {
    const name = basename(new URL(request.url, 'http://localhost').pathname);
    try {
      const body = readFileSync(join(dirname(pagePath), name));
      response.writeHead(200, { 'Content-Type': name.endsWith('.js') ? 'text/javascript' : 'text/html' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const page = watch(await browser.newPage());
  const requested = [];
  page.on('request', (request) => {
    if (/^https?:/.test(request.url())) requested.push(new URL(request.url()).pathname);
  });
  const text = 'served = 2 * 21;';
  await page.goto(`http://127.0.0.1:${server.address().port}/${basename(pagePath)}`);
  await page.waitForFunction(() => window.quantoraPage !== undefined, { timeout: WAIT });
  await typeText(page, text);
  await waitForOutput(page, calc(text));
  await page.close();
  server.close();
  assert.deepEqual(requested, [`/${basename(pagePath)}`, '/quantora.js']);
});

test('the page works in a narrow window', async () => {
  const page = await openPage();
  await page.setViewport({ width: 380, height: 740 });
  const text = 'a = 1 + 2;';
  await typeText(page, text);
  await waitForOutput(page, calc(text));
  const widest = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(widest <= 380, `the page is ${widest} pixels wide`);
  await page.close();
});

test('nothing was reported on the console', () => {
  assert.deepEqual(problems, []);
});
