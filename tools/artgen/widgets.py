"""The regular pictures of a skin: buttons, sliders, scales, lights, speakers, cards.

Each entry of WIDGETS maps a picture file name (without ".png") to a function that
returns the SVG text of that picture for the size the skin gives it.
"""
import icons
import palette as p
from svgutil import document, glow, hgradient, icon, text, vgradient


def _button(w, h, glyph, down, radius=8, dot=None, glyph_size=20):
    """A rounded button; `dot` adds a state light at the right end (toggles)."""
    if down:
        defs = vgradient("face", p.ACCENT_HI, p.ACCENT_LO) + glow("g", 3)
        body = (
            f'<rect x="1" y="2" width="{w-2}" height="{h-3}" rx="{radius}" fill="{p.ACCENT}" '
            'opacity="0.35" filter="url(#g)"/>'
            f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="{radius}" fill="url(#face)" '
            f'stroke="{p.ACCENT_GLOW}" stroke-opacity="0.55"/>'
            f'<rect x="1.5" y="1.5" width="{w-3}" height="{h/2-1}" rx="{radius-1}" fill="{p.WHITE}" '
            'opacity="0.10"/>'
        )
        colour = p.WHITE
    else:
        defs = vgradient("face", p.RAISED_TOP, p.RAISED)
        body = (
            f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="{radius}" fill="url(#face)" '
            f'stroke="{p.RAISED_EDGE}"/>'
        )
        colour = p.GLYPH
    if glyph:
        top = (h - glyph_size) / 2
        body += icon(glyph, 12, top, glyph_size, colour)
    if dot:
        cx, cy = w - 16, h / 2
        if down:
            body += (f'<circle cx="{cx}" cy="{cy}" r="6" fill="{p.ACCENT_GLOW}" opacity="0.6" '
                     'filter="url(#g)"/>'
                     f'<circle cx="{cx}" cy="{cy}" r="3.5" fill="{p.WHITE}"/>')
        else:
            body += (f'<circle cx="{cx}" cy="{cy}" r="3.5" fill="{p.DISPLAY}" '
                     f'stroke="{p.RAISED_EDGE}"/>')
    return document(w, h, body, defs)


def _nav_button(w, h, glyph, down):
    """A side bar page button."""
    if down:
        defs = hgradient("face", [(0, p.ACCENT_LO), (1, p.ACCENT)])
        body = (
            f'<rect x="0" y="0" width="{w}" height="{h}" rx="10" fill="url(#face)"/>'
            f'<rect x="0" y="0" width="{w}" height="{h/2}" rx="10" fill="{p.WHITE}" opacity="0.08"/>'
            f'<rect x="0" y="10" width="3" height="{h-20}" rx="1.5" fill="{p.WHITE}"/>'
        )
        colour = p.WHITE
    else:
        defs = ""
        body = (f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="10" fill="{p.NAV}" '
                f'stroke="{p.NAV_EDGE}"/>')
        colour = p.GLYPH
    body += icon(glyph, 14, (h - 22) / 2, 22, colour)
    if down:
        body += icon('<path d="M9 6l6 6-6 6"/>', w - 26, (h - 14) / 2, 14, p.WHITE, 2.5)
    return document(w, h, body, defs)


def _title_button(w, h, glyph, down, danger=False):
    if down:
        fill = p.RED if danger else p.ACCENT
        body = f'<rect x="0" y="0" width="{w}" height="{h}" rx="{h/2}" fill="{fill}"/>'
        colour = p.WHITE
    else:
        body = (f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="{h/2-0.5}" '
                f'fill="{p.NAV}" stroke="{p.NAV_EDGE}"/>')
        colour = p.GLYPH
    size = 16
    x = (w - size) / 2 if w == h else 10
    body += icon(glyph, x, (h - size) / 2, size, colour)
    return document(w, h, body)


