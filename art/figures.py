#!/usr/bin/env python3
"""Draws the plain battle figures and buff icons of the client and writes their skeleton and
armature descriptions (format: engine/anim/FORMAT.md).

- res/battle/pet/pet<id>/pet<id>.json: one pet figure per model id of st_hero (and the default
  figure 6085), each in its own colours and shape so that fighters can be told apart;
- res/battle/heroes/HERO_60001/HERO_60001.json: the transformed (mega) figure;
- res/battle/battle/HERO_<id>/HERO_<id>.ExportJson: the standing models of the association's
  stages (their `icon_id` in st_tollgate), of the servants (`icon_id` of st_hero) and the
  default model 6000;
- res/battle/skilleffs/<icon>/<icon>.ExportJson: the buff icons named by st_buff.buff_icon;
- res/battle/skilleffs/TX_bisha/TX_bisha.ExportJson: the ball skill's ground, sky and dark marks;
- res/TX/TX_miaozhun/TX_miaozhun.ExportJson: the aim mark of a boss introduction.

Every figure has the bones the battle screen hangs things on: "yz" (feet, shadow), "mz" (hit
point), "wq" (weapon paw), "fs" (launch point, the mouth), "bf" (above the head), "bone" (body
centre), and the movements stand, stand2, walk, hurt, dead, win, cast, mega, paoqiu, the
skill poses attack, skill, skill2; the pets' skeletons also the reveal's show pose skill01. Run from the repository root; it rewrites the files.
"""
import colorsys
import json
import math
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from pngfile import png as write_png  # noqa: E402

# The repository's res/ and the folder its pictures go to instead (a build tree's res/), set by
# build_art.py: the descriptions are written beside the repository's tables, the pictures never.
PICTURE_FOLDERS = {}
# The pictures written, by their names below res/ (the art build draws no other picture over them).
WRITTEN = set()


def png(path, width, height, pixel):
    for source, out in PICTURE_FOLDERS.items():
        if path.startswith(source + os.sep):
            WRITTEN.add(os.path.relpath(path, source))
            path = os.path.join(out, os.path.relpath(path, source))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, width, height, pixel)

FPS = 30


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


def ellipse(w, h, colour, outline=(40, 30, 40)):
    """A filled ellipse with a dark rim and a light top, as a pixel function."""
    cx, cy, rx, ry = (w - 1) / 2, (h - 1) / 2, w / 2 - 1, h / 2 - 1

    def pixel(x, y):
        d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.78:
            return outline + (255,)
        light = 1.15 - 0.35 * (y / h)
        return shade(colour, light) + (255,)

    return pixel


def head(size, colour, ears, eye_x):
    """A round head with ears (pointed, round or none) and one eye looking right."""
    w = h = size
    cx, cy, r = w / 2, h * 0.58, size * 0.36

    def ear(x, y):
        if ears == "pointed":
            for side in (-1, 1):
                tip = (cx + side * r * 0.7, h * 0.04)
                base_y = cy - r * 0.4
                if tip[1] <= y <= base_y:
                    half = (y - tip[1]) / (base_y - tip[1]) * r * 0.35
                    if abs(x - tip[0]) <= half:
                        return True
        elif ears == "round":
            for side in (-1, 1):
                if (x - (cx + side * r * 0.8)) ** 2 + (y - (cy - r * 0.9)) ** 2 <= (r * 0.38) ** 2:
                    return True
        return False

    def pixel(x, y):
        d = ((x - cx) / r) ** 2 + ((y - cy) / r) ** 2
        ex, ey = cx + r * eye_x, cy - r * 0.1
        if (x - ex) ** 2 + (y - ey) ** 2 <= (r * 0.17) ** 2:
            return (20, 20, 30, 255)
        if (x - ex - 1) ** 2 + (y - ey + 1) ** 2 <= (r * 0.3) ** 2:
            return (255, 255, 255, 255)
        if d <= 1:
            return (40, 30, 40, 255) if d > 0.82 else shade(colour, 1.2 - 0.3 * (y / h)) + (255,)
        if ear(x, y):
            return shade(colour, 0.85) + (255,)
        return (0, 0, 0, 0)

    return pixel


