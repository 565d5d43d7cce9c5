"""Five card backs: a white-edged card with a patterned field and an emblem in the middle."""

import math

from PIL import Image, ImageChops, ImageDraw

from . import common
from .suits import suit_mask

WIDTH = 200
HEIGHT = 280

# (field colour, pattern colour, pattern, description)
BACKS = {
    1: ((30, 96, 190), (80, 150, 235), "lattice", "blue diamond lattice, spade emblem"),
    2: ((190, 35, 45), (235, 95, 95), "rosette", "red rings and rays, heart emblem"),
    3: ((25, 125, 80), (70, 180, 120), "chevron", "green zigzags, club emblem"),
    4: ((104, 52, 150), (160, 105, 210), "stars", "purple field of stars, diamond emblem"),
    5: ((28, 28, 36), (212, 170, 60), "sunburst", "black with a gold sunburst, gold spade emblem"),
}


def back_path(number):
    return "Sprites/CardBack/img_card_back_%d" % number


def _pattern(kind, size, color, scale):
    w, h = size
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    c = color + (255,)
    line = max(1, int(1.6 * scale))
    if kind == "lattice":
        step = 18 * scale
        for i in range(-int(h / step) - 2, int(w / step) + int(h / step) + 3):
            x = i * step
            d.line((x, 0, x + h, h), fill=c, width=line)
            d.line((x, h, x + h, 0), fill=c, width=line)
        for i in range(0, int(w / step) + 2):
            for j in range(0, int(h / step) + 2):
                x, y = i * step, j * step
                r = 2.2 * scale
                d.ellipse((x - r, y - r, x + r, y + r), fill=c)
    elif kind == "rosette":
        cx, cy = w / 2, h / 2
        for ring in range(1, 30):
            r = ring * 9 * scale
            d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=c, width=line)
        for k in range(24):
            a = 2 * math.pi * k / 24
            d.line((cx, cy, cx + math.cos(a) * w, cy + math.sin(a) * w), fill=color + (150,), width=line)
    elif kind == "chevron":
        step = 16 * scale
        for j in range(-2, int(h / step) + 3):
            y = j * step
            points = []
            for i in range(0, int(w / (step)) + 3):
                x = i * step
                points.append((x, y + (step * 0.5 if i % 2 else 0)))
            d.line(points, fill=c, width=int(line * 1.6), joint="curve")
    elif kind == "stars":
        rand = common.rng("back-stars")
        step = 22 * scale
        for j in range(0, int(h / step) + 2):
            for i in range(0, int(w / step) + 2):
                x = i * step + (step / 2 if j % 2 else 0)
                y = j * step
                r = (3.5 + rand.random() * 2.0) * scale
                _star(d, x, y, r, r * 0.45, c)
    elif kind == "sunburst":
        cx, cy = w / 2, h / 2
        for k in range(72):
            a = 2 * math.pi * k / 72
            width = line if k % 2 else line * 2
            d.line((cx, cy, cx + math.cos(a) * w * 1.2, cy + math.sin(a) * w * 1.2), fill=color + (200,),
                   width=width)
        for ring in (34, 46):
            r = ring * scale
            d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=c, width=line * 2)
    return layer


def _star(draw, x, y, outer, inner, fill, points=5):
    pts = []
    for k in range(points * 2):
        a = -math.pi / 2 + math.pi * k / points
        r = outer if k % 2 == 0 else inner
        pts.append((x + math.cos(a) * r, y + math.sin(a) * r))
    draw.polygon(pts, fill=fill)


def _emblem(canvas, kind, field, accent):
    cx, cy = WIDTH / 2, HEIGHT / 2
    r = 34
    disc = common.ellipse_mask(canvas, (cx - r, cy - r, cx + r, cy + r))
    canvas.shadow(disc, offset=(0, 2), blur=4, opacity=0.4)
    ring_color = (255, 255, 255) if kind != "sunburst" else accent
    canvas.fill_mask(disc, ring_color)
    inner = common.ellipse_mask(canvas, (cx - r + 4, cy - r + 4, cx + r - 4, cy + r - 4))
    canvas.fill_mask(inner, common.darken(field, 0.15))
    symbol = {"lattice": "SPADE", "rosette": "HEARTS", "chevron": "CLUBS", "stars": "DIAMONDS",
              "sunburst": "SPADE"}[kind]
    size = canvas.s(38)
    mask = suit_mask(symbol, size)
    full = canvas.mask()
    full.paste(mask, (canvas.s(cx) - size // 2, canvas.s(cy) - size // 2))
    canvas.fill_mask(full, ring_color)


def draw_back(number):
    field, pattern_color, kind, _ = BACKS[number]
    canvas = common.Canvas(WIDTH, HEIGHT, 3)
    radius = 15
    outer = common.rounded_mask(canvas, (0.5, 0.5, WIDTH - 0.5, HEIGHT - 0.5), radius)
    canvas.fill_mask(outer, (196, 196, 204))
    card = common.rounded_mask(canvas, (1.5, 1.5, WIDTH - 1.5, HEIGHT - 1.5), radius - 1)
    canvas.fill_mask(card, (252, 252, 250))
    inset = 11
    field_mask = common.rounded_mask(canvas, (inset, inset, WIDTH - inset, HEIGHT - inset), 9)
    gradient = common.radial_gradient(canvas.image.size, (canvas.s(WIDTH / 2), canvas.s(HEIGHT * 0.45)),
                                      canvas.s(HEIGHT * 0.7), common.lighten(field, 0.12),
                                      common.darken(field, 0.25))
    canvas.fill_mask(field_mask, gradient)
    pattern = _pattern(kind, canvas.image.size, pattern_color, canvas.scale)
    pattern.putalpha(ImageChops.multiply(pattern.getchannel("A"), field_mask.point(lambda v: v * 0.55)))
    canvas.paste(pattern)
    frame = canvas.layer()
    ImageDraw.Draw(frame).rounded_rectangle(canvas.box(inset + 5, inset + 5, WIDTH - inset - 5, HEIGHT - inset - 5),
                                            radius=canvas.s(6), outline=(255, 255, 255, 170), width=canvas.s(1.5))
    canvas.paste(frame)
    _emblem(canvas, kind, field, pattern_color)
    return canvas.finish()


def render(out_dir, number):
    return [common.save_png(draw_back(number), out_dir, back_path(number))]
