#!/usr/bin/env python3
"""Writes the free-walking campaign map res/maps/map2.tmx: 192 by 33 cells of 101 by 81 pixels,
a ground layer and an obstacle layer with rock ridges, a river with fords, event cells (tile 7)
and the avatar's tile on the start cell (8, 12)."""
import base64
import os
import sys
import zlib

W, H = 192, 33
GROUND, ROCK, WATER, AVATAR, EVENT = 1, 2, 4, 3, 7


def layer_data(cells):
    raw = b"".join(int(g).to_bytes(4, "little") for g in cells)
    return base64.b64encode(zlib.compress(raw, 9)).decode()


def obstacles():
    grid = [[0] * W for _ in range(H)]
    for x in range(20, W - 10, 17):  # ridges with a gap that moves from ridge to ridge
        gap = 3 + (x * 7) % (H - 8)
        for y in range(H):
            if not gap <= y < gap + 4:
                grid[y][x] = ROCK
    for y in range(H):  # a river with two fords
        if y not in (6, 7, 25, 26):
            grid[y][100] = WATER
            grid[y][101] = WATER
    for x, y in [(14, 12), (30, 5), (47, 20), (64, 9), (90, 28), (120, 14), (150, 3), (180, 30)]:
        grid[y][x] = EVENT
    for x, y in [(5, 9), (5, 10), (6, 10), (10, 14), (11, 14), (2, 8)]:  # boulders around the start
        grid[y][x] = ROCK
    for x, y in [(3, 13), (4, 13), (3, 14), (4, 14)]:  # a pond
        grid[y][x] = WATER
    grid[13][6] = EVENT
    grid[12][8] = AVATAR
    return [g for row in grid for g in row]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../res/maps/map2.tmx")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<map version="1.0" orientation="orthogonal" width="%d" height="%d" tilewidth="101" tileheight="81">\n' % (W, H))
        f.write(' <tileset firstgid="1" name="campaign" tilewidth="101" tileheight="81" tilecount="8" columns="4">\n')
        f.write('  <image source="campaign_tiles.png" width="404" height="162"/>\n </tileset>\n')
        for name, cells in (("layer1", [GROUND] * (W * H)), ("layer2", obstacles())):
            f.write(' <layer name="%s" width="%d" height="%d">\n' % (name, W, H))
            f.write('  <data encoding="base64" compression="zlib">%s</data>\n </layer>\n' % layer_data(cells))
        f.write('</map>\n')


if __name__ == "__main__":
    main()
