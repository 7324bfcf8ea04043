// What a screen reader gets of the page, in headless Chromium: the accessibility tree (the
// DevTools protocol's Accessibility domain) shows the menu that reads the keys as a focused list
// box whose selected option follows the highlight, a field as a text box named by its prompt
// with the typed text as its value, each result line and status-line message in a polite live
// region, help and plot windows as dialogs with their titles, and none of the box lines (which
// stay in the grid's text for copying). The element that has the focus never leaves while it has
// it: the new menu, field or window takes the focus first. axe-core, inlined by this test alone, finds nothing
// wrong on the main menu, a field, a result, help and a plot. The page has its heading, language,
// description, and a title that names what is on the screen.
//
// usage: node a11y_test.js PAGE
'use strict';

const assert = require('assert');
const fs = require('fs');
const puppeteer = require('puppeteer-core');
const { keys_for, wait_idle, open_page, start_checks, finish_checks, run_main } =
    require('./page_lib');

const page_file = process.argv[2];

// From the first run's monitor question: Classical Physics, Newtons Second Law, solved for the
// mass, with 9.8 and 686.
const to_field = ['Enter', 'Enter', 'Up', 'Up', 'Right', 'Enter', 'Down', 'Enter'];
const newton = to_field.concat(['=9.8', 'Enter', '=686', 'Enter']);
// Math Functions, the quadratic solver with 1, -3 and 2, and its plot.
const quadratic = ['Enter', 'Down', 'Down', 'Down', 'Down', 'Enter', 'Down', 'Down', 'Enter', '=1',
                   'Enter', '=-3', 'Enter', '=2', 'Enter'];

// The whole accessibility tree, as assistive technology gets it: each node with its role, name,
// value, properties and children.
async function ax_tree(page) {
  const cdp = await page.createCDPSession();
  try {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const by_id = new Map(nodes.map((n) => [n.nodeId, n]));
    const shape = (n) => {
      const props = {};
      for (const p of n.properties || []) props[p.name] = p.value.value;
      return {
        role: n.role ? n.role.value : '',
        name: n.name ? n.name.value : '',
        value: n.value ? n.value.value : undefined,
        ignored: n.ignored,
        props,
        children: (n.childIds || []).map((id) => by_id.get(id)).filter(Boolean).map(shape),
      };
    };
    return shape(nodes.find((n) => !n.parentId));
  } finally {
    await cdp.detach();
  }
}

function all_nodes(tree) {
  const out = [];
  const walk = (n) => {
    if (!n.ignored) out.push(n);
    n.children.forEach(walk);
  };
  walk(tree);
  return out;
}

// What a screen reader reads in a node: the text of the unignored text nodes under it.
function text_of(node) {
  return all_nodes(node).filter((n) => n.role === 'StaticText').map((n) => n.name).join('\n');
}

function only(nodes, what) {
  assert.strictEqual(nodes.length, 1, `one ${what}, found ${nodes.length}`);
  return nodes[0];
}

// The list box that has the focus, with its options and the one selected.
async function focused_list(page) {
  const tree = await ax_tree(page);
  const list = only(all_nodes(tree).filter((n) => n.role === 'listbox'), 'list box');
  assert.strictEqual(list.props.focused, true, `the list box "${list.name}" has the focus`);
  const options = all_nodes(list).filter((n) => n.role === 'option');
  const selected = options.filter((o) => o.props.selected === true);
  assert.strictEqual(selected.length, 1, `one selected option of ${options.length}`);
  const active = await page.evaluate(() => {
    const list = document.querySelector('[role=listbox]');
    const id = list.getAttribute('aria-activedescendant');
    return id ? document.getElementById(id).textContent : null;
  });
  assert.strictEqual(active, selected[0].name, 'aria-activedescendant is the selected option');
  return { name: list.name, options: options.map((o) => o.name), selected: selected[0].name };
}

