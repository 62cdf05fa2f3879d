"""Every picture name the client refers to, with what is known of its use.

Three sources, read the way the client reads them:
- layouts (res/layouts/**/*.json): the picture keys of each node kind (engine/layout/FORMAT.md),
  with the node's size, kind and, for character maps, the glyph size and first character;
- the client's code (src/**): quoted picture names, and printf patterns ("UI/icon/daoju/%d.png")
  filled with the table rows the code fills them with (PATTERN_ROWS below);
- tables (res/data/st_*.json): cells that hold a whole picture name.

A name is relative to the resource folder res/, as the client's search paths resolve it.
"""
import glob
import json
import os
import re
from dataclasses import dataclass, field

# Layout keys that hold a picture, by the role the picture plays.
PICTURE_KEYS = {
    "image": "image", "backgroundImage": "panel",
    "normal": "button", "pressed": "button_pressed", "disabled": "button_disabled",
    "background": "check", "backgroundSelected": "check_selected", "cross": "check_cross",
    "backgroundDisabled": "check_disabled", "crossDisabled": "check_cross",
    "charMap": "charmap", "bar": "slider_bar", "progressBar": "bar_fill", "ball": "slider_ball",
}


@dataclass
class Use:
    roles: set = field(default_factory=set)    # PICTURE_KEYS values, "code", "table"
    kinds: set = field(default_factory=set)    # node kinds (name prefixes) that show it
    sizes: list = field(default_factory=list)  # (w, h) of the nodes that show it
    glyphs: tuple = None                       # character maps: (w, h, first character)
    nine_slice: bool = False
    row: dict = None                           # the table row a pattern was filled from


# Pictures the code names by a constant it joins with a number (the ranking boards' column words).
# The leader's and the partner's marks of a joint skill ("UI/gonggong/a4" + (4 + 1 or 2)).
CODE_NAMES = [f"UI/fanyi/renwu_vip_paihang/hpphui_zi{n}.png" for n in range(1, 10)] + \
    ["UI/gonggong/a45.png", "UI/gonggong/a46.png"]

# Character maps whose glyphs are not the characters they stand for, and those the code builds
# labels on: (glyph width, height, first character, the glyphs as drawn). The battle numbers draw
# their sign characters "." and "/" as "-" and "+", the power gain its "/" as "+" ("/53" reads
# "+53"); the anger count draws its "." as the times sign it reads as ("×5"); the melee
# record's changes draw "." and "/" as "+" and "-" (".20" reads "+20", "/15" "-15").
CODE_CHARMAPS = {
    "UI/GeneralUI/number/number_power.png": (30, 40, "/", "+0123456789"),
    "UI/Fight/ziti2.png": (12, 16, ".", "×/0123456789"),
    "UI/fanyi/zi/fight_number_putonggongji.png": (34, 37, ".", "-+0123456789"),
    "UI/fanyi/zi/fight_number_baoji.png": (34, 37, ".", "-+0123456789"),
    "UI/fanyi/zi/fight_number_zhiliao.png": (34, 37, ".", "-+0123456789"),
    "UI/fanyi/zi/recv_number.png": (34, 37, ".", "-+0123456789"),
    "UI/StrategyUI/number_green.png": (14, 20, ".", "+-0123456789"),
    "UI/StrategyUI/number_red.png": (14, 20, ".", "+-0123456789"),
}


def node_kind(name):
    match = re.match(r"([A-Za-z]+)_", name or "")
    return match.group(1) if match else ""


