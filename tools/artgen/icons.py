"""Stroke icons on a 24 x 24 grid, used on the generated buttons."""

SAVE = '<path d="M12 4v10M7 10l5 5 5-5M5 19h14"/>'
LOAD = '<path d="M3 7.5V18a1 1 0 0 0 1 1h16a1 1 0 0 0 1-1V9.5a1 1 0 0 0-1-1h-8l-2-3H4a1 1 0 0 0-1 1z"/>'
ABOUT = '<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7.5v.2"/>'
CLOSE = '<path d="M7 7l10 10M17 7L7 17"/>'
MINIMIZE = '<path d="M6 12h12"/>'
RESET = '<path d="M9 14L4 9l5-5"/><path d="M4 9h10a6 6 0 0 1 0 12h-3"/>'
PAGE_EQ = ('<path d="M6 4v16M12 4v16M18 4v16"/>'
           '<rect x="3.5" y="13" width="5" height="3" rx="1"/>'
           '<rect x="9.5" y="7" width="5" height="3" rx="1"/>'
           '<rect x="15.5" y="11" width="5" height="3" rx="1"/>')
PAGE_EFFECT = '<path d="M3 12h2M7 8v8M11 4v16M15 7v10M19 10v4M21 12h0"/>'
PAGE_MIC = ('<rect x="9" y="2.5" width="6" height="11" rx="3"/>'
            '<path d="M5.5 11a6.5 6.5 0 0 0 13 0M12 17.5V21M8.5 21h7"/>')
PAGE_VIRTUAL = ('<circle cx="12" cy="12" r="2.2"/>'
                '<path d="M7.8 7.8a6 6 0 0 0 0 8.4M16.2 7.8a6 6 0 0 1 0 8.4"/>'
                '<path d="M4.9 4.9a10 10 0 0 0 0 14.2M19.1 4.9a10 10 0 0 1 0 14.2"/>')
POWER = '<path d="M12 3v8"/><path d="M6.6 6.6a7.5 7.5 0 1 0 10.8 0"/>'
CUBE = '<path d="M12 3l8 4.5v9L12 21l-8-4.5v-9zM12 12l8-4.5M12 12v9M12 12L4 7.5"/>'
BASS = '<path d="M2 12c2.5-7 5-7 7.5 0s5 7 7.5 0 3.5-5 5-3"/>'
CLOCKWISE = '<path d="M20 12a8 8 0 1 1-2.34-5.66"/><path d="M20 4v5h-5"/>'
COUNTERCLOCKWISE = '<path d="M4 12a8 8 0 1 0 2.34-5.66"/><path d="M4 4v5h5"/>'
NARROW = '<path d="M4 4l6 6M10 5v5H5M20 20l-6-6M14 19v-5h5M20 4l-6 6M19 10h-5V5M4 20l6-6M5 14h5v5"/>'
ENLARGE = '<path d="M10 10L4 4M4 9V4h5M14 14l6 6M20 15v5h-5M14 10l6-6M15 4h5v5M10 14l-6 6M9 20H4v-5"/>'
BOOST = '<path d="M13 2L4.5 13.5H11L10 22l8.5-11.5H12z"/>'
MUTE = ('<rect x="9" y="2.5" width="6" height="11" rx="3"/>'
        '<path d="M5.5 11a6.5 6.5 0 0 0 13 0M12 17.5V21M3.5 3.5l17 17"/>')
EFFECT_NONE = '<circle cx="12" cy="12" r="8.5"/><path d="M6 18L18 6"/>'
EFFECT_THEATER = '<rect x="3" y="4.5" width="18" height="11" rx="1.5"/><path d="M7 20h10M12 15.5V20"/>'
EFFECT_BATHROOM = '<path d="M12 3c4 5 6.5 8.2 6.5 11.2a6.5 6.5 0 0 1-13 0C5.5 11.2 8 8 12 3z"/>'
EFFECT_LIVINGROOM = ('<path d="M5 11V8a2 2 0 0 1 2-2h10a2 2 0 0 1 2 2v3"/>'
                     '<path d="M3 11h4v3h10v-3h4v6H3zM5 17v2.5M19 17v2.5"/>')
EFFECT_STONEGALLERY = '<path d="M4 20V11a8 8 0 0 1 16 0v9M8.5 20v-8a3.5 3.5 0 0 1 7 0v8M2 20h20"/>'
