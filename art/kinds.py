"""Which template draws a picture name, and at what size: decided from the name (its folder and
words) and from its use (the role a layout gives it, the node sizes, the table row), so a new
table row or layout name gets its picture without hand work. Rules are tried in order."""
import json
import os
import re

import palette as P
import templates as T

# Words of battle and title pictures whose names do not say them (folder UI/fanyi/...).
WORDS = {
    "word_09": "再動", "word_10": "雙倍", "word_11": "暴擊", "miss": "閃避", "block": "格擋", "recv": "吸收",
    "hpjjc2ui_zi1": "勝利", "hpjjc2ui_zi2": "失敗", "skip": "跳過",
}
# Word pictures named by their place rather than their words.
PLACE_WORDS = {
    "UI/fanyi/Activity/01.png": "限時活動", "UI/fanyi/Activity/02.png": "精彩活動",
    "UI/fanyi/Activity/04.png": "豪華簽到", "UI/fanyi/Activity/mingxi.png": "點金明細",
    "UI/fanyi/fenjieqi/help.png": "說明", "UI/fanyi/Activity/hphdqiandao3ui_zi1.png": "午餐",
    "UI/fanyi/Activity/hphdqiandao3ui_zi2.png": "晚餐", "UI/fanyi/Activity/hphdqiandao3ui_zi3.png": "宵夜",
    "UI/fanyi/zhandou/word_lianji.png": "連擊", "UI/fanyi/zhandou/word_atkall.png": "總傷害",
    "UI/AssociationUI/AssociationUI_word_got.png": "已領取", "UI/AssociationUI/AssociationUI_word_unAchieve.png": "未達成",
    "UI/fanyi/Activity/danbichongzhi.png": "單筆儲值", "UI/fanyi/Activity/kaifujijin.png": "開服基金",
    "UI/fanyi/Activity/leijichongzhi.png": "累計儲值", "UI/fanyi/Activity/qiritiaozhan.png": "七日挑戰",
    "UI/fanyi/Activity/leijidenglu.png": "累計登入",  # the cumulative login page keeps its frame's own title
    "UI/fanyi/Activity/qiritiaozhan_2.png": "第二週挑戰", "UI/fanyi/Activity/shuangbei.png": "雙倍",
    # The titles of the continuous-recharge and the attempt-count pages.
    "UI/fanyi/Activity/activity_1.png": "連續儲值", "UI/fanyi/Activity/meishuzi_05.png": "累計達成",
    "UI/fanyi/Activity/shuangyueka.png": "雙月卡", "UI/fanyi/Activity/xianshiduihuan.png": "限時兌換",
    "UI/fanyi/beibaoUI/sell_biandang.png": "出售便當", "UI/fanyi/beibaoUI/sell_morlmon.png": "出售寵物",
    "UI/fanyi/beibaoUI/sell_suipian.png": "出售碎片", "UI/fanyi/fenjieqi/fj_jl.png": "分解",
    "UI/fanyi/renwu_vip_paihang/chaozhi.png": "超值", "UI/fanyi/renwu_vip_paihang/shuangbei.png": "雙倍",
    "UI/fanyi/renwu_vip_paihang/tehui.png": "特惠", "UI/fanyi/renwu_vip_paihang/yigoumai.png": "已購買",
    "UI/fanyi/store/sold_out.png": "售罄",
    "UI/fanyi/tollgateUI/word_huodejiangli.png": "獲得獎勵", "UI/fanyi/tollgateUI/word_rank.png": "評級",
    "UI/fanyi/tollgateUI/word_gongxi.png": "恭喜",
    "UI/fanyi/tollgateUI/word_levelup.png": "等級提升", "UI/fanyi/tollgateUI/word_tongguan.png": "通關",
    # The four title words that the arena rank and bloodline notices put on their title's bone.
    "bu10.png": "排名提升", "bu8.png": "段位提升", "bu11.png": "血統提升", "bu9.png": "等級提升",
    "UI/fanyi/tollgateUI/zhanli.png": "戰力", "UI/fanyi/zi/equip_baoji.png": "暴擊",
    "UI/fanyi/renwu_vip_paihang/hpphui_zi2.png": "戰力", "UI/fanyi/renwu_vip_paihang/hpphui_zi4.png": "星數",
    "UI/fanyi/renwu_vip_paihang/hpphui_zi5.png": "層數", "UI/fanyi/renwu_vip_paihang/hpphui_zi7.png": "團隊積分",
    "UI/fanyi/renwu_vip_paihang/hpphui_zi9.png": "傷害",
    "UI/FightResultUI/FightSuccess/JS_imgWin.png": "勝利", "UI/FightResultUI/FightFail/JS_imgShibai.png": "失敗",
    # Stamps shown in place of a claim or buy button once it is done: without the word they read as empty buttons.
    "UI/GeneralUI/icon/yilingqu.png": "已領取", "UI/GeneralUI/yilingqu.png": "已領取", "UI/gonggong/yilingqu.png": "已領取",
    "UI/PayUI/PayUI_yilingqu.png": "已領取", "UI/GeneralUI/icon/yigoumai.png": "已購買",
    "UI/fanyi/renwu_vip_paihang/yigoumai.png": "已購買", "UI/fanyi/Activity/kaifujijin.png": "開服基金",
    "UI/fanyi/Activity/danbichongzhi.png": "單筆儲值", "UI/fanyi/Activity/leijichongzhi.png": "累計儲值",
    "UI/fanyi/Activity/xianshiduihuan.png": "限時兌換", "UI/fanyi/Activity/shuangyueka.png": "雙月卡",
    "UI/fanyi/Activity/shuangbei.png": "雙倍", "UI/fanyi/renwu_vip_paihang/shuangbei.png": "雙倍",
    "UI/fanyi/Activity/weishangbang.png": "未上榜", "UI/fanyi/store/sold_out.png": "已售罄",
    "UI/fanyi/renwu_vip_paihang/tehui.png": "特惠", "UI/fanyi/renwu_vip_paihang/chaozhi.png": "超值",
    # The banner that sweeps across the map when an attacker arrives says so.
    "UI/StrategyUI/attacker_appear_banner.png": "襲擊者出現",
}

# The ranking boards of the sprint activities by their rank class.
SPRINT_BOARDS = {1: "等級榜", 2: "戰力榜", 3: "競技榜"}


DARK_ROWS = {"hpjjcui_di1", "hplm2ui_di"}
# The player's own row among those dark rows (the arena's lists, the league's member and war
# order lists), with its size where only code names it.
OWN_ROWS = {"hpjjcui_di3": None, "league_blue": (930, 88)}
# Scenes whose layouts write pale words straight on them (the war map's forts, the raid's
# countdowns) take the night scene.
NIGHT_GROUNDS = {"associationui_fight_map", "raider_bg"}
NIGHT_SCENE = 4


def attribute_name(attr):
    """An attribute's name as the client's texts give it ("Attr_Name")."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "texts", "Language.json")
    with open(path, encoding="utf-8") as f:
        return json.load(f).get("Attr_Name", {}).get(str(attr), str(attr))


def number_in(name):
    found = re.findall(r"(\d+)", os.path.basename(name))
    return int(found[-1]) if found else 0


def usual_size(use, default):
    """The size layouts show the picture at most often, else the kind's own."""
    if use.sizes:
        best = max(set(use.sizes), key=use.sizes.count)
        return max(2, round(best[0])), max(2, round(best[1]))
    return default


def tokens(base):
    """The words of a file name: split at "_", "-" and digits."""
    return {t for t in re.split(r"[_\-\d]+", base) if t}


def button_mark(base):
    words = tokens(base)
    for mark, names in (("close", {"close", "guanbi", "cha", "exit", "x"}), ("plus", {"add", "jia", "plus"}),
                        ("minus", {"minus", "jian", "reduce"}), ("back", {"back", "fanhui", "left", "prev", "last"}),
                        ("next", {"next", "right"}), ("help", {"help", "wenhao", "rule"})):
        if words & names:
            return mark
    return None


