// What a screen reader reads of the page: the program describes its screen before each wait for
// a key (web.cpp, from the screen library's notes), and this layer lays that description over the
// grid as elements of their own kinds: the menu that reads the keys as a list box whose options
// are its items and whose highlighted item is the one selected (aria-activedescendant on the
// focused list), the field being edited as a text field named by its prompt, help and plot
// windows as dialogs with their titles, and each result line and status-line message in a polite
// live region. The layer stands over the grid, transparent and out of the mouse's way, so what is
// touched or magnified is where it is drawn. In the grid the box lines (and the cells a list box
// or dialog stands for) are hidden from the accessibility tree, and stay selectable for copying.
'use strict';

Module.a11y = (function () {
  const rows = 25, cols = 80;
  // The results and messages kept in the live region, for reading back.
  const said_kept = 20;

  const layer = {
    grid: null,
    send: null,
    root: null,
    host: null,
    list: null,
    input: null,
    dialog: null,
    log: null,
    row_elements: [],
    pending: null,
    current: null,
    // What waits for the browser's next frame (see later()).
    later: [],
    shown: { menu: 0, field: 0, window: 0 },
    // The window, menu and highlighted item shown when the screen was drawn last.
    heard: { window: 0, menu: 0, selected: 0 },
    // The columns of each row that a list box stands for, as drawn last and as they are now:
    // 'from-to' or '', and now as numbers.
    drawn_masks: new Array(rows).fill(''),
    masks: new Array(rows).fill(''),
    ranges: new Array(rows).fill(null),
    // Rows with nothing to read (blank, or box lines only), and whether a window is open.
    silent_rows: new Array(rows).fill(true),
    hidden_rows: new Array(rows).fill(false),
    window_open: false,
  };

  // Glyphs that draw rather than say, as the program leaves them out of what it says: box lines
  // and block shades, the pointers either side of a title, scroll marks and a plot's dots.
  function is_drawing(text) {
    const u = text.codePointAt(0);
    return (u >= 0x2500 && u <= 0x259f) || (u >= 0x2800 && u <= 0x28ff) || u === 0x25ba ||
           u === 0x25c4 || u === 0x25b2 || u === 0x25bc;
  }

  function element(tag, attrs, parent) {
    const e = document.createElement(tag);
    for (const name of Object.keys(attrs)) e.setAttribute(name, attrs[name]);
    if (parent) parent.appendChild(e);
    return e;
  }

  // An element placed over the cells of a box [top, left, bottom, right], in per cent of the
  // rectangle `within` (the whole grid when not given).
  function place(e, box, within) {
    const [top, left] = within ? [within[0], within[1]] : [0, 0];
    const [h, w] = within ? [within[2] - within[0] + 1, within[3] - within[1] + 1] : [rows, cols];
    e.style.top = ((box[0] - top) * 100 / h) + '%';
    e.style.left = ((box[1] - left) * 100 / w) + '%';
    e.style.height = ((box[2] - box[0] + 1) * 100 / h) + '%';
    e.style.width = ((box[3] - box[1] + 1) * 100 / w) + '%';
  }

  // `send` gives the program a click on a cell (send.click(row, col)) or the key of a character
  // (send.char(ch)), as page.js turns them into its codes.
  function build(grid, row_elements, send) {
    layer.grid = grid;
    layer.row_elements = row_elements;
    layer.send = send;
    const root = layer.root = element('div', { id: 'a11y' }, grid);
    // What holds the focus while nothing of the screen's own does (a wait for any key, the
    // "Press (y)" prompt): an application, so a screen reader passes every key to the program.
    layer.host = element('div', { role: 'application', tabindex: '-1', 'aria-label': 'QUORLIX' },
                         root);
    place(layer.host, [23, 13, 23, 13]);
    layer.log = element('div', { role: 'log', 'aria-live': 'polite', 'aria-label': 'Messages' },
                        root);
    place(layer.log, [23, 14, 23, 78]);
  }

  // The description the program gives before it waits (JSON, as UTF-8 bytes); applied when the
  // screen is drawn.
  const decoder = new TextDecoder();
  function describe(bytes) {
    layer.pending = JSON.parse(decoder.decode(bytes));
  }

  // An attribute changed only when it changes: each change is news to a screen reader.
  function set(e, name, value) {
    if (e.getAttribute(name) !== value) e.setAttribute(name, value);
  }

  // What changes the field's text, the caret or the focus waits until just before the browser
  // lays out the new screen: done at once, it would lay out the page a second time within the
  // frame.
  function later(work) {
    if (!layer.later.length) requestAnimationFrame(() => {
      const all = layer.later;
      layer.later = [];
      for (const w of all) w();
    });
    layer.later.push(work);
  }

  // The focus follows what reads the keys, unless the user has put it on a control of the page
  // outside the grid (an on-screen key, say), where it stays; false then. A field's caret goes
  // where the cursor is.
  function focus(e, caret) {
    const now = document.activeElement;
    if (now && now !== document.body && !layer.grid.contains(now)) return false;
    later(() => {
      if (!e.isConnected) return;
      if (document.activeElement !== e) e.focus({ preventScroll: true });
      if (caret !== null && (e.selectionStart !== caret || e.selectionEnd !== caret))
        e.setSelectionRange(caret, caret);
    });
    return true;
  }

  // ---- The menu -------------------------------------------------------------------------------

  function show_menu(menu) {
    if (menu.items) {
      if (layer.list) layer.list.remove();
      const list = layer.list = element('div', {
        role: 'listbox', tabindex: '-1', 'aria-label': menu.title || 'Menu',
      }, layer.root);
      place(list, menu.box);
      menu.items.forEach(([text, row, col], i) => {
        const option = element('div', {
          role: 'option', id: 'quorlix-item-' + (i + 1), 'aria-selected': 'false',
        }, list);
        option.textContent = text;
        place(option, [row, col, row, col + Array.from(text).length - 1], menu.box);
        // A screen reader's activation of an item is a click on it, which chooses it.
        option.addEventListener('click', () => layer.send.click(row, col));
      });
      layer.shown.menu = menu.serial;
    }
    const list = layer.list;
    const chosen = list.children[menu.selected - 1];
    const before = document.getElementById(list.getAttribute('aria-activedescendant') || '');
    if (chosen && chosen !== before) {
      if (before) before.setAttribute('aria-selected', 'false');
      chosen.setAttribute('aria-selected', 'true');
      list.setAttribute('aria-activedescendant', chosen.id);
    }
    return list;
  }

  // ---- The field ------------------------------------------------------------------------------

  function show_field(field) {
    if (!layer.input || layer.shown.field !== field.serial) {
      if (layer.input) layer.input.remove();
      const input = layer.input = element('input', {
        type: 'text', autocomplete: 'off', autocapitalize: 'off', spellcheck: 'false',
      }, layer.root);
      place(input, [field.row, field.col, field.row, field.col + field.width - 1]);
      // A keyboard on the screen (or dictation, or a paste) gives text rather than keys: each
      // character goes to the program as its key would. What the field holds is the program's.
      input.addEventListener('beforeinput', (e) => {
        e.preventDefault();
        const text = e.data || (e.dataTransfer && e.dataTransfer.getData('text/plain')) || '';
        for (const ch of Array.from(text)) layer.send.char(ch);
      });
      layer.shown.field = field.serial;
    }
    const input = layer.input;
    set(input, 'aria-label', field.prompt || (field.integer ? 'Whole number' : 'Number'));
    keypad_changed();
    later(() => {
      if (input.value !== field.text) input.value = field.text;
    });
    return input;
  }

  // With the on-screen keypad showing, the device's own keyboard would only cover the grid: the
  // field asks for none. Called too when the keypad is shown or hidden (its toggle, a first
  // touch), so the field follows at once rather than at the next key.
  function keypad_changed() {
    if (!layer.input) return;
    const touch = Module.quorlix_touch;
    set(layer.input, 'inputmode', touch && touch.shown() ? 'none' : 'text');
  }

  // ---- Windows --------------------------------------------------------------------------------

  function show_window(win) {
    if (!layer.dialog || layer.shown.window !== win.serial) {
      if (layer.dialog) layer.dialog.remove();
      layer.dialog = element('div', {
        role: 'dialog', 'aria-modal': 'true', tabindex: '-1', 'aria-label': win.title,
      }, layer.root);
      place(layer.dialog, win.box);
      layer.shown.window = win.serial;
    }
    const dialog = layer.dialog;
    const lines = Array.from(dialog.children, (p) => p.textContent);
    if (lines.join('\n') !== win.lines.join('\n')) {
      dialog.textContent = '';
      for (const line of win.lines) element('p', {}, dialog).textContent = line;
    }
    return dialog;
  }

  function drop(name) {
    if (layer[name]) layer[name].remove();
    layer[name] = null;
  }

  // ---- A frame --------------------------------------------------------------------------------

  function say(lines) {
    for (const line of lines) element('p', {}, layer.log).textContent = line;
    while (layer.log.children.length > said_kept) layer.log.firstChild.remove();
  }

  // Before the rows are drawn: the cells the layer stands for are known.
  function begin() {
    const d = layer.current = layer.root ? layer.pending : null;
    layer.pending = null;
    if (!d) return;
    // Under a window nothing of the grid is read; under a list box, its box's cells are not.
    layer.window_open = Boolean(d.window);
    for (let r = 0; r < rows; ++r) {
      const box = d.menu && r >= d.menu.box[0] && r <= d.menu.box[2] ? d.menu.box : null;
      layer.masks[r] = box ? box[1] + '-' + box[3] : '';
      layer.ranges[r] = box ? [box[1], box[3]] : null;
      hide_row(r);
    }
  }

  // Once the rows are drawn: the layer follows the description.
  function finish() {
    const d = layer.current;
    layer.current = null;
    if (!d) return;
    const name = (d.window && d.window.title) || (d.menu && d.menu.title) || d.page;
    const title = name ? name + ' - QUORLIX' : 'QUORLIX';
    if (document.title !== title) document.title = title;
    set(layer.host, 'aria-label', name ? 'QUORLIX: ' + name : 'QUORLIX');

    let focused = layer.host;
    if (d.window) {
      focused = show_window(d.window);
    } else {
      drop('dialog');
      layer.shown.window = 0;
    }
    if (d.menu) {
      const list = show_menu(d.menu);
      if (!d.window) focused = list;
      if (list.hidden !== Boolean(d.window)) list.hidden = Boolean(d.window);
    } else {
      drop('list');
      layer.shown.menu = 0;
    }
    if (d.field) {
      const input = show_field(d.field);
      if (!d.window) focused = input;
      if (input.hidden !== Boolean(d.window)) input.hidden = Boolean(d.window);
    } else {
      drop('input');
      layer.shown.field = 0;
    }
    const followed =
        focus(focused, focused === layer.input && d.field ? d.field.caret : null);
    // Without the focus, a new window or menu and each move of the highlight are said instead.
    const heard = [];
    if (!followed && d.window && d.window.serial !== layer.heard.window) heard.push(d.window.title);
    if (!followed && d.menu && !d.window) {
      const option = layer.list.children[d.menu.selected - 1];
      const item = option ? option.textContent : '';
      if (d.menu.serial !== layer.heard.menu) heard.push((d.menu.title || 'Menu') + ': ' + item);
      else if (d.menu.selected !== layer.heard.selected) heard.push(item);
    }
    layer.heard = {
      window: d.window ? d.window.serial : 0,
      menu: d.menu ? d.menu.serial : 0,
      selected: d.menu ? d.menu.selected : 0,
    };
    say(heard.concat(d.said));
  }

  // A row is left out while a window is open, or when nothing of it is read.
  function hide_row(r) {
    const hide = layer.window_open || layer.silent_rows[r];
    if (hide === layer.hidden_rows[r]) return;
    layer.hidden_rows[r] = hide;
    if (hide) layer.row_elements[r].setAttribute('aria-hidden', 'true');
    else layer.row_elements[r].removeAttribute('aria-hidden');
  }

  // Whether row r must be drawn again because other cells of it are hidden now.
  function row_changed(r) {
    return layer.masks[r] !== layer.drawn_masks[r];
  }

  function row_drawn(r) {
    layer.drawn_masks[r] = layer.masks[r];
    const spans = layer.row_elements[r].children;
    let silent = true;
    for (let i = 0; i < spans.length && silent; ++i)
      silent = spans[i].hasAttribute('aria-hidden') || !spans[i].textContent.trim();
    layer.silent_rows[r] = silent;
    hide_row(r);
  }

  // Whether the cell (r, c) showing `glyph` is left out of what a screen reader reads.
  function hidden(r, c, glyph) {
    if (is_drawing(glyph)) return true;
    const range = layer.ranges[r];
    return range !== null && c >= range[0] && c <= range[1];
  }

  // Whether nothing waits for the next frame.
  function settled() {
    return layer.later.length === 0;
  }

  return { build, describe, begin, finish, row_changed, row_drawn, hidden, settled,
           keypad_changed };
})();