def tail(w, h, colour, kind):
    def pixel(x, y):
        t = x / w
        if kind == "fluffy":
            cy, r = h * (0.7 - 0.4 * t), h * (0.15 + 0.25 * t)
        elif kind == "thin":
            cy, r = h * (0.8 - 0.6 * t * t), h * 0.1
        else:  # stub
            cy, r = h * 0.5, h * 0.3 * (1 - abs(t - 0.5) * 1.6)
        if abs(y - cy) <= r:
            return ((40, 30, 40) if abs(y - cy) > r - 1.5 else shade(colour, 0.9)) + (255,)
        return (0, 0, 0, 0)

    return pixel


def shadow(w, h):
    cx, cy = (w - 1) / 2, (h - 1) / 2

    def pixel(x, y):
        d = ((x - cx) / (w / 2)) ** 2 + ((y - cy) / (h / 2)) ** 2
        return (0, 0, 0, int(110 * (1 - d))) if d < 1 else (0, 0, 0, 0)

    return pixel


def key(frame, **pose):
    return dict(frame=frame, **pose)


def movements(size, mega=False, reveal=False):
    """The figure's movements; every figure shares the timings (30 frames a second). The pets'
    skeletons (`reveal`) add the new-pet reveal's show pose."""
    grow = 1.25 if mega else 1.0
    by = round(38 * size)  # the body's height over the feet
    return [
        {"name": "stand", "frames": 40, "loop": True, "tracks": {
            "body": [key(0, scaleY=1), key(20, scaleY=1.05), key(39, scaleY=1)],
            "head": [key(0, y=30), key(20, y=33), key(39, y=30)]}},
        {"name": "stand2", "frames": 40, "loop": True, "tracks": {
            "body": [key(0, rotation=-4, scaleY=1), key(20, rotation=4, scaleY=1.06), key(39, rotation=-4, scaleY=1)],
            "head": [key(0, y=30), key(20, y=34), key(39, y=30)]}},
        {"name": "walk", "frames": 16, "loop": True, "tracks": {
            "root": [key(0, y=0), key(4, y=6), key(8, y=0), key(12, y=6), key(15, y=0)],
            "body": [key(0, rotation=-5), key(8, rotation=5), key(15, rotation=-5)],
            "tail": [key(0, rotation=-15), key(8, rotation=15), key(15, rotation=-15)]}},
        {"name": "hurt", "frames": 8, "tracks": {
            "root": [key(0, x=0), key(3, x=-12), key(7, x=0)],
            "body": [key(0, rotation=0), key(3, rotation=-12), key(7, rotation=0)]}},
        {"name": "dead", "frames": 15, "tracks": {
            "body": [key(0, rotation=0, y=by), key(10, rotation=-80, y=by - 16), key(14, rotation=-90, y=by - 20)],
            "tail": [key(0, rotation=0), key(14, rotation=30)]}},
        {"name": "win", "frames": 20, "loop": True, "tracks": {
            "root": [key(0, y=0), key(6, y=26), key(12, y=0), key(19, y=0)],
            "wq": [key(0, y=14), key(6, y=36), key(12, y=14), key(19, y=14)]}},
        {"name": "cast", "frames": 15, "tracks": {
            "body": [key(0, scaleX=1, scaleY=1), key(7, scaleX=1.12, scaleY=1.12), key(14, scaleX=1, scaleY=1)]}},
        {"name": "mega", "frames": 15, "tracks": {
            "root": [key(0, scaleX=1, scaleY=1), key(10, scaleX=1.35 * grow, scaleY=1.35 * grow),
                     key(14, scaleX=1.2, scaleY=1.2)],
            "body": [key(0, rotation=0), key(5, rotation=-8), key(10, rotation=8), key(14, rotation=0)]}},
        {"name": "paoqiu", "frames": 20, "tracks": {
            "wq": [key(0, x=24, y=14), key(8, x=14, y=52), key(12, x=38, y=44), key(19, x=24, y=14)],
            "body": [key(0, rotation=0), key(8, rotation=-10), key(12, rotation=8), key(19, rotation=0)]}},
        {"name": "attack", "frames": 12, "tracks": {
            "body": [key(0, x=0), key(4, x=-6), key(7, x=14), key(11, x=0)],
            "wq": [key(0, x=24), key(4, x=18), key(7, x=44), key(11, x=24)]}},
        {"name": "skill", "frames": 18, "tracks": {
            "body": [key(0, scaleY=1), key(6, scaleY=0.9), key(10, scaleY=1.15), key(17, scaleY=1)],
            "head": [key(0, y=30), key(10, y=38), key(17, y=30)]}},
        {"name": "skill2", "frames": 24, "tracks": {
            "root": [key(0, y=0), key(8, y=30), key(14, y=0), key(23, y=0)],
            "body": [key(0, rotation=0), key(8, rotation=-20), key(14, rotation=0), key(23, rotation=0)]}},
    ] + ([
        # The new-pet reveal's show pose: a crouch, a leap with a spin of the head, a landing.
        {"name": "skill01", "frames": 30, "tracks": {
            "root": [key(0, y=0), key(6, y=-4), key(14, y=36), key(22, y=0), key(29, y=0)],
            "body": [key(0, scaleY=1), key(6, scaleY=0.86), key(14, scaleY=1.12), key(22, scaleY=0.92), key(29, scaleY=1)],
            "head": [key(0, rotation=0), key(14, rotation=-14), key(22, rotation=6), key(29, rotation=0)]}},
    ] if reveal else [])


