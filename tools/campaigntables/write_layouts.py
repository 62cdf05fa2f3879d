#!/usr/bin/env python3
"""Writes the chapter backgrounds res/layouts/fuben/changjingNN.json that the repository's
designers did not draw (chapters 1 and 2 keep theirs) from the walking paths of the same number
(res/data/mappath/TollgateMapMovePointN.json): a stage button above each stage's walk end, a chest
at the end of each chest detour ("n.1"), on the scrolling map the chapter screen reads.

    tools/campaigntables/write_layouts.py [first last]    (default: 3 12, st_const_data's max_chapter)
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
MAP_WIDTH, MAP_HEIGHT = 1800, 640
BUTTON_RISE = 60  # the button stands above the point the avatar stops at, as in chapters 1 and 2


def node(name, position, size, **fields):
    out = {"name": name, "position": list(position)}
    out.update(fields)
    out["size"] = list(size)
    return out


def stage_button(number, x, y):
    return node(f"FileNode_Button_{number}", (x, y), (110, 100), kind="Button", children=[
        node("Panel_monster", (55, 50), (0, 0), children=[
            node("Image_icon", (0, 0), (80, 80), tag=100, image="UI/fubendao/icon_xiaoguai.png")]),
        node("Text_stage", (55, 14), (110, 24), text="", fontSize=18, hAlign="center")])


def chest(number, x, y):
    return node(f"Image_chest_{number}", (x, y), (60, 50), image="UI/fubendao/icon_xiaobaoxiang_1.png", children=[
        node("Image_chest_anim", (30, 25), (70, 60), tag=100, image="UI/fubendao/chest_glow.png")])


def layout(background, paths):
    stages = sorted(int(k) for k in paths if "." not in k)
    children = [node("Image_bg", (MAP_WIDTH // 2, MAP_HEIGHT // 2), (MAP_WIDTH, MAP_HEIGHT),
                     image=f"UI/fubendao/changjing{background:02d}.png")]
    for number in stages:
        x, y = paths[str(number)]["arr"][-1]
        children.append(stage_button(number, x, y + BUTTON_RISE))
    chests = [k for k in sorted(paths, key=lambda k: float(k)) if k.endswith(".1")]
    for index, key in enumerate(chests, 1):
        x, y = paths[key]["arr"][-1]
        children.append(chest(index, x, y))
    scroll = node("ScrollView_1", (0, 0), (1024, 640), innerSize=[MAP_WIDTH, MAP_HEIGHT], direction="horizontal",
                  children=children)
    return {"version": 1, "root": node("Node_root", (0, 0), (1024, 640), children=[scroll])}


def main():
    first, last = (int(sys.argv[1]), int(sys.argv[2])) if len(sys.argv) == 3 else (3, 12)
    for background in range(first, last + 1):
        with open(os.path.join(ROOT, f"res/data/mappath/TollgateMapMovePoint{background}.json"), encoding="utf-8") as f:
            paths = json.load(f)
        out = os.path.join(ROOT, f"res/layouts/fuben/changjing{background:02d}.json")
        with open(out, "w", encoding="utf-8") as f:
            json.dump(layout(background, paths), f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
