"""The five card face styles: four SVG decks from the system's card deck package and our own design."""

import os
import sys

from . import common, decks, faces

CARD_WIDTH = 200
CARD_HEIGHT = 280

RANKS = ["ace", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "jack", "queen", "king"]
SUITS = ["HEARTS", "DIAMONDS", "CLUBS", "SPADE"]

# Style number -> (deck folder, SVG file) under /usr/share/carddecks, or None for our own face.
STYLES = {
    1: ("svg-nicu-white", "white.svgz"),
    2: ("svg-standard", "standard.svgz"),
    3: ("svg-gm-paris", "paris.svgz"),
    4: ("svg-jolly-royal", "jolly-royal.svgz"),
    5: None,
}


def face_path(style, rank, suit):
    return "Sprites/Card_%d/img_%s_%s" % (style, rank, suit)


def deck_for(style):
    """The deck SVG a style renders from, or None when it falls back to our own face."""
    source = STYLES[style]
    if source is None or not decks.rsvg_available():
        return None
    return decks.deck_svg(*source)


def render_suit(out_dir, work_dir, style, suit):
    """All thirteen faces of one suit in one style; returns (paths written, source used)."""
    svgz = deck_for(style)
    svg = decks.unpack(svgz, os.path.join(work_dir, "decks")) if svgz else None
    written = []
    source = os.path.basename(svgz) if svgz else "own design"
    for rank in RANKS:
        image = None
        if svg:
            element = decks.RANK_IDS[rank] + "_" + decks.SUIT_IDS[suit]
            try:
                image = decks.render_element(svg, element, CARD_WIDTH, CARD_HEIGHT)
            except (RuntimeError, OSError) as error:
                print("assetgen: %s: %s; drawing our own face instead" % (element, error), file=sys.stderr)
                source = "own design (deck failed)"
        if image is None:
            image = faces.draw_face(rank, suit, CARD_WIDTH, CARD_HEIGHT)
        written.append(common.save_png(image, out_dir, face_path(style, rank, suit)))
    return written, source
