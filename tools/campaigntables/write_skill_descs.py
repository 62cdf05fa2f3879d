#!/usr/bin/env python3
"""Writes the `desc` of each st_hero_skill row (res/data/st_hero_skill.json) from the columns the
battle engine plays it by: whom it strikes (main_target), what it does (damage or healing as a
share of attack, hurt_factor; the kind of damage, effect_type), how many times (release_num), the
states it lays (buff_id / buff_target, with buff_dex the chance out of 100, named by st_buff) and its extra effect
(stunt_id1 / param1). A row whose desc already says more than its name is kept.

    tools/campaigntables/write_skill_descs.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DATA = os.path.join(ROOT, "res", "data")

TARGETS = {
    101: "敵方前排全體", 102: "敵方後排全體", 103: "敵方一整列", 104: "敵方全體", 105: "隨機三名敵人",
    106: "前排一名敵人及其兩側", 107: "敵方後排一名", 108: "敵方前排一名", 109: "隨機一名帶增益狀態的敵人",
    110: "隨機兩名帶增益狀態的敵人", 111: "生命比例最低的敵人", 112: "生命比例最高的敵人", 113: "怒氣最多的敵人",
    114: "怒氣最少的敵人", 115: "攻擊最高的敵人", 116: "隨機一名敵人",
    201: "生命比例最低的隊友", 202: "生命比例最高的隊友", 203: "自身", 204: "怒氣最多的隊友", 205: "怒氣最少的隊友",
    206: "隨機一名隊友", 207: "隨機兩名隊友", 208: "隨機三名隊友", 209: "我方前排全體", 210: "我方後排全體",
    211: "我方全體", 212: "隨機一名帶減益狀態的隊友", 213: "隨機兩名帶減益狀態的隊友", 214: "攻擊最高的隊友",
    215: "除自身外的全體隊友",
}
# The extra effects the engine gives a skill (stunt id: text, with {p} the skill's param).
STUNTS = {
    1: "命中提高", 2: "並將傷害的{p}%轉為自身生命", 4: "目標生命越低傷害越高", 5: "施放後自身回復{p}點怒氣",
    6: "並使目標減少{p}點怒氣", 14: "施放後解除自身的一個狀態", 18: "最後一擊傷害為{p}倍", 19: "命中與暴擊提高",
    21: "並使目標減少怒氣", 22: "有機率清空目標怒氣", 23: "暴擊率提高", 24: "直接擊倒目標",
}


def enemy(target):
    return 100 < target < 200


def describe(skill, buffs):
    target = skill.get("main_target", 0)
    factor = skill.get("hurt_factor", 0)
    hits = skill.get("release_num", 1) or 1
    parts = []
    who = TARGETS.get(target)
    if who and factor:
        if enemy(target):
            kind = {2: "神聖傷害", 3: "毒性傷害", 4: "灼燒傷害"}.get(skill.get("effect_type"), "傷害")
            parts.append(f"對{who}造成攻擊力{factor}%的{kind}" + (f"，共{hits}次" if hits > 1 else ""))
        else:
            parts.append(f"為{who}恢復攻擊力{factor}%的生命")
    for n in (1, 2, 3):
        buff = skill.get(f"buff_id{n}", 0)
        if not buff or buff not in buffs:
            continue
        on = TARGETS.get(skill.get(f"buff_target{n}") or target) or who or "目標"
        chance = skill.get(f"buff_dex{n}", 0)
        odds = f"有{chance}%機率" if 0 < chance < 100 else ""  # the engine draws it out of 100
        verb = "使" if enemy(skill.get(f"buff_target{n}") or target) else "為"
        tail = "陷入" if verb == "使" else "附加"
        parts.append(f"{odds}{verb}{on}{tail}「{buffs[buff]}」")
    stunt = STUNTS.get(skill.get("stunt_id1", 0))
    if stunt:
        parts.append(stunt.format(p=skill.get("param1", 0)))
    return "，".join(parts) + "。" if parts else ""


def main():
    path = os.path.join(DATA, "st_hero_skill.json")
    with open(path, encoding="utf-8") as f:
        skills = json.load(f)
    with open(os.path.join(DATA, "st_buff.json"), encoding="utf-8") as f:
        buffs = {row["config_id"]: row.get("name", "") for row in json.load(f)}
    for skill in skills:
        if skill.get("desc") and skill.get("desc") != skill.get("skill_name"):
            continue
        skill["desc"] = describe(skill, buffs)
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(row, ensure_ascii=False) for row in skills) + "\n]\n")


if __name__ == "__main__":
    main()