def _card(w, h, extra=""):
    defs = vgradient("card", p.CARD_TOP, p.CARD)
    body = (f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="14" fill="url(#card)" '
            f'stroke="{p.CARD_EDGE}"/>' + extra)
    return document(w, h, body, defs)


def _eq_card(w, h):
    # Faint level lines behind the five sliders (knob centres at window y 122..242).
    lines = ""
    for i, y in enumerate(range(122 - 68, 243 - 68, 30)):
        dash = "" if i == 2 else ' stroke-dasharray="2 4"'
        lines += (f'<line x1="92" y1="{y}" x2="524" y2="{y}" stroke="{p.GRID}" '
                  f'stroke-width="1"{dash}/>')
    return _card(w, h, lines)


def _line(w, h):
    if w >= h:
        defs = hgradient("l", [(0, p.GRID), (0.5, p.RAISED_EDGE), (1, p.GRID)])
    else:
        defs = vgradient("l", p.GRID, p.GRID)
    return document(w, h, f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#l)"/>', defs)


def _track(w, h, rest):
    x = (w - 6) / 2
    if rest:
        body = (f'<rect x="{x-1}" y="3" width="8" height="{h-6}" rx="4" fill="{p.DISPLAY}"/>'
                f'<rect x="{x}" y="4" width="6" height="{h-8}" rx="3" fill="{p.TRACK_REST}"/>')
        return document(w, h, body)
    defs = vgradient("t", p.ACCENT_GLOW, p.ACCENT_LO) + glow("g", 2)
    body = (f'<rect x="{x-1}" y="3" width="8" height="{h-6}" rx="4" fill="{p.DISPLAY}"/>'
            f'<rect x="{x}" y="4" width="6" height="{h-8}" rx="3" fill="{p.ACCENT}" opacity="0.5" '
            'filter="url(#g)"/>'
            f'<rect x="{x}" y="4" width="6" height="{h-8}" rx="3" fill="url(#t)"/>')
    return document(w, h, body, defs)


def _knob(w, h):
    defs = vgradient("k", "#f4f6fa", "#aeb8c6") + glow("s", 1.5)
    body = (f'<rect x="2" y="3" width="{w-4}" height="{h-4}" rx="6" fill="#000000" opacity="0.45" '
            'filter="url(#s)"/>'
            f'<rect x="1.5" y="1.5" width="{w-3}" height="{h-3}" rx="6" fill="url(#k)" '
            'stroke="#6b7686" stroke-width="1"/>'
            f'<rect x="8" y="{h/2-1}" width="{w-16}" height="2" rx="1" fill="{p.ACCENT}"/>'
            f'<line x1="6" y1="{h/2-4.5}" x2="6" y2="{h/2+4.5}" stroke="#8893a3"/>'
            f'<line x1="{w-6}" y1="{h/2-4.5}" x2="{w-6}" y2="{h/2+4.5}" stroke="#8893a3"/>')
    return document(w, h, body, defs)


def _scale(w, h, marks, minor, right_aligned):
    """Tick marks and numbers; marks are (y, label)."""
    body = ""
    for y in minor:
        x1, x2 = (w - 6, w) if right_aligned else (0, 6)
        body += f'<line x1="{x1}" y1="{y}" x2="{x2}" y2="{y}" stroke="{p.GRID}" stroke-width="1"/>'
    for y, label in marks:
        if right_aligned:
            body += f'<line x1="{w-10}" y1="{y}" x2="{w}" y2="{y}" stroke="{p.GLYPH_DIM}"/>'
            body += text(w - 14, y + 4, label, 11, p.SCALE, "end")
        else:
            body += f'<line x1="0" y1="{y}" x2="10" y2="{y}" stroke="{p.GLYPH_DIM}"/>'
            body += text(14, y + 4, label, 11, p.SCALE)
    return document(w, h, body)


def _eq_scale(w, h):
    marks = [(18, "+12"), (48, "+6"), (78, "0 dB"), (108, "\u22126"), (138, "\u221212")]
    minor = [18 + 6 * i for i in range(21)]
    return _scale(w, h, marks, minor, True)


def _d3_scale(w, h):
    marks = [(138 - 8 * v, str(v)) for v in (15, 10, 5, 0)]
    minor = [138 - 8 * v for v in range(16)]
    return _scale(w, h, marks, minor, True)


def _mic_scale(w, h):
    marks = [(218 - 2 * v, f"{v}%") for v in (100, 75, 50, 25, 0)]
    minor = [218 - 2 * v for v in range(0, 101, 5)]
    return _scale(w, h, marks, minor, False)


def _meter_segments(count, x0, y0, height, colours, opacity):
    out = ""
    for k in range(count):
        colour = colours(k / max(count - 1, 1))
        out += (f'<rect x="{x0 + 4*k}" y="{y0}" width="3" height="{height}" rx="0.5" '
                f'fill="{colour}" opacity="{opacity}"/>')
    return out


def _meter_colour(t):
    if t < 0.62:
        return p.GREEN
    if t < 0.85:
        return p.AMBER
    return p.RED


def _meter_lit(w, h):
    count = (w + 1) // 4
    return document(w, h, _meter_segments(count, 0, 0, h, _meter_colour, 1))


def _meter_trough(w, h):
    # The lit meter lies 11 px right and 10 px down of the trough, 12 px high.
    body = (f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="8" fill="{p.DISPLAY}" '
            f'stroke="{p.CARD_EDGE}"/>')
    body += _meter_segments((w - 22 + 1) // 4, 11, 10, 12, lambda t: _meter_colour(t), 0.16)
    return document(w, h, body)


def _value_box(w, h):
    body = (f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="6" fill="{p.DISPLAY}" '
            f'stroke="{p.ACCENT}" stroke-opacity="0.6"/>')
    return document(w, h, body)


def _status_pill(w, h):
    body = (f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="{h/2}" fill="{p.NAV}" '
            f'stroke="{p.NAV_EDGE}"/>'
            f'<line x1="112" y1="6" x2="112" y2="{h-6}" stroke="{p.NAV_EDGE}"/>')
    return document(w, h, body)


def _light(w, h, colour, dim, on):
    defs = glow("g", 1.2)
    if on:
        body = (f'<circle cx="{w/2}" cy="{h/2}" r="{w/2-0.5}" fill="{colour}" opacity="0.55" '
                'filter="url(#g)"/>'
                f'<circle cx="{w/2}" cy="{h/2}" r="{w/2-1.5}" fill="{colour}"/>'
                f'<circle cx="{w/2-1}" cy="{h/2-1}" r="1.2" fill="{p.WHITE}" opacity="0.8"/>')
    else:
        body = (f'<circle cx="{w/2}" cy="{h/2}" r="{w/2-1}" fill="{dim}" stroke="{colour}" '
                'stroke-opacity="0.35"/>')
    return document(w, h, body, defs)


def _led(w, h, on):
    defs = glow("g", 3) + vgradient("b", p.ACCENT_GLOW, p.ACCENT)
    c = w / 2
    bulb = f"M{c-5} {c+3}a7 7 0 1 1 10 0c-1.2 1-1.8 2-1.8 3.4h-6.4c0-1.4-.6-2.4-1.8-3.4z"
    if on:
        body = (f'<circle cx="{c}" cy="{c-2}" r="9" fill="{p.ACCENT}" opacity="0.55" '
                'filter="url(#g)"/>'
                f'<path d="{bulb}" fill="url(#b)" stroke="{p.WHITE}" stroke-width="1"/>')
    else:
        body = f'<path d="{bulb}" fill="{p.RAISED}" stroke="{p.GLYPH_DIM}" stroke-width="1.2"/>'
    body += (f'<path d="M{c-3} {c+8.5}h6M{c-2.2} {c+10.5}h4.4" stroke="{p.GLYPH}" '
             'stroke-width="1.2" stroke-linecap="round"/>')
    return document(w, h, body, defs)


def _speaker(w, h, label, colour):
    defs = vgradient("s", colour, p.ACCENT_LO if colour == p.ACCENT else "#b45309") + glow("g", 2)
    c = w / 2
    size = 13 if len(label) == 1 else (10.5 if len(label) == 2 else 8.5)
    body = (f'<circle cx="{c}" cy="{c}" r="{c-1}" fill="{colour}" opacity="0.45" filter="url(#g)"/>'
            f'<circle cx="{c}" cy="{c}" r="{c-3}" fill="url(#s)" stroke="{p.WHITE}" '
            'stroke-opacity="0.85" stroke-width="1.5"/>'
            + text(c, c + size * 0.36, label, size, p.WHITE, "middle", "bold"))
    return document(w, h, body, defs)


def _link(w, h, mode):
    col = p.ACCENT_HI if mode != "indep" else p.GLYPH
    body = (f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="{h/2}" fill="{p.RAISED}" '
            f'stroke="{p.RAISED_EDGE}"/>'
            f'<circle cx="11" cy="{h/2}" r="4" fill="none" stroke="{col}" stroke-width="2"/>'
            f'<circle cx="{w-11}" cy="{h/2}" r="4" fill="none" stroke="{col}" stroke-width="2"/>')
    if mode == "dep":
        body += f'<path d="M15 {h/2}h{w-30}" stroke="{col}" stroke-width="2.5"/>'
    elif mode == "inv":
        m = w / 2
        body += (f'<path d="M{m-5} {h/2-5}l10 10M{m+5} {h/2-5}l-10 10" stroke="{col}" '
                 'stroke-width="2" stroke-linecap="round"/>')
    return document(w, h, body)


def _connection(w, h):
    body = icon('<path d="M10 13a5 5 0 0 0 7.5.5l3-3a5 5 0 0 0-7-7l-1.7 1.7"/>'
                '<path d="M14 11a5 5 0 0 0-7.5-.5l-3 3a5 5 0 0 0 7 7l1.7-1.7"/>',
                (w - 28) / 2, (h - 28) / 2, 28, p.ACCENT_HI)
    return document(w, h, body)


def _channel(w, h):
    body = (f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="10" fill="none" '
            f'stroke="{p.CARD_EDGE}"/>'
            f'<rect x="1" y="1" width="{w-2}" height="24" rx="9" fill="{p.RAISED}" opacity="0.6"/>')
    return document(w, h, body)


def _toggle(glyph):
    return (lambda w, h: _button(w, h, glyph, False, dot=True),
            lambda w, h: _button(w, h, glyph, True, dot=True))


def _push(glyph):
    return (lambda w, h: _button(w, h, glyph, False), lambda w, h: _button(w, h, glyph, True))


def _pair(widgets, stem, funcs):
    widgets[stem + "_up"], widgets[stem + "_down"] = funcs


def build_table():
    w = {}
    _pair(w, "close", (lambda a, b: _title_button(a, b, icons.CLOSE, False),
                       lambda a, b: _title_button(a, b, icons.CLOSE, True, True)))
    _pair(w, "minimize", (lambda a, b: _title_button(a, b, icons.MINIMIZE, False),
                          lambda a, b: _title_button(a, b, icons.MINIMIZE, True)))
    for stem, glyph in (("menu_save", icons.SAVE), ("menu_load", icons.LOAD),
                        ("menu_about", icons.ABOUT)):
        _pair(w, stem, (lambda a, b, g=glyph: _title_button(a, b, g, False),
                        lambda a, b, g=glyph: _title_button(a, b, g, True)))
    for stem, glyph in (("page_eq", icons.PAGE_EQ), ("page_effect", icons.PAGE_EFFECT),
                        ("page_mic", icons.PAGE_MIC), ("page_virtual", icons.PAGE_VIRTUAL)):
        _pair(w, stem, (lambda a, b, g=glyph: _nav_button(a, b, g, False),
                        lambda a, b, g=glyph: _nav_button(a, b, g, True)))
    _pair(w, "preset", (lambda a, b: _button(a, b, None, False),
                        lambda a, b: _button(a, b, None, True)))
    for stem in ("reset", "v_reset"):
        _pair(w, stem, _push(icons.RESET))
    _pair(w, "eq_enable", _toggle(icons.POWER))
    _pair(w, "surround_enable", _toggle(icons.CUBE))
    _pair(w, "fbm", _toggle(icons.BASS))
    _pair(w, "mic_boost", _toggle(icons.BOOST))
    _pair(w, "mic_mute", _toggle(icons.MUTE))
    _pair(w, "v_enable", _toggle(icons.POWER))
    _pair(w, "v_clockwise", _toggle(icons.CLOCKWISE))
    _pair(w, "v_counterclockwise", _toggle(icons.COUNTERCLOCKWISE))
    _pair(w, "v_narrow", _toggle(icons.NARROW))
    _pair(w, "v_enlarge", _toggle(icons.ENLARGE))
    for stem, glyph in (("effect_none", icons.EFFECT_NONE), ("effect_theater", icons.EFFECT_THEATER),
                        ("effect_bathroom", icons.EFFECT_BATHROOM),
                        ("effect_livingroom", icons.EFFECT_LIVINGROOM),
                        ("effect_stonegallery", icons.EFFECT_STONEGALLERY)):
        _pair(w, stem, (lambda a, b, g=glyph: _button(a, b, g, False, dot=True),
                        lambda a, b, g=glyph: _button(a, b, g, True, dot=True)))
    for stem in ("content_card", "effect_back", "mic_back", "virtual_back", "d3_back"):
        w[stem] = _card
    w["eq_back"] = _eq_card
    for stem in ("line_h", "line_v", "line_v_short", "line_h_short", "line_h_mic"):
        w[stem] = _line
    w["slider_track"] = lambda a, b: _track(a, b, False)
    w["slider_track_rest"] = lambda a, b: _track(a, b, True)
    w["mic_track"] = lambda a, b: _track(a, b, False)
    w["mic_track_rest"] = lambda a, b: _track(a, b, True)
    w["slider_knob"] = _knob
    w["eq_graduation"] = _eq_scale
    w["d3_graduation"] = _d3_scale
    w["mic_graduation"] = _mic_scale
    w["meter_lit"] = _meter_lit
    w["meter_trough"] = _meter_trough
    w["value_box"] = _value_box
    w["status_pill"] = _status_pill
    w["light_in_off"] = lambda a, b: _light(a, b, p.GREEN, p.GREEN_DIM, False)
    w["light_in_on"] = lambda a, b: _light(a, b, p.GREEN, p.GREEN_DIM, True)
    w["light_out_off"] = lambda a, b: _light(a, b, p.RED, p.RED_DIM, False)
    w["light_out_on"] = lambda a, b: _light(a, b, p.RED, p.RED_DIM, True)
    w["led_off"] = lambda a, b: _led(a, b, False)
    w["led_on"] = lambda a, b: _led(a, b, True)
    for label in ("C", "L", "R", "LS", "RS", "LB", "RB"):
        w["speaker_" + label.lower()] = lambda a, b, t=label: _speaker(a, b, t, p.ACCENT)
    w["speaker_sub"] = lambda a, b: _speaker(a, b, "SUB", p.AMBER)
    for mode in ("indep", "dep", "inv"):
        w["link_" + mode] = lambda a, b, m=mode: _link(a, b, m)
    w["d3_connection"] = _connection
    w["d3_channel"] = _channel
    return w


WIDGETS = build_table()
