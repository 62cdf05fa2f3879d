#!/usr/bin/env python3
"""Writes the walking-path tables of the 35 chapter backgrounds (res/data/mappath/).

Tables 1 and the stretch of table 10 around its fourth stage are the designers' own rows and are
kept as they are; every other walk is laid out here so that all tables obey the same rules: stage
points left to right, walks made of horizontal and vertical segments, chest detours that leave the
avatar where the direct walk would, segment times shared by length. The client's tests validate
every table, so a hand edit that breaks a rule fails there.
"""
import json
import os
import sys

# table: (stages, chest stages, entry, last stage point, seconds per walk, {key: seconds})
SUMMARY = {
    1: (5, [2], (150, 390), (1530, 390), 2.0, {}),
    2: (6, [2, 4], (150, 390), (1590, 390), 2.0, {1: 1.0}),
    3: (6, [3, 5], (150, 390), (1650, 210), 2.0, {}),
    4: (8, [3, 6, 7], (120, 210), (1590, 390), 1.0, {}),
    5: (10, [3, 6, 9], (120, 390), (1650, 270), 1.0, {}),
    6: (10, [3, 6, 9], (120, 270), (1650, 405), 1.0, {}),
    7: (10, [3, 6, 9], (120, 390), (1590, 390), 1.0, {}),
    8: (10, [3, 6, 9], (120, 330), (1590, 510), 1.0, {}),
    9: (10, [3, 6, 9], (120, 510), (1650, 450), 1.0, {}),
    10: (10, [3, 6, 9], (120, 450), (1590, 270), 1.0, {}),
    11: (10, [3, 6, 9], (120, 270), (1650, 390), 1.0, {}),
    12: (10, [3, 6, 9], (120, 390), (1590, 330), 1.0, {}),
    13: (10, [3, 6, 9], (120, 330), (1650, 510), 1.0, {}),
    14: (10, [3, 6, 9], (120, 510), (1590, 330), 1.0, {}),
    15: (10, [3, 6, 9], (120, 330), (1650, 450), 1.0, {}),
    16: (10, [3, 6, 9], (120, 450), (1650, 270), 1.0, {}),
    17: (10, [3, 6, 9], (120, 270), (1650, 210), 1.0, {}),
    18: (10, [3, 6, 9], (120, 210), (1650, 390), 1.0, {}),
    19: (10, [3, 6, 9], (120, 390), (1650, 410), 1.0, {}),
    20: (10, [3, 6, 9], (120, 390), (1650, 270), 1.0, {}),
    21: (10, [3, 6, 9], (120, 270), (1470, 390), 1.0, {}),
    22: (10, [3, 6, 9], (120, 390), (1590, 330), 1.0, {}),
    23: (10, [3, 6, 9], (120, 330), (1590, 330), 1.0, {9: 1.3}),
    24: (10, [3, 6, 9], (120, 330), (1530, 270), 1.0, {}),
    25: (10, [3, 6, 9], (120, 270), (1650, 270), 1.0, {}),
    26: (10, [3, 6, 9], (120, 270), (1590, 390), 1.0, {}),
    27: (10, [3, 6, 9], (120, 390), (1650, 330), 1.0, {}),
    28: (10, [3, 6, 9], (120, 330), (1530, 270), 1.0, {}),
    29: (10, [3, 6, 9], (120, 330), (1530, 390), 1.0, {}),
    30: (10, [3, 6, 9], (120, 390), (1530, 210), 1.0, {}),
    31: (10, [3, 6, 9], (150, 390), (1530, 390), 1.0, {}),
    32: (10, [3, 6, 9], (150, 390), (1530, 390), 1.0, {}),
    33: (10, [3, 6, 9], (150, 390), (1650, 210), 1.0, {}),
    34: (10, [3, 6, 9], (150, 210), (1590, 390), 1.0, {}),
    35: (10, [], (120, 210), (1650, 270), 2.0, {1: 2.2}),
}

# The designers' rows: (points, times, facing codes) by key in tenths.
TABLE_1 = {
    10: ([(150, 390), (570, 390)], [2], [1, 1, 1]),
    20: ([(570, 390), (750, 390), (750, 210)], [1, 1], [1, 1, 3, 3]),
    21: ([(750, 210), (750, 150)], [0.3], [3, 3, 3]),
    22: ([(750, 150), (750, 90), (990, 90), (990, 210)], [0.3, 1, 0.5], [3, 3, 1, 2, 2]),
    30: ([(750, 210), (750, 90), (990, 90), (990, 210)], [0.5, 1, 0.5], [3, 3, 1, 2, 2]),
    40: ([(990, 210), (990, 450), (1230, 450)], [1, 1], [2, 2, 1, 1]),
    50: ([(1230, 450), (1350, 450), (1350, 270), (1530, 270), (1530, 390)], [0.4, 0.6, 0.6, 0.4],
         [1, 1, 3, 1, 2, 2]),
}
TABLE_10_ROWS = {
    30: ([(390, 270), (390, 210), (570, 210)], [0.3, 0.7], [3, 3, 1, 1]),
    31: ([(570, 210), (660, 210)], [0.3], [1, 1, 1]),
    32: ([(660, 210), (690, 210), (690, 330)], [0.2, 0.5], [1, 1, 2, 2]),
    40: ([(570, 210), (690, 210), (690, 330)], [0.5, 0.5], [1, 1, 2, 2]),
}
TABLE_10_STAGES = {2: (390, 270), 3: (570, 210), 4: (690, 330)}

LEVELS = [210, 270, 330, 390, 450, 510]


def snap30(v):
    return int(round(v / 30.0)) * 30


