"""Generated armatures (format: engine/anim/FORMAT.md) whose pictures the art build then draws:

- TX/TX_yindao: the tutorial's pointing hand. Bones "ring" (the tap ripple under the finger
  tip, at the armature's origin) and "hand" (the hand, its finger tip at the origin); the one
  movement "TX_yindao" loops a tap of a second: the hand presses in, the ripple spreads.

- battle/skilleffs/<name>: one armature per row of st_skill_state, named by its `name`, with
  the movements the battle plays on it, each as long as the frames the row gives it: "xuli"
  (the charge, `readytime`), "guiji" (the flight, `flytime`, looping), "mingzhong" (the hit,
  `interval`), "dimian" and "tiankong" (the ground and sky marks, `interval`). The battle never
  waits for them, so their lengths change no timing; they only show what happens, in the time
  the row gives it, at 30 frames a second like the table's frames.
- TX/TX_tujian_baozha: the burst over the battle HUD's handbook button (handbook_burst).
- TX/TX_dajia: the blow of a friend's help on a counter-attack territory (riot_beat).
- TX/TX_association_tombstone, TX/TX_association_ladybird, TX/TX_association_fight: the
  association's beaten stage, the war map's crawling ladybird and a war fight (association).
- TX/TX_general_arrow: the arrow that points down at a place, bobbing (general_arrow).
- TX/TX_Labyrinth_01 to 03: the maze walk's nodes, one room picture per node kind (mazes).
- TX/TX_meteor, TX/TX_spaceCrack: the remains map's meteors and the space crack's rune circle.
- TX/TX_church_lizi: the sparks over a church enhancement bar (church_bar_sparks).
- TX/nv: the new player's figure on the gender page, the boy or the girl (hero_choice).
- JJC/VS/VS: the versus clip before a player battle (versus). Bones "Layer3" (the attacker's
  figure, left) and "Layer2" (the defender's, right) carry no pictures: the screen gives each the
  girl's and the boy's figure. The "vs" bone is the VS mark between them. Movements "vs_2" (the
  attacker moves first) and "vs" (the defender does): the mark lands and the side that moves
  first steps forward; a second each, as long as the stand-in they replace.
- TX/TX_remains_fire, TX/TX_remains_openBox, TX/TX_remains_search, TX/TX_strategy_chest,
  TX/TX_strategy_portal, TX/TX_star_middle, TX/TX_labyrinth_star: the remains chests' flames
  and opening, a site's search and its finding, the maze's and the trial tower's chest, the
  maze's way out, and the stars of a site's quality and of a team's or a maze's difficulty
  (strategy_props); TX/TX_daluandou_search, the melee arena's turning search wheels (melee_search).

Written into res/ next to the committed armatures; the output is the same on every run.
"""
import json
import math
import os

FPS = 30


def key(frame, **pose):
    return dict(frame=frame, **pose)


def write(path, description):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(description, ensure_ascii=False, indent=1) + "\n"
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def tutorial_hand(root):
    name = "TX_yindao"
    bones = [
        {"name": "ring", "x": 0, "y": 0, "z": 0, "opacity": 0, "displays": ["ring.png"]},
        # The picture's finger tip sits at its top-left quarter; the bone puts the tip on the origin.
        {"name": "hand", "x": 26, "y": -34, "z": 1, "displays": ["hand.png"]},
    ]
    movement = {"name": name, "frames": FPS, "loop": True, "tracks": {
        "hand": [key(0, x=26, y=-34, scaleX=1, scaleY=1), key(8, x=20, y=-26, scaleX=0.92, scaleY=0.92),
                 key(14, x=20, y=-26, scaleX=0.92, scaleY=0.92), key(FPS - 1, x=26, y=-34, scaleX=1, scaleY=1)],
        "ring": [key(0, opacity=0, scaleX=0.3, scaleY=0.3), key(8, opacity=230, scaleX=0.5, scaleY=0.5),
                 key(22, opacity=0, scaleX=1.3, scaleY=1.3), key(FPS - 1, opacity=0, scaleX=0.3, scaleY=0.3)]}}
    write(os.path.join(root, "res/TX", name, name + ".ExportJson"),
          {"frameRate": FPS, "armatures": [{"name": name, "bones": bones, "movements": [movement]}]})


# The skill's colour, by the words of its name; the rest take gold.
SKILL_COLOURS = {"heal": "green", "light": "green", "soul": "purple", "meteor": "red", "fire": "red",
                 "arrow": "blue", "water": "blue"}


def skill_colour(name):
    for word, colour in SKILL_COLOURS.items():
        if word in name:
            return colour
    return "gold"


