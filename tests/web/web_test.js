// The browser page in headless Chromium: every screen compared cell for cell (glyph, colours,
// blink, cursor) with the program's own headless screen for the same keys (quorlix_screens
// --cells), the key table and which keys the page takes from the browser, the mouse, settings
// kept across a reload, no storage, the end and a restart, and not one request that leaves the
// file. The page is a copy alone in a fresh directory.
//
// usage: node web_test.js PAGE QUORLIX_SCREENS [--picture PNG]
'use strict';

const assert = require('assert');
const fs = require('fs');
const puppeteer = require('puppeteer-core');
const { keys_for, read_grid, wait_idle, open_page, cell_centres, program_screen,
        compare, check_picture, start_checks, finish_checks, run_main } =
    require('./page_lib');

const [page_file, screens] = process.argv.slice(2, 4);
const picture_arg = process.argv.indexOf('--picture');
const picture = picture_arg > 0 ? process.argv[picture_arg + 1] : null;
const colour_cfg = '1 14 48 3 4 132 1 ';
const mono_cfg = '2 7 112 15 7 143 7 ';

// The program's own screen for the same keys, and a screen compared with it cell for cell.
const expected_screen = (cfg, keys) => program_screen(screens, cfg, keys);

// The main screens of every topic and the keys that reach them (tmux key names, as
// quorlix_screens takes them). Each starts without a settings file, at the monitor question.
const screens_table = [
  { name: 'monitor question', keys: [] },
  { name: 'main menu, colour monitor', keys: ['Enter'] },
  { name: 'main menu, monochrome', keys: ['Down', 'Enter'] },
  { name: 'main menu, highlight moved', keys: ['Enter', 'Down', 'Down', 'Up'] },
  { name: 'classical physics', keys: ['Enter', 'Enter'] },
  { name: 'relativity physics', keys: ['Enter', 'Down', 'Enter'] },
  { name: 'electrostatics', keys: ['Enter', 'Down', 'Down', 'Enter'] },
  { name: 'optics', keys: ['Enter', 'Down', 'Down', 'Down', 'Enter'] },
  { name: 'math functions', keys: ['Enter', 'Down', 'Down', 'Down', 'Down', 'Enter'] },
  { name: 'conversion calculator', keys: ['Enter', 'Up', 'Up', 'Up', 'Up', 'Enter'] },
  { name: 'display info', keys: ['Enter', 'Up', 'Up', 'Up', 'Enter'] },
  { name: 'colour modification', keys: ['Enter', 'Up', 'Up', 'Enter'] },
  { name: 'a calculation: Newton, solved for the mass',
    keys: ['Enter', 'Enter', 'Up', 'Up', 'Right', 'Enter', 'Down', 'Enter', '=9.8', 'Enter',
           '=686', 'Enter'] },
  { name: 'a field edited with Backspace, Home and End',
    keys: ['Enter', 'Enter', 'Up', 'Up', 'Right', 'Enter', 'Down', 'Enter', '=9.85', 'BSpace',
           'Home', 'End', '=1'] },
  { name: 'register editor after l 2.5, E, E and Alt-E',
    keys: ['Enter', 'Up', 'Up', 'Up', 'Up', 'Enter', 'Up', 'Enter', 'l', '=2.5', 'Enter', 'E', 'E',
           'M-e'] },
  { name: 'PgUp, PgDn, Ins, Del and Tab in a menu',
    keys: ['Enter', 'PPage', 'NPage', 'IC', 'DC', 'Tab', 'Down'] },
  { name: 'F1 and F2 over the main menu', keys: ['Enter', 'Down', 'F1', 'Escape', 'F2', 'Escape'] },
  { name: 'help on F1 in a field', keys: ['Enter', 'Enter', 'Enter', 'F1'] },
  { name: 'the plot of a quadratic in braille on F2',
    keys: ['Enter', 'Down', 'Down', 'Down', 'Down', 'Enter', 'Down', 'Down', 'Enter', '=1', 'Enter',
           '=-3', 'Enter', '=2', 'Enter', 'F2'] },
  { name: 'F3, F4, F6 to F10 in a menu',
    keys: ['Enter', 'F3', 'F4', 'F6', 'F7', 'F8', 'F9', 'F10', 'Down'] },
  { name: 'a click on a main menu item', keys: ['Enter', 'MouseLeft:8:30'] },
  { name: 'a click on a topic menu item, then a right click',
    keys: ['Enter', 'MouseLeft:4:30', 'MouseLeft:6:40', 'MouseRight:12:3'] },
  { name: 'the wheel in a menu', keys: ['Enter', 'WheelDown:10:30', 'WheelDown:10:30',
                                         'WheelUp:10:30', 'WheelDown:10:30'] },
  { name: 'the farewell', keys: ['Enter', 'Escape'] },
  { name: 'Quit from the menu', keys: ['Enter', 'Up', 'Enter'] },
];

