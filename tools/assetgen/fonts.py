"""Places the game's two fonts at their resource paths, copied from the system's font packages.

"Font/ARLRDBD" is the rounded bold face of the room buttons: Comfortaa Bold (fonts-comfortaa) when
installed, else DejaVu Sans Bold. "Font/Default" is DejaVu Sans for every other text.
"""

import os
import shutil

from . import common

# resource path -> fontconfig patterns tried in order, with the family each must resolve to
FONTS = {
    "Font/ARLRDBD": [("Comfortaa:bold", "Comfortaa-Bold"), ("DejaVu Sans:bold", "DejaVuSans-Bold")],
    "Font/Default": [("DejaVu Sans", "DejaVuSans.")],
}

# Debian's paths, used when fontconfig is not there to ask.
KNOWN_FILES = {
    "Comfortaa-Bold": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "DejaVuSans-Bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "DejaVuSans.": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
}


def find_font(resource):
    """The font file for a resource path; fontconfig falls back to any font, so check the file name."""
    for pattern, stem in FONTS[resource]:
        found = common.font_file(pattern)
        if found and os.path.basename(found).startswith(stem) and found.endswith(".ttf"):
            return found
        known = KNOWN_FILES[stem]
        if os.path.isfile(known):
            return known
    return None


def render(out_dir, resource):
    source = find_font(resource)
    if source is None:
        raise RuntimeError("no font for %s: install fonts-dejavu-core (setup.sh does)" % resource)
    target = os.path.join(out_dir, resource + ".ttf")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)
    return [target]