def figure(folder, name, colour, shape, size=1.0, mega=False, extension=".json", reveal=False):
    """Writes one figure: its pictures into `folder` and its description `name` + `extension`."""
    os.makedirs(folder, exist_ok=True)
    bw, bh = int(64 * size * shape["wide"]), int(52 * size)
    hs = int(48 * size)
    png(os.path.join(folder, "shadow.png"), int(76 * size), int(20 * size), shadow(int(76 * size), int(20 * size)))
    png(os.path.join(folder, "body.png"), bw, bh, ellipse(bw, bh, colour))
    png(os.path.join(folder, "head.png"), hs, hs, head(hs, shade(colour, 1.08), shape["ears"], 0.45))
    png(os.path.join(folder, "tail.png"), int(34 * size), int(30 * size), tail(int(34 * size), int(30 * size), colour, shape["tail"]))
    accent = shape["accent"]
    png(os.path.join(folder, "paw.png"), int(18 * size), int(18 * size), ellipse(int(18 * size), int(18 * size), accent))
    bones = [
        {"name": "root", "x": 0, "y": 0},
        {"name": "yz", "parent": "root", "x": 0, "y": 0, "z": 0, "displays": ["shadow.png"]},
        {"name": "tail", "parent": "root", "x": round(-bw * 0.55), "y": round(44 * size), "z": 1, "displays": ["tail.png"]},
        {"name": "body", "parent": "root", "x": 0, "y": round(38 * size), "z": 2, "displays": ["body.png"]},
        {"name": "head", "parent": "body", "x": round(bw * 0.28), "y": 30, "z": 3, "displays": ["head.png"]},
        {"name": "wq", "parent": "root", "x": 24, "y": 14, "z": 4, "displays": ["paw.png"]},
        {"name": "mz", "parent": "body", "x": 0, "y": 0},
        {"name": "fs", "parent": "head", "x": round(hs * 0.4), "y": -4},
        {"name": "bone", "parent": "root", "x": 0, "y": round(42 * size)},
        {"name": "bf", "parent": "root", "x": 0, "y": round(108 * size)},
    ]
    if mega:
        png(os.path.join(folder, "crown.png"), 30, 18, crown())
        bones.append({"name": "crown", "parent": "head", "x": 0, "y": round(hs * 0.45), "z": 5, "displays": ["crown.png"]})
    description = {"frameRate": FPS, "armatures": [{"name": name, "bones": bones, "movements": movements(size, mega, reveal)}]}
    with open(os.path.join(folder, name + extension), "w", encoding="utf-8") as f:
        json.dump(description, f, ensure_ascii=False, indent=1)
        f.write("\n")


def crown():
    def pixel(x, y):
        if y >= 10:
            return (250, 200, 40, 255) if y < 17 else (0, 0, 0, 0)
        for tip in (3, 15, 27):
            if abs(x - tip) <= (y / 10) * 5:
                return (255, 220, 60, 255)
        return (0, 0, 0, 0)

    return pixel


