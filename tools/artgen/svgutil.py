"""Small helpers to write SVG documents."""

FONT = "DejaVu Sans, Segoe UI, sans-serif"


def document(width, height, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n'
        + (f"<defs>{defs}</defs>\n" if defs else "")
        + body
        + "\n</svg>\n"
    )


def vgradient(ident, top, bottom):
    return (
        f'<linearGradient id="{ident}" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
        "</linearGradient>"
    )


def hgradient(ident, stops):
    inner = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{ident}" x1="0" y1="0" x2="1" y2="0">{inner}</linearGradient>'


def glow(ident, deviation):
    return (
        f'<filter id="{ident}" x="-100%" y="-100%" width="300%" height="300%">'
        f'<feGaussianBlur stdDeviation="{deviation}"/></filter>'
    )


def icon(path, x, y, size, colour, stroke=2.0):
    """Places a 24 x 24 stroke icon at (x, y) scaled to `size`."""
    scale = size / 24.0
    return (
        f'<g transform="translate({x} {y}) scale({scale:.4f})" fill="none" stroke="{colour}" '
        f'stroke-width="{stroke}" stroke-linecap="round" stroke-linejoin="round">{path}</g>'
    )


def text(x, y, content, size, colour, anchor="start", weight="normal"):
    return (
        f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" fill="{colour}" '
        f'text-anchor="{anchor}" font-weight="{weight}">{content}</text>'
    )
