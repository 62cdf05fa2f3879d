"""SVG templates, one function per kind of picture. Each returns the text of an SVG document of
the given size in pixels; the build renders it to PNG. Every template draws with the colours of
palette.py, so all pictures share one look."""
import colorsys
import html
import math

import palette as P


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def gradient(ident, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<linearGradient id="{ident}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def text(x, y, words, size, fill=P.WHITE, stroke=P.INK, weight="bold", anchor="middle", stroke_width=None,
         baseline="central"):
    stroke_width = stroke_width if stroke_width is not None else max(1.0, size / 8)
    if baseline == "central":
        # librsvg draws a "central" baseline as the alphabetic one, which puts the letters above
        # `y` and cuts their tops in a small picture. The middle of both Chinese characters and
        # digits lies about 0.36 of the size above the alphabetic baseline: place them from it.
        y, baseline = y + size * 0.36, "alphabetic"
    return (f'<text x="{x:.1f}" y="{y:.1f}" font-family="{P.FONT}" font-size="{size:.1f}" font-weight="{weight}" '
            f'text-anchor="{anchor}" dominant-baseline="{baseline}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{stroke_width:.1f}" paint-order="stroke">{html.escape(words)}</text>')


def rounded(x, y, w, h, r, fill, stroke=None, width=0):
    line = f' stroke="{stroke}" stroke-width="{width:.1f}"' if stroke else ""
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{max(0, w):.1f}" height="{max(0, h):.1f}" rx="{r:.1f}" fill="{fill}"{line}/>'


def corner(w, h):
    return max(2.0, min(w, h) * 0.18, 0) if min(w, h) < 60 else min(14.0, min(w, h) * 0.12)


# Frames and panels --------------------------------------------------------------------------
def panel(w, h, light=False, own=False):
    """A frame or plate: dark, light (paper) or, for the player's own row in a list of dark
    rows, dark in a warmer tone so that it stands out while pale words still read on it."""
    r = corner(w, h)
    if own:
        top, bottom, line = P.OWN_TOP, P.OWN_BOTTOM, P.GOLD
    elif light:
        top, bottom, line = P.PAPER_TOP, P.PAPER_BOTTOM, P.PAPER_LINE
    else:
        top, bottom, line = P.PANEL_TOP, P.PANEL_BOTTOM, P.PANEL_LINE
    # Rim and inner line stay inside the corners a layout stretches the panel by (nine slices of
    # 10 to 30 points), however large the picture: else they cross the texts laid near its edge.
    rim = min(4.0, max(1.5, min(w, h) * 0.03))
    body = rounded(rim / 2, rim / 2, w - rim, h - rim, r, "url(#g)", P.GOLD_DARK if not light else line, rim)
    if min(w, h) > 24:
        inset = rim * 2.2
        body += rounded(inset, inset, w - 2 * inset, h - 2 * inset, max(1, r - inset / 2), "none",
                        line if not light else P.WHITE, max(1, rim / 2))
    return svg(w, h, body, gradient("g", top, bottom))


def background(w, h, scene):
    sky_top, sky_bottom, ground = P.SCENES[scene % len(P.SCENES)]
    hills = ""
    for i, (cx, ry, shade) in enumerate(((0.2, 0.32, 0.9), (0.65, 0.26, 1.0), (1.0, 0.36, 0.8))):
        hills += (f'<ellipse cx="{cx * w:.0f}" cy="{h:.0f}" rx="{w * 0.45:.0f}" ry="{h * ry:.0f}" '
                  f'fill="{ground}" opacity="{shade}"/>')
    clouds = "".join(f'<ellipse cx="{w * x:.0f}" cy="{h * y:.0f}" rx="{w * 0.07:.0f}" ry="{h * 0.035:.0f}" '
                     f'fill="#ffffff" opacity="0.55"/>' for x, y in ((0.18, 0.16), (0.52, 0.1), (0.82, 0.22)))
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="url(#g)"/>{clouds}{hills}',
               gradient("g", sky_top, sky_bottom))


def illustration(w, h, scene, kind):
    """A picture of a place or a mode: its scene with the mode's sign standing in the middle."""
    sky_top, sky_bottom, ground = P.SCENES[scene % len(P.SCENES)]
    hills = "".join(f'<ellipse cx="{cx * w:.0f}" cy="{h:.0f}" rx="{w * 0.45:.0f}" ry="{h * ry:.0f}" fill="{ground}" '
                    f'opacity="{shade}"/>' for cx, ry, shade in ((0.2, 0.32, 0.9), (0.65, 0.26, 1.0), (1.0, 0.36, 0.8)))
    s = min(w, h)
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="url(#g)"/>{hills}' +
               symbol(kind, w / 2, h * .48, s * .55, P.GOLD), gradient("g", sky_top, sky_bottom))


def announcement(w, h, words, scene):
    """An activity's introduction picture: its scene in a gold frame, a chest in the middle and the
    activity's name on a ribbon across the top."""
    sky_top, sky_bottom, ground = P.SCENES[scene % len(P.SCENES)]
    rim = max(3.0, min(w, h) * 0.02)
    hills = "".join(f'<ellipse cx="{cx * w:.0f}" cy="{h:.0f}" rx="{w * 0.45:.0f}" ry="{h * ry:.0f}" fill="{ground}" '
                    f'opacity="{shade}"/>' for cx, ry, shade in ((0.2, 0.32, 0.9), (0.65, 0.26, 1.0), (1.0, 0.36, 0.8)))
    ribbon_h = h * 0.2
    frame = rounded(rim / 2, rim / 2, w - rim, h - rim, corner(w, h), "url(#g)")
    body = (frame + f'<g clip-path="url(#frame)">{hills}</g>' +
            rounded(rim / 2, rim / 2, w - rim, h - rim, corner(w, h), "none", P.GOLD_DARK, rim) +
            chest_shape(w * 0.36, h * 0.4, w * 0.28, h * 0.36, False) +
            rounded(w * 0.1, h * 0.06, w * 0.8, ribbon_h, ribbon_h / 2, P.RED, P.GOLD, rim) +
            text(w / 2, h * 0.06 + ribbon_h / 2, words, min(ribbon_h * 0.62, w * 0.7 / max(1, len(words))), fill=P.GOLD))
    return svg(w, h, body, gradient("g", sky_top, sky_bottom) + f'<clipPath id="frame">{frame}</clipPath>')


def comic_page(w, h):
    """The intro comic's page: three panels on paper, a pet calling out, the pet meeting another
    and the chest they find."""
    gap = max(3.0, w * 0.02)
    panels = ((gap, gap, w * 0.5 - 1.5 * gap, h - 2 * gap), (w * 0.5 + gap / 2, gap, w * 0.5 - 1.5 * gap, h * 0.5 - 1.5 * gap),
              (w * 0.5 + gap / 2, h * 0.5 + gap / 2, w * 0.5 - 1.5 * gap, h * 0.5 - 1.5 * gap))
    body = rounded(0, 0, w, h, corner(w, h), P.PAPER_TOP, P.PAPER_LINE, 2)
    for k, (x, y, pw, ph) in enumerate(panels):
        sky_top, sky_bottom, ground = P.SCENES[k % len(P.SCENES)]
        body += rounded(x, y, pw, ph, 2, sky_top, P.INK, 2)
        body += f'<rect x="{x:.1f}" y="{y + ph * 0.72:.1f}" width="{pw:.1f}" height="{ph * 0.28:.1f}" fill="{ground}"/>'
    x, y, pw, ph = panels[0]
    body += head_shape(x + pw * 0.5, y + ph * 0.6, min(pw, ph) * 0.2, 60)
    body += (rounded(x + pw * 0.55, y + ph * 0.1, pw * 0.38, ph * 0.18, ph * 0.08, P.WHITE, P.INK, 1.5) +
             text(x + pw * 0.74, y + ph * 0.19, "喂！", ph * 0.1, fill=P.INK, stroke=P.WHITE))
    x, y, pw, ph = panels[1]
    body += head_shape(x + pw * 0.3, y + ph * 0.55, ph * 0.24, 60) + head_shape(x + pw * 0.7, y + ph * 0.55, ph * 0.24, 61)
    x, y, pw, ph = panels[2]
    body += chest_shape(x + pw * 0.32, y + ph * 0.25, pw * 0.36, ph * 0.55, True)
    return svg(w, h, body)


def divider(w, h):
    return svg(w, h, f'<rect x="0" y="{h / 2 - max(1, h / 4):.1f}" width="{w}" height="{max(2, h / 2):.1f}" '
                     f'fill="url(#g)"/>', gradient("g", "#00000000", P.GOLD, vertical=False)
               .replace("#00000000", P.GOLD_DARK))


# Buttons, tabs, check boxes ------------------------------------------------------------------
MARKS = {
    "close": lambda w, h: (f'<path d="M{w * .3:.1f},{h * .3:.1f} L{w * .7:.1f},{h * .7:.1f} M{w * .7:.1f},{h * .3:.1f} '
                           f'L{w * .3:.1f},{h * .7:.1f}" stroke="{P.WHITE}" stroke-width="{min(w, h) * .12:.1f}" '
                           f'stroke-linecap="round"/>'),
    "plus": lambda w, h: (f'<path d="M{w * .5:.1f},{h * .26:.1f} V{h * .74:.1f} M{w * .26:.1f},{h * .5:.1f} H{w * .74:.1f}" '
                          f'stroke="{P.WHITE}" stroke-width="{min(w, h) * .14:.1f}" stroke-linecap="round"/>'),
    "back": lambda w, h: (f'<path d="M{w * .62:.1f},{h * .25:.1f} L{w * .36:.1f},{h * .5:.1f} L{w * .62:.1f},{h * .75:.1f}" '
                          f'fill="none" stroke="{P.WHITE}" stroke-width="{min(w, h) * .13:.1f}" stroke-linecap="round" '
                          f'stroke-linejoin="round"/>'),
    "next": lambda w, h: (f'<path d="M{w * .38:.1f},{h * .25:.1f} L{w * .64:.1f},{h * .5:.1f} L{w * .38:.1f},{h * .75:.1f}" '
                          f'fill="none" stroke="{P.WHITE}" stroke-width="{min(w, h) * .13:.1f}" stroke-linecap="round" '
                          f'stroke-linejoin="round"/>'),
    "help": lambda w, h: text(w / 2, h / 2, "?", min(w, h) * .6),
    "minus": lambda w, h: (f'<path d="M{w * .26:.1f},{h * .5:.1f} H{w * .74:.1f}" stroke="{P.WHITE}" '
                           f'stroke-width="{min(w, h) * .14:.1f}" stroke-linecap="round"/>'),
}


def button(w, h, state="normal", colour="orange", mark=None, round_=False):
    top, bottom, rim = P.BUTTONS["grey" if state == "disabled" else colour]
    if state == "pressed":
        top, bottom = bottom, rim
    r = min(w, h) / 2 if round_ else corner(w, h) * 1.2
    edge = max(1.5, min(w, h) * 0.06)
    sink = edge * (0.4 if state == "pressed" else 1.0)
    body = rounded(0, sink, w, h - sink, r, rim)
    body += rounded(edge / 2, edge / 2, w - edge, h - edge - sink, max(1, r - edge / 2), "url(#g)")
    body += rounded(w * .12, edge, w * .76, max(1, (h - sink) * .28), max(1, r / 2), P.WHITE).replace(
        "/>", ' opacity="0.35"/>')
    if mark in MARKS:
        body += MARKS[mark](w, h - sink)
    return svg(w, h, body, gradient("g", top, bottom))


def hub_tile(w, h, kind, colour="orange"):
    """A big button of a hub that opens a place: the button with the place's sign above its caption
    (the caption is a text of the layout, along the bottom)."""
    sign = symbol(kind, w / 2, h * .42, min(w, h) * .5, P.QUALITY[4])
    return button(w, h, "normal", colour).replace("</svg>", sign + "</svg>", 1)


def tab(w, h, selected):
    top, bottom = (P.GOLD, P.GOLD_DARK) if selected else ("#6472a0", "#3c4670")
    r = corner(w, h)
    body = (f'<path d="M0,{h} V{r} Q0,0 {r},0 H{w - r} Q{w},0 {w},{r} V{h} Z" fill="url(#g)" '
            f'stroke="{P.INK}" stroke-width="1.5"/>')
    return svg(w, h, body, gradient("g", top, bottom))


def check(w, h, role):
    s = min(w, h)
    if role == "check_cross":
        return svg(w, h, f'<path d="M{w / 2 - s * .3:.1f},{h / 2:.1f} L{w / 2 - s * .06:.1f},{h / 2 + s * .24:.1f} '
                         f'L{w / 2 + s * .32:.1f},{h / 2 - s * .26:.1f}" fill="none" stroke="{P.GREEN}" '
                         f'stroke-width="{s * .16:.1f}" stroke-linecap="round" stroke-linejoin="round"/>')
    fill = "#8a8a8a" if role == "check_disabled" else P.PAPER_TOP
    rim = P.GOLD if role == "check_selected" else P.PAPER_LINE
    return svg(w, h, rounded(2, 2, w - 4, h - 4, corner(w, h), fill, rim, max(2, s * .08)))


def switch(w, h, on):
    """An on/off switch a check box shows: a pill track, green when on, with its white knob at the
    end it is set to."""
    r = h / 2 - 2
    track = rounded(2, 2, w - 4, h - 4, r, P.GREEN if on else "#7a7f8f", P.INK, max(1.5, h * .05))
    cx = w - 2 - r if on else 2 + r
    knob = f'<circle cx="{cx:.1f}" cy="{h / 2:.1f}" r="{r * .8:.1f}" fill="#ffffff" stroke="{P.INK}" stroke-width="{max(1.0, h * .04):.1f}"/>'
    return svg(w, h, track + knob)


# Quality frames, heads, figures -------------------------------------------------------------
def quality_frame(w, h, quality, filled):
    colour = P.QUALITY.get(quality, P.QUALITY[0])
    rim = max(2.0, min(w, h) * 0.07)
    fill = "url(#g)" if filled else "none"
    body = rounded(rim / 2, rim / 2, w - rim, h - rim, corner(w, h), fill, colour, rim)
    if quality >= 5 and min(w, h) > 30:
        body += "".join(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rim * .8:.1f}" fill="{P.GOLD}"/>'
                        for x, y in ((rim, rim), (w - rim, rim), (rim, h - rim), (w - rim, h - rim)))
    return svg(w, h, body, gradient("g", colour, P.PANEL_BOTTOM))


def grade_frame(w, h, quality, pips):
    """An equipment cell's frame for its grade: the quality's frame, hollow, with `pips` gold
    diamonds along its foot."""
    frame = quality_frame(w, h, quality, filled=False)
    rim = max(2.0, min(w, h) * 0.07)
    r = max(2.0, min(w, h) * 0.045)
    gap = r * 2.6
    x0 = w / 2 - gap * (pips - 1) / 2
    y = h - rim * 1.9
    marks = "".join(f'<path d="M{x0 + i * gap:.1f},{y - r:.1f} L{x0 + i * gap + r:.1f},{y:.1f} L{x0 + i * gap:.1f},{y + r:.1f} '
                    f'L{x0 + i * gap - r:.1f},{y:.1f} Z" fill="{P.GOLD}" stroke="{P.INK}" stroke-width="{max(0.8, r * .3):.1f}"/>'
                    for i in range(pips))
    return frame.replace("</svg>", marks + "</svg>", 1)


def empty_place(w, h):
    rim = max(2.0, min(w, h) * 0.04)
    s = min(w, h)
    plate = rounded(rim, rim, w - 2 * rim, h - 2 * rim, corner(w, h), P.PANEL_BOTTOM, P.GOLD, rim)
    plus = (f'<path d="M{w / 2},{h / 2 - s * .15:.1f} V{h / 2 + s * .15:.1f} M{w / 2 - s * .15:.1f},{h / 2} '
            f'H{w / 2 + s * .15:.1f}" stroke="{P.GOLD}" stroke-opacity="0.45" stroke-width="{s * .06:.1f}" stroke-linecap="round"/>')
    return svg(w, h, f'<g opacity="0.9">{plate}</g>' + plus)


