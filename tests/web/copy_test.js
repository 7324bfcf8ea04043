// F3 and the keypad's Copy button on the page: at a result they put its text (the page, the
// values typed, the result and the working) on the browser's clipboard where the page may write
// it (Chromium with the permission granted), leaving the grid as it was but for the status line;
// where the browser refuses the write, the same text is shown selected under the page until the
// next key, and the status line says so.
//
// usage: node copy_test.js PAGE
'use strict';

const assert = require('assert');
const puppeteer = require('puppeteer-core');
const { keys_for, read_grid, wait_idle, open_page, start_checks, finish_checks, run_main } =
    require('./page_lib');

const page_file = process.argv[2];

// Newton's second law solved for the mass: 9.8 m/s² and 686 N give 70.00 kg.
const to_result = ['Enter', 'Enter', 'Up', 'Up', 'Right', 'Enter', 'Down', 'Enter', '=9.8', 'Enter',
                   '=686', 'Enter'];
// The block after its first line, the date and time.
const block_body = [
  'Newtons Second Law - F=ma: SOLVE FOR MASS',
  '  Enter acceleration (9.8) : 9.8 m/s²',
  '  Enter Force   (Newtons)  : 686 Newtons',
  '  Mass             : 70.00 kilograms',
  'With your numbers:',
  '  m = F / a = 686 N / 9.8 m/s² = 70.00 kg',
  '',
].join('\n');

function check_block(text) {
  const stamp = /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4}\n/.exec(text);
  assert.ok(stamp, 'the copy begins with the date and time: ' + JSON.stringify(text));
  assert.strictEqual(text.slice(stamp[0].length), block_body);
}

const row_text = (grid, r) => grid.text[r].join('');

// Every row but the status line (23) as it was, and the status line saying `said`.
function check_page(before, after, said) {
  for (let r = 0; r < 25; ++r) {
    if (r === 23) continue;
    assert.strictEqual(row_text(after, r), row_text(before, r), 'row ' + r + ' changed');
    assert.deepStrictEqual(after.attrs[r], before.attrs[r], 'the colours of row ' + r + ' changed');
  }
  assert.ok(row_text(after, 23).includes('MESSAGES >> ' + said), row_text(after, 23));
}

async function at_result(context, url, watch) {
  const page = await open_page(context, url, watch);
  await page.bringToFront();
  await keys_for(page, to_result);
  await wait_idle(page);
  return page;
}

const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());

async function main() {
  const run = await start_checks(puppeteer, page_file, 'copy', { chromium_only: true });
  // The page is opened from a file: the grant is for file URLs.
  const grant = (context) =>
    context.overridePermissions('file://', ['clipboard-read', 'clipboard-write',
                                            'clipboard-sanitized-write']);
  await finish_checks(run, 'copy', async () => {
    await run.check('F3 at a result puts its text on the clipboard, the page unchanged',
                    async (context) => {
      await grant(context);
      const page = await at_result(context, run.url, run.watch);
      const before = await read_grid(page);
      assert.ok(row_text(before, 23).includes('Press (y)'), row_text(before, 23));
      await page.keyboard.press('F3');
      await wait_idle(page);
      check_page(before, await read_grid(page), 'Copied to the clipboard.');
      check_block(await clipboard(page));
      assert.strictEqual(await page.$('#copy-text'), null, 'a text to copy by hand is shown');
      // The next key answers the prompt as always: n goes back to the menu.
      await page.keyboard.press('n');
      await wait_idle(page);
      assert.ok((await read_grid(page)).text.some((row) => row.join('').includes('Classical Physics')),
                'n after F3 did not go back to the menu');
    });

    await run.check("the keypad's Copy button copies the same text", async (context) => {
      await grant(context);
      const page = await at_result(context, run.url, run.watch);
      const before = await read_grid(page);
      await page.evaluate(() => navigator.clipboard.writeText(''));
      if (await page.$('#keypad button[data-key="copy"]') === null)
        await page.click('#keypad-toggle');
      await page.click('#keypad button[data-key="copy"]');
      await wait_idle(page);
      check_block(await clipboard(page));
      const after = await read_grid(page);
      assert.ok(row_text(after, 23).includes('Copied to the clipboard.'), row_text(after, 23));
      for (const r of [4, 5, 11, 12, 17]) assert.strictEqual(row_text(after, r), row_text(before, r));
    });

    await run.check('where the browser refuses the write, the text is shown to copy by hand',
                    async (context) => {
      const page = await context.newPage();
      run.watch(page);
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, 'clipboard', {
          value: { writeText: () => Promise.reject(new DOMException('refused', 'NotAllowedError')) },
        });
      });
      await page.goto(run.url);
      await wait_idle(page);
      await keys_for(page, to_result);
      await wait_idle(page);
      const before = await read_grid(page);
      await page.keyboard.press('F3');
      await wait_idle(page);
      check_page(before, await read_grid(page), 'Copy the text shown below the page.');
      const shown = await page.evaluate(() => {
        const area = document.getElementById('copy-text');
        if (!area) return null;
        const box = area.getBoundingClientRect();
        return { value: area.value, from: area.selectionStart, to: area.selectionEnd,
                 focused: document.activeElement === area, visible: box.width > 0 && box.height > 0 };
      });
      assert.ok(shown, 'no text to copy is shown');
      check_block(shown.value);
      assert.ok(shown.visible && shown.focused, JSON.stringify(shown));
      assert.deepStrictEqual([shown.from, shown.to], [0, shown.value.length], 'not all selected');
      // Ctrl+C is the browser's; the next key the program takes puts the text away and answers.
      await page.keyboard.down('Control');
      await page.keyboard.press('c');
      await page.keyboard.up('Control');
      assert.notStrictEqual(await page.$('#copy-text'), null, 'Ctrl+C put the text away');
      await page.keyboard.press('n');
      await wait_idle(page);
      assert.strictEqual(await page.$('#copy-text'), null, 'the text stays after the next key');
      assert.ok((await read_grid(page)).text.some((row) => row.join('').includes('Classical Physics')),
                'n did not go back to the menu');
    });
  });
}

run_main(main);
