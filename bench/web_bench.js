// make bench, the browser page: the file's size (raw and gzip), the time from navigation to the
// page's first screen beside an empty page's first paint and the first screen alone as a still
// page, and to the program's first frame
// (loads taken in turn, each in a fresh browser profile, medians; on this machine and with the
// CPU four times slower), and from a key press to the grid that answers it (menu moves and
// digits typed in a field). Figures only: it never fails on a slow machine.
//
// usage: node web_bench.js PAGE
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { keys_for, wait_idle, press } = require('../tests/web/page_lib');

const loads = 9;
const moves = 40;

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

async function key_times(page, key, count) {
  const times = [];
  for (let i = 0; i < count; ++i) {
    await wait_idle(page);
    await press(page, key);
    await wait_idle(page);
    times.push(await page.evaluate(() => window.quorlix_page.timing.key_to_grid));
  }
  return times;
}

// The page's first screen alone: the page as laid out once its program has drawn, without its
// scripts, its WebAssembly and its runtime, but for the few lines that add its font. What no
// page showing that screen in that font can be faster than on this machine.
async function write_still_page(browser, url, page_text, file) {
  // (The page takes its font's bytes out of the document once it has them.)
  const font = /<script type="application\/octet-stream" id="quorlix-font">([^<]*)</.exec(page_text);
  if (!font) throw new Error('the page holds no font');
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(url);
  await wait_idle(page);
  const html = await page.evaluate((bytes) => {
    document.querySelectorAll('script').forEach((s) => s.remove());
    return '<!doctype html>' + document.documentElement.outerHTML.replace('<main', () =>
      '<script>document.fonts.add(new FontFace("QUORLIX Mono", Uint8Array.from(atob("' + bytes +
      '"), (c) => c.charCodeAt(0))));</script><main');
  }, font[1]);
  await page.close();
  fs.writeFileSync(file, html);
}

// The first paint of an empty page, the page's first screen (the first paint of the grid's text,
// as the browser times it) and its program's first frame, and the first screen alone (see
// write_still_page), loaded in turn `loads` times with the CPU `rate` times slower: their
// medians (ms), and where the page's first screens came from.
async function first_screens(browser, empty_url, url, still_url, rate) {
  const empty = [], screen = [], first = [], still = [], from = new Set();
  const painted = (page, type, name) => page.evaluate((type, name) => new Promise((resolve) => {
    new PerformanceObserver((list) => {
      const times = list.getEntries()
                        .filter((e) => (type === 'element' ? e.identifier : e.name) === name)
                        .map((e) => e.renderTime || e.startTime);
      if (times.length) resolve(Math.min(...times));
    }).observe({ type, buffered: true });
    setTimeout(() => resolve(NaN), 5000);
  }), type, name);
  const load = async (target) => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(target);
    if (target === empty_url) {
      empty.push(await painted(page, 'paint', 'first-contentful-paint'));
    } else if (target === still_url) {
      still.push(await painted(page, 'element', 'first-screen'));
    } else {
      screen.push(await painted(page, 'element', 'first-screen'));
      await wait_idle(page);
      const t = await page.evaluate(() => window.quorlix_page.timing);
      first.push(t.first_frame);
      from.add(t.first_screen_from + (t.first_screen_kept ? '' : ', not the program\'s'));
    }
    await context.close();
  };
  for (let i = 0; i < loads; ++i) {
    await load(empty_url);
    await load(url);
    await load(still_url);
  }
  return { empty: median(empty), screen: median(screen), first: median(first), still: median(still),
           screen_range: [Math.min(...screen), Math.max(...screen)], from: [...from].join('; ') };
}

async function main() {
  const page_file = process.argv[2];
  const bytes = fs.readFileSync(page_file);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorlix-web-bench-'));
  fs.copyFileSync(page_file, path.join(dir, 'quorlix.html'));
  const url = 'file://' + path.join(dir, 'quorlix.html');
  // An empty page: the least any page costs the browser to show.
  fs.writeFileSync(path.join(dir, 'empty.html'),
                   '<!doctype html><html lang="en"><meta charset="utf-8"><title>Empty</title><p>.</p>');
  const empty_url = 'file://' + path.join(dir, 'empty.html');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox'],
  });
  try {
    const still_file = path.join(dir, 'still.html');
    await write_still_page(browser, url, bytes.toString('utf8'), still_file);
    const still_url = 'file://' + still_file;
    const screens = [await first_screens(browser, empty_url, url, still_url, 1),
                     await first_screens(browser, empty_url, url, still_url, 4)];
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url);
    await keys_for(page, ['Enter']);
    const menu = await key_times(page, 'Down', moves);
    await page.reload();
    // The first number field of Math Functions, as the terminal benchmark types into.
    await keys_for(page, ['Down', 'Down', 'Down', 'Down', 'Enter', 'Enter']);
    const digits = await key_times(page, '1', 5);
    await context.close();

    const kb = (n) => (n / 1024).toFixed(1) + ' KB';
    const ms = (v) => v.toFixed(2) + ' ms';
    console.log('The browser page (' + page_file + ')');
    console.log(`  file size                       ${kb(bytes.length)} raw, ` +
                `${kb(zlib.gzipSync(bytes, { level: 9 }).length)} gzip   (target <= 300 KB raw)`);
    screens.forEach((t, i) => {
      const cpu = i ? ', CPU 4x slower' : '';
      console.log(`  load to first screen${cpu.padEnd(20)}${ms(t.screen)} median of ${loads}, ` +
                  `${ms(t.screen_range[0])} to ${ms(t.screen_range[1])} (${t.from})`);
      console.log(`    an empty page's first paint      ${ms(t.empty)}; first screen ` +
                  `${(t.screen / t.empty).toFixed(2)}x the empty page's paint   (target <= 1.6x)`);
      console.log(`    the first screen alone, still    ${ms(t.still)}, ` +
                  `${(t.still / t.empty).toFixed(2)}x the empty page's paint`);
      console.log(`    the program's first frame        ${ms(t.first)}` +
                  (i ? '' : '   (target <= 150 ms)'));
    });
    console.log(`  key to grid, menu move          ${ms(median(menu))} median of ${moves}, ` +
                `${ms(Math.max(...menu))} at most   (target <= 2 ms)`);
    console.log(`  key to grid, digit in a field   ${ms(median(digits))} median of ${digits.length}, ` +
                `${ms(Math.max(...digits))} at most`);
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.log('web bench: ' + (e.stack || e));
  process.exit(1);
});