SHAPES = [
    {"ears": "pointed", "tail": "fluffy", "wide": 1.0},
    {"ears": "round", "tail": "thin", "wide": 1.1},
    {"ears": "none", "tail": "stub", "wide": 1.25},
    {"ears": "pointed", "tail": "thin", "wide": 0.9},
    {"ears": "round", "tail": "fluffy", "wide": 1.0},
]


def palette(model_id):
    hue = (model_id * 0.137) % 1.0
    r, g, b = colorsys.hsv_to_rgb(hue, 0.55, 0.92)
    ar, ag, ab = colorsys.hsv_to_rgb((hue + 0.5) % 1.0, 0.7, 0.95)
    return (int(r * 255), int(g * 255), int(b * 255)), (int(ar * 255), int(ag * 255), int(ab * 255))


def pets(root):
    with open(os.path.join(root, "res/data/st_hero.json"), encoding="utf-8") as f:
        ids = sorted({row["icon_id"] for row in json.load(f)} | {6085})
    for model_id in ids:
        colour, accent = palette(model_id)
        shape = dict(SHAPES[model_id % len(SHAPES)], accent=accent)
        if model_id == 6085:
            colour, shape = (150, 190, 120), dict(SHAPES[0], accent=(240, 220, 120))
        name = "pet%d" % model_id
        figure(os.path.join(root, "res/battle/pet", name), name, colour, shape, 1.0, reveal=True)


# The stage types whose stages show their model (`icon_id` of st_tollgate) as a standing figure
# on their popup: the association's vanguard, elite and boss stages.
STAGE_MODEL_TYPES = (13, 14, 15)


def stage_models(root):
    """res/battle/battle/HERO_<id>/HERO_<id>.ExportJson: the models the association's stage popup
    stands for its stages, one figure per `icon_id` of those stages, small enough for the popup's
    rows; the boss stands a little taller."""
    with open(os.path.join(root, "res/data/st_tollgate.json"), encoding="utf-8") as f:
        rows = [r for r in json.load(f) if r.get("tollgate_type") in STAGE_MODEL_TYPES and r.get("icon_id")]
    sizes = {}
    for row in rows:
        model_id = row["icon_id"]
        # Small enough for the popup's two rows of guards: the boss a little taller.
        sizes[model_id] = max(sizes.get(model_id, 0.0), 0.8 if row["tollgate_type"] == 15 else 0.55)
    for model_id in sorted(sizes):
        standing_model(root, model_id, sizes[model_id])
    return set(sizes)


def standing_model(root, model_id, size):
    colour, accent = palette(model_id)
    shape = dict(SHAPES[model_id % len(SHAPES)], accent=accent)
    name = "HERO_%d" % model_id
    figure(os.path.join(root, "res/battle/battle", name), name, colour, shape, size, extension=".ExportJson")


# The model the client stands in for one it lacks (ModelLoader's default).
DEFAULT_STANDING_MODEL = 6000


def servant_models(root, made):
    """res/battle/battle/HERO_<id>/HERO_<id>.ExportJson for every `icon_id` of st_hero and the
    default model: the servants standing in the dojo's slots, the lineup editor's slots and the
    servant preview and result popups. A model the stages already stand keeps their figure."""
    with open(os.path.join(root, "res/data/st_hero.json"), encoding="utf-8") as f:
        ids = {row["icon_id"] for row in json.load(f) if row.get("icon_id")} | {DEFAULT_STANDING_MODEL}
    for model_id in sorted(ids - made):
        standing_model(root, model_id, 0.7)


# Buff icons: name -> (colour, mark). The mark is drawn white on the coloured disc.
BUFF_ICONS = {
    "BUFF_gongji_up": ((220, 70, 50), "up"),
    "BUFF_gongji_down": ((120, 60, 160), "down"),
    "BUFF_fangyu_up": ((60, 120, 220), "up"),
    "BUFF_fangyu_down": ((90, 90, 110), "down"),
    "BUFF_shuxing_up": ((230, 170, 40), "up"),
    "BUFF_zhongdu": ((80, 170, 60), "drop"),
    "BUFF_zhuoshao": ((240, 110, 30), "drop"),
    "BUFF_huixue": ((80, 200, 120), "plus"),
    "BUFF_hudun": ((90, 200, 230), "ring"),
    "BUFF_kongzhi": ((200, 200, 60), "star"),
    "BUFF_fengyin": ((150, 150, 160), "cross"),
    "BUFF_chongsheng": ((250, 140, 40), "plus"),
    "BUFF_zhiye": ((180, 40, 60), "cross"),
}


