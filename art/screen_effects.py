"""The screens' small effects (format: engine/anim/FORMAT.md): the flashes, glows, bubbles, chests
and weather that layouts and screens play over their own pictures. Each is made of a few shared
pictures (res/TX/TX_screen_fx, drawn by kinds.SCREEN_FX_PICTURES) and one of the looks below;
every movement a screen plays on it shows that look, so a screen never waits on a movement that
is not there.

Looks, at 30 frames a second:
- "burst" (2/3 s, once): a ring spreads and a star flashes, turns and fades.
- "pulse" (1 s, looped): a light around the node breathes, clear in its middle so what it
  lights still reads; its setup pose already shows it, so a screen
  that only shows the node (a claimable cell) lights it without playing.
- "bubbles" (2 s, looped): three bubbles rise from the node and burst.
- "cursor" (2/3 s, looped): a small arrow bobs (the typing cursor of a tutorial panel).
- "chest" (1 s, once): a chest shakes, opens and its light leaps out.
- "appear" (2/3 s, once): a ring spreads flat on the ground and a light rises from it.
- "twinkle" (1 s, looped): four small stars at the corners of what it lights twinkle in turn;
  its setup pose shows them.
- "capsule" (1 s, once): the machine's light flares and a capsule drops out of it.
- "beam" (2 s, once): a car's headlight glides along the street and fades.
- "rain" and "snow" (looped): drops fall over the screen.
- "mascot" (1 s, looped): the tutorial's mascot bobs in place.
- "hint" (1 s, looped): the words "tap to go on" fade and come back.
- "hit" (1/2 s, once): a plain hit's spark.
- "title_advance", "title_break" (2/3 s, once): a result's words grow in over a flash and stay.

Written into res/ next to the committed armatures; the output is the same on every run.
"""
import os

from effects import FPS, key, write

FX = "/TX/TX_screen_fx/"


def bone(name, picture, z=0, **pose):
    return dict(name=name, x=pose.pop("x", 0), y=pose.pop("y", 0), z=z, displays=[FX + picture], **pose)


