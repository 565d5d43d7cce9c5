"""assets/ART.md: every generated resource path with its size and a line on what it shows.

Paths use braces for families: "Sprites/CardBack/img_card_back_{1..5}" is five files. The asset check
expands them and verifies each file, so this catalogue and the generated folder cannot drift apart.
"""

from . import avatars, backgrounds, backs, cardfaces, fonts, sounds, ui

STYLE_NOTES = {
    1: "Nicu White deck: cartoon court figures, large corner indices (the free starting face)",
    2: "KDE Standard deck: the classic look",
    3: "Paris deck: traditional French court portraits",
    4: "Jolly Royal deck: modern, glossy court letters",
    5: "our own face: bold corners, clean pips, friendly double-headed court figures",
}

RANKS = "{" + ",".join(cardfaces.RANKS) + "}"
SUITS = "{" + ",".join(cardfaces.SUITS) + "}"


def _table(rows):
    lines = ["| Resource path | Size | What it is |", "|---|---|---|"]
    lines += ["| `%s` | %s | %s |" % row for row in rows]
    return "\n".join(lines) + "\n"


def art_markdown():
    size = "%dx%d" % (cardfaces.CARD_WIDTH, cardfaces.CARD_HEIGHT)
    faces = [("Sprites/Card_%d/img_%s_%s" % (style, RANKS, SUITS), size, STYLE_NOTES[style])
             for style in sorted(cardfaces.STYLES)]
    card_backs = [(backs.back_path(n), "%dx%d" % (backs.WIDTH, backs.HEIGHT),
                   "card back %d: %s" % (n, backs.BACKS[n][3]))
                  for n in sorted(backs.BACKS)]
    felts = [("Sprites/Background/img_bg_{%s}" % ",".join(backgrounds.COLORS),
              "%dx%d" % (backgrounds.WIDTH, backgrounds.HEIGHT),
              "table felt (blue, red, green, purple, black) with a soft vignette; scale it to the canvas")]
    portraits = [("Sprites/Avatar/img_avatar_{1..%d}" % len(avatars.AVATARS), "%dx%d" % (avatars.SIZE, avatars.SIZE),
                  "round portraits on coloured discs with a white rim: eight people, a cat, a panda")]
    pieces = [(ui.ui_path(name), "%dx%d" % (w, h), description)
              for name, (w, h, _, _, description) in ui.PIECES.items()]
    audio = [(sounds.sound_path(name), "WAV", description) for name, (_, description) in sounds.SOUNDS.items()]
    typefaces = [("Font/ARLRDBD", "TTF", "rounded bold face: Comfortaa Bold, else DejaVu Sans Bold"),
                 ("Font/Default", "TTF", "DejaVu Sans, for every other text")]
    assert set(fonts.FONTS) == {"Font/ARLRDBD", "Font/Default"}

    return "\n".join([
        "# Generated art and sound",
        "",
        "Everything listed here is drawn or synthesised at build time by `tools/generate_assets.py`",
        "(target `generated_assets`) into `<build dir>/generated-assets/`, which the game reads as its",
        "second resource root: `Sprites/UI/btn_green` is `generated-assets/Sprites/UI/btn_green.png`.",
        "The files are build outputs: change the tools, not the files. This page is written by",
        "`python3 tools/generate_assets.py --write-art-md assets/ART.md`. Braces stand for a family of",
        "files (`img_card_back_{1..5}` is five). Sizes are in pixels; draw them at any size, but the",
        "wide buttons and panels look best near their own proportions (there is no nine-slice).",
        "`cmake --build --preset default --target asset_contact_sheet` draws an overview of them all.",
        "",
        "## Card faces",
        "",
        "Rank names are lower case, suit names as the game declares them. Where the card deck package",
        "or rsvg-convert is missing, every style falls back to our own face (style 5's design).",
        "",
        _table(faces),
        "## Card backs, table backgrounds, avatars",
        "",
        _table(card_backs + felts + portraits),
        "## Interface pieces",
        "",
        "One style throughout: rounded shapes, a light-to-dark gradient, a darker lip below and a",
        "soft shine on top. White pieces (`blank`, `turn_ring`, `card_highlight`) are meant to be tinted.",
        "",
        _table(pieces),
        "## Sounds",
        "",
        "16-bit mono WAV at 22050 Hz.",
        "",
        _table(audio),
        "## Fonts",
        "",
        "Copied from the system's font packages (found with fontconfig) at build time.",
        "",
        _table(typefaces),
    ])
