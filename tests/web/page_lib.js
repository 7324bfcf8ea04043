// What the browser tests and the benchmark share: opening the page, typing the key names
// quorlix_screens takes (and clicking its mouse presses), waiting for the program, reading the
// grid back as cells, the program's own screen for the same keys, and reading a PNG.
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

// tmux key names (as quorlix_screens and the terminal tests use them) to the browser's.
const key_names = {
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home',
  End: 'End', PPage: 'PageUp', PageUp: 'PageUp', NPage: 'PageDown', PageDown: 'PageDown',
  IC: 'Insert', DC: 'Delete', Enter: 'Enter', Escape: 'Escape', BSpace: 'Backspace',
  Space: 'Space', Tab: 'Tab',
};

// The page's point at the centre of a cell, as a function of the row and column: [x, y].
async function cell_centres(page) {
  const box = await (await page.$('#grid')).boundingBox();
  return (row, col) => [box.x + (col + 0.5) * box.width / 80,
                        box.y + (row + 0.5) * box.height / 25];
}

// A press of the mouse on a cell (ACTION:ROW:COL, as quorlix_screens takes it), at the cell's
// centre. A wheel turn is one notch.
async function mouse_on_cell(page, action, row, col) {
  const [x, y] = (await cell_centres(page))(row, col);
  if (action === 'MouseLeft') return page.mouse.click(x, y);
  if (action === 'MouseRight') return page.mouse.click(x, y, { button: 'right' });
  await page.mouse.move(x, y);
  return page.mouse.wheel({ deltaY: action === 'WheelUp' ? -100 : 100 });
}

async function press(page, key) {
  const mouse = /^(MouseLeft|MouseRight|WheelUp|WheelDown):(\d+):(\d+)$/.exec(key);
  if (mouse) return mouse_on_cell(page, mouse[1], Number(mouse[2]), Number(mouse[3]));
  if (/^F([1-9]|10)$/.test(key)) return page.keyboard.press(key);
  if (key_names[key]) return page.keyboard.press(key_names[key]);
  const alt = /^M-([a-zA-Z])$/.exec(key);
  if (alt) {
    await page.keyboard.down('Alt');
    await page.keyboard.press('Key' + alt[1].toUpperCase());
    return page.keyboard.up('Alt');
  }
  const text = key.startsWith('=') ? key.slice(1) : key;
  for (const ch of Array.from(text)) {
    if (ch >= ' ' && ch <= '~') {
      await page.keyboard.press(ch);
    } else {
      // A character no key of a US keyboard gives: the key event another layout would send.
      await page.evaluate((key) => document.dispatchEvent(
          new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true })), ch);
    }
  }
}

// Types the keys one by one, each once the program waits for a key again: as a user types.
async function keys_for(page, keys) {
  for (const key of keys) {
    await wait_idle(page);
    await press(page, key);
  }
}

async function wait_idle(page) {
  await page.waitForFunction(() => window.quorlix_page && window.quorlix_page.timing.frames > 0 &&
                                   window.quorlix_page.idle(), { timeout: 10000, polling: 'raf' });
}

// The grid as the page shows it: each cell's glyph and attribute (from its span's classes) and
// where the cursor is, if shown.
function read_grid(page) {
  return page.evaluate(() => {
    const text = [], attrs = [];
    let cursor = null;
    document.querySelectorAll('.row').forEach((row, r) => {
      const t = [], a = [];
      for (const span of row.children) {
        const cls = span.className;
        const attr = Number(/\bf(\d+)/.exec(cls)[1]) | (Number(/\bb(\d+)/.exec(cls)[1]) << 4) |
                     (/\bk\b/.test(cls) ? 128 : 0);
        if (/\bc\b/.test(cls)) cursor = [r, t.length];
        for (const ch of Array.from(span.textContent)) {
          t.push(ch);
          a.push(attr);
        }
      }
      text.push(t);
      attrs.push(a);
    });
    return { text, attrs, cursor };
  });
}

async function open_page(context, url, watch, viewport) {
  const page = await context.newPage();
  if (watch) watch(page);
  if (viewport) await page.setViewport(viewport);
  await page.goto(url);
  await wait_idle(page);
  return page;
}

// An 8-bit RGB or RGBA PNG, not interlaced (what Chromium writes), as RGBA pixels.
function decode_png(buffer) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString('ascii', pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('unsupported PNG');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = new Uint8Array(width * height * 4);
  let prev = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = new Uint8Array(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) pixels[(y * width + x) * 4 + k] = line[x * channels + k];
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? line[x * 4 + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels };
}

// The program's own screen for a settings file (`cfg`, or 'none' for no file) and keys, from
// quorlix_screens: 25 rows of glyphs, 25 of attribute bytes, the cursor. `options` are more of
// quorlix_screens' own (['--not-kept']: a storage that refuses the files).
function program_screen(screens, cfg, keys, options = []) {
  // --wide: the page shows glyphs outside code page 437 (a plot's braille), as a UTF-8 terminal.
  const out = execFileSync(screens, ['--cfg', cfg, '--wide', ...options, '--cells', ...keys],
                           { encoding: 'utf8' });
  const lines = out.split('\n');
  const [, row, col, visible] = lines[75].split(' ').map(Number);
  return {
    text: lines.slice(0, 25).map((l) => Array.from(l)),
    attrs: lines.slice(50, 75).map((l) => l.match(/../g).map((h) => parseInt(h, 16))),
    cursor: visible ? [row, col] : null,
  };
}

