// The browser's storage as a settings file: whatever IndexedDB holds under the settings key
// (junk, nothing, a value of another kind, a very long one, a record of the wrong shape) is
// handled as the same content in quorlix.cfg would be, cell for cell against the program's own
// screen for that file, and the storage works again after the next save; a storage that throws
// on every write leaves a running page and a notice, and a colour save that says nothing was
// kept; a storage that fails a save's write (the request's error, the transaction given up) makes
// the save say so too; a reload in the middle of a save finds the old settings or the new ones. Never a blank or stopped page, never an error in it.
//
// usage: node storage_test.js PAGE QUORLIX_SCREENS
'use strict';

const assert = require('assert');
const puppeteer = require('puppeteer-core');
const { keys_for, read_grid, wait_idle, open_page, program_screen, screen_differences,
        start_checks, finish_checks, run_main } = require('./page_lib');

const [page_file, screens] = process.argv.slice(2, 4);
const colour_cfg = '1 14 48 3 4 132 1 ';
const mono_cfg = '2 7 112 15 7 143 7 ';

function expect_screen(name, want, got) {
  const bad = screen_differences(want, got);
  if (bad.length) {
    const rows = got.text.map((r, i) => String(i).padStart(2) + ' |' + r.join('') + '|').join('\n');
    throw new Error(`${name}: ${bad.length} cells differ\n  ${bad.slice(0, 12).join('\n  ')}\n` +
                    `the page shows:\n${rows}`);
  }
}

// Values put under the settings key, built in the page (a Date or a typed array cannot cross
// into it as an argument), and the file whose screen each must give: `cfg` for quorlix_screens,
// whose junk stands for any invalid file (each gives the note and the monitor question).
const stored_cases = [
  { name: 'a record of junk bytes', make: "record(bytes('Shopping: milk, eggs'))", cfg: 'junk' },
  { name: 'a text of junk, not a record', make: "'Shopping: milk, eggs'", cfg: 'junk' },
  { name: 'a text that is a settings line', make: `'${mono_cfg}'`, cfg: mono_cfg },
  { name: 'an empty text', make: "''", cfg: '' },
  { name: 'an empty record', make: "record(new Uint8Array(0))", cfg: '' },
  { name: 'a number', make: '42', cfg: '' },
  { name: 'null', make: 'null', cfg: '' },
  { name: 'a record with fields of the wrong types',
    make: "({ timestamp: 'yesterday', mode: 'file', contents: 7 })", cfg: '' },
  { name: 'a record whose contents are a text',
    make: `({ timestamp: new Date(), mode: 33188, contents: '${colour_cfg}' })`, cfg: colour_cfg },
  { name: 'a directory at the settings key', make: '({ timestamp: new Date(), mode: 16877 })',
    cfg: '' },
  { name: 'a very long text of digits', make: "'7'.repeat(8 << 20)", cfg: 'junk' },
  { name: 'a settings line and eight megabytes of notes',
    make: `record(bytes('${mono_cfg}\\n' + 'n'.repeat(8 << 20)))`, cfg: mono_cfg },
  { name: 'junk under other keys beside a settings line',
    make: `record(bytes('${mono_cfg}'))`, others: true, cfg: mono_cfg },
];

// Puts `make` under the settings key (and, with `others`, junk under keys of no file), in the
// database the page's file system keeps.
async function store(page, make, others) {
  await page.evaluate(async (make, others) => {
    const bytes = (text) => new TextEncoder().encode(text);
    const record = (contents) => ({ timestamp: new Date(), mode: 33188, contents });
    const value = eval(make); // eslint-disable-line no-eval
    await new Promise((resolve, reject) => {
      const open = indexedDB.open('/quorlix');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const transaction = open.result.transaction(['FILE_DATA'], 'readwrite');
        const files = transaction.objectStore('FILE_DATA');
        files.put(value, '/quorlix/quorlix.cfg');
        if (others) {
          files.put('junk', 5);
          files.put({ timestamp: 3, mode: 33188, contents: 'junk' }, '/quorlix/notes');
          files.put(record(bytes('1 2 3')), '/elsewhere/quorlix.cfg');
        }
        transaction.oncomplete = () => {
          open.result.close();
          resolve();
        };
        transaction.onerror = () => reject(transaction.error);
      };
    });
  }, make, Boolean(others));
}

async function saved(page) {
  await wait_idle(page);
  await page.waitForFunction(() => !window.quorlix_page.saving());
}