def buff_picture(colour, mark, size=22):
    c = (size - 1) / 2

    def inside(x, y):
        u, v = (x - c) / c, (c - y) / c
        if mark == "up":
            return v > -0.5 and abs(u) < 0.6 * (0.55 - v) + 0.05 and v < 0.55
        if mark == "down":
            return v < 0.5 and abs(u) < 0.6 * (0.55 + v) + 0.05 and v > -0.55
        if mark == "plus":
            return (abs(u) < 0.16 and abs(v) < 0.55) or (abs(v) < 0.16 and abs(u) < 0.55)
        if mark == "cross":
            return abs(abs(u) - abs(v)) < 0.2 and abs(u) < 0.55
        if mark == "drop":
            return u * u + (v + 0.15) ** 2 < 0.16 or (v > 0.05 and abs(u) < 0.4 * (0.6 - v))
        if mark == "ring":
            return 0.18 < u * u + v * v < 0.36
        if mark == "star":
            a = math.atan2(v, u)
            return math.hypot(u, v) < 0.3 + 0.25 * (math.cos(5 * a) + 1) / 2
        return False

    def pixel(x, y):
        d = math.hypot(x - c, y - c) / c
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.84:
            return (30, 25, 35, 255)
        if inside(x, y):
            return (255, 255, 255, 255)
        return shade(colour, 1.1 - 0.3 * y / size) + (255,)

    return pixel


def buff_icons(root):
    for name, (colour, mark) in BUFF_ICONS.items():
        folder = os.path.join(root, "res/battle/skilleffs", name)
        os.makedirs(folder, exist_ok=True)
        png(os.path.join(folder, "icon.png"), 22, 22, buff_picture(colour, mark))
        description = {"frameRate": FPS, "armatures": [{
            "name": name,
            "bones": [{"name": "icon", "x": 0, "y": 16, "displays": ["icon.png"]}],
            "movements": [
                {"name": "buff_start", "frames": 9, "tracks": {"icon": [
                    key(0, scaleX=0.2, scaleY=0.2), key(5, scaleX=1.3, scaleY=1.3), key(8, scaleX=1, scaleY=1)]}},
                {"name": "buff", "frames": 40, "loop": True, "tracks": {"icon": [
                    key(0, y=16), key(20, y=19), key(39, y=16)]}},
                {"name": "buff_over", "frames": 9, "tracks": {"icon": [
                    key(0, scaleX=1, scaleY=1, opacity=255), key(8, scaleX=1.8, scaleY=1.8, opacity=0)]}},
            ]}]}
        with open(os.path.join(folder, name + ".ExportJson"), "w", encoding="utf-8") as f:
            json.dump(description, f, ensure_ascii=False, indent=1)
            f.write("\n")


def ring(w, h, colour):
    cx, cy = (w - 1) / 2, (h - 1) / 2

    def pixel(x, y):
        d = math.hypot((x - cx) / (w / 2), (y - cy) / (h / 2))
        if 0.72 < d < 1:
            return colour + (int(255 * (1 - abs(d - 0.86) / 0.14)),)
        return (0, 0, 0, 0)

    return pixel


def burst(size, colour):
    c = (size - 1) / 2

    def pixel(x, y):
        u, v = (x - c) / c, (y - c) / c
        r = math.hypot(u, v)
        if r >= 1:
            return (0, 0, 0, 0)
        rays = (math.cos(8 * math.atan2(v, u)) + 1) / 2
        strength = max(0.0, 1 - r) * (0.45 + 0.55 * rays)
        return colour + (int(220 * min(1.0, strength * 1.6)),)

    return pixel


SKY_COLOURS = {"red": (255, 90, 60), "blue": (80, 160, 255), "gold": (255, 210, 70)}