// The cells in which two screens differ, as lines for a message (none when they are the same).
function screen_differences(want, got) {
  const bad = [];
  for (let r = 0; r < 25; ++r) {
    for (let c = 0; c < 80; ++c) {
      const wt = want.text[r][c], gt = got.text[r][c], wa = want.attrs[r][c], ga = got.attrs[r][c];
      if (wt !== gt || wa !== ga)
        bad.push(`row ${r} col ${c}: want "${wt}" ${wa.toString(16)}, got "${gt}" ` +
                 (ga === undefined ? '-' : ga.toString(16)));
    }
  }
  if (JSON.stringify(want.cursor) !== JSON.stringify(got.cursor))
    bad.push(`cursor: want ${JSON.stringify(want.cursor)}, got ${JSON.stringify(got.cursor)}`);
  return bad;
}

// Throws, with the page's screen, when the page's grid is not the program's screen.
function compare(name, want, got) {
  const bad = screen_differences(want, got);
  if (bad.length) {
    const rows = got.text.map((r, i) => String(i).padStart(2) + ' |' + r.join('') + '|').join('\n');
    throw new Error(`${name}: ${bad.length} cells differ\n  ${bad.slice(0, 12).join('\n  ')}\n` +
                    `the page shows:\n${rows}`);
  }
}

// A screenshot taken for a README picture: written to `file` with `write` (make pictures), else
// compared with it. The font travels inside the page, so the picture comes out the same wherever
// the browser runs but for stray anti-aliased pixels (`allowed` of them); one changed character
// differs in dozens.
function check_picture(shot, file, write, allowed) {
  if (write) {
    fs.writeFileSync(file, shot);
    return;
  }
  const want = decode_png(fs.readFileSync(file)), got = decode_png(shot);
  assert.strictEqual(`${got.width}x${got.height}`, `${want.width}x${want.height}`);
  let differ = 0;
  for (let i = 0; i < got.pixels.length; i += 4) {
    const d = Math.abs(got.pixels[i] - want.pixels[i]) +
              Math.abs(got.pixels[i + 1] - want.pixels[i + 1]) +
              Math.abs(got.pixels[i + 2] - want.pixels[i + 2]);
    if (d > 48) ++differ;
  }
  assert.ok(differ <= allowed,
            `${file} is not the page as it looks now (${differ} pixels differ): run make pictures`);
}

// Firefox ESR or Chromium, headless, with `env` as its environment when given.
function launch(puppeteer, firefox, env) {
  return puppeteer.launch(firefox
    ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, env }
    : { executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'], env });
}

// A run of browser checks: a copy of the page alone in a fresh directory, as a teacher's e-mail
// or a USB stick gives it; one browser (Firefox ESR where QUORLIX_BROWSER=firefox and the run is
// not for Chromium alone, else Chromium); the errors of every page `watch` is given, and each
// check in a browser context of its own, a failure counted and the rest going on.
// `on_request` also sees every request a watched page makes.
async function start_checks(puppeteer, page_file, name, { chromium_only = false, on_request } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorlix-' + name + '-'));
  fs.copyFileSync(page_file, path.join(dir, 'quorlix.html'));
  const firefox = !chromium_only && process.env.QUORLIX_BROWSER === 'firefox';
  const browser = await launch(puppeteer, firefox);
  const run = {
    dir, browser, firefox, errors: [], failed: 0, url: 'file://' + path.join(dir, 'quorlix.html'),
  };
  run.watch = (page) => {
    if (on_request) page.on('request', on_request);
    page.on('pageerror', (e) => run.errors.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') run.errors.push(m.text()); });
  };
  // QUORLIX_CHECKS=PATTERN runs only the checks whose names it matches (while working on one).
  const only = process.env.QUORLIX_CHECKS ? new RegExp(process.env.QUORLIX_CHECKS) : null;
  // A check whose connection to the browser broke (the browser lost the session or target it was
  // talking to, as a busy machine sometimes makes it) says nothing of the page: it runs once more
  // in a fresh context. Any other failure counts at once.
  const lost_browser = (e) =>
    /Session with given id not found|Target closed|Session closed|No target with given id/
      .test(String((e && e.message) || e));
  run.check = async (check_name, fn) => {
    if (only && !only.test(check_name)) return;
    for (let attempt = 1; ; ++attempt) {
      let context = null;
      try {
        context = await browser.createBrowserContext();
        await fn(context);
        console.log('ok: ' + check_name);
        return;
      } catch (e) {
        if (attempt === 1 && lost_browser(e)) {
          console.log('again: ' + check_name + ': the browser lost its connection: ' + String(e));
          await new Promise((resolve) => setTimeout(resolve, 500));
          continue;
        }
        ++run.failed;
        console.log('FAIL: ' + check_name + ': ' + ((e && e.stack) || e));
        return;
      } finally {
        if (context) await context.close().catch(() => {});
      }
    }
  };
  return run;
}

// Runs `body` (the checks), counts the pages' errors as one more failure, closes the browser and
// removes the directory whatever happened, and ends with status 1 when anything failed.
async function finish_checks(run, what, body) {
  try {
    await body();
    if (run.errors.length) {
      ++run.failed;
      console.log('FAIL: errors in the page:\n  ' + run.errors.join('\n  '));
    }
  } finally {
    await run.browser.close();
    fs.rmSync(run.dir, { recursive: true, force: true });
  }
  if (run.failed) {
    console.log(`${run.failed} ${what} checks failed`);
    process.exit(1);
  }
}

// Runs a test file's main, which fails with status 1 on an error it did not catch.
function run_main(main) {
  main().catch((e) => {
    console.log('FAIL: ' + (e.stack || e));
    process.exit(1);
  });
}

module.exports = { press, keys_for, wait_idle, read_grid, open_page, decode_png, cell_centres,
                   program_screen, screen_differences, compare, check_picture, launch,
                   start_checks, finish_checks, run_main };