def button_state(use, base):
    if "button_disabled" in use.roles or re.search(r"(disable|gray|grey|hui|_dis)", base):
        return "disabled"
    if "button_pressed" in use.roles or re.search(r"(press|_down|select|_2$|_sel|_on$)", base):
        return "pressed"
    return "normal"


def button_colour(base):
    if re.search(r"(blue|lan)", base):
        return "blue"
    if re.search(r"(green|lv)", base):
        return "green"
    if re.search(r"(red|hong)", base):
        return "red"
    return "orange"


def model_of(use, name):
    """The pet a head or figure shows: its row's icon id, else the number in the name."""
    if use.row and isinstance(use.row.get("icon_id"), int) and use.row["icon_id"] > 0:
        return use.row["icon_id"]
    return number_in(name)


def item_label(use):
    row = use.row or {}
    name = row.get("name")
    # A church talent ("劍士·堅韌") reads by its own word, after the career's.
    talent = row.get("natural_name")
    if not isinstance(name, str) and isinstance(talent, str):
        name = talent.split("·")[-1]
    return name[:2] if isinstance(name, str) else ""


# The symbol each equipment type (st_equip, st_equip_wakeup `equip_type`) is drawn with.
EQUIP_TYPE_SYMBOLS = {1: "claws", 2: "armour", 3: "helmet", 4: "boots"}


def item_kind(lower, use):
    name = (use.row or {}).get("name", "") if use.row else ""
    equip_type = (use.row or {}).get("equip_type") if use.row else None
    if "zhuangbei" in lower and equip_type in EQUIP_TYPE_SYMBOLS:
        return EQUIP_TYPE_SYMBOLS[equip_type]
    if "金幣" in str(name) or re.search(r"(gold|jinbi|coin|tongqian)", lower):
        return "coin"
    if "鑽石" in str(name) or re.search(r"(diamond|zuanshi|zuan)", lower):
        return "diamond"
    if "體力" in str(name) or re.search(r"(tili|energy|power_icon|stamina)", lower):
        return "energy"
    if "經驗" in str(name) or re.search(r"(exp|jingyan)", lower):
        return "star"
    # Currencies held as items: the spirit drop of the top bar, the association's contribution.
    if name == "精力":
        return "spirit"
    if name == "貢獻":
        return "badge"
    for folder, kind in (("zhuangbei", "equip"), ("baoju", "gem"), ("morloball", "ball"), ("jineng", "skill"),
                         ("icon/skill", "skill"), ("fuwen", "gem"), ("huizhang", "badge"), ("leveup_icon", "badge"),
                         ("activityicon", "chest"), ("department", "badge"), ("helper", "skill")):
        if folder in lower:
            return kind
    return "bag"


def quality_of(use, name):
    row = use.row or {}
    quality = row.get("quality") if isinstance(row, dict) else None
    return quality if isinstance(quality, int) else (number_in(name) % 8 or 1)


# The battle background files by id (the stages' icon_id, the daily stages' scene_id, the
# counter-attack's bg, the battle kinds' own ids) and the place each shows.
BATTLE_GROUNDS = {
    80001: "meadow",      # the battle record's default, the daily stages'
    61: "forest", 63: "desert", 65: "snowfield",  # the campaign stages'
    8083: "canyon",       # treasure robbing, the first battle, the counter-attack
    9002: "arena",        # the arena
    8122: "cavern",       # the world boss
    8133: "night",        # the raider
    10008: "hall",        # the guild's stages
    8181: "tower_1", 8182: "tower_2", 8183: "tower_3",  # the chapter tower's three
}
GROUND_LOOKS = ("meadow", "forest", "desert", "snowfield", "canyon", "night")


def battle_ground_look(number):
    """The look of a battle background file; a file not listed takes one of the outdoor places."""
    return BATTLE_GROUNDS.get(number, GROUND_LOOKS[number % len(GROUND_LOOKS)])


def grade_place(tables, grade):
    """(quality, place among the grades of that quality, from 1) of an equipment grade."""
    qualities = {}
    for row in tables.get("st_equip_upgrade", []):
        if isinstance(row.get("grade"), int) and isinstance(row.get("quality"), int):
            qualities.setdefault(row["grade"], row["quality"])
    quality = qualities.get(grade, grade % 8 or 1)
    return quality, sum(1 for g, q in qualities.items() if q == quality and g <= grade) or 1


def scene_of(name):
    return sum(ord(c) for c in os.path.dirname(name)) % len(P.SCENES)


def skill_words(tables):
    return {row.get("icon_zi"): row.get("skill_name") or row.get("name") for row in tables.get("st_hero_skill", [])
            if row.get("icon_zi")}


def title_words(tables):
    return {row.get("asset"): row.get("name") for row in tables.get("st_title", []) if row.get("asset")}


def buff_words(tables):
    words = {}
    for row in tables.get("st_buff", []):
        shows = row.get("special_show")
        if isinstance(shows, str) and shows:
            for show in shows.split("|"):
                words.setdefault(show, row.get("name") or "")
    return words


