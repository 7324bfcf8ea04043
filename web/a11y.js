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

// The page's scripts (this one, keypad.js and page.js, run first) and the program's runtime
// (emscripten's script, run after them, which takes this object up) meet in Module.
var Module = {};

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
    // A window's lines, and where the lines a scroll brings in are said.
    lines: null,
    news: null,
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
    // Whether the next screen is the page's first.
    first: true,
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
    // The whole layer is an application, so a screen reader passes every key to the program
    // whatever holds the focus inside it (help's Down and Up scroll the help, as in the terminal,
    // rather than move the reader's own cursor out of the window). The layer itself holds the
    // focus while nothing of the screen's own does (a wait for any key, the "Press (y)" prompt).
    const root = layer.root = layer.host = element('div', {
      id: 'a11y', role: 'application', tabindex: '-1', 'aria-label': 'QUORLIX',
    }, grid);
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
  // where the cursor is. What waits for the frame after the focus has moved (`next`) is done
  // then: what the new screen no longer has (a menu, field or window replaced or closed, and
  // what a window covers) leaves only then. Removing or hiding the element that has the focus
  // would drop the focus to the page, and a screen reader would follow it to the new element
  // without a word; and the browser tells a screen reader of a frame's changes together, where
  // Orca takes the removal before the move of the focus and again says nothing.
  function focus(e, caret, next) {
    const now = document.activeElement;
    const followed = !now || now === document.body || layer.grid.contains(now);
    later(() => {
      if (followed && e.isConnected) {
        if (document.activeElement !== e) e.focus({ preventScroll: true });
        if (caret !== null && (e.selectionStart !== caret || e.selectionEnd !== caret))
          e.setSelectionRange(caret, caret);
      }
      if (next.length) later(() => {
        for (const work of next) work();
      });
    });
    return followed;
  }

  // ---- The menu -------------------------------------------------------------------------------

  function show_menu(menu, next) {
    if (menu.items) {
      if (layer.list) retire(layer.list, next);
      const list = layer.list = element('div', {
        role: 'listbox', tabindex: '-1', 'aria-label': menu.title || 'Menu',
      }, layer.root);
      place(list, menu.box);
      menu.items.forEach(([text, row, col], i) => {
        const option = element('div', {
          // The menu's serial in the id: the menu this one replaces stays until the focus is here.
          role: 'option', id: 'quorlix-item-' + menu.serial + '-' + (i + 1),
          'aria-selected': 'false',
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
    const before = list.querySelector('[aria-selected=true]');
    if (chosen && chosen !== before) {
      if (before) before.setAttribute('aria-selected', 'false');
      chosen.setAttribute('aria-selected', 'true');
      list.setAttribute('aria-activedescendant', chosen.id);
    }
    return list;
  }

  // ---- The field ------------------------------------------------------------------------------

  function show_field(field, next) {
    if (!layer.input || layer.shown.field !== field.serial) {
      if (layer.input) retire(layer.input, next);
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

  // A window is a dialog headed by its title (a screen reader reads the dialog's text as it
  // opens, and the heading names it first), then a line of news, then the lines it shows. Down,
  // Up and the page keys scroll it as in the terminal; the lines that a scroll brings in are the
  // news, said as they come.
  //
  // The dialog is the element <dialog>, open but not modal (the page keeps the keys), rather
  // than an element given the role: for an element whose role is written as role="dialog",
  // Firefox tells a screen reader on Linux that a window opened, and again that it closed, and
  // Orca takes each such event as a change of window that puts it back into browse mode, where
  // Down moves its own reading cursor out of the window instead of reaching the program.
  function show_window(win, next) {
    if (!layer.dialog || layer.shown.window !== win.serial) {
      if (layer.dialog) retire(layer.dialog, next);
      // Opened by the attribute: show() would move the focus at once, ahead of the frame.
      const dialog = layer.dialog = element('dialog', {
        open: '', 'aria-modal': 'true', tabindex: '-1', 'aria-label': win.title,
      }, layer.root);
      place(dialog, win.box);
      element('h2', {}, dialog).textContent = win.title;
      layer.news = element('p', { 'aria-live': 'polite' }, dialog);
      layer.lines = element('div', {}, dialog);
      layer.shown.window = win.serial;
    } else {
      const news = scrolled_in(Array.from(layer.lines.children, (p) => p.textContent), win.lines);
      if (news.length) layer.news.textContent = news.join('\n');
    }
    const lines = layer.lines;
    if (Array.from(lines.children, (p) => p.textContent).join('\n') !== win.lines.join('\n')) {
      lines.textContent = '';
      for (const line of win.lines) element('p', {}, lines).textContent = line;
    }
    return layer.dialog;
  }

  // The lines of `now` that `before` did not show, in their order (blank ones left out).
  function scrolled_in(before, now) {
    const left = new Map();
    for (const line of before) left.set(line, (left.get(line) || 0) + 1);
    return now.filter((line) => {
      const n = left.get(line) || 0;
      if (n) left.set(line, n - 1);
      return !n && line.trim() !== '';
    });
  }

  // An element the new screen no longer has, removed once the focus has left it.
  function retire(e, next) {
    next.push(() => e.remove());
  }

  function drop(name, next) {
    if (layer[name]) retire(layer[name], next);
    layer[name] = null;
  }

  // A menu or field under a window is hidden once the window has the focus (unless the window
  // has closed again by then), and shown again at once when the window closes, so that it can
  // take the focus back.
  function cover(e, covered, next) {
    e.covered = covered;
    if (covered) next.push(() => {
      if (e.covered && !e.hidden) e.hidden = true;
    });
    else if (e.hidden) e.hidden = false;
  }

  // ---- A frame --------------------------------------------------------------------------------

  // The lines of one screen go into the live region together, as one element holding a
  // paragraph for each: Orca reads only the last of several elements added to a live region at
  // once (Firefox tells of each addition apart, and Orca drops all but the newest), and would say
  // the prompt after a result without the result itself.
  function say(lines) {
    if (lines.length) {
      const group = element('div', {}, layer.log);
      for (const line of lines) element('p', {}, group).textContent = line;
    }
    let count = layer.log.querySelectorAll('p').length;
    while (count > said_kept) {
      const oldest = layer.log.firstChild;
      oldest.firstChild.remove();
      if (!oldest.firstChild) oldest.remove();
      --count;
    }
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
    const next = [];
    if (d.window) {
      focused = show_window(d.window, next);
    } else {
      drop('dialog', next);
      layer.shown.window = 0;
    }
    if (d.menu) {
      const list = show_menu(d.menu, next);
      if (!d.window) focused = list;
      cover(list, Boolean(d.window), next);
    } else {
      drop('list', next);
      layer.shown.menu = 0;
    }
    if (d.field) {
      const input = show_field(d.field, next);
      if (!d.window) focused = input;
      cover(input, Boolean(d.window), next);
    } else {
      drop('input', next);
      layer.shown.field = 0;
    }
    const followed =
        focus(focused, focused === layer.input && d.field ? d.field.caret : null, next);
    // Without the focus, a new window or menu and each move of the highlight are said instead.
    // So is the page's first menu: a screen reader still reading the page that has just loaded
    // may say of the focused option only its text (Orca does), not the menu's name.
    const heard = [];
    const first = layer.first;
    layer.first = false;
    if (!followed && d.window && d.window.serial !== layer.heard.window) heard.push(d.window.title);
    if ((!followed || first) && d.menu && !d.window) {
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
