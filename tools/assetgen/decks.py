"""Card faces rendered from the SVG decks of Debian's kdegames-card-data-kf5 package with rsvg-convert.

A deck's SVG holds all 52 cards as elements named "<rank>_<suit>" ("1_spade", "king_heart"). Some decks
give their page size in points, which makes rsvg-convert place an exported element oddly on a large
canvas; so each card is first rendered small to find where it lies, then rendered again, large, onto a
page that holds just that card, and scaled down to the game's card size.
"""

import gzip
import io
import math
import os
import shutil
import subprocess

from PIL import Image

CARD_DECKS_DIR = "/usr/share/carddecks"

RANK_IDS = {"ace": "1", "two": "2", "three": "3", "four": "4", "five": "5", "six": "6", "seven": "7",
            "eight": "8", "nine": "9", "ten": "10", "jack": "jack", "queen": "queen", "king": "king"}
SUIT_IDS = {"HEARTS": "heart", "DIAMONDS": "diamond", "CLUBS": "club", "SPADE": "spade"}

# Rendered this many times larger than the card, then scaled down, for crisp thin lines.
OVERSAMPLE = 2
# A card narrower or wider than the game's card by up to this much is stretched to fit; beyond it, the
# card keeps its shape and sits centred on a transparent margin.
MAX_STRETCH = 0.06


def rsvg_available():
    return shutil.which("rsvg-convert") is not None


def deck_svg(folder, name):
    """Path of a deck's compressed SVG, or None when the package (or that deck) is missing."""
    path = os.path.join(CARD_DECKS_DIR, folder, name)
    return path if os.path.isfile(path) else None


def unpack(svgz_path, work_dir):
    """rsvg-convert reads .svgz too, but a plain copy parses faster when read 104 times."""
    os.makedirs(work_dir, exist_ok=True)
    plain = os.path.join(work_dir, os.path.basename(svgz_path).replace(".svgz", ".svg"))
    if not os.path.isfile(plain):
        with gzip.open(svgz_path, "rb") as source:
            data = source.read()
        partial = plain + ".%d.part" % os.getpid()
        with open(partial, "wb") as target:
            target.write(data)
        os.replace(partial, plain)
    return plain


def run_rsvg(args):
    result = subprocess.run(["rsvg-convert"] + args, capture_output=True, timeout=120)
    if result.returncode != 0:
        raise RuntimeError("rsvg-convert failed: " + result.stderr.decode(errors="replace").strip())
    return Image.open(io.BytesIO(result.stdout)).convert("RGBA")


def render_element(svg_path, element_id, width, height):
    """One card of a deck at the given size (RGBA)."""
    rough = run_rsvg(["-i", element_id, svg_path])
    box = rough.getbbox()
    if box is None:
        raise RuntimeError("element %s of %s draws nothing" % (element_id, svg_path))
    card_height = box[3] - box[1]
    zoom = OVERSAMPLE * height / card_height
    margin = 2  # rough pixels; the small render may be off by one either way
    left = (box[0] - margin) * zoom
    top = (box[1] - margin) * zoom
    page_w = int(math.ceil((box[2] - box[0] + 2 * margin) * zoom))
    page_h = int(math.ceil((box[3] - box[1] + 2 * margin) * zoom))
    fine = run_rsvg(["-i", element_id, "-z", "%.6f" % zoom, "--page-width", str(page_w), "--page-height",
                     str(page_h), "--left=%.3f" % -left, "--top=%.3f" % -top, svg_path])
    # Cut at half coverage: the faint antialiased fringe would otherwise widen the card by a pixel.
    fine_box = fine.getchannel("A").point(lambda v: 255 if v >= 128 else 0).getbbox()
    card = fine.crop(fine_box)
    return fit_card(card, width, height)


def fit_card(card, width, height):
    aspect = card.width / card.height
    target = width / height
    if abs(aspect / target - 1.0) <= MAX_STRETCH:
        return card.resize((width, height), Image.LANCZOS)
    if aspect < target:
        size = (max(1, round(height * aspect)), height)
    else:
        size = (width, max(1, round(width / aspect)))
    scaled = card.resize(size, Image.LANCZOS)
    out = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    out.paste(scaled, ((width - size[0]) // 2, (height - size[1]) // 2))
    return out