# Pictures of a given look and size, by name: the result screens' own (their layouts and the
# title and star armature), the battle HUD's drop counters and its handbook burst, and the
# association's stage tombstone, war-map ladybird and fight swords, the church bar's sparks.
FIXED_PICTURES = {
    "ui/tollgateui/result/title_win.png":
        (lambda w, h: T.title(w, h, "勝 利", ("#fff3b0", "#f4b930", "#a8600c"), "#7a1b12"), 460, 130),
    "ui/tollgateui/result/title_over.png":
        (lambda w, h: T.title(w, h, "戰鬥結束", ("#e8f6ff", "#7fc4f0", "#2b5f9e"), "#1d2f55"), 520, 130),
    # The plain level-up popup's heading over its old and new level.
    "ui/fanyi/tips/levelup_bg.png":
        (lambda w, h: T.title(w, h, "升 級", ("#fff3b0", "#f4b930", "#a8600c"), "#7a1b12"), 300, 90),
    # Wake-up marks past the stars: moons for levels 6 to 10, suns for 11 to 15, small on the
    # cells and large on the growth panels, each the size of the star it stands in for.
    "ui/gonggong/yueliang.png": (T.moon, 14, 14), "ui/gonggong/moon.png": (T.moon, 36, 36),
    "ui/gonggong/taiyang.png": (T.sun, 14, 14), "ui/gonggong/sun.png": (T.sun, 36, 36),
    # The home sky's moon and sun, drawn round over the night and the sunny sky.
    "ui/homeui/sky_moon.png": (T.sky_moon, 60, 60), "ui/homeui/sky_sun.png": (T.sun, 112, 112),
    "ui/tollgateui/result/star_on.png": (lambda w, h: T.star(w, h, lit=True), 80, 80),
    "ui/tollgateui/result/star_off.png": (lambda w, h: T.star(w, h, lit=False), 80, 80),
    "ui/tollgateui/result/tick.png": (T.tick, 36, 36),
    # The mark of the versus clip between the two players.
    "jjc/vs/vs.png": (lambda w, h: T.word(w, h, "VS", P.GOLD), 180, 110),
    "ui/tollgateui/result/bar_back.png": (lambda w, h: T.bar(w, h, False), 320, 22),
    "ui/tollgateui/result/bar_fill.png": (lambda w, h: T.bar(w, h, True, "#3fc3ff"), 320, 22),
    # The picture that closes the first tutorial battle, stretched over the screen behind the
    # tutorial dialogues: a meadow under a day sky.
    "ui/buzhentu/ground.jpg": (lambda w, h: T.background(w, h, 0), 1024, 640),
    # The pages of the picture story before the first battle: scenes with a sign each.
    **{f"tx/zandrowmanhua/page{i}.png": ((lambda i, kind: lambda w, h: T.illustration(w, h, i, kind))(i, kind), 720, 450)
       for i, kind in ((1, "ball"), (2, "star"), (3, "skill"), (4, "badge"))},
    # The tower chapter's chest for its stars: a chest, though its name says star first.
    "ui/brimhold/star_chest.png": (lambda w, h: T.chest(w, h), 70, 70),
    # The connecting overlay's spinner (anim/UITX_lianjie): a ring turned about its middle, with
    # its dot 36 px above the middle, on the ring.
    "ui/generalui/icon/loading_ring.png": (T.spinner_ring, 84, 84),
    "ui/generalui/icon/loading_dot.png": (T.spinner_dot, 18, 18),
    # The church's chosen cost row: a tick (the other row shows nothing).
    "ui/churchui/churchui_choose.png": (T.tick, 24, 24),
    # The diamond as an item (the privileges', capsules' and awaken chest's prices): the diamond
    # of the top bar.
    "ui/icon/daoju/39002.png": (lambda w, h: T.currency(w, h, "diamond"), 80, 80),
    # The chapter carousel's lock over the next chapter's card.
    "ui/fubendao/lock.png": (T.locked_card, 340, 460),
    # The tutorial panels' own portrait (steps that name no story portrait): the guide's figure.
    "ui/generalui/newhandui/portrait.png": (lambda w, h: T.figure(w, h, 6092, card=True), 140, 180),
    # The currency bar's plate behind each icon and amount: an opaque trough, so nothing of the
    # scene behind (the home's moon) shows through it.
    "ui/gonggong/top_box.png": (lambda w, h: T.bar(w, h, False), 170, 36),
    # The arena report's rank change: a gain under an arrow up, a loss under an arrow down.
    "ui/jjc/hpjjc2ui_jiantou2.png": (lambda w, h: T.up_arrow(w, h), 24, 32),
    "ui/jjc/hpjjc2ui_jiantou3.png": (lambda w, h: T.down_arrow(w, h, P.RED), 24, 32),
    # The shop's plate behind the amount of its own currency, the same trough (the name reads
    # as a chest otherwise, whose lid and clasp cross the number).
    "ui/store/currency_box.png": (lambda w, h: T.bar(w, h, False), 150, 40),
    # A fighter's bar over its head: a dark board holding the HP fill and, under it, the anger fill.
    "battle/battle_bloodboard.png": (lambda w, h: T.bar(w, h, False), 88, 16),
    "battle/battle_graybar.png": (lambda w, h: T.bar(w, h, True), 84, 7),
    "battle/anger_load.png": (lambda w, h: T.bar(w, h, True, P.GOLD), 84, 4),
    # The intro comic's page in the developers' scratch scene.
    "ui/manhua/manhua1_page.png": (T.comic_page, 300, 180),
    # The church's enhancement rows: a dark row plate (not a bar), so their green gains and red
    # losses read on it.
    "ui/churchui/churchui_basemap_bar.png": (lambda w, h: T.panel(w, h), 600, 52),
    "ui/tollgateui/result/heading.png": (T.heading, 170, 36),
    "ui/tollgateui/result/row.png": (T.plate, 220, 38),
    "ui/fight/drop_pet.png": (lambda w, h: T.icon(w, h, "ball", 3), 28, 28),
    "ui/fight/drop_material.png": (lambda w, h: T.icon(w, h, "gem", 2), 28, 28),
    "ui/fight/drop_item.png": (lambda w, h: T.icon(w, h, "bag", 1), 28, 28),
    # The spark that flies from the battle's middle into the HUD's handbook button (shown three
    # times its size at first): a spark, so that the fighters it passes over stay in sight.
    "tx/tujian_lizi.png": (lambda w, h: T.effect_spark(w, h, "gold"), 40, 40),
    "tx/tx_tujian_baozha/ring.png": (T.ripple, 120, 120),
    "tx/tx_tujian_baozha/flash.png": (lambda w, h: T.star(w, h, lit=True), 90, 90),
    "ui/strike_back/tx_baoluan.png": (lambda w, h: T.tag(w, h, "暴亂"), 64, 30),
    "ui/strategyui/boss_ground.png": (T.arena_floor, 300, 60),  # the floor the boss gate's boss stands on
    "ui/tollgateui/tips/floor.png": (T.arena_floor, 300, 60),  # the floor the raider notice's pet lands on
    "ui/strike_back/strike_back_finish.png": (lambda w, h: T.chest(w, h, opened=False, glow=True), 56, 56),
    "ui/strike_back/tx_strike_back.png": (lambda w, h: T.tag(w, h, "好友", P.GREEN), 64, 30),
    "ui/strike_back/image_monster.png": (lambda w, h: T.tag(w, h, "亂"), 44, 44),
    "ui/strike_back/image_receive.png": (T.veil, 180, 44),
    "ui/strike_back/image_arrow_xunluo.png": (T.arrow, 36, 36),
    "tx/tx_dajia/ring.png": (T.ripple, 160, 160),
    "tx/tx_dajia/flash.png": (lambda w, h: T.star(w, h, lit=True), 120, 120),
    "tx/tx_association_tombstone/tombstone.png": (T.tombstone, 70, 84),
    "tx/tx_association_ladybird/ladybird.png": (T.ladybird, 40, 32),
    "tx/tx_general_arrow/arrow.png": (lambda w, h: T.down_arrow(w, h, P.GOLD), 26, 30),
    "tx/tx_association_fight/sword.png": (T.sword, 28, 96),
    "tx/tx_association_fight/spark.png": (lambda w, h: T.star(w, h, lit=True), 80, 80),
    "ui/dojoui/dojoui_word_training.png": (lambda w, h: T.tag(w, h, "訓練中", P.GREEN), 70, 24),  # a pet in a dojo slot
    "ui/heroui/heroui_bighit.png": (lambda w, h: T.tag(w, h, "暴"), 34, 22),  # a rune gem's critical feed
    "tx/tx_church_lizi/spark.png": (lambda w, h: T.effect_spark(w, h, "gold"), 22, 22),
    "tx/tx_church_lizi/glow.png": (T.bar_glow, 336, 34),
    # The battle's weather sheets: drops and flakes on nothing, so the battle shows between them.
    "ui/fubendao/weather_rain.png": (T.rain, 400, 300),
    "ui/fubendao/weather_snow.png": (T.snow, 400, 300),
}


# The shared pictures of the screens' small effects (screen_effects.py).
SCREEN_FX_PICTURES = {
    "ring": (T.ripple, 120, 120),
    **{f"flash_{c}": ((lambda c: lambda w, h: T.effect_spark(w, h, c))(c), 110, 110)
       for c in ("gold", "green", "blue", "purple", "red")},
    "glow": (lambda w, h: T.effect_glow(w, h, "gold"), 160, 160),
    "glow_red": (lambda w, h: T.effect_glow(w, h, "red"), 160, 160),
    "halo": (T.halo, 160, 160),
    "halo_red": (lambda w, h: T.halo(w, h, "red"), 160, 160),
    "spark": (lambda w, h: T.effect_spark(w, h, "gold"), 30, 30),
    "bubble": (T.bubble, 22, 22),
    "cursor": (lambda w, h: T.down_arrow(w, h, P.GOLD), 18, 20),
    "chest": (lambda w, h: T.chest(w, h), 120, 96),
    "chest_open": (lambda w, h: T.chest(w, h, opened=True, glow=True), 120, 96),
    "burst": (T.light_burst, 200, 200),
    "capsule": (T.capsule, 60, 60),
    "beam": (T.headlight, 150, 40),
    "tap_words": (lambda w, h: T.word(w, h, "點擊繼續", P.WHITE), 200, 44),
    "advance_words": (lambda w, h: T.word(w, h, "進階成功", P.GOLD), 220, 40),
    "break_words": (lambda w, h: T.word(w, h, "突破成功", P.GOLD), 220, 40),
    # The tutorial's mascot: the guide's own figure.
    "mascot": (lambda w, h: T.figure(w, h, 6092), 140, 180),
}


# Small pictures whose names say only their place: stamps and marks that tell the player
# something (claimed, in the lineup, a fragment, a rank). Each draws its words or sign.
def _stamp(words, colour=P.RED):
    return lambda w, h: T.tag(w, h, words, colour)


