// The page's layout after it loads: its first screen shown before the program runs (and the
// program's own, and keys typed on it kept), laid out in its own font even where the machine's
// fonts differ, no horizontal scrolling at common window and phone sizes, nothing moving once
// shown, an upright phone's text large enough to read with the work in view, and the browser's
// zoom kept across a reload with the work followed on the zoomed page. In Chromium and Firefox,
// but for the layout shift (which only Chromium reports) and phone emulation.
//
// usage: node layout_test.js PAGE QUORLIX_SCREENS
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { keys_for, read_grid, wait_idle, open_page, program_screen, compare, launch, start_checks,
        finish_checks, run_main } = require('./page_lib');

const [page_file, screens] = process.argv.slice(2, 4);
const firefox = process.env.QUORLIX_BROWSER === 'firefox';
const expected_screen = (keys) => program_screen(screens, 'none', keys);

const phone = (width, height, deviceScaleFactor) =>
  (firefox ? { width, height, deviceScaleFactor }
           : { width, height, deviceScaleFactor, hasTouch: true, isMobile: true });
const upright_phones = [phone(390, 844, 3), phone(360, 800, 2.625), phone(412, 915, 2.625)];

// Newtons Second Law solved for the mass: its first field, its second, the result.
const to_field = ['Enter', 'Enter', 'Up', 'Up', 'Right', 'Enter', 'Down', 'Enter'];
const to_second = to_field.concat(['=9.8', 'Enter']);
const to_result = to_second.concat(['=686', 'Enter']);

// Each row's runs (CSS px): where the last column's run starts, where the run before it ends,
// where the last ends; the grid's box; the page's scroll extent and the window.
function rows_of(page) {
  return page.evaluate(async () => {
    await document.fonts.ready;
    const grid = document.getElementById('grid').getBoundingClientRect();
    const rows = [...document.querySelectorAll('.row')].map((row) => {
      const spans = row.children;
      const last = spans[spans.length - 1].getBoundingClientRect();
      const before = spans[spans.length - 2].getBoundingClientRect();
      return { last_left: last.left, last_right: last.right, before_right: before.right };
    });
    return { rows, grid: grid.toJSON(), scroll_w: document.documentElement.scrollWidth,
             inner_w: window.innerWidth };
  });
}

// Whether the cells of `row` from column `from` to `to` are all in sight: inside the window and
// inside the view the grid stands in.
function cells_in_sight(page, row, from, to) {
  return page.evaluate((row, from, to) => {
    const g = document.getElementById('grid').getBoundingClientRect();
    const v = document.getElementById('view').getBoundingClientRect();
    const cw = g.width / 80, rh = g.height / 25;
    const box = { left: g.left + from * cw, right: g.left + (to + 1) * cw,
                  top: g.top + row * rh, bottom: g.top + (row + 1) * rh };
    const edge = 0.5;
    return box.left >= Math.max(0, v.left) - edge && box.right <= Math.min(innerWidth, v.right) + edge &&
           box.top >= Math.max(0, v.top) - edge && box.bottom <= Math.min(innerHeight, v.bottom) + edge;
  }, row, from, to);
}

// Where a text stands in the grid: [row, first column, last column].
async function find_text(page, pattern) {
  const grid = await read_grid(page);
  for (let r = 0; r < 25; ++r) {
    const m = pattern.exec(grid.text[r].join(''));
    if (m) return [r, m.index, m.index + Array.from(m[0]).length - 1];
  }
  throw new Error(`${pattern} is not on the screen`);
}

// Holds the program's runtime back until the page calls window.let_program_run(): what the page
// shows before its program has started.
function hold_program(page) {
  return page.evaluateOnNewDocument(() => {
    let runtime = null, module = null;
    Object.defineProperty(window, 'quorlix_program', {
      configurable: true,
      set: (f) => { runtime = f; },
      get: () => (m) => { module = m; },
    });
    window.let_program_run = () => runtime(module);
  });
}

