#!/usr/bin/env python3
"""Writes the page's HTML shell: the style with a subset of DejaVu Sans Mono inlined as WOFF2.

The subset holds every glyph of the program's code page 437 table (read from cp437.cpp, so none
is missed) and the braille patterns (U+2800-U+28FF) that plots draw, which DejaVu Sans Mono lacks:
they are taken from DejaVu Sans and narrowed to the monospace advance. The font's line metrics are
set to just inside the extent of its box-drawing glyphs, so in rows one line box tall the box
lines overlap and join, and row backgrounds leave no gap.

The keypad's Backspace key shows U+232B from the same font.

usage: font.py CP437_CPP SHELL_TEMPLATE STYLE MONO_TTF SANS_TTF OUT_HTML [MORE_STYLE...]
"""
import base64
import io
import re
import sys

from fontTools import subset
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import GlyphCoordinates

BRAILLE = range(0x2800, 0x2900)
KEYPAD = {0x232B}
BOX_VERTICAL = 0x2502
BOX_OVERLAP = 96  # font units, about 4% of a row and 8% of a cell's width


def cp437_code_points(path):
    source = open(path, encoding="utf-8").read()
    start = source.index("glyphs[256]")
    table = source[start:source.index("};", start)]
    points = [int(x, 16) for x in re.findall(r"0x([0-9A-Fa-f]{4,5})", table)]
    if len(points) != 256:
        sys.exit("font.py: expected 256 glyphs in %s, found %d" % (path, len(points)))
    return points


def add_braille(mono, sans):
    """Copies the braille glyphs from `sans` into `mono`, scaled to the monospace advance."""
    advance = mono["hmtx"]["a"][0]
    sans_cmap = sans.getBestCmap()
    sans_glyphs = sans.getGlyphSet()
    glyf, hmtx = mono["glyf"], mono["hmtx"]
    order = list(mono.getGlyphOrder())
    new_map = {}
    for u in BRAILLE:
        name = sans_cmap[u]
        scale = advance / sans["hmtx"][name][0]
        pen = TTGlyphPen(None)
        recording = DecomposingRecordingPen(sans_glyphs)
        sans_glyphs[name].draw(recording)
        recording.replay(TransformPen(pen, (scale, 0, 0, 1, 0, 0)))
        glyph = pen.glyph()
        new_name = "braille%04X" % u
        glyf[new_name] = glyph
        glyph.recalcBounds(glyf)
        hmtx[new_name] = (advance, getattr(glyph, "xMin", 0))
        order.append(new_name)
        new_map[u] = new_name
    mono.setGlyphOrder(order)
    glyf.glyphOrder = order
    for table in mono["cmap"].tables:
        if table.isUnicode():
            table.cmap.update(new_map)


def widen_box_lines(mono):
    """Box lines and blocks that reach past the sides of their cell (DejaVu's by 20 units) reach
    BOX_OVERLAP units past them, so that at any pixel ratio the pixel where two cells meet is
    covered whole by one of them: anti-aliased ends that only meet there leave it dimmed."""
    advance = mono["hmtx"]["a"][0]
    glyf, hmtx, cmap = mono["glyf"], mono["hmtx"], mono.getBestCmap()
    for u in range(0x2500, 0x25A0):
        name = cmap.get(u)
        glyph = glyf[name] if name else None
        if glyph is None or glyph.isComposite() or not glyph.numberOfContours:
            continue
        glyph.coordinates = GlyphCoordinates(
            [(-BOX_OVERLAP if x < 0 else advance + BOX_OVERLAP if x > advance else x, y)
             for x, y in glyph.coordinates])
        glyph.recalcBounds(glyf)
        hmtx[name] = (advance, glyph.xMin)


def main():
    cp437, template, style, mono_path, sans_path, out_html = sys.argv[1:7]
    more_styles = sys.argv[7:]
    # The build gives the same file every time: no timestamp of its own in the font.
    mono = TTFont(mono_path, recalcTimestamp=False)
    mono_cmap = mono.getBestCmap()
    points = set(cp437_code_points(cp437)) | set(range(0x20, 0x7F)) | KEYPAD
    missing = sorted(u for u in points if u not in mono_cmap)
    if missing:
        sys.exit("font.py: the font has no glyph for " + ", ".join("U+%04X" % u for u in missing))
    add_braille(mono, TTFont(sans_path))
    widen_box_lines(mono)

    # A row is a little shorter than a box line, so that the line reaches into the rows above and
    # below: drawn exactly one row tall, its anti-aliased ends leave a faint seam at every row.
    box = mono["glyf"][mono_cmap[BOX_VERTICAL]]
    top, bottom = box.yMax - BOX_OVERLAP, box.yMin + BOX_OVERLAP
    mono["hhea"].ascent, mono["hhea"].descent, mono["hhea"].lineGap = top, bottom, 0
    os2 = mono["OS/2"]
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = top, bottom, 0
    os2.usWinAscent, os2.usWinDescent = top, -bottom

    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []
    options.hinting = False
    options.name_IDs = [0, 1, 2, 13, 14]  # copyright, names, licence and its address
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(points | set(BRAILLE)))
    subsetter.subset(mono)
    data = io.BytesIO()
    mono.flavor = "woff2"
    mono.save(data)
    woff2 = data.getvalue()

    units = mono["head"].unitsPerEm
    css = "".join(open(path, encoding="utf-8").read() for path in [style] + more_styles)
    # Comments and indentation stay in the sources; the page carries the rules alone.
    css = re.sub(r"/\*.*?\*/", "", css, flags=re.S)
    css = re.sub(r"\s+", " ", css).strip()
    html = open(template, encoding="utf-8").read().replace("@STYLE@", css)
    # The font in base 64, which page.js gives the browser as a FontFace of its bytes: that one
    # is ready at once, where a font in the style loads on its own time and text in it stays
    # unseen until then.
    html = html.replace("@FONT@", base64.b64encode(woff2).decode("ascii"))
    # In the style and on the page's root element, where the script reads them without styles.
    html = html.replace("@EM_PER_ROW@", "%.6f" % ((top - bottom) / units))
    html = html.replace("@EM_PER_COL@", "%.6f" % (mono["hmtx"]["a"][0] / units))
    open(out_html, "w", encoding="utf-8").write(html)


if __name__ == "__main__":
    main()
