"""Icons: coin, gift, crown, padlock, check mark, star, and the glyphs of the round buttons.

Every icon is a shape with a darker rim and a soft shadow, the same look as the buttons.
"""

import math

from PIL import Image, ImageChops, ImageDraw

from . import common

GOLD = (255, 196, 30)
GOLD_RIM = (196, 122, 10)


def star_points(cx, cy, outer, inner, points=5, rotation=-90):
    pts = []
    for k in range(points * 2):
        a = math.radians(rotation) + math.pi * k / points
        r = outer if k % 2 == 0 else inner
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def rounded_polygon_mask(canvas, points, rounding):
    """A polygon with softened corners (grown then shrunk back)."""
    mask = common.polygon_mask(canvas, points)
    return common.shrink(common.grow(mask, canvas.s(rounding)), canvas.s(rounding))


def _shine(canvas, mask, box, strength=90):
    x0, y0, x1, y1 = box
    shine = common.ellipse_mask(canvas, (x0, y0, x1, y1)).point(lambda v: v * strength // 255)
    canvas.fill_mask(ImageChops.multiply(shine, mask), (255, 255, 255))


def draw_coin(canvas, cx=None, cy=None, r=None):
    w, h = canvas.width, canvas.height
    cx = w / 2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    r = min(w, h) * 0.42 if r is None else r
    outer = common.ellipse_mask(canvas, (cx - r, cy - r, cx + r, cy + r))
    common.outlined(canvas, outer, GOLD_RIM, (150, 90, 10), r * 0.06)
    face = common.ellipse_mask(canvas, (cx - r * 0.86, cy - r * 0.9, cx + r * 0.86, cy + r * 0.82))
    canvas.fill_mask(face, common.radial_gradient(canvas.image.size, (canvas.s(cx - r * 0.3), canvas.s(cy - r * 0.4)),
                                                  canvas.s(r * 1.4), (255, 236, 120), GOLD))
    inner = common.ellipse_mask(canvas, (cx - r * 0.62, cy - r * 0.66, cx + r * 0.62, cy + r * 0.58))
    ring = ImageChops.subtract(inner, common.shrink(inner, canvas.s(r * 0.08)))
    canvas.fill_mask(ring, (230, 150, 20))
    star = common.polygon_mask(canvas, star_points(cx, cy - r * 0.04, r * 0.42, r * 0.18))
    canvas.fill_mask(ImageChops.offset(star, 0, canvas.s(r * 0.04)), (205, 125, 10))
    canvas.fill_mask(star, (255, 240, 150))
    _shine(canvas, face, (cx - r * 0.7, cy - r * 0.85, cx + r * 0.2, cy - r * 0.1), 80)


def draw_coins(canvas):
    w, h = canvas.width, canvas.height
    r = w * 0.26
    for x, y in [(0.36, 0.66), (0.64, 0.66), (0.5, 0.4)]:
        draw_coin(canvas, w * x, h * y, r)


def draw_gift(canvas):
    w, h = canvas.width, canvas.height
    red, ribbon = (229, 57, 53), (255, 202, 40)
    body = common.rounded_mask(canvas, (w * 0.16, h * 0.42, w * 0.84, h * 0.9), w * 0.06)
    lid = common.rounded_mask(canvas, (w * 0.1, h * 0.3, w * 0.9, h * 0.46), w * 0.05)
    box = ImageChops.lighter(body, lid)
    common.outlined(canvas, box, red, (150, 25, 30), w * 0.03)
    canvas.fill_mask(ImageChops.multiply(body, common.rounded_mask(canvas, (w * 0.16, h * 0.42, w * 0.84, h * 0.5), 0)),
                     (185, 35, 40))
    canvas.fill_mask(lid, (240, 80, 70))
    band = common.rounded_mask(canvas, (w * 0.43, h * 0.3, w * 0.57, h * 0.9), 0)
    canvas.fill_mask(ImageChops.multiply(band, box), ribbon)
    # The bow: two loops and a knot.
    for side in (-1, 1):
        loop = common.ellipse_mask(canvas, (w * (0.5 + side * 0.14) - w * 0.14, h * 0.1,
                                            w * (0.5 + side * 0.14) + w * 0.14, h * 0.32))
        hole = common.ellipse_mask(canvas, (w * (0.5 + side * 0.14) - w * 0.06, h * 0.17,
                                            w * (0.5 + side * 0.14) + w * 0.06, h * 0.26))
        common.outlined(canvas, ImageChops.subtract(loop, hole), ribbon, (200, 130, 10), w * 0.02, shadow=False)
    knot = common.ellipse_mask(canvas, (w * 0.42, h * 0.18, w * 0.58, h * 0.33))
    common.outlined(canvas, knot, (255, 215, 80), (200, 130, 10), w * 0.02, shadow=False)
    _shine(canvas, box, (w * 0.18, h * 0.3, w * 0.6, h * 0.4), 70)


def draw_crown(canvas):
    w, h = canvas.width, canvas.height
    points = [(w * 0.12, h * 0.78), (w * 0.08, h * 0.3), (w * 0.31, h * 0.52), (w * 0.5, h * 0.2),
              (w * 0.69, h * 0.52), (w * 0.92, h * 0.3), (w * 0.88, h * 0.78)]
    crown = rounded_polygon_mask(canvas, points, w * 0.02)
    common.outlined(canvas, crown, GOLD, GOLD_RIM, w * 0.035)
    canvas.fill_mask(crown, common.vertical_gradient(canvas.image.size, (255, 230, 110), (245, 170, 20)))
    band = common.rounded_mask(canvas, (w * 0.12, h * 0.68, w * 0.88, h * 0.84), w * 0.04)
    common.outlined(canvas, band, (240, 165, 20), GOLD_RIM, w * 0.025, shadow=False)
    for x, color in [(0.3, (33, 150, 243)), (0.5, (229, 57, 53)), (0.7, (76, 175, 80))]:
        gem = common.ellipse_mask(canvas, (w * x - w * 0.045, h * 0.72, w * x + w * 0.045, h * 0.8))
        canvas.fill_mask(gem, color)
    for x, y in [(0.08, 0.3), (0.5, 0.2), (0.92, 0.3)]:
        ball = common.ellipse_mask(canvas, (w * x - w * 0.055, h * y - w * 0.055, w * x + w * 0.055, h * y + w * 0.055))
        common.outlined(canvas, ball, (255, 240, 160), GOLD_RIM, w * 0.02, shadow=False)


def draw_lock(canvas):
    w, h = canvas.width, canvas.height
    shackle = canvas.mask()
    ImageDraw.Draw(shackle).rounded_rectangle(canvas.box(w * 0.27, h * 0.1, w * 0.73, h * 0.62),
                                              radius=canvas.s(w * 0.23), outline=255, width=canvas.s(w * 0.1))
    common.outlined(canvas, shackle, (190, 196, 206), (95, 100, 112), w * 0.025)
    body = common.rounded_mask(canvas, (w * 0.16, h * 0.42, w * 0.84, h * 0.92), w * 0.1)
    common.outlined(canvas, body, GOLD, GOLD_RIM, w * 0.035)
    canvas.fill_mask(body, common.vertical_gradient(canvas.image.size, (255, 225, 100), (240, 160, 20)))
    hole = common.ellipse_mask(canvas, (w * 0.42, h * 0.56, w * 0.58, h * 0.7))
    slot = common.polygon_mask(canvas, [(w * 0.46, h * 0.64), (w * 0.54, h * 0.64), (w * 0.56, h * 0.82),
                                        (w * 0.44, h * 0.82)])
    canvas.fill_mask(ImageChops.lighter(hole, slot), (120, 70, 10))
    _shine(canvas, body, (w * 0.2, h * 0.44, w * 0.65, h * 0.58), 80)


def check_mask(canvas, cx, cy, size, thickness):
    mask = canvas.mask()
    pts = [(cx - size * 0.5, cy), (cx - size * 0.12, cy + size * 0.36), (cx + size * 0.55, cy - size * 0.38)]
    ImageDraw.Draw(mask).line([(canvas.s(x), canvas.s(y)) for x, y in pts], fill=255, width=canvas.s(thickness),
                              joint="curve")
    for x, y in (pts[0], pts[2]):
        r = thickness / 2
        ImageDraw.Draw(mask).ellipse(canvas.box(x - r, y - r, x + r, y + r), fill=255)
    return mask


def draw_check(canvas):
    w, h = canvas.width, canvas.height
    disc = common.ellipse_mask(canvas, (w * 0.08, h * 0.08, w * 0.92, h * 0.92))
    common.outlined(canvas, disc, (76, 175, 80), (255, 255, 255), w * 0.05)
    canvas.fill_mask(disc, common.vertical_gradient(canvas.image.size, (129, 212, 96), (56, 142, 60)))
    canvas.fill_mask(check_mask(canvas, w * 0.5, h * 0.52, w * 0.5, w * 0.12), (255, 255, 255))


def draw_star(canvas):
    w, h = canvas.width, canvas.height
    star = rounded_polygon_mask(canvas, star_points(w / 2, h * 0.53, w * 0.46, w * 0.2), w * 0.03)
    common.outlined(canvas, star, GOLD, (230, 120, 0), w * 0.04)
    canvas.fill_mask(star, common.vertical_gradient(canvas.image.size, (255, 238, 88), (255, 170, 0)))
    _shine(canvas, star, (w * 0.25, h * 0.15, w * 0.6, h * 0.5), 90)


# Glyphs drawn white on the round buttons.

def glyph_close(canvas, cx, cy, size):
    mask = canvas.mask()
    d = ImageDraw.Draw(mask)
    t = size * 0.2
    for a, b in [((-1, -1), (1, 1)), ((-1, 1), (1, -1))]:
        d.line([(canvas.s(cx + a[0] * size * 0.32), canvas.s(cy + a[1] * size * 0.32)),
                (canvas.s(cx + b[0] * size * 0.32), canvas.s(cy + b[1] * size * 0.32))], fill=255, width=canvas.s(t))
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = cx + sx * size * 0.32, cy + sy * size * 0.32
            d.ellipse(canvas.box(x - t / 2, y - t / 2, x + t / 2, y + t / 2), fill=255)
    return mask


def glyph_gear(canvas, cx, cy, size):
    teeth = 8
    pts = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        r = size * (0.5 if (k % 4) in (1, 2) else 0.38)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    gear = rounded_polygon_mask(canvas, pts, size * 0.02)
    hole = common.ellipse_mask(canvas, (cx - size * 0.16, cy - size * 0.16, cx + size * 0.16, cy + size * 0.16))
    return ImageChops.subtract(gear, hole)


def _speaker(canvas, cx, cy, size):
    return common.polygon_mask(canvas, [(cx - size * 0.45, cy - size * 0.14), (cx - size * 0.25, cy - size * 0.14),
                                        (cx, cy - size * 0.4), (cx, cy + size * 0.4),
                                        (cx - size * 0.25, cy + size * 0.14), (cx - size * 0.45, cy + size * 0.14)])


def glyph_sound_on(canvas, cx, cy, size):
    mask = _speaker(canvas, cx - size * 0.05, cy, size)
    d = ImageDraw.Draw(mask)
    for r in (0.22, 0.4):
        box = canvas.box(cx - size * r, cy - size * r, cx + size * r, cy + size * r)
        d.arc((box[0] + canvas.s(size * 0.08), box[1], box[2] + canvas.s(size * 0.08), box[3]), -50, 50, fill=255,
              width=canvas.s(size * 0.09))
    return mask


def glyph_sound_off(canvas, cx, cy, size):
    mask = _speaker(canvas, cx - size * 0.1, cy, size)
    cross = glyph_close(canvas, cx + size * 0.28, cy, size * 0.5)
    return ImageChops.lighter(mask, cross)


def glyph_back(canvas, cx, cy, size):
    head = common.polygon_mask(canvas, [(cx - size * 0.42, cy), (cx - size * 0.04, cy - size * 0.36),
                                        (cx - size * 0.04, cy + size * 0.36)])
    shaft = common.rounded_mask(canvas, (cx - size * 0.2, cy - size * 0.12, cx + size * 0.4, cy + size * 0.12),
                                size * 0.06)
    return common.shrink(common.grow(ImageChops.lighter(head, shaft), canvas.s(size * 0.04)), canvas.s(size * 0.04))


def glyph_text(canvas, cx, cy, size, text):
    mask = canvas.mask()
    face = common.font(common.ROUNDED_BOLD, canvas.s(size * 1.15))
    ImageDraw.Draw(mask).text((canvas.s(cx), canvas.s(cy)), text, font=face, anchor="mm", fill=255)
    return mask


def glyph_plus(canvas, cx, cy, size):
    bar = size * 0.2
    a = common.rounded_mask(canvas, (cx - size * 0.38, cy - bar / 2, cx + size * 0.38, cy + bar / 2), bar / 2)
    b = common.rounded_mask(canvas, (cx - bar / 2, cy - size * 0.38, cx + bar / 2, cy + size * 0.38), bar / 2)
    return ImageChops.lighter(a, b)


def glyph_sort(canvas, cx, cy, size):
    # Three cards fanned, the sort button's picture.
    mask = canvas.mask()
    for i, angle in enumerate((-18, 0, 18)):
        card = Image.new("L", (canvas.s(size * 0.38), canvas.s(size * 0.54)), 0)
        ImageDraw.Draw(card).rounded_rectangle((0, 0, card.width - 1, card.height - 1), radius=canvas.s(size * 0.05),
                                               fill=255)
        big = Image.new("L", (card.width * 3, card.height * 3), 0)
        big.paste(card, (card.width, card.height // 2))
        big = big.rotate(-angle, resample=Image.BICUBIC, center=(big.width / 2, big.height * 0.85))
        x = canvas.s(cx) - big.width // 2
        y = canvas.s(cy - size * 0.1) - big.height // 2
        if i:
            outline = common.grow(big, canvas.s(size * 0.05))
            cut = Image.new("L", mask.size, 0)
            cut.paste(outline, (x, y))
            mask = ImageChops.subtract(mask, cut)
        layer = Image.new("L", mask.size, 0)
        layer.paste(big, (x, y))
        mask = ImageChops.lighter(mask, layer)
    return mask


def glyph_best(canvas, cx, cy, size):
    # The sort button's fan of three cards with a star over its corner: the hand laid out at its best.
    mask = glyph_sort(canvas, cx - size * 0.1, cy + size * 0.16, size * 0.86)
    star = common.polygon_mask(canvas, star_points(cx + size * 0.34, cy - size * 0.2, size * 0.25, size * 0.11))
    mask = ImageChops.subtract(mask, common.grow(star, canvas.s(size * 0.06)))
    return ImageChops.lighter(mask, star)
