"""The colours of the whole game, in one place: every template takes its colours from here, so
screens read as one product. Quality colours are those the client tints names with."""

INK = "#241c38"          # outlines and dark text
GOLD = "#f2c85b"         # trims, stars, selected tabs
GOLD_DARK = "#a8741f"
PANEL_TOP = "#3f5488"    # dark panels (frames, popups)
PANEL_BOTTOM = "#2a3660"
PANEL_LINE = "#8fa8dc"
PAPER_TOP = "#fbf1da"    # light panels (cells, text boxes)
PAPER_BOTTOM = "#ecdcb8"
PAPER_LINE = "#b38b4f"
OWN_TOP = "#6b4a8c"      # the player's own row among dark rows
OWN_BOTTOM = "#45305f"
TROUGH = "#1c2138"
WHITE = "#ffffff"
RED = "#ff3b30"
GREEN = "#6fd13a"

BUTTONS = {  # top, bottom, rim
    "orange": ("#ffc15a", "#f0791f", "#8a3d10"),
    "blue": ("#7cc4ff", "#2f6fd6", "#173a7a"),
    "green": ("#9be36a", "#3c9a2a", "#1f5314"),
    "red": ("#ff8a7a", "#d8372b", "#7a1410"),
    "grey": ("#c4c4c4", "#7e7e7e", "#3e3e3e"),
}

# Quality 1 (white) to 6 (red), as the client tints names; 0 and 7 are the plain and the top frames.
QUALITY = {0: "#8a8f9e", 1: "#e6e6e6", 2: "#97d60d", 3: "#3fb8e8", 4: "#c46ae6", 5: "#ff7b33",
           6: "#ff3030", 7: "#ffd23f"}

# Scene backgrounds: sky top, sky bottom, ground, by the folder a background belongs to.
SCENES = [
    ("#6fb7ff", "#cfeaff", "#6cc25a"),
    ("#ffb36b", "#ffe3b0", "#c98c4b"),
    ("#5b4a9e", "#a98bd8", "#4b3a78"),
    ("#2f7f8c", "#9be0d6", "#3a8f60"),
    ("#1e2a52", "#4a5f9e", "#28345c"),
    ("#a34d4d", "#f0b08a", "#7a3b2e"),
]

FONT = "Noto Sans CJK TC, Noto Sans CJK SC, Noto Sans, sans-serif"
TITLE_FONT = "Noto Serif CJK TC, Noto Serif CJK SC, serif"  # the result titles
