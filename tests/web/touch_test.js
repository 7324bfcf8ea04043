// The browser page on phones and tablets, and where the screen or the user asks for something
// else: a calculation done with taps on the on-screen keypad alone, help scrolled by a swipe and
// closed by a long press; each keypad key is its keyboard key; where the keypad goes, its
// toggle, its sizes; a tiny window and the browser's zoom; forced colours and reduced motion;
// box lines without seams at fractional pixel ratios. Touch runs in Chromium (touch
// emulation); the rest in Firefox too (QUORLIX_BROWSER=firefox).
//
// usage: node touch_test.js PAGE QUORLIX_SCREENS [--pictures DIR [--write-pictures]]
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { keys_for, read_grid, wait_idle, open_page, decode_png, program_screen, compare,
        check_picture, start_checks, finish_checks, run_main } = require('./page_lib');

const [page_file, screens] = process.argv.slice(2, 4);
const pictures_arg = process.argv.indexOf('--pictures');
const pictures = pictures_arg > 0 ? process.argv[pictures_arg + 1] : null;
const firefox = process.env.QUORLIX_BROWSER === 'firefox';
const expected_screen = (keys) => program_screen(screens, 'none', keys);

const touch_screen = (width, height, deviceScaleFactor) =>
  ({ width, height, deviceScaleFactor, hasTouch: true, isMobile: true });
const phone_sideways = touch_screen(844, 390, 3);
const phone_upright = touch_screen(390, 844, 3);
const tablet_upright = touch_screen(820, 1180, 2);
const tablet_sideways = touch_screen(1180, 820, 2);
const desktop = { width: 1280, height: 800, deviceScaleFactor: 1 };

// Each keypad button (its data-key) and the code the program gets from it: the code of the same
// key on a keyboard (web_test.js's key table).
const ext = 0x10000;
const keypad_codes = {
  esc: 27, f1: ext | 59, f2: ext | 60, copy: ext | 61, yes: 121, no: 110, alte: ext | 18,
  d0: 48, d1: 49, d2: 50, d3: 51, d4: 52, d5: 53, d6: 54, d7: 55, d8: 56, d9: 57,
  dot: 46, exp: 69, minus: 45, bs: 8, enter: 13,
  up: ext | 72, left: ext | 75, down: ext | 80, right: ext | 77,
  pick: 112, move: 109, rotate: 114, load: 108, divide: 47, times: 42,
};

// The tmux key names of the keys tapped (as quorlix_screens takes them) to keypad buttons.
const button_of = {
  Enter: 'enter', Escape: 'esc', Up: 'up', Down: 'down', Left: 'left', Right: 'right',
  BSpace: 'bs', F1: 'f1', F2: 'f2', y: 'yes', n: 'no', '.': 'dot', E: 'exp', '-': 'minus',
};

function buttons_for(key) {
  if (button_of[key]) return [button_of[key]];
  const text = key.startsWith('=') ? key.slice(1) : key;
  return Array.from(text, (ch) => (/\d/.test(ch) ? 'd' + ch : button_of[ch]));
}

