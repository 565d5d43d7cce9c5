"""Our own card face: rank corners, the traditional pip layouts and double-headed court figures.

It is the fifth face style, and the stand-in for every deck style when the SVG decks or rsvg-convert
are missing, so the build never depends on them.
"""

from PIL import Image, ImageDraw

from . import common
from .suits import SUIT_COLORS, draw_suit

RANK_LABELS = {"ace": "A", "two": "2", "three": "3", "four": "4", "five": "5", "six": "6", "seven": "7",
               "eight": "8", "nine": "9", "ten": "10", "jack": "J", "queen": "Q", "king": "K"}

# Pip positions in the centre field: x in columns 0, 0.5, 1 and y from 0 (top) to 1 (bottom).
PIPS = {
    "two": [(0.5, 0), (0.5, 1)],
    "three": [(0.5, 0), (0.5, 0.5), (0.5, 1)],
    "four": [(0, 0), (1, 0), (0, 1), (1, 1)],
    "five": [(0, 0), (1, 0), (0.5, 0.5), (0, 1), (1, 1)],
    "six": [(0, 0), (1, 0), (0, 0.5), (1, 0.5), (0, 1), (1, 1)],
    "seven": [(0, 0), (1, 0), (0.5, 0.25), (0, 0.5), (1, 0.5), (0, 1), (1, 1)],
    "eight": [(0, 0), (1, 0), (0.5, 0.25), (0, 0.5), (1, 0.5), (0.5, 0.75), (0, 1), (1, 1)],
    "nine": [(0, 0), (1, 0), (0, 1 / 3), (1, 1 / 3), (0.5, 0.5), (0, 2 / 3), (1, 2 / 3), (0, 1), (1, 1)],
    "ten": [(0, 0), (1, 0), (0.5, 1 / 6), (0, 1 / 3), (1, 1 / 3), (0, 2 / 3), (1, 2 / 3), (0.5, 5 / 6),
            (0, 1), (1, 1)],
}

SKIN = (255, 214, 170)
GOLD = (247, 190, 40)
ROBES = {"HEARTS": (198, 40, 40), "DIAMONDS": (230, 110, 30), "CLUBS": (40, 90, 170), "SPADE": (60, 60, 80)}
TRIMS = {"HEARTS": GOLD, "DIAMONDS": (255, 235, 120), "CLUBS": GOLD, "SPADE": (120, 190, 240)}


def card_base(width, height, scale):
    """A white card with rounded corners, a thin border and a faint warm tint at the bottom."""
    canvas = common.Canvas(width, height, scale)
    radius = width * 0.075
    mask = common.rounded_mask(canvas, (0.5, 0.5, width - 0.5, height - 0.5), radius)
    canvas.fill_mask(mask, (188, 188, 196))
    inner = common.rounded_mask(canvas, (1.6, 1.6, width - 1.6, height - 1.6), radius - 1.1)
    canvas.fill_mask(inner, common.vertical_gradient(canvas.image.size, (255, 255, 255), (248, 246, 240)))
    return canvas


def draw_corners(canvas, rank, suit, color):
    width, height = canvas.width, canvas.height
    label = RANK_LABELS[rank]
    size = height * (0.125 if label != "10" else 0.112)
    corner = canvas.layer()
    tx, ty = width * 0.115, height * 0.085
    face = common.font(common.SANS_BOLD, canvas.s(size))
    draw = ImageDraw.Draw(corner)
    if label == "10":
        # Condensed "10" so it fits the same corner width as the other ranks.
        glyph = Image.new("RGBA", (canvas.s(size * 1.6), canvas.s(size * 1.3)), (0, 0, 0, 0))
        ImageDraw.Draw(glyph).text((glyph.width / 2, glyph.height / 2), label, font=face, anchor="mm",
                                   fill=color + (255,))
        glyph = glyph.resize((int(glyph.width * 0.72), glyph.height), Image.LANCZOS)
        corner.alpha_composite(glyph, (int(canvas.s(tx) - glyph.width / 2), int(canvas.s(ty) - glyph.height / 2)))
    else:
        draw.text((canvas.s(tx), canvas.s(ty)), label, font=face, anchor="mm", fill=color + (255,))
    draw_suit(corner, suit, (canvas.s(tx), canvas.s(ty + size * 0.98)), canvas.s(size * 0.62), color)
    canvas.paste(corner)
    canvas.paste(corner.rotate(180))


def draw_pips(canvas, rank, suit, color):
    width, height = canvas.width, canvas.height
    layer = canvas.layer()
    if rank == "ace":
        draw_suit(layer, suit, (canvas.s(width / 2), canvas.s(height / 2)), canvas.s(width * 0.46), color)
        canvas.paste(layer)
        return
    x0, x1 = width * 0.31, width * 0.69
    y0, y1 = height * 0.19, height * 0.81
    pip = width * 0.2
    for px, py in PIPS[rank]:
        x = x0 + (x1 - x0) * px
        y = y0 + (y1 - y0) * py
        draw_suit(layer, suit, (canvas.s(x), canvas.s(y)), canvas.s(pip), color, upside_down=py > 0.5)
    canvas.paste(layer)