def selection_ring(w, h):
    rim = max(3.0, min(w, h) * 0.06)
    return svg(w, h, rounded(rim / 2, rim / 2, w - rim, h - rim, corner(w, h), "none", P.GOLD, rim))


def head_frame_half(w, h, quality, top, pips=0, ornament=False):
    """One half of a head's advance frame: the square frame (w x w) is drawn and the picture keeps
    its top h (top half) or its bottom h (bottom half), so the two halves, laid over the head with
    their overlap in the middle, join into one frame without an edge across the face. The bottom
    half carries `pips` marks of the advance's sub-step; an ornamented top half gold corners."""
    colour = P.QUALITY.get(quality, P.QUALITY[0])
    rim = max(2.0, w * 0.07)
    y = rim / 2 if top else h - w + rim / 2
    body = rounded(rim / 2, y, w - rim, w - rim, corner(w, w), "none", colour, rim)
    if ornament and top:
        body += "".join(f'<circle cx="{x:.1f}" cy="{rim:.1f}" r="{rim * .8:.1f}" fill="{P.GOLD}"/>' for x in (rim, w - rim))
    for i in range(pips):
        cx = w / 2 + (i - (pips - 1) / 2) * rim * 2.6
        body += f'<circle cx="{cx:.1f}" cy="{h - rim / 2:.1f}" r="{rim * .75:.1f}" fill="{P.GOLD}" stroke="{P.INK}" stroke-width="1"/>'
    return svg(w, h, body)


def pet_colours(model_id):
    """The figure's own colours (the battle figures use the same rule)."""
    hue = (model_id * 0.137) % 1.0
    r, g, b = colorsys.hsv_to_rgb(hue, 0.55, 0.92)
    ar, ag, ab = colorsys.hsv_to_rgb((hue + 0.5) % 1.0, 0.7, 0.95)
    if model_id == 6085:
        return "#96be78", "#f0dc78"
    return ("#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255)),
            "#%02x%02x%02x" % (int(ar * 255), int(ag * 255), int(ab * 255)))


EARS = ["pointed", "round", "none", "pointed", "round"]  # by model id, as the battle figures


def head_shape(cx, cy, r, model_id):
    colour, accent = pet_colours(model_id)
    ears = EARS[model_id % len(EARS)]
    out = ""
    if ears == "pointed":
        for side in (-1, 1):
            out += (f'<path d="M{cx + side * r * .25:.1f},{cy - r * .7:.1f} L{cx + side * r * .75:.1f},{cy - r * 1.35:.1f} '
                    f'L{cx + side * r * .95:.1f},{cy - r * .35:.1f} Z" fill="{colour}" stroke="{P.INK}" stroke-width="{r * .06:.1f}"/>')
    elif ears == "round":
        for side in (-1, 1):
            out += (f'<circle cx="{cx + side * r * .72:.1f}" cy="{cy - r * .72:.1f}" r="{r * .34:.1f}" fill="{colour}" '
                    f'stroke="{P.INK}" stroke-width="{r * .06:.1f}"/>')
    out += f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{colour}" stroke="{P.INK}" stroke-width="{r * .07:.1f}"/>'
    out += f'<ellipse cx="{cx:.1f}" cy="{cy + r * .38:.1f}" rx="{r * .45:.1f}" ry="{r * .3:.1f}" fill="{accent}" opacity="0.8"/>'
    for side in (-1, 1):
        out += f'<circle cx="{cx + side * r * .38:.1f}" cy="{cy - r * .08:.1f}" r="{r * .13:.1f}" fill="{P.INK}"/>'
        out += f'<circle cx="{cx + side * r * .34:.1f}" cy="{cy - r * .13:.1f}" r="{r * .045:.1f}" fill="{P.WHITE}"/>'
    return out


def head(w, h, model_id, round_=False):
    colour, _ = pet_colours(model_id)
    s = min(w, h)
    back = (f'<circle cx="{w / 2}" cy="{h / 2}" r="{s / 2 - 1}" fill="url(#g)"/>' if round_
            else rounded(1, 1, w - 2, h - 2, corner(w, h), "url(#g)"))
    return svg(w, h, back + head_shape(w / 2, h * .58, s * .3, model_id), gradient("g", "#fdf6e3", colour))


def figure(w, h, model_id, card=False):
    colour, accent = pet_colours(model_id)
    s = min(w, h * .75)
    cx, feet = w / 2, h * .9
    body = ""
    if card:
        body += rounded(2, 2, w - 4, h - 4, corner(w, h), "url(#g)", P.GOLD, max(2, w * .02))
    body += f'<ellipse cx="{cx:.1f}" cy="{feet:.1f}" rx="{s * .4:.1f}" ry="{s * .07:.1f}" fill="#000" opacity="0.25"/>'
    body += (f'<path d="M{cx - s * .3:.1f},{feet - s * .35:.1f} q{-s * .35:.1f},{-s * .1:.1f} {-s * .3:.1f},{-s * .45:.1f}" '
             f'fill="none" stroke="{colour}" stroke-width="{s * .09:.1f}" stroke-linecap="round"/>')
    body += (f'<ellipse cx="{cx:.1f}" cy="{feet - s * .3:.1f}" rx="{s * .32:.1f}" ry="{s * .27:.1f}" fill="{colour}" '
             f'stroke="{P.INK}" stroke-width="{s * .02:.1f}"/>')
    for side in (-1, 1):
        body += f'<ellipse cx="{cx + side * s * .17:.1f}" cy="{feet - s * .05:.1f}" rx="{s * .09:.1f}" ry="{s * .06:.1f}" fill="{accent}"/>'
    body += head_shape(cx, feet - s * .78, s * .25, model_id)
    return svg(w, h, body, gradient("g", "#fdf6e3", colour))


# Icons ------------------------------------------------------------------------------------------
def symbol(kind, cx, cy, s, colour):
    """A mark for an item kind, centred, about `s` across."""
    if kind == "coin":
        return (f'<circle cx="{cx}" cy="{cy}" r="{s * .42:.1f}" fill="{P.GOLD}" stroke="{P.GOLD_DARK}" stroke-width="{s * .08:.1f}"/>'
                f'<circle cx="{cx}" cy="{cy}" r="{s * .24:.1f}" fill="none" stroke="{P.GOLD_DARK}" stroke-width="{s * .05:.1f}"/>')
    if kind == "diamond":
        return (f'<path d="M{cx - s * .4:.1f},{cy - s * .12:.1f} L{cx - s * .2:.1f},{cy - s * .38:.1f} H{cx + s * .2:.1f} '
                f'L{cx + s * .4:.1f},{cy - s * .12:.1f} L{cx},{cy + s * .42:.1f} Z" fill="#6fe3ff" stroke="#1a6c9a" '
                f'stroke-width="{s * .06:.1f}" stroke-linejoin="round"/>')
    if kind == "energy":
        return (f'<path d="M{cx + s * .08:.1f},{cy - s * .45:.1f} L{cx - s * .28:.1f},{cy + s * .06:.1f} H{cx:.1f} '
                f'L{cx - s * .1:.1f},{cy + s * .45:.1f} L{cx + s * .3:.1f},{cy - s * .08:.1f} H{cx + s * .02:.1f} Z" '
                f'fill="{P.GREEN}" stroke="{P.INK}" stroke-width="{s * .05:.1f}" stroke-linejoin="round"/>')
    if kind == "steps":
        # A maze's walking points: two footprints, one ahead of the other.
        out = ""
        for dx, dy, turn in ((-.17, .14, -12), (.17, -.14, 12)):
            fx, fy = cx + s * dx, cy + s * dy
            out += (f'<g transform="rotate({turn} {fx:.1f} {fy:.1f})"><ellipse cx="{fx:.1f}" cy="{fy + s * .06:.1f}" '
                    f'rx="{s * .11:.1f}" ry="{s * .2:.1f}" fill="#ffb347" stroke="{P.INK}" stroke-width="{s * .04:.1f}"/>'
                    + "".join(f'<circle cx="{fx + s * tx:.1f}" cy="{fy - s * .2:.1f}" r="{s * .04:.1f}" fill="#ffb347" '
                              f'stroke="{P.INK}" stroke-width="{s * .025:.1f}"/>' for tx in (-.07, 0, .07)) + '</g>')
        return out
    if kind == "star":
        return star_path(cx, cy, s * .48, P.GOLD, P.GOLD_DARK)
    if kind == "spirit":
        return (f'<path d="M{cx},{cy - s * .45:.1f} C{cx + s * .1:.1f},{cy - s * .2:.1f} {cx + s * .36:.1f},{cy:.1f} '
                f'{cx + s * .36:.1f},{cy + s * .16:.1f} A{s * .36:.1f},{s * .32:.1f} 0 0 1 {cx - s * .36:.1f},{cy + s * .16:.1f} '
                f'C{cx - s * .36:.1f},{cy:.1f} {cx - s * .1:.1f},{cy - s * .2:.1f} {cx},{cy - s * .45:.1f} Z" fill="#b070ff" '
                f'stroke="{P.INK}" stroke-width="{s * .05:.1f}"/>')
    if kind == "ball":
        return (f'<circle cx="{cx}" cy="{cy}" r="{s * .4:.1f}" fill="{colour}" stroke="{P.INK}" stroke-width="{s * .06:.1f}"/>'
                f'<path d="M{cx - s * .4:.1f},{cy} H{cx + s * .4:.1f}" stroke="{P.INK}" stroke-width="{s * .06:.1f}"/>'
                f'<circle cx="{cx}" cy="{cy}" r="{s * .12:.1f}" fill="{P.WHITE}" stroke="{P.INK}" stroke-width="{s * .05:.1f}"/>')
    if kind == "equip":
        return (f'<path d="M{cx - s * .3:.1f},{cy + s * .35:.1f} L{cx + s * .3:.1f},{cy - s * .35:.1f}" stroke="#dfe6f0" '
                f'stroke-width="{s * .14:.1f}" stroke-linecap="round"/><path d="M{cx - s * .34:.1f},{cy + s * .1:.1f} '
                f'L{cx - s * .1:.1f},{cy + s * .34:.1f}" stroke="{P.GOLD}" stroke-width="{s * .1:.1f}" stroke-linecap="round"/>')
    if kind in EQUIP_SYMBOLS:
        return EQUIP_SYMBOLS[kind](cx, cy, s, colour)
    if kind == "gem":
        return (f'<path d="M{cx},{cy - s * .42:.1f} L{cx + s * .34:.1f},{cy} L{cx},{cy + s * .42:.1f} L{cx - s * .34:.1f},{cy} Z" '
                f'fill="{colour}" stroke="{P.INK}" stroke-width="{s * .05:.1f}"/>'
                f'<path d="M{cx},{cy - s * .42:.1f} V{cy + s * .42:.1f} M{cx - s * .34:.1f},{cy} H{cx + s * .34:.1f}" '
                f'stroke="{P.WHITE}" stroke-width="{s * .03:.1f}" opacity="0.6"/>')
    if kind == "skill":
        pts = " ".join(f"{cx + math.cos(a) * r:.1f},{cy + math.sin(a) * r:.1f}"
                       for i in range(16) for a, r in [(i * math.pi / 8 - math.pi / 2, s * (.45 if i % 2 == 0 else .18))])
        return f'<polygon points="{pts}" fill="{P.WHITE}" stroke="{colour}" stroke-width="{s * .04:.1f}"/>'
    if kind == "badge":
        return (f'<path d="M{cx - s * .34:.1f},{cy - s * .38:.1f} H{cx + s * .34:.1f} V{cy + s * .05:.1f} Q{cx + s * .34:.1f},'
                f'{cy + s * .35:.1f} {cx},{cy + s * .46:.1f} Q{cx - s * .34:.1f},{cy + s * .35:.1f} {cx - s * .34:.1f},'
                f'{cy + s * .05:.1f} Z" fill="{colour}" stroke="{P.GOLD}" stroke-width="{s * .07:.1f}"/>')
    if kind == "chest":
        return chest_shape(cx - s * .45, cy - s * .36, s * .9, s * .72, False)
    # A bag for everything else.
    return (f'<path d="M{cx - s * .32:.1f},{cy - s * .12:.1f} Q{cx - s * .4:.1f},{cy + s * .42:.1f} {cx},{cy + s * .42:.1f} '
            f'Q{cx + s * .4:.1f},{cy + s * .42:.1f} {cx + s * .32:.1f},{cy - s * .12:.1f} Z" fill="{colour}" stroke="{P.INK}" '
            f'stroke-width="{s * .05:.1f}"/><path d="M{cx - s * .18:.1f},{cy - s * .14:.1f} L{cx - s * .1:.1f},{cy - s * .36:.1f} '
            f'H{cx + s * .1:.1f} L{cx + s * .18:.1f},{cy - s * .14:.1f}" fill="{P.GOLD}" stroke="{P.INK}" stroke-width="{s * .04:.1f}"/>')


# The four kinds of gear a pet wears, each its own outline in steel with a trim of the piece's
# quality colour: weapons are claws, then body armour, helmets and boots.
METAL, METAL_DARK = "#dfe6f0", "#8e9bb0"


def _claws(cx, cy, s, colour):
    out = ""
    for dx, lean in ((-.24, -8), (0, 0), (.24, 8)):
        x = cx + s * dx
        out += (f'<path transform="rotate({lean} {x:.1f} {cy + s * .3:.1f})" d="M{x - s * .09:.1f},{cy + s * .34:.1f} '
                f'Q{x - s * .12:.1f},{cy - s * .1:.1f} {x + s * .07:.1f},{cy - s * .44:.1f} '
                f'Q{x + s * .02:.1f},{cy - s * .06:.1f} {x + s * .09:.1f},{cy + s * .34:.1f} Z" fill="{METAL}" '
                f'stroke="{P.INK}" stroke-width="{s * .045:.1f}" stroke-linejoin="round"/>')
    return out + (f'<rect x="{cx - s * .38:.1f}" y="{cy + s * .28:.1f}" width="{s * .76:.1f}" height="{s * .14:.1f}" '
                  f'rx="{s * .05:.1f}" fill="{colour}" stroke="{P.INK}" stroke-width="{s * .04:.1f}"/>')


def _armour(cx, cy, s, colour):
    body = (f'M{cx - s * .14:.1f},{cy - s * .42:.1f} Q{cx:.1f},{cy - s * .3:.1f} {cx + s * .14:.1f},{cy - s * .42:.1f} '
            f'L{cx + s * .44:.1f},{cy - s * .3:.1f} L{cx + s * .34:.1f},{cy - s * .05:.1f} L{cx + s * .27:.1f},{cy - s * .1:.1f} '
            f'L{cx + s * .27:.1f},{cy + s * .42:.1f} L{cx - s * .27:.1f},{cy + s * .42:.1f} L{cx - s * .27:.1f},{cy - s * .1:.1f} '
            f'L{cx - s * .34:.1f},{cy - s * .05:.1f} L{cx - s * .44:.1f},{cy - s * .3:.1f} Z')
    return (f'<path d="{body}" fill="{METAL}" stroke="{P.INK}" stroke-width="{s * .045:.1f}" stroke-linejoin="round"/>'
            f'<path d="M{cx:.1f},{cy - s * .3:.1f} V{cy + s * .42:.1f} M{cx - s * .27:.1f},{cy + s * .12:.1f} '
            f'H{cx + s * .27:.1f}" stroke="{METAL_DARK}" stroke-width="{s * .04:.1f}"/>'
            f'<circle cx="{cx:.1f}" cy="{cy - s * .1:.1f}" r="{s * .08:.1f}" fill="{colour}" stroke="{P.INK}" '
            f'stroke-width="{s * .03:.1f}"/>')