// KeyboardEvent fields, the code the page gives the program (-1: the browser keeps the key).
const key_table = [
  [{ key: 'a', code: 'KeyA' }, 97],
  [{ key: 'E', code: 'KeyE', shiftKey: true }, 69],
  [{ key: '.', code: 'Period' }, 46],
  [{ key: '-', code: 'Minus' }, 45],
  [{ key: '7', code: 'Numpad7' }, 55],
  [{ key: ' ', code: 'Space' }, 32],
  [{ key: '½', code: 'KeyX' }, 171],
  [{ key: '√', code: 'KeyV' }, 251],
  [{ key: '€', code: 'KeyE' }, -1],
  [{ key: 'Enter', code: 'Enter' }, 13],
  [{ key: 'Enter', code: 'NumpadEnter' }, 13],
  [{ key: 'Backspace', code: 'Backspace' }, 8],
  [{ key: 'Escape', code: 'Escape' }, 27],
  [{ key: 'Tab', code: 'Tab' }, 9],
  [{ key: 'ArrowUp', code: 'ArrowUp' }, 0x10000 | 72],
  [{ key: 'ArrowDown', code: 'ArrowDown' }, 0x10000 | 80],
  [{ key: 'ArrowLeft', code: 'ArrowLeft' }, 0x10000 | 75],
  [{ key: 'ArrowRight', code: 'ArrowRight' }, 0x10000 | 77],
  [{ key: 'Home', code: 'Home' }, 0x10000 | 71],
  [{ key: 'End', code: 'End' }, 0x10000 | 79],
  [{ key: 'PageUp', code: 'PageUp' }, 0x10000 | 73],
  [{ key: 'PageDown', code: 'PageDown' }, 0x10000 | 81],
  [{ key: 'Insert', code: 'Insert' }, 0x10000 | 82],
  [{ key: 'Delete', code: 'Delete' }, 0x10000 | 83],
  [{ key: 'F1', code: 'F1' }, 0x10000 | 59],
  [{ key: 'F2', code: 'F2' }, 0x10000 | 60],
  [{ key: 'F4', code: 'F4' }, 0x10000 | 62],
  [{ key: 'F6', code: 'F6' }, 0x10000 | 64],
  [{ key: 'F10', code: 'F10' }, 0x10000 | 68],
  [{ key: 'e', code: 'KeyE', altKey: true }, 0x10000 | 18],
  [{ key: 'q', code: 'KeyQ', altKey: true }, 0x10000 | 16],
  [{ key: 'm', code: 'KeyM', altKey: true }, 0x10000 | 50],
  [{ key: 'a', code: 'KeyA', altKey: true }, 0x10000 | 30],
  // A Mac's Option+E gives a dead key; the physical key still names the letter.
  [{ key: 'Dead', code: 'KeyE', altKey: true }, 0x10000 | 18],
  // AltGr gives characters, not Alt+letter.
  [{ key: '@', code: 'KeyQ', altKey: true, ctrlKey: true, altgr: true }, 64],
  [{ key: 'F5', code: 'F5' }, -1],
  [{ key: 'F11', code: 'F11' }, -1],
  [{ key: 'F12', code: 'F12' }, -1],
  [{ key: 'r', code: 'KeyR', ctrlKey: true }, -1],
  [{ key: 't', code: 'KeyT', ctrlKey: true }, -1],
  [{ key: 'c', code: 'KeyC', ctrlKey: true }, -1],
  [{ key: 'ArrowLeft', code: 'ArrowLeft', altKey: true }, -1],
  [{ key: 'Shift', code: 'ShiftLeft', shiftKey: true }, -1],
  [{ key: 'Unidentified', code: '' }, -1],
  [{ key: 'Tab', code: 'Tab', shiftKey: true }, -1],
  [{ key: 'ArrowUp', code: 'ArrowUp', shiftKey: true }, -1],
  [{ key: 'F1', code: 'F1', shiftKey: true }, -1],
  [{ key: 'Enter', code: 'Enter', shiftKey: true }, 13],
  [{ key: 'ArrowUp', code: 'Numpad8' }, 0x10000 | 72],
  [{ key: 'PageDown', code: 'Numpad3' }, 0x10000 | 81],
  [{ key: 'Clear', code: 'Numpad5' }, -1],
];