def _half_figure(rank, suit, w, h):
    """The upper half of a court figure on a w x h RGBA tile (the lower half is this turned round)."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    robe, trim = ROBES[suit], TRIMS[suit]
    cx = w * 0.56
    # Shoulders and robe.
    d.rounded_rectangle((cx - w * 0.40, h * 0.60, cx + w * 0.40, h * 1.15), radius=int(w * 0.18), fill=robe)
    d.polygon([(cx - w * 0.07, h * 0.60), (cx + w * 0.07, h * 0.60), (cx, h * 1.0)], fill=trim)
    d.rectangle((cx - w * 0.40, h * 0.88, cx + w * 0.40, h * 0.94), fill=trim)
    head_r = w * 0.17
    hy = h * 0.44
    if rank == "queen":
        # Long hair behind the face.
        d.rounded_rectangle((cx - head_r * 1.35, hy - head_r * 1.1, cx + head_r * 1.35, hy + head_r * 1.9),
                            radius=int(head_r), fill=(150, 80, 40))
    d.ellipse((cx - head_r, hy - head_r, cx + head_r, hy + head_r), fill=SKIN)
    eye_y = hy - head_r * 0.1
    for side in (-1, 1):
        ex = cx + side * head_r * 0.38
        d.ellipse((ex - head_r * 0.1, eye_y - head_r * 0.12, ex + head_r * 0.1, eye_y + head_r * 0.12),
                  fill=(50, 40, 40))
    d.ellipse((cx - head_r * 0.55, hy + head_r * 0.05, cx - head_r * 0.25, hy + head_r * 0.3), fill=(255, 170, 160))
    d.ellipse((cx + head_r * 0.25, hy + head_r * 0.05, cx + head_r * 0.55, hy + head_r * 0.3), fill=(255, 170, 160))
    if rank == "king":
        d.chord((cx - head_r * 0.85, hy - head_r * 0.1, cx + head_r * 0.85, hy + head_r * 1.35), 0, 180,
                fill=(235, 235, 235))
        d.arc((cx - head_r * 0.35, hy + head_r * 0.2, cx + head_r * 0.35, hy + head_r * 0.55), 20, 160,
              fill=(60, 40, 40), width=max(1, int(w * 0.012)))
        points = [(cx - head_r * 1.0, hy - head_r * 0.75)]
        for i in range(5):
            t = i / 4.0
            points.append((cx - head_r + 2 * head_r * t, hy - head_r * (1.95 if i % 2 == 0 else 1.35)))
        points.append((cx + head_r * 1.0, hy - head_r * 0.75))
        d.polygon(points, fill=GOLD)
        d.ellipse((cx - head_r * 0.16, hy - head_r * 1.2, cx + head_r * 0.16, hy - head_r * 0.88), fill=robe)
    elif rank == "queen":
        d.arc((cx - head_r * 0.35, hy + head_r * 0.2, cx + head_r * 0.35, hy + head_r * 0.6), 20, 160,
              fill=(200, 50, 70), width=max(1, int(w * 0.014)))
        d.polygon([(cx - head_r * 0.8, hy - head_r * 0.8), (cx - head_r * 0.5, hy - head_r * 1.45),
                   (cx, hy - head_r * 1.0), (cx + head_r * 0.5, hy - head_r * 1.45),
                   (cx + head_r * 0.8, hy - head_r * 0.8)], fill=GOLD)
        d.ellipse((cx - head_r * 0.15, hy - head_r * 1.3, cx + head_r * 0.15, hy - head_r * 1.0),
                  fill=(120, 200, 255))
    else:
        d.arc((cx - head_r * 0.35, hy + head_r * 0.2, cx + head_r * 0.35, hy + head_r * 0.6), 20, 160,
              fill=(60, 40, 40), width=max(1, int(w * 0.012)))
        d.chord((cx - head_r * 1.05, hy - head_r * 1.5, cx + head_r * 1.05, hy - head_r * 0.15), 180, 360,
                fill=robe)
        d.rectangle((cx - head_r * 1.15, hy - head_r * 0.85, cx + head_r * 1.15, hy - head_r * 0.6), fill=trim)
        d.polygon([(cx + head_r * 0.6, hy - head_r * 0.9), (cx + head_r * 1.6, hy - head_r * 2.0),
                   (cx + head_r * 1.2, hy - head_r * 0.8)], fill=(255, 255, 255))
    return img


def draw_court(canvas, rank, suit, color):
    width, height = canvas.width, canvas.height
    fx0, fy0, fx1, fy1 = width * 0.2, height * 0.15, width * 0.8, height * 0.85
    frame = common.rounded_mask(canvas, (fx0, fy0, fx1, fy1), width * 0.03)
    canvas.fill_mask(frame, (250, 238, 205))
    tile_w, tile_h = canvas.s(fx1 - fx0), canvas.s((fy1 - fy0) / 2)
    half = _half_figure(rank, suit, tile_w, tile_h)
    draw_suit(half, suit, (tile_w * 0.17, tile_h * 0.2), tile_w * 0.2, color)
    figure = Image.new("RGBA", (tile_w, tile_h * 2), (0, 0, 0, 0))
    figure.alpha_composite(half, (0, 0))
    figure.alpha_composite(half.rotate(180), (0, tile_h))
    layer = canvas.layer()
    layer.paste(figure, (canvas.s(fx0), canvas.s(fy0)))
    layer.putalpha(Image.composite(layer.getchannel("A"), Image.new("L", layer.size, 0), frame))
    canvas.paste(layer)
    line = canvas.layer()
    d = ImageDraw.Draw(line)
    d.rounded_rectangle(canvas.box(fx0, fy0, fx1, fy1), radius=canvas.s(width * 0.03), outline=color + (255,),
                        width=canvas.s(1.6))
    d.line(canvas.box(fx0, height / 2, fx1, height / 2), fill=color + (200,), width=canvas.s(1.0))
    canvas.paste(line)


def draw_face(rank, suit, width, height, scale=3):
    color = SUIT_COLORS[suit]
    canvas = card_base(width, height, scale)
    if rank in ("jack", "queen", "king"):
        draw_court(canvas, rank, suit, color)
    else:
        draw_pips(canvas, rank, suit, color)
    draw_corners(canvas, rank, suit, color)
    return canvas.finish()
