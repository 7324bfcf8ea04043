// The page on a phone or a tablet: an on-screen keypad of buttons beside or under the grid, and
// touch on the grid (a tap is a click, a long press a right click, a vertical swipe the wheel).
// The keypad is page furniture around the grid, not part of the console: each button hands the
// page the keyboard event of the same key, so it does exactly what that key does. page.js calls
// in through Module.quorlix_touch once its grid exists and each time it lays the page out.
'use strict';

(function () {
  // The buttons: where each sits (a CSS grid area), its text, the name a screen reader gives it
  // when the text is a symbol, and the keyboard event it stands for. A name holds the text it
  // names where that is a character one can say (". Point"): someone who speaks to the page
  // says what the button shows. Register keys are the
  // conversion calculator's register editor's; elsewhere they do nothing, as on a keyboard.
  const keys = [
    ['esc', 'Esc', null, { key: 'Escape', code: 'Escape' }],
    ['f1', 'F1', 'F1 Help', { key: 'F1', code: 'F1' }],
    ['f2', 'F2', 'F2 Plot', { key: 'F2', code: 'F2' }],
    ['copy', 'Copy', 'F3 Copy the result', { key: 'F3', code: 'F3' }],
    ['yes', 'y', null, { key: 'y', code: 'KeyY' }],
    ['no', 'n', null, { key: 'n', code: 'KeyN' }],
    ['alte', 'Alt E', null, { key: 'e', code: 'KeyE', altKey: true }],
    ['d7', '7'], ['d8', '8'], ['d9', '9'],
    ['d4', '4'], ['d5', '5'], ['d6', '6'],
    ['d1', '1'], ['d2', '2'], ['d3', '3'],
    ['d0', '0'],
    ['dot', '.', '. Point', { key: '.', code: 'Period' }],
    ['exp', 'E', null, { key: 'E', code: 'KeyE', shiftKey: true }],
    ['minus', '-', '- Minus', { key: '-', code: 'Minus' }],
    ['bs', '\u232b', 'Backspace', { key: 'Backspace', code: 'Backspace' }],
    ['enter', 'Enter', null, { key: 'Enter', code: 'Enter' }],
    ['up', '\u2191', 'Up', { key: 'ArrowUp', code: 'ArrowUp' }],
    ['left', '\u2190', 'Left', { key: 'ArrowLeft', code: 'ArrowLeft' }],
    ['down', '\u2193', 'Down', { key: 'ArrowDown', code: 'ArrowDown' }],
    ['right', '\u2192', 'Right', { key: 'ArrowRight', code: 'ArrowRight' }],
    ['pick', 'p', null, { key: 'p', code: 'KeyP' }],
    ['move', 'm', null, { key: 'm', code: 'KeyM' }],
    ['rotate', 'r', null, { key: 'r', code: 'KeyR' }],
    ['load', 'l', null, { key: 'l', code: 'KeyL' }],
    ['divide', '/', '/ Divide', { key: '/', code: 'Slash' }],
    ['times', '*', '* Multiply', { key: '*', code: 'Digit8', shiftKey: true }],
  ];
  const register_keys = ['pick', 'move', 'rotate', 'load', 'divide', 'times', 'alte'];

  // The two arrangements: six columns beside the grid (a phone held sideways), eight under it
  // (upright, a tablet). keypad.css names the areas; these are their sizes, for the layout.
  const beside = { cols: 6, rows: 6 }, under = { cols: 8, rows: 4 };
  const gap = 4, pad = 4;
  // Between the grid and a keypad beside it (keypad.css).
  const beside_gap = 8;
  // Key sizes: a finger's 44 CSS px where there is room, never under 24 (the least target size
  // that stays usable), and no larger than 56 on a tablet.
  const key_best = 44, key_least = 24, key_most = 56;
  const hint_text = 'Turn the phone sideways for larger text, or pinch to zoom.';

  const state = {
    ui: null,
    keypad: null,
    toggle: null,
    // 'shown' or 'hidden' once the user has chosen with the toggle; null: follow the device.
    choice: null,
    touched: false,
    place: 'none',
  };
  const storage_key = 'quorlix.keypad';

  function coarse() {
    return !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
  }

  function shown() {
    if (state.choice) return state.choice === 'shown';
    return state.touched || coarse();
  }

  // The keypad's choice is kept in the browser beside the settings file (which the program
  // owns and whose format stays as it is). A browser without storage forgets it.
  function load_choice() {
    try {
      const v = window.localStorage.getItem(storage_key);
      if (v === 'shown' || v === 'hidden') state.choice = v;
    } catch (e) {
      // no storage: the choice lasts while the page is open
    }
  }

  function save_choice() {
    try {
      window.localStorage.setItem(storage_key, state.choice);
    } catch (e) {
      // as above
    }
  }

  function show_toggle() {
    state.toggle.textContent = shown() ? 'Hide keypad' : 'Show keypad';
  }

  // ---- The layout ------------------------------------------------------------------------------

  // The size of `count` keys in a row or a column, gaps and padding included.
  function span(count, key) {
    return count * key + (count - 1) * gap + 2 * pad;
  }
  // The hint's row above the keys: its gap, and the line itself when shown.
  const hint_px = 18;

  // The keys' size in one arrangement, and the grid's row height beside them: the key that
  // leaves the grid largest, the larger of equals, from 44 to 56 px; smaller (to 24) only where
  // the keypad's `length` px hold no more.
  function arrange(place, count, length, grid_row) {
    const fits = Math.floor((length - 2 * pad - (count - 1) * gap) / count);
    let best = null;
    for (let k = Math.max(key_least, Math.min(key_most, fits)); k >= key_least; --k) {
      const row = grid_row(k);
      if (!best || row > best.row + 1e-9) best = { place, row, key: k };
      if (k <= key_best) break;
    }
    return best;
  }

  // Where the keypad goes in a page of w x h CSS px, and the grid's row height then: page.js's
  // row_for gives the row height of a grid fitted into a box with the bar line below it. Of the
  // two arrangements the one that leaves the grid larger wins; `upright`, the keypad goes under
  // the part of the grid shown, which is as wide as the window.
  function layout(w, h, row_for, upright) {
    let choice = { place: 'none', row: row_for(w, h), key: key_best };
    if (shown()) {
      const bar = Math.max(state.ui.bar_least, h / 26);
      const by_side = arrange('beside', beside.rows, h - bar - gap,
                              (k) => row_for(w - span(beside.cols, k) - beside_gap, h));
      let below = arrange('under', under.cols, w,
                          (k) => row_for(w, h - span(under.rows, k) - gap));
      below.narrow = below.row / state.ui.em_per_row() < 9;
      if (below.narrow) {
        below = arrange('under', under.cols, w,
                        (k) => row_for(w, h - span(under.rows, k) - gap - hint_px));
        below.narrow = true;
      }
      choice = by_side.row >= below.row && !upright ? by_side : below;
    }
    const root = document.documentElement;
    root.classList.remove('keypad-beside', 'keypad-under', 'keypad-narrow');
    if (choice.place !== 'none') root.classList.add('keypad-' + choice.place);
    // Text under 9 px on an upright phone: the page suggests turning it (or pinching).
    if (choice.narrow) root.classList.add('keypad-narrow');
    root.style.setProperty('--key', choice.key + 'px');
    state.place = choice.place;
    // The buttons are made the first time they are shown (most desktops never need them).
    if (choice.place !== 'none' && !state.keypad) {
      state.keypad = build_keypad();
      state.ui.grid.closest('main').appendChild(state.keypad);
      state.toggle.setAttribute('aria-controls', 'keypad');
    }
    if (state.keypad) state.keypad.hidden = choice.place === 'none';
    return choice;
  }

  // ---- The keypad ------------------------------------------------------------------------------

  function build_keypad() {
    const pad_el = document.createElement('div');
    pad_el.id = 'keypad';
    pad_el.setAttribute('role', 'group');
    pad_el.setAttribute('aria-label', 'Keypad');
    const hint = document.createElement('p');
    hint.id = 'keypad-hint';
    hint.textContent = hint_text;
    pad_el.appendChild(hint);
    // (Indexed, not destructured: emscripten's minifier mangles destructuring in for-of.)
    for (const k of keys) {
      const area = k[0], text = k[1], name = k[2], fields = k[3];
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = text;
      if (name) b.setAttribute('aria-label', name);
      b.style.gridArea = area;
      b.dataset.key = area;
      if (register_keys.includes(area)) b.classList.add('register');
      if (text.length > 3) b.classList.add('long');
      const event = fields || { key: text, code: 'Digit' + text };
      b.addEventListener('click', () => state.ui.key(event));
      // Pressed while the finger or the button is down (:active can outlast a touch).
      b.addEventListener('pointerdown', () => b.classList.add('down'));
      for (const up of ['pointerup', 'pointercancel', 'pointerleave'])
        b.addEventListener(up, () => b.classList.remove('down'));
      pad_el.appendChild(b);
    }
    // A press keeps the focus where it was and is no click on the page around the grid (which
    // starts an ended program again: the key itself does that here, as on a keyboard).
    pad_el.addEventListener('mousedown', (e) => {
      e.preventDefault();
      e.stopPropagation();
    });
    return pad_el;
  }

  function build_toggle() {
    const b = document.createElement('button');
    b.type = 'button';
    b.id = 'keypad-toggle';
    // A press leaves the focus where it was (keys go on reaching the program) and is no click
    // on the page around the grid.
    b.addEventListener('mousedown', (e) => {
      e.preventDefault();
      e.stopPropagation();
    });
    b.addEventListener('click', () => {
      state.choice = shown() ? 'hidden' : 'shown';
      save_choice();
      show_toggle();
      state.ui.refit();
    });
    return b;
  }

  // ---- Touch on the grid -------------------------------------------------------------------------

  // A touch that stays within a few pixels is a tap (a click where it went down) or, held, a long
  // press (a right click: Esc, as the mouse's right button is). One that moves up or down is a
  // swipe: one wheel notch for each three rows the finger travels, the wheel's three help lines,
  // so the text follows the finger. Sideways moves and two fingers (pinch, pan) are the
  // browser's.
  const slop_px = 10, long_press_ms = 500;
  let touch = null;

  function end_touch() {
    if (touch && touch.timer) clearTimeout(touch.timer);
    touch = null;
  }

  // A tap or a long press is on the cell the finger went down on, where that cell is by then:
  // the first touch shows the keypad, and the grid, made smaller beside it, moves under the
  // finger before it is lifted. The point is kept as a fraction of the grid, read before the
  // keypad comes.
  function cell_point(t) {
    const now = state.ui.grid.getBoundingClientRect();
    return [now.left + t.fx * now.width, now.top + t.fy * now.height];
  }

  // Pinched in, the page is larger than the screen: a swipe on the grid then moves the view, as
  // it does anywhere else, and is no wheel (the keypad's arrows still scroll). keypad.css lets
  // the browser pan the grid then.
  function pinched() {
    return !!window.visualViewport && window.visualViewport.scale > 1.01;
  }
  function on_pinch() {
    const root = document.documentElement;
    if (root.classList.contains('pinched') !== pinched()) root.classList.toggle('pinched');
  }

  function on_touch_start(e) {
    const box = state.ui.grid.getBoundingClientRect();
    on_first_touch();
    end_touch();
    if (e.touches.length !== 1) return;
    const t = e.touches[0];
    touch = { x: t.clientX, y: t.clientY, last_y: t.clientY, mode: 'tap', timer: 0,
              fx: (t.clientX - box.left) / box.width, fy: (t.clientY - box.top) / box.height };
    touch.timer = setTimeout(() => {
      if (!touch || touch.mode !== 'tap') return;
      touch.mode = 'held';
      const [x, y] = cell_point(touch);
      state.ui.mouse(1, x, y);
    }, long_press_ms);
  }

  function on_touch_move(e) {
    if (!touch) return;
    if (e.touches.length !== 1) {
      end_touch();
      return;
    }
    const t = e.touches[0];
    const dx = t.clientX - touch.x, dy = t.clientY - touch.y;
    if (touch.mode === 'tap' && Math.hypot(dx, dy) > slop_px) {
      clearTimeout(touch.timer);
      touch.mode = Math.abs(dy) > Math.abs(dx) && !pinched() ? 'swipe' : 'pan';
    }
    if (touch.mode === 'pan') return;
    if (touch.mode === 'swipe') {
      if (e.cancelable) e.preventDefault();
      const notch = 3 * state.ui.row_px();
      while (Math.abs(t.clientY - touch.last_y) >= notch) {
        const up = t.clientY > touch.last_y;
        touch.last_y += up ? notch : -notch;
        // A finger drawn downwards pulls the text down: the wheel turned up.
        state.ui.mouse(up ? 2 : 3, t.clientX, t.clientY);
      }
    }
  }

  function on_touch_end(e) {
    const done = touch;
    end_touch();
    if (!done || done.mode === 'pan') return;
    // The browser's own click after a touch would come too: this touch is answered here.
    if (e.cancelable) e.preventDefault();
    if (done.mode === 'tap') {
      const [x, y] = cell_point(done);
      state.ui.mouse(0, x, y);
    }
  }

  // ---- What page.js calls ------------------------------------------------------------------------

  // `ui`: key(fields) takes a key as the keyboard's keydown, mouse(action, x, y) a press at a
  // point of the page (0 left, 1 right, 2 wheel up, 3 wheel down), refit() lays the page out
  // again, row_px() is a row's height.
  function start(ui) {
    state.ui = ui;
    load_choice();
    const main = ui.grid.closest('main');
    state.toggle = build_toggle();
    main.appendChild(state.toggle);
    show_toggle();
    ui.grid.addEventListener('touchstart', on_touch_start, { passive: true });
    ui.grid.addEventListener('touchmove', on_touch_move, { passive: false });
    ui.grid.addEventListener('touchend', on_touch_end, { passive: false });
    ui.grid.addEventListener('touchcancel', end_touch);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', on_pinch);
    // A touch anywhere shows the keypad (unless the user hid it).
    document.addEventListener('touchstart', (e) => {
      if (!ui.grid.contains(e.target)) on_first_touch();
    }, { passive: true });
    if (window.matchMedia) {
      const query = window.matchMedia('(pointer: coarse)');
      if (query.addEventListener) query.addEventListener('change', () => {
        show_toggle();
        ui.refit();
      });
    }
  }

  function on_first_touch() {
    if (state.touched) return;
    state.touched = true;
    if (!state.choice) {
      show_toggle();
      state.ui.refit();
    }
  }

  Module.quorlix_touch = { start, layout, place: () => state.place, shown };
})();