def skill_effects(root):
    with open(os.path.join(root, "res/data/st_skill_state.json"), encoding="utf-8") as f:
        rows = json.load(f)
    for row in rows:
        name = row.get("name")
        if not isinstance(name, str) or not name.replace("_", "").isalnum():
            continue
        colour = skill_colour(name)
        frames = lambda column, least=1: max(least, int(row.get(column) or 0))  # noqa: E731
        hit, ready, fly = frames("interval", 8), frames("readytime", 4), frames("flytime", 4)
        bones = [
            {"name": "glow", "x": 0, "y": 0, "z": 0, "display": -1, "displays": ["glow_%s.png" % colour]},
            {"name": "spark", "x": 0, "y": 0, "z": 1, "display": -1, "displays": ["spark_%s.png" % colour]},
        ]
        movements = [
            {"name": "xuli", "frames": ready, "tracks": {"glow": [
                key(0, display=0, scaleX=0.3, scaleY=0.3, opacity=120),
                key(ready - 1, scaleX=1.1, scaleY=1.1, opacity=255)]}},
            {"name": "guiji", "frames": fly, "loop": True, "tracks": {"spark": [
                key(0, display=0, rotation=0, scaleX=0.8, scaleY=0.8), key(fly - 1, rotation=180, scaleX=1, scaleY=1)]}},
            {"name": "mingzhong", "frames": hit, "tracks": {"spark": [
                key(0, display=0, scaleX=0.4, scaleY=0.4, opacity=255),
                key(hit - 1, scaleX=1.3, scaleY=1.3, rotation=45, opacity=0)]}},
            {"name": "dimian", "frames": hit, "tracks": {"glow": [
                key(0, display=0, scaleX=0.5, scaleY=0.2, opacity=230), key(hit - 1, scaleX=1.6, scaleY=0.5, opacity=0)]}},
            {"name": "tiankong", "frames": hit, "tracks": {"glow": [
                key(0, display=0, y=120, scaleX=0.6, scaleY=0.6, opacity=230), key(hit - 1, y=0, scaleX=1.2, scaleY=1.2,
                                                                                   opacity=0)]}},
        ]
        write(os.path.join(root, "res/battle/skilleffs", name, name + ".ExportJson"),
              {"frameRate": FPS, "armatures": [{"name": name, "bones": bones, "movements": movements}]})
def burst(root, name, movement_name):
    """A burst played once in two thirds of a second: bones "Layer1" (a ring that spreads) and
    "Layer2" (a star flash that turns and fades)."""
    bones = [
        {"name": "Layer1", "x": 0, "y": 0, "z": 0, "opacity": 0, "displays": ["ring.png"]},
        {"name": "Layer2", "x": 0, "y": 0, "z": 1, "opacity": 0, "displays": ["flash.png"]},
    ]
    end = FPS * 2 // 3
    movement = {"name": movement_name, "frames": end, "loop": False, "tracks": {
        "Layer1": [key(0, opacity=230, scaleX=0.3, scaleY=0.3), key(end - 1, opacity=0, scaleX=1.6, scaleY=1.6)],
        "Layer2": [key(0, opacity=255, scaleX=0.6, scaleY=0.6, rotation=0),
                   key(end // 2, opacity=200, scaleX=1.2, scaleY=1.2, rotation=30),
                   key(end - 1, opacity=0, scaleX=0.4, scaleY=0.4, rotation=60)]}}
    write(os.path.join(root, "res/TX", name, name + ".ExportJson"),
          {"frameRate": FPS, "armatures": [{"name": name, "bones": bones, "movements": [movement]}]})


def handbook_burst(root):
    """TX/TX_tujian_baozha: the burst over the battle HUD's handbook button when a newly met
    pet's flight arrives (the bone stage 30002 fades out its flash); movement "baozha"."""
    burst(root, "TX_tujian_baozha", "baozha")


def riot_beat(root):
    """TX/TX_dajia: the blow that puts down a riot on a friend's territory; movement "dajia"."""
    burst(root, "TX_dajia", "dajia")
# The ladybird's crawls over the war map: each a path of offsets from where it sits, with the
# heading it crawls in (degrees clockwise from the right), one crawl per movement "pa1".."pa8".
LADYBIRD_CRAWLS = [
    [(0, 0), (40, 10), (80, -10), (120, 0)],
    [(0, 0), (20, 40), (10, 80), (30, 120)],
    [(0, 0), (-40, 20), (-70, 0), (-110, 20)],
    [(0, 0), (30, -30), (70, -40), (90, -80)],
    [(0, 0), (50, 30), (60, 70), (110, 80)],
    [(0, 0), (-20, -40), (10, -80), (-10, -120)],
    [(0, 0), (60, 0), (70, 50), (20, 70)],
    [(0, 0), (-30, 50), (-80, 60), (-120, 30)],
]


def heading(a, b):
    return round(-math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])))


