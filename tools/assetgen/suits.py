"""The four suit symbols as masks, drawn from circles and curves so they scale to any size."""

import math

from PIL import Image, ImageDraw

RED = (211, 47, 47)
BLACK = (33, 33, 33)
SUIT_COLORS = {"HEARTS": RED, "DIAMONDS": RED, "CLUBS": BLACK, "SPADE": BLACK}


def _heart_points(cx, cy, size, steps=120):
    # The classic heart curve, scaled so its height is about `size`.
    points = []
    scale = size / 32.0
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        points.append((cx + x * scale, cy - y * scale - size * 0.06))
    return points


def suit_mask(suit, size, upside_down=False):
    """An L mask of size x size with the suit symbol filling it."""
    ss = 4
    big = size * ss
    mask = Image.new("L", (big, big), 0)
    draw = ImageDraw.Draw(mask)
    c = big / 2.0
    if suit == "HEARTS":
        draw.polygon(_heart_points(c, c, big * 0.98), fill=255)
    elif suit == "DIAMONDS":
        # Sides bowed slightly inwards, like a printed card's diamond.
        points = []
        half_w, half_h = big * 0.40, big * 0.49
        for corner in range(4):
            ax, ay = [(0, -half_h), (half_w, 0), (0, half_h), (-half_w, 0)][corner]
            bx, by = [(0, -half_h), (half_w, 0), (0, half_h), (-half_w, 0)][(corner + 1) % 4]
            for i in range(20):
                t = i / 20.0
                x = ax + (bx - ax) * t
                y = ay + (by - ay) * t
                bow = math.sin(math.pi * t) * 0.10
                points.append((c + x * (1 - bow), c + y * (1 - bow)))
        draw.polygon(points, fill=255)
    elif suit == "SPADE":
        heart = _heart_points(c, c, big * 0.80)
        flipped = [(x, big - y - big * 0.12) for x, y in heart]
        draw.polygon(flipped, fill=255)
        _stem(draw, c, big)
    elif suit == "CLUBS":
        r = big * 0.215
        draw.ellipse((c - r, big * 0.05, c + r, big * 0.05 + 2 * r), fill=255)
        draw.ellipse((c - 2.05 * r, big * 0.39, c - 0.05 * r, big * 0.39 + 2 * r), fill=255)
        draw.ellipse((c + 0.05 * r, big * 0.39, c + 2.05 * r, big * 0.39 + 2 * r), fill=255)
        draw.polygon([(c - r * 0.5, big * 0.40), (c + r * 0.5, big * 0.40), (c, big * 0.66)], fill=255)
        _stem(draw, c, big)
    else:
        raise ValueError(suit)
    if upside_down:
        mask = mask.rotate(180)
    return mask.resize((size, size), Image.LANCZOS)


def _stem(draw, c, big):
    # A flared foot under spades and clubs.
    top = big * 0.55
    bottom = big * 0.98
    points = []
    for i in range(21):
        t = i / 20.0
        y = top + (bottom - top) * t
        half = big * (0.035 + 0.14 * t ** 2.2)
        points.append((c - half, y))
    for i in range(20, -1, -1):
        t = i / 20.0
        y = top + (bottom - top) * t
        half = big * (0.035 + 0.14 * t ** 2.2)
        points.append((c + half, y))
    draw.polygon(points, fill=255)


def draw_suit(image, suit, center, size, color=None, upside_down=False):
    """Pastes a suit symbol of `size` pixels centred at `center` onto an RGBA image."""
    mask = suit_mask(suit, int(round(size)), upside_down)
    color = color or SUIT_COLORS[suit]
    solid = Image.new("RGBA", mask.size, color + (255,) if len(color) == 3 else color)
    x = int(round(center[0] - mask.width / 2))
    y = int(round(center[1] - mask.height / 2))
    layer = Image.new("RGBA", image.size, (0, 0, 0, 0))
    layer.paste(solid, (x, y), mask)
    image.alpha_composite(layer)
