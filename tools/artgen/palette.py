"""Base colours of the art and the recolouring of a skin.

All art (drawn and generated) is written in the dark base palette below. A skin may carry
a `palette.map` that replaces base colours by its own, one "#from #to" pair per line, which
is how the light skin is derived from the same drawings.
"""
import re

# Surfaces
FRAME = "#0a0d12"        # title bar, side bar, status bar
BASE = "#0e1116"         # window area behind the content card
CARD = "#161b23"         # content card
CARD_EDGE = "#252d39"    # card outline
RAISED = "#1f2631"       # button face, released
RAISED_EDGE = "#2e3846"  # button outline, released
RAISED_TOP = "#263040"   # button face highlight, released
NAV = "#10141b"          # side bar button, released
NAV_EDGE = "#1a212c"
GRID = "#222a36"         # grid lines and separators
TRACK_REST = "#2b3342"   # slider track above the knob
GLYPH = "#8b97a8"        # icons on released buttons
GLYPH_DIM = "#566173"    # small marks
SCALE = "#7d8899"        # scale numbers on the card
CARD_TOP = "#1a202a"     # content card, top of its gradient
# Accent (the same in every skin unless mapped)
ACCENT = "#3b82f6"
ACCENT_HI = "#60a5fa"
ACCENT_LO = "#1d4ed8"
ACCENT_GLOW = "#93c5fd"
WHITE = "#ffffff"
DISPLAY = "#080b10"      # value display, meter trough
GREEN = "#22c55e"
GREEN_DIM = "#173b27"
RED = "#ef4444"
RED_DIM = "#3d1b1f"
AMBER = "#f59e0b"

_HEX = re.compile(r"#[0-9a-fA-F]{6}\b")


def load_map(path):
    """Reads a palette map; returns {from: to} with lower-case colours."""
    mapping = {}
    if path is None:
        return mapping
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split(";", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 2 or not all(_HEX.fullmatch(p) for p in parts):
                raise ValueError(f"{path}:{number}: expected '#rrggbb #rrggbb'")
            mapping[parts[0].lower()] = parts[1].lower()
    return mapping


def recolour(svg_text, mapping):
    """Replaces every mapped colour in an SVG text (all replacements at once)."""
    if not mapping:
        return svg_text
    return _HEX.sub(lambda m: mapping.get(m.group(0).lower(), m.group(0)), svg_text)