def facing(a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    if abs(dx) >= abs(dy):
        return 1
    return 2 if dy > 0 else 3


def codes(points):
    segs = [facing(points[i], points[i + 1]) for i in range(len(points) - 1)]
    return [segs[0]] + segs + [segs[-1]]


def length(a, b):
    return abs(b[0] - a[0]) + abs(b[1] - a[1])


def share(points, total):
    """Segment times in tenths, by length, adding up to the total exactly and keeping every
    segment at a walking pace of 100 to 400 pixels a second; None when no split does."""
    lengths = [length(points[i], points[i + 1]) for i in range(len(points) - 1)]
    tenths = int(round(total * 10))
    low = [max(1, -(-l // 40)) for l in lengths]
    high = [max(1, l // 10) for l in lengths]
    if sum(low) > tenths or sum(high) < tenths:
        return None
    raw = [tenths * l / sum(lengths) for l in lengths]
    out = [min(max(int(round(r)), lo), hi) for r, lo, hi in zip(raw, low, high)]
    while sum(out) > tenths:
        i = max((k for k in range(len(out)) if out[k] > low[k]), key=lambda k: out[k] - raw[k])
        out[i] -= 1
    while sum(out) < tenths:
        i = max((k for k in range(len(out)) if out[k] < high[k]), key=lambda k: raw[k] - out[k])
        out[i] += 1
    return [t / 10.0 for t in out]


def stage_points(table, n, entry, last):
    points = {}
    y = entry[1]
    for k in range(1, n):
        x = entry[0] + (last[0] - entry[0]) * k / n
        # Heights change by at most 120 pixels a stage, so a one-second walk keeps its pace.
        near = [v for v in LEVELS if abs(v - y) <= 120 and (k < n - 1 or abs(v - last[1]) <= 120)]
        near = near or [min(LEVELS, key=lambda v: abs(v - (y + last[1]) / 2.0))]
        y = near[(table * 7 + k * 3) % len(near)]
        points[k] = (snap30(x), y)
    points[n] = last
    if table == 10:
        points.update(TABLE_10_STAGES)
        points[1] = (270, 390)
        for k in range(5, n):
            points[k] = (690 + 150 * (k - 4), points[k][1])
    if table == 35:
        # Two-second walks over short distances: alternate between two heights so every walk
        # keeps a walking pace.
        for k in range(1, n):
            points[k] = (points[k][0], 390 if k % 2 else 210)
    return points


def walk(a, b, style):
    if a[1] == b[1]:
        return [a, b]
    mid = snap30((a[0] + b[0]) / 2.0)
    if style == 0 and mid - a[0] >= 30 and b[0] - mid >= 30:
        return [a, (mid, a[1]), (mid, b[1]), b]
    if style == 1:
        return [a, (a[0], b[1]), b]
    return [a, (b[0], a[1]), b]


def cuts(points):
    """Every place on a walk where a chest can stand: on a segment, 30 pixels or more from its ends."""
    for i in range(len(points) - 1):
        a, b = points[i], points[i + 1]
        dx = (b[0] > a[0]) - (b[0] < a[0])
        dy = (b[1] > a[1]) - (b[1] < a[1])
        for along in range(30, length(a, b) - 29, 30):
            cut = (a[0] + dx * along, a[1] + dy * along)
            yield points[:i + 1] + [cut], [cut] + points[i + 1:]


def chest_legs(direct, total, first_choices):
    """The two chest legs on the direct way to the next stage, the first lasting one of the
    preferred times, the two together as long as the direct walk."""
    for first_total in first_choices:
        for to_chest, on in cuts(direct):
            a = share(to_chest, first_total)
            b = share(on, round(total - first_total, 1))
            if a and b:
                return (to_chest, a), (on, b)
    raise SystemExit("no chest place on walk %r" % (direct,))


def entry_of(points, times):
    return {"arr": [list(p) for p in points], "times": times, "direction": codes(points)}


def table_rows(table):
    n, chests, entry, last, seconds, special = SUMMARY[table]
    rows = {}
    stages = stage_points(table, n, entry, last)
    previous = entry
    for k in range(1, n + 1):
        points = walk(previous, stages[k], (table + k) % 3)
        times = share(points, special.get(k, seconds))
        if times is None:
            raise SystemExit("table %d: walk %d cannot keep a walking pace: %r" % (table, k, points))
        rows[k * 10] = (points, times)
        previous = stages[k]
    for x in chests:
        direct, times = rows[(x + 1) * 10]
        total = round(sum(times), 1)
        preferred = [0.3, 0.4] if (table + x) % 2 else [0.4, 0.3]
        rows[x * 10 + 1], rows[x * 10 + 2] = chest_legs(direct, total, preferred + [0.2, 0.5, 0.6])
    out = {k: entry_of(p, t) for k, (p, t) in rows.items()}
    if table == 1:
        out = {k: {"arr": [list(p) for p in v[0]], "times": v[1], "direction": v[2]} for k, v in TABLE_1.items()}
    if table == 10:
        for k, v in TABLE_10_ROWS.items():
            out[k] = {"arr": [list(p) for p in v[0]], "times": v[1], "direction": v[2]}
    return out


def key_text(tenths):
    return str(tenths // 10) if tenths % 10 == 0 else "%d.%d" % (tenths // 10, tenths % 10)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../res/data/mappath")
    os.makedirs(root, exist_ok=True)
    for table in SUMMARY:
        rows = table_rows(table)
        doc = {key_text(k): rows[k] for k in sorted(rows)}
        with open(os.path.join(root, "TollgateMapMovePoint%d.json" % table), "w") as f:
            f.write("{\n")
            f.write(",\n".join('  "%s": %s' % (k, json.dumps(v, separators=(", ", ": "))) for k, v in doc.items()))
            f.write("\n}\n")


if __name__ == "__main__":
    main()