async function axe_check(page, what) {
  await page.evaluate(fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document);
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.help}; ` +
                                        v.nodes.slice(0, 3).map((n) => n.target.join(' '))
                                            .join(', '));
  });
  assert.deepStrictEqual(violations, [], `axe on ${what}:\n  ${violations.join('\n  ')}`);
}

const drawing = /[\u2500-\u259f\u2800-\u28ff\u25ba\u25c4\u25b2\u25bc]/;

async function main() {
  const run = await start_checks(puppeteer, page_file, 'a11y', { chromium_only: true });
  const { url: page_url, watch, check } = run;
  const at = async (context, keys) => {
    const page = await open_page(context, page_url, watch);
    await keys_for(page, keys);
    await wait_idle(page);
    return page;
  };

  await finish_checks(run, 'accessibility', async () => {
    await check('menus are list boxes whose selected option follows the highlight',
                async (context) => {
      const page = await at(context, []);
      let list = await focused_list(page);
      assert.strictEqual(list.name, 'Pick Monitor');
      assert.deepStrictEqual(list.options, ['Color Monitor', 'Monochrome Monitor', 'EGA Monitor']);
      assert.strictEqual(list.selected, 'Color Monitor');
      assert.strictEqual(await page.title(), 'Pick Monitor - QUORLIX');
      await keys_for(page, ['Enter']);
      await wait_idle(page);
      list = await focused_list(page);
      assert.strictEqual(list.name, 'Main Menu');
      assert.strictEqual(list.options.length, 9);
      assert.strictEqual(list.selected, 'Classical Physics');
      assert.strictEqual(await page.title(), 'Main Menu - QUORLIX');
      for (const [key, want] of [['Down', 'Relativity Physics'], ['Down', 'Electrostatics'],
                                 ['Up', 'Relativity Physics'], ['Up', 'Classical Physics'],
                                 ['Up', 'Quit']]) {
        await keys_for(page, [key]);
        await wait_idle(page);
        const now = await focused_list(page);
        assert.ok(now.selected.startsWith(want), `after ${key}: ${now.selected}, want ${want}`);
      }
      // Settings kept: the next visit opens on the main menu, Classical Physics selected.
      await page.waitForFunction(() => !window.quorlix_page.saving());
      await page.reload();
      await wait_idle(page);
      list = await focused_list(page);
      assert.deepStrictEqual([list.name, list.selected], ['Main Menu', 'Classical Physics']);
    });

    // Each element that leaves (a menu replaced, a field done, a window closed or a menu covered
    // by one) leaves after the focus has moved on: removing or hiding the focused element drops
    // the focus to the page, and a screen reader then moves without a word. An observer notes
    // every removal or hiding in the layer that finds the focus on nothing.
    await check('the focused element never leaves while it has the focus', async (context) => {
      const page = await at(context, []);
      await page.evaluate(() => {
        window.focus_dropped = [];
        const layer = document.getElementById('a11y');
        new MutationObserver((records) => {
          const now = document.activeElement;
          if (now && now !== document.body && now.isConnected) return;
          for (const r of records) {
            const what = r.type === 'attributes' ? [r.target] : [...r.removedNodes];
            for (const e of what)
              window.focus_dropped.push(`${e.getAttribute('role') || e.tagName} ` +
                                        `"${e.getAttribute('aria-label') || ''}"`);
          }
        }).observe(layer, { subtree: true, childList: true, attributes: true,
                            attributeFilter: ['hidden'] });
      });
      // What has the focus after each step: the monitor question to the main menu, a topic menu,
      // its Variable to Solve menu, both fields, help over the field and back, the result, the
      // next pass, help over a menu and back, and the way back to the main menu.
      const focused = () => page.evaluate(() => {
        const e = document.activeElement;
        return `${e.getAttribute('role') || e.tagName}: ${e.getAttribute('aria-label') || ''}`;
      });
      for (const [keys, want] of [
        [['Enter'], 'listbox: Main Menu'],
        [['Enter'], 'listbox: Classical Physics'],
        [['Up', 'Up', 'Right', 'Enter'], 'listbox: Variable to Solve'],
        [['Down', 'Enter'], 'INPUT: Enter acceleration (9.8) :'],
        [['=9.8', 'Enter'], 'INPUT: Enter Force (Newtons) :'],
        [['F1'], 'DIALOG: Help'],
        [['Down', 'Up'], 'DIALOG: Help'],
        [['Escape'], 'INPUT: Enter Force (Newtons) :'],
        [['=686', 'Enter'], 'application: QUORLIX: Newtons Second Law - F=ma'],
        [['y'], 'listbox: Variable to Solve'],
        [['F1'], 'DIALOG: Help'],
        [['Escape'], 'listbox: Variable to Solve'],
        [['Escape'], 'listbox: Classical Physics'],
        [['Escape'], 'listbox: Main Menu'],
      ]) {
        await keys_for(page, keys);
        await wait_idle(page);
        assert.strictEqual(await focused(), want, `after ${keys.join(' ')}`);
        assert.deepStrictEqual(await page.evaluate(() => window.focus_dropped), [],
                               `the focus dropped to the page after ${keys.join(' ')}`);
      }
    });

    await check('a two-column menu, and an option chosen by a screen reader', async (context) => {
      const page = await at(context, ['Enter', 'Enter']);
      let list = await focused_list(page);
      assert.strictEqual(list.name, 'Classical Physics');
      assert.strictEqual(list.options.length, 17);
      await keys_for(page, ['Right', 'Down']);
      await wait_idle(page);
      list = await focused_list(page);
      assert.strictEqual(list.selected, list.options[3], 'Right then Down: the fourth item');
      // A screen reader's activation of an option clicks it: the item is chosen.
      await page.evaluate(() => {
        const option = [...document.querySelectorAll('[role=option]')]
            .find((o) => o.textContent.startsWith('Newtons Second Law'));
        option.click();
      });
      await wait_idle(page);
      list = await focused_list(page);
      assert.strictEqual(list.name, 'Variable to Solve');
      assert.strictEqual(await page.title(), 'Variable to Solve - QUORLIX');
    });

    await check('focus left on a control of the page stays there; the moves are said',
                async (context) => {
      const page = await at(context, ['Enter']);
      // A button beside the grid, as an on-screen key is.
      await page.evaluate(() => {
        const button = document.createElement('button');
        button.textContent = 'a key';
        document.querySelector('main').appendChild(button);
        button.focus();
      });
      // (Not Enter nor Space: a focused button takes those as its own press. The new menu comes
      // from a screen reader's activation of the option, which leaves the focus alone.)
      await keys_for(page, ['Down', 'F1', 'Escape']);
      await wait_idle(page);
      await page.evaluate(() => [...document.querySelectorAll('[role=option]')]
          .find((o) => o.textContent === 'Relativity Physics').click());
      await wait_idle(page);
      assert.strictEqual(await page.evaluate(() => document.activeElement.textContent), 'a key');
      const said = await page.$$eval('[role=log] p', (ps) => ps.map((p) => p.textContent));
      // (The page's first menu is said too, with its name.)
      assert.deepStrictEqual(said, ['Pick Monitor: Color Monitor', 'Relativity Physics', 'Help',
                                    'Relativity: Kinetic Energy']);
    });

    await check('the farewell leaves no menu behind; the restart has one again', async (context) => {
      const page = await at(context, ['Enter']);
      await keys_for(page, ['Escape']);
      await page.waitForFunction(() => window.quorlix_page.ended());
      await wait_idle(page);
      const tree = await ax_tree(page);
      assert.strictEqual(all_nodes(tree).filter((n) => n.role === 'listbox').length, 0);
      assert.strictEqual(await page.title(), 'QUORLIX');
      assert.match(text_of(all_nodes(tree).find((n) => n.role === 'status')), /start it again/);
      await page.keyboard.press('x');
      await wait_idle(page);
      const list = await focused_list(page);
      assert.deepStrictEqual([list.name, list.selected], ['Main Menu', 'Classical Physics']);
    });

    await check('a field is a text box named by its prompt, its value the typed text',
                async (context) => {
      const page = await at(context, to_field.concat(['=9.8']));
      const tree = await ax_tree(page);
      const box = only(all_nodes(tree).filter((n) => n.role === 'textbox'), 'text box');
      assert.strictEqual(box.name, 'Enter acceleration (9.8) :');
      assert.strictEqual(box.value, '9.8');
      assert.strictEqual(box.props.focused, true, 'the field has the focus');
      assert.strictEqual(all_nodes(tree).filter((n) => n.role === 'listbox').length, 0,
                         'no menu reads the keys');
      // Left steps back onto the 8: the caret is where the cursor is.
      await keys_for(page, ['Left']);
      await wait_idle(page);
      const caret = await page.evaluate(() => document.querySelector('#a11y input').selectionStart);
      assert.strictEqual(caret, 2);
    });

    await check('each result line and message is said in a polite live region',
                async (context) => {
      const page = await at(context, newton);
      const tree = await ax_tree(page);
      const log = only(all_nodes(tree).filter((n) => n.props.live === 'polite' &&
                                                     n.role === 'log'), 'live log');
      const said = text_of(log).split('\n');
      assert.deepStrictEqual(said.slice(-2), [
        'Mass : 70.00 kilograms',
        'Press (y) to do another calc (n) to return to previous menu.',
      ]);
      assert.strictEqual(said.filter((s) => s === 'Mass : 70.00 kilograms').length, 1);
      // Both lines of that screen arrive as one addition to the region: a reader that takes only
      // the newest of several additions at once (Orca in Firefox) still says the result.
      const added = await page.$$eval('[role=log] > *', (all) =>
        all.map((e) => [...e.children].map((p) => p.textContent)));
      assert.deepStrictEqual(added[added.length - 1], [
        'Mass : 70.00 kilograms',
        'Press (y) to do another calc (n) to return to previous menu.',
      ]);
      assert.strictEqual(await page.title(), 'Newtons Second Law - F=ma - QUORLIX');
      // The status line itself is not a second live region saying it all again.
      const live = all_nodes(tree).filter((n) => n.props.live && n.props.live !== 'off' &&
                                                 n.role !== 'StaticText' && n.role !== 'paragraph');
      assert.deepStrictEqual(live.map((n) => n.role).sort(), ['log', 'status']);
      // y: another pass, Mass chosen again; its new result is said once more.
      await keys_for(page, ['y']);
      await wait_idle(page);
      await page.evaluate(() => [...document.querySelectorAll('[role=option]')]
                                    .find((o) => o.textContent === 'Mass').click());
      await keys_for(page, ['=9.8', 'Enter', '=686', 'Enter']);
      await wait_idle(page);
      const again = text_of(only(all_nodes(await ax_tree(page)).filter((n) => n.role === 'log'),
                                 'live log')).split('\n');
      assert.strictEqual(again.filter((s) => s === 'Mass : 70.00 kilograms').length, 2);
    });

    await check('help is a dialog with its title, alone read while open', async (context) => {
      const page = await at(context, to_field.concat(['=9.8', 'F1']));
      let tree = await ax_tree(page);
      let dialog = only(all_nodes(tree).filter((n) => n.role === 'dialog'), 'dialog');
      assert.strictEqual(dialog.name, 'Help');
      assert.strictEqual(dialog.props.focused, true, 'the dialog has the focus');
      assert.strictEqual(dialog.props.modal, true);
      assert.match(text_of(dialog), /F1, \? or Esc: close$/);
      assert.strictEqual(await page.title(), 'Help - QUORLIX');
      // Under the window nothing else is read: not the grid, not the field (only the messages
      // said before, kept to read back).
      const grid = all_nodes(tree).find((n) => n.name === 'QUORLIX screen');
      const log = all_nodes(all_nodes(tree).find((n) => n.role === 'log'));
      const outside = all_nodes(grid).filter((n) => n.role === 'StaticText' && n.name.trim() &&
                                                    !all_nodes(dialog).includes(n) &&
                                                    !log.includes(n));
      assert.deepStrictEqual(outside.map((n) => n.name), []);
      assert.strictEqual(all_nodes(tree).filter((n) => n.role === 'textbox').length, 0);
      // Scrolled, it reads what it shows, and says the lines that came in.
      const before = text_of(dialog);
      const lines = () => page.$$eval('#a11y dialog div p',
                                      (ps) => ps.map((p) => p.textContent));
      const shown = await lines();
      await keys_for(page, ['Down']);
      await wait_idle(page);
      dialog = only(all_nodes(await ax_tree(page)).filter((n) => n.role === 'dialog'), 'dialog');
      assert.notStrictEqual(text_of(dialog), before, 'the text scrolled');
      const now = await lines();
      const news = await page.$eval('#a11y dialog [aria-live=polite]', (p) => p.textContent);
      assert.deepStrictEqual([news], now.filter((line) => line.trim() && !shown.includes(line)),
                             'Down: the one line that came in is said');
      await keys_for(page, ['Escape']);
      await wait_idle(page);
      tree = await ax_tree(page);
      assert.strictEqual(all_nodes(tree).filter((n) => n.role === 'dialog').length, 0);
      const box = only(all_nodes(tree).filter((n) => n.role === 'textbox'), 'text box');
      assert.deepStrictEqual([box.props.focused, box.value], [true, '9.8'], 'back in the field');
    });

    await check('a plot is a dialog with its title, saying what it draws', async (context) => {
      const plot = await at(context, quadratic.concat(['F2']));
      const dialog = only(all_nodes(await ax_tree(plot)).filter((n) => n.role === 'dialog'), 'dialog');
      assert.strictEqual(dialog.name, 'y = 1.00x² - 3.00x + 2.00');
      assert.match(text_of(dialog), /^Across: x, from .* to /m);
      assert.match(text_of(dialog), /F2 or Esc: close$/);
    });

    for (const [what, keys] of [['the main menu', ['Enter']], ['a result', newton],
                                ['help', to_field.concat(['F1'])]]) {
      await check('box lines are out of the tree and in the text to copy: ' + what,
                  async (context) => {
        const page = await at(context, keys);
        const tree_text = all_nodes(await ax_tree(page)).map((n) => n.name).join('\n');
        assert.ok(!drawing.test(tree_text), `box lines in the tree: ${tree_text.match(drawing)}`);
        const { copied, rows } = await page.evaluate(() => {
          const selection = window.getSelection();
          selection.selectAllChildren(document.getElementById('grid'));
          return { copied: selection.toString(),
                   rows: [...document.querySelectorAll('.row')].map((r) => r.textContent) };
        });
        // The rows as they are drawn, frame and all, and nothing of the layer over them.
        assert.match(copied, /^╔═+╗\n/, 'the frame is copied with the text');
        assert.strictEqual(copied, rows.join('\n'));
      });
    }

    await check('the page: heading, language, description, title', async (context) => {
      const page = await at(context, ['Enter']);
      const head = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        description: document.querySelector('meta[name=description]').content,
        h1: [...document.querySelectorAll('h1')].map((h) => h.textContent),
      }));
      assert.strictEqual(head.lang, 'en');
      assert.match(head.description, /physics/);
      assert.deepStrictEqual(head.h1.length, 1);
      assert.match(head.h1[0], /QUORLIX/);
      const headings = all_nodes(await ax_tree(page)).filter((n) => n.role === 'heading');
      assert.strictEqual(headings.length, 1, 'the heading is read');
    });

    await check('typed text from an on-screen keyboard reaches the field', async (context) => {
      const page = await at(context, to_field);
      await page.evaluate(() => {
        const input = document.querySelector('#a11y input');
        for (const data of ['4', '.', '9'])
          input.dispatchEvent(new InputEvent('beforeinput', {
            data, inputType: 'insertText', bubbles: true, cancelable: true,
          }));
      });
      await page.waitForFunction(() => document.querySelector('#a11y input') &&
                                       document.querySelector('#a11y input').value === '4.9');
    });

    for (const [what, keys] of [['the monitor question', []], ['the main menu', ['Enter']],
                                ['a field', to_field.concat(['=9.8'])], ['a result', newton],
                                ['help', to_field.concat(['F1'])],
                                ['a plot', quadratic.concat(['F2'])]]) {
      await check('axe: ' + what, async (context) => axe_check(await at(context, keys), what));
    }
  });
}

run_main(main);