def _helmet(cx, cy, s, colour):
    dome = (f'M{cx - s * .36:.1f},{cy + s * .3:.1f} V{cy:.1f} A{s * .36:.1f},{s * .38:.1f} 0 0 1 {cx + s * .36:.1f},{cy:.1f} '
            f'V{cy + s * .3:.1f} L{cx + s * .14:.1f},{cy + s * .3:.1f} L{cx + s * .1:.1f},{cy + s * .08:.1f} '
            f'H{cx - s * .1:.1f} L{cx - s * .14:.1f},{cy + s * .3:.1f} Z')
    crest = (f'M{cx - s * .05:.1f},{cy - s * .36:.1f} Q{cx + s * .1:.1f},{cy - s * .52:.1f} {cx + s * .3:.1f},{cy - s * .46:.1f} '
             f'Q{cx + s * .16:.1f},{cy - s * .36:.1f} {cx + s * .1:.1f},{cy - s * .3:.1f} Z')
    return (f'<path d="{crest}" fill="{colour}" stroke="{P.INK}" stroke-width="{s * .035:.1f}"/>'
            f'<path d="{dome}" fill="{METAL}" stroke="{P.INK}" stroke-width="{s * .045:.1f}" stroke-linejoin="round"/>'
            f'<path d="M{cx - s * .36:.1f},{cy:.1f} H{cx + s * .36:.1f}" stroke="{METAL_DARK}" stroke-width="{s * .05:.1f}"/>')


def _boots(cx, cy, s, colour):
    boot = (f'M{cx - s * .26:.1f},{cy - s * .42:.1f} H{cx + s * .08:.1f} V{cy + s * .08:.1f} '
            f'Q{cx + s * .44:.1f},{cy + s * .1:.1f} {cx + s * .44:.1f},{cy + s * .3:.1f} V{cy + s * .42:.1f} '
            f'H{cx - s * .3:.1f} Q{cx - s * .3:.1f},{cy + s * .1:.1f} {cx - s * .26:.1f},{cy - s * .42:.1f} Z')
    return (f'<path d="{boot}" fill="{METAL}" stroke="{P.INK}" stroke-width="{s * .045:.1f}" stroke-linejoin="round"/>'
            f'<rect x="{cx - s * .31:.1f}" y="{cy - s * .44:.1f}" width="{s * .43:.1f}" height="{s * .13:.1f}" '
            f'rx="{s * .04:.1f}" fill="{colour}" stroke="{P.INK}" stroke-width="{s * .035:.1f}"/>'
            f'<path d="M{cx - s * .3:.1f},{cy + s * .32:.1f} H{cx + s * .44:.1f}" stroke="{METAL_DARK}" '
            f'stroke-width="{s * .05:.1f}"/>')


EQUIP_SYMBOLS = {"claws": _claws, "armour": _armour, "helmet": _helmet, "boots": _boots}


def icon(w, h, kind, quality=1, label=""):
    colour = P.QUALITY.get(quality, P.QUALITY[1])
    s = min(w, h)
    body = rounded(1, 1, w - 2, h - 2, corner(w, h), "url(#g)")
    # The label goes across the top, on a dark band that keeps it legible on the palest quality's
    # ground: the foot of an item cell is where its count is written.
    labelled = label and s >= 36
    body += symbol(kind, w / 2, h / 2 + (s * .12 if labelled else 0), s * (.6 if labelled else .72), colour)
    if labelled:
        band = h * .25
        body += rounded(w * .06, h * .03, w * .88, band, band * .3, P.INK)
        body += text(w / 2, h * .03 + band / 2, label, s * .21, stroke_width=0)
    return svg(w, h, body, gradient("g", "#ffffff", colour).replace("#ffffff", "#fdf6e3"))


def currency(w, h, kind):
    s = min(w, h)
    return svg(w, h, symbol(kind, w / 2, h / 2, s * 1.0, P.GOLD))


def banknote(w, h):
    """Real money, beside a price paid through the channel: a green note with the money sign, so it
    never reads as the game's own gold coin."""
    nw, nh = w * .94, h * .64
    x, y = (w - nw) / 2, (h - nh) / 2
    dark = "#1f5a2a"
    body = rounded(x, y, nw, nh, nh * .16, "#4fae5a", dark, max(1, h * .06))
    body += rounded(x + nw * .1, y + nh * .2, nw * .8, nh * .6, nh * .1, "none", "#c9f0c0", max(.8, h * .03))
    body += text(w / 2, h / 2, "$", nh * .8, fill=P.WHITE, stroke=dark, stroke_width=max(1, h * .06))
    return svg(w, h, body)


def star_path(cx, cy, r, fill, stroke):
    pts = " ".join(f"{cx + math.cos(i * math.pi / 5 - math.pi / 2) * (r if i % 2 == 0 else r * .45):.1f},"
                   f"{cy + math.sin(i * math.pi / 5 - math.pi / 2) * (r if i % 2 == 0 else r * .45):.1f}" for i in range(10))
    return f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{max(1, r * .1):.1f}" stroke-linejoin="round"/>'


def star(w, h, lit=True):
    r = min(w, h) / 2 - 1
    return svg(w, h, star_path(w / 2, h / 2 + r * .06, r, P.GOLD if lit else "#5a5f74", P.GOLD_DARK if lit else "#2c3044"))


def moon(w, h):
    """A wake-up mark of the second range: a pale crescent with a dark rim."""
    r = min(w, h) / 2 - 1
    cx, cy = w / 2, h / 2
    # The crescent: the disc less a disc shifted to the upper right.
    cut = (f'<mask id="m"><rect width="{w}" height="{h}" fill="#fff"/>'
           f'<circle cx="{cx + r * .45:.1f}" cy="{cy - r * .3:.1f}" r="{r * .8:.1f}" fill="#000"/></mask>')
    return svg(w, h, f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r - max(.5, r * .07):.1f}" fill="#9fd0ff" stroke="#1d3f7a" '
                     f'stroke-width="{max(1, r * .14):.1f}" mask="url(#m)"/>', cut)


def sky_moon(w, h):
    """The night sky's moon: a cream disc in a faint halo, with two grey craters."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    return svg(w, h, f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r - 1:.1f}" fill="#f2f0d8" opacity=".25"/>'
                     f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * .78:.1f}" fill="#f2f0d8"/>'
                     f'<circle cx="{cx - r * .25:.1f}" cy="{cy - r * .2:.1f}" r="{r * .16:.1f}" fill="#d8d4b8"/>'
                     f'<circle cx="{cx + r * .28:.1f}" cy="{cy + r * .25:.1f}" r="{r * .11:.1f}" fill="#d8d4b8"/>')


def sun(w, h):
    """A wake-up mark of the third range: an orange disc in a ring of rays."""
    cx, cy, s = w / 2, h / 2, min(w, h)
    rays = "".join(f'<polygon points="{cx + math.cos(a - .3) * s * .28:.1f},{cy + math.sin(a - .3) * s * .28:.1f} '
                   f'{cx + math.cos(a) * s * .49:.1f},{cy + math.sin(a) * s * .49:.1f} '
                   f'{cx + math.cos(a + .3) * s * .28:.1f},{cy + math.sin(a + .3) * s * .28:.1f}" fill="{P.GOLD}"/>'
                   for a in (i * math.pi / 4 for i in range(8)))
    return svg(w, h, rays + f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{s * .3:.1f}" fill="#ff9a2e" '
                            f'stroke="{P.GOLD_DARK}" stroke-width="{max(1, s * .05):.1f}"/>')


def chest_shape(x, y, w, h, opened):
    lid = h * .4
    out = rounded(x, y + lid, w, h - lid, h * .08, "#b86a2a", P.INK, max(1, w * .03))
    if opened:
        out += (f'<path d="M{x:.1f},{y + lid:.1f} L{x + w * .1:.1f},{y:.1f} H{x + w * .9:.1f} L{x + w:.1f},{y + lid:.1f} Z" '
                f'fill="#7a4216" stroke="{P.INK}" stroke-width="{max(1, w * .03):.1f}"/>'
                f'<ellipse cx="{x + w / 2:.1f}" cy="{y + lid:.1f}" rx="{w * .4:.1f}" ry="{h * .1:.1f}" fill="{P.GOLD}"/>')
    else:
        out += rounded(x, y, w, lid + h * .05, h * .16, "#d8843a", P.INK, max(1, w * .03))
    out += f'<rect x="{x:.1f}" y="{y + lid - h * .04:.1f}" width="{w:.1f}" height="{h * .08:.1f}" fill="{P.GOLD}"/>'
    out += rounded(x + w * .42, y + lid - h * .08, w * .16, h * .2, w * .03, P.GOLD, P.GOLD_DARK, max(1, w * .02))
    return out


def chest(w, h, opened=False, glow=False):
    body = ""
    if glow:
        body += f'<circle cx="{w / 2}" cy="{h / 2}" r="{min(w, h) / 2}" fill="url(#glow)"/>'
    body += chest_shape(w * .14, h * .2, w * .72, h * .62, opened)
    defs = (f'<radialGradient id="glow"><stop offset="0" stop-color="{P.GOLD}" stop-opacity="0.9"/>'
            f'<stop offset="1" stop-color="{P.GOLD}" stop-opacity="0"/></radialGradient>')
    return svg(w, h, body, defs)


def lock(w, h):
    s = min(w, h)
    body = (f'<path d="M{w / 2 - s * .2:.1f},{h * .48:.1f} V{h / 2 - s * .22:.1f} a{s * .2:.1f},{s * .2:.1f} 0 0 1 {s * .4:.1f},0 '
            f'V{h * .48:.1f}" fill="none" stroke="#c9ced8" stroke-width="{s * .1:.1f}"/>')
    body += rounded(w / 2 - s * .32, h * .45, s * .64, s * .44, s * .08, P.GOLD, P.GOLD_DARK, max(1, s * .05))
    body += f'<circle cx="{w / 2}" cy="{h * .45 + s * .2:.1f}" r="{s * .07:.1f}" fill="{P.INK}"/>'
    return svg(w, h, body)


def star_plate(w, h, stars):
    """A plate with `stars` small stars along its foot, under a name the layout writes on it."""
    r = min(h * .16, w / (2.4 * max(1, stars) + 1))
    body = rounded(1, 1, w - 2, h - 2, corner(w, h), "url(#g)", P.PANEL_LINE, max(1, h * .03))
    for i in range(stars):
        cx = w / 2 + (i - (stars - 1) / 2) * r * 2.3
        body += star_path(cx, h * .8, r, P.GOLD, P.GOLD_DARK)
    return svg(w, h, body, gradient("g", P.PANEL_TOP, P.PANEL_BOTTOM))


def locked(w, h):
    """Laid over a closed place: a dim veil and a small lock in its lower right corner."""
    s = min(w, h) * .42
    inner = lock(s, s).split(">", 1)[1].rsplit("</svg>", 1)[0]
    return svg(w, h, rounded(0, 0, w, h, corner(w, h), "#20242e").replace("/>", ' opacity="0.4"/>') +
               f'<g transform="translate({w - s * 1.05:.1f} {h - s * 1.05:.1f})">{inner}</g>')


def locked_card(w, h):
    """Laid over a card not yet open: a dim veil and a lock over the card's picture, clear of
    the title above it and the words under it."""
    s = w * .35
    inner = lock(s, s).split(">", 1)[1].rsplit("</svg>", 1)[0]
    return svg(w, h, rounded(0, 0, w, h, corner(w, h), "#20242e").replace("/>", ' opacity="0.45"/>') +
               f'<g transform="translate({(w - s) / 2:.1f} {h * .42 - s / 2:.1f})">{inner}</g>')


def red_dot(w, h):
    r = min(w, h) / 2 - 1
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{r:.1f}" fill="{P.RED}" stroke="{P.WHITE}" '
                     f'stroke-width="{max(1, r * .22):.1f}"/>')


def arrow(w, h):
    return svg(w, h, f'<path d="M{w * .1:.1f},{h * .35:.1f} H{w * .55:.1f} V{h * .12:.1f} L{w * .92:.1f},{h * .5:.1f} '
                     f'L{w * .55:.1f},{h * .88:.1f} V{h * .65:.1f} H{w * .1:.1f} Z" fill="{P.GOLD}" stroke="{P.INK}" '
                     f'stroke-width="{max(1, min(w, h) * .05):.1f}" stroke-linejoin="round"/>')


def bar(w, h, filled, colour=P.GREEN):
    r = h / 2
    if not filled:
        return svg(w, h, rounded(0.5, 0.5, w - 1, h - 1, r, P.TROUGH, P.GOLD_DARK, max(1, h * .12)))
    body = rounded(0, 0, w, h, r, "url(#g)")
    body += rounded(r / 2, h * .12, w - r, h * .3, h * .15, P.WHITE).replace("/>", ' opacity="0.4"/>')
    return svg(w, h, body, gradient("g", colour, "#2f7a1c" if colour == P.GREEN else colour))


def word(w, h, words, colour=P.GOLD):
    """A picture of a few words (titles, battle words): outlined letters on a faint ribbon."""
    size = min(h * .72, w / max(1, len(words)) * 0.95)
    body = ""
    if h >= 24:
        body += rounded(0, h * .12, w, h * .76, h * .38, "#000000").replace("/>", ' opacity="0.28"/>')
    if words:
        body += text(w / 2, h / 2, words, size, fill=colour, stroke=P.INK, stroke_width=max(1.5, size / 7))
    return svg(w, h, body)


def charmap(glyph_w, glyph_h, glyphs, colour=P.GOLD, stroke=P.INK):
    """A character map: the glyphs of glyph_w x glyph_h in a row, in code order from the map's
    first character, as an AtlasLabel reads it."""
    w = glyph_w * len(glyphs)
    size = min(glyph_h * .95, glyph_w * 1.45)
    body = ""
    # Digits stand on the alphabetic baseline, about 0.7 of the size high: placed from it, they sit
    # in the middle of the cell (the font's central baseline puts them high and cuts their tops).
    # An AtlasLabel sets its cells edge to edge, so a glyph narrower than its cell leaves a gap
    # between digits ("+ 2 6 0"): each is widened to fill its cell as the digits of a figure do
    # (a bold digit is about 0.58 of its size wide), by no more than half again. Signs keep
    # their shape: a widened plus no longer reads as one.
    widen = max(1.0, min(1.5, glyph_w * 0.86 / (size * 0.58)))
    for i, ch in enumerate(glyphs):
        glyph = text(0, glyph_h / 2 + size * 0.36, ch, size, fill=colour, stroke=stroke,
                     stroke_width=max(1.0, size / 9), baseline="alphabetic")
        scale = widen if ch.isdigit() else 1.0
        body += f'<g transform="translate({glyph_w * i + glyph_w / 2:.1f} 0) scale({scale:.3f} 1)">{glyph}</g>'
    return svg(w, glyph_h, body)


# Armature parts ----------------------------------------------------------------------------------
def hand(w, h):
    """The tutorial's pointing hand: finger up and to the left, tip near (w * .2, h * .08)."""
    s = min(w, h)
    body = (f'<g transform="rotate(-25 {w / 2:.1f} {h / 2:.1f})">'
            f'<rect x="{w * .36:.1f}" y="{h * .02:.1f}" width="{s * .2:.1f}" height="{h * .5:.1f}" rx="{s * .1:.1f}" '
            f'fill="#ffe2c4" stroke="{P.INK}" stroke-width="{s * .04:.1f}"/>'
            f'<rect x="{w * .3:.1f}" y="{h * .4:.1f}" width="{w * .5:.1f}" height="{h * .5:.1f}" rx="{s * .16:.1f}" '
            f'fill="#ffe2c4" stroke="{P.INK}" stroke-width="{s * .04:.1f}"/>'
            f'<rect x="{w * .3:.1f}" y="{h * .78:.1f}" width="{w * .5:.1f}" height="{h * .16:.1f}" rx="{s * .05:.1f}" '
            f'fill="{P.BUTTONS["blue"][1]}" stroke="{P.INK}" stroke-width="{s * .04:.1f}"/></g>')
    return svg(w, h, body)


