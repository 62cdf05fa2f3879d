#!/usr/bin/env python3
"""Draws the plain art of the free-walking map: the tile sheet res/maps/campaign_tiles.png (4 by
2 tiles of 101 by 81: ground, rock, avatar stand, water, -, -, event, -) and the destination
markers res/maps/2.png (reachable) and res/maps/3.png (refused)."""
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from pngfile import png  # noqa: E402

TW, TH = 101, 81


def tile(kind, x, y):
    edge = x in (0, TW - 1) or y in (0, TH - 1)
    if kind == 1:  # grass with a faint grid
        g = 150 + ((x * 7 + y * 13) % 17)
        return (70, g, 70, 255) if not edge else (60, 120, 60, 255)
    if kind == 2:  # rock
        d = abs(x - 50) + abs(y - 40)
        return (120, 115, 110, 255) if d < 45 else (0, 0, 0, 0)
    if kind == 3:  # the avatar: a small figure on a ring
        ring = ((x - 50) / 34.0) ** 2 + ((y - 70) / 9.0) ** 2
        head = ((x - 50) / 11.0) ** 2 + ((y - 22) / 11.0) ** 2
        if head <= 1.0:
            return (250, 215, 180, 255)
        if 36 <= x <= 64 and 33 <= y <= 66:
            return (200, 50, 60, 255)
        return (240, 220, 120, 230) if 0.55 < ring < 1.0 else (0, 0, 0, 0)
    if kind == 4:  # water
        return (60, 110, 200 + (x + y) % 30, 255)
    if kind == 7:  # event: a chest
        if 30 <= x <= 70 and 30 <= y <= 65:
            return (200, 150, 40, 255) if not (y == 45 or x in (30, 70)) else (120, 70, 20, 255)
        return (0, 0, 0, 0)
    return (0, 0, 0, 0)


def sheet(x, y):
    column, row = x // TW, y // TH
    return tile(row * 4 + column + 1, x % TW, y % TH)


def marker(color):
    def pixel(x, y):
        border = x < 4 or y < 4 or x >= TW - 4 or y >= TH - 4
        return color + (255,) if border else color + (60,)
    return pixel


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../res/maps")
    os.makedirs(root, exist_ok=True)
    png(os.path.join(root, "campaign_tiles.png"), TW * 4, TH * 2, sheet)
    png(os.path.join(root, "2.png"), TW, TH, marker((80, 230, 80)))
    png(os.path.join(root, "3.png"), TW, TH, marker((230, 60, 60)))


if __name__ == "__main__":
    main()