def association(root):
    """The association's armatures.

    TX_association_tombstone: one bone "stone", the stone of a beaten stage (setup pose only; the
    movement "stand" holds it). TX_association_ladybird: one bone "bird", movements "pa1".."pa8",
    each a crawl of four seconds along its own path, played once. TX_association_fight: bones
    "left" and "right" (two swords) and "spark"; the movement "donghua" plays once in a second:
    the swords swing in, clash and the spark flashes."""
    stone = "TX_association_tombstone"
    write(os.path.join(root, "res/TX", stone, stone + ".ExportJson"), {"frameRate": FPS, "armatures": [{
        "name": stone, "bones": [{"name": "stone", "x": 0, "y": 0, "displays": ["tombstone.png"]}],
        "movements": [{"name": "stand", "frames": 1, "tracks": {}}]}]})

    bird = "TX_association_ladybird"
    crawl = FPS * 4
    movements = []
    for index, path in enumerate(LADYBIRD_CRAWLS, start=1):
        step = (crawl - 1) // (len(path) - 1)
        keys = []
        for k, point in enumerate(path):
            towards = path[k + 1] if k + 1 < len(path) else point
            turn = heading(point, towards) if towards != point else heading(path[k - 1], point)
            keys.append(key(k * step, x=point[0], y=point[1], rotation=turn))
        movements.append({"name": "pa%d" % index, "frames": crawl, "tracks": {"bird": keys}})
    write(os.path.join(root, "res/TX", bird, bird + ".ExportJson"), {"frameRate": FPS, "armatures": [{
        "name": bird, "bones": [{"name": "bird", "x": 0, "y": 0, "displays": ["ladybird.png"]}],
        "movements": movements}]})

    fight = "TX_association_fight"
    end = FPS - 1
    bones = [
        {"name": "left", "x": -30, "y": 0, "z": 0, "displays": ["sword.png"]},
        {"name": "right", "x": 30, "y": 0, "z": 1, "displays": ["sword.png"]},
        {"name": "spark", "x": 0, "y": 30, "z": 2, "opacity": 0, "displays": ["spark.png"]},
    ]
    movement = {"name": "donghua", "frames": FPS, "tracks": {
        "left": [key(0, x=-60, rotation=-70), key(12, x=-12, rotation=35), key(16, x=-16, rotation=25),
                 key(end, x=-14, rotation=30)],
        "right": [key(0, x=60, rotation=70), key(12, x=12, rotation=-35), key(16, x=16, rotation=-25),
                  key(end, x=14, rotation=-30)],
        "spark": [key(0, opacity=0, scaleX=0.2, scaleY=0.2), key(12, opacity=0, scaleX=0.3, scaleY=0.3),
                  key(16, opacity=255, scaleX=1.2, scaleY=1.2), key(end, opacity=0, scaleX=1.6, scaleY=1.6)]}}
    write(os.path.join(root, "res/TX", fight, fight + ".ExportJson"), {"frameRate": FPS, "armatures": [{
        "name": fight, "bones": bones, "movements": [movement]}]})