def burst(scale=1.0, colour="gold"):
    end = FPS * 2 // 3
    s = scale
    bones = [bone("ring", "ring.png", 0, opacity=0), bone("flash", "flash_%s.png" % colour, 1, opacity=0)]
    tracks = {
        "ring": [key(0, opacity=230, scaleX=0.3 * s, scaleY=0.3 * s), key(end - 1, opacity=0, scaleX=1.5 * s, scaleY=1.5 * s)],
        "flash": [key(0, opacity=255, scaleX=0.5 * s, scaleY=0.5 * s, rotation=0),
                  key(end // 2, opacity=230, scaleX=1.1 * s, scaleY=1.1 * s, rotation=30),
                  key(end - 1, opacity=0, scaleX=0.4 * s, scaleY=0.4 * s, rotation=60)]}
    return bones, end, tracks, False


def title(picture):
    # A result's title: a flash behind, the words grow in and stay once it has played.
    end = FPS * 2 // 3
    bones = [bone("flash", "flash_gold.png", 0, opacity=0), bone("words", picture, 1, opacity=0)]
    tracks = {
        "flash": [key(0, opacity=255, scaleX=0.6, scaleY=0.3), key(end - 1, opacity=0, scaleX=2.4, scaleY=0.6)],
        "words": [key(0, opacity=0, scaleX=1.6, scaleY=1.6), key(end // 2, opacity=255, scaleX=0.95, scaleY=0.95),
                  key(end - 1, opacity=255, scaleX=1, scaleY=1)]}
    return bones, end, tracks, False


def pulse(scale=1.0, picture="halo.png", flat=1.0):
    # `flat` below 1 lays the light on the ground (a mark at a fighter's feet).
    s, t = scale, scale * flat
    bones = [bone("glow", picture, 0, opacity=200, scaleX=s, scaleY=t)]
    tracks = {"glow": [key(0, opacity=150, scaleX=0.9 * s, scaleY=0.9 * t),
                       key(FPS // 2, opacity=255, scaleX=1.05 * s, scaleY=1.05 * t),
                       key(FPS - 1, opacity=150, scaleX=0.9 * s, scaleY=0.9 * t)]}
    return bones, FPS, tracks, True


def bubbles():
    frames = FPS * 2
    starts = ((-12, 0, 0.8), (10, 20, 0.6), (0, 40, 1.0))
    bones, tracks = [], {}
    for i, (x, start, size) in enumerate(starts, start=1):
        name = "bubble%d" % i
        bones.append(bone(name, "bubble.png", i, x=x, opacity=0, scaleX=size, scaleY=size))
        rise = [key(start, x=x, y=0, opacity=0, scaleX=size * 0.6, scaleY=size * 0.6),
                key(start + 6, y=8, opacity=230, scaleX=size, scaleY=size),
                key(min(frames - 1, start + 16), x=x + 4, y=30, opacity=0, scaleX=size * 1.3, scaleY=size * 1.3)]
        tracks[name] = ([key(0, opacity=0)] if start else []) + rise
    return bones, frames, tracks, True


def cursor():
    frames = FPS * 2 // 3
    bones = [bone("arrow", "cursor.png", 0)]
    return bones, frames, {"arrow": [key(0, y=0), key(frames // 2, y=-6), key(frames - 1, y=0)]}, True


def chest(scale=1.0):
    s = scale
    bones = [bone("glow", "glow.png", 0, y=10 * s, opacity=0),
             dict(name="chest", x=0, y=0, z=1, scaleX=s, scaleY=s, displays=[FX + "chest.png", FX + "chest_open.png"]),
             bone("burst", "burst.png", 2, y=20 * s, opacity=0)]
    tracks = {
        "chest": [key(0, display=0, rotation=0, scaleX=s, scaleY=s), key(3, rotation=-8), key(6, rotation=8), key(9, rotation=-8),
                  key(11, rotation=0), key(12, display=1, scaleX=1.15 * s, scaleY=1.15 * s), key(20, scaleX=s, scaleY=s)],
        "glow": [key(0, opacity=0), key(12, opacity=0, scaleX=0.5 * s, scaleY=0.5 * s), key(24, opacity=255, scaleX=1.2 * s, scaleY=1.2 * s)],
        "burst": [key(0, opacity=0), key(12, opacity=255, scaleX=0.3 * s, scaleY=0.3 * s, rotation=0),
                  key(FPS - 1, opacity=0, scaleX=1.4 * s, scaleY=1.4 * s, rotation=50)]}
    return bones, FPS, tracks, False


def appear():
    # Flat on the ground at the node's origin (the fighter's feet): a ring spreads and a light
    # rises out of it.
    end = FPS * 2 // 3
    bones = [bone("ground", "ring.png", 0, opacity=0, scaleY=0.3), bone("light", "glow.png", 1, y=30, opacity=0)]
    tracks = {"ground": [key(0, opacity=230, scaleX=0.3, scaleY=0.1), key(end - 1, opacity=0, scaleX=1.2, scaleY=0.36)],
              "light": [key(0, opacity=0, y=10, scaleX=0.3, scaleY=0.5), key(end // 3, opacity=200, y=30, scaleX=0.5, scaleY=0.9),
                        key(end - 1, opacity=0, y=60, scaleX=0.3, scaleY=1.1)]}
    return bones, end, tracks, False


def twinkle(spread=(70, 60)):
    # Four small stars at the corners of what the node lights, twinkling in turn.
    dx, dy = spread
    corners = ((-dx, dy, 0), (dx, dy, 8), (dx, -dy, 16), (-dx, -dy, 24))
    bones, tracks = [], {}
    for i, (x, y, start) in enumerate(corners, start=1):
        name = "star%d" % i
        bones.append(bone(name, "spark.png", i, x=x, y=y, opacity=220))
        tracks[name] = [key(0, opacity=220 if start == 0 else 80, scaleX=1, scaleY=1)] + (
            [key(start, opacity=80, scaleX=0.6, scaleY=0.6)] if start else []) + [
            key(start + 3, opacity=255, scaleX=1.2, scaleY=1.2), key(FPS - 1, opacity=120, scaleX=0.8, scaleY=0.8)]
    return bones, FPS, tracks, True


def capsule():
    bones = [bone("burst", "burst.png", 0, opacity=0), bone("capsule", "capsule.png", 1, opacity=0)]
    tracks = {"burst": [key(0, opacity=0, scaleX=0.3, scaleY=0.3), key(10, opacity=255, scaleX=1.1, scaleY=1.1, rotation=20),
                        key(FPS - 1, opacity=0, scaleX=1.4, scaleY=1.4, rotation=45)],
              "capsule": [key(0, y=40, opacity=0), key(8, y=40, opacity=255), key(20, y=-60, rotation=180),
                          key(FPS - 1, y=-50, rotation=200)]}
    return bones, FPS, tracks, False


def beam():
    frames = FPS * 2
    bones = [bone("beam", "beam.png", 0, opacity=0)]
    return bones, frames, {"beam": [key(0, x=-60, opacity=0), key(12, x=-20, opacity=230), key(frames - 20, x=80, opacity=200),
                                    key(frames - 1, x=110, opacity=0)]}, False


def weather(picture, fall_frames, sheet):
    # Three sheets of drops side by side over the screen's width, each falling through its height.
    # Each weather has bones of its own, so a movement shows its own picture.
    bones, tracks = [], {}
    for i, x in enumerate((-400, 0, 400), start=1):
        name = "%s%d" % (sheet, i)
        bones.append(dict(name=name, x=x, y=0, z=0, scaleX=2, scaleY=2.5, displays=["/UI/fubendao/" + picture]))
        offset = 120 * (i - 1)
        tracks[name] = [key(0, x=x, y=320 - offset), key(fall_frames - 1, x=x - 40, y=-320 - offset)]
    return bones, fall_frames, tracks, True


def hint():
    bones = [bone("words", "tap_words.png", 0, opacity=255)]
    return bones, FPS, {"words": [key(0, opacity=255), key(FPS // 2, opacity=120), key(FPS - 1, opacity=255)]}, True


def hit():
    # The one bone is "touming": the developers' scene puts a picture of its own on it.
    bones = [bone("touming", "flash_red.png", 0, opacity=0)]
    end = FPS // 2
    return bones, end, {"touming": [key(0, opacity=255, scaleX=0.4, scaleY=0.4), key(end - 1, opacity=0, scaleX=1.2, scaleY=1.2,
                                                                                 rotation=40)]}, False


def mascot():
    # The tutorial places the mascot over the middle of its dialogue panel: the figure stands
    # at the panel's top right corner instead, clear of its text.
    x, y, s = 330, 160, 0.6
    bones = [bone("figure", "mascot.png", 0, x=x, y=y, scaleX=s, scaleY=s)]
    return bones, FPS, {"figure": [key(0, y=y, scaleX=s, scaleY=s), key(FPS // 2, y=y + 5, scaleX=s * 1.02, scaleY=s * 0.98),
                                   key(FPS - 1, y=y, scaleX=s, scaleY=s)]}, True


LOOKS = {"burst": burst, "pulse": pulse, "bubbles": bubbles, "cursor": cursor, "chest": chest,
         "title_advance": lambda: title("advance_words.png"), "title_break": lambda: title("break_words.png"),
         "capsule": capsule, "beam": beam, "mascot": mascot, "hint": hint, "hit": hit, "appear": appear, "twinkle": twinkle,
         "rain": lambda: weather("weather_rain.png", 20, "rain"), "snow": lambda: weather("weather_snow.png", 90, "snow")}


def armature(name, movements, look, **options):
    """One armature whose every movement plays `look`; a movement given as (name, look) plays
    a look of its own."""
    played = []
    bones = {}
    for movement in movements:
        movement_name, movement_look = movement if isinstance(movement, tuple) else (movement, look)
        look_bones, frames, tracks, loop = LOOKS[movement_look](**(options if movement_look == look else {}))
        for b in look_bones:
            bones.setdefault(b["name"], b)
        played.append((movement_name, frames, loop, tracks, {b["name"] for b in look_bones}))
    built = []
    for movement_name, frames, loop, tracks, own in played:
        # The bones of the armature's other looks stay unseen while this one plays.
        hidden = {b: [key(0, opacity=0)] for b in bones if b not in own}
        built.append({"name": movement_name, "frames": frames, "loop": loop, "tracks": {**tracks, **hidden}})
    return {"name": name, "bones": list(bones.values()), "movements": built}


# Each description file (under res/) and the armatures it holds: (name, movements, look, options).
# The movements are the ones the screens play; a layout that only shows the node needs one all
# the same, for the stand-in check and for a screen that plays the first.
SCREEN_EFFECTS = {
    # The lineup slot's bubbles, looped by the layout.
    "TX/TX_qipao/TX_qipao.ExportJson": [("TX_qipao", ["qipao"], "bubbles", {})],
    # The home screen: the recharge button's ring while a card's reward waits, and the
    # activities button's glow during its tutorial step.
    "TX/TX_recharge_ring/TX_recharge_ring.ExportJson": [("11", ["Animation2"], "pulse", {"scale": 0.6})],
    "TX/TX_huodong/TX_huodong.ExportJson": [("TX_huodong", ["huodong"], "pulse", {"scale": 0.7})],
    # The night street's cars, each its headlight passing.
    "TX/TX_carLight/TX_carLight.ExportJson": [("carLight_%02d" % i, ["cd"], "beam", {}) for i in range(1, 11)],
    # The battle's weather, by the stage's scene_effect1.
    "TX/UITX_zhandoutianqi/UITX_zhandoutianqi.ExportJson":
        [("UITX_zhandoutianqi", [("xiayu", "rain"), ("xiaxue", "snow")], "rain", {})],
    # The campaign map's weather, by the furthest stage's scene_effect2: the same sheets of drops
    # over the whole map.
    "TX/UITX_changjingtianqi/UITX_changjingtianqi.ExportJson":
        [("UITX_changjingtianqi", [("rain", "rain"), ("snow", "snow")], "rain", {})],
    # The servant tabs' flashes: a treasure refined, a rune upgraded, an item equipped, a skill
    # learnt, the master's skill strengthened, an advance or a breakthrough that succeeded.
    "TX/TX_baoju_refine/TX_baoju_refine.ExportJson": [("TX_baoju_refine", ["jinjiefuwen"], "burst", {"scale": 1.2})],
    "TX/TX_fuwenUpgrade/TX_fuwenUpgrade.ExportJson": [("TX_fuwenUpgrade", ["upgrade"], "burst", {"scale": 0.8})],
    "TX/TX_zhuangbei/TX_zhuangbei.ExportJson": [("TX_zhuangbei", ["zhuangbei"], "burst", {"scale": 0.7})],
    "TX/TX_zhuangbeitx/TX_zhuangbeitx.ExportJson": [("TX_zhuangbeitx", ["zhuangbeitx"], "pulse", {"scale": 0.9})],
    "TX/UI_jineng/UI_jineng.ExportJson": [("UI_jineng", ["TX"], "burst", {"scale": 0.7})],
    "TX/TX_master_skillStrengthen/TX_master_skillStrengthen.ExportJson":
        [("TX_master_skillStrengthen", ["qianghua"], "burst", {})],
    # The advance and breakthrough results' title on the plate at their top: the words stay.
    "TX/UITX_chenggong/UITX_chenggong.ExportJson":
        [("UITX_chenggong", [("jinjie", "title_advance"), ("tupo", "title_break")], "title_advance", {})],
    "TX/TX_breakthrough_progress/TX_breakthrough_progress.ExportJson": [("TX_breakthrough_progress", ["jindutiao"], "pulse", {"scale": 0.35})],
    # Lights over cells that can be taken: the decomposer's icon, the task rows' chests, a
    # remains card a team explores.
    "TX/TX_icon_light/TX_icon_light.ExportJson": [("TX_icon_light", ["light"], "pulse", {"scale": 0.6})],
    "TX/TX_task_glow/TX_task_glow.ExportJson": [("glow_%d" % i, ["glow"], "pulse", {"scale": 0.5}) for i in range(1, 5)],
    "TX/TX_remains_occupy/TX_remains_occupy.ExportJson":
        [("TX_remains_occupy", ["occupy"], "pulse", {"scale": 0.8, "picture": "halo_red.png"})],
    # The association donation's chests, opened by the movement of their threshold.
    "TX/TX_league_chest/TX_league_chest.ExportJson": [("league_chest", ["chest_2", "chest_3", "chest_4"], "chest", {"scale": 0.5})],
    # The capsule machines: the draw over the result (a chest or a machine's capsule), the
    # machines' own light and the glow behind each machine.
    "TX/TX_lucky_draw/TX_lucky_draw.ExportJson": [
        ("lucky_draw", ["normal", "high", "limit", ("chest", "chest")], "capsule", {}),
        ("lucky_draw_normal", ["stand_normal"], "burst", {"scale": 1.4}),
        ("lucky_draw_high", ["stand_high"], "burst", {"scale": 1.4, "colour": "purple"}),
        ("normal", ["glow"], "twinkle", {}),
        ("limit_P", ["glow"], "twinkle", {}),
    ],
    # The light behind a pet that was drawn.
    "TX/TX_winning/TX_winning.ExportJson": [("winning", ["winning"], "pulse", {"scale": 1.2, "picture": "burst.png"})],
    # The tutorial panels' typing cursor and the tutorial's mascot.
    "TX/TX_guangbiao/TX_guangbiao.ExportJson": [("TX_guangbiao", ["guangbiao"], "cursor", {})],
    "TX/TX_zimbaro/TX_zimbaro.ExportJson": [("TX_zimbaro", ["stand"], "mascot", {})],
    # The equipment growth over its scene: strengthened once or five times, ranked up, awoken.
    "TX/TX_equip/TX_equip.ExportJson":
        [("TX_equip", ["equip_qianghua_1", "equip_qianghua_5", "equip_shengjie", "equip_juexing"], "burst", {"scale": 2.0})],
    # The dojo's servant level-up and its potions, made and spent.
    "TX/TX_dojo_servantUpgrade/TX_dojo_servantUpgrade.ExportJson":
        [("TX_dojo_servantUpgrade", ["Animation1"], "burst", {"colour": "green"})],
    "TX/UI_jinjie/UI_jinjie.ExportJson": [("UI_jinjie", ["TX"], "burst", {"scale": 0.7})],
    "TX/UI_jinjie2/UI_jinjie2.ExportJson": [("UI_jinjie2", ["TX"], "burst", {"scale": 0.7, "colour": "blue"})],
    # The draw's flash over a summoned card (the magic and the material cards play "TX1" and "TX2").
    "battle/skilleffs/TX_kapai_zh/TX_kapai_zh.ExportJson": [("TX_kapai_zh", ["TX1", "TX2"], "burst", {"scale": 1.6})],
    # A plain hit, and the tap hint under the picture story before the first battle (in the
    # story's own file, which the battle registers before it makes the hint).
    "battle/TX_putong/TX_putong.ExportJson": [("TX_putong", ["putong"], "hit", {})],
    # A fighter's own marks: the appear flash at its feet (played by its first movement), the
    # entrance flashes of one joining mid-battle, the cast circle, the boss mark under it and
    # the seal over a sealed one.
    "battle/skilleffs/TX_JL_chuchang/TX_JL_chuchang.ExportJson": [("TX_JL_chuchang", ["chuchang"], "appear", {})],
    "battle/skilleffs/TX_CC/TX_CC.ExportJson": [("TX_CC", ["mingzhong"], "appear", {})],
    "battle/skilleffs/TX_SF/TX_SF.ExportJson": [("TX_SF", ["shifa"], "burst", {"scale": 0.7})],
    "battle/skilleffs/TX_jiban/TX_jiban.ExportJson":
        [("TX_jiban", ["jiban"], "pulse", {"scale": 0.8, "picture": "halo_red.png", "flat": 0.35})],
    "battle/skilleffs/TX_fengjin/TX_fengjin.ExportJson": [("TX_fengjin", ["mingzhong"], "burst", {"colour": "purple"})],
}


def write_all(root):
    for path, armatures in SCREEN_EFFECTS.items():
        described = [armature(name, movements, look, **options) for name, movements, look, options in armatures]
        write(os.path.join(root, "res", path), {"frameRate": FPS, "armatures": described})
