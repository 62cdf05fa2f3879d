#!/usr/bin/env python3
"""Draws the plain pictures of the battle result screens as SVG and renders them to PNG with
rsvg-convert (librsvg2-bin): the victory and end titles, the stars, the condition tick, the level
bar and the plates of panels, headings and rows, under res/UI/TollgateUI/result/. Run from the repository root; it rewrites them."""
import os
import subprocess
import tempfile

OUT = "res/UI/TollgateUI/result"
FONT = "Noto Serif CJK TC"
GOLD = ("#fff3b0", "#f4b930", "#a8600c")


def title(text, width, colours, ribbon):
    light, mid, dark = colours
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="130">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/>
  </linearGradient></defs>
  <path d="M10 70 L60 52 L{width - 60} 52 L{width - 10} 70 L{width - 60} 112 L60 112 Z" fill="{ribbon}" opacity="0.85"/>
  <text x="{width / 2}" y="96" font-family="{FONT}" font-weight="bold" font-size="78" text-anchor="middle"
        fill="url(#g)" stroke="#3a1d05" stroke-width="5" paint-order="stroke">{text}</text>
</svg>"""


def star(fill, rim):
    import math
    points = []
    for i in range(10):
        r = 36 if i % 2 == 0 else 15
        a = math.pi / 2 + i * math.pi / 5
        points.append(f"{40 + r * math.cos(a):.1f},{42 - r * math.sin(a):.1f}")
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80">
  <polygon points="{' '.join(points)}" fill="{fill}" stroke="{rim}" stroke-width="4" stroke-linejoin="round"/>
</svg>"""


TICK = """<svg xmlns="http://www.w3.org/2000/svg" width="36" height="36">
  <circle cx="18" cy="18" r="16" fill="#2f8f3a" stroke="#d8ffd0" stroke-width="2"/>
  <path d="M9 18 L16 25 L28 11" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>
</svg>"""


def bar(fill, rim):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="320" height="22">
  <rect x="1" y="1" width="318" height="20" rx="10" fill="{fill}" stroke="{rim}" stroke-width="2"/>
</svg>"""


HEADING = """<svg xmlns="http://www.w3.org/2000/svg" width="170" height="36">
  <path d="M2 18 L16 2 L168 2 L154 18 L168 34 L16 34 Z" fill="#6b4a1a" stroke="#e9c46a" stroke-width="2"/>
</svg>"""

ROW = """<svg xmlns="http://www.w3.org/2000/svg" width="220" height="38">
  <rect x="1" y="1" width="218" height="36" rx="18" fill="#141a2c" fill-opacity="0.85" stroke="#6d7fa8" stroke-width="2"/>
</svg>"""

PANEL = """<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120">
  <rect x="2" y="2" width="116" height="116" rx="18" fill="#161b2e" stroke="#c9a45c" stroke-width="4"/>
  <rect x="10" y="10" width="100" height="100" rx="12" fill="none" stroke="#3d4666" stroke-width="2"/>
</svg>"""

PICTURES = {
    "panel.png": PANEL,
    "heading.png": HEADING,
    "row.png": ROW,
    "title_win.png": title("勝 利", 460, GOLD, "#7a1b12"),
    "title_over.png": title("戰鬥結束", 520, ("#e8f6ff", "#7fc4f0", "#2b5f9e"), "#1d2f55"),
    "star_on.png": star("#ffd23a", "#8a5200"),
    "star_off.png": star("#5a5a66", "#2a2a30"),
    "tick.png": TICK,
    "bar_back.png": bar("#1c1c28", "#8a7a50"),
    "bar_fill.png": bar("#3fc3ff", "#bfefff"),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        for name, svg in PICTURES.items():
            source = os.path.join(scratch, name + ".svg")
            with open(source, "w", encoding="utf-8") as f:
                f.write(svg)
            subprocess.run(["rsvg-convert", "-o", os.path.join(OUT, name), source], check=True)


if __name__ == "__main__":
    main()