// The font size of every text of the page that shows (the grid, the keys, the toggles, the line
// below the grid), smallest first.
function text_sizes(page) {
  return page.evaluate(() => [...document.querySelectorAll('main *')]
      .filter((e) => !e.closest('#a11y, .visually-hidden, [hidden]') &&
                     [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()))
      .map((e) => [parseFloat(getComputedStyle(e).fontSize), e.id || e.dataset.key || e.tagName])
      .sort((a, b) => a[0] - b[0]));
}

// The lines under the part view that show the status line: whether they show, their texts, the
// smallest font of their text, where their text starts and ends across (CSS px), their bottom, the
// grid's and the keypad's top (null with no keypad) and the window's width.
function status_look(page) {
  return page.evaluate(() => {
    const lines = document.getElementById('status-lines');
    const shown = !!lines && getComputedStyle(lines).display !== 'none' && !lines.hidden;
    const keypad = document.querySelector('#keypad:not([hidden])');
    const look = { shown, lines: [], font: Infinity, left: Infinity, right: -Infinity, bottom: -Infinity,
                   grid_bottom: document.getElementById('grid').getBoundingClientRect().bottom,
                   keypad_top: keypad ? keypad.getBoundingClientRect().top : null,
                   inner_w: window.innerWidth };
    if (!shown) return look;
    for (const line of lines.children) {
      look.lines.push(line.textContent);
      look.bottom = Math.max(look.bottom, line.getBoundingClientRect().bottom);
      for (const span of line.children) {
        if (!span.textContent.trim()) continue;
        look.font = Math.min(look.font, parseFloat(getComputedStyle(span).fontSize));
        // The text's own glyphs, without the blanks after it.
        const range = document.createRange();
        range.setStart(span.firstChild, 0);
        range.setEnd(span.firstChild, span.textContent.trimEnd().length);
        const box = range.getBoundingClientRect();
        look.left = Math.min(look.left, box.left);
        look.right = Math.max(look.right, box.right);
      }
    }
    return look;
  });
}