class Census:
    def __init__(self, root):
        self.root = root
        self.uses = {}
        self.armature_files = set()  # armature descriptions the layouts name

    def use(self, name):
        name = name.strip().lstrip("/")
        if name.startswith("res/"):
            name = name[4:]
        return self.uses.setdefault(name, Use())

    # Layouts ---------------------------------------------------------------------------------
    def read_layouts(self):
        for path in sorted(glob.glob(os.path.join(self.root, "res/layouts/**/*.json"), recursive=True)):
            with open(path, encoding="utf-8") as f:
                try:
                    self._walk_node(json.load(f))
                except ValueError:
                    continue  # the layout checks report it

    def _walk_node(self, value, node=None):
        if isinstance(value, list):
            for item in value:
                self._walk_node(item, node)
            return
        if not isinstance(value, dict):
            return
        if "name" in value and ("children" in value or "kind" in value or "position" in value or "size" in value):
            node = value
        if isinstance(value.get("file"), str) and value.get("armature") and value["file"].endswith(".json"):
            self.armature_files.add(value["file"])
        for key, item in value.items():
            role = PICTURE_KEYS.get(key)
            if role and isinstance(item, str) and re.search(r"\.(png|jpg)$", item):
                use = self.use(item)
                use.roles.add(role)
                if node is not None:
                    use.kinds.add(node.get("kind") or node_kind(node.get("name")))
                    size = node.get("size")
                    if isinstance(size, list) and len(size) == 2 and size[0] and size[1]:
                        use.sizes.append((float(size[0]), float(size[1])))
                    if node.get("nineSlice"):
                        use.nine_slice = True
                    if role == "charmap":
                        item_size = node.get("itemSize") or [14, 20]
                        use.glyphs = (int(item_size[0]), int(item_size[1]), node.get("startChar") or "0")
            else:
                self._walk_node(item, node)

    # Code ------------------------------------------------------------------------------------
    def read_code(self, tables):
        literal = re.compile(r'"([^"\s%<>]+\.(?:png|jpg))"')
        pattern = re.compile(r'"([^"\s]*%[0-9]*[ds][^"\s]*\.(?:png|jpg))"')
        # A name joined from a literal, what lies between (calls with quoted arguments among it)
        # and its extension: "UI/icon/leveup_icon/" + row.text("id") + ".png".
        joined = re.compile(r'"((?:UI|TX|battle)/[^"\s]*)"\)?\s*\+(?:[^;\n"]|"[^"\n]*")*?"(\.(?:png|jpg))"')
        for path in sorted(glob.glob(os.path.join(self.root, "src/**/*.*"), recursive=True)):
            if not path.endswith((".cpp", ".h")):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for match in literal.finditer(text):
                self.use(match.group(1)).roles.add("code")
            for match in pattern.finditer(text):
                self.fill_pattern(match.group(1), tables)
            for match in joined.finditer(text):
                self.fill_pattern(match.group(1) + "%s" + match.group(2), tables)

    def fill_pattern(self, pattern, tables):
        # "UI/%s/..." picks the folder of the platform: the desktop client reads "TollgateUI" for
        # the player's figure and "icon" for every other picture.
        if pattern.startswith("UI/%s/tips/figure_"):
            pattern = "UI/TollgateUI/" + pattern[len("UI/%s/"):]
        elif pattern.startswith("UI/%s/"):
            pattern = "UI/icon/" + pattern[len("UI/%s/"):]
        for prefix, rows in PATTERN_ROWS:
            if pattern.startswith(prefix):
                for value, row in rows(tables):
                    name = fill(pattern, value)
                    if name:
                        use = self.use(name)
                        use.roles.add("code")
                        use.row = use.row or row
                return

    # Tables ----------------------------------------------------------------------------------
    def read_tables(self, tables):
        for table, rows in tables.items():
            for row in rows:
                for value in row.values():
                    if isinstance(value, str) and re.fullmatch(r"(UI|TX|battle)/[^\s]+\.(png|jpg)", value):
                        use = self.use(value)
                        use.roles.add("table")
                        use.row = use.row or row


    # Armature descriptions --------------------------------------------------------------------
    def read_armatures(self):
        """Display pictures of the animation descriptions (engine/anim/FORMAT.md): relative to the
        description's folder, or from the resource root when they start with "/"."""
        res = os.path.join(self.root, "res")
        paths = glob.glob(os.path.join(res, "**/*.ExportJson"), recursive=True)
        paths += glob.glob(os.path.join(res, "anim/*.json"))
        paths += [os.path.join(res, name) for name in self.armature_files if os.path.isfile(os.path.join(res, name))]
        for path in sorted(set(paths)):
            try:
                with open(path, encoding="utf-8") as f:
                    description = json.load(f)
            except ValueError:
                continue
            folder = os.path.relpath(os.path.dirname(path), res)
            for armature in description.get("armatures", []) if isinstance(description, dict) else []:
                for bone in armature.get("bones", []):
                    for display in bone.get("displays", []):
                        if isinstance(display, str) and display:
                            name = display[1:] if display.startswith("/") else os.path.normpath(os.path.join(folder, display))
                            self.use(name).roles.add("armature")