def ball_splash(root):
    """The ball skill's marks: the ground ring ("dimian"), the sky burst in the skill's colour
    ("tiankong_<colour>") and the dark veil under the caster ("hei")."""
    name = "TX_bisha"
    folder = os.path.join(root, "res/battle/skilleffs", name)
    os.makedirs(folder, exist_ok=True)
    png(os.path.join(folder, "ring.png"), 120, 36, ring(120, 36, (255, 220, 90)))
    png(os.path.join(folder, "dark.png"), 150, 150, shadow(150, 150))
    skies = []
    for colour, rgb in SKY_COLOURS.items():
        png(os.path.join(folder, "sky_%s.png" % colour), 150, 150, burst(150, rgb))
        skies.append("sky_%s.png" % colour)
    bones = [
        {"name": "ring", "x": 0, "y": 0, "display": -1, "displays": ["ring.png"]},
        {"name": "dark", "x": 0, "y": 0, "display": -1, "displays": ["dark.png"]},
        {"name": "sky", "x": 0, "y": 0, "display": -1, "displays": skies},
    ]
    movements = [
        {"name": "dimian", "frames": 20, "tracks": {"ring": [
            key(0, display=0, scaleX=0.3, scaleY=0.3, opacity=255), key(12, scaleX=1.1, scaleY=1.1),
            key(19, scaleX=1.25, scaleY=1.25, opacity=0)]}},
        {"name": "hei", "frames": 24, "tracks": {"dark": [
            key(0, display=0, scaleX=1.4, scaleY=1.4, opacity=200), key(23, opacity=0)]}},
    ]
    for index, colour in enumerate(SKY_COLOURS):
        movements.append({"name": "tiankong_" + colour, "frames": 24, "tracks": {"sky": [
            key(0, display=index, scaleX=0.4, scaleY=0.4, opacity=230), key(10, scaleX=1.2, scaleY=1.2),
            key(23, scaleX=1.5, scaleY=1.5, opacity=0)]}})
    description = {"frameRate": FPS, "armatures": [{"name": name, "bones": bones, "movements": movements}]}
    with open(os.path.join(folder, name + ".ExportJson"), "w", encoding="utf-8") as f:
        json.dump(description, f, ensure_ascii=False, indent=1)
        f.write("\n")


def crosshair(size, colour):
    c = (size - 1) / 2

    def pixel(x, y):
        u, v = x - c, y - c
        r = math.hypot(u, v) / c
        on_ring = 0.78 < r < 0.9 or 0.3 < r < 0.36
        on_cross = (abs(u) < 2 or abs(v) < 2) and 0.45 < r < 1
        return colour + (255,) if on_ring or on_cross else (0, 0, 0, 0)

    return pixel


def aim_mark(root):
    """The aim mark over a boss during its introduction: one movement of a second."""
    name = "TX_miaozhun"
    folder = os.path.join(root, "res/TX", name)
    os.makedirs(folder, exist_ok=True)
    png(os.path.join(folder, "aim.png"), 110, 110, crosshair(110, (235, 50, 40)))
    description = {"frameRate": FPS, "armatures": [{
        "name": name,
        "bones": [{"name": "aim", "x": 0, "y": 0, "displays": ["aim.png"]}],
        "movements": [{"name": "miaozhun", "frames": 30, "tracks": {"aim": [
            key(0, scaleX=1.8, scaleY=1.8, rotation=0, opacity=0), key(10, scaleX=1, scaleY=1, rotation=90, opacity=255),
            key(20, scaleX=1.1, scaleY=1.1), key(29, scaleX=1, scaleY=1)]}}]}]}
    with open(os.path.join(folder, name + ".ExportJson"), "w", encoding="utf-8") as f:
        json.dump(description, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    root = os.getcwd()
    pets(root)
    figure(os.path.join(root, "res/battle/heroes/HERO_60001"), "HERO_60001", (250, 215, 90),
           dict(SHAPES[0], accent=(255, 120, 60)), 1.2, mega=True)
    servant_models(root, stage_models(root))
    buff_icons(root)
    ball_splash(root)
    aim_mark(root)


if __name__ == "__main__":
    main()