async function main() {
  const run = await start_checks(puppeteer, page_file, 'storage');
  const { url: page_url, browser, watch, check } = run;
  const notice = (page) => page.$eval('#notice', (n) => n.textContent);

  await finish_checks(run, 'storage', async () => {
    for (const c of stored_cases) {
      await check('stored: ' + c.name, async (context) => {
        const page = await open_page(context, page_url, watch);
        await store(page, c.make, c.others);
        await page.reload();
        await wait_idle(page);
        expect_screen('as the same quorlix.cfg', program_screen(screens, c.cfg, []),
                      await read_grid(page));
        assert.strictEqual(await notice(page), '', 'the notice line is empty');
        assert.strictEqual(await page.evaluate(() => window.quorlix_page.storage()), true,
                           'the storage is kept');
        // Answered (or already valid), saved, and read back without a question.
        const valid = c.cfg === mono_cfg || c.cfg === colour_cfg;
        if (!valid) await keys_for(page, ['Enter']);
        await saved(page);
        await page.reload();
        await wait_idle(page);
        expect_screen('after the next reload', program_screen(screens, valid ? c.cfg : colour_cfg, []),
                      await read_grid(page));
      });
    }

    await check('a storage that throws on every write', async (context) => {
      const page = await context.newPage();
      watch(page);
      await page.evaluateOnNewDocument(() => {
        const full = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
        for (const name of ['put', 'add', 'delete', 'clear']) IDBObjectStore.prototype[name] = full;
        IDBCursor.prototype.update = full;
        IDBCursor.prototype.delete = full;
      });
      await page.goto(page_url);
      await wait_idle(page);
      expect_screen('the monitor question', program_screen(screens, 'none', []), await read_grid(page));
      await keys_for(page, ['Enter']);
      await saved(page);
      expect_screen('the main menu', program_screen(screens, 'none', ['Enter']), await read_grid(page));
      assert.match(await notice(page), /storage/, 'the notice line says the settings are not kept');
      // A colour save goes on in memory and says that nothing was kept, and the page keeps
      // running.
      const keys = ['Up', 'Up', 'Enter', 'Enter', 'Enter', 'Up', 'Enter'];
      await keys_for(page, keys);
      await wait_idle(page);
      expect_screen('a colour save the storage refused',
                    program_screen(screens, 'none', ['Enter', ...keys], ['--not-kept']),
                    await read_grid(page));
      assert.ok(!(await read_grid(page)).text[23].join('').includes('updated'),
                'the status line does not say the file was updated');
      await page.reload();
      await wait_idle(page);
      expect_screen('asked again after a reload', program_screen(screens, 'none', []),
                    await read_grid(page));
    });

    // The storage takes the first save and gives up the write of the next one (as a full disk
    // does when the transaction commits): that save says nothing was kept, and the storage keeps
    // the settings of the first.
    await check('a storage that gives up a save\'s write', async (context) => {
      const page = await open_page(context, page_url, watch);
      await keys_for(page, ['Enter']);
      await saved(page);
      await page.evaluate(() => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function () {
          const request = put.apply(this, arguments);
          this.transaction.abort();
          return request;
        };
      });
      const keys = ['Up', 'Up', 'Enter', 'Enter', 'Enter', 'Up', 'Enter'];
      await keys_for(page, keys);
      await wait_idle(page);
      expect_screen('a colour save the storage gave up',
                    program_screen(screens, 'none', ['Enter', ...keys], ['--not-kept']),
                    await read_grid(page));
      await page.reload();
      await wait_idle(page);
      expect_screen('the first settings after a reload', program_screen(screens, colour_cfg, []),
                    await read_grid(page));
    });

    // A save writes the storage twice (the program flushes the new file, then the directory once
    // the file is renamed over the old one): the page dies as one of those writes begins, or a
    // few ms after the last has begun, and is loaded again.
    await check('a reload in the middle of a save: the old settings or the new', async () => {
      const old_screen = program_screen(screens, colour_cfg, []);
      const new_screen = program_screen(screens, '1 1 48 3 4 132 1 ', []);
      const outcomes = { old: 0, new: 0 };
      const rounds = [[1, -1], [2, -1], [2, 0], [2, 1], [2, 3]];
      for (const [nth, delay] of rounds) {
        const context = await browser.createBrowserContext();
        try {
          const page = await open_page(context, page_url, watch);
          page.setDefaultTimeout(10000);
          await keys_for(page, ['Enter']);
          await saved(page);
          // Color Modification, Menu text color, Blue; the last key (Return to main menu) saves.
          await keys_for(page, ['Up', 'Up', 'Enter', 'Enter', 'Enter', 'Up']);
          await wait_idle(page);
          const navigation = page.waitForNavigation();
          await page.evaluate((nth, delay) => {
            // The page dies there: that write is given up (when it has not been made yet), no
            // later one is begun, and the page is loaded again.
            const transaction = IDBDatabase.prototype.transaction;
            let writes = 0, dead = false;
            IDBDatabase.prototype.transaction = function (names, mode) {
              if (dead) throw new DOMException('The page is gone.', 'InvalidStateError');
              const started = transaction.apply(this, arguments);
              if (mode === 'readwrite' && ++writes === nth) {
                const die = () => {
                  dead = true;
                  try {
                    started.abort();
                  } catch (e) {
                    // It was made already.
                  }
                  location.reload();
                };
                if (delay < 0) die();
                else setTimeout(die, delay);
              }
              return started;
            };
            document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true,
                                                                  cancelable: true }));
          }, nth, delay);
          await navigation;
          await wait_idle(page);
          const got = await read_grid(page);
          const is_old = screen_differences(old_screen, got).length === 0;
          const is_new = screen_differences(new_screen, got).length === 0;
          assert.ok(is_old || is_new, `write ${nth}, ${delay} ms: neither the old settings nor ` +
                    'the new:\n' + got.text.map((r) => r.join('')).join('\n'));
          outcomes[is_old ? 'old' : 'new'] += 1;
          // Nothing of the cut save is left in the storage once the page has started again.
          await saved(page);
          const keys = await page.evaluate(() => new Promise((resolve) => {
            const open = indexedDB.open('/quorlix');
            open.onsuccess = () => {
              const request = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA')
                  .getAllKeys();
              request.onsuccess = () => {
                open.result.close();
                resolve(request.result);
              };
            };
          }));
          assert.deepStrictEqual(keys, ['/quorlix/quorlix.cfg'], `write ${nth}: stored keys`);
        } catch (e) {
          e.message = `write ${nth}, ${delay} ms: ${e.message}`;
          throw e;
        } finally {
          await context.close();
        }
      }
      console.log(`   the old settings after ${outcomes.old} reloads, the new after ${outcomes.new}`);
    });
  });
}

run_main(main);