def fill(pattern, value):
    """Fills every printf field of `pattern` with `value` (a tuple fills them in turn)."""
    values = list(value) if isinstance(value, tuple) else None
    out = []
    pos = 0
    for match in re.finditer(r"%(0?\d*)([ds])", pattern):
        out.append(pattern[pos:match.start()])
        item = values.pop(0) if values is not None else value
        if match.group(2) == "d":
            if not isinstance(item, int):
                return None
            out.append(("%" + match.group(1) + "d") % item)
        else:
            out.append(str(item))
        pos = match.end()
    out.append(pattern[pos:])
    return "".join(out)


def load_tables(root):
    tables = {}
    for path in glob.glob(os.path.join(root, "res/data/st_*.json")):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        if isinstance(data, list):
            tables[os.path.basename(path)[:-5]] = [row for row in data if isinstance(row, dict)]
    return tables


def column(table, *names, keep=lambda v: isinstance(v, int) and v > 0):
    """Rows of `table` by the values of its columns `names`: [(value, row)], each value once."""
    def rows(tables):
        seen = {}
        for row in tables.get(table, []):
            for name in names:
                value = row.get(name)
                if keep(value) and value not in seen:
                    seen[value] = row
        return sorted(seen.items(), key=lambda item: str(item[0]))
    return rows


def joined(*sources):
    def rows(tables):
        seen = {}
        for source in sources:
            for value, row in source(tables):
                seen.setdefault(value, row)
        return sorted(seen.items(), key=lambda item: str(item[0]))
    return rows


def numbers(*values):
    return lambda tables: [(v, None) for v in values]


def words(*values):
    return lambda tables: [(v, None) for v in values]


def text_column(table, name):
    return column(table, name, keep=lambda v: isinstance(v, str) and re.fullmatch(r"[A-Za-z0-9_]+", v or "") is not None)


SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "app")


def battle_kind_backgrounds(tables):
    """The backgrounds the battle kinds name in the code rather than in a table: the ids of
    Define.h (`...BackgroundId = n`, and the tower's three from its rule), and the battle record's
    default."""
    ids = set()
    try:
        with open(os.path.join(SOURCE, "records", "DataCenter", "Define.h"), encoding="utf-8") as f:
            define = f.read()
        ids.update(int(n) for n in re.findall(r"\b\w+BackgroundId\s*=\s*(\d+)", define))
        tower = re.search(r"TowerBackgroundId\(int index\).*?index\s*<=\s*(\d+)\s*\?\s*(\d+)\s*\+\s*index", define, re.S)
        if tower:
            ids.update(int(tower.group(2)) + k for k in range(1, int(tower.group(1)) + 1))
        with open(os.path.join(SOURCE, "records", "Tollgate", "CFightData.h"), encoding="utf-8") as f:
            ids.update(int(n) for n in re.findall(r"kDefaultBackground\s*=\s*(\d+)", f.read()))
    except OSError:
        pass
    return [(n, None) for n in sorted(ids)]

ITEMS = joined(column("st_prop", "icon_id", "config_id"), column("st_chip", "iconID"),
               column("st_learn", "icon_id"), column("st_mission", "icon_config_id"),
               column("st_lottery", "res_1", "res_2", "res_3"))
# Masters of the earlier hero design share the pets' portrait, head and body folders.
PETS = joined(column("st_hero", "icon_id"), column("st_lair", "icon_id"), column("st_limit_gate", "icon_id"),
              column("st_hero_combination", "icon"), column("st_monster", "icon_id", "model_id"),
              column("st_master", "icon_id"))