def _medal(rank):
    """A place's round badge (64 x 64 where no layout sizes it)."""
    colours = {1: P.GOLD, 2: "#cfd6e6", 3: "#d98b4a"}
    return lambda w, h: T.tag(w, h, str(rank), colours[rank]), (64, 64)


_CAREERS = {1: "劍", 2: "槍", 3: "弓", 4: "騎", 5: "術", 6: "刺", 7: "狂"}
MARK_PICTURES = {
    # The decomposer's tabs: "_on" is the tab at rest, "_pick" the chosen one.
    "ui/fenjieqi/tab_on.png": (lambda w, h: T.tab(w, h, selected=False), (150, 52)),
    "ui/fenjieqi/tab_pick.png": (lambda w, h: T.tab(w, h, selected=True), (150, 52)),
    # The raider's bubble over its finder once the raider has been shared with friends.
    "ui/raider_rocket/raider_qipao.png": (lambda w, h: T.speech_bubble(w, h, "已分享"), (90, 60)),
    # The visited home's round buttons carry their words as titles: plain plates, no arrow or cross
    # under the words.
    **{f"ui/cw_zhujiemian/button_{name}.png": (lambda w, h: T.button(w, h, "normal", "orange", None, round_=True), (76, 76))
       for name in ("back_other", "last", "next")},
    # The sign over the decomposer's shop button: the shop of the open tab.
    **{f"ui/fenjieqi/{name}.png": ((lambda words: lambda w, h: T.tag(w, h, words, P.GOLD_DARK))(words), (120, 26))
       for name, words in (("mall_jl", "寵物商店"), ("mall_dg", "材料商店"), ("mall_jlq", "精靈球商店"))},
    # The decomposer's slot button: a plain round plate, its "+" is the layout's own title.
    "ui/fenjieqi/add.png": (lambda w, h: T.button(w, h, "normal", "orange", None, round_=True), (100, 100)),
    "ui/dailycopyui/claimed.png": _stamp("已領取"),
    "ui/generalui/icon/yigoumai.png": _stamp("已購買"),
    "ui/generalui/icon/yilingqu.png": _stamp("已領取"),
    "ui/generalui/icon/yizhuangbei.png": _stamp("已裝備", P.GREEN),
    "ui/generalui/yilingqu.png": _stamp("已領取"),
    "ui/league/applied.png": _stamp("已申請", P.GREEN),
    "ui/league/received.png": _stamp("已領取"),
    "ui/payui/payui_yilingqu.png": _stamp("已領取"),
    "ui/gonggong/yilingqu.png": _stamp("已領取"),
    "ui/gonggong/yizengsong.png": _stamp("已贈送"),
    "ui/strategyui/reward_claimed_mark.png": _stamp("已領取"),
    "ui/masterui/in_use.png": _stamp("使用中", P.GREEN),
    "ui/gonggong/kaiqi.png": _stamp("開啟", P.GREEN),
    "ui/strategyui/towerui/towerui_free.png": _stamp("免費", P.GREEN),
    # The trial tower's mark over the place the player stands on: an arrow pointing down at it.
    "ui/strategyui/towerui/towerui_select.png": (T.down_arrow, (48, 40)),
    # The home's fold toggles of its top and bottom menus: a round button with its arrow, and the
    # face shown over it while the menu is open. The top toggle's two faces point the same way:
    # the home mirrors the toggle while its row is folded, so folded it points the other way.
    "ui/cw_zhujiemian/zhankai.png": lambda w, h: T.button(w, h, "normal", "blue", "next", round_=True),
    "ui/cw_zhujiemian/zhankai_x.png": lambda w, h: T.button(w, h, "normal", "blue", "next", round_=True),
    "ui/cw_zhujiemian/dicaidan.png": lambda w, h: T.button(w, h, "normal", "blue", "next", round_=True),
    "ui/cw_zhujiemian/dicaidan_x.png": lambda w, h: T.button(w, h, "normal", "blue", "back", round_=True),
    # A closed stage: its plate dimmed, a small lock in the corner, its number still read.
    "ui/strategyui/towerui/towerui_tollgate_lock.png": T.locked,
    "ui/strategyui/towerui/towerui_tollgate_boss_lock.png": T.locked,
    "ui/strategyui/towerui/towerui_vip4.png": _stamp("VIP4", P.GOLD_DARK),
    "ui/strategyui/towerui/towerui_vip8.png": _stamp("VIP8", P.GOLD_DARK),
    "ui/strategyui/remainsui/remainsui_occupy.png": _stamp("佔領"),
    # A remains site's rival actions while no rival is held: in place of their hidden buttons.
    **{f"ui/strategyui/remainsui/remainsui_cover_{action}.png": (lambda words: lambda w, h: T.disabled_action(w, h, words))(words)
       for action, words in (("refresh", "換一個"), ("driveaway", "驅逐"))},
    "ui/fubendao/perfect.png": lambda w, h: T.word(w, h, "完美", P.GOLD),
    "ui/fubendao/shousha.png": _stamp("首殺"),
    "ui/tollgateui/pass.png": _stamp("通關", P.GREEN),
    # A cleared stage's mark by stage kind: a round stamp, drawn at the size of the layout's mark
    # (the kinds that only the code names would otherwise get a flat mark's size, stretched round).
    **{f"ui/fubendao/pass_{k}.png": (lambda w, h: T.seal(w, h, "通關", P.GREEN), (64, 64)) for k in (1, 2, 3)},
    "ui/tollgateui/pick_bossmark.png": _stamp("首領"),
    "ui/tollgateui/pick_story.png": _stamp("劇情", P.BUTTONS["blue"][1]),
    "ui/copy/current_stage.png": _stamp("當前", P.GREEN),
    "ui/copy/hidden_badge.png": _stamp("隱藏", P.BUTTONS["blue"][1]),
    "ui/heroui/can_wear.png": _stamp("可穿", P.GREEN),
    "ui/heroui/breakthrough_badge.png": _stamp("突破"),
    "ui/heroui/mark_compound.png": _stamp("合", P.GREEN),
    "ui/heroui/mark_unget.png": _stamp("缺"),
    "ui/jjc/hpjjcui_me.png": _stamp("我", P.GREEN),
    # The activity pictures' close button has no title: it draws its cross.
    "ui/gonggong/hpyjui_anniu4.png": (lambda w, h: T.button(w, h, "normal", "red", "close", round_=True), (56, 56)),
    "ui/jjc/hpjjcui_zhanli.png": lambda w, h: T.word(w, h, "戰力", P.GOLD),
    "ui/cw_zhujiemian/vip.png": lambda w, h: T.word(w, h, "VIP", P.GOLD),
    "ui/cw_zhujiemian/zhanli.png": lambda w, h: T.word(w, h, "戰力", P.GOLD),
    "ui/ranklistui/rankui_word_chairman.png": _stamp("會長", P.GOLD_DARK),
    "ui/ranklistui/rankui_word_master.png": _stamp("師父", P.GOLD_DARK),
    # The ranking card's label before the association's name, and before the chairman's name on
    # the association board.
    "ui/ranklistui/rankui_word_01.png": _stamp("公會", P.GOLD_DARK),
    "ui/ranklistui/rankui_word_04.png": _stamp("會長", P.GOLD_DARK),
    **{f"ui/jjc/hpjjcui_biao{k}.png": _medal(k) for k in (1, 2, 3)},
    "ui/ranklistui/rankui_icon_first.png": _medal(1),
    "ui/ranklistui/rankui_icon_second.png": _medal(2),
    "ui/ranklistui/rankui_icon_third.png": _medal(3),
    "ui/dailycopyui/gold_pile.png": (T.coin_pile, (150, 130)),
    "ui/fubendao/yun_left.png": (T.cloud, (200, 120)),
    "ui/fubendao/yun_right.png": (T.cloud, (200, 120)),
    # The notice popups' header: an ornament under their title word.
    "ui/fanyi/tollgateui/tips_txt.png": (T.flourish, (300, 40)),
    # The capsule machines: the normal one orange, the high one purple, the daily limited one red;
    # their cards and, while a machine is chosen, its own picture above its buttons.
    **{f"ui/lucky_draw/{kind}_{look}.png": (lambda c, plate: lambda w, h: T.capsule_machine(w, h, c, plate))(colour, look == "face")
       for kind, colour in (("normal", P.BUTTONS["orange"][1]), ("high", "#9b5ad6"), ("limit", P.BUTTONS["red"][1]))
       for look in ("face", "machine")},
    # The daily limited machine's element badges, by the element the day's pets belong to. Only
    # one of them is named by the layout (60x60); the code swaps in the others at that size.
    **{f"designer/ui/lucky_draw/hpndui_zi{k}.png": ((lambda words, colour: lambda w, h: T.round_badge(w, h, words, colour))(words, colour), (60, 60))
       for k, words, colour in ((8, "自然", P.GREEN), (7, "熔岩", P.RED), (6, "迅捷", P.BUTTONS["blue"][1]), (5, "力量", P.GOLD_DARK))},
    # The chapter map's stage badges by their foe, and the light their effect lays around them.
    "ui/fubendao/icon_xiaoguai.png": (lambda w, h: T.stage_monster(w, h, 0), (80, 80)),
    "ui/fubendao/icon_xiaoboss.png": (lambda w, h: T.stage_monster(w, h, 1), (80, 80)),
    "ui/fubendao/icon_daboss.png": (lambda w, h: T.stage_monster(w, h, 2), (80, 80)),
    "ui/fubendao/icon_light.png": (T.glow, (96, 96)),
    # Laid over a servant's talent tier not yet open: a veil, its lock in the corner, the tier's
    # words still readable under it.
    "ui/heroui/gift_lock.png": (T.locked, (420, 104)),
    # The rays that turn behind a servant's advance or star-up result.
    "ui/heroui/advance_rays.png": (T.light_burst, (360, 360)),
    # The tower climb's stairs, and the climber's shadow that its walking effect sways.
    "ui/brimhold/steps.png": (T.steps, (300, 120)),
    "ui/brimhold/ground_walk.png": (T.shadow, (200, 120)),
    # The start screens' emblem, and the server rows' plate (the last server's row is a plate
    # like the list's own rows, empty while there is no last server, not a blank button).
    "ui/loginui/loginui_logo.png": (T.logo, (150, 72)),
    "ui/loginui/loginui_basemap_01.png": (T.panel, (420, 56)),
    # The tray the newbie handbook's sub-entries unfold on: a dark sunken plate under their buttons.
    "ui/generalui/basemap/basemap_011.png": (lambda w, h: T.svg(w, h, T.rounded(1, 1, w - 2, h - 2, T.corner(w, h),
                                                                               P.TROUGH, P.GOLD_DARK, 2)), (170, 200)),
    "ui/loginui/loginui_word_crowd.png": _stamp("擁擠", P.GOLD_DARK),
    "ui/loginui/loginui_word_free.png": _stamp("暢通", P.GREEN),
    "ui/loginui/loginui_word_full.png": _stamp("爆滿"),
    # The lineup marks of a pet's cell: in the lineup, a backup, in a bond.
    "ui/gonggong/a41.png": _stamp("戰"),
    "ui/gonggong/a42.png": _stamp("替", P.BUTTONS["blue"][1]),
    "ui/gonggong/a43.png": _stamp("緣", P.GREEN),
    "ui/gonggong/a45.png": _stamp("主", P.GOLD), "ui/gonggong/a46.png": _stamp("副", P.BUTTONS["blue"][1]),
    "ui/fightresultui/gongji.png": _stamp("攻"),
    "ui/fightresultui/fangshou.png": _stamp("守", P.BUTTONS["blue"][1]),
    "ui/gonggong/suipian.png": _stamp("碎", P.BUTTONS["blue"][1]),
    "ui/gonggong/suipian_equip.png": _stamp("碎", P.BUTTONS["blue"][1]),
    "ui/gonggong/suipian_pet.png": _stamp("碎", P.QUALITY[4]),
    "ui/gonggong/riot.png": _stamp("亂"),
    "ui/gonggong/tishi.png": _stamp("!"),
    "ui/beibao/refine_mark.png": _stamp("精", P.QUALITY[4]),
    "ui/store/need.png": _stamp("需", P.GOLD_DARK),
    "ui/store/more_hint.png": lambda w, h: T.down_arrow(w, h, P.GOLD),  # more goods below the shop's list
    "ui/dojoui/dojoui_word_training.png": _stamp("修煉中", P.GREEN),
    # Currencies and counters that sit beside a number.
    "ui/gonggong/icon_money.png": lambda w, h: T.currency(w, h, "coin"),
    "ui/renwu_vip_paihang/huobi.png": T.banknote,  # the pay products' price, in real money
    "ui/strategyui/attack_crystal.png": lambda w, h: T.currency(w, h, "gem"),
    "ui/associationui/associationui_icon_contribute.png": lambda w, h: T.currency(w, h, "badge"),
    # The maze's own walking points, not the stamina a reward may bring.
    "ui/strategyui/labyrinthui/labyrinthui_endurance.png": lambda w, h: T.currency(w, h, "steps"),
    **{f"ui/generalui/career_{k}.png": (lambda words: lambda w, h: T.word(w, h, words, P.GOLD))(v)
       for k, v in _CAREERS.items()},
    **{f"ui/generalui/zhijie/zhijie{k}.png": (lambda words: lambda w, h: T.word(w, h, words, P.GOLD))(v)
       for k, v in _CAREERS.items()},
    # The league's grades, lowest first, and the daily stages' difficulties.
    **{f"ui/league/league_{k}.png": (lambda q: lambda w, h: T.icon(w, h, "badge", q))(k + 1) for k in range(1, 5)},
    # The daily trials' pictures, each its scene and the sign of what it gives.
    **{f"ui/dailycopyui/type_{k}.png": (lambda k, sign: lambda w, h: T.illustration(w, h, k, sign))(k, sign)
       for k, sign in enumerate(("coin", "star", "energy", "spirit", "gem", "ball"), start=1)},
    # A difficulty's plate: as many stars along its foot as its level (its name is the layout's text).
    **{f"ui/dailycopyui/dailycopy_icon_difficulty_{k:02d}.png":
       (lambda k: lambda w, h: T.star_plate(w, h, k))(k) for k in range(1, 9)},
}