def tap_mark(w, h):
    """The mark over a "tap to continue" text: the pointing hand pressing on a ripple."""
    s = min(w, h)
    ring = (f'<ellipse cx="{w * .3:.1f}" cy="{h * .3:.1f}" rx="{s * .26:.1f}" ry="{s * .2:.1f}" fill="{P.GOLD}" '
            f'fill-opacity="0.25" stroke="{P.GOLD}" stroke-width="{max(1.5, s * .05):.1f}"/>')
    finger = hand(w, h)
    finger = finger[finger.index("</defs>") + len("</defs>"):finger.rindex("</svg>")]
    return svg(w, h, ring + finger)


def ripple(w, h):
    r = min(w, h) / 2 - 2
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{r:.1f}" fill="{P.GOLD}" fill-opacity="0.25" '
                     f'stroke="{P.GOLD}" stroke-width="{max(2, r * .12):.1f}"/>')


def tombstone(w, h):
    """A grey stone with a rounded top and a cross, on a patch of earth: a beaten stage."""
    s = min(w, h)
    x, y, sw, sh = w * .2, h * .08, w * .6, h * .78
    body = (f'<ellipse cx="{w / 2}" cy="{h * .9:.1f}" rx="{w * .42:.1f}" ry="{h * .08:.1f}" fill="#5b4a3a"/>'
            f'<path d="M{x:.1f},{y + sh:.1f} V{y + sw / 2:.1f} A{sw / 2:.1f},{sw / 2:.1f} 0 0 1 {x + sw:.1f},{y + sw / 2:.1f} '
            f'V{y + sh:.1f} Z" fill="url(#g)" stroke="{P.INK}" stroke-width="{max(1, s * .04):.1f}"/>'
            f'<path d="M{w / 2:.1f},{y + sh * .22:.1f} V{y + sh * .62:.1f} M{w / 2 - sw * .22:.1f},{y + sh * .36:.1f} '
            f'H{w / 2 + sw * .22:.1f}" stroke="#4c5060" stroke-width="{max(2, s * .07):.1f}" stroke-linecap="round"/>')
    return svg(w, h, body, gradient("g", "#b9bcc6", "#7d808c"))


def ladybird(w, h):
    """A ladybird seen from above, head to the right: red wing cases with black spots."""
    s = min(w, h)
    cx, cy, r = w * .45, h / 2, s * .4
    spots = "".join(f'<circle cx="{cx + dx * r:.1f}" cy="{cy + dy * r:.1f}" r="{r * .16:.1f}" fill="{P.INK}"/>'
                    for dx, dy in ((-.45, -.45), (-.45, .45), (.15, -.55), (.15, .55), (-.1, 0)))
    body = (f'<circle cx="{cx + r * .95:.1f}" cy="{cy}" r="{r * .42:.1f}" fill="{P.INK}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r:.1f}" fill="#e23b2e" stroke="{P.INK}" stroke-width="{max(1, s * .05):.1f}"/>'
            f'<path d="M{cx - r:.1f},{cy} H{cx + r:.1f}" stroke="{P.INK}" stroke-width="{max(1, s * .04):.1f}"/>' + spots)
    return svg(w, h, body)


def sword(w, h):
    """An upright sword, point up: blade, gold guard and a dark grip."""
    s = min(w, h)
    bx, bw = w / 2, w * .22
    body = (f'<path d="M{bx:.1f},{h * .02:.1f} L{bx + bw / 2:.1f},{h * .14:.1f} V{h * .66:.1f} H{bx - bw / 2:.1f} '
            f'V{h * .14:.1f} Z" fill="url(#g)" stroke="{P.INK}" stroke-width="{max(1, s * .05):.1f}"/>'
            + rounded(w * .1, h * .66, w * .8, h * .07, h * .03, P.GOLD, P.GOLD_DARK, max(1, s * .04))
            + rounded(bx - bw * .4, h * .73, bw * .8, h * .2, bw * .2, "#5a3a22", P.INK, max(1, s * .04))
            + f'<circle cx="{bx:.1f}" cy="{h * .95:.1f}" r="{bw * .35:.1f}" fill="{P.GOLD}"/>')
    return svg(w, h, body, gradient("g", "#f4f7ff", "#9aa6c2", vertical=False))


# The association war's map ------------------------------------------------------------------------
CAMP_COLOURS = {"blue": ("#7cc4ff", "#2f6fd6"), "red": ("#ff8a7a", "#d8372b"), "none": (P.GOLD, P.GOLD_DARK)}
# The forts of the war map by number: the two bases are castles flying their camp's banner, the
# forts between them a watchtower (2, 8), a keep (3, 7) and a gate house (4, 6).
FORT_SHAPES = {1: ("castle", "blue"), 5: ("castle", "red"), 2: ("tower", "none"), 8: ("tower", "none"),
               3: ("keep", "none"), 7: ("keep", "none"), 4: ("gate", "none"), 6: ("gate", "none")}


def battlements(x, y, w, teeth, tooth_h, fill, line):
    """A wall top of `teeth` merlons from x to x + w, standing on y."""
    step = w / (2 * teeth - 1)
    return "".join(rounded(x + i * 2 * step, y - tooth_h, step, tooth_h + 1, 1, fill, line, 1.2) for i in range(teeth))


def church(w, h):
    """The church of the church hub: a nave with its gable, door and windows beside a bell tower
    with a spire and a cross, standing on the hills of a sky scene."""
    sky_top, sky_bottom, ground = P.SCENES[2 % len(P.SCENES)]
    hills = "".join(f'<ellipse cx="{cx * w:.0f}" cy="{h:.0f}" rx="{w * 0.45:.0f}" ry="{h * ry:.0f}" fill="{ground}" '
                    f'opacity="{shade}"/>' for cx, ry, shade in ((0.2, 0.22, 0.9), (0.65, 0.18, 1.0), (1.0, 0.26, 0.8)))
    line = max(1.5, min(w, h) * 0.008)
    stone, roof, glass = "#efe4cf", "#9a4a44", "#7fb3e8"

    def box(x0, y0, x1, y1, fill):
        return (f'<rect x="{x0 * w:.1f}" y="{y0 * h:.1f}" width="{(x1 - x0) * w:.1f}" height="{(y1 - y0) * h:.1f}" '
                f'fill="{fill}" stroke="{P.INK}" stroke-width="{line:.1f}"/>')

    def gable(x0, x1, base, top, fill):
        return (f'<polygon points="{x0 * w:.1f},{base * h:.1f} {(x0 + x1) / 2 * w:.1f},{top * h:.1f} {x1 * w:.1f},'
                f'{base * h:.1f}" fill="{fill}" stroke="{P.INK}" stroke-width="{line:.1f}" stroke-linejoin="round"/>')

    def arch(cx, top, half, bottom, fill):
        x0, x1, r = (cx - half) * w, (cx + half) * w, half * w
        return (f'<path d="M{x0:.1f},{bottom * h:.1f} V{top * h + r:.1f} A{r:.1f},{r:.1f} 0 0 1 {x1:.1f},{top * h + r:.1f} '
                f'V{bottom * h:.1f} Z" fill="{fill}" stroke="{P.INK}" stroke-width="{line:.1f}"/>')

    body = f'<rect width="{w}" height="{h}" fill="url(#g)"/>{hills}'
    body += box(0.36, 0.50, 0.82, 0.90, stone) + gable(0.33, 0.85, 0.50, 0.30, roof)
    body += (f'<circle cx="{0.59 * w:.1f}" cy="{0.43 * h:.1f}" r="{0.035 * min(w, h) * 1.4:.1f}" fill="{glass}" '
             f'stroke="{P.INK}" stroke-width="{line:.1f}"/>')
    body += arch(0.59, 0.68, 0.045, 0.90, "#6b4a32")
    body += arch(0.44, 0.58, 0.025, 0.74, glass) + arch(0.74, 0.58, 0.025, 0.74, glass)
    body += box(0.16, 0.30, 0.34, 0.90, stone) + gable(0.14, 0.36, 0.30, 0.08, roof)
    body += arch(0.25, 0.40, 0.035, 0.56, glass) + arch(0.25, 0.68, 0.035, 0.90, "#6b4a32")
    cross_x, cross_top, arm = 0.25 * w, 0.0 * h + line, 0.028 * h
    body += (f'<path d="M{cross_x:.1f},{cross_top + 0.075 * h:.1f} V{cross_top:.1f} M{cross_x - arm:.1f},'
             f'{cross_top + arm:.1f} H{cross_x + arm:.1f}" stroke="{P.GOLD}" stroke-width="{line * 2.2:.1f}" '
             f'stroke-linecap="round" fill="none"/>')
    return svg(w, h, body, gradient("g", sky_top, sky_bottom))


def fort(w, h, number):
    """A fort of the war map on a patch of grass, its shape and banner by its number."""
    shape, camp = FORT_SHAPES.get(number, ("tower", "none"))
    banner = CAMP_COLOURS[camp][1] if camp != "none" else P.GOLD
    s = min(w, h)
    line, stone = P.INK, "url(#g)"
    lw = max(1.2, s * .025)
    body = f'<ellipse cx="{w / 2:.1f}" cy="{h * .9:.1f}" rx="{w * .46:.1f}" ry="{h * .09:.1f}" fill="#5aa84a"/>'
    ground = h * .88

    def block(x, top, bw):
        return rounded(x, top, bw, ground - top, 2, stone, line, lw)

    def flag(x, top):
        pole = f'<path d="M{x:.1f},{top:.1f} V{top - h * .2:.1f}" stroke="{line}" stroke-width="{lw:.1f}"/>'
        cloth = (f'<path d="M{x:.1f},{top - h * .2:.1f} L{x + w * .14:.1f},{top - h * .15:.1f} L{x:.1f},{top - h * .1:.1f} Z" '
                 f'fill="{banner}" stroke="{line}" stroke-width="{lw * .7:.1f}"/>')
        return pole + cloth

    def door(cx, bw):
        dh = (ground - h * .3) * .45
        return (f'<path d="M{cx - bw / 2:.1f},{ground:.1f} V{ground - dh + bw / 2:.1f} A{bw / 2:.1f},{bw / 2:.1f} 0 0 1 '
                f'{cx + bw / 2:.1f},{ground - dh + bw / 2:.1f} V{ground:.1f} Z" fill="#4a3222" stroke="{line}" '
                f'stroke-width="{lw:.1f}"/>')

    def window(cx, cy):
        return rounded(cx - s * .03, cy - s * .05, s * .06, s * .1, s * .03, "#2a2238")

    if shape == "castle":
        body += block(w * .12, h * .42, w * .76) + battlements(w * .12, h * .42, w * .76, 5, h * .07, stone, line)
        for tx in (w * .06, w * .74):
            body += block(tx, h * .26, w * .2) + battlements(tx, h * .26, w * .2, 2, h * .07, stone, line)
            body += window(tx + w * .1, h * .4)
        body += flag(w * .5, h * .3) + block(w * .38, h * .3, w * .24).replace("/>", ' opacity="1"/>', 1)
        body += battlements(w * .38, h * .3, w * .24, 2, h * .06, stone, line) + door(w * .5, w * .16)
    elif shape == "tower":
        body += block(w * .34, h * .3, w * .32) + battlements(w * .34, h * .3, w * .32, 3, h * .08, stone, line)
        body += window(w * .5, h * .45) + door(w * .5, w * .13) + flag(w * .5, h * .22)
    elif shape == "keep":
        body += block(w * .2, h * .46, w * .6) + battlements(w * .2, h * .46, w * .6, 4, h * .07, stone, line)
        body += block(w * .36, h * .26, w * .28) + battlements(w * .36, h * .26, w * .28, 2, h * .07, stone, line)
        body += window(w * .5, h * .38) + door(w * .5, w * .14) + flag(w * .5, h * .19)
    else:  # gate house: two towers over an arch
        for tx in (w * .16, w * .62):
            body += block(tx, h * .3, w * .22) + battlements(tx, h * .3, w * .22, 2, h * .07, stone, line)
            body += window(tx + w * .11, h * .44)
        body += block(w * .36, h * .48, w * .28) + battlements(w * .36, h * .48, w * .28, 2, h * .06, stone, line)
        body += door(w * .5, w * .18) + flag(w * .27, h * .23)
    return svg(w, h, body, gradient("g", "#d9d2c4", "#9a8f7d"))


def territory(w, h):
    """A territory of the counter-attack map: a patch of grassland under the sky with a keep on it,
    so that the grey of a locked territory reads on it."""
    sky_top, sky_bottom, ground = P.SCENES[0]
    r = corner(w, h)
    rim = max(1.5, min(w, h) * 0.03)
    hills = "".join(f'<ellipse cx="{cx * w:.0f}" cy="{h:.0f}" rx="{w * 0.5:.0f}" ry="{h * ry:.0f}" fill="{ground}" '
                    f'opacity="{shade}"/>' for cx, ry, shade in ((0.15, 0.42, 0.9), (0.6, 0.34, 1.0), (1.0, 0.46, 0.8)))
    land = f'<g clip-path="url(#land)"><rect width="{w}" height="{h}" fill="url(#sky)"/>{hills}</g>'
    fw, fh = w * .46, h * .7
    keep = fort(round(fw), round(fh), 3).replace("<svg ", f'<svg x="{(w - fw) / 2:.1f}" y="{h * .14:.1f}" ', 1)
    edge = rounded(rim / 2, rim / 2, w - rim, h - rim, r, "none", P.GOLD_DARK, rim)
    defs = gradient("sky", sky_top, sky_bottom) + f'<clipPath id="land">{rounded(0, 0, w, h, r, "#fff")}</clipPath>'
    return svg(w, h, land + keep + edge, defs)


def camp_frame(w, h, camp):
    """The owner's ring around a fort: a glowing rim in the camp's colour, open in the middle."""
    light, deep = CAMP_COLOURS.get(camp, CAMP_COLOURS["none"])
    rim = max(3.0, min(w, h) * 0.05)
    r = corner(w, h)
    body = (rounded(rim, rim, w - 2 * rim, h - 2 * rim, r, light, deep, rim * 1.6)
            .replace(f'fill="{light}"', f'fill="{light}" fill-opacity="0.25"', 1)
            + rounded(rim * 2.2, rim * 2.2, w - 4.4 * rim, h - 4.4 * rim, max(1, r - rim), "none", P.WHITE, 1)
            .replace("/>", ' opacity="0.5"/>'))
    return svg(w, h, body)


def camp_plate(w, h, camp):
    """The plate under a war-map name: the camp's colour, lighter at the top."""
    light, deep = CAMP_COLOURS.get(camp, CAMP_COLOURS["none"])
    rim = max(1.5, min(w, h) * 0.06)
    return svg(w, h, rounded(rim / 2, rim / 2, w - rim, h - rim, corner(w, h), "url(#g)", P.INK, rim),
               gradient("g", light, deep))


FLAG_MARKS = ["star", "coin", "diamond", "energy", "badge", "gem", "skill", "ball", "spirit", "equip"]


def association_flag(w, h, number):
    """An association's flag: a swallow-tailed banner on a pole, its cloth colour and emblem by
    the flag's number (0 the plain default)."""
    s = min(w, h)
    hue = ((number - 1) * 0.1) % 1.0 if number > 0 else 0.0
    r, g, b = colorsys.hls_to_rgb(hue, 0.5 if number > 0 else 0.6, 0.7 if number > 0 else 0.0)
    cloth = f"#{int(r * 255):02x}{int(g * 255):02x}{int(b * 255):02x}"
    lw = max(1.2, s * .035)
    x0, x1, y0, y1 = w * .22, w * .9, h * .12, h * .72
    body = (f'<path d="M{w * .18:.1f},{h * .06:.1f} V{h * .94:.1f}" stroke="{P.GOLD_DARK}" stroke-width="{s * .06:.1f}" '
            f'stroke-linecap="round"/><circle cx="{w * .18:.1f}" cy="{h * .06:.1f}" r="{s * .05:.1f}" fill="{P.GOLD}"/>'
            f'<path d="M{x0:.1f},{y0:.1f} H{x1:.1f} L{x1 - w * .12:.1f},{(y0 + y1) / 2:.1f} L{x1:.1f},{y1:.1f} H{x0:.1f} Z" '
            f'fill="{cloth}" stroke="{P.INK}" stroke-width="{lw:.1f}" stroke-linejoin="round"/>')
    if number > 0:
        body += symbol(FLAG_MARKS[(number - 1) % len(FLAG_MARKS)], (x0 + x1 - w * .12) / 2, (y0 + y1) / 2, s * .4, P.WHITE)
    return svg(w, h, body)