# Which rows fill which printf pattern of the code, by the pattern's leading text. The first
# match wins, so longer prefixes come first.
PATTERN_ROWS = [
    ("UI/icon/daoju/", ITEMS),
    ("UI/icon/zhuangbei/", joined(column("st_equip", "icon_id"), column("st_equip_wakeup", "icon_id"))),
    # A skill's icon is named by its learnt skill's row first: the servant's skill list shows
    # st_learn's icon_id beside that row's name, and a battle skill may share the number.
    ("UI/icon/jineng/", joined(column("st_learn", "icon_id"), column("st_natural_tree", "icon_id"),
                               column("st_hero_skill", "config_id"))),
    ("UI/icon/baoju/", column("st_treasure", "icon_id", "config_id")),
    ("UI/icon/morloball_icon/", column("st_morlball", "icon_id")),
    ("UI/icon/department/", numbers(1, 2, 3, 4)),
    ("UI/League/league_", numbers(1, 2, 3, 4)),
    ("UI/icon/fuwen/", numbers(1, 2, 3, 4, 5, 6)),
    ("UI/icon/huizhang/", column("st_badge", "chapter")),
    # The achievements' badges by row, and the pictures of the ways to get things and grow.
    ("UI/icon/leveup_icon/", joined(column("st_mission", "achievement_config_id"),
                                    words("fubentiaozhan", "ganjizhan", "duobao", "nengliangqiu", "zhuangbei", "baoju",
                                          "juedingbaoxiang", "tiaozhanshengshou", "niudanji", "dianjinshou_n"))),
    ("UI/GeneralUI/daojukuang/%s", text_column("st_head_icon_frame", "asset")),
    ("UI/DojoUI/DojoUI_%s", lambda t: [(f"{kind}_{colour}", None) for kind in ("fazhen", "frame")
                                       for colour in ("white", "green", "blue", "purple", "orange")]),
    ("UI/fanyi/playermessage/zi_", column("st_title", "type")),
    ("UI/icon/ActivityIcon/", column("st_activity", "type")),
    ("UI/icon/TollgatePickIcon/", column("st_chapter", "icon_id", "config_id")),
    ("UI/fubendao/land/", column("st_chapter", "icon_id")),
    ("UI/icon/kapai/", PETS), ("UI/icon/lihui/", PETS), ("UI/icon/xuanren/", PETS),
    ("UI/icon/quanshen/", PETS), ("UI/icon/zhandou/", PETS), ("UI/icon/touxiangchu/", PETS),
    ("UI/icon/touxiangRound/", PETS), ("UI/icon/touxiangbz/", PETS), ("UI/icon/touxiang/", PETS),
    # The battle heads double as the story portraits (st_story.arg3); 6091, 6092: the master as boy, girl.
    ("UI/icon/cw_zhandou/", joined(PETS, column("st_story", "arg3"), numbers(6091, 6092))),
    ("UI/TollgateUI/tips/figure_", lambda t: [("boy", None), ("girl", None)]),
    ("UI/fanyi/skill/", text_column("st_hero_skill", "icon_zi")),
    ("UI/fanyi/zi/", joined(text_column("st_buff", "special_show"),
                            lambda t: [(w, None) for w in ("word_09", "word_10", "word_11", "miss", "block",
                                                             "recv", "recv_number")])),
    ("UI/fanyi/playermessage/Chenghao", text_column("st_title", "asset")),
    # The limited activities' names by their type: the table's rows and the types the server opens.
    ("UI/fanyi/Activity/huodong/", joined(column("st_activity", "type"), numbers(*range(1, 31)))),
    ("UI/fanyi/Activity/chongbang/", lambda t: [((c, w), None) for c in (1, 2, 3) for w in (1, 2)]),
    ("UI/JJC/hpjjcui_biao", numbers(1, 2, 3, 4)),  # the places' badges, 4 for the rest
    ("UI/fubendao/pass_", numbers(1, 2, 3)),  # a chapter's pass mark by its kind
    ("UI/buzhentu/hpwmui_di", numbers(*range(1, 8), 15)),  # head frames by quality, 15 a reinforcement
    ("UI/StrategyUI/LabyrinthUI/LabyrinthUI_icon_", numbers(*range(0, 6))),  # the mazes' cards, 0 closed
    ("UI/fanyi/Activity/0", numbers(1, 2, 4)),
    ("UI/fanyi/Activity/hphdqiandao3ui_zi", numbers(1, 2, 3)),  # the meals' names  # the activity window's banner by its style
    ("UI/fanyi/tollgateUI/chapter_", numbers(*range(1, 36))),
    ("UI/GeneralUI/daojukuang/Equipment_", numbers(*range(0, 8))),
    ("UI/GeneralUI/daojukuang/baseMap_", numbers(*range(0, 8))),
    ("UI/GeneralUI/daojukuang/baoju", numbers(*range(1, 7))),
    # The equipment frames by grade, up to the highest grade of the rank-up table.
    ("UI/GeneralUI/daojukuang/shengjie", column("st_equip_upgrade", "grade")),
    ("UI/GeneralUI/daojukuang/", lambda t: []),
    ("UI/GeneralUI/touxiangkuang/HeadUI_", lambda t: [((u, l), None) for u in range(1, 8) for l in range(0, 6)]),
    ("UI/GeneralUI/zhijie/", numbers(*range(1, 8))),
    ("UI/GeneralUI/CardBack/", numbers(1, 2, 3, 4)),
    ("UI/HeroUI/BreakthroughUI/", numbers(*range(1, 11))),
    ("UI/HeroUI/HeroUI_frame_", numbers(*range(1, 8))),
    ("UI/HeroUI/HeroUI_word_class_", numbers(*range(1, 8))),
    ("UI/HeroUI/InfoUI/", numbers(*range(1, 8))),
    ("UI/PayUI/", column("st_pay", "config_id")),
    ("UI/DailyCopyUI/DailyCopy_icon_difficulty_", numbers(*range(1, 7))),
    ("UI/Maps/copy_island_", numbers(*range(1, 36))),
    ("UI/AssociationUI/AssociationUI_baseMap_associationIcon_", numbers(*range(1, 11))),
    # The maze cards' pictures: mazes 1 to 3, and 00 for a closed one.
    ("UI/StrategyUI/LabyrinthUI/LabyrinthUI_icon_", numbers(0, 1, 2, 3)),
    # The remains sites' pictures and titles, by their st_explore icon_id (the titles by its last digits).
    ("UI/icon/Scenes/", column("st_explore", "icon_id")),
    ("UI/StrategyUI/RemainsUI/RemainsUI_word_name_", lambda t: [(row["icon_id"] % 1000, row) for row in t.get("st_explore", [])
                                                                 if isinstance(row.get("icon_id"), int)]),
    # The war map's owner frames: forts 2, 3, 4, 6, 7, 8 in the blue or the red camp's colour.
    ("UI/AssociationUI/AssociationUI_baseMap_building_%02d_frame_", lambda t: [((b, s), None) for b in (2, 3, 4, 6, 7, 8)
                                                                             for s in ("blue", "red")]),
    ("UI/AssociationUI/AssociationUI_baseMap_building_", lambda t: [((b, s), None) for b in range(1, 7)
                                                                    for s in ("normal", "select")]),
    ("UI/RankListUI/RankUI_button_", lambda t: [((n, s), None) for n in range(1, 13) for s in ("normal", "press")]),
    ("UI/MasterUI/MasterUI_word_", lambda t: [(c, None) for c in ("A", "AP", "B", "C", "D", "E", "F", "S")]),
    ("UI/LineupUI/LineUp_word_", lambda t: [(c, None) for c in ("A", "AP", "B", "C", "D", "E", "F", "S")]),
    # The tower's attribute offers: attack, defence and life, whole and as a share.
    ("UI/Brimhold/hpootui_", numbers(*range(1, 7))), ("UI/fanyi/Brimhold/hpoot3ui_", numbers(*range(1, 7))),
    # A boss bar layer takes one of its ten colours (BossHPBar::MAX_HP_COUNT).
    ("UI/zhandouUI/boss_life_progressBar", numbers(*range(1, 11))),
    # Battle backgrounds: a stage's `icon_id`, and the league battles' own background.
    # Every battle's ground: the stages', the daily stages', the counter-attack's and the kinds' own.
    ("battle/BattleBg/", joined(column("st_tollgate", "icon_id"), column("st_daily_tollgate", "scene_id"),
                                column("st_fight_back", "bg"), battle_kind_backgrounds)),
    ("battle/elitebg/", column("st_tollgate", "icon_id")),
]


def census(root):
    tables = load_tables(root)
    found = Census(root)
    found.read_layouts()
    found.read_code(tables)
    found.read_tables(tables)
    found.read_armatures()
    for name in CODE_NAMES:
        found.use(name).roles.add("code")
    for name, glyphs in CODE_CHARMAPS.items():
        use = found.use(name)
        use.roles.add("charmap")
        use.glyphs = glyphs
    return found.uses, tables