async function main() {
  const run = await start_checks(puppeteer, page_file, 'layout');
  const { url, watch, check } = run;

  await finish_checks(run, 'layout', async () => {
    await check('laid out in its own font on a machine whose only font is proportional',
                async () => {
      // A fontconfig naming one proportional font: what the page shows before its own font is
      // in, or forever where it were never measured again.
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorlix-fonts-'));
      fs.mkdirSync(path.join(dir, 'fonts'));
      fs.symlinkSync('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
                     path.join(dir, 'fonts', 'DejaVuSans.ttf'));
      fs.writeFileSync(path.join(dir, 'fonts.conf'),
                       `<?xml version="1.0"?>\n<fontconfig><dir>${dir}/fonts</dir>` +
                       `<cachedir>${dir}/cache</cachedir></fontconfig>\n`);
      const browser = await launch(puppeteer, firefox,
                                   { ...process.env, FONTCONFIG_FILE: path.join(dir, 'fonts.conf'),
                                     HOME: dir });
      try {
        const page = await browser.newPage();
        watch(page);
        await page.setViewport({ width: 1600, height: 1000 });
        await page.goto(url);
        for (const keys of [[], ['Enter'], to_field.slice(1)]) {
          await keys_for(page, keys);
          await wait_idle(page);
          const look = await rows_of(page);
          look.rows.forEach((r, i) => {
            assert.ok(Math.abs(r.last_left - r.before_right) <= 1,
                      `after ${keys}, row ${i}: the last cell starts at ${r.last_left}, ` +
                      `the one before it ends at ${r.before_right}`);
            assert.ok(Math.abs(r.last_right - look.grid.right) <= 1,
                      `after ${keys}, row ${i}: the last cell ends at ${r.last_right}, ` +
                      `the grid at ${look.grid.right}`);
          });
        }
      } finally {
        await browser.close();
        fs.rmSync(dir, { recursive: true, force: true });
      }
    });

    await check('the first screen shows before the program runs, and is the program\'s',
                async (context) => {
      const page = await context.newPage();
      watch(page);
      // What the grid shows once the page is read, before its program has drawn anything.
      await page.evaluateOnNewDocument(() => {
        document.addEventListener('DOMContentLoaded', () => {
          window.shown_before_program = {
            frames: window.quorlix_page.timing.frames,
            text: [...document.querySelectorAll('#grid .row')].map((r) => r.textContent).join('\n'),
          };
        });
      });
      const load = async (how) => {
        await how();
        await wait_idle(page);
        return page.evaluate(() => {
          const t = window.quorlix_page.timing;
          return { ...window.shown_before_program, from: t.first_screen_from,
                   kept: t.first_screen_kept };
        });
      };
      // A first visit: the monitor question, from the page itself.
      let seen = await load(() => page.goto(url));
      assert.strictEqual(seen.frames, 0, 'the program drew before the page was read');
      assert.match(seen.text, /Pick Monitor/);
      assert.deepStrictEqual([seen.from, seen.kept], ['built-in', true],
                             'the page\'s first screen is not the program\'s');
      seen = await load(() => page.reload());
      assert.deepStrictEqual([seen.from, seen.kept], ['kept', true]);
      assert.match(seen.text, /Pick Monitor/);
      // The monitor chosen and saved: the next start draws the main menu, which no screen kept
      // shows; the one after that shows it from the start.
      await keys_for(page, ['Enter']);
      await wait_idle(page);
      seen = await load(() => page.reload());
      assert.strictEqual(seen.from, 'none');
      assert.doesNotMatch(seen.text, /\S/, 'a screen of the settings before was shown');
      seen = await load(() => page.reload());
      assert.deepStrictEqual([seen.from, seen.kept], ['kept', true]);
      assert.match(seen.text, /Main Menu/);
      // A kept screen of another build, or one that is not a screen, is not shown.
      const build = await page.evaluate(() => document.documentElement.dataset.build);
      for (const value of ['{"build":"another","text":[],"attr":[],"cursor":-1}', '{"text":',
                           JSON.stringify({ build, text: ['x'], attr: [[80, 7]], cursor: -1 })]) {
        await page.evaluate((v) => localStorage.setItem('quorlix.first-screen', v), value);
        seen = await load(() => page.reload());
        assert.strictEqual(seen.from, 'none', value);
        assert.doesNotMatch(seen.text, /\S/, value);
      }
      await page.close();
    });

    await check('keys pressed on the first screen before the program has started wait for it',
                async (context) => {
      const page = await context.newPage();
      watch(page);
      await hold_program(page);
      await page.goto(url);
      await page.waitForFunction(() => document.querySelector('main.laid'));
      // "P" moves the menu's highlight as Down does: a character, which the page reads from the
      // program's glyph table once the program is there.
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('P');
      assert.strictEqual(await page.evaluate(() => window.quorlix_page.timing.frames), 0);
      await page.evaluate(() => window.let_program_run());
      await wait_idle(page);
      compare('the keys typed before the start', expected_screen(['Down', 'P']),
              await read_grid(page));
      await page.close();
    });

    await check('an upright phone shows the first screen\'s menu before the program runs',
                async (context) => {
      for (const viewport of upright_phones) {
        const where = `${viewport.width}x${viewport.height}`;
        const own = await context.browser().createBrowserContext();
        const page = await own.newPage();
        watch(page);
        await page.setViewport(viewport);
        await hold_program(page);
        // The monitor question from the page itself, then as the program's first start kept it.
        for (const [from, load] of [['built-in', () => page.goto(url)], ['kept', () => page.reload()]]) {
          await load();
          await page.waitForFunction(() => document.querySelector('main.laid'));
          const t = await page.evaluate(() => window.quorlix_page.timing);
          assert.deepStrictEqual([t.frames, t.first_screen_from], [0, from], where);
          const [row, first, last] = await find_text(page, /Color Monitor/);
          assert.ok(await cells_in_sight(page, row, first - 2, last + 2),
                    `${where}, the ${from} first screen: its highlighted item is out of sight`);
          await page.evaluate(() => window.let_program_run());
          await wait_idle(page);
        }
        await own.close();
      }
    });

    await check('no horizontal scrolling at desktop and phone sizes', async (context) => {
      const sizes = [{ width: 1280, height: 800 }, { width: 1440, height: 900 },
                     { width: 1680, height: 1050, deviceScaleFactor: 2 },
                     { width: 1366, height: 768 }, { width: 1600, height: 1000, deviceScaleFactor: 1.25 },
                     { width: 1920, height: 1080, deviceScaleFactor: 1.5 },
                     ...upright_phones, phone(844, 390, 3), phone(915, 412, 2.625),
                     phone(820, 1180, 2), phone(1180, 820, 2)];
      for (const viewport of sizes) {
        const page = await open_page(context, url, watch, viewport);
        await keys_for(page, ['Enter']);
        await wait_idle(page);
        const look = await rows_of(page);
        const where = `${viewport.width}x${viewport.height} at ${viewport.deviceScaleFactor || 1}`;
        assert.ok(look.scroll_w <= look.inner_w,
                  `${where}: the page is ${look.scroll_w} px wide in a window of ${look.inner_w}`);
        for (const r of look.rows)
          assert.ok(r.last_right <= look.grid.right + 0.5,
                    `${where}: a last cell ends at ${r.last_right}, past the grid's ${look.grid.right}`);
        await page.close();
      }
    });

    if (!firefox) {
      await check('nothing moves once the page is shown (layout shift), on a slow machine too',
                  async (context) => {
        for (const viewport of [{ width: 1280, height: 800 }, upright_phones[0], phone(844, 390, 3)]) {
          for (const rate of [1, 4]) {
            const page = await context.newPage();
            watch(page);
            await page.setViewport(viewport);
            const cdp = await page.createCDPSession();
            await cdp.send('Emulation.setCPUThrottlingRate', { rate });
            await page.goto(url);
            await wait_idle(page);
            const shift = await page.evaluate(() => new Promise((resolve) => {
              let sum = 0;
              new PerformanceObserver((list) => {
                for (const e of list.getEntries()) sum += e.value;
              }).observe({ type: 'layout-shift', buffered: true });
              setTimeout(() => resolve(sum), 200);
            }));
            assert.ok(shift < 0.01, `${viewport.width}x${viewport.height}, CPU ${rate}x slower: ` +
                      `cumulative layout shift ${shift}`);
            await page.close();
          }
        }
      });
    }

    await check('an upright phone: text of 12 px or more, the work in view, the whole a toggle away',
                async (context) => {
      for (const viewport of upright_phones) {
        const where = `${viewport.width}x${viewport.height}`;
        // Each from the first start (the monitor question), in storage of its own.
        const own = await context.browser().createBrowserContext();
        const page = await open_page(own, url, watch, viewport);
        const sizes = await text_sizes(page);
        assert.ok(sizes[0][0] >= 12, `${where}: ${sizes[0][1]} has ${sizes[0][0]} px text`);
        const layout = await page.evaluate(() => ({
          grid: document.getElementById('grid').getBoundingClientRect().toJSON(),
          keypad: document.querySelector('#keypad:not([hidden])') &&
                  document.getElementById('keypad').getBoundingClientRect().toJSON(),
          toggle: document.getElementById('view-toggle').textContent,
        }));
        if (!firefox) assert.ok(layout.keypad && layout.keypad.top >= layout.grid.bottom - 0.5,
                                `${where}: the keypad is under the grid`);
        assert.strictEqual(layout.toggle, 'Whole screen');
        // The highlighted item, each field with its prompt, the result.
        const steps = [[[], /Color Monitor/], [['Enter'], /Classical Physics/],
                       [to_field.slice(1), /Enter acceleration \(9\.8\) :/],
                       [['=9.8', 'Enter'], /Enter Force +\(Newtons\) +:/],
                       [['=686', 'Enter'], /Mass +: 70\.00 kilograms/]];
        const done = [];
        for (const [keys, shown] of steps) {
          await keys_for(page, keys);
          await wait_idle(page);
          done.push(...keys);
          const [row, from, to] = await find_text(page, shown);
          assert.ok(await cells_in_sight(page, row, from, to),
                    `${where}, after ${done}: ${shown} is out of sight`);
        }
        compare('the result', expected_screen(to_result), await read_grid(page));
        // The whole screen, and back.
        await page.click('#view-toggle');
        await wait_idle(page);
        assert.ok(await cells_in_sight(page, 0, 0, 79), `${where}: the whole grid is not in sight`);
        assert.strictEqual(await page.$eval('#view-toggle', (b) => b.textContent), 'Larger text');
        await page.click('#view-toggle');
        await wait_idle(page);
        assert.ok((await text_sizes(page))[0][0] >= 12, `${where}: larger text again`);
        assert.ok(!(await cells_in_sight(page, 0, 0, 79)), `${where}: part of the grid again`);
        await own.close();
      }
      // Sideways and on a tablet the whole grid shows, with no toggle.
      for (const viewport of [phone(844, 390, 3), phone(820, 1180, 2), { width: 1280, height: 800 }]) {
        const page = await open_page(context, url, watch, viewport);
        assert.ok(await cells_in_sight(page, 0, 0, 79), `${viewport.width}x${viewport.height}`);
        assert.ok(await page.$eval('#view-toggle', (b) => b.hidden));
        await page.close();
      }
    });

    await check('an upright phone: a long notice and prompt read whole on the status line, ' +
                'the keypad clear of it, a tap on its (y) answered', async (context) => {
      // The program's own status line for the same keys: the message after its label.
      const message = (keys) => expected_screen(keys).text[23].slice(14, 79).join('').trim();
      const words = (text) => text.replace(/\s+/g, ' ').trim();
      // Fourteen digits in a field of thirteen: the notice; then the field emptied and the
      // calculation done: the prompt for another.
      const too_full = to_field.concat(['=12345678901234']);
      const emptied = Array(13).fill('BSpace').concat(['=9.8', 'Enter', '=686', 'Enter']);
      const answered = too_full.concat(emptied);
      for (const viewport of [phone(360, 800, 2.625), phone(412, 915, 2.625)]) {
        const where = `${viewport.width}x${viewport.height}`;
        const own = await context.browser().createBrowserContext();
        const page = await open_page(own, url, watch, viewport);
        for (const [typed, keys, wanted] of [
          [too_full, too_full, /^Field full \(13 characters\) - use E: 9\.109E-31$/],
          [emptied, answered, /^Press \(y\) to do another calc \(n\) to return to previous menu\.$/]]) {
          await keys_for(page, typed);
          await wait_idle(page);
          const said = message(keys);
          assert.match(said, wanted, `${where}: the program's own status line`);
          const look = await status_look(page);
          assert.ok(look.shown, `${where}: no status lines under the part view`);
          assert.strictEqual(words(look.lines.join(' ')), words(said), `${where}: the status lines`);
          assert.ok(look.lines.length <= 3, `${where}: ${look.lines.length} lines`);
          assert.ok(look.font >= 12, `${where}: ${look.font} px text`);
          assert.ok(look.left >= -0.5 && look.right <= look.inner_w + 0.5,
                    `${where}: the status text spans ${look.left} to ${look.right} in ${look.inner_w} px`);
          assert.ok(look.bottom <= look.grid_bottom + 0.5, `${where}: the status lines leave the grid`);
          if (look.keypad_top !== null)
            assert.ok(look.bottom <= look.keypad_top + 0.5,
                      `${where}: the status lines end at ${look.bottom}, the keypad starts at ${look.keypad_top}`);
        }
        // The grid scrolled to its far right (a sideways swipe) leaves the lines where they are.
        const before_scroll = await status_look(page);
        await page.$eval('#view', (v) => { v.scrollLeft = v.scrollWidth; });
        const after_scroll = await status_look(page);
        assert.ok(Math.abs(after_scroll.left - before_scroll.left) < 1 &&
                  Math.abs(after_scroll.right - before_scroll.right) < 1,
                  `${where}: scrolled, the status text spans ${after_scroll.left} to ${after_scroll.right}`);
        // The whole screen shows the status line on its row again, and the part view its lines.
        await page.click('#view-toggle');
        await wait_idle(page);
        assert.ok(!(await status_look(page)).shown, `${where}: status lines over the whole screen`);
        await page.click('#view-toggle');
        await wait_idle(page);
        assert.ok((await status_look(page)).shown, `${where}: no status lines in part again`);
        // A tap on the "y" the lines show answers the prompt as a click on its cell.
        const [x, y] = await page.evaluate(() => {
          const line = document.querySelector('#status-lines > div');
          const text = line.textContent, at = text.indexOf('(y)') + 1;
          const box = line.getBoundingClientRect();
          const cell = document.getElementById('grid').getBoundingClientRect().width / 80;
          return [box.left + (at + 0.5) * cell, box.top + box.height / 2];
        });
        if (firefox) await page.mouse.click(x, y);
        else await page.touchscreen.tap(x, y);
        await wait_idle(page);
        compare(`${where}: after a tap on (y)`, expected_screen(answered.concat(['MouseLeft:23:21'])),
                await read_grid(page));
        await own.close();
      }
    });

    await check('zoom: kept across a reload; the field and the result followed on a zoomed page',
                async (context) => {
      const page = await open_page(context, url, watch, { width: 1280, height: 800 });
      await keys_for(page, ['Enter']);
      await wait_idle(page);
      const width = () => page.$eval('#grid', (g) => g.getBoundingClientRect().width);
      const at_100 = await width();
      // Ctrl + to 200 %: twice the device pixels per CSS pixel in a window of the same size.
      await page.setViewport({ width: 640, height: 400, deviceScaleFactor: 2 });
      await wait_idle(page);
      // (Rows snap to whole device pixels, finer at twice the ratio: a few per cent differ.)
      const near = (a, b) => Math.abs(a / b - 1) < 0.05;
      assert.ok(near(await width(), at_100), `zoomed: ${await width()} px, at 100 % ${at_100}`);
      // The browser opens the page again at the zoom it keeps for it.
      await page.reload();
      await wait_idle(page);
      assert.ok(near(await width(), at_100), `reloaded zoomed: ${await width()} px, at 100 % ${at_100}`);
      // The field, the second field and the result come into view as they come, the page
      // scrolled away from them first.
      for (const [keys, shown] of [[to_field.slice(1), /Enter acceleration \(9\.8\) :/],
                                   [['=9.8', 'Enter'], /Enter Force +\(Newtons\) +:/],
                                   [['=686', 'Enter'], /Mass +: 70\.00 kilograms/]]) {
        await page.evaluate(() => window.scrollTo(document.documentElement.scrollWidth, 0));
        await keys_for(page, keys);
        await wait_idle(page);
        const [row, from, to] = await find_text(page, shown);
        assert.ok(await cells_in_sight(page, row, from, to), `${shown} is out of sight`);
      }
      // Back at 100 % the page fits the window again.
      await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
      await wait_idle(page);
      assert.ok(near(await width(), at_100), `at 100 % again: ${await width()} px`);
      assert.ok(await cells_in_sight(page, 0, 0, 79), 'all of the grid at 100 %');
    });
  });
}

run_main(main);