# Marks over other pictures ----------------------------------------------------------------------
def plus_mark(w, h, opacity=0.35):
    """A faint plus over a slot: the picture is mostly see-through, as it lies over heads."""
    s = min(w, h)
    return svg(w, h, f'<g opacity="{opacity}"><path d="M{w / 2},{h / 2 - s * .18:.1f} V{h / 2 + s * .18:.1f} '
                     f'M{w / 2 - s * .18:.1f},{h / 2} H{w / 2 + s * .18:.1f}" stroke="{P.WHITE}" '
                     f'stroke-width="{s * .08:.1f}" stroke-linecap="round"/></g>')


def shadow(w, h):
    return svg(w, h, f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="url(#s)"/>',
               '<radialGradient id="s"><stop offset="0" stop-color="#000" stop-opacity="0.45"/>'
               '<stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>')


def arena_floor(w, h):
    """A round stone floor seen from the front, where a figure stands: lit rim, scorched centre."""
    return svg(w, h, f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 2}" ry="{h / 2 - 2}" fill="url(#f)" '
                     f'stroke="#8a6a4a" stroke-width="2"/>'
                     f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w * .3:.1f}" ry="{h * .28:.1f}" fill="#2a1810" opacity="0.5"/>',
               '<radialGradient id="f"><stop offset="0" stop-color="#6e4a32"/>'
               '<stop offset="0.7" stop-color="#4a3324"/><stop offset="1" stop-color="#2e2018"/></radialGradient>')


def roller(w, h):
    vertical = h >= w
    r = min(w, h) / 2
    return svg(w, h, rounded(0, 0, w, h, r, "url(#g)", P.INK, max(1, min(w, h) * .06)),
               gradient("g", "#c98b4a", "#6e3f17", vertical=not vertical))


def practice_circle(w, h, colour):
    """A practice circle on the floor, seen from the front: a glowing rim in the given colour round
    a faint inner ring and a border of runes, open in the middle where a figure stands."""
    cx, cy = w / 2, h / 2
    rx, ry = w / 2 - 3, h / 2 - 3
    body = (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#c)" stroke="{colour}" stroke-width="3"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx * .72:.1f}" ry="{ry * .72:.1f}" fill="none" stroke="{colour}" '
            f'stroke-width="1.5" opacity="0.7"/>')
    for k in range(12):
        a = math.pi * 2 * k / 12
        body += (f'<circle cx="{cx + math.cos(a) * rx * .86:.1f}" cy="{cy + math.sin(a) * ry * .86:.1f}" '
                 f'r="{max(1.5, ry * .07):.1f}" fill="{colour}" opacity="0.85"/>')
    return svg(w, h, body, f'<radialGradient id="c"><stop offset="0.45" stop-color="{colour}" stop-opacity="0"/>'
                           f'<stop offset="1" stop-color="{colour}" stop-opacity="0.35"/></radialGradient>')


def select_ring(w, h):
    rim = max(3, min(w, h) * .06)
    return svg(w, h, rounded(rim / 2, rim / 2, w - rim, h - rim, corner(w, h), "none", P.GOLD, rim) +
               rounded(rim * 1.5, rim * 1.5, w - rim * 3, h - rim * 3, corner(w, h), "none", P.WHITE, 1).replace(
                   "/>", ' opacity="0.6"/>'))


def veil(w, h):
    return svg(w, h, rounded(0, 0, w, h, corner(w, h), "#20242e").replace("/>", ' opacity="0.55"/>'))


def tag(w, h, words, colour=P.RED):
    return svg(w, h, rounded(0, 0, w, h, h / 2, colour, P.WHITE, max(1, h * .08)) +
               text(w / 2, h / 2, words, min(h * .62, w / max(1, len(words)) * 1.1)))


def speech_bubble(w, h, words):
    """A white speech bubble whose tail points down to the left, its words inside."""
    body_h = h * .74
    line = max(1.5, h * .04)
    tail = (f'<path d="M{w * .22:.1f},{body_h - line:.1f} L{w * .12:.1f},{h - line:.1f} L{w * .42:.1f},{body_h - line:.1f} Z" '
            f'fill="{P.WHITE}" stroke="{P.INK}" stroke-width="{line:.1f}" stroke-linejoin="round"/>')
    cover = rounded(w * .22 + line, body_h - line * 3, w * .2 - line * 2, line * 3, 0, P.WHITE)
    return svg(w, h, rounded(line, line, w - 2 * line, body_h - 2 * line, body_h * .35, P.WHITE, P.INK, line) + tail + cover +
               text(w / 2, body_h / 2, words, min(body_h * .5, (w - 4 * line) / max(1, len(words))), fill=P.INK,
                    stroke=P.WHITE))


def ring_badge(w, h, colour):
    """A dark round badge ringed in `colour`, for a light number the layout writes over it."""
    r = min(w, h) / 2 - 1
    ring = max(2.0, r * .24)
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{r - ring / 2:.1f}" fill="{P.INK}" stroke="{colour}" '
                     f'stroke-width="{ring:.1f}"/>')


def round_badge(w, h, words, colour=P.RED):
    """A round badge with its words across it, sized to stay inside the circle."""
    r = min(w, h) / 2 - 1
    size = min(r * .9, r * 1.5 / max(1, len(words)))
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{r:.1f}" fill="{colour}" stroke="{P.WHITE}" '
                     f'stroke-width="{max(1.5, r * .08):.1f}"/>' + text(w / 2, h / 2, words, size))


def seal(w, h, words, colour=P.RED):
    """A stamp pressed over a cell: a ring with its words, hollow, so what it marks shows through."""
    r = min(w, h) / 2 - max(1.5, min(w, h) * .05)
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{r:.1f}" fill="none" stroke="{colour}" '
                     f'stroke-width="{max(2, r * .12):.1f}" opacity="0.9"/>' +
               f'<g transform="rotate(-18 {w / 2} {h / 2})">' +
               text(w / 2, h / 2, words, r * 1.6 / max(1, len(words)), fill=colour, stroke=P.WHITE) + '</g>')


def up_arrow(w, h, colour=P.GREEN):
    return svg(w, h, f'<path d="M{w / 2},{h * .08:.1f} L{w * .92:.1f},{h * .55:.1f} H{w * .65:.1f} V{h * .92:.1f} '
                     f'H{w * .35:.1f} V{h * .55:.1f} H{w * .08:.1f} Z" fill="{colour}" stroke="{P.INK}" '
                     f'stroke-width="{max(1, min(w, h) * .06):.1f}" stroke-linejoin="round"/>')


def down_arrow(w, h, colour=P.GOLD):
    """An arrow pointing down, tip at the bottom: the up arrow turned over."""
    return up_arrow(w, h, colour).replace("<path ", f'<path transform="rotate(180 {w / 2} {h / 2})" ', 1)


# Battle effects -----------------------------------------------------------------------------------
EFFECT_COLOURS = {"gold": "#ffd23f", "green": "#7dff7a", "purple": "#d38cff", "red": "#ff6a3a", "blue": "#6fc8ff"}


def effect_glow(w, h, colour):
    c = EFFECT_COLOURS.get(colour, EFFECT_COLOURS["gold"])
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{min(w, h) / 2}" fill="url(#e)"/>',
               f'<radialGradient id="e"><stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/>'
               f'<stop offset="0.35" stop-color="{c}" stop-opacity="0.8"/>'
               f'<stop offset="1" stop-color="{c}" stop-opacity="0"/></radialGradient>')


def effect_spark(w, h, colour):
    c = EFFECT_COLOURS.get(colour, EFFECT_COLOURS["gold"])
    cx, cy, s = w / 2, h / 2, min(w, h)
    pts = " ".join(f"{cx + math.cos(a) * r:.1f},{cy + math.sin(a) * r:.1f}"
                   for i in range(16) for a, r in [(i * math.pi / 8, s * (.48 if i % 2 == 0 else .14))])
    return svg(w, h, f'<polygon points="{pts}" fill="{c}" stroke="#ffffff" stroke-width="{s * .02:.1f}" opacity="0.9"/>'
                     f'<circle cx="{cx}" cy="{cy}" r="{s * .12:.1f}" fill="#ffffff"/>')
def bar_glow(w, h):
    """A soft light over a long bar: brightest along its middle line, fading to its ends."""
    return svg(w, h, f'<rect x="0" y="0" width="{w}" height="{h}" rx="{h / 2}" fill="url(#g)"/>',
               f'<linearGradient id="g" x1="0" y1="0" x2="1" y2="0">'
               f'<stop offset="0" stop-color="{P.GOLD}" stop-opacity="0"/>'
               f'<stop offset="0.5" stop-color="#fff6c8" stop-opacity="0.75"/>'
               f'<stop offset="1" stop-color="{P.GOLD}" stop-opacity="0"/></linearGradient>')


def glow(w, h):
    """A lit rim around a cell: the cell itself stays visible through it."""
    rim = max(3.0, min(w, h) * 0.06)
    return svg(w, h, rounded(rim, rim, w - 2 * rim, h - 2 * rim, corner(w, h), P.GOLD, P.GOLD, rim * 1.5)
               .replace(f'fill="{P.GOLD}"', f'fill="{P.GOLD}" fill-opacity="0.12"', 1))


# Result screens ---------------------------------------------------------------------------------
def title(w, h, words, colours, ribbon):
    """A result title: large letters in a three-stop gradient over a ribbon."""
    light, mid, dark = colours
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.55" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/></linearGradient>')
    body = (f'<path d="M10 {h * .54:.0f} L60 {h * .4:.0f} L{w - 60} {h * .4:.0f} L{w - 10} {h * .54:.0f} '
            f'L{w - 60} {h * .86:.0f} L60 {h * .86:.0f} Z" fill="{ribbon}" opacity="0.85"/>')
    body += (f'<text x="{w / 2}" y="{h * .74:.0f}" font-family="{P.TITLE_FONT}" font-weight="bold" font-size="{h * .6:.0f}" '
             f'text-anchor="middle" fill="url(#g)" stroke="#3a1d05" stroke-width="5" paint-order="stroke">'
             f'{html.escape(words)}</text>')
    return svg(w, h, body, defs)