ROMAN = {1: "I", 2: "II", 3: "III", 4: "IV", 5: "V", 6: "VI", 7: "VII", 8: "VIII", 9: "IX", 10: "X"}


# The pictures of the strategy hub's generated props (art/effects.py strategy_props), by name.
STRATEGY_PROPS = {
    "glow": (lambda w, h: T.effect_glow(w, h, "gold"), 200, 200),
    "glow_red": (lambda w, h: T.effect_glow(w, h, "red"), 260, 260),
    "glow_green": (lambda w, h: T.effect_glow(w, h, "green"), 260, 260),
    "burst": (T.light_burst, 240, 240),
    "portal": (T.portal, 140, 140),
    "alert": (lambda w, h: T.tag(w, h, "!"), 64, 64),
    "tick": (T.tick, 80, 80),
    "magnifier": (T.magnifier, 110, 110),
    "gear": (T.gear, 150, 150),
    "gear_small": (lambda w, h: T.gear(w, h, teeth=8), 70, 70),
    "chest": (lambda w, h: T.chest(w, h), 150, 120),
    "chest_open": (lambda w, h: T.chest(w, h, opened=True, glow=True), 150, 120),
    **{f"flame_{c}": ((lambda c: lambda w, h: T.flame(w, h, c))(c), 170, 170) for c in ("green", "blue", "purple")},
}


def strategy_prop_picture(base):
    draw, w, h = STRATEGY_PROPS.get(base, STRATEGY_PROPS["chest"])
    return draw(w, h), w, h


