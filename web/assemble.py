#!/usr/bin/env python3
"""Writes the page: one HTML file holding the page's scripts, the first screen, the program's
runtime (emscripten's script) and its WebAssembly, gzipped (by zopfli, the smallest gzip there is)
and written 7 bits a character, which the page unpacks in the browser (DecompressionStream) instead of fetching a
file. The scripts are shrunk with terser. Nothing in it refers to another file.

In the order the browser meets them, after the grid's markup: the first screen (the golden screen
of a start with no settings, in the form page.js keeps screens in), the page's scripts (which lay
the page out and show that screen before the first paint), the WebAssembly, and the runtime as
text, which page.js runs once that paint is done.

usage: assemble.py TERSER ZOPFLI SHELL_HTML FIRST_SCREEN PROGRAM_JS PROGRAM_WASM OUT_HTML PAGE_JS...
"""
import hashlib
import json
import os
import subprocess
import sys


# The WebAssembly's bytes as 7-bit digits, each the ASCII character of its code but the three
# that cannot stand in a script element as they are (NUL, which the browser replaces; carriage
# return, which it turns into a line feed; "<", which could end the element): those are the
# letters below, two bytes each in UTF-8. Eight bytes take about nine characters. page.js reads
# them the same way.
ESCAPED = {0: "\u00c0", 13: "\u00c1", 60: "\u00c2"}


def base128(data):
    """The bytes' bits, the first byte's highest first, in 7-bit digits (the last padded with
    zeros), each as its character."""
    out = []
    acc = bits = 0
    for b in data:
        acc = (acc << 8) | b
        bits += 8
        while bits >= 7:
            bits -= 7
            v = (acc >> bits) & 127
            out.append(ESCAPED.get(v, chr(v)))
        acc &= (1 << bits) - 1
    if bits:
        v = (acc << (7 - bits)) & 127
        out.append(ESCAPED.get(v, chr(v)))
    return "".join(out)


def first_screen(path):
    """A golden screen (25 rows of glyphs, 25 of ASCII, 25 of attributes in hex, the cursor) as
    page.js keeps a screen: the rows without their trailing blanks, each row's attributes as runs
    [count, attribute, ...], the cursor's cell or -1 when it is hidden, and where the work is."""
    lines = open(path, encoding="utf-8").read().split("\n")
    rows, cols = 25, 80
    text = lines[:rows]
    hexes = lines[2 * rows:3 * rows]
    cursor = lines[3 * rows].split()
    if (len(text) != rows or any(len(t) != cols for t in text) or
            any(len(h) != 2 * cols for h in hexes) or len(cursor) != 4 or cursor[0] != "cursor"):
        sys.exit("assemble.py: " + path + " is not a whole golden screen")
    attr = []
    for h in hexes:
        runs = []
        for c in range(cols):
            a = int(h[2 * c:2 * c + 2], 16)
            if runs and runs[-1] == a:
                runs[-2] += 1
            else:
                runs += [1, a]
        attr.append(runs)
    at = int(cursor[1]) * cols + int(cursor[2]) if cursor[3] == "1" else -1
    screen = {"text": [t.rstrip(" ") for t in text], "attr": attr, "cursor": at}
    # Where the user works: all there is on the screen (the monitor question is its menu alone).
    marked = [(r, c) for r in range(rows) for c in range(cols) if text[r][c] != " "]
    if marked:
        screen["work"] = [min(r for r, _ in marked), min(c for _, c in marked),
                          max(r for r, _ in marked), max(c for _, c in marked)]
    # (No "<" in it can end the script element it stands in.)
    return json.dumps(screen, ensure_ascii=False, separators=(",", ":")).replace("<", "\\u003c")


def terser(path, sources, options):
    env = dict(os.environ)
    # Debian's terser finds its modules there; a Node.js from elsewhere does not look there.
    env["NODE_PATH"] = os.pathsep.join(filter(None, [env.get("NODE_PATH"), "/usr/share/nodejs"]))
    result = subprocess.run([path] + sources + options, capture_output=True, text=True, env=env)
    if result.returncode != 0:
        sys.exit("assemble.py: terser failed: " + result.stderr)
    if "</script" in result.stdout:
        sys.exit("assemble.py: the script cannot be inlined: it holds </script")
    return result.stdout


def main():
    terser_path, zopfli, shell, screen, script, wasm, out = sys.argv[1:8]
    page_scripts = sys.argv[8:]
    # The page's scripts share the global Module; the runtime is the one function
    # quorlix_program, which page.js calls with it.
    page_code = terser(terser_path, page_scripts, ["--compress", "--mangle"])
    program_code = terser(terser_path, [script], ["--compress", "--mangle",
                                                  "reserved=['quorlix_program']", "--toplevel"])
    # zopfli writes no time into the gzip header: the same build gives the same page.
    result = subprocess.run([zopfli, "--gzip", "-c", wasm], capture_output=True)
    if result.returncode != 0:
        sys.exit("assemble.py: zopfli failed: " + result.stderr.decode(errors="replace"))
    packed = result.stdout
    # What a kept first screen was drawn by: another build may draw another one.
    build = hashlib.sha256(program_code.encode() + packed + page_code.encode()).hexdigest()[:16]
    blocks = ('<script type="application/json" id="quorlix-first-screen">' + first_screen(screen) +
              "</script>\n<script>" + page_code + "</script>\n" +
              '<script type="application/octet-stream" id="quorlix-wasm" data-bytes="%d">' %
              len(packed) + base128(packed) + "</script>\n" +
              '<script type="text/plain" id="quorlix-program">' + program_code + "</script>")
    html = open(shell, encoding="utf-8").read()
    if html.count("{{{ SCRIPT }}}") != 1 or html.count("<html ") != 1:
        sys.exit("assemble.py: the shell needs one {{{ SCRIPT }}} and one <html ...>")
    html = html.replace("<html ", '<html data-build="%s" ' % build)
    open(out, "w", encoding="utf-8").write(html.replace("{{{ SCRIPT }}}", blocks))


if __name__ == "__main__":
    main()