def tick(w, h):
    s = min(w, h)
    body = (f'<circle cx="{w / 2}" cy="{h / 2}" r="{s / 2 - 2:.1f}" fill="#2f8f3a" stroke="#d8ffd0" stroke-width="2"/>'
            f'<path d="M{w * .25:.1f} {h * .5:.1f} L{w * .44:.1f} {h * .69:.1f} L{w * .78:.1f} {h * .31:.1f}" fill="none" '
            f'stroke="{P.WHITE}" stroke-width="{s * .11:.1f}" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(w, h, body)


def heading(w, h):
    """A section heading's plate, pointed at both ends."""
    notch = h * .4
    body = (f'<path d="M2 {h / 2} L{notch:.1f} 2 L{w - 2} 2 L{w - notch:.1f} {h / 2} L{w - 2} {h - 2} L{notch:.1f} {h - 2} Z" '
            f'fill="#6b4a1a" stroke="#e9c46a" stroke-width="2"/>')
    return svg(w, h, body)


def plate(w, h):
    """A row's rounded plate behind a caption and its value."""
    return svg(w, h, rounded(1, 1, w - 2, h - 2, h / 2 - 1, "#141a2c", "#6d7fa8", 2).replace("/>", ' fill-opacity="0.85"/>'))


def steps(w, h, flights=4):
    """Stone stairs rising to the right: the tower's climb from floor to floor."""
    body = ""
    step_w, step_h = w / (flights + 1), h / (flights + 1)
    for i in range(flights):
        x, y = i * step_w, h - (i + 1) * step_h
        body += rounded(x, y, w - x, step_h * .92, min(6, step_h * .2), "#8a8fa6", P.INK, max(1, h * .015))
        body += rounded(x + 2, y + 2, w - x - 4, step_h * .25, min(4, step_h * .1), "#c9cedc")
    return svg(w, h, body)


def stage_monster(w, h, rank, model=None):
    """A stage's foe on the chapter map, in a round badge: a plain monster (rank 0), a small boss
    with horns (1) or the chapter's boss with a crown (2). The badge is what the player taps."""
    rims = {0: P.PANEL_LINE, 1: P.QUALITY[4], 2: P.GOLD}
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 2
    body = f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="url(#g)" stroke="{rims[rank]}" stroke-width="{max(2, r * .1):.1f}"/>'
    face = r * .5
    body += head_shape(cx, cy + r * .18, face, model if model is not None else (40, 45, 47)[rank])
    if rank == 1:
        for side in (-1, 1):
            body += (f'<path d="M{cx + side * face * .5:.1f},{cy - face * .55:.1f} l{side * face * .35:.1f},{-face * .7:.1f} '
                     f'l{-side * face * .05:.1f},{face * .75:.1f} Z" fill="#f4ecd8" stroke="{P.INK}" stroke-width="1.5"/>')
    if rank == 2:
        top, base = cy - r * .78, cy - r * .42
        body += (f'<path d="M{cx - face * .8:.1f},{base:.1f} L{cx - face * .8:.1f},{top + r * .1:.1f} L{cx - face * .4:.1f},{top + r * .22:.1f} '
                 f'L{cx:.1f},{top:.1f} L{cx + face * .4:.1f},{top + r * .22:.1f} L{cx + face * .8:.1f},{top + r * .1:.1f} '
                 f'L{cx + face * .8:.1f},{base:.1f} Z" fill="{P.GOLD}" stroke="{P.GOLD_DARK}" stroke-width="2"/>')
    return svg(w, h, body, gradient("g", "#5a6a9a", "#2a3660"))


def capsule_machine(w, h, colour, plate=True):
    """A capsule machine: a glass dome of capsules on a coloured stand with its crank and chute,
    on the card of its machine (the faces), or alone (the chosen machine's own picture)."""
    body = rounded(2, 2, w - 4, h - 4, corner(w, h), "url(#g)", P.GOLD, max(2, w * .02)) if plate else ""
    cx, s = w / 2, min(w, h * .8)
    dome_cy, dome_r = h * .38, s * .34
    base_top, base_h = dome_cy + dome_r * .75, h * .3
    body += rounded(cx - s * .32, base_top, s * .64, base_h, s * .06, colour, P.INK, max(1.5, s * .02))
    body += rounded(cx - s * .1, base_top + base_h * .55, s * .2, base_h * .3, s * .03, P.INK)
    body += f'<circle cx="{cx + s * .18:.1f}" cy="{base_top + base_h * .3:.1f}" r="{s * .06:.1f}" fill="{P.GOLD}" stroke="{P.INK}" stroke-width="1.5"/>'
    body += f'<circle cx="{cx:.1f}" cy="{dome_cy:.1f}" r="{dome_r:.1f}" fill="#dff4ff" fill-opacity="0.55" stroke="{P.INK}" stroke-width="{max(1.5, s * .02):.1f}"/>'
    caps = ((-.45, .35, P.RED), (.05, .5, "#3fb8e8"), (.45, .3, P.GREEN), (-.2, .05, P.GOLD), (.25, -.05, "#c46ae6"),
            (-.05, -.4, "#ff7b33"))
    for dx, dy, c in caps:
        x, y, r = cx + dx * dome_r, dome_cy + dy * dome_r, dome_r * .24
        body += (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{P.WHITE}" stroke="{P.INK}" stroke-width="1"/>'
                 f'<path d="M{x - r:.1f},{y:.1f} A{r:.1f},{r:.1f} 0 0 1 {x + r:.1f},{y:.1f} Z" fill="{c}"/>')
    body += f'<ellipse cx="{cx - dome_r * .35:.1f}" cy="{dome_cy - dome_r * .45:.1f}" rx="{dome_r * .22:.1f}" ry="{dome_r * .12:.1f}" fill="{P.WHITE}" opacity="0.8"/>'
    return svg(w, h, body, gradient("g", P.PANEL_TOP, P.PANEL_BOTTOM))


def flourish(w, h):
    """A header's ornament: two thin gold lines meeting at a small diamond, no words of its own."""
    cy, d = h / 2, min(h * .3, 10)
    body = (f'<path d="M{w * .06:.1f},{cy:.1f} H{w / 2 - d * 1.6:.1f} M{w / 2 + d * 1.6:.1f},{cy:.1f} H{w * .94:.1f}" '
            f'stroke="url(#g)" stroke-width="{max(1.5, h * .06):.1f}" stroke-linecap="round"/>')
    body += (f'<path d="M{w / 2:.1f},{cy - d:.1f} L{w / 2 + d:.1f},{cy:.1f} L{w / 2:.1f},{cy + d:.1f} L{w / 2 - d:.1f},{cy:.1f} Z" '
             f'fill="{P.GOLD}" stroke="{P.GOLD_DARK}" stroke-width="1"/>')
    return svg(w, h, body, gradient("g", P.GOLD_DARK, P.GOLD, vertical=False))


def cloud(w, h):
    """A soft white cloud, its puffs overlapping; the title intro parts two of them."""
    body = ""
    for cx, cy, rx, ry in ((.3, .6, .26, .25), (.52, .45, .3, .34), (.74, .6, .24, .24), (.5, .7, .42, .2)):
        body += f'<ellipse cx="{w * cx:.1f}" cy="{h * cy:.1f}" rx="{w * rx:.1f}" ry="{h * ry:.1f}" fill="#ffffff"/>'
    return svg(w, h, f'<g opacity="0.92">{body}</g>')


def coin_pile(w, h):
    """A heap of gold coins: the gold stage's own picture, where the trials show their pet."""
    s = min(w, h) * .42
    body = f'<ellipse cx="{w / 2:.1f}" cy="{h * .9:.1f}" rx="{w * .4:.1f}" ry="{h * .06:.1f}" fill="#000" opacity="0.25"/>'
    for cx, cy in ((.3, .72), (.7, .72), (.5, .74), (.4, .52), (.6, .52), (.5, .3)):
        body += symbol("coin", w * cx, h * cy, s, P.GOLD)
    return svg(w, h, body)


def logo(w, h):
    """The game's emblem on the start screens: a gold-rimmed banner with two pets beside a shield
    and stars over them. It carries no words: the build is given no game name to write."""
    body = rounded(w * .03, h * .1, w * .94, h * .8, h * .4, "url(#g)", P.GOLD, max(2, h * .05))
    body += rounded(w * .07, h * .18, w * .86, h * .64, h * .32, "none", P.GOLD_DARK, max(1, h * .015))
    r = h * .2
    for cx, model in ((w * .25, 1), (w * .75, 3)):
        body += head_shape(cx, h * .56, r, model)
    body += symbol("badge", w / 2, h * .56, h * .62, P.QUALITY[4])
    body += star_path(w / 2, h * .52, h * .13, P.GOLD, P.GOLD_DARK)
    for cx, cy, sr in ((w * .41, h * .2, h * .09), (w * .5, h * .12, h * .11), (w * .59, h * .2, h * .09)):
        body += star_path(cx, cy, sr, P.GOLD, P.GOLD_DARK)
    return svg(w, h, body, gradient("g", P.PANEL_TOP, P.PANEL_BOTTOM))


# The maze walk ------------------------------------------------------------------------------------
# A maze node seen from inside, by its kind: wall colours and an emblem, with its name on a plate.
MAZE_ROOMS = {
    "path": ("#5d6680", "#3a4058", "#8a8fa6", "通道"),
    "start": ("#4f8a5a", "#2d5a36", "#9fd49a", "起點"),
    "fork": ("#8a6a3a", "#5a4120", "#e0b878", "岔路"),
    "treasure": ("#6a4f8e", "#3f2d5e", "#c9a8f0", "寶物"),
    "goal": ("#b08a2a", "#6e5212", "#ffe28a", "出口"),
    "deadend": ("#7a3434", "#4a1a1a", "#d07a6a", "死路"),
}


def maze_emblem(kind, cx, cy, s):
    """The sign of a node kind, centred at (cx, cy) and about s pixels across."""
    line = max(2, s * .06)
    if kind == "start":  # a flag on a pole
        return (f'<path d="M{cx - s * .2:.1f},{cy + s * .45:.1f} V{cy - s * .45:.1f}" stroke="{P.INK}" stroke-width="{line:.1f}"/>'
                f'<path d="M{cx - s * .2:.1f},{cy - s * .45:.1f} L{cx + s * .35:.1f},{cy - s * .28:.1f} L{cx - s * .2:.1f},{cy - s * .1:.1f} Z" '
                f'fill="{P.GREEN}" stroke="{P.INK}" stroke-width="{line / 2:.1f}"/>')
    if kind == "fork":  # a signpost with two boards
        return (f'<path d="M{cx:.1f},{cy + s * .45:.1f} V{cy - s * .45:.1f}" stroke="{P.INK}" stroke-width="{line:.1f}"/>'
                f'<path d="M{cx:.1f},{cy - s * .38:.1f} H{cx + s * .4:.1f} L{cx + s * .5:.1f},{cy - s * .28:.1f} L{cx + s * .4:.1f},{cy - s * .18:.1f} H{cx:.1f} Z" '
                f'fill="{P.GOLD}" stroke="{P.INK}" stroke-width="{line / 2:.1f}"/>'
                f'<path d="M{cx:.1f},{cy - s * .08:.1f} H{cx - s * .4:.1f} L{cx - s * .5:.1f},{cy + s * .02:.1f} L{cx - s * .4:.1f},{cy + s * .12:.1f} H{cx:.1f} Z" '
                f'fill="{P.GOLD}" stroke="{P.INK}" stroke-width="{line / 2:.1f}"/>')
    if kind == "treasure":  # a closed chest
        return chest_shape(cx - s * .4, cy - s * .3, s * .8, s * .6, False)
    if kind == "goal":  # a shining star over the way out
        return (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{s * .5:.1f}" fill="#fff6c0" opacity="0.5"/>'
                + star_path(cx, cy, s * .36, P.GOLD, P.INK))
    if kind == "deadend":  # a cross of rubble
        return (f'<path d="M{cx - s * .35:.1f},{cy - s * .35:.1f} L{cx + s * .35:.1f},{cy + s * .35:.1f} '
                f'M{cx + s * .35:.1f},{cy - s * .35:.1f} L{cx - s * .35:.1f},{cy + s * .35:.1f}" '
                f'stroke="{P.RED}" stroke-width="{s * .14:.1f}" stroke-linecap="round"/>')
    # a torch on the wall
    return (f'<path d="M{cx:.1f},{cy + s * .45:.1f} V{cy - s * .05:.1f}" stroke="#6b4a2a" stroke-width="{s * .12:.1f}"/>'
            f'<ellipse cx="{cx:.1f}" cy="{cy - s * .22:.1f}" rx="{s * .16:.1f}" ry="{s * .26:.1f}" fill="#ffb347" opacity="0.9"/>')


def maze_room(w, h, kind, name=None):
    """A corridor in perspective: back wall, side walls and floor, the kind's emblem on the floor
    (the ways out are doors drawn over the walls) and its name on a plate at the top."""
    wall, dark, light, kind_name = MAZE_ROOMS[kind]
    name = kind_name if name is None else name
    bx, by, bw, bh = w * .3, h * .28, w * .4, h * .46  # the back wall
    line = max(1.5, min(w, h) * .008)
    size = h * .09
    plate = min(w * .9, max(w * .28, len(name) * size * 1.1 + size))
    body = (rounded(0, 0, w, h, min(w, h) * .04, dark, P.INK, line * 2)
            + f'<path d="M0,0 L{bx:.1f},{by:.1f} V{by + bh:.1f} L0,{h} Z" fill="{wall}" stroke="{P.INK}" stroke-width="{line:.1f}"/>'
            + f'<path d="M{w},0 L{bx + bw:.1f},{by:.1f} V{by + bh:.1f} L{w},{h} Z" fill="{wall}" stroke="{P.INK}" stroke-width="{line:.1f}"/>'
            + f'<path d="M0,{h} L{bx:.1f},{by + bh:.1f} H{bx + bw:.1f} L{w},{h} Z" fill="url(#floor)" stroke="{P.INK}" stroke-width="{line:.1f}"/>'
            + rounded(bx, by, bw, bh, 0, light, P.INK, line)
            + maze_emblem(kind, w / 2, (by + bh + h) / 2, (h - by - bh) * .8)
            + (rounded((w - plate) / 2, h * .04, plate, h * .14, h * .05, P.PANEL_TOP, P.GOLD, line)
               + text(w / 2, h * .11, name, size) if name else ""))
    return svg(w, h, body, gradient("floor", dark, wall))


def maze_door(w, h):
    """An open way out of a maze node: a dark arch with a light arrow pointing through it."""
    line = max(1.5, min(w, h) * .04)
    body = (f'<path d="M{w * .08:.1f},{h * .98:.1f} V{h * .4:.1f} A{w * .42:.1f},{w * .42:.1f} 0 0 1 {w * .92:.1f},{h * .4:.1f} '
            f'V{h * .98:.1f} Z" fill="#141020" stroke="{P.GOLD}" stroke-width="{line:.1f}"/>'
            + f'<path d="M{w / 2:.1f},{h * .3:.1f} L{w * .75:.1f},{h * .58:.1f} H{w * .6:.1f} V{h * .85:.1f} H{w * .4:.1f} '
              f'V{h * .58:.1f} H{w * .25:.1f} Z" fill="{P.GOLD}" opacity="0.85"/>')
    return svg(w, h, body)


def rune(w, h, number):
    """A stage rune of the space crack: a violet stone disc with a glowing ring and its number."""
    s = min(w, h)
    cx, cy, r = w / 2, h / 2, s * .44
    body = (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="url(#g)" stroke="{P.INK}" stroke-width="{max(1, s * .05):.1f}"/>'
            f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * .78:.1f}" fill="none" stroke="#d9b8ff" stroke-width="{max(1, s * .04):.1f}" '
            f'stroke-dasharray="{s * .12:.1f} {s * .06:.1f}"/>'
            + text(cx, cy, str(number), s * .38, P.WHITE, "#3a1f66"))
    return svg(w, h, body, gradient("g", "#9b6ee0", "#4a2a8a"))


def meteor(w, h):
    """A falling meteor: a bright head at the lower left with its tail of light up to the right."""
    s = min(w, h)
    hx, hy = w * .22, h * .78
    body = (f'<path d="M{hx:.1f},{hy - s * .08:.1f} L{w * .95:.1f},{h * .05:.1f} L{hx + s * .08:.1f},{hy:.1f} Z" '
            f'fill="url(#tail)"/>'
            f'<circle cx="{hx:.1f}" cy="{hy:.1f}" r="{s * .12:.1f}" fill="#fff6d0" stroke="#ffb347" stroke-width="{s * .03:.1f}"/>')
    return svg(w, h, body, '<linearGradient id="tail" x1="0" y1="1" x2="1" y2="0">'
                           '<stop offset="0" stop-color="#ffe9a0" stop-opacity="0.95"/>'
                           '<stop offset="1" stop-color="#ff8a3a" stop-opacity="0"/></linearGradient>')


def magic_circle(w, h):
    """The space crack's rune circle: two rings of violet light with marks around them."""
    s = min(w, h)
    cx, cy = w / 2, h / 2
    marks = "".join(f'<circle cx="{cx + math.cos(i * math.pi / 6) * s * .42:.1f}" cy="{cy + math.sin(i * math.pi / 6) * s * .42:.1f}" '
                    f'r="{s * .025:.1f}" fill="#e6d0ff"/>' for i in range(12))
    body = (f'<circle cx="{cx}" cy="{cy}" r="{s * .46:.1f}" fill="#3a1f66" fill-opacity="0.35" stroke="#b98cff" '
            f'stroke-width="{s * .015:.1f}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{s * .34:.1f}" fill="none" stroke="#d9b8ff" stroke-width="{s * .01:.1f}" '
            f'stroke-dasharray="{s * .05:.1f} {s * .03:.1f}"/>'
            f'<polygon points="' + " ".join(f"{cx + math.cos(i * 2 * math.pi / 6 - math.pi / 2) * s * .3:.1f},"
                                             f"{cy + math.sin(i * 2 * math.pi / 6 - math.pi / 2) * s * .3:.1f}"
                                             for i in range(6)) +
            f'" fill="none" stroke="#b98cff" stroke-width="{s * .008:.1f}"/>' + marks)
    return svg(w, h, body)


def rim(w, h):
    """A frame with nothing inside: a gold rim and a thin light line, over a picture it borders."""
    r = corner(w, h)
    line = max(2.0, min(w, h) * .04)
    return svg(w, h, rounded(line / 2, line / 2, w - line, h - line, r, "none", P.GOLD_DARK, line)
               + rounded(line * 1.5, line * 1.5, w - line * 3, h - line * 3, max(1, r - line), "none", P.PANEL_LINE,
                         max(1, line / 3)))


def flame(w, h, colour):
    """A chest's flame of its colour: an outer tongue of that colour around a pale core."""
    c = EFFECT_COLOURS.get(colour, EFFECT_COLOURS["gold"])
    cx = w / 2

    def tongue(sx, sy):
        top, bottom = h * (1 - sy), h * .96
        half = w * sx / 2
        return (f"M{cx:.1f},{top:.1f} C{cx + half * .3:.1f},{top + (bottom - top) * .3:.1f} {cx + half:.1f},"
                f"{top + (bottom - top) * .45:.1f} {cx + half:.1f},{top + (bottom - top) * .72:.1f} "
                f"A{half:.1f},{(bottom - top) * .28:.1f} 0 0 1 {cx - half:.1f},{top + (bottom - top) * .72:.1f} "
                f"C{cx - half:.1f},{top + (bottom - top) * .45:.1f} {cx - half * .3:.1f},{top + (bottom - top) * .3:.1f} "
                f"{cx:.1f},{top:.1f} Z")
    return svg(w, h, f'<path d="{tongue(.92, .96)}" fill="{c}" fill-opacity="0.85" stroke="#ffffff" '
                     f'stroke-opacity="0.6" stroke-width="{max(1, w * .02):.1f}"/>'
                     f'<path d="{tongue(.5, .6)}" fill="#ffffff" fill-opacity="0.8"/>')


def light_burst(w, h):
    """The light that leaps out of a chest as it opens: rays around a white heart."""
    cx, cy, s = w / 2, h / 2, min(w, h)
    rays = "".join(f'<polygon points="{cx:.1f},{cy:.1f} {cx + math.cos(a - .09) * s * .5:.1f},{cy + math.sin(a - .09) * s * .5:.1f} '
                   f'{cx + math.cos(a + .09) * s * .5:.1f},{cy + math.sin(a + .09) * s * .5:.1f}" fill="#fff3b0" opacity="0.8"/>'
                   for a in (i * math.pi / 6 for i in range(12)))
    return svg(w, h, rays + f'<circle cx="{cx}" cy="{cy}" r="{s * .22:.1f}" fill="url(#b)"/>',
               '<radialGradient id="b"><stop offset="0" stop-color="#ffffff"/>'
               f'<stop offset="1" stop-color="{P.GOLD}" stop-opacity="0"/></radialGradient>')


