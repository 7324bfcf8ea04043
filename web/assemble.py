#!/usr/bin/env python3
"""Writes the page: one HTML file holding the program's script (shrunk with terser) and its
WebAssembly, gzipped and in base64, which the script unpacks in the browser
(DecompressionStream) instead of fetching a file. Nothing in it refers to another file.

usage: assemble.py TERSER SHELL_HTML PROGRAM_JS PROGRAM_WASM OUT_HTML
"""
import base64
import gzip
import os
import subprocess
import sys


def main():
    terser, shell, script, wasm, out = sys.argv[1:6]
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
    # mtime 0: the same build gives the same page, byte for byte.
    packed = gzip.compress(open(wasm, "rb").read(), compresslevel=9, mtime=0)
    blocks = ('<script type="application/octet-stream" id="quorlix-wasm">' +
              base64.b64encode(packed).decode("ascii") + "</script>\n<script>" + code +
              "</script>")
    html = open(shell, encoding="utf-8").read()
    if html.count("{{{ SCRIPT }}}") != 1:
        sys.exit("assemble.py: the shell needs one {{{ SCRIPT }}}")
    open(out, "w", encoding="utf-8").write(html.replace("{{{ SCRIPT }}}", blocks))


if __name__ == "__main__":
    main()