async function centre(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  assert.ok(box, selector + ' is not shown');
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// Taps the keypad's buttons for the keys, each once the program waits for a key again.
async function tap_keys(page, keys) {
  for (const key of keys) {
    for (const button of buttons_for(key)) {
      await wait_idle(page);
      const [x, y] = await centre(page, `#keypad button[data-key="${button}"]`);
      await page.touchscreen.tap(x, y);
    }
  }
}

// A point of the grid, by cell.
async function grid_point(page, row, col) {
  const box = await (await page.$('#grid')).boundingBox();
  return [box.x + (col + 0.5) * box.width / 80, box.y + (row + 0.5) * box.height / 25];
}

// Where things are: the grid, the keypad, each button (CSS px, page coordinates), the grid's
// font size and the page's scroll extent.
function layout_of(page) {
  return page.evaluate(() => {
    const rect = (el) => {
      const r = el.getBoundingClientRect();
      return { left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX,
               bottom: r.bottom + scrollY, width: r.width, height: r.height };
    };
    const keypad = document.getElementById('keypad');
    return {
      grid: rect(document.getElementById('grid')),
      keypad: !keypad || keypad.hidden ? null : rect(keypad),
      buttons: !keypad || keypad.hidden ? [] : [...keypad.querySelectorAll('button')].map((b) => ({
        key: b.dataset.key, name: b.getAttribute('aria-label') || b.textContent,
        text: b.textContent, ...rect(b) })),
      toggle: document.getElementById('keypad-toggle').textContent,
      font: parseFloat(getComputedStyle(document.getElementById('grid')).fontSize),
      scroll_w: document.documentElement.scrollWidth,
      scroll_h: document.documentElement.scrollHeight,
      view_w: document.documentElement.clientWidth,
      view_h: document.documentElement.clientHeight,
    };
  });
}

// A new viewport, once the page has had its resize event and laid itself out again.
async function resize(page, viewport) {
  await page.setViewport(viewport);
  await page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

function overlaps(a, b) {
  return a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 &&
         b.top < a.bottom - 0.5;
}

// The grid's left and right border columns (║ in rows 3 to 21) in a screenshot: device rows
// whose line is fainter than the rest (a seam between rows), and the device columns where the
// line starts in the middle of each row (more than one: the line steps sideways).
function border_lines(shot, grid, dpr, columns = [0, 79]) {
  const { width, pixels } = decode_png(shot);
  const lum = (x, y) => {
    const i = (y * width + x) * 4;
    return pixels[i] + pixels[i + 1] + pixels[i + 2];
  };
  const cell_w = grid.width / 80, row_h = grid.height / 25;
  return columns.map((col) => {
    const x0 = Math.floor((grid.left + col * cell_w) * dpr);
    const x1 = Math.ceil((grid.left + (col + 1) * cell_w) * dpr);
    const y0 = Math.ceil((grid.top + 3 * row_h) * dpr);
    const y1 = Math.floor((grid.top + 22 * row_h) * dpr);
    const sums = [], starts = new Set();
    for (let y = y0; y < y1; ++y) {
      let sum = 0, peak = 0, start = -1;
      for (let x = x0; x < x1; ++x) peak = Math.max(peak, lum(x, y));
      for (let x = x0; x < x1; ++x) {
        sum += lum(x, y);
        if (start < 0 && lum(x, y) > peak / 2) start = x;
      }
      sums.push(sum);
      const within = (y / dpr - grid.top) / row_h % 1;
      if (within > 0.3 && within < 0.7) starts.add(start);
    }
    const median = [...sums].sort((a, b) => a - b)[sums.length >> 1];
    return { seams: sums.filter((s) => s < 0.75 * median).length, starts: [...starts] };
  });
}

// The frame's horizontal lines (═ along rows 0, 2, 22 and 24) in a screenshot, between device
// columns x0 and x1: the device pixels along the brightest device row of each line that are
// fainter than the rest (where two cells' line glyphs meet and do not cover the pixel between).
function line_dips(shot, grid, dpr, x0, x1) {
  const { width, pixels } = decode_png(shot);
  const lum = (x, y) => {
    const i = (y * width + x) * 4;
    return pixels[i] + pixels[i + 1] + pixels[i + 2];
  };
  const row_h = grid.height / 25;
  let dips = 0;
  for (const row of [0, 2, 22, 24]) {
    let best = -1, best_sum = -1;
    for (let y = Math.ceil((grid.top + row * row_h) * dpr); y < (grid.top + (row + 1) * row_h) * dpr; ++y) {
      let sum = 0;
      for (let x = x0; x < x1; ++x) sum += lum(x, y);
      if (sum > best_sum) [best, best_sum] = [y, sum];
    }
    const line = [];
    for (let x = x0; x < x1; ++x) line.push(lum(x, best));
    const median = [...line].sort((a, b) => a - b)[line.length >> 1];
    // (Where they do not, the pixel between is a tenth or so fainter; lines drawn whole are even.)
    dips += line.filter((v) => v < 0.97 * median).length;
  }
  return dips;
}

// The README's pictures of the page on a phone held sideways and upright and on an upright tablet,
// Newton's law solved for the mass: written with --write-pictures (make pictures), else compared.
async function picture(context, url, viewport, file) {
  const page = await open_page(context, url, null, viewport);
  const keys = ['Enter', 'Enter', 'Up', 'Up', 'Right', 'Enter', 'Down', 'Enter', '=9.8', 'Enter',
                '=686', 'Enter'];
  await tap_keys(page, keys);
  await wait_idle(page);
  compare('the pictured page', expected_screen(keys), await read_grid(page));
  await page.evaluate(() => document.fonts.ready);
  await page.addStyleTag({ content: '.k, .c { animation: none !important; }' });
  const shot = await page.screenshot({ type: 'png' });
  check_picture(shot, path.join(pictures, file), process.argv.includes('--write-pictures'), 40);
}

// The phone sideways and upright, and the tablet, as the README shows them.
async function readme_pictures(check, url) {
  for (const [name, viewport, file] of [
    ['a phone sideways', { ...phone_sideways, deviceScaleFactor: 2 }, 'web-phone.png'],
    ['a phone upright', { ...phone_upright, deviceScaleFactor: 2 }, 'web-phone-upright.png'],
    ['a tablet upright', { ...tablet_upright, deviceScaleFactor: 1 }, 'web-tablet.png']])
    await check('the picture of the README: ' + name,
                (context) => picture(context, url, viewport, file));
}

async function main() {
  const run = await start_checks(puppeteer, page_file, 'touch');
  const { url, watch, check } = run;

  await finish_checks(run, 'touch', async () => {
    if (process.argv.includes('--write-pictures')) {
      await readme_pictures(check, url);
      return;
    }

    if (!firefox) {
      await check('a calculation with taps on the keypad alone, help swiped and long-pressed shut',
                  async (context) => {
        const page = await open_page(context, url, watch, phone_sideways);
        const look = await layout_of(page);
        assert.ok(look.keypad, 'the keypad is shown on a touch screen');
        assert.ok(look.font >= 9, `the grid's text is ${look.font} px`);
        assert.ok(look.grid.right <= look.view_w && look.grid.bottom <= look.view_h &&
                  look.keypad.right <= look.view_w && look.keypad.bottom <= look.view_h,
                  'grid and keypad both fit: ' + JSON.stringify([look.grid, look.keypad]));
        assert.ok(look.keypad.left >= look.grid.right - 0.5, 'the keypad is beside the grid');
        // Newtons Second Law, solved for the mass, the help of its first field on F1.
        const to_field = ['Enter', 'Enter', 'Up', 'Up', 'Right', 'Enter', 'Down', 'Enter'];
        await tap_keys(page, to_field.concat(['F1']));
        await wait_idle(page);
        compare('help over the field', expected_screen(to_field.concat(['F1'])),
                await read_grid(page));
        // A swipe up by seven rows: two notches of the wheel, three help lines each.
        const [x, y] = await grid_point(page, 17, 40);
        const [, y_end] = await grid_point(page, 10, 40);
        await page.touchscreen.touchStart(x, y);
        for (let i = 1; i <= 8; ++i) await page.touchscreen.touchMove(x, y + (y_end - y) * i / 8);
        await page.touchscreen.touchEnd();
        await wait_idle(page);
        const swiped = to_field.concat(['F1', 'WheelDown:17:40', 'WheelDown:17:40']);
        compare('help after a swipe up', expected_screen(swiped), await read_grid(page));
        // A long press is the right button: help closes, the field waits again.
        await page.touchscreen.touchStart(x, y);
        await new Promise((resolve) => setTimeout(resolve, 800));
        await page.touchscreen.touchEnd();
        await wait_idle(page);
        const closed = swiped.concat(['MouseRight:17:40']);
        compare('help closed by a long press', expected_screen(closed), await read_grid(page));
        // The field asks the device for no keyboard of its own: the keypad stands in for it.
        const inputmode = () => page.$eval('#a11y input', (e) => e.getAttribute('inputmode'));
        assert.strictEqual(await inputmode(), 'none');
        // Hidden by its toggle, the keypad gives the field back the device's keyboard at once,
        // not only after the next key; shown again, it takes it away.
        for (const want of ['text', 'none']) {
          const [tx, ty] = await centre(page, '#keypad-toggle');
          await page.touchscreen.tap(tx, ty);
          await wait_idle(page);
          assert.strictEqual(await inputmode(), want, 'after the toggle');
        }
        const done = closed.concat(['=9.8', 'Enter', '=686', 'Enter']);
        await tap_keys(page, ['=9.8', 'Enter', '=686', 'Enter']);
        await wait_idle(page);
        const grid = await read_grid(page);
        compare('the result', expected_screen(done), grid);
        assert.match(grid.text[17].join(''), /Mass +: 70\.00 kilograms/);
        // n: back to the menu; Esc: back to the main menu.
        await tap_keys(page, ['n', 'Escape']);
        await wait_idle(page);
        compare('the main menu again', expected_screen(done.concat(['n', 'Escape'])),
                await read_grid(page));
      });

      await check('a tap on the grid is a click; the page scrolls no help by itself',
                  async (context) => {
        const page = await open_page(context, url, watch, phone_sideways);
        await tap_keys(page, ['Enter']);
        await wait_idle(page);
        const [x, y] = await grid_point(page, 8, 30);
        await page.touchscreen.tap(x, y);
        await wait_idle(page);
        compare('a tap on a main menu item', expected_screen(['Enter', 'MouseLeft:8:30']),
                await read_grid(page));
        const last = await page.evaluate(() => window.quorlix_page.last_input);
        assert.strictEqual(last, 0x20000 | (8 << 7) | 30, 'one press, not a tap and a click');
      });

      await check('pinched in, a swipe on the grid moves the view and scrolls no help',
                  async (context) => {
        const page = await open_page(context, url, watch, phone_upright);
        await tap_keys(page, ['Enter', 'F1']);
        const cdp = await page.target().createCDPSession();
        await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 2.5 });
        await page.waitForFunction(() => document.documentElement.classList.contains('pinched'));
        const [x, y] = await grid_point(page, 12, 10);
        await page.touchscreen.touchStart(x, y);
        for (let i = 1; i <= 10; ++i) await page.touchscreen.touchMove(x, y - 15 * i);
        await page.touchscreen.touchEnd();
        await wait_idle(page);
        assert.ok(await page.evaluate(() => window.visualViewport.pageTop > 0), 'the view moved');
        compare('help, not scrolled', program_screen(screens, 'none', ['Enter', 'F1']),
                await read_grid(page));
        // Back at the page's own size, the grid's swipes are the wheel's again.
        await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 1 });
        await page.waitForFunction(() => !document.documentElement.classList.contains('pinched'));
      });

      await check('each keypad key is its keyboard key, named, and large enough',
                  async (context) => {
        const page = await open_page(context, url, watch, phone_sideways);
        await tap_keys(page, ['Enter', 'Enter']);
        const look = await layout_of(page);
        assert.deepStrictEqual(look.buttons.map((b) => b.key).sort(),
                               Object.keys(keypad_codes).sort());
        for (const b of look.buttons) {
          assert.ok(b.name.trim(), `${b.key} has a name`);
          // A name holds what the key shows where that is text one can say (not an arrow's
          // picture): someone who speaks to the page says what they see.
          if (/^[ -~]+$/.test(b.text))
            assert.ok(b.name.toLowerCase().includes(b.text.toLowerCase()),
                      `${b.key}: named "${b.name}", shows "${b.text}"`);
          assert.ok(b.width >= 44 && b.height >= 44, `${b.key} is ${b.width}x${b.height}`);
          assert.ok(!overlaps(b, look.grid), `${b.key} covers the grid`);
        }
        // Clicked (a screen reader's activation is a click), each gives the program its code:
        // in the help window over a menu, which reads every key and closes on Esc, the last.
        const order = ['f1', ...Object.keys(keypad_codes).filter((k) => k !== 'f1' && k !== 'esc'),
                       'esc'];
        for (const key of order) {
          const code = keypad_codes[key];
          await page.evaluate((k) => {
            window.quorlix_page.last_input = -1;
            document.querySelector(`#keypad button[data-key="${k}"]`).click();
          }, key);
          const got = await page.evaluate(() => window.quorlix_page.last_input);
          assert.strictEqual(got, code, `${key}: ${got}, want ${code}`);
        }
      });

      await check('axe-core finds nothing on the page with its keypad, in a field and in help',
                  async (context) => {
        const page = await open_page(context, url, watch, phone_sideways);
        await page.evaluate(fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
        for (const keys of [[], ['Enter', 'Enter', 'Enter', 'Enter'], ['F1']]) {
          await tap_keys(page, keys);
          await wait_idle(page);
          const violations = await page.evaluate(async () => {
            // With the rule, experimental in axe, that a button's name holds what it shows:
            // someone who speaks to the page says what they see ("." as ". Point").
            const result = await window.axe.run(document, {
              rules: { 'label-content-name-mismatch': { enabled: true } } });
            return result.violations.map((v) => `${v.id} (${v.impact}): ${v.help}; ` +
                v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', '));
          });
          assert.deepStrictEqual(violations, [], `after ${keys}:\n  ${violations.join('\n  ')}`);
        }
      });

      await check('where the keypad goes on phones and tablets', async (context) => {
        for (const [name, viewport, place] of [['phone sideways', phone_sideways, 'beside'],
                                               ['phone upright', phone_upright, 'under'],
                                               ['tablet upright', tablet_upright, 'under'],
                                               ['tablet sideways', tablet_sideways, null]]) {
          const page = await open_page(context, url, watch, viewport);
          const look = await layout_of(page);
          assert.ok(look.keypad, name + ': the keypad is shown');
          assert.ok(!overlaps(look.keypad, look.grid), name + ': the keypad covers the grid');
          if (place === 'beside') assert.ok(look.keypad.left >= look.grid.right - 0.5, name);
          if (place === 'under') assert.ok(look.keypad.top >= look.grid.bottom - 0.5, name);
          assert.ok(look.scroll_w <= look.view_w + 1 && look.scroll_h <= look.view_h + 1,
                    `${name}: the page fits (${look.scroll_w}x${look.scroll_h})`);
          for (const b of look.buttons)
            assert.ok(b.width >= 44 && b.height >= 44, `${name}: ${b.key} ${b.width}x${b.height}`);
          // Sideways no text of the page is under 9 px: the grid, the keys, the line below the
          // grid (its notices and a fault's message).
          if (place === 'beside') {
            const small = await page.evaluate(() => [...document.querySelectorAll('main *')]
                .filter((e) => !e.closest('#a11y, .visually-hidden') &&
                               parseFloat(getComputedStyle(e).fontSize) < 9)
                .map((e) => `${e.id || e.tagName} ${getComputedStyle(e).fontSize}`));
            assert.deepStrictEqual(small, [], name + ': text under 9 px');
          }
          await page.close();
        }
      });
    }

    await check('no keypad on a desktop; the toggle shows it, and the choice is kept',
                async (context) => {
      const page = await open_page(context, url, watch, desktop);
      let look = await layout_of(page);
      assert.strictEqual(look.keypad, null, 'hidden at 1280x800 without touch');
      assert.strictEqual(look.toggle, 'Show keypad');
      const grid_alone = look.grid;
      await page.click('#keypad-toggle');
      look = await layout_of(page);
      assert.ok(look.keypad, 'the toggle shows it');
      assert.ok(!overlaps(look.keypad, look.grid), 'beside the grid, not over it');
      assert.ok(look.grid.width < grid_alone.width, 'the grid makes room');
      assert.strictEqual(look.toggle, 'Hide keypad');
      // A click on a key types it, as the keyboard's key would.
      await keys_for(page, []);
      await page.click('#keypad button[data-key="enter"]');
      await wait_idle(page);
      compare('Enter from the keypad', expected_screen(['Enter']), await read_grid(page));
      await page.reload();
      await wait_idle(page);
      look = await layout_of(page);
      assert.ok(look.keypad, 'still shown after a reload');
      await page.click('#keypad-toggle');
      await page.reload();
      await wait_idle(page);
      look = await layout_of(page);
      assert.strictEqual(look.keypad, null, 'hidden again, and so after a reload');
    });

    if (!firefox) {
      await check('a first touch on a desktop shows the keypad', async (context) => {
        const page = await open_page(context, url, watch, desktop);
        assert.strictEqual((await layout_of(page)).keypad, null);
        // A touch screen beside a mouse: the pointer stays fine, a finger touches the page.
        await page.evaluate(() => document.body.dispatchEvent(
            new TouchEvent('touchstart', { bubbles: true })));
        const look = await layout_of(page);
        assert.ok(look.keypad, 'shown after the touch');
        assert.ok(!overlaps(look.keypad, look.grid), 'beside the grid, not over it');
        // A first touch on the grid itself: the grid makes room for the keypad while the finger
        // is down, and the tap is on the cell touched, not on what has moved under it.
        const fresh = await open_page(context, url, watch, desktop);
        const got = await fresh.evaluate(async () => {
          const grid = document.getElementById('grid');
          const box = grid.getBoundingClientRect();
          const t = new Touch({ identifier: 1, target: grid,
                                clientX: box.left + 40.5 * box.width / 80,
                                clientY: box.top + 12.5 * box.height / 25 });
          const send = (type, touches) => grid.dispatchEvent(new TouchEvent(type, {
            bubbles: true, cancelable: true, touches, changedTouches: [t] }));
          send('touchstart', [t]);
          await new Promise((resolve) =>
            requestAnimationFrame(() => requestAnimationFrame(resolve)));
          const moved = grid.getBoundingClientRect().width !== box.width;
          send('touchend', []);
          const code = window.quorlix_page.last_input;
          return { moved, cell: [(code >> 7) & 31, code & 127], mouse: (code & 0x20000) !== 0 };
        });
        assert.deepStrictEqual(got, { moved: true, cell: [12, 40], mouse: true });
      });
    }

    await check('by the keyboard: the toggle and the keys, reached by Tab, take Enter and Space',
                async (context) => {
      const page = await open_page(context, url, watch, desktop);
      const state = () => page.evaluate(() => {
        const input = window.quorlix_page.last_input;
        window.quorlix_page.last_input = -1;
        const e = document.activeElement;
        return { input, focus: e.dataset.key || e.id, title: document.title,
                 keypad: !!document.querySelector('#keypad:not([hidden])') };
      });
      await page.focus('#keypad-toggle');
      // Enter and Space press the focused button, as on any page; the program gets neither.
      await page.keyboard.press('Enter');
      assert.deepStrictEqual(await state(), { input: -1, focus: 'keypad-toggle',
                                              title: 'Pick Monitor - QUORLIX', keypad: true });
      // Tab goes on through every key once, in the keypad's order.
      const visited = [];
      for (let i = 0; i < Object.keys(keypad_codes).length; ++i) {
        await page.keyboard.press('Tab');
        const now = await state();
        assert.strictEqual(now.input, -1, `Tab reached the program from ${now.focus}`);
        visited.push(now.focus);
      }
      assert.deepStrictEqual(visited.slice().sort(), Object.keys(keypad_codes).sort());
      await page.focus('#keypad button[data-key="d7"]');
      for (const key of [' ', 'Enter']) {
        await page.keyboard.press(key);
        await wait_idle(page);
        assert.deepStrictEqual(await state(), { input: 55, focus: 'd7',
                                                title: 'Pick Monitor - QUORLIX', keypad: true },
                               key + ' on the 7');
      }
      // Any other key still reaches the program, the focus where it is.
      await page.keyboard.press('ArrowDown');
      await wait_idle(page);
      assert.strictEqual((await state()).input, 0x10000 | 80);
      await page.focus('#keypad-toggle');
      await page.keyboard.press(' ');
      assert.deepStrictEqual(await state(), { input: -1, focus: 'keypad-toggle',
                                              title: 'Pick Monitor - QUORLIX', keypad: false });
    });

    await check('a tiny window scrolls to all of the grid; zoom enlarges it and scrolls',
                async (context) => {
      const page = await open_page(context, url, watch, { width: 200, height: 150 });
      let look = await layout_of(page);
      assert.ok(look.grid.left >= 0 && look.grid.top >= 0, 'nothing is off the top or left: ' +
                JSON.stringify(look.grid));
      assert.ok(look.scroll_w >= look.grid.right - 0.5 && look.scroll_h >= look.grid.bottom - 0.5,
                'the page scrolls to the right and bottom edges');
      // Ctrl + to 200 %: twice the device pixels per CSS pixel in a window of the same size.
      await resize(page, { width: 1280, height: 800, deviceScaleFactor: 1 });
      const before = (await layout_of(page)).grid;
      await resize(page, { width: 640, height: 400, deviceScaleFactor: 2 });
      look = await layout_of(page);
      // (Rows snap to whole device pixels, finer at twice the ratio: a few per cent differ.)
      assert.ok(Math.abs(look.grid.width / before.width - 1) < 0.05,
                `the grid keeps its CSS size (${before.width} then ${look.grid.width})`);
      assert.ok(look.scroll_w > look.view_w, 'and the page scrolls');
      // Back to 100 %, then a window half as wide: the grid fits it again.
      await resize(page, { width: 1280, height: 800, deviceScaleFactor: 1 });
      await resize(page, { width: 640, height: 800, deviceScaleFactor: 1 });
      look = await layout_of(page);
      assert.ok(look.grid.right <= 640 && look.grid.left >= 0, 'a narrower window refits');
    });

    if (!firefox) {
      await check('forced colours keep the highlight, the cursor and blinking text apart; ' +
                  'reduced motion stops the blinking', async (context) => {
        const page = await open_page(context, url, watch, desktop);
        const cdp = await page.createCDPSession();
        await cdp.send('Emulation.setEmulatedMedia',
                       { features: [{ name: 'forced-colors', value: 'active' }] });
        assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches));
        await keys_for(page, ['Enter']);
        await wait_idle(page);
        // The main menu: the highlighted item and the item under it.
        const menu = await page.evaluate(() => {
          const style = (row) => {
            const span = [...document.querySelectorAll('.row')[row].children]
                .find((s) => /Physics/.test(s.textContent));
            const cs = getComputedStyle(span);
            return [span.textContent.trim(), cs.color, cs.backgroundColor];
          };
          return [style(4), style(5)];
        });
        assert.match(menu[0][0], /Classical Physics/);
        assert.notDeepStrictEqual(menu[0].slice(1), menu[1].slice(1),
                                  'the highlight looks like the next item: ' + JSON.stringify(menu));
        // A number field's cursor (Classical Physics, its first page, solved for the final
        // velocity), and blinking text.
        await keys_for(page, ['Enter', 'Enter', 'Enter']);
        await wait_idle(page);
        const marks = await page.evaluate(() => {
          const cursor = document.querySelector('.c');
          const next = cursor.nextElementSibling || cursor.previousElementSibling;
          const probe = document.createElement('span');
          probe.className = 'f12 b0 k';
          probe.textContent = 'x';
          document.querySelector('.row').appendChild(probe);
          const blink = getComputedStyle(probe).textDecorationLine;
          probe.remove();
          return { cursor: getComputedStyle(cursor).boxShadow,
                   next: getComputedStyle(next).boxShadow, blink };
        });
        assert.ok(marks.cursor !== 'none' && marks.cursor !== marks.next,
                  'the field cursor shows: ' + JSON.stringify(marks));
        assert.strictEqual(marks.blink, 'underline', 'blinking text is underlined');
        await cdp.send('Emulation.setEmulatedMedia',
                       { features: [{ name: 'prefers-reduced-motion', value: 'reduce' }] });
        const animations = await page.evaluate(() => ['k', 'c', 'c k'].map((cls) => {
          const probe = document.createElement('span');
          probe.className = cls;
          document.getElementById('grid').appendChild(probe);
          const name = getComputedStyle(probe).animationName;
          probe.remove();
          return name;
        }));
        assert.deepStrictEqual(animations, ['none', 'none', 'none'], 'nothing blinks');
      });
    }

    await check('box lines join at the pixel ratios of desktops and phones, upright and sideways',
                async (context) => {
      const page = await context.newPage();
      // The colour monitor, chosen once.
      await page.goto(url);
      await keys_for(page, ['Enter']);
      await wait_idle(page);
      await page.waitForFunction(() => !window.quorlix_page.saving());
      watch(page);
      const bad = [];
      for (const dpr of [1, 1.25, 1.5, 1.75, 2, 2.625, 3]) {
        for (const [w, h] of [[1000, 640], [1280, 800], [844, 390], [915, 412], [360, 800],
                              [412, 915]]) {
          await page.setViewport({ width: w, height: h, deviceScaleFactor: dpr });
          await page.goto(url);
          // The main menu: its rows are runs of two colours, as most screens' are.
          await wait_idle(page);
          await page.evaluate(() => document.fonts.ready);
          // Upright, the page shows part of the grid: its left border, then its right one.
          for (const [scroll, columns] of [[0, [0, 79]], [1e6, [79]]]) {
            const grid = await page.evaluate((x) => {
              const view = document.getElementById('view');
              view.scrollLeft = x;
              const g = document.getElementById('grid').getBoundingClientRect().toJSON();
              const v = view.getBoundingClientRect();
              return { ...g, view_left: v.left, view_right: v.right };
            }, scroll);
            const shown = columns.filter((c) => grid.left + c * grid.width / 80 >= grid.view_left &&
                                                grid.left + (c + 1) * grid.width / 80 <= grid.view_right);
            if (scroll === 0 && !shown.includes(0)) bad.push(`${w}x${h}: no left border`);
            const shot = await page.screenshot({ type: 'png' });
            const lines = border_lines(shot, grid, dpr, shown);
            const cell_w = grid.width / 80;
            const dips = line_dips(shot, grid, dpr,
                                   Math.ceil(Math.max(grid.view_left, grid.left + cell_w) * dpr),
                                   Math.floor(Math.min(grid.view_right, grid.right - cell_w) * dpr));
            if (dips) bad.push(`lines along rows at ${w}x${h}, ratio ${dpr}: ${dips} faint pixels`);
            lines.forEach((line, i) => {
              const where = `column ${shown[i]} at ${w}x${h}, ratio ${dpr}`;
              if (line.seams) bad.push(`${where}: ${line.seams} faint device rows`);
              if (line.starts.length !== 1) bad.push(`${where}: steps ${line.starts}`);
            });
          }
        }
      }
      assert.deepStrictEqual(bad, []);
    });

    if (pictures && !firefox) {
      await readme_pictures(check, url);
    }
  });
}

run_main(main);