def portal(w, h):
    """The way out of a maze: a swirl of blue light in a stone ring, drawn to be turned."""
    cx, cy, s = w / 2, h / 2, min(w, h)
    arms = "".join(f'<path d="M{cx:.1f},{cy:.1f} Q{cx + math.cos(a) * s * .3:.1f},{cy + math.sin(a) * s * .3:.1f} '
                   f'{cx + math.cos(a + 1.2) * s * .4:.1f},{cy + math.sin(a + 1.2) * s * .4:.1f}" fill="none" '
                   f'stroke="#dff4ff" stroke-opacity="0.8" stroke-width="{s * .035:.1f}" stroke-linecap="round"/>'
                   for a in (i * math.pi / 2 for i in range(4)))
    return svg(w, h, f'<circle cx="{cx}" cy="{cy}" r="{s * .46:.1f}" fill="url(#p)" stroke="#8a93a8" '
                     f'stroke-width="{s * .06:.1f}"/>' + arms +
               f'<circle cx="{cx}" cy="{cy}" r="{s * .08:.1f}" fill="#ffffff"/>',
               '<radialGradient id="p"><stop offset="0" stop-color="#e8f8ff"/>'
               '<stop offset="0.5" stop-color="#4fa8ff"/><stop offset="1" stop-color="#233f9e"/></radialGradient>')


def gear(w, h, teeth=12):
    """A cog wheel of gold with a dark hub, drawn to be turned about its centre."""
    cx, cy, s = w / 2, h / 2, min(w, h)
    outer, inner, hub = s * .48, s * .38, s * .14
    points = []
    for i in range(teeth):
        a = i * 2 * math.pi / teeth
        step = math.pi / teeth
        for angle, r in ((a - step * .55, inner), (a - step * .35, outer), (a + step * .35, outer), (a + step * .55, inner)):
            points.append(f"{cx + math.cos(angle) * r:.1f},{cy + math.sin(angle) * r:.1f}")
    spokes = "".join(f'<line x1="{cx:.1f}" y1="{cy:.1f}" x2="{cx + math.cos(i * math.pi / 3) * inner * .8:.1f}" '
                     f'y2="{cy + math.sin(i * math.pi / 3) * inner * .8:.1f}" stroke="{P.GOLD_DARK}" '
                     f'stroke-width="{s * .05:.1f}" stroke-linecap="round"/>' for i in range(6))
    return svg(w, h, f'<polygon points="{" ".join(points)}" fill="{P.GOLD}" stroke="{P.INK}" stroke-width="{max(1.5, s * .02):.1f}"/>'
                     f'<circle cx="{cx}" cy="{cy}" r="{inner * .82:.1f}" fill="#5a4a2a"/>' + spokes +
                     f'<circle cx="{cx}" cy="{cy}" r="{hub:.1f}" fill="{P.GOLD}" stroke="{P.INK}" '
                     f'stroke-width="{max(1.5, s * .02):.1f}"/>')


def disabled_action(w, h, words):
    """An action that cannot be taken now: its button greyed, its name still read."""
    body = button(w, h, "disabled", "grey")
    inner = body[body.index("</defs>") + len("</defs>"):body.rindex("</svg>")]
    defs = body[body.index("<defs>") + len("<defs>"):body.index("</defs>")]
    size = min(h * .42, w * .8 / max(1, len(words)))
    return svg(w, h, inner + text(w / 2, h * .46, words, size, fill="#e4e4e4", stroke="#4a4a4a"), defs)


def magnifier(w, h):
    """A searching glass: a lens ringed in gold with its handle to the lower right."""
    s = min(w, h)
    cx, cy, r = w * .42, h * .42, s * .3
    return svg(w, h, f'<line x1="{cx + r * .7:.1f}" y1="{cy + r * .7:.1f}" x2="{w * .9:.1f}" y2="{h * .9:.1f}" '
                     f'stroke="{P.GOLD_DARK}" stroke-width="{s * .12:.1f}" stroke-linecap="round"/>'
                     f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="#dff4ff" fill-opacity="0.45" '
                     f'stroke="{P.GOLD}" stroke-width="{s * .07:.1f}"/>'
                     f'<path d="M{cx - r * .5:.1f},{cy - r * .1:.1f} A{r * .55:.1f},{r * .55:.1f} 0 0 1 {cx - r * .05:.1f},{cy - r * .55:.1f}" '
                     f'fill="none" stroke="#ffffff" stroke-width="{s * .04:.1f}" stroke-linecap="round"/>')


def mode_card(w, h, mode):
    """A strategy mode's card picture: its own scene, drawn so that the mode reads at a glance."""
    if mode == "labyrinth":
        return maze_room(w, h, "fork", "")
    body, defs = mode_scene(w, h, mode)
    return svg(w, h, body, defs)


def play_tile(w, h, mode):
    """A tile of the play hub: the mode's scene framed in gold, with a dark band along the bottom
    where the layout writes the mode's name and its locked text."""
    band = min(h * .26, 96.0)
    scene, defs = mode_scene(w, h - band * .6, mode, ident="t")
    rim = max(3.0, min(w, h) * .025)
    r = corner(w, h)
    frame = rounded(rim / 2, rim / 2, w - rim, h - rim, r, "#000000")
    body = (f'<g clip-path="url(#tile)">{scene}'
            f'<rect x="0" y="{h - band:.1f}" width="{w}" height="{band:.1f}" fill="url(#band)"/></g>' +
            rounded(rim / 2, rim / 2, w - rim, h - rim, r, "none", P.GOLD_DARK, rim) +
            rounded(rim * 2, rim * 2, w - rim * 4, h - rim * 4, max(1, r - rim), "none", P.GOLD, max(1, rim / 2)))
    defs += (f'<clipPath id="tile">{frame}</clipPath>'
             f'<linearGradient id="band" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{P.PANEL_BOTTOM}" '
             f'stop-opacity="0.55"/><stop offset="0.35" stop-color="{P.PANEL_BOTTOM}" stop-opacity="0.92"/>'
             f'<stop offset="1" stop-color="{P.TROUGH}"/></linearGradient>')
    return svg(w, h, body, defs)


def mode_scene(w, h, mode, ident="g"):
    """The body and definitions of a mode's scene, `w` by `h` from the top left."""
    scenes = {"playmethod": 1, "assault": 5, "trials": 0, "remains": 1, "bossfight": 4, "spacecrack": 2,
              "daily": 0, "arena": 5, "elite": 4, "treasure": 1, "counter": 3}
    sky_top, sky_bottom, ground = P.SCENES[scenes.get(mode, 0)]
    s = min(w, h)
    cx, foot = w / 2, h * .82
    line = max(1.5, s * .012)
    back = (f'<rect width="{w}" height="{h}" fill="url(#{ident})"/>'
            f'<ellipse cx="{w / 2:.0f}" cy="{h:.0f}" rx="{w * .75:.0f}" ry="{h * .26:.0f}" fill="{ground}"/>')
    if mode in ("trials", "tower"):  # a tower of floors, its windows lit, a flag on its top
        body, y, floors = "", foot, 5
        for i in range(floors):
            fw, fh = s * (.5 - i * .06), s * .13
            y -= fh
            body += rounded(cx - fw / 2, y, fw, fh, 0, "#c9b48a" if i % 2 else "#b79f72", P.INK, line)
            body += f'<rect x="{cx - s * .03:.1f}" y="{y + fh * .25:.1f}" width="{s * .06:.1f}" height="{fh * .5:.1f}" fill="{P.GOLD}"/>'
        body += (f'<path d="M{cx:.1f},{y:.1f} V{y - s * .14:.1f}" stroke="{P.INK}" stroke-width="{line * 1.5:.1f}"/>'
                 f'<path d="M{cx:.1f},{y - s * .14:.1f} L{cx + s * .12:.1f},{y - s * .1:.1f} L{cx:.1f},{y - s * .06:.1f} Z" fill="{P.RED}"/>')
    elif mode == "remains":  # broken columns and a fallen block
        body = ""
        for x, ch in ((.26, .42), (.5, .6), (.74, .3)):
            body += rounded(w * x - s * .06, foot - s * ch, s * .12, s * ch, 0, "#d8cfb8", P.INK, line)
            body += (f'<path d="M{w * x - s * .06:.1f},{foot - s * ch:.1f} L{w * x - s * .02:.1f},{foot - s * ch - s * .04:.1f} '
                     f'L{w * x + s * .03:.1f},{foot - s * ch + s * .02:.1f} L{w * x + s * .06:.1f},{foot - s * ch - s * .03:.1f}" '
                     f'fill="none" stroke="{P.INK}" stroke-width="{line:.1f}"/>')
        body += rounded(w * .56, foot - s * .08, s * .2, s * .08, s * .01, "#c4b999", P.INK, line)
        body += symbol("gem", w * .38, foot - s * .06, s * .12, P.QUALITY[3])
    elif mode == "bossfight":  # the boss: a horned head with burning eyes
        r = s * .26
        cy = foot - r * 1.2
        body = (f'<path d="M{cx - r * .7:.1f},{cy - r * .6:.1f} Q{cx - r * 1.3:.1f},{cy - r * 1.3:.1f} {cx - r * 1.1:.1f},{cy - r * 1.8:.1f} '
                f'Q{cx - r * .6:.1f},{cy - r * 1.2:.1f} {cx - r * .3:.1f},{cy - r * .9:.1f} Z" fill="#e8e0c8" stroke="{P.INK}" stroke-width="{line:.1f}"/>'
                f'<path d="M{cx + r * .7:.1f},{cy - r * .6:.1f} Q{cx + r * 1.3:.1f},{cy - r * 1.3:.1f} {cx + r * 1.1:.1f},{cy - r * 1.8:.1f} '
                f'Q{cx + r * .6:.1f},{cy - r * 1.2:.1f} {cx + r * .3:.1f},{cy - r * .9:.1f} Z" fill="#e8e0c8" stroke="{P.INK}" stroke-width="{line:.1f}"/>'
                f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="#5a2a4a" stroke="{P.INK}" stroke-width="{line * 1.5:.1f}"/>'
                f'<ellipse cx="{cx - r * .38:.1f}" cy="{cy - r * .1:.1f}" rx="{r * .18:.1f}" ry="{r * .12:.1f}" fill="#ff5030"/>'
                f'<ellipse cx="{cx + r * .38:.1f}" cy="{cy - r * .1:.1f}" rx="{r * .18:.1f}" ry="{r * .12:.1f}" fill="#ff5030"/>'
                f'<path d="M{cx - r * .4:.1f},{cy + r * .45:.1f} L{cx - r * .2:.1f},{cy + r * .3:.1f} L{cx:.1f},{cy + r * .45:.1f} '
                f'L{cx + r * .2:.1f},{cy + r * .3:.1f} L{cx + r * .4:.1f},{cy + r * .45:.1f}" fill="none" stroke="{P.WHITE}" '
                f'stroke-width="{line * 1.5:.1f}"/>')
    elif mode == "spacecrack":  # a rune circle torn by a crack of light
        r = s * .34
        cy = h * .48
        marks = "".join(f'<circle cx="{cx + math.cos(i * math.pi / 4) * r:.1f}" cy="{cy + math.sin(i * math.pi / 4) * r:.1f}" '
                        f'r="{s * .025:.1f}" fill="#e6d0ff"/>' for i in range(8))
        body = (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="#3a1f66" fill-opacity="0.5" stroke="#b98cff" '
                f'stroke-width="{line * 1.5:.1f}"/>' + marks +
                f'<path d="M{cx - s * .05:.1f},{cy - r * .9:.1f} L{cx + s * .06:.1f},{cy - r * .3:.1f} L{cx - s * .04:.1f},{cy + r * .1:.1f} '
                f'L{cx + s * .05:.1f},{cy + r * .9:.1f}" fill="none" stroke="#ffffff" stroke-width="{line * 2.5:.1f}" '
                f'stroke-linejoin="round"/>')
    elif mode == "assault":  # the raiders' banners planted on the field
        body = ""
        for x, lift in ((.3, .0), (.5, .08), (.7, .0)):
            top = foot - s * (.5 + lift)
            body += (f'<path d="M{w * x:.1f},{foot:.1f} V{top:.1f}" stroke="{P.INK}" stroke-width="{line * 1.5:.1f}"/>'
                     f'<path d="M{w * x:.1f},{top:.1f} L{w * x + s * .16:.1f},{top + s * .07:.1f} L{w * x:.1f},{top + s * .14:.1f} Z" '
                     f'fill="{P.RED}" stroke="{P.INK}" stroke-width="{line:.1f}"/>')
    elif mode == "daily":  # the day's sun over a page of the calendar
        sun = s * .16
        body = "".join(f'<line x1="{cx + math.cos(a) * sun * 1.3:.1f}" y1="{h * .3 + math.sin(a) * sun * 1.3:.1f}" '
                       f'x2="{cx + math.cos(a) * sun * 1.8:.1f}" y2="{h * .3 + math.sin(a) * sun * 1.8:.1f}" stroke="{P.GOLD}" '
                       f'stroke-width="{line * 2:.1f}" stroke-linecap="round"/>' for a in (i * math.pi / 4 for i in range(8)))
        body += f'<circle cx="{cx:.1f}" cy="{h * .3:.1f}" r="{sun:.1f}" fill="{P.GOLD}" stroke="{P.GOLD_DARK}" stroke-width="{line:.1f}"/>'
        pw, ph = s * .5, s * .42
        px, py = cx - pw / 2, foot - ph
        body += (rounded(px, py, pw, ph, s * .03, P.PAPER_TOP, P.INK, line) +
                 f'<rect x="{px:.1f}" y="{py:.1f}" width="{pw:.1f}" height="{ph * .26:.1f}" fill="{P.RED}" stroke="{P.INK}" '
                 f'stroke-width="{line:.1f}"/>')
        for row in range(2):
            for col in range(3):
                body += (f'<rect x="{px + pw * (.14 + col * .26):.1f}" y="{py + ph * (.4 + row * .28):.1f}" '
                         f'width="{pw * .18:.1f}" height="{ph * .18:.1f}" fill="{P.PAPER_LINE}" opacity="0.7"/>')
    elif mode == "elite":  # the crown of the strongest foes over crossed blades
        c, y = cx, foot - s * .2
        body = (symbol("equip", c - s * .06, y, s * .42, P.GOLD)
                + f'<g transform="translate({2 * c:.1f},0) scale(-1,1)">{symbol("equip", c - s * .06, y, s * .42, P.GOLD)}</g>')
        cw, ch, top = s * .56, s * .3, h * .2
        body += (f'<path d="M{cx - cw / 2:.1f},{top + ch:.1f} L{cx - cw / 2:.1f},{top:.1f} L{cx - cw / 4:.1f},{top + ch * .5:.1f} '
                 f'L{cx:.1f},{top - ch * .2:.1f} L{cx + cw / 4:.1f},{top + ch * .5:.1f} L{cx + cw / 2:.1f},{top:.1f} '
                 f'L{cx + cw / 2:.1f},{top + ch:.1f} Z" fill="{P.GOLD}" stroke="{P.INK}" stroke-width="{line * 1.5:.1f}" '
                 f'stroke-linejoin="round"/>')
        for k, colour in ((-1, P.QUALITY[3]), (0, P.RED), (1, P.QUALITY[2])):
            body += f'<circle cx="{cx + k * cw * .28:.1f}" cy="{top + ch * .72:.1f}" r="{s * .035:.1f}" fill="{colour}"/>'
    elif mode == "treasure":  # an opened chest with its gold spilling out
        body = chest_shape(cx - s * .3, foot - s * .45, s * .6, s * .45, True)
        for x, y in ((-.34, .02), (.3, .0), (.4, -.06), (-.22, .06)):
            body += symbol("coin", cx + s * x, foot - s * .04 + s * y, s * .16, P.GOLD)
        body += symbol("gem", cx, foot - s * .62, s * .2, P.QUALITY[4])
    elif mode == "counter":  # a raised shield with a blade striking back over it
        r = s * .3
        cy = foot - r * 1.3
        body = (f'<path d="M{cx - r:.1f},{cy - r:.1f} H{cx + r:.1f} V{cy + r * .1:.1f} Q{cx + r:.1f},{cy + r * .8:.1f} '
                f'{cx:.1f},{cy + r * 1.1:.1f} Q{cx - r:.1f},{cy + r * .8:.1f} {cx - r:.1f},{cy + r * .1:.1f} Z" '
                f'fill="#3f7fd0" stroke="{P.GOLD}" stroke-width="{line * 2.5:.1f}"/>'
                f'<path d="M{cx:.1f},{cy - r * .8:.1f} V{cy + r * .85:.1f} M{cx - r * .8:.1f},{cy - r * .2:.1f} H{cx + r * .8:.1f}" '
                f'stroke="{P.GOLD}" stroke-width="{line * 2:.1f}"/>' +
                symbol("equip", cx + r * .55, cy - r * .35, s * .55, P.GOLD))
    else:  # the melee: two swords crossed over the field
        c, y = cx, h * .5
        body = (symbol("equip", c - s * .06, y, s * .5, P.GOLD)
                + f'<g transform="translate({2 * c:.1f},0) scale(-1,1)">{symbol("equip", c - s * .06, y, s * .5, P.GOLD)}</g>')
    return back + body, gradient(ident, sky_top, sky_bottom)