def general_arrow(root):
    """TX_general_arrow: one bone "arrow" pointing down at the armature's origin; the movement
    "jiantou" loops a bob of a second, the arrow rising a little and coming back."""
    name = "TX_general_arrow"
    movement = {"name": "jiantou", "frames": FPS, "loop": True, "tracks": {
        "arrow": [key(0, y=0), key(FPS // 2, y=8), key(FPS - 1, y=0)]}}
    write(os.path.join(root, "res/TX", name, name + ".ExportJson"), {"frameRate": FPS, "armatures": [{
        "name": name, "bones": [{"name": "arrow", "x": 0, "y": 0, "displays": ["arrow.png"]}],
        "movements": [movement]}]})


# The maze node kinds (the `event` column of st_maze; forks by `auto_mark`), as their rooms.
MAZE_KINDS = {1: "start", 2: "goal", 3: "deadend", 4: "treasure"}
MAZE_ROOMS = ["path", "start", "fork", "treasure", "goal", "deadend"]
MAZE_DOORS = (("door_left", "can_left", -172, -6), ("door_right", "can_right", 172, -6),
              ("door_straight", "can_straight", 0, 4))


def maze_room_of(row):
    kind = MAZE_KINDS.get(row.get("event"))
    if kind is None:
        kind = "fork" if row.get("auto_mark") == 1 else "path"
    return MAZE_ROOMS.index(kind)


def mazes(root):
    """TX/TX_Labyrinth_0N: the maze walk's animation of maze N. Bone "room" shows the node's room
    by its kind (start, plain way, fork, reward, correct end, wrong end, each its own picture), and
    the bones "door_left", "door_right" and "door_straight" (children of the room) the ways open
    from it. One movement per node, named by its `maze_action_str`: its first frame is the node's
    still, and played on, the walk out of it (the room draws near and fades) in one second."""
    with open(os.path.join(root, "res/data/st_maze.json"), encoding="utf-8") as f:
        rows = json.load(f)
    rooms = ["/TX/TX_Labyrinth_rooms/room_%s.png" % kind for kind in MAZE_ROOMS]
    end = FPS - 1
    for maze in sorted({row["maze_id"] for row in rows if isinstance(row.get("maze_id"), int)}):
        name = "TX_Labyrinth_%02d" % maze
        bones = [{"name": "room", "x": 0, "y": 0, "z": 0, "display": -1, "displays": rooms}]
        for bone, _, x, y in MAZE_DOORS:
            bones.append({"name": bone, "parent": "room", "x": x, "y": y, "z": 1, "display": -1,
                          "displays": ["/TX/TX_Labyrinth_rooms/door.png"]})
        movements = []
        for row in rows:
            if row.get("maze_id") != maze or not isinstance(row.get("maze_action_str"), str):
                continue
            tracks = {"room": [key(0, display=maze_room_of(row), scaleX=1, scaleY=1, opacity=255),
                               key(end, scaleX=1.3, scaleY=1.3, opacity=60)]}
            for bone, column, _, _ in MAZE_DOORS:
                shown = 0 if row.get(column) == 1 else -1
                tracks[bone] = [key(0, display=shown, opacity=255), key(end, opacity=0)]
            movements.append({"name": row["maze_action_str"], "frames": FPS, "tracks": tracks})
        write(os.path.join(root, "res/TX", name, name + ".ExportJson"),
              {"frameRate": FPS, "armatures": [{"name": name, "bones": bones, "movements": movements}]})


# Where the sparks of a church enhancement bar start along it (the bar is 320 wide, centred on the
# armature's origin), and the frame each starts at within the loop.
BAR_SPARKS = [(-120, 0), (-60, 12), (0, 4), (60, 18), (120, 8)]


def church_bar_sparks(root):
    """TX/TX_church_lizi: the two effects of a church enhancement bar, each looping.

    TX_church_lizi_half (movement "play", one second): the sparks of a saved gain, five
    sparks rising from along the bar and fading, one after another. TX_church_lizi_full
    (movement "play", two seconds): a full bar, a glow over the bar breathing and three sparks
    running along it. Both stay within 24 px above and below the bar, inside their stat row."""
    name = "TX_church_lizi"
    half_frames = FPS
    bones = [{"name": "spark%d" % i, "x": x, "y": 0, "z": i, "opacity": 0, "scaleX": 0.6, "scaleY": 0.6,
              "displays": ["spark.png"]} for i, (x, _) in enumerate(BAR_SPARKS)]
    tracks = {}
    for i, (x, start) in enumerate(BAR_SPARKS):
        rise = 14
        keys = [key(0, opacity=0, y=0)]
        if start > 0:
            keys.append(key(start, opacity=0, y=0, scaleX=0.6, scaleY=0.6))
        keys += [key(start + 3, opacity=255, y=4, scaleX=1, scaleY=1),
                 key(min(start + rise, half_frames - 1), opacity=0, y=20, scaleX=0.5, scaleY=0.5, rotation=90)]
        tracks["spark%d" % i] = keys
    half = {"name": name + "_half", "bones": bones,
            "movements": [{"name": "play", "frames": half_frames, "loop": True, "tracks": tracks}]}

    full_frames = FPS * 2
    end = full_frames - 1
    full_bones = [{"name": "glow", "x": 0, "y": 0, "z": 0, "opacity": 120, "displays": ["glow.png"]}]
    full_tracks = {"glow": [key(0, opacity=90), key(FPS, opacity=210), key(end, opacity=90)]}
    for i in range(3):
        bone = "runner%d" % i
        full_bones.append({"name": bone, "x": -150, "y": 0, "z": i + 1, "opacity": 0, "scaleX": 0.7, "scaleY": 0.7,
                           "displays": ["spark.png"]})
        start = i * (full_frames // 3)
        lap = full_frames // 2
        keys = [key(0, x=-150, opacity=0)]
        if start > 0:
            keys.append(key(start, x=-150, opacity=0, rotation=0))
        keys += [key(start + 4, x=-130, opacity=255, rotation=45),
                 key(min(start + lap - 4, end - 1), x=130, opacity=255, rotation=270),
                 key(min(start + lap, end), x=150, opacity=0, rotation=315)]
        full_tracks[bone] = keys
    full = {"name": name + "_full", "bones": full_bones,
            "movements": [{"name": "play", "frames": full_frames, "loop": True, "tracks": full_tracks}]}
    write(os.path.join(root, "res/TX", name, name + ".ExportJson"), {"frameRate": FPS, "armatures": [half, full]})


def remains_meteor(root):
    """TX/TX_meteor: a decorative meteor of the remains map; movement "liuxing", played once in a
    second: it streaks down to the left and fades out."""
    name = "TX_meteor"
    end = FPS - 1
    bones = [{"name": "meteor", "x": 0, "y": 0, "z": 0, "opacity": 0, "displays": ["meteor.png"]}]
    movement = {"name": "liuxing", "frames": FPS, "tracks": {"meteor": [
        key(0, x=60, y=80, opacity=0), key(6, x=40, y=54, opacity=255), key(end, x=-60, y=-80, opacity=0)]}}
    write(os.path.join(root, "res/TX", name, name + ".ExportJson"),
          {"frameRate": FPS, "armatures": [{"name": name, "bones": bones, "movements": [movement]}]})


def space_crack_circle(root):
    """TX/TX_spaceCrack: the space crack's rune circle; movement "xuanzhuan" turns it once in a
    second and a half (45 frames: the screen rests it at frame 40 on a return from a battle)."""
    name = "TX_spaceCrack"
    frames = FPS * 3 // 2
    bones = [{"name": "circle", "x": 0, "y": 0, "z": 0, "displays": ["circle.png"]}]
    movement = {"name": "xuanzhuan", "frames": frames, "tracks": {"circle": [
        key(0, rotation=0, opacity=150), key(frames // 2, rotation=180, opacity=255), key(frames - 1, rotation=360, opacity=150)]}}
    write(os.path.join(root, "res/TX", name, name + ".ExportJson"),
          {"frameRate": FPS, "armatures": [{"name": name, "bones": bones, "movements": [movement]}]})


def hero_choice(root):
    """TX/nv: bones "boy" and "girl", each the hero's figure; the movements "pet_nanzhu" (the boy)
    and "pet_nvzhu" (the girl) show the one chosen and hide the other, with a small bow."""
    name = "nv"
    bones = [{"name": "boy", "x": 0, "y": 0, "z": 0, "opacity": 0, "displays": ["boy.png"]},
             {"name": "girl", "x": 0, "y": 0, "z": 1, "opacity": 0, "displays": ["girl.png"]}]
    end = FPS // 2

    def shows(bone, shown):
        if not shown:
            return [key(0, opacity=0)]
        return [key(0, opacity=255, scaleX=0.8, scaleY=0.8), key(end // 2, opacity=255, scaleX=0.83, scaleY=0.77),
                key(end - 1, opacity=255, scaleX=0.8, scaleY=0.8)]
    movements = [{"name": movement, "frames": end, "loop": False,
                  "tracks": {"boy": shows("boy", boy), "girl": shows("girl", not boy)}}
                 for movement, boy in (("pet_nanzhu", True), ("pet_nvzhu", False))]
    write(os.path.join(root, "res/TX", name, name + ".ExportJson"),
          {"frameRate": FPS, "armatures": [{"name": name, "bones": bones, "movements": movements}]})


def versus(root):
    name = "VS"
    side_x, side_y = 250, 60
    bones = [{"name": "Layer3", "x": -side_x, "y": side_y, "z": 0, "displays": []},
             {"name": "Layer2", "x": side_x, "y": side_y, "z": 0, "displays": []},
             {"name": "vs", "x": 0, "y": side_y, "z": 1, "displays": ["vs.png"]}]
    end = FPS

    # Every frame reads: both players stand in their places from the first frame on; the side
    # that moves first steps towards the middle, the mark lands between them.
    def side(x, first):
        if not first:
            return [key(0, x=x, scaleX=1, scaleY=1)]
        inward = 1 if x < 0 else -1
        return [key(0, x=x, scaleX=1, scaleY=1), key(end // 2, x=x + inward * 30, scaleX=1.1, scaleY=1.1),
                key(end - 1, x=x + inward * 24, scaleX=1.08, scaleY=1.08)]
    mark = [key(0, scaleX=1.8, scaleY=1.8), key(end // 3, scaleX=1, scaleY=1), key(end - 1, scaleX=1, scaleY=1)]
    movements = [{"name": movement, "frames": end, "loop": False,
                  "tracks": {"Layer3": side(-side_x, attacker), "Layer2": side(side_x, not attacker), "vs": mark}}
                 for movement, attacker in (("vs_2", True), ("vs", False))]
    write(os.path.join(root, "res/JJC/VS", name + ".ExportJson"),
          {"frameRate": FPS, "armatures": [{"name": name, "bones": bones, "movements": movements}]})


def _armature_file(root, folder, armatures):
    write(os.path.join(root, "res/TX", folder, folder + ".ExportJson"), {"frameRate": FPS, "armatures": armatures})


def remains_chest_effects(root):
    """TX/TX_remains_fire: the flame around a remains chest, one looping movement per chest
    colour ("green", "blue", "purple") that shows that colour's flame flickering.
    TX/TX_remains_openBox: the two halves of an opening. TX_remains_openBoxdown, movement
    "down" (two thirds of a second): a light gathers on the chest. TX_remains_openBoxup, movement
    "up" (a second): the chest stands open and its light leaps out and fades."""
    colours = ("green", "blue", "purple")
    bones = [{"name": c, "x": 0, "y": 20, "z": 0, "opacity": 0, "displays": ["flame_%s.png" % c]} for c in colours]
    movements = []
    for shown in colours:
        tracks = {c: [key(0, opacity=0)] for c in colours if c != shown}
        tracks[shown] = [key(0, opacity=210, scaleX=1, scaleY=1), key(10, opacity=255, scaleX=1.06, scaleY=1.12),
                         key(20, opacity=225, scaleX=0.97, scaleY=0.96), key(29, opacity=210, scaleX=1, scaleY=1)]
        movements.append({"name": shown, "frames": FPS, "loop": True, "tracks": tracks})
    fire = {"name": "TX_remains_fire", "bones": bones, "movements": movements}
    _armature_file(root, "TX_remains_fire", [fire])

    down = {"name": "TX_remains_openBoxdown",
            "bones": [{"name": "glow", "x": 0, "y": 0, "z": 0, "opacity": 0, "displays": ["glow.png"]}],
            "movements": [{"name": "down", "frames": 20, "tracks": {"glow": [
                key(0, opacity=0, scaleX=0.3, scaleY=0.3), key(12, opacity=255, scaleX=1.1, scaleY=1.1),
                key(19, opacity=255, scaleX=0.9, scaleY=0.9)]}}]}
    up = {"name": "TX_remains_openBoxup",
          "bones": [{"name": "burst", "x": 0, "y": 30, "z": 0, "opacity": 0, "displays": ["burst.png"]},
                    {"name": "chest", "x": 0, "y": 0, "z": 1, "displays": ["chest_open.png"]}],
          "movements": [{"name": "up", "frames": FPS, "tracks": {
              "burst": [key(0, opacity=255, scaleX=0.3, scaleY=0.3, rotation=0),
                        key(18, opacity=230, scaleX=1.3, scaleY=1.3, rotation=40),
                        key(FPS - 1, opacity=0, scaleX=1.5, scaleY=1.5, rotation=60)],
              "chest": [key(0, scaleX=1.2, scaleY=1.2), key(8, scaleX=1, scaleY=1)]}}]}
    _armature_file(root, "TX_remains_openBox", [down, up])


def remains_search_effects(root):
    """TX/TX_remains_search: a remains site's search and what it found. TX_search, movement
    "search" (1.2 s): a glass circles over the site picture. TX_remains_danger, "danger" (a
    second): a red light bursts behind a warning sign, a holder was found. TX_remains_safe,
    "safe" (a second): a green light bursts behind a tick, the site was free and is taken.
    TX_remains_warning, "warning" (a second, looped): the warning sign of a protected rival pulses."""
    frames = 36
    lap = [key(i * 6, x=round(60 * math.cos(i * math.pi / 3)), y=round(40 * math.sin(i * math.pi / 3)))
           for i in range(6)] + [key(frames - 1, x=60, y=0)]
    search = {"name": "TX_search", "bones": [{"name": "lens", "x": 60, "y": 0, "z": 0, "displays": ["magnifier.png"]}],
              "movements": [{"name": "search", "frames": frames, "tracks": {"lens": lap}}]}

    def found(name, movement, glow, mark):
        return {"name": name,
                "bones": [{"name": "glow", "x": 0, "y": 0, "z": 0, "opacity": 0, "displays": [glow]},
                          {"name": "mark", "x": 0, "y": 50, "z": 1, "opacity": 0, "displays": [mark]}],
                "movements": [{"name": movement, "frames": FPS, "tracks": {
                    "glow": [key(0, opacity=0, scaleX=0.2, scaleY=0.2), key(10, opacity=255, scaleX=1.1, scaleY=1.1),
                             key(FPS - 1, opacity=120, scaleX=1.3, scaleY=1.3)],
                    "mark": [key(0, opacity=0, scaleX=0.3, scaleY=0.3), key(8, opacity=255, scaleX=1.3, scaleY=1.3),
                             key(14, scaleX=1, scaleY=1)]}}]}
    warning = {"name": "TX_remains_warning",
               "bones": [{"name": "glow", "x": 0, "y": 0, "z": 0, "scaleX": 0.35, "scaleY": 0.35, "displays": ["glow_red.png"]},
                         {"name": "mark", "x": 0, "y": 0, "z": 1, "scaleX": 0.6, "scaleY": 0.6, "displays": ["alert.png"]}],
               "movements": [{"name": "warning", "frames": FPS, "loop": True, "tracks": {
                   "glow": [key(0, opacity=120, scaleX=0.3, scaleY=0.3), key(15, opacity=255, scaleX=0.45, scaleY=0.45),
                            key(FPS - 1, opacity=120, scaleX=0.3, scaleY=0.3)]}}]}
    _armature_file(root, "TX_remains_search", [search, found("TX_remains_danger", "danger", "glow_red.png", "alert.png"),
                                               found("TX_remains_safe", "safe", "glow_green.png", "tick.png"), warning])


def strategy_chest(root):
    """TX/TX_strategy_chest: armature "baoxiang", the chest of a maze's correct end and of the
    trial tower's boxes. Movement "huangdong" (a second, looped by its callers) rocks the closed
    chest; "dakai" (a second) shakes it, throws the lid open at frame 12 and rests it open and
    lit from frame 25, where the tower box stops it."""
    bones = [{"name": "glow", "x": 0, "y": 10, "z": 0, "opacity": 0, "displays": ["glow.png"]},
             {"name": "chest", "x": 0, "y": 0, "z": 1, "displays": ["chest.png", "chest_open.png"]}]
    rock = {"name": "huangdong", "frames": FPS, "tracks": {"chest": [
        key(0, rotation=0), key(6, rotation=-6), key(12, rotation=6), key(18, rotation=0), key(FPS - 1, rotation=0)]}}
    opening = {"name": "dakai", "frames": FPS, "tracks": {
        "chest": [key(0, display=0, rotation=0), key(3, rotation=-8), key(6, rotation=8), key(9, rotation=-8),
                  key(11, rotation=0, scaleX=1, scaleY=1), key(12, display=1, scaleX=1.15, scaleY=1.15),
                  key(25, scaleX=1, scaleY=1)],
        "glow": [key(0, opacity=0), key(12, opacity=0, scaleX=0.5, scaleY=0.5), key(25, opacity=255, scaleX=1.2, scaleY=1.2)]}}
    _armature_file(root, "TX_strategy_chest",
                   [{"name": "baoxiang", "bones": bones, "movements": [rock, opening]}])


def melee_search(root):
    """TX/TX_daluandou_search: armature "TX_daluandou_search", the melee arena's rival search; its
    movement "chilunxuanzhuan" (two seconds, looping) turns a big cog wheel once and the small one
    meshing with it the other way round."""
    frames = FPS * 2
    bones = [{"name": "big", "x": 0, "y": 0, "z": 0, "displays": ["gear.png"]},
             {"name": "small", "x": 78, "y": 52, "z": 1, "displays": ["gear_small.png"]}]
    turn = {"name": "chilunxuanzhuan", "frames": frames, "loop": True, "tracks": {
        "big": [key(0, rotation=0), key(frames // 2, rotation=180), key(frames - 1, rotation=354)],
        "small": [key(0, rotation=0), key(frames // 2, rotation=-270), key(frames - 1, rotation=-531)]}}
    _armature_file(root, "TX_daluandou_search", [{"name": "TX_daluandou_search", "bones": bones, "movements": [turn]}])


def maze_portal(root):
    """TX/TX_strategy_portal: armature "exportjason", the way out at a maze's end; movement
    "xuanzhuan" turns its swirl once in three seconds, looping."""
    frames = FPS * 3
    bones = [{"name": "swirl", "x": 0, "y": 0, "z": 0, "displays": ["portal.png"]}]
    turn = {"name": "xuanzhuan", "frames": frames, "loop": True, "tracks": {"swirl": [
        key(0, rotation=0, scaleX=1, scaleY=1), key(frames // 2, rotation=180, scaleX=1.05, scaleY=1.05),
        key(frames - 1, rotation=356, scaleX=1, scaleY=1)]}}
    _armature_file(root, "TX_strategy_portal", [{"name": "exportjason", "bones": bones, "movements": [turn]}])


def star_row(root, name, most, gap, scale, movement):
    """A row of `most` stars from the armature's origin to the right, `gap` apart; movement
    `movement` % N (N 1 to `most`) pops the first N in one after another and leaves the rest unseen."""
    bones = [{"name": "star%d" % i, "x": (i - 1) * gap, "y": 0, "z": 0, "opacity": 0, "scaleX": scale, "scaleY": scale,
              "displays": ["star.png"]} for i in range(1, most + 1)]
    movements = []
    for n in range(1, most + 1):
        tracks = {}
        for i in range(1, most + 1):
            if i > n:
                tracks["star%d" % i] = [key(0, opacity=0)]
                continue
            start = (i - 1) * 4
            tracks["star%d" % i] = [key(0, opacity=0, scaleX=scale / 4, scaleY=scale / 4)] + (
                [key(start, opacity=0, scaleX=scale / 4, scaleY=scale / 4)] if start else []) + [
                key(start + 5, opacity=255, scaleX=scale * 1.25, scaleY=scale * 1.25),
                key(start + 8, opacity=255, scaleX=scale, scaleY=scale)]
        movements.append({"name": movement % n, "frames": (n - 1) * 4 + 9, "tracks": tracks})
    _armature_file(root, name, [{"name": name, "bones": bones, "movements": movements}])


def quality_stars(root):
    """TX/TX_star_middle: a remains site's quality (1 to 5) or an enemy team's difficulty, movements
    "star1" to "star5". TX/TX_labyrinth_star: a maze's difficulty, movements "star01" to "star03"."""
    star_row(root, "TX_star_middle", 5, 30, 0.75, "star%d")
    star_row(root, "TX_labyrinth_star", 3, 36, 0.875, "star0%d")


def strategy_props(root):
    remains_chest_effects(root)
    remains_search_effects(root)
    strategy_chest(root)
    maze_portal(root)
    melee_search(root)
    quality_stars(root)


def picture_story(root):
    """TX/zandrowmanhua: the picture story before the first tutorial battle, at 15 frames a
    second. Bones "page1" to "page4", one picture each; movement "1" (441 frames, the story waits
    on its frame 440 for a tap) shows the pages one after the other, movement "2" (a second)
    fades the last page out. The file also holds the tap hint under the story,
    "pet_dianjiziti01", whose movement "dianji" loops its words fading and coming back."""
    name, fps, pages, each = "zandrowmanhua", 15, 4, 110
    bones = [{"name": "page%d" % i, "x": 0, "y": 0, "z": i, "opacity": 0, "displays": ["page%d.png" % i]}
             for i in range(1, pages + 1)]
    tracks = {}
    for i in range(1, pages + 1):
        start = each * (i - 1)
        keys = [key(0, opacity=0)] if start else []
        keys += [key(start, opacity=0 if start else 255, scaleX=1.04, scaleY=1.04),
                 key(start + 10, opacity=255, scaleX=1, scaleY=1)]
        if i < pages:
            keys.append(key(start + each - 1, opacity=255))
            keys.append(key(start + each + 9, opacity=0))
        else:
            keys.append(key(each * pages, opacity=255))
        tracks["page%d" % i] = keys
    closing = {"page%d" % pages: [key(0, opacity=255), key(fps - 1, opacity=0)]}
    movements = [{"name": "1", "frames": each * pages + 1, "loop": False, "tracks": tracks},
                 {"name": "2", "frames": fps, "loop": False, "tracks": closing}]
    import screen_effects  # noqa: E402 (it reads this module's helpers, so it comes in late)
    hint = screen_effects.armature("pet_dianjiziti01", ["dianji"], "hint")
    write(os.path.join(root, "res/TX", name, name + ".ExportJson"),
          {"frameRate": fps, "armatures": [{"name": name, "bones": bones, "movements": movements}, hint]})


def write_all(root):
    picture_story(root)
    hero_choice(root)
    versus(root)
    remains_meteor(root)
    strategy_props(root)
    space_crack_circle(root)
    mazes(root)
    association(root)
    general_arrow(root)
    tutorial_hand(root)
    skill_effects(root)
    handbook_burst(root)
    riot_beat(root)
    church_bar_sparks(root)
