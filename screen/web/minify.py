#!/usr/bin/env python3
"""Shrinks the script inlined in the page with terser (compress and mangle), in place.

usage: minify.py TERSER PAGE_HTML
"""
import os
import subprocess
import sys


def main():
    terser, path = sys.argv[1:3]
    html = open(path, encoding="utf-8").read()
    start = html.index("<script>") + len("<script>")
    end = html.rindex("</script>")
    env = dict(os.environ)
    # Debian's terser finds its modules there; a Node.js from elsewhere does not look there.
    env["NODE_PATH"] = os.pathsep.join(filter(None, [env.get("NODE_PATH"), "/usr/share/nodejs"]))
    result = subprocess.run([terser, "--compress", "--mangle", "--toplevel"],
                            input=html[start:end], capture_output=True, text=True, env=env)
    if result.returncode != 0:
        sys.exit("minify.py: terser failed: " + result.stderr)
    open(path, "w", encoding="utf-8").write(html[:start] + result.stdout + html[end:])


if __name__ == "__main__":
    main()