# The waiting spinner (the connecting overlay's armature turns the ring, the dot riding on it) --
def spinner_ring(w, h):
    """A dim track with a bright arc of three quarters round it: read as "waiting" while it turns."""
    s = min(w, h)
    line = max(3.0, s / 14)
    r = s / 2 - line  # 36 at the size the spinner is drawn: the dot's height above the middle
    cx, cy = w / 2, h / 2
    # The arc runs clockwise from the top to the left: three quarters of the turn.
    end_x, end_y = cx - r, cy
    body = (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="none" stroke="{P.WHITE}" stroke-opacity="0.28" '
            f'stroke-width="{line:.1f}"/>'
            f'<path d="M{cx:.1f},{cy - r:.1f} A{r:.1f},{r:.1f} 0 1 1 {end_x:.1f},{end_y:.1f}" fill="none" stroke="url(#g)" '
            f'stroke-width="{line:.1f}" stroke-linecap="round"/>')
    return svg(w, h, body, gradient("g", P.WHITE, P.GOLD))


def spinner_dot(w, h):
    """The bright head that rides on the spinner's ring."""
    r = min(w, h) / 2 - 1
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{r:.1f}" fill="{P.WHITE}" stroke="{P.GOLD}" '
                     f'stroke-width="{max(1.5, r * .3):.1f}"/>')


# The screens' small effects (screen_effects.py) ------------------------------------------------
def bubble(w, h):
    """A soap bubble: a clear round with a bright rim and a glint."""
    r = min(w, h) / 2 - 1
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{r:.1f}" fill="#bfeaff" fill-opacity="0.35" '
                     f'stroke="#e8f8ff" stroke-width="{max(1.5, r * .14):.1f}"/>'
                     f'<ellipse cx="{w / 2 - r * .35:.1f}" cy="{h / 2 - r * .35:.1f}" rx="{r * .28:.1f}" ry="{r * .16:.1f}" '
                     f'fill="#ffffff" opacity="0.9"/>')


def headlight(w, h):
    """A car's headlight on a night street: a bright lamp at the left casting a fading cone."""
    cone = f'<polygon points="{h * .4:.1f},{h * .4:.1f} {w:.1f},0 {w:.1f},{h:.1f} {h * .4:.1f},{h * .6:.1f}" fill="url(#c)"/>'
    lamp = f'<circle cx="{h * .4:.1f}" cy="{h / 2:.1f}" r="{h * .22:.1f}" fill="#fffbe0"/>'
    return svg(w, h, cone + lamp,
               '<linearGradient id="c" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fff3b0" stop-opacity="0.85"/>'
               '<stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></linearGradient>')


def capsule(w, h):
    """A drawn capsule: a white half under a coloured half, with a glint."""
    r = min(w, h) / 2 - 2
    cx, cy = w / 2, h / 2
    return svg(w, h, f'<circle cx="{cx}" cy="{cy}" r="{r:.1f}" fill="{P.WHITE}" stroke="{P.INK}" stroke-width="2"/>'
                     f'<path d="M{cx - r:.1f},{cy:.1f} A{r:.1f},{r:.1f} 0 0 1 {cx + r:.1f},{cy:.1f} Z" fill="{P.RED}" '
                     f'stroke="{P.INK}" stroke-width="2"/>'
                     f'<ellipse cx="{cx - r * .35:.1f}" cy="{cy - r * .5:.1f}" rx="{r * .25:.1f}" ry="{r * .13:.1f}" fill="#ffffff" opacity="0.8"/>')


def halo(w, h, colour="gold"):
    """A light around what it lights: clear in the middle, so the picture under it still reads,
    brightest in a ring, fading outwards."""
    c = EFFECT_COLOURS.get(colour, EFFECT_COLOURS["gold"])
    return svg(w, h, f'<circle cx="{w / 2}" cy="{h / 2}" r="{min(w, h) / 2}" fill="url(#h)"/>',
               f'<radialGradient id="h"><stop offset="0" stop-color="{c}" stop-opacity="0"/>'
               f'<stop offset="0.55" stop-color="{c}" stop-opacity="0.05"/>'
               f'<stop offset="0.75" stop-color="#fff6c8" stop-opacity="0.85"/>'
               f'<stop offset="1" stop-color="{c}" stop-opacity="0"/></radialGradient>')


def _scatter(w, h, count, seed):
    """`count` points spread over the picture, the same on every build."""
    points, state = [], seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) % 2147483648
        x = state % 10000 / 10000 * w
        state = (state * 1103515245 + 12345) % 2147483648
        y = state % 10000 / 10000 * h
        points.append((x, y))
    return points


def rain(w, h):
    """Rain drops falling aslant: thin pale streaks, nothing between them."""
    streaks = "".join(f'<path d="M{x:.1f},{y:.1f} l{-4:.1f},{16:.1f}" stroke="#cfe6ff" stroke-width="2" '
                      f'stroke-linecap="round" opacity="{0.55 + (i % 3) * 0.15:.2f}"/>'
                      for i, (x, y) in enumerate(_scatter(w, h, 90, 7)))
    return svg(w, h, streaks)


def snow(w, h):
    """Snowflakes: small white stars of six arms and round flakes, nothing between them."""
    flakes = ""
    for i, (x, y) in enumerate(_scatter(w, h, 60, 11)):
        r = 2.5 + (i % 4)
        if i % 3 == 0:
            arms = "".join(f'<path d="M{x:.1f},{y:.1f} l{r * 1.6 * math.cos(a):.1f},{r * 1.6 * math.sin(a):.1f}"/>'
                           for a in (k * math.pi / 3 for k in range(6)))
            flakes += f'<g stroke="#ffffff" stroke-width="1.4" stroke-linecap="round" opacity="0.9">{arms}</g>'
        else:
            flakes += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r * .7:.1f}" fill="#ffffff" opacity="0.85"/>'
    return svg(w, h, flakes)


# Battle grounds ---------------------------------------------------------------------------------
# Each battle background file is a place of its own: the far scenery stays in the upper part of
# the picture and the floor the fighters stand on stays plain, so the fighters read over it.
def _hills(w, h, colour, top, shade=1.0):
    return "".join(f'<ellipse cx="{cx * w:.0f}" cy="{h * top + h * ry:.0f}" rx="{w * .42:.0f}" ry="{h * ry:.0f}" fill="{colour}" '
                   f'opacity="{shade * o:.2f}"/>' for cx, ry, o in ((.15, .16, .9), (.55, .12, 1.0), (.95, .18, .85)))


def _trees(w, h, base, colour, count, seed):
    out = ""
    for i, (x, _) in enumerate(_scatter(w, 1, count, seed)):
        th = h * (.12 + (i % 3) * .03)
        out += (f'<rect x="{x - w * .004:.1f}" y="{base - th * .25:.1f}" width="{w * .008:.1f}" height="{th * .25:.1f}" fill="#5a3a22"/>'
                f'<path d="M{x - th * .28:.1f},{base - th * .2:.1f} L{x:.1f},{base - th:.1f} L{x + th * .28:.1f},{base - th * .2:.1f} Z" '
                f'fill="{colour}" opacity="0.95"/>')
    return out


def _floor(w, h, top, colour, line=None, tiles=0):
    out = f'<rect y="{h * top:.1f}" width="{w}" height="{h * (1 - top):.1f}" fill="{colour}"/>'
    if line and tiles:
        for i in range(1, tiles):
            x = w * i / tiles
            out += (f'<path d="M{x:.1f},{h * top:.1f} L{w / 2 + (x - w / 2) * 1.8:.1f},{h:.1f}" stroke="{line}" '
                    f'stroke-width="2" opacity="0.5"/>')
        for j, y in enumerate((.06, .16, .3)):
            out += (f'<path d="M0,{h * (top + y):.1f} H{w}" stroke="{line}" stroke-width="2" opacity="{0.35 + j * .05:.2f}"/>')
    return out


def _stands(w, h, top, colour):
    rows = "".join(f'<rect y="{h * (top - .08 * (k + 1)):.1f}" width="{w}" height="{h * .07:.1f}" fill="{colour}" '
                   f'opacity="{0.95 - k * .15:.2f}"/>' for k in range(3))
    heads = "".join(f'<circle cx="{x:.1f}" cy="{h * (top - .08 * (1 + i % 3)) + h * .02:.1f}" r="{h * .012:.1f}" fill="#e8d2b0" '
                    f'opacity="0.8"/>' for i, (x, _) in enumerate(_scatter(w, 1, 70, 5)))
    return rows + heads


def _wall(w, h, top, stone, mortar, banners=None):
    out = f'<rect width="{w}" height="{h * top:.1f}" fill="{stone}"/>'
    bh = h * .06
    for r in range(int(top / .06) + 1):
        y = r * bh
        out += f'<path d="M0,{y:.1f} H{w}" stroke="{mortar}" stroke-width="2"/>'
        for c in range(12):
            x = w * (c + (.5 if r % 2 else 0)) / 12
            out += f'<path d="M{x:.1f},{y:.1f} V{min(y + bh, h * top):.1f}" stroke="{mortar}" stroke-width="2"/>'
    for x in banners or ():
        out += (f'<path d="M{w * x - w * .035:.1f},{h * .06:.1f} H{w * x + w * .035:.1f} V{h * .3:.1f} L{w * x:.1f},{h * .26:.1f} '
                f'L{w * x - w * .035:.1f},{h * .3:.1f} Z" fill="{P.RED}" stroke="{P.GOLD}" stroke-width="3"/>')
    return out


def _pillars(w, h, top, colour):
    return "".join(rounded(w * x - w * .03, h * .04, w * .06, h * (top - .04), 2, colour, P.INK, 2)
                   for x in (.08, .3, .7, .92))


def _stars(w, h, bottom, count, seed):
    return "".join(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{1 + i % 2}" fill="#ffffff" opacity="0.8"/>'
                   for i, (x, y) in enumerate(_scatter(w, h * bottom, count, seed)))


def _rocks(w, h, top, colour, seed):
    return "".join(f'<path d="M{x - w * .05:.1f},{h * top:.1f} L{x - w * .02:.1f},{h * top - h * (.1 + i % 3 * .05):.1f} '
                   f'L{x + w * .03:.1f},{h * top - h * (.07 + i % 2 * .06):.1f} L{x + w * .06:.1f},{h * top:.1f} Z" fill="{colour}"/>'
                   for i, (x, _) in enumerate(_scatter(w, 1, 9, seed)))


def battle_ground(w, h, look):
    """The ground of one battle background file, by its look (kinds.BATTLE_GROUNDS)."""
    horizon = .46
    skies = {"meadow": ("#6fb7ff", "#cfeaff"), "forest": ("#4f9fd0", "#bfe6d8"), "desert": ("#f0a860", "#ffe2a8"),
             "snowfield": ("#8fb0d8", "#e8f0fa"), "canyon": ("#d0704a", "#f6c08a"), "night": ("#0e1634", "#34407a"),
             "arena": ("#5a86c8", "#bcd6f4"), "cavern": ("#1a0c14", "#4a1c20"), "hall": ("#3a2a20", "#6a4a30"),
             "tower_1": ("#2a3048", "#4c5680"), "tower_2": ("#30283e", "#5c4870"), "tower_3": ("#3a2a2a", "#705050")}
    top, bottom = skies[look]
    body = f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
    if look == "meadow":
        body += _hills(w, h, "#58a848", horizon - .12) + _floor(w, h, horizon, "#7cc25e")
    elif look == "forest":
        body += _hills(w, h, "#2f7a4a", horizon - .14) + _trees(w, h, h * horizon, "#2a6a3a", 14, 3) + \
            _floor(w, h, horizon, "#5a9a4a")
    elif look == "desert":
        body += (f'<circle cx="{w * .8:.0f}" cy="{h * .14:.0f}" r="{h * .06:.0f}" fill="#fff1b0"/>' +
                 _hills(w, h, "#d8a055", horizon - .1) + _floor(w, h, horizon, "#e8c07a"))
    elif look == "snowfield":
        body += _rocks(w, h, horizon, "#9aa8c0", 13) + _floor(w, h, horizon, "#eef4fb")
    elif look == "canyon":
        body += _rocks(w, h, horizon, "#8a4a30", 17) + _floor(w, h, horizon, "#b87a4e", "#8a5436", 8)
    elif look == "night":
        body += (_stars(w, h, horizon - .05, 60, 19) + f'<circle cx="{w * .18:.0f}" cy="{h * .13:.0f}" r="{h * .05:.0f}" fill="#f4f0d0"/>' +
                 _hills(w, h, "#1c2450", horizon - .1) + _floor(w, h, horizon, "#2c3a5c"))
    elif look == "arena":
        body += _stands(w, h, horizon, "#6a5040") + _floor(w, h, horizon, "#c8b088", "#9a8460", 10)
    elif look == "cavern":
        drips = "".join(f'<path d="M{x - w * .02:.1f},0 L{x:.1f},{h * (.12 + i % 3 * .05):.1f} L{x + w * .02:.1f},0 Z" '
                        f'fill="#2a1418"/>' for i, (x, _) in enumerate(_scatter(w, 1, 16, 23)))
        lava = "".join(f'<ellipse cx="{x:.1f}" cy="{h * (horizon + .05 + (i % 3) * .12):.1f}" rx="{w * .05:.1f}" ry="{h * .012:.1f}" '
                       f'fill="#ff6a2a" opacity="0.7"/>' for i, (x, _) in enumerate(_scatter(w, 1, 7, 29)))
        body += drips + _floor(w, h, horizon, "#3a2226") + lava
    elif look == "hall":
        body += _wall(w, h, horizon, "#7a5a40", "#5a402c", banners=(.2, .5, .8)) + _pillars(w, h, horizon, "#b09070") + \
            _floor(w, h, horizon, "#8a3a2a", "#6a2a1e", 6)
    elif look.startswith("tower_"):
        stone = {"tower_1": ("#5a6488", "#3a4264", "#707aa0"), "tower_2": ("#6a5888", "#483a64", "#8a78a8"),
                 "tower_3": ("#885a5a", "#643a3a", "#a87878")}[look]
        body += _wall(w, h, horizon, stone[0], stone[1]) + \
            "".join(f'<rect x="{w * x - w * .025:.1f}" y="{h * .1:.1f}" width="{w * .05:.1f}" height="{h * .16:.1f}" rx="{w * .025:.1f}" '
                    f'fill="{P.GOLD}" opacity="0.75"/>' for x in (.25, .5, .75)) + \
            _floor(w, h, horizon, stone[2], stone[1], 8)
    return svg(w, h, body, gradient("g", top, bottom))
