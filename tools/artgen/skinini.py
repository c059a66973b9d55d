"""Reads a skin description (an INI file of the product) for the art build."""


def read(path):
    """{section: {key: value}} with section and key names as written (first value wins)."""
    sections = {}
    current = None
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1], {})
            elif "=" in line and current is not None:
                key, value = line.split("=", 1)
                current.setdefault(key.strip(), value.strip())
    return sections


def picture_file(sections, key):
    for values in sections.values():
        if key in values:
            return values[key].split(",")[0]
    raise KeyError(key)


def picture_sizes(sections):
    """{file name: (width, height)} of every picture record that gives both sizes."""
    sizes = {}
    for values in sections.values():
        for value in values.values():
            pieces = value.split(",")
            if len(pieces) < 5 or "." not in pieces[0]:
                continue
            size = (int(pieces[3]), int(pieces[4]))
            known = sizes.setdefault(pieces[0], size)
            if known != size:
                raise SystemExit(f"{pieces[0]} is used at {known} and at {size}")
    return sizes