def plan(name, use, tables):
    """(svg text, width, height) of one picture."""
    lower = name.lower()
    base = os.path.splitext(os.path.basename(lower))[0]
    roles = use.roles

    if lower in FIXED_PICTURES:
        draw, w, h = FIXED_PICTURES[lower]
        return draw(w, h), w, h
    career_card = re.match(r"ui/generalui/cardback/cardback_class(\d+)\.png$", lower)
    if career_card:
        # A career's card (the career trials' picker): a scene and sign of its own per career.
        w, h = usual_size(use, (200, 280))
        career = int(career_card.group(1))
        return T.illustration(w, h, career, ("equip", "skill", "gem", "ball", "star", "badge")[career % 6]), w, h
    if lower.startswith("ui/fubendao/land/"):
        # A chapter's land on its carousel card: a landscape of its own per icon id.
        w, h = usual_size(use, (300, 300))
        return T.background(w, h, number_in(name)), w, h
    if lower == "tx/tx_meteor/meteor.png":
        return T.meteor(120, 160), 120, 160
    if lower == "tx/tx_spacecrack/circle.png":
        return T.magic_circle(420, 420), 420, 420
    if lower.startswith("tx/tx_screen_fx/") and base in SCREEN_FX_PICTURES:
        draw, w, h = SCREEN_FX_PICTURES[base]
        return draw(w, h), w, h
    if lower.startswith(("tx/tx_remains_fire/", "tx/tx_remains_openbox/", "tx/tx_remains_search/", "tx/tx_strategy_chest/",
                         "tx/tx_strategy_portal/", "tx/tx_daluandou_search/")):
        return strategy_prop_picture(base)
    if lower in MARK_PICTURES:
        draw, default = MARK_PICTURES[lower] if isinstance(MARK_PICTURES[lower], tuple) else (MARK_PICTURES[lower], (60, 30))
        w, h = usual_size(use, default)
        return draw(w, h), w, h
    rank = re.match(r"ui/heroui/infoui/(?:(\d+)|infoui_basemap_class_(\d+))\.png$", lower)
    if rank:  # a servant's class level: a dark badge ringed in the class's colour under its number
        w, h = usual_size(use, (40, 40))
        colour = P.QUALITY.get(int(rank.group(2)), P.GOLD_DARK) if rank.group(2) else P.GOLD_DARK
        return T.ring_badge(w, h, colour), w, h
    flag = re.match(r"associationui_basemap_associationicon_(\d+|default)$", base)
    if flag:
        w, h = usual_size(use, (64, 64))
        return T.association_flag(w, h, 0 if flag.group(1) == "default" else int(flag.group(1))), w, h
    if base == "associationui_icon_contribute":  # an association's contribution, as a currency
        w, h = usual_size(use, (30, 30))
        return T.currency(w, h, "badge"), w, h
    if base == "churchui_basemap_church":  # the church hub's building
        w, h = usual_size(use, (520, 420))
        return T.church(w, h), w, h
    # The war map's forts by number, and the owner rings around them by camp.
    war_fort = re.match(r"associationui_building_(\d+)$", base)
    if war_fort:
        w, h = usual_size(use, (110, 90))
        return T.fort(w, h, int(war_fort.group(1))), w, h
    hub_button = re.match(r"associationui_button_(hall|copy|store|meal|war)$", base)
    if hub_button:
        # The association hub's places: the hall (its badge), the stages, the shop, the banquet, the war.
        signs = {"hall": "badge", "copy": "star", "store": "coin", "meal": "energy", "war": "equip"}
        w, h = usual_size(use, (170, 170))
        return T.hub_tile(w, h, signs[hub_button.group(1)]), w, h
    pay_item = re.match(r"payui_basemap_pay_(\d+)$", base)
    if pay_item:
        # The recharge tiers' pictures by st_pay.icon_id: 1 the permanent card, 2 the month card,
        # then the diamond packs from the largest (3) to the smallest (9), richer colours first.
        n = int(pay_item.group(1))
        w, h = usual_size(use, (100, 100))
        if n <= 2:
            return T.icon(w, h, "badge", 7 if n == 1 else 5), w, h
        return T.icon(w, h, "diamond", max(1, min(7, 10 - n))), w, h
    if base == "strike_back_ground":
        w, h = usual_size(use, (200, 130))
        return T.territory(w, h), w, h
    owner_ring = re.match(r"associationui_basemap_building_(?:\d+_)?frame(?:_(blue|red))?$", base)
    if owner_ring:
        w, h = usual_size(use, (124, 104))
        return T.camp_frame(w, h, owner_ring.group(1) or "none"), w, h
    # The plates of the war map's marching names: frame 020 the red camp's, 021 the blue's.
    if lower in ("ui/generalui/frame/general_frame020.png", "ui/generalui/frame/general_frame021.png"):
        w, h = usual_size(use, (120, 40))
        return T.camp_plate(w, h, "red" if lower.endswith("020.png") else "blue"), w, h
    # The tower's bought attributes: the attribute's icon (a blade for attack, a shield for defence,
    # a star of life) and its name, as the attribute table names it.
    tower_attr = re.match(r"ui/(fanyi/)?brimhold/hpoot(3)?ui_(\d+)\.png$", lower)
    if tower_attr and bool(tower_attr.group(1)) == bool(tower_attr.group(2)):
        attr = int(tower_attr.group(3))
        if tower_attr.group(1):
            w, h = usual_size(use, (120, 30))
            return T.word(w, h, attribute_name(attr), P.GOLD), w, h
        w, h = usual_size(use, (80, 80))
        return T.icon(w, h, {1: "equip", 2: "badge", 3: "star"}.get((attr - 1) % 3 + 1, "star"), 4), w, h
    if lower.startswith("tx/tx_labyrinth_rooms/"):  # the maze walk's rooms and their open ways
        if base == "door":
            return T.maze_door(56, 90), 56, 90
        return T.maze_room(480, 290, base[len("room_"):]), 480, 290
    pick = re.match(r"ui/icon/tollgatepickicon/m(\d+)\.png$", lower)
    if pick:  # an older lair's stage in its pick list: the stage's foe, by the stage's icon id
        w, h = usual_size(use, (110, 110))
        return T.stage_monster(w, h, 0, 40 + int(pick.group(1)) % 20), w, h
    circle = re.match(r"ui/dojoui/dojoui_fazhen_(white|green|blue|purple|orange)\.png$", lower)
    if circle:  # a dojo slot's practice circle under its pet, in the colour of the slot's level
        level = ("white", "green", "blue", "purple", "orange").index(circle.group(1)) + 1
        w, h = usual_size(use, (170, 70))
        return T.practice_circle(w, h, P.QUALITY[level]), w, h
    if lower == "ui/generalui/icon/tap_mark.png":  # beside a "tap to continue" text
        w, h = usual_size(use, (40, 48))
        return T.tap_mark(w, h), w, h
    if lower.startswith("tx/tx_yindao/"):
        return (T.hand(72, 88), 72, 88) if base == "hand" else (T.ripple(90, 90), 90, 90)
    if base in ("image_duihao", "gou", "duihao"):  # the tick of a done day, a chosen cell or a chosen donation
        w, h = usual_size(use, (44, 44))
        return T.check(w, h, "check_cross"), w, h
    if base == "image_light":  # the light around a cell that can be taken now
        w, h = usual_size(use, (100, 100))
        return T.glow(w, h), w, h
    ground = re.match(r"battle/battlebg/(\d+)\.(?:jpg|png)$", lower)
    if ground:
        w, h = usual_size(use, (1024, 640))
        return T.battle_ground(w, h, battle_ground_look(int(ground.group(1)))), w, h
    effect = re.match(r"battle/skilleffs/[^/]+/(glow|spark)_(\w+)$", os.path.splitext(lower)[0])
    if effect:
        draw = T.effect_glow if effect.group(1) == "glow" else T.effect_spark
        return draw(120, 120, effect.group(2)), 120, 120
    words = tokens(base)
    marks = {"tianjia": lambda w, h: T.plus_mark(w, h), "shadow": T.shadow, "yinying": T.shadow,
             "roll": T.roller, "cap": T.roller, "juanzhou": T.roller, "select": T.select_ring,
             "xuanzhong": T.select_ring, "huidi": T.veil, "mengban": T.veil, "zhezhao": T.veil,
             "cover": T.veil, "mask": T.veil, "shengji": T.up_arrow, "new": lambda w, h: T.tag(w, h, "NEW"),
             "wenhao": lambda w, h: T.button(w, h, "normal", "blue", "help", round_=True),
             "skip": lambda w, h: T.tag(w, h, WORDS["skip"], P.BUTTONS["blue"][1])}
    for word, draw in marks.items():
        if word in words and "button" not in lower:
            w, h = usual_size(use, {"new": (30, 20), "skip": (96, 40)}.get(word, (60, 60)))
            return draw(w, h), w, h
    roman = re.match(r"breakthroughui_romanumber_(\d+)$", base)
    if roman:
        # A breakthrough level, as a Roman numeral (the name reads as a character map otherwise).
        w, h = usual_size(use, (50, 24))
        return T.word(w, h, ROMAN.get(int(roman.group(1)), roman.group(1)), P.GOLD), w, h
    if "charmap" in roles or use.glyphs or re.search(r"(_num|number_|ziti\d|_number)", base):
        w, h, first, *drawn = use.glyphs or (14, 20, "0")
        glyphs = drawn[0] if drawn else "".join(chr(ord(first) + i) for i in range(12))
        # A heal and a melee loss draw in green, a critical hit and a melee gain in red, an
        # amount in white.
        colour = P.GREEN if "zhiliao" in base or base == "number_green" else \
            "#ff6a3a" if "baoji" in base or base == "number_red" else \
            P.WHITE if "putong" in base or base == "number_amount" else P.GOLD
        return T.charmap(w, h, glyphs, colour=colour), w * len(glyphs), h

    if re.search(r"icon/(touxiang|cw_zhandou|zhandou|touxiangchu|touxiangbz|touxiangRound|head)".lower(), lower):
        # One size for every head, whichever layouts name it: screens that show a head at its own
        # size (the lineup editor's masters) would draw a head a small layout names smaller.
        w, h = 90, 90
        return T.head(w, h, model_of(use, name), round_="round" in lower), w, h
    if base.startswith("petrun"):
        # The player's pet walking the chapter map from stage to stage.
        w, h = usual_size(use, (90, 110))
        return T.figure(w, h, number_in(name)), w, h
    if "tips/figure_" in lower or lower.startswith("tx/nv/") or lower in ("girl.png", "boy.png"):
        # The player's own figure (also both sides of the versus clip, whose figures stand above
        # the names), drawn as the master's model: 6091 a boy, 6092 a girl.
        w, h = (180, 240) if "/" not in lower else usual_size(use, (240, 320))
        return T.figure(w, h, 6092 if "girl" in base else 6091), w, h
    if re.search(r"icon/(lihui|xuanren|quanshen|kapai)", lower):
        w, h = usual_size(use, (240, 320))
        return T.figure(w, h, model_of(use, name), card="kapai" in lower), w, h
    career = re.match(r"(?:heroui_word_class_|zhijie)(\d+)$", base)
    if career:
        # A career mark (the servant cards' and the church's): the career's first character.
        names = {1: "劍", 2: "槍", 3: "弓", 4: "騎", 5: "術", 6: "刺", 7: "狂"}
        w, h = usual_size(use, (40, 40))
        return T.word(w, h, names.get(int(career.group(1)), ""), P.GOLD), w, h
    grade = re.match(r"(masterui_word|lineup_word)_([a-z]+)$", base.lower())
    if grade:
        # A phase grade: its letter ("AP" reads A+).
        letter = grade.group(2).upper().replace("AP", "A+")
        w, h = usual_size(use, (60, 34))
        return T.word(w, h, letter, P.GOLD), w, h
    stage = re.match(r"ui/strategyui/spacecrackui/spacecrackui_rune_(\d+)\.png$", lower)
    if stage:  # a space-crack stage's rune, numbered
        w, h = usual_size(use, (64, 64))
        return T.rune(w, h, int(stage.group(1))), w, h
    if lower == "ui/strategyui/remainsui/remainsui_card_frame.png":  # the rim around a site card's picture
        w, h = usual_size(use, (312, 142))
        return T.rim(w, h), w, h
    if lower.startswith("ui/icon/scenes/"):  # a remains site's picture: a landscape of its own colours
        return T.background(360, 240, number_in(name)), 360, 240
    maze = re.match(r"ui/strategyui/labyrinthui/labyrinthui_icon_(\d+)\.png$", lower)
    if maze:  # a maze's card on the selection (its name stands above it): one of its rooms; 00 a closed maze
        number = int(maze.group(1))
        w, h = usual_size(use, (280, 260))
        return T.maze_room(w, h, ("deadend", "path", "fork", "treasure")[number % 4], "" if number else "未開放"), w, h
    site = re.match(r"ui/strategyui/remainsui/remainsui_word_name_(\d+)\.png$", lower)
    if site:  # a remains site's title: its name, by the site's picture number (st_explore icon_id)
        names = [row.get("name") for row in tables.get("st_explore", [])
                 if isinstance(row.get("icon_id"), int) and row["icon_id"] % 1000 == int(site.group(1))]
        words = next((n for n in names if isinstance(n, str)), "")
        w, h = usual_size(use, (200, 40))
        return T.word(w, h, words, P.GOLD), w, h
    if "fanyi/" in lower or name in PLACE_WORDS:
        words = (PLACE_WORDS.get(name) or WORDS.get(base) or skill_words(tables).get(base) or title_words(tables).get(base)
                 or buff_words(tables).get(base))
        board = re.match(r"ui/fanyi/activity/chongbang/(\d+)_\d+\.png$", lower)
        if not words and board:
            # A sprint tab's label names its ranking board, so the tabs tell the boards apart.
            words = SPRINT_BOARDS.get(int(board.group(1)), f"榜單{board.group(1)}")
        if "activity/huodong/" in lower:
            # An activity's introduction, shown over the home screen: a picture of its own with the
            # activity's name from its row, else what every limited activity is.
            words = words or (use.row or {}).get("name") or "限時活動"
            w, h = usual_size(use, (560, 360))
            return T.announcement(w, h, words, sum(map(ord, base))), w, h
        if not words:
            chapter = re.match(r"chapter_(\d+)", base)
            words = f"第{int(chapter.group(1))}章" if chapter else ""
        w, h = usual_size(use, (max(80, 30 * len(words or "xx") + 20), 40))
        return T.word(w, h, words or "", P.WHITE if "chenghao_little" in lower else P.GOLD), w, h
    if re.search(r"icon/(daoju|zhuangbei|baoju|morloball_icon|jineng|fuwen|huizhang|leveup_icon|skill|activityicon|"
                 r"department|helper|career)", lower):
        w, h = usual_size(use, (80, 80))
        return T.icon(w, h, item_kind(lower, use), quality_of(use, name), item_label(use)), w, h
    if re.search(r"chatui/(vip_frame|head_frame)", lower):
        # The rings drawn over a chat sender's head: hollow, so the head shows through.
        w, h = usual_size(use, (76, 76))
        return T.quality_frame(w, h, 5 if "vip" in lower else 3, filled=False), w, h
    if re.search(r"lineupui/lineup_basemap_(slot|master)\.png$", lower):
        # A lineup place a pet stands on, empty until one is put there: a sunken plate with a
        # faint plus, not a button face that reads as a blank button.
        w, h = usual_size(use, (100, 110))
        return T.empty_place(w, h), w, h
    if lower.endswith("generalui/frame/head_selected.png"):
        # The frame a picked head wears over its picture: a gold ring, hollow, so the head shows.
        w, h = usual_size(use, (98, 98))
        return T.selection_ring(w, h), w, h
    half = re.match(r"headui_(\d+)_(\d+)$", base)
    if "touxiangkuang" in lower and half:
        # A head's advance frame in two halves: _00 and _05 the upper half (05 ornamented), _01 to
        # _04 the lower half with the sub-step's marks.
        upper, step = int(half.group(1)), int(half.group(2))
        w, h = usual_size(use, (100, 60))
        top = step in (0, 5)
        return T.head_frame_half(w, h, upper % 8, top, 0 if top else step, ornament=step == 5), w, h
    grade = re.match(r"ui/generalui/daojukuang/shengjie(\d+)\.png$", lower)
    if grade:
        # An equipment frame by grade: the colour of the grade's quality, and as many pips along
        # its foot as the grade's place among the grades of that quality.
        w, h = usual_size(use, (90, 90))
        quality, step = grade_place(tables, int(grade.group(1)))
        return T.grade_frame(w, h, quality, step), w, h
    if re.search(r"(daojukuang|touxiangkuang|heroui_frame|quality|pinzhi|cardback)", lower):
        w, h = usual_size(use, (90, 90))
        quality = number_in(name) if "touxiangkuang" not in lower else int(re.findall(r"\d+", base)[0] or 1) if re.findall(r"\d+", base) else 1
        return T.quality_frame(w, h, quality % 8, filled="basemap" in lower or "cardback" in lower), w, h
    # A tab picture a check box shows when chosen is drawn as the chosen tab (below), not a tick.
    tab_picture = re.search(r"(tab|yeqian|fenye|biaoqian)", base)
    if not tab_picture and ("check" in roles or "check_selected" in roles or "check_disabled" in roles or "check_cross" in roles):
        role = next(r for r in ("check_cross", "check_disabled", "check_selected", "check") if r in roles)
        w, h = usual_size(use, (40, 40))
        if "switch" in base:
            return T.switch(w, h, on=role == "check_selected"), w, h
        return T.check(w, h, role), w, h
    if re.search(r"(redpoint|red_point|hongdian|reddot|tishi_dian)", lower) or base in ("red", "dian"):
        w, h = usual_size(use, (22, 22))
        return T.red_dot(w, h), w, h
    if re.search(r"(star|xingxing|xing_)", base):
        w, h = usual_size(use, (32, 32))
        return T.star(w, h, lit=not re.search(r"(dark|an|empty|hui|gray|_0$|bg)", base)), w, h
    if re.search(r"(lock|suo)", base):
        w, h = usual_size(use, (40, 40))
        return T.lock(w, h), w, h
    if re.search(r"(chest|baoxiang|box)", base):
        w, h = usual_size(use, (80, 80))
        # "_2" is the opened state of a chest ("icon_xiaobaoxiang_2"); a row of chests numbered one
        # to four ("chest_1" to "chest_4") are all closed.
        opened = bool(re.search(r"(open|kai|light|_2)", base)) and not re.fullmatch(r"chest_\d", base)
        return T.chest(w, h, opened=opened, glow="glow" in base), w, h
    currencies = [("coin", {"gold", "jinbi", "coin", "tongqian"}), ("diamond", {"diamond", "zuanshi", "zuan"}),
                  ("energy", {"tili", "energy", "power"}), ("spirit", {"jl", "jingli"})]
    if "button" not in lower and "bar" not in words:
        for kind, names in currencies:
            if {w.lower() for w in words} & names and "icon" in lower + " ".join(words):
                w, h = usual_size(use, (36, 36))
                return T.currency(w, h, kind), w, h
    if re.search(r"(gold|jinbi|coin|diamond|zuanshi|tili|energy|endurance)", base) and "button" not in lower:
        w, h = usual_size(use, (36, 36))
        return T.currency(w, h, "coin" if re.search(r"(gold|jinbi|coin)", base) else
                          "diamond" if re.search(r"(diamond|zuanshi)", base) else "energy"), w, h
    if "bar_fill" in roles or "LoadingBar" in use.kinds or re.search(r"(progress|jindu|xuetiao|_bar|bar_|exp_)", base):
        w, h = usual_size(use, (300, 20))
        trough = bool(re.search(r"(bg|di|bottom|back|kuang|frame)", base)) and "bar_fill" not in roles \
            and "LoadingBar" not in use.kinds
        colour = P.RED if re.search(r"(boss|hp|life|xue)", base) else P.GREEN
        # A fill named by its colour takes it: bars of one row told apart by colour (healing,
        # damage dealt, damage taken) must not all come out green.
        if re.search(r"(^|_)(red|hong)($|_)", base):
            colour = P.RED
        elif re.search(r"(^|_)(blue|lan)($|_)", base):
            colour = P.QUALITY[3]
        elif re.search(r"(^|_)(yellow|huang)($|_)", base):
            colour = P.GOLD
        return T.bar(w, h, not trough, colour), w, h
    if re.search(r"(tab|yeqian|fenye|biaoqian)", base):
        w, h = usual_size(use, (120, 48))
        return T.tab(w, h, selected=bool(re.search(r"(select|_2|on|light|xuanzhong|press)", base))), w, h
    if roles & {"button", "button_pressed", "button_disabled"} or "Button" in use.kinds or \
            re.search(r"(button|btn|anniu)", lower):
        w, h = usual_size(use, (140, 56))
        mark = button_mark(base)
        square = abs(w - h) < 4
        if mark == "close":
            # A red plate with its cross: many close buttons carry no title, and a "×" title falls on
            # the drawn cross.
            return T.button(w, h, button_state(use, base), "red", "close", round_=square), w, h
        return T.button(w, h, button_state(use, base), button_colour(base), mark, round_=mark is not None and square), w, h
    if re.search(r"(arrow|jiantou|zhankai|shouqi)", base):
        w, h = usual_size(use, (48, 36))
        return T.arrow(w, h), w, h
    if re.search(r"(line|xian|fenge)", base):
        w, h = usual_size(use, (400, 6))
        return T.divider(w, h), w, h
    play = re.match(r"ui/otherpk/tile_(copy_of_day|jjc|copy_of_elite|xunbao|fjz|weijiao|bht)\.png$", lower)
    if play:  # a tile of the play hub: its mode's scene, the name and locked text along its foot
        modes = {"copy_of_day": "daily", "jjc": "arena", "copy_of_elite": "elite", "xunbao": "treasure",
                 "fjz": "counter", "weijiao": "assault", "bht": "tower"}
        w, h = usual_size(use, (200, 400))
        return T.play_tile(w, h, modes[play.group(1)]), w, h
    card = re.match(r"(playmethod|assault|bossfight|labyrinth|remains|spacecrack|trials)_picture$", base)
    if card:  # a strategy mode's card: the mode's own scene
        w, h = usual_size(use, (300, 250))
        return T.mode_card(w, h, card.group(1)), w, h
    illustrated = re.match(r"(\w+?)_(picture|banner)$", base)
    if illustrated:
        # The strategy hub's mode cards and banners: each mode its own scene and sign.
        signs = {"playmethod": "equip", "assault": "skill", "bossfight": "badge", "labyrinth": "ball",
                 "remains": "gem", "spacecrack": "spirit", "trials": "star"}
        w, h = usual_size(use, (300, 250))
        return T.illustration(w, h, sum(map(ord, base)), signs.get(illustrated.group(1), "star")), w, h
    w, h = usual_size(use, (0, 0))
    # A frame is a panel however large a popup stretches it, never a scene.
    big = (w * h >= 600 * 360 and "/frame/" not in lower) or \
        (not use.sizes and re.search(r"(^bg|_bg|beijing|background|ditu|scene|map)", base))
    if big or lower.startswith(("battle/", "maps/", "ui/maps/")):
        w, h = (w, h) if w and h else (1024, 640)
        return T.background(w, h, NIGHT_SCENE if base in NIGHT_GROUNDS else scene_of(name)), w, h
    w, h = (w, h) if w and h else (200, 120)
    # Row plates whose layouts write pale words on them (the arena's rows, the league's skill rows)
    # are dark, like the panels they sit on; other plates, cells and papers are light.
    if base in OWN_ROWS:
        w, h = OWN_ROWS[base] or (w, h)
        return T.panel(w, h, own=True), w, h
    light = bool(re.search(r"(di|cell|item|tiao|paper|zhi|list)", base)) and base not in DARK_ROWS
    return T.panel(w, h, light), w, h
