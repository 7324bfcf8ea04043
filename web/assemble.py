#!/usr/bin/env python3
"""Writes the page: one HTML file holding the program's script (shrunk with terser) and its
WebAssembly, gzipped (by zopfli, the smallest gzip there is) and in base 85, which the script
unpacks in the browser (DecompressionStream) instead of fetching a file. Nothing in it refers to
another file.

usage: assemble.py TERSER ZOPFLI SHELL_HTML PROGRAM_JS PROGRAM_WASM OUT_HTML
"""
import os
import subprocess
import sys


# The 85 digits: the printable ASCII characters from "!" on, but "<", so that no run of them can
# end the script element they stand in. page.js reads them the same way.
DIGITS = [chr(c) for c in range(33, 119) if c != 60]


def base85(data):
    """Each 4 bytes (the last group padded with zeros) as 5 digits, the most significant first."""
    data = data + bytes(-len(data) % 4)
    out = []
    for i in range(0, len(data), 4):
        v = int.from_bytes(data[i:i + 4], "big")
        group = []
        for _ in range(5):
            v, d = divmod(v, 85)
            group.append(DIGITS[d])
        out.append("".join(reversed(group)))
    return "".join(out)


def main():
    terser, zopfli, shell, script, wasm, out = sys.argv[1:7]
    env = dict(os.environ)
    # Debian's terser finds its modules there; a Node.js from elsewhere does not look there.
    env["NODE_PATH"] = os.pathsep.join(filter(None, [env.get("NODE_PATH"), "/usr/share/nodejs"]))
    result = subprocess.run([terser, script, "--compress", "--mangle", "--toplevel"],
                            capture_output=True, text=True, env=env)
    if result.returncode != 0:
        sys.exit("assemble.py: terser failed: " + result.stderr)
    code = result.stdout
    if "</script" in code:
        sys.exit("assemble.py: the script cannot be inlined: it holds </script")
    # zopfli writes no time into the gzip header: the same build gives the same page.
    result = subprocess.run([zopfli, "--gzip", "-c", wasm], capture_output=True)
    if result.returncode != 0:
        sys.exit("assemble.py: zopfli failed: " + result.stderr.decode(errors="replace"))
    packed = result.stdout
    blocks = ('<script type="application/octet-stream" id="quorlix-wasm" data-bytes="%d">' %
              len(packed) + base85(packed) + "</script>\n<script>" + code + "</script>")
    html = open(shell, encoding="utf-8").read()
    if html.count("{{{ SCRIPT }}}") != 1:
        sys.exit("assemble.py: the shell needs one {{{ SCRIPT }}}")
    open(out, "w", encoding="utf-8").write(html.replace("{{{ SCRIPT }}}", blocks))


if __name__ == "__main__":
    main()
