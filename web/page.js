// The page side of the browser backend: the 80x25 grid as rows of text, the keyboard and mouse
// as the program's key codes, and the settings file kept in the browser's storage. The program
// calls in through Module.quorlix (web.cpp).
'use strict';

(function () {
  const rows = 25, cols = 80;
  // What the wait for a key returns besides a plain code (web.cpp reads the same bits).
  const extended = 0x10000, mouse = 0x20000, restart_code = 0x40000, relayout_code = 0x80000;
  // The status line's row.
  const status_row = 23;
  // A cell in the program's memory: its code page 437 byte, its attribute, and a glyph outside
  // code page 437 (two bytes, little-endian; 0 for none) that the cell shows instead.
  const cell_bytes = 4;

  // The keys the program takes and the codes they stand for, as the terminal backend gives them:
  // an extended key is `extended` with its second code. F5 is left to the browser (reload), like
  // Ctrl and Meta with any key, F11 and F12.
  const named_keys = {
    Enter: 13, Backspace: 8, Escape: 27, Tab: 9,
    ArrowUp: extended | 72, ArrowDown: extended | 80, ArrowLeft: extended | 75,
    ArrowRight: extended | 77, Home: extended | 71, End: extended | 79, PageUp: extended | 73,
    PageDown: extended | 81, Insert: extended | 82, Delete: extended | 83,
    F1: extended | 59, F2: extended | 60, F3: extended | 61, F4: extended | 62,
    F6: extended | 64, F7: extended | 65, F8: extended | 66, F9: extended | 67,
    F10: extended | 68,
  };
  // PC scan codes of the letters a to z, for Alt+letter.
  const scan_codes = [30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44];

  // The code a key press stands for, or -1 when the program does not take it. `byte_of` maps a
  // Unicode character to its code page 437 byte.
  function key_code(e, byte_of) {
    if (e.isComposing || e.metaKey) return -1;
    const altgr = e.getModifierState && e.getModifierState('AltGraph');
    if (e.ctrlKey && !altgr) return -1;
    if (e.altKey && !altgr) {
      const m = /^Key([A-Z])$/.exec(e.code || '');
      return m ? extended | scan_codes[m[1].charCodeAt(0) - 65] : -1;
    }
    if (Object.prototype.hasOwnProperty.call(named_keys, e.key)) {
      const code = named_keys[e.key];
      // A terminal sends shifted arrows, function keys and Tab as keys of their own, which the
      // program does not read: here too they stay the browser's.
      return e.shiftKey && (code & extended || code === 9) ? -1 : code;
    }
    const chars = Array.from(e.key || '');
    if (chars.length !== 1) return -1;
    const byte = byte_of.get(chars[0].codePointAt(0));
    return byte === undefined ? -1 : byte;
  }

  const a11y = Module.a11y;
  const page = {
    grid: null,
    row_elements: [],
    notice: null,
    glyphs: [],
    // Until the program sends its glyph table (set_glyphs), printable ASCII, which code page 437
    // keeps as it is: keys typed on the first screen, before the program has started, wait for it.
    byte_of: new Map(Array.from({ length: 95 }, (_, i) => [32 + i, 32 + i])),
    shown: new Uint8Array(rows * cols * cell_bytes),
    shown_cursor: -1,
    drawn: false,
    keys: [],
    waiter: null,
    restart: null,
    // The text of a result shown to be copied by hand (see copy).
    copy_text: null,
    storage: true,
    saving: false,
    key_time: 0,
    row_px: 20,
    em_per_row: 1,
    settling: false,
    // The page around the grid: main, the view the grid stands in, the marker over the work's
    // cells, the toggle between part of the grid and all of it (upright phones).
    main: null,
    view: null,
    marker: null,
    view_toggle: null,
    whole_wanted: false,
    view_cols: () => 0,
    // Where the page shows part of the grid: the whole columns it shows across (else `cols`),
    // each line under the view that shows the status line as its first and last column there
    // (the program's, by the small screen's rule), and their element.
    part_cols: cols,
    status: [],
    status_lines: null,
    // The description of the screen drawn next, the work's cells on it, the menu's items.
    described: null,
    work: null,
    work_is_field: false,
    work_key: '',
    showing: false,
    menu_items: [],
    // After an uncaught error: keys wait for the restart button; `dead` when the program's
    // runtime cannot go on and only a reload starts it again.
    stopped: false,
    dead: false,
    fault: null,
  };
  // What the benchmark and the tests read: time from navigation to the program's first frame
  // and from the last key press to the grid that answered it (milliseconds), which first screen
  // the page showed before the program ran ('kept', 'built-in' or 'none') and whether the
  // program's first frame was that screen; whether the program waits for a key with none queued
  // (and the accessibility layer has caught up), whether a save is under way, the last input
  // code and the key table.
  const timing = { first_frame: 0, key_to_grid: 0, frames: 0, first_screen_from: 'none',
                   first_screen_kept: false };
  const probe = {
    timing,
    idle: () => (page.waiter !== null || page.restart !== null) && a11y.settled() &&
                !page.showing && !page.settling,
    ended: () => page.restart !== null,
    saving: () => page.saving,
    storage: () => page.storage,
    last_input: -1,
    key_code: (e) => key_code(e, page.byte_of),
  };
  window.quorlix_page = probe;

  function say(text) {
    if (page.notice) page.notice.textContent = text;
  }

  // ---- Drawing --------------------------------------------------------------------------------

  const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
  function escape(text) {
    return text.replace(/[&<>]/g, (c) => escapes[c]);
  }
  function classes(attr) {
    return 'f' + (attr & 15) + ' b' + ((attr >> 4) & 7) + (attr & 128 ? ' k' : '');
  }

  // One row as spans, one per run of cells of one attribute; the cursor's cell and the last
  // column are spans of their own.
  function glyph(cells, at) {
    const wide = cells[at + 2] | (cells[at + 3] << 8);
    return wide ? String.fromCharCode(wide) : page.glyphs[cells[at]];
  }

  // A run also ends where the accessibility layer starts or stops hiding cells (box lines, the
  // cells a list box stands for): hidden runs are left out of what a screen reader reads. With
  // `width`, the first cells of a line that shows the status line under the part view (which
  // a screen reader reads on the grid).
  function row_html(cells, r, cursor_col, width) {
    const n = width || cols;
    let html = '';
    let c = 0;
    const at = (col) => (r * cols + col) * cell_bytes;
    const glyphs = [], hide = [];
    for (let i = 0; i < n; ++i) {
      glyphs.push(glyph(cells, at(i)));
      hide.push(!width && a11y.hidden(r, i, glyphs[i]));
    }
    while (c < n) {
      const attr = cells[at(c) + 1];
      let end = c + 1;
      // The last column of the grid is a run of its own: it then starts at the same place on
      // every row (the frame's right-hand line stays straight), however the row before it is cut.
      if (c !== cursor_col)
        while (end < (width ? n : n - 1) && end !== cursor_col && cells[at(end) + 1] === attr &&
               hide[end] === hide[c]) ++end;
      html += '<span class="' + classes(attr) + (c === cursor_col ? ' c' : '') + '"' +
              (hide[c] ? ' aria-hidden="true">' : '>') + escape(glyphs.slice(c, end).join('')) +
              '</span>';
      c = end;
    }
    return html;
  }

  // The status line on lines as wide as the part view, from the program (`lines` as rows of
  // cells, `status` the cursor's line and column in them, then each line's first and last column
  // of the status line): under the rows the view shows, over the frame's bottom edge (and for
  // three lines the divider above it), so that its text reads whole without panning.
  function draw_status(lines, status) {
    const el = page.status_lines, n = status.length / 2 - 1;
    page.status = status.subarray(2);
    el.hidden = !n;
    let html = '';
    for (let i = 0; i < n; ++i)
      html += '<div>' + row_html(lines, i, status[0] === i ? status[1] : -1, page.part_cols) +
              '</div>';
    // (Written only when it changes: most keys leave the status line as it was.)
    if (el.innerHTML !== html) el.innerHTML = html;
    el.style.setProperty('--status-up', Math.max(2, n));
  }

  function present(cells, row, col, visible, lines, status) {
    draw_status(lines, status);
    const cursor = visible ? row * cols + col : -1;
    const cursor_moved = cursor !== page.shown_cursor;
    const old_row = page.shown_cursor >= 0 ? Math.floor(page.shown_cursor / cols) : -1;
    const new_row = cursor >= 0 ? row : -1;
    a11y.begin();
    for (let r = 0; r < rows; ++r) {
      let same = page.drawn && !a11y.row_changed(r);
      for (let i = r * cols * cell_bytes; same && i < (r + 1) * cols * cell_bytes; ++i)
        same = cells[i] === page.shown[i];
      if (same && !(cursor_moved && (r === old_row || r === new_row))) continue;
      page.row_elements[r].innerHTML = row_html(cells, r, r === new_row ? col : -1);
      a11y.row_drawn(r);
    }
    a11y.finish();
    page.shown.set(cells);
    page.shown_cursor = cursor;
    page.drawn = true;
    if (page.described) {
      const d = page.described;
      page.described = null;
      page.work = work_box(d);
      page.work_is_field = !d.window && !!d.field && !(d.field.row === status_row && page.status.length);
      if (page.work && page.work.join(' ') !== page.work_key && !page.showing) {
        page.showing = true;
        requestAnimationFrame(() => {
          page.showing = false;
          show_work();
        });
      }
    }
    const now = performance.now();
    if (timing.frames++ === 0) {
      timing.first_frame = now;
      first_frame_drawn(cells, cursor);
    }
    if (page.key_time) timing.key_to_grid = now - page.key_time;
    page.key_time = 0;
  }

  function set_glyphs(codes) {
    page.glyphs = Array.from(codes, (u) => String.fromCodePoint(u));
    page.byte_of = new Map();
    // A character the table gives twice (the blank) stands for its first byte above 0.
    for (let b = 255; b >= 1; --b) page.byte_of.set(codes[b], b);
  }

  // The window's size in CSS px as it would be without the browser's zoom. A zoom (Ctrl +)
  // changes the device pixel ratio and the CSS size of a window whose size in device pixels
  // stays: the grid then keeps its CSS size, so it grows on the screen and the page scrolls.
  // Any other resize (the window, a phone turned) fits the grid again. Pinch zoom changes
  // neither, so it never refits. Browsers keep a site's zoom from one visit to the next: the
  // ratio the page last saw without zoom is kept in the browser's storage with the window's size
  // in device pixels, so a page opened already zoomed is enlarged as one zoomed while open.
  const view = { dpr: 0, device_w: 0, device_h: 0, w: 0, h: 0, zoom: 1, seen: '' };
  const zoom_key = 'quorlix.zoom';
  function stored(key) {
    try {
      return window.localStorage.getItem(key);
    } catch (e) {
      return null;
    }
  }
  function store(key, value) {
    try {
      window.localStorage.setItem(key, value);
    } catch (e) {
      // no storage: the page forgets it when it closes
    }
  }
  function forget(key) {
    try {
      window.localStorage.removeItem(key);
    } catch (e) {
      // no storage: nothing kept
    }
  }
  const near = (a, b) => Math.abs(a - b) <= 32;
  function room() {
    const dpr = window.devicePixelRatio || 1;
    const device_w = window.innerWidth * dpr, device_h = window.innerHeight * dpr;
    if (!view.dpr) {
      view.seen = stored(zoom_key) || '';
      const last = /^([\d.]+) (\d+) (\d+)$/.exec(view.seen);
      if (last && near(device_w, +last[2]) && near(device_h, +last[3]))
        view.zoom = Math.min(5, Math.max(0.25, dpr / +last[1]));
    } else if (dpr !== view.dpr && near(device_w, view.device_w) && near(device_h, view.device_h)) {
      view.zoom *= dpr / view.dpr;
    }
    view.dpr = dpr;
    view.device_w = device_w;
    view.device_h = device_h;
    const seen = dpr / view.zoom + ' ' + Math.round(device_w) + ' ' + Math.round(device_h);
    if (seen !== view.seen) store(zoom_key, (view.seen = seen));
    // (The window's size asks the browser to lay the page out first: the first fit reads it
    // before the page is built, when there is next to nothing to lay out.)
    view.w = window.innerWidth;
    view.h = window.innerHeight;
    return [view.w * view.zoom, view.h * view.zoom, dpr];
  }

  // The line under the grid (notices, the keypad's toggle) is a row tall, and never shorter than
  // a button in it.
  const bar_least = 28;
  // Text no smaller than this on a phone held upright, which then shows the part of the grid
  // around the work, at least `part_cols` columns of it, and the rest a sideways swipe away.
  const least_font = 12, part_cols = 40;

  // The font's glyph box and advance in ems, as the page's root element gives them (font.py):
  // read with no style worked out (the first fit comes before anything is laid out).
  let metrics = null;
  function font_metrics() {
    const data = document.documentElement.dataset;
    return metrics || (metrics = [parseFloat(data.emPerRow), parseFloat(data.emPerCol)]);
  }


  // Rows are whole device pixels tall and start on a whole device pixel, so neither gaps nor
  // seams appear between them, and the font is sized so that its glyph box is exactly one row:
  // box lines then join. The grid keeps its shape and grows with the window, leaving the line
  // below it and the keypad (keypad.js) their room. Too small a window scrolls to all of it.
  // Upright (taller than wide) where the whole grid's text would be under `least_font`, the
  // page shows part of it instead, in a view as wide as the window that scrolls sideways and
  // follows the work; the view's toggle shows the whole grid again.
  // The first fit (`size` read before the page was built) settles the page at once, while its
  // rows are still empty and cost next to nothing to lay out; later ones in the next frame.
  function fit(size) {
    const [em_per_row, em_per_col] = font_metrics();
    page.em_per_row = em_per_row;
    const [w, h, dpr] = size || room();
    const col_per_row = em_per_col / em_per_row;
    const rows_in = (box_h) =>
        box_h / (rows + 1) >= bar_least ? box_h / (rows + 1) : (box_h - bar_least) / rows;
    const whole = (box_w, box_h) => Math.min(box_w / (cols * col_per_row), rows_in(box_h));
    const part = (box_w, box_h) => Math.min(
        rows_in(box_h), Math.max(least_font * em_per_row, box_w / (part_cols * col_per_row)));
    const touch = Module.quorlix_touch;
    const lay = (row_for, upright) =>
        (touch ? touch.layout(w, h, row_for, upright).row : row_for(w, h));
    let row = lay(whole, false);
    const small = h > w && row / em_per_row < least_font;
    const in_part = small && !page.whole_wanted;
    if (in_part) row = lay(part, true);
    a11y.keypad_changed();
    // (Rounded up in part of the grid, which then keeps its text at least `least_font`.)
    row = Math.max(6, Math[in_part ? 'ceil' : 'floor'](row * dpr) / dpr);
    const font = row / em_per_row;
    const bar = Math.ceil(Math.max(row, bar_least) * dpr) / dpr;
    const root = document.documentElement;
    const style = root.style;
    style.setProperty('--row', row + 'px');
    style.setProperty('--bar', bar + 'px');
    style.setProperty('--font', font + 'px');
    // The grid's box from the font's advance, before any glyph is measured (settle measures).
    style.setProperty('--grid-w', cols * font * em_per_col + 'px');
    style.setProperty('--view-w', Math.floor(w * dpr) / dpr + 'px');
    root.classList.toggle('part', in_part);
    root.classList.toggle('upright', small);
    page.view_toggle.hidden = !small;
    page.view_toggle.textContent = in_part ? 'Whole screen' : 'Larger text';
    page.row_px = row;
    page.work_key = '';
    if (size) settle();
    else settle_soon();
  }

  // The columns the part view shows across. A program waiting for a key while they change
  // presents its screen again for them (its status line's lines are cut to them).
  function set_part_cols(n) {
    n = Math.max(1, Math.min(cols, n));
    if (n === page.part_cols) return;
    page.part_cols = n;
    if (page.waiter && !page.stopped) {
      const waiter = page.waiter;
      page.waiter = null;
      waiter(relayout_code);
    }
  }

  // What needs the page laid out waits for the next frame, to be done once there, before it is
  // painted. The page is shown once settled: its first paint has the grid's box where it stays.
  function settle_soon() {
    if (page.settling) return;
    page.settling = true;
    requestAnimationFrame(settle);
  }

  // The page centres the grid: moved to the nearest device pixel; the last column placed; the
  // work brought into view.
  function settle() {
    page.settling = false;
    const dpr = window.devicePixelRatio || 1;
    place_last_column();
    const main = page.main;
    main.style.left = main.style.top = '0px';
    const box = page.view.getBoundingClientRect();
    const snap = (v) => (Math.round(v * dpr) - v * dpr) / dpr;
    main.style.left = snap(box.left + window.scrollX) + 'px';
    main.style.top = snap(box.top + window.scrollY) + 'px';
    main.classList.add('laid');
    set_part_cols(document.documentElement.classList.contains('part')
        ? Math.floor(box.width / (page.grid.getBoundingClientRect().width / cols) + 1e-6) : cols);
    show_work();
  }

  // The last column (a run of its own, row_html) is placed where a row of one run puts it, on
  // every row: a browser adds up the widths of a row's runs with a rounding of its own, and the
  // frame's right-hand line would step sideways by a device pixel between rows cut differently.
  // The grid is as wide as a row of one run. Measured in the page's own font, once it is in
  // (page.js asks for it at the start, and settles again when it comes).
  function place_last_column() {
    const probe = document.createElement('div');
    probe.className = 'row';
    probe.style.cssText = 'position:absolute;visibility:hidden';
    probe.textContent = '\u2550'.repeat(cols - 1);
    page.grid.appendChild(probe);
    // (Absolute, the probe is as wide as its text.)
    const at = probe.getBoundingClientRect().width;
    probe.textContent += '\u2550';
    const all = probe.getBoundingClientRect().width;
    probe.remove();
    const style = document.documentElement.style;
    style.setProperty('--last-col', at + 'px');
    if (all > 0) style.setProperty('--grid-w', all + 'px');
  }

  function on_resize() {
    const dpr = window.devicePixelRatio || 1;
    // A pinch zoom changes what the window shows, not the window: no refit then.
    if (window.visualViewport && window.visualViewport.scale !== 1) return;
    if (dpr === view.dpr && window.innerWidth === view.w && window.innerHeight === view.h)
      return;
    fit();
  }

  // ---- The work in view -----------------------------------------------------------------------

  // Where the user works, in cells [top, left, bottom, right]: an open window; else the field
  // being edited with its prompt; else the newest result (the screen library says where it
  // stands); else the menu (its box, or its highlighted item where the box is wider than the
  // view). The page scrolls it into view when it changes: a zoomed or scrolled page, and the
  // view of part of the grid on an upright phone, follow the work. The user's own scrolling is
  // left alone until the work moves.
  function work_box(d) {
    // (A menu's items come with its first description only.)
    if (d.menu && d.menu.items) page.menu_items = d.menu.items;
    if (d.window) return d.window.box;
    // (A field on the status line is in the lines under the part view, wherever it stands.)
    if (d.field && !(d.field.row === status_row && page.status.length)) {
      const f = d.field;
      // The prompt, and the field as far as its text and the caret (it may be much wider).
      const prompt = f.prompt ? Array.from(f.prompt).length + 1 : 0;
      const used = Math.min(f.width - 1, Math.max(f.caret, Array.from(f.text).length) + 1);
      return [f.row, Math.max(1, f.col - prompt), f.row, f.col + used];
    }
    if (d.result) return d.result;
    if (d.menu) {
      const b = d.menu.box, item = page.menu_items[d.menu.selected - 1];
      if (b[3] - b[1] + 1 <= page.view_cols() || !item) return b;
      return [item[1], item[2] - 1, item[1], item[2] + Array.from(item[0]).length];
    }
    return null;
  }

  // The marker over the work's cells, scrolled into view (which scrolls the part view and the
  // page, as far as each needs), no more than a view's width and a window's height of it.
  function show_work() {
    const b = page.work;
    if (!b || !(page.drawn || first_screen.cells)) return;
    const key = b.join(' ');
    if (key === page.work_key) return;
    page.work_key = key;
    const row_h = page.row_px, col_w = page.grid.getBoundingClientRect().width / cols;
    const fit_cols = Math.max(1, Math.floor(page.view_cols()) - 2);
    const fit_rows = Math.max(1, Math.floor(window.innerHeight / row_h) - 1);
    const top = b[0];
    let left = b[1], bottom = b[2], right = b[3];
    if (right - left + 1 > fit_cols) {
      // A field keeps its own cells in view, its prompt as far as they leave room.
      if (page.work_is_field) left = right - fit_cols + 1;
      else right = left + fit_cols - 1;
    }
    // A cell either side where there is room: a box's lines, the blank beside a prompt.
    if (right - left + 3 <= fit_cols) {
      left = Math.max(0, left - 1);
      right = Math.min(cols - 1, right + 1);
    }
    bottom = Math.min(bottom, top + fit_rows - 1);
    const m = page.marker.style;
    m.left = left * col_w + 'px';
    m.width = (right - left + 1) * col_w + 'px';
    m.top = top * row_h + 'px';
    m.height = (bottom - top + 1) * row_h + 'px';
    page.marker.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  // ---- The copy of a result (F3) -----------------------------------------------------------------

  // The text to copy by hand, shown where the browser refused the page's write to the clipboard
  // (no permission, a page not from a secure origin): selected, until the next key the program
  // takes (Ctrl+C and the like stay the browser's).
  function hide_copy_text() {
    if (page.copy_text) page.copy_text.remove();
    page.copy_text = null;
  }

  function show_copy_text(text) {
    hide_copy_text();
    const area = document.createElement('textarea');
    area.id = 'copy-text';
    area.readOnly = true;
    area.setAttribute('aria-label', 'The result, to copy');
    area.value = text;
    page.main.appendChild(area);
    page.copy_text = area;
    area.focus();
    area.select();
  }

  // 1 when the clipboard took `text`, 2 when it is shown to be copied by hand.
  async function copy(text) {
    hide_copy_text();
    try {
      await navigator.clipboard.writeText(text);
      return 1;
    } catch (e) {
      show_copy_text(text);
      return 2;
    }
  }

  // ---- The first screen -----------------------------------------------------------------------

  // The program needs a while to start (its WebAssembly unpacked and compiled, the browser's
  // storage read), and its first screen is known before it runs: the page shows that screen at
  // once, in the program's own cells, and the program's first frame then draws over it. It is
  // the screen the last start drew, kept in the browser's storage with the page's build and
  // forgotten once the program saves its settings (the settings change that screen); on a first
  // visit, the screen a start with no settings draws (the monitor question), which the build
  // writes into the page from the golden screen the tests hold the program to. A visitor whose
  // first screen is not kept sees nothing of the grid until the program draws: showing the
  // monitor question to someone whose settings the storage holds would be wrong.
  // A screen is kept as {text: its 25 rows (trailing blanks left out), attr: each row's runs of
  // one attribute as [count, attribute, ...], cursor: the cursor's cell or -1, work: the cells
  // where the user works as [top, left, bottom, right], brought into view before the program
  // has said where they are, and work_is_field when they are a field}.
  const first_screen_key = 'quorlix.first-screen';
  const first_screen = { cells: null, cursor: -1 };

  // The screen as the program's cells (each glyph as a cell's own character: see glyph), or
  // null when it is not a whole screen.
  function screen_cells(screen) {
    if (!screen || !Array.isArray(screen.text) || !Array.isArray(screen.attr) ||
        screen.text.length !== rows || screen.attr.length !== rows)
      return null;
    const cells = new Uint8Array(rows * cols * cell_bytes);
    for (let r = 0; r < rows; ++r) {
      const text = Array.from(String(screen.text[r]));
      const runs = screen.attr[r];
      if (text.length > cols || !Array.isArray(runs)) return null;
      let c = 0;
      for (let i = 0; i + 1 < runs.length; i += 2)
        for (let k = 0; k < runs[i] && c < cols; ++k, ++c)
          cells[(r * cols + c) * cell_bytes + 1] = runs[i + 1];
      if (c !== cols) return null;
      for (c = 0; c < cols; ++c) {
        const code = c < text.length ? text[c].charCodeAt(0) : 32;
        const at = (r * cols + c) * cell_bytes;
        cells[at + 2] = code & 255;
        cells[at + 3] = code >> 8;
      }
    }
    return cells;
  }

  // The program's screen in the kept form, with the cells where the work is (work_box).
  function kept_form(cells, cursor) {
    const screen = { build: document.documentElement.dataset.build, text: [], attr: [], cursor,
                     work: page.work, work_is_field: page.work_is_field };
    for (let r = 0; r < rows; ++r) {
      let text = '';
      const runs = [];
      for (let c = 0; c < cols; ++c) {
        const at = (r * cols + c) * cell_bytes;
        text += glyph(cells, at);
        if (runs.length && runs[runs.length - 1] === cells[at + 1]) ++runs[runs.length - 2];
        else runs.push(1, cells[at + 1]);
      }
      screen.text.push(text.replace(/ +$/, ''));
      screen.attr.push(runs);
    }
    return screen;
  }

  // Whether the page has been here before: every visit keeps the zoom it saw (room), from the
  // first on.
  function visited() {
    return stored(zoom_key) !== null;
  }

  // The first screen drawn into the rows, before the program runs; which screen, as above.
  function draw_first_screen(first_visit) {
    let screen = null;
    try {
      screen = JSON.parse(stored(first_screen_key) || 'null');
    } catch (e) {
      screen = null;
    }
    let from = 'kept';
    if (!screen || screen.build !== document.documentElement.dataset.build) {
      const built_in = document.getElementById('quorlix-first-screen');
      screen = built_in && first_visit ? JSON.parse(built_in.textContent) : null;
      from = 'built-in';
    }
    const cells = screen_cells(screen);
    if (!cells) return;
    const cursor = Number.isInteger(screen.cursor) ? screen.cursor : -1;
    for (let r = 0; r < rows; ++r) {
      page.row_elements[r].innerHTML =
          row_html(cells, r, cursor >= 0 && Math.floor(cursor / cols) === r ? cursor % cols : -1);
      a11y.row_drawn(r);
    }
    Object.assign(first_screen, { cells, cursor });
    timing.first_screen_from = from;
    const w = screen.work;
    if (Array.isArray(w) && w.length === 4 && w.every(Number.isInteger) && w[0] >= 0 &&
        w[0] <= w[2] && w[2] < rows && w[1] >= 0 && w[1] <= w[3] && w[3] < cols) {
      page.work = w;
      page.work_is_field = Boolean(screen.work_is_field);
      show_work();
    }
  }

  // The program's first frame: whether it is the first screen shown (what the tests and the
  // benchmark read), and kept for the next start.
  function first_frame_drawn(cells, cursor) {
    const shown = first_screen.cells;
    let same = shown !== null && cursor === first_screen.cursor;
    for (let at = 0; same && at < cells.length; at += cell_bytes)
      same = cells[at + 1] === shown[at + 1] && glyph(cells, at) === glyph(shown, at);
    timing.first_screen_kept = same;
    store(first_screen_key, JSON.stringify(kept_form(cells, cursor)));
  }

  // ---- Keys and the mouse -----------------------------------------------------------------------

  function push(code) {
    // After a fault nothing reaches the program but the restart button's order.
    if (page.stopped) return;
    probe.last_input = code;
    if (page.waiter) {
      const waiter = page.waiter;
      page.waiter = null;
      waiter(code);
    } else if (page.keys.length < 64) {
      page.keys.push(code);
    }
  }

  function next_key() {
    if (page.keys.length) return Promise.resolve(page.keys.shift());
    return new Promise((resolve) => { page.waiter = resolve; });
  }

  function restart() {
    if (!page.restart) return false;
    const resume = page.restart;
    page.restart = null;
    page.keys = [];
    say(page.storage ? '' : storage_notice);
    resume();
    return true;
  }

  function on_key(e) {
    if (page.stopped) return;
    // A button of the page with the focus (an on-screen key, the keypad's toggle, reached by
    // Tab) is pressed by Enter and Space as any button is, and Tab moves on from it: those stay
    // the browser's there. Other keys still reach the program.
    if (e.target instanceof HTMLButtonElement && ['Enter', ' ', 'Tab'].includes(e.key)) return;
    if (page.restart) {
      if (['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'F5', 'F11', 'F12'].includes(e.key) ||
          e.ctrlKey || e.metaKey)
        return;
      e.preventDefault();
      restart();
      return;
    }
    const code = key_code(e, page.byte_of);
    if (code < 0) return;
    e.preventDefault();
    hide_copy_text();
    page.key_time = performance.now();
    push(code);
  }

  // The cell under a mouse event, from its offset in the grid and the size of a cell; in the
  // lines that show the status line under the part view, the status line's cell they show there
  // (-1 past the end of a line's stretch).
  function cell_at(e) {
    const box = page.grid.getBoundingClientRect();
    const lines = page.status_lines;
    if (lines && !lines.hidden && page.status.length) {
      const at = lines.getBoundingClientRect();
      if (e.clientX >= at.left && e.clientX < at.right && e.clientY >= at.top &&
          e.clientY < at.bottom) {
        const line = Math.floor((e.clientY - at.top) / page.row_px);
        const col = page.status[2 * line] + Math.floor((e.clientX - at.left) / (box.width / cols));
        return col <= page.status[2 * line + 1] ? (status_row << 7) | col : -1;
      }
    }
    const col = Math.floor((e.clientX - box.left) / (box.width / cols));
    const row = Math.floor((e.clientY - box.top) / (box.height / rows));
    if (row < 0 || row >= rows || col < 0 || col >= cols) return -1;
    return (row << 7) | col;
  }

  // A press counts once the button comes up on the cell it went down on: a drag across cells
  // selects text to copy, as on any page, and reaches the program not at all (a press at once
  // would leave a result page before its numbers could be selected).
  let pressed = { cell: -1, button: -1 };
  function on_mouse_down(e) {
    pressed = { cell: -1, button: -1 };
    if (page.stopped || restart()) return;
    if (e.button !== 0 && e.button !== 2) return;
    pressed = { cell: cell_at(e), button: e.button };
  }

  function on_mouse_up(e) {
    const cell = pressed.cell, button = pressed.button;
    pressed = { cell: -1, button: -1 };
    if (page.stopped || cell < 0 || e.button !== button || cell_at(e) !== cell) return;
    push(mouse | ((button === 2 ? 1 : 0) << 12) | cell);
  }

  // One wheel event per notch, as a terminal reports it: a touchpad's stream of small pixel
  // deltas is gathered into notches of about one mouse-wheel step.
  const wheel_notch_px = 50;
  let wheel_gathered = 0;
  function on_wheel(e) {
    const cell = cell_at(e);
    if (page.stopped || cell < 0 || e.deltaY === 0) return;
    e.preventDefault();
    if (e.deltaMode === 0) {
      if (Math.sign(wheel_gathered) !== Math.sign(e.deltaY)) wheel_gathered = 0;
      wheel_gathered += e.deltaY;
      if (Math.abs(wheel_gathered) < wheel_notch_px) return;
      wheel_gathered = 0;
    }
    push(mouse | ((e.deltaY < 0 ? 2 : 3) << 12) | cell);
  }

  // ---- The end and faults -----------------------------------------------------------------------

  function ended() {
    say('QUORLIX has ended. Press a key or click to start it again.');
    return new Promise((resolve) => { page.restart = resolve; });
  }

  // A press from the keypad or a touch (keypad.js), at a point of the page: as a mouse press.
  function touch_press(action, x, y) {
    if (page.stopped || restart()) return;
    const cell = cell_at({ clientX: x, clientY: y });
    if (cell >= 0) push(mouse | (action << 12) | cell);
  }

  // A fault in the page or the program's runtime: the last screen stays, the line below it says
  // what happened, and a button starts the program again in place, the settings kept. A program
  // waiting for a key is told to start afresh; one that can no longer run (its runtime aborted,
  // or the fault came out of its own code) is started again by reloading the page.
  function stopped(what, dead) {
    page.stopped = true;
    if (!page.fault) {
      page.fault = build_fault();
      (document.querySelector('main') || document.body).appendChild(page.fault);
    }
    if (dead || (!page.waiter && !page.restart)) page.dead = true;
    page.fault.querySelector('span').textContent =
        'QUORLIX stopped: ' + String(what).replace(/\.?$/, '.') + ' ';
    page.fault.hidden = false;
    if (page.notice) page.notice.hidden = true;
    page.fault.querySelector('button').focus();
  }

  function restart_after_fault() {
    if (page.dead) {
      window.location.reload();
      return;
    }
    page.stopped = false;
    page.fault.hidden = true;
    if (page.notice) page.notice.hidden = false;
    page.keys = [];
    if (!restart()) push(restart_code);
  }

  function build_fault() {
    const fault = document.createElement('div');
    fault.id = 'fault';
    fault.setAttribute('role', 'alert');
    fault.hidden = true;
    const text = document.createElement('span');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Restart QUORLIX';
    button.addEventListener('mousedown', (e) => e.stopPropagation());
    button.addEventListener('click', restart_after_fault);
    fault.append(text, button);
    return fault;
  }

  // ---- Storage ----------------------------------------------------------------------------------

  // The settings file lives in /quorlix, a file system kept in the browser's IndexedDB and
  // loaded before the program starts. Without that storage it is an ordinary in-memory
  // directory, and the notice line says so.
  const storage_dir = '/quorlix';
  const storage_notice =
    'This browser keeps no storage for this page: settings last only until the page closes.';

  function storage_lost() {
    page.storage = false;
    say(storage_notice);
  }

  // What IndexedDB holds for the page may be anything (an older page, an extension, someone at
  // the browser's console): a record the file system cannot load would lose the storage for good,
  // or stop the page. Before the file system is loaded, the settings key's value becomes a file
  // holding its bytes (a text's, a typed array's, or none for a value of any other kind), which the
  // program then judges as it judges any quorlix.cfg; what other keys hold that cannot be loaded
  // is dropped.
  const settings_key = storage_dir + '/quorlix.cfg';
  const file_mode = 0o100644;

  function stored_bytes(value) {
    if (typeof value === 'string') return new TextEncoder().encode(value);
    if (value instanceof ArrayBuffer) return new Uint8Array(value.slice(0));
    if (ArrayBuffer.isView(value))
      return new Uint8Array(value.buffer.slice(value.byteOffset, value.byteOffset + value.byteLength));
    if (value && typeof value === 'object' && 'contents' in value) return stored_bytes(value.contents);
    return new Uint8Array(0);
  }

  function loadable(key, value) {
    if (!value || typeof value !== 'object' || !(value.timestamp instanceof Date) ||
        isNaN(value.timestamp.getTime()) || typeof value.mode !== 'number')
      return false;
    if (Module.FS.isDir(value.mode)) return key !== settings_key;
    return Module.FS.isFile(value.mode) && value.contents instanceof Uint8Array;
  }

  // The storage is opened as the page starts, while its first screen is painted and before the
  // runtime is there, in the form the runtime's file system opens it (its version of the
  // database, with the store and index it makes): the runtime then takes that connection instead
  // of waiting for one of its own. A runtime of another version opens its own.
  const storage_version = 21, storage_store = 'FILE_DATA';
  let early_storage = null;
  function open_storage() {
    early_storage = new Promise((resolve, reject) => {
      const request = window.indexedDB.open(storage_dir, storage_version);
      request.onupgradeneeded = () => {
        const store = request.result.objectStoreNames.contains(storage_store)
          ? request.transaction.objectStore(storage_store)
          : request.result.createObjectStore(storage_store);
        if (!store.indexNames.contains('timestamp'))
          store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = (e) => {
        e.preventDefault();
        reject(request.error);
      };
    });
    early_storage.catch(() => {});
  }
  function take_early_storage() {
    const IDBFS = Module.FS.filesystems.IDBFS;
    const get_db = IDBFS.getDB;
    if (!early_storage || IDBFS.DB_VERSION !== storage_version ||
        IDBFS.DB_STORE_NAME !== storage_store)
      return;
    IDBFS.getDB = (name, callback) => {
      if (name !== storage_dir || IDBFS.dbs[name]) return get_db(name, callback);
      early_storage.then((db) => {
        IDBFS.dbs[name] = IDBFS.dbs[name] || db;
        callback(null, IDBFS.dbs[name]);
      }, () => get_db(name, callback));
    };
  }

  function mend_storage(then) {
    const IDBFS = Module.FS.filesystems.IDBFS;
    let finished = false;
    const finish = () => {
      if (finished) return;
      finished = true;
      then();
    };
    try {
      IDBFS.getDB(storage_dir, (err, db) => {
        if (err) return finish();
        try {
          const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          transaction.oncomplete = transaction.onabort = finish;
          transaction.onerror = (e) => e.preventDefault();
          const request = transaction.objectStore(IDBFS.DB_STORE_NAME).openCursor();
          request.onsuccess = () => {
            const cursor = request.result;
            if (!cursor) return;
            try {
              const key = cursor.key, value = cursor.value;
              if (typeof key !== 'string' || !key.startsWith(storage_dir + '/')) {
                cursor.delete();
              } else if (!loadable(key, value)) {
                if (key === settings_key)
                  cursor.update({ timestamp: new Date(), mode: file_mode, contents: stored_bytes(value) });
                else
                  cursor.delete();
              }
              cursor.continue();
            } catch (e) {
              transaction.abort();
            }
          };
        } catch (e) {
          finish();
        }
      });
    } catch (e) {
      finish();
    }
  }

  // IDBFS calls IndexedDB inside its own callbacks, where a storage that throws (full, blocked
  // half-way) would stop the page, and it never hears of a write the storage gave up (aborted)
  // or of a request that failed: its sync would then never end (and the program, waiting in a
  // flush, with it) or end as a success. Each of these ends the sync as a failed one instead.
  function guard_sync() {
    const IDBFS = Module.FS.filesystems.IDBFS;
    const reconcile = IDBFS.reconcile;
    IDBFS.reconcile = (src, dst, callback) => {
      let called = false, failed = null;
      const once = (err) => {
        if (called) return;
        called = true;
        callback(err || failed);
      };
      const db = src.type === 'remote' ? src.db : dst.db;
      const transaction = db && db.transaction;
      if (transaction) {
        db.transaction = function () {
          const started = transaction.apply(this, arguments);
          started.addEventListener('error', (e) => { failed = failed || e.target.error || e; });
          started.addEventListener('abort', () => once(started.error || failed || new Error('the storage gave up a write')));
          return started;
        };
      }
      try {
        reconcile(src, dst, once);
      } catch (e) {
        once(e);
      } finally {
        if (transaction) delete db.transaction;
      }
    };
  }

  function mount_storage() {
    const FS = Module.FS;
    take_early_storage();
    guard_sync();
    FS.mkdir(storage_dir);
    FS.chdir(storage_dir);
    try {
      FS.mount(FS.filesystems.IDBFS, {}, storage_dir);
    } catch (e) {
      storage_lost();
      return;
    }
    Module.addRunDependency('quorlix-storage');
    let done = false;
    const finish = (ok) => {
      if (done) return;
      done = true;
      if (!ok) storage_lost();
      FS.chdir(storage_dir);
      Module.removeRunDependency('quorlix-storage');
    };
    // A storage that never answers (some private windows) is a storage that is not there.
    const timer = setTimeout(() => finish(false), 3000);
    mend_storage(() => {
      if (done) return;
      try {
        FS.syncfs(true, (err) => {
          clearTimeout(timer);
          finish(!err);
        });
      } catch (e) {
        clearTimeout(timer);
        finish(false);
      }
    });
  }

  // After the program has replaced or removed its settings file: the file system is written to
  // the storage, and the promise tells whether the storage took it (false: it refused, gave no
  // answer within ten seconds, or there is none), which the program waits for before it says
  // that the file was updated. IndexedDB keeps each file as one record, so a reader sees the old
  // line or the new one.
  function save_files() {
    if (!page.storage) return Promise.resolve(false);
    page.saving = true;
    return new Promise((resolve) => {
      let timer = null, done = false;
      const saved = (err) => {
        if (done) return;
        done = true;
        clearTimeout(timer);
        page.saving = false;
        if (err) storage_lost();
        forget(first_screen_key);
        resolve(!err);
      };
      timer = setTimeout(() => saved(new Error('the storage gave no answer')), 10000);
      try {
        Module.FS.syncfs(false, saved);
      } catch (e) {
        saved(e);
      }
    });
  }

  // ---- Start-up ---------------------------------------------------------------------------------

  // The toggle between part of the grid and all of it, on the line below the grid where the
  // page shows part of it or could. The choice is kept in the browser beside the keypad's.
  const view_key = 'quorlix.view';
  function build_view_toggle() {
    const b = document.createElement('button');
    b.type = 'button';
    b.id = 'view-toggle';
    b.hidden = true;
    page.whole_wanted = stored(view_key) === 'whole';
    // As the keypad's toggle: the focus stays where it was, and it is no click around the grid.
    b.addEventListener('mousedown', (e) => {
      e.preventDefault();
      e.stopPropagation();
    });
    b.addEventListener('click', () => {
      page.whole_wanted = !page.whole_wanted;
      store(view_key, page.whole_wanted ? 'whole' : 'part');
      fit();
    });
    page.main.appendChild(b);
    return b;
  }

  // The page's own font, from its bytes in the page (font.py): a browser has a font made of bytes
  // ready at once (Chromium) or soon after (Firefox), and whenever it is ready the grid is measured
  // again in it. A browser that cannot take it keeps the next monospace font of the style.
  function add_font() {
    const block = document.getElementById('quorlix-font');
    if (!block || !window.FontFace || !document.fonts) return;
    try {
      let bytes = null;
      if (Uint8Array.fromBase64) {
        bytes = Uint8Array.fromBase64(block.textContent);
      } else {
        const text = atob(block.textContent);
        bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      }
      const face = new FontFace('QUORLIX Mono', bytes);
      document.fonts.add(face);
      if (face.status !== 'loaded') face.loaded.then(settle_soon, () => {});
    } catch (e) {
      // a browser without FontFace or one that refuses the font: the style's next font
    }
    block.remove();
  }

  // The page is built before anything of it is shown: the first paint already has the grid's
  // box, the line below it and the keypad where they stay.
  function build_page() {
    if (page.main) return;
    const size = room();
    page.main = document.querySelector('main');
    page.view = document.getElementById('view');
    page.grid = document.getElementById('grid');
    page.notice = document.getElementById('notice');
    add_font();
    for (let r = 0; r < rows; ++r) {
      const div = document.createElement('div');
      div.className = 'row';
      // (The browser times the first paint of a row's text: the benchmark reads when the first
      // screen was painted.)
      div.setAttribute('elementtiming', 'first-screen');
      page.grid.appendChild(div);
      page.row_elements.push(div);
    }
    // What a screen reader reads besides the rows (a11y.js); it sends what it is given as the
    // mouse and the keyboard would.
    a11y.build(page.grid, page.row_elements, {
      click: (row, col) => push(mouse | (row << 7) | col),
      char: (ch) => {
        const byte = page.byte_of.get(ch.codePointAt(0));
        if (byte !== undefined) push(byte);
      },
    });
    page.marker = document.createElement('div');
    page.marker.id = 'work';
    page.marker.setAttribute('aria-hidden', 'true');
    page.grid.appendChild(page.marker);
    page.status_lines = document.createElement('div');
    page.status_lines.id = 'status-lines';
    page.status_lines.hidden = true;
    page.status_lines.setAttribute('aria-hidden', 'true');
    page.grid.appendChild(page.status_lines);
    page.view_cols = () => (document.documentElement.classList.contains('part')
        ? page.view.clientWidth : window.innerWidth) * cols / page.grid.getBoundingClientRect().width;
    page.view_toggle = build_view_toggle();
    if (!page.fault) {
      page.fault = build_fault();
      page.main.appendChild(page.fault);
    }
    if (Module.quorlix_touch) {
      Module.quorlix_touch.start({
        grid: page.grid,
        key: (fields) =>
          on_key(new KeyboardEvent('keydown', Object.assign({ cancelable: true }, fields))),
        mouse: touch_press,
        refit: () => fit(),
        row_px: () => page.row_px,
        bar_least,
        em_per_row: () => page.em_per_row,
      });
    }
    fit(size);
    window.addEventListener('resize', on_resize);
    document.addEventListener('keydown', on_key);
    page.grid.addEventListener('mousedown', on_mouse_down);
    page.grid.addEventListener('mouseup', on_mouse_up);
    page.grid.addEventListener('contextmenu', (e) => e.preventDefault());
    page.grid.addEventListener('wheel', on_wheel, { passive: false });
    document.addEventListener('mousedown', (e) => {
      if (!page.stopped && !page.grid.contains(e.target)) restart();
    });
    window.addEventListener('error', (e) => stopped(e.message || e.error || 'an error'));
    window.addEventListener('unhandledrejection', (e) => stopped(String(e.reason)));
    window.focus();
  }

  // The WebAssembly is in the page, gzipped, 7 bits a character (assemble.py: the character of
  // each 7-bit code, but \u00c0, \u00c1 and \u00c2 for NUL, carriage return and "<"): decoded at
  // once, then unzipped while the rest of the start-up runs; nothing is fetched. The gzip goes to
  // the unzipping from memory (a Response's body): a Blob's stream is read in turns through the
  // browser, a third slower.
  function unpack() {
    const block = document.getElementById('quorlix-wasm');
    const text = block.textContent, length = Number(block.dataset.bytes);
    const bytes = new Uint8Array(length);
    const escaped = [0, 13, 60];
    let acc = 0, bits = 0, o = 0;
    for (let i = 0; i < text.length && o < length; ++i) {
      const c = text.charCodeAt(i);
      acc = (acc << 7) | (c < 128 ? c : escaped[c - 0xc0]);
      bits += 7;
      if (bits >= 8) {
        bits -= 8;
        bytes[o++] = acc >> bits;
        acc &= (1 << bits) - 1;
      }
    }
    if (o !== length) throw new Error('the page is cut short');
    const unpacked = new Response(bytes).body.pipeThrough(new DecompressionStream('gzip'));
    return new Response(unpacked);
  }
  function instantiate(imports, receive) {
    let wasm = null;
    try {
      wasm = unpack();
    } catch (e) {
      wasm = Promise.reject(e);
    }
    Promise.resolve(wasm)
      .then((response) => response.arrayBuffer())
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((result) => receive(result.instance, result.module))
      .catch((e) => stopped('this browser cannot run it (' + e + ')', true));
    return {};
  }

  // The description goes to the accessibility layer, and the page keeps where the work is.
  const decoder = new TextDecoder();
  function describe(bytes) {
    a11y.describe(bytes);
    page.described = JSON.parse(decoder.decode(bytes));
  }

  Module.quorlix = { set_glyphs, present, next_key, ended, save_files, copy, describe,
                     columns: () => page.part_cols };
  Module.instantiateWasm = instantiate;
  // The browser's storage is what the program's start waits for longest (opening IndexedDB takes
  // several turns through the browser): it is asked for as soon as the runtime has its file
  // system, and opens while the WebAssembly (asked for just before) is unzipped and compiled.
  Module.preInit = [mount_storage];
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  Module.onAbort = (what) => stopped(what, true);

  // The program's runtime (emscripten's script, which defines the function quorlix_program that
  // runs the WebAssembly) stands in the page as text and is run once the first screen is
  // painted, compiling it before would hold that paint back, and the page is read to its end
  // (a browser may paint before it has read the WebAssembly and the runtime that follow this
  // script). A frame's callbacks run before its paint, a task queued from one after it. A page
  // opened behind other tabs paints nothing yet and starts it at once.
  function start_program() {
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', start_program, { once: true });
      return;
    }
    const source = document.getElementById('quorlix-program');
    if (!source) return;
    const script = document.createElement('script');
    script.textContent = source.textContent;
    source.remove();
    document.body.appendChild(script);
    window.quorlix_program(Module);
  }

  // This script stands in the page after the grid, which is built, laid out and given its first
  // screen before the browser's first paint.
  // (Whether the page was here before is read first: building the page keeps this visit's zoom.)
  const first_visit = !visited();
  try {
    open_storage();
  } catch (e) {
    // no IndexedDB here, or none for this page: the runtime's file system finds that out itself
    early_storage = null;
  }
  build_page();
  draw_first_screen(first_visit);
  if (document.visibilityState === 'hidden') start_program();
  else requestAnimationFrame(() => setTimeout(start_program));
})();