// The README's picture of the page: Newton's law solved for the mass, as the SVG beside it shows
// the terminal. Written with --write-picture (make pictures), else compared with the one in doc/.
async function take_picture(context, page_url, watch) {
  const page = await open_page(context, page_url, watch);
  await page.setViewport({ width: 1000, height: 640 });
  const keys = ['Enter', 'Enter', 'Up', 'Up', 'Right', 'Enter', 'Down', 'Enter', '=9.8', 'Enter',
                '=686', 'Enter'];
  await keys_for(page, keys);
  await wait_idle(page);
  compare('the pictured page', expected_screen('none', keys), await read_grid(page));
  await page.evaluate(() => document.fonts.ready);
  // Blink and the cursor stand still for the picture.
  await page.addStyleTag({ content: '.k, .c { animation: none !important; }' });
  const shot = await page.screenshot({ type: 'png' });
  check_picture(shot, picture, process.argv.includes('--write-picture'), 20);
}

async function main() {
  // QUORLIX_BROWSER=firefox runs the same checks in Firefox ESR.
  const requests = [];
  const run = await start_checks(puppeteer, page_file, 'web',
                                 { on_request: (r) => requests.push(r.url()) });
  const { url: page_url, firefox, watch, check } = run;
  await finish_checks(run, 'browser', async () => {
    if (process.argv.includes('--write-picture')) {
      await check('the picture of the README', (context) => take_picture(context, page_url, watch));
      return;
    }
    await check('the page is under 300 KB', async () => {
      const size = fs.statSync(page_file).size;
      assert.ok(size < 300 * 1024, `the page is ${size} bytes`);
    });
    for (const s of screens_table) {
      await check('screen: ' + s.name, async (context) => {
        const page = await open_page(context, page_url, watch);
        await keys_for(page, s.keys);
        await wait_idle(page);
        compare(s.name, expected_screen('none', s.keys), await read_grid(page));
      });
    }

    await check('key table and what the browser keeps', async (context) => {
      const page = await open_page(context, page_url, watch);
      const results = await page.evaluate((table) => table.map(([fields]) => {
        const { altgr, ...init } = fields;
        const event = () => {
          const e = new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true });
          if (altgr) e.getModifierState = (m) => m === 'AltGraph';
          return e;
        };
        const code = window.quorlix_page.key_code(event());
        const sent = event();
        document.dispatchEvent(sent);
        return [code, sent.defaultPrevented];
      }), key_table);
      key_table.forEach(([fields, want], i) => {
        const [code, prevented] = results[i];
        const what = JSON.stringify(fields);
        assert.strictEqual(code, want, `${what}: code ${code}, want ${want}`);
        assert.strictEqual(prevented, want >= 0, `${what}: default prevented ${prevented}`);
      });
    });

    await check('mouse: presses and the wheel on cells, no context menu', async (context) => {
      const page = await open_page(context, page_url, watch);
      const at = await cell_centres(page);
      const last = () => page.evaluate(() => window.quorlix_page.last_input);
      const mouse = (action, row, col) => 0x20000 | (action << 12) | (row << 7) | col;
      await page.mouse.click(...at(11, 30));
      assert.strictEqual(await last(), mouse(0, 11, 30), 'left press');
      await page.mouse.click(...at(0, 79), { button: 'right' });
      assert.strictEqual(await last(), mouse(1, 0, 79), 'right press');
      await page.mouse.move(...at(24, 0));
      await page.mouse.wheel({ deltaY: -100 });
      await page.waitForFunction((w) => window.quorlix_page.last_input === w, {}, mouse(2, 24, 0));
      await page.mouse.wheel({ deltaY: 100 });
      await page.waitForFunction((w) => window.quorlix_page.last_input === w, {}, mouse(3, 24, 0));
      // A touchpad's small deltas make one notch between them, not one event each.
      await page.mouse.move(...at(3, 40));
      for (let i = 0; i < 4; ++i) await page.mouse.wheel({ deltaY: -10 });
      await new Promise((resolve) => setTimeout(resolve, 100));
      assert.strictEqual(await last(), mouse(3, 24, 0), 'no notch yet');
      for (let i = 0; i < 2; ++i) await page.mouse.wheel({ deltaY: -10 });
      await page.waitForFunction((w) => window.quorlix_page.last_input === w, {}, mouse(2, 3, 40));
      const menu_prevented = await page.evaluate(() => {
        const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
        document.querySelector('.row').dispatchEvent(e);
        return e.defaultPrevented;
      });
      assert.ok(menu_prevented, 'the context menu is not opened over the grid');
    });

    await check('mouse: a drag selects text and reaches no page; a click counts on release',
                async (context) => {
      const page = await open_page(context, page_url, watch);
      const result =
          ['Enter', 'Enter', 'Enter', 'Enter', '=2', 'Enter', '=3', 'Enter', '=4', 'Enter'];
      await keys_for(page, result);
      await wait_idle(page);
      const at = await cell_centres(page);
      const last = () => page.evaluate(() => window.quorlix_page.last_input);
      const before = await last();
      // Across the result "11.00" on row 14: the page stays, the number is selected.
      await page.mouse.move(...at(14, 28));
      await page.mouse.down();
      await page.mouse.move(...at(14, 34), { steps: 6 });
      await page.mouse.up();
      await new Promise((resolve) => setTimeout(resolve, 100));
      await wait_idle(page);
      assert.strictEqual(await last(), before, 'a drag reached the program');
      compare('after a drag over the result', expected_screen('none', result),
              await read_grid(page));
      const selected = await page.evaluate(() => window.getSelection().toString());
      assert.match(selected, /11\.00/, `the drag selected "${selected}"`);
      // Down on one cell and up on another is no click either; down and up on (y) is y.
      await page.mouse.move(...at(23, 21));
      await page.mouse.down();
      assert.strictEqual(await last(), before, 'the press alone reached the program');
      await page.mouse.up();
      const y_click = 0x20000 | (23 << 7) | 21;
      await page.waitForFunction((w) => window.quorlix_page.last_input === w, {}, y_click);
      await wait_idle(page);
      compare('a click on the (y)', expected_screen('none', result.concat(['y'])),
              await read_grid(page));
    });

    await check('settings kept across a reload', async (context) => {
      const page = await open_page(context, page_url, watch);
      await keys_for(page, ['Down', 'Enter']);
      await wait_idle(page);
      await page.waitForFunction(() => !window.quorlix_page.saving());
      await page.reload();
      await wait_idle(page);
      compare('after a reload', expected_screen(mono_cfg, []), await read_grid(page));
      // The page opened again in a new tab of the same browser finds them too.
      const again = await open_page(context, page_url, watch);
      compare('in a new tab', expected_screen(mono_cfg, []), await read_grid(again));
    });

    await check('saved colours stay across a reload', async (context) => {
      const page = await open_page(context, page_url, watch);
      // Color Modification: Menu text color, Blue, Return to main menu; the file is rewritten.
      const keys = ['Enter', 'Up', 'Up', 'Enter', 'Enter', 'Enter', 'Up', 'Enter'];
      await keys_for(page, keys);
      await wait_idle(page);
      compare('Quorlix.cfg updated', expected_screen('none', keys), await read_grid(page));
      await page.waitForFunction(() => !window.quorlix_page.saving());
      await page.reload();
      await wait_idle(page);
      compare('after a reload', expected_screen('1 1 48 3 4 132 1 ', []), await read_grid(page));
    });

    await check('no storage: settings in memory and a notice', async (context) => {
      const page = await context.newPage();
      watch(page);
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'indexedDB', { get() { throw new Error('blocked'); } });
      });
      await page.goto(page_url);
      await wait_idle(page);
      compare('the monitor question', expected_screen('none', []), await read_grid(page));
      const notice = await page.$eval('#notice', (n) => n.textContent);
      assert.match(notice, /storage/, 'the notice line says settings are not kept: ' + notice);
      assert.strictEqual(await page.evaluate(() => window.quorlix_page.storage()), false);
      await keys_for(page, ['Enter']);
      await wait_idle(page);
      compare('the main menu', expected_screen('none', ['Enter']), await read_grid(page));
      // A colour save says that nothing was kept.
      const keys = ['Enter', 'Up', 'Up', 'Enter', 'Enter', 'Enter', 'Up', 'Enter'];
      await keys_for(page, keys.slice(1));
      await wait_idle(page);
      compare('a colour save', program_screen(screens, 'none', keys, ['--not-kept']),
              await read_grid(page));
      await page.reload();
      await wait_idle(page);
      compare('asked again after a reload', expected_screen('none', []), await read_grid(page));
    });

    await check('the end, then a key or a click starts the program again', async (context) => {
      const page = await open_page(context, page_url, watch);
      await keys_for(page, ['Enter', 'Escape']);
      await page.waitForFunction(() => window.quorlix_page.ended());
      compare('the farewell', expected_screen('none', ['Enter', 'Escape']), await read_grid(page));
      const notice = await page.$eval('#notice', (n) => n.textContent);
      assert.match(notice, /Press a key or click/, 'the page says how to start again');
      await page.keyboard.press('x');
      await wait_idle(page);
      compare('started again', expected_screen(colour_cfg, []), await read_grid(page));
      await keys_for(page, ['Escape']);
      await page.waitForFunction(() => window.quorlix_page.ended());
      await page.mouse.click(5, 5);
      await wait_idle(page);
      compare('started again by a click', expected_screen(colour_cfg, []), await read_grid(page));
    });

    await check('a fault in the page: the screen stays, a message, a restart in place',
                async (context) => {
      const page = await open_page(context, page_url, null);
      // Monochrome chosen and saved: the restart keeps it.
      await keys_for(page, ['Down', 'Enter', 'Down']);
      await wait_idle(page);
      await page.waitForFunction(() => !window.quorlix_page.saving());
      // Thrown by a script of the page itself, as a fault of its own would be.
      await page.evaluate(() => {
        const script = document.createElement('script');
        script.textContent = "setTimeout(() => { throw new Error('out of memory'); });";
        document.body.appendChild(script);
      });
      await page.waitForSelector('#fault:not([hidden])');
      const fault = await page.$eval('#fault', (f) => ({
        text: f.textContent, role: f.getAttribute('role'),
        focused: document.activeElement === f.querySelector('button') }));
      assert.match(fault.text, /^QUORLIX stopped: .*out of memory\. Restart QUORLIX$/, fault.text);
      assert.strictEqual(fault.role, 'alert');
      assert.ok(fault.focused, 'the restart button has the focus');
      const chosen = ['Down', 'Enter', 'Down'];
      compare('the screen it stopped on', expected_screen('none', chosen), await read_grid(page));
      // Keys wait for the button meanwhile.
      await page.keyboard.press('Escape');
      compare('a key after the fault', expected_screen('none', chosen), await read_grid(page));
      await page.click('#fault button');
      await wait_idle(page);
      assert.ok(await page.$eval('#fault', (f) => f.hidden), 'the message goes');
      compare('started again in place', expected_screen(mono_cfg, []), await read_grid(page));
      await keys_for(page, ['Down']);
      await wait_idle(page);
      compare('and it takes keys', expected_screen(mono_cfg, ['Down']), await read_grid(page));
    });

    await check('a program that cannot start: the message and a button that reloads',
                async (context) => {
      const page = await context.newPage();
      await page.evaluateOnNewDocument(() => {
        WebAssembly.instantiate = WebAssembly.instantiateStreaming =
          () => Promise.reject(new Error('no WebAssembly here'));
      });
      await page.goto(page_url);
      await page.waitForSelector('#fault:not([hidden])');
      const text = await page.$eval('#fault', (f) => f.textContent);
      assert.match(text, /^QUORLIX stopped: this browser cannot run it \(.*no WebAssembly here\)\./,
                   text);
      // The runtime never ran: the button loads the page again.
      await Promise.all([page.waitForNavigation(), page.click('#fault button')]);
    });

    if (!firefox) {
      await check('idle: waiting for a key costs no CPU', async (context) => {
        const page = await open_page(context, page_url, watch);
        await keys_for(page, ['Enter']);
        await wait_idle(page);
        const busy = async () => (await page.metrics()).TaskDuration;
        const before = await busy();
        await new Promise((resolve) => setTimeout(resolve, 2000));
        const spent = (await busy()) - before;
        // Only the blink of the cursor and of blinking text, a few style changes a second.
        assert.ok(spent < 0.05, `${(spent * 1000).toFixed(1)} ms of work in 2 s of waiting`);
      });
    }

    await check('the look: rows without gaps, one font, the cursor', async (context) => {
      const page = await open_page(context, page_url, watch);
      const look = await page.evaluate(async () => {
        await document.fonts.ready;
        const rows = [...document.querySelectorAll('.row')].map((r) => r.getBoundingClientRect());
        const span = document.querySelector('.row span').getBoundingClientRect();
        return {
          tops: rows.map((r) => r.top),
          height: rows[0].height,
          span_height: span.height,
          font: document.fonts.check('16px "QUORLIX Mono"', '╔═╗║►◄≡√½²'),
          cursors: document.querySelectorAll('.c').length,
          width: document.getElementById('grid').getBoundingClientRect().width,
          grid_background: getComputedStyle(document.getElementById('grid')).backgroundColor,
          animations: ['k', 'c'].map((cls) => {
            const probe = document.createElement('span');
            probe.className = cls;
            document.getElementById('grid').appendChild(probe);
            const name = getComputedStyle(probe).animationName;
            probe.remove();
            return name;
          }),
          colours: Array.from({ length: 16 }, (_, i) => {
            const probe = document.createElement('span');
            probe.className = 'f' + i + ' b' + (i & 7);
            document.body.appendChild(probe);
            const style = getComputedStyle(probe);
            const pair = [style.color, style.backgroundColor];
            probe.remove();
            return pair;
          }),
        };
      });
      // The PC's sixteen colours, for text and (the first eight) for backgrounds.
      const palette = ['0,0,0', '0,0,170', '0,170,0', '0,170,170', '170,0,0', '170,0,170',
                       '170,85,0', '170,170,170', '85,85,85', '85,85,255', '85,255,85',
                       '85,255,255', '255,85,85', '255,85,255', '255,255,85', '255,255,255'];
      // Black cells show the grid's own black (a run painted black would cover the ends of the
      // line glyphs of the rows next to it).
      look.colours.forEach(([fg, bg], i) => {
        assert.strictEqual(fg.replace(/[^\d,]/g, ''), palette[i], `text colour ${i}`);
        assert.strictEqual(bg.replace(/[^\d,]/g, ''), i & 7 ? palette[i & 7] : '0,0,0,0',
                           `background ${i & 7}`);
      });
      assert.strictEqual(look.grid_background.replace(/[^\d,]/g, ''), '0,0,0', 'the grid is black');
      assert.deepStrictEqual(look.animations, ['blink', 'cursor'], 'blinking text and cursor');
      look.tops.forEach((top, r) => {
        assert.ok(Math.abs(top - look.tops[0] - r * look.height) < 0.01, `row ${r} at ${top}`);
      });
      assert.strictEqual(look.height, Math.round(look.height), 'rows are whole pixels tall');
      // Firefox rounds the font's ascent and descent up each: a run may reach a pixel into the
      // next row, which draws over it, but never falls short of its own.
      assert.ok(look.span_height > look.height - 0.5 && look.span_height < look.height + 1.5,
                `a run's background fills its row (${look.span_height} of ${look.height})`);
      assert.ok(look.font, 'the inlined font has the glyphs');
      assert.strictEqual(look.cursors, 0, 'the menu hides the cursor');
      // The grid keeps its shape as the window changes.
      await page.setViewport({ width: 1600, height: 900 });
      // (Once the page has had the resize event.)
      await page.evaluate(() => new Promise((resolve) =>
        requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const wide = await page.$eval('#grid', (g) => g.getBoundingClientRect().toJSON());
      assert.ok(wide.width > look.width && wide.height <= 900 && wide.width <= 1600,
                `grows: ${JSON.stringify(wide)}, was ${look.width} wide`);
      assert.ok(Math.abs(wide.width / wide.height - look.width / (look.height * 25)) < 0.02,
                'keeps its shape');
    });

    if (picture)
      await check('the picture of the README', (context) => take_picture(context, page_url, watch));

    const outside = requests.filter((u) => !/^(file|data|blob):/.test(u));
    if (outside.length) {
      ++run.failed;
      console.log('FAIL: requests that leave the file: ' + outside.join(', '));
    } else {
      console.log(`ok: ${requests.length} requests, every one to file:, data: or blob:`);
    }
  });
}

run_main(main);
