"""The interface pieces under Sprites/UI: buttons, panels, bars, bubbles, card markers, effects, the logo.

`PIECES` lists every piece with its size and a one-line description; assets/ART.md is written from it.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from . import common, icons
from .suits import SUIT_COLORS, suit_mask

BUTTON_COLORS = {
    "green": (67, 176, 71),
    "blue": (30, 136, 229),
    "orange": (251, 140, 0),
    "red": (229, 57, 53),
    "purple": (142, 68, 173),
    "grey": (140, 146, 156),
}


def ui_path(name):
    return "Sprites/UI/" + name


# Buttons -----------------------------------------------------------------------------------------

def draw_button(canvas, color):
    w, h = canvas.width, canvas.height
    box = (4, 3, w - 4, h - h * 0.1)
    mask = common.rounded_mask(canvas, box, (box[3] - box[1]) * 0.42)
    canvas.shadow(mask, offset=(0, h * 0.06), blur=h * 0.05, opacity=0.3)
    common.glossy_fill(canvas, mask, color, box)
    rim = ImageChops.subtract(mask, common.shrink(mask, canvas.s(2.5)))
    canvas.fill_mask(rim, common.darken(color, 0.25))


def draw_round_button(canvas, color, glyph):
    w, h = canvas.width, canvas.height
    box = (6, 4, w - 6, h - 10)
    disc = common.ellipse_mask(canvas, box)
    canvas.shadow(disc, offset=(0, 5), blur=5, opacity=0.3)
    common.glossy_fill(canvas, disc, color, box)
    white_rim = ImageChops.subtract(disc, common.shrink(disc, canvas.s(5)))
    canvas.fill_mask(white_rim, (255, 255, 255))
    cx, cy = w / 2, (box[1] + box[3]) / 2
    mask = glyph(canvas, cx, cy, (box[2] - box[0]) * 0.55)
    canvas.fill_mask(ImageChops.offset(mask, 0, canvas.s(3)), common.darken(color, 0.35))
    canvas.fill_mask(mask, (255, 255, 255))


def round_button(color, glyph):
    return lambda canvas: draw_round_button(canvas, BUTTON_COLORS[color], glyph)


# Panels ------------------------------------------------------------------------------------------

def draw_dialog(canvas):
    w, h = canvas.width, canvas.height
    outer = common.rounded_mask(canvas, (8, 8, w - 8, h - 14), 44)
    canvas.shadow(outer, offset=(0, 8), blur=10, opacity=0.4)
    canvas.fill_mask(outer, common.vertical_gradient(canvas.image.size, (160, 100, 58), (110, 64, 34)))
    inner = common.rounded_mask(canvas, (26, 26, w - 26, h - 32), 30)
    canvas.fill_mask(inner, common.vertical_gradient(canvas.image.size, (255, 251, 238), (250, 236, 205)))
    edge = ImageChops.subtract(inner, common.shrink(inner, canvas.s(4)))
    canvas.fill_mask(edge, (225, 200, 160))
    shine = common.rounded_mask(canvas, (22, 12, w - 22, 40), 20).point(lambda v: v * 50 // 255)
    canvas.fill_mask(ImageChops.multiply(shine, outer), (255, 255, 255))


def draw_dark_panel(canvas):
    w, h = canvas.width, canvas.height
    mask = common.rounded_mask(canvas, (2, 2, w - 2, h - 2), min(w, h) * 0.2)
    canvas.fill_mask(mask, (10, 16, 30, 150))
    rim = ImageChops.subtract(mask, common.shrink(mask, canvas.s(3)))
    canvas.fill_mask(rim, (255, 255, 255, 60))


def draw_title_ribbon(canvas):
    w, h = canvas.width, canvas.height
    red = (214, 48, 49)
    dark = (150, 25, 30)
    for side in (-1, 1):
        x_out = w / 2 + side * (w / 2 - 4)
        x_in = w / 2 + side * (w / 2 - 90)
        tail = common.polygon_mask(canvas, [(x_in, h * 0.3), (x_out, h * 0.3), (x_out - side * 34, h * 0.62),
                                            (x_out, h * 0.94), (x_in, h * 0.94)])
        canvas.fill_mask(tail, dark)
    band = common.rounded_mask(canvas, (56, 6, w - 56, h * 0.8), 18)
    canvas.shadow(band, offset=(0, 4), blur=5, opacity=0.3)
    common.glossy_fill(canvas, band, red, (56, 6, w - 56, h * 0.8))
    for side in (-1, 1):
        fold = common.polygon_mask(canvas, [(w / 2 + side * (w / 2 - 56), h * 0.8),
                                            (w / 2 + side * (w / 2 - 90), h * 0.8),
                                            (w / 2 + side * (w / 2 - 90), h * 0.94)])
        canvas.fill_mask(fold, (110, 15, 20))
    stitch = canvas.layer()
    d = ImageDraw.Draw(stitch)
    for y in (16, h * 0.8 - 12):
        for x in range(70, w - 70, 22):
            d.line(canvas.box(x, y, x + 11, y), fill=(255, 230, 200, 150), width=canvas.s(2))
    canvas.paste(stitch)


def draw_room_tile(canvas, locked):
    w, h = canvas.width, canvas.height
    color = (120, 126, 136) if locked else (30, 136, 229)
    box = (6, 6, w - 6, h - 14)
    mask = common.rounded_mask(canvas, box, 30)
    canvas.shadow(mask, offset=(0, 6), blur=8, opacity=0.35)
    canvas.fill_mask(mask, common.vertical_gradient(canvas.image.size, common.lighten(color, 0.2),
                                                    common.darken(color, 0.25)))
    rim = ImageChops.subtract(mask, common.shrink(mask, canvas.s(5)))
    canvas.fill_mask(rim, (255, 255, 255, 200) if not locked else (200, 204, 210, 200))
    # A faint fan of card suits in the corner, the room's emblem.
    for i, suit in enumerate(("SPADE", "HEARTS", "CLUBS", "DIAMONDS")):
        size = canvas.s(44)
        m = suit_mask(suit, size).point(lambda v: v * 50 // 255)
        layer = canvas.mask()
        layer.paste(m, (canvas.s(w - 60 - i * 46) - size // 2, canvas.s(h - 54) - size // 2))
        canvas.fill_mask(ImageChops.multiply(layer, mask), (255, 255, 255))
    if locked:
        veil = mask.point(lambda v: v * 60 // 255)
        canvas.fill_mask(veil, (40, 40, 50))


# Bars, bubbles, rings ----------------------------------------------------------------------------

def draw_bar_background(canvas):
    w, h = canvas.width, canvas.height
    mask = common.rounded_mask(canvas, (1, 1, w - 1, h - 1), (h - 2) / 2)
    canvas.fill_mask(mask, (30, 30, 44, 200))
    inner = common.rounded_mask(canvas, (4, 4, w - 4, h - 4), (h - 8) / 2)
    canvas.fill_mask(inner, (12, 12, 20, 200))


def draw_bar_fill(canvas, color=(255, 193, 7)):
    w, h = canvas.width, canvas.height
    box = (4, 4, w - 4, h - 4)
    mask = common.rounded_mask(canvas, box, (h - 8) / 2)
    canvas.fill_mask(mask, common.vertical_gradient(canvas.image.size, common.lighten(color, 0.4),
                                                    common.darken(color, 0.15)))
    shine = common.rounded_mask(canvas, (14, 7, w - 14, h * 0.42), h * 0.15).point(lambda v: v * 110 // 255)
    canvas.fill_mask(ImageChops.multiply(shine, mask), (255, 255, 255))


def draw_slider_knob(canvas):
    w, h = canvas.width, canvas.height
    disc = common.ellipse_mask(canvas, (6, 4, w - 6, h - 8))
    common.outlined(canvas, disc, (255, 255, 255), (251, 140, 0), 4)
    inner = common.ellipse_mask(canvas, (w * 0.32, h * 0.3, w * 0.68, h * 0.62))
    canvas.fill_mask(inner, (251, 160, 40))


def draw_toggle(canvas, on):
    w, h = canvas.width, canvas.height
    track = common.rounded_mask(canvas, (4, 6, w - 4, h - 6), (h - 12) / 2)
    color = (67, 176, 71) if on else (150, 156, 166)
    canvas.fill_mask(track, common.darken(color, 0.25))
    inner = common.rounded_mask(canvas, (7, 9, w - 7, h - 9), (h - 18) / 2)
    canvas.fill_mask(inner, color)
    r = (h - 16) / 2
    cx = w - 8 - r if on else 8 + r
    knob = common.ellipse_mask(canvas, (cx - r, h / 2 - r, cx + r, h / 2 + r))
    canvas.shadow(knob, offset=(0, 2), blur=2, opacity=0.35)
    canvas.fill_mask(knob, (255, 255, 255))


def draw_speech_bubble(canvas):
    w, h = canvas.width, canvas.height
    body = common.rounded_mask(canvas, (6, 6, w - 6, h * 0.76), 34)
    tail = common.polygon_mask(canvas, [(w * 0.18, h * 0.7), (w * 0.38, h * 0.7), (w * 0.12, h * 0.97)])
    mask = ImageChops.lighter(body, tail)
    common.outlined(canvas, mask, (255, 255, 255), (60, 70, 90), 3)


def draw_turn_ring(canvas):
    w, h = canvas.width, canvas.height
    outer = common.ellipse_mask(canvas, (4, 4, w - 4, h - 4))
    inner = common.ellipse_mask(canvas, (18, 18, w - 18, h - 18))
    ring = ImageChops.subtract(outer, inner)
    glow = ring.filter(ImageFilter.GaussianBlur(canvas.s(3))).point(lambda v: v * 120 // 255)
    canvas.fill_mask(glow, (255, 255, 255))
    canvas.fill_mask(ring, (255, 255, 255))


def draw_avatar_frame(canvas):
    w, h = canvas.width, canvas.height
    outer = common.ellipse_mask(canvas, (4, 4, w - 4, h - 4))
    inner = common.ellipse_mask(canvas, (20, 20, w - 20, h - 20))
    ring = ImageChops.subtract(outer, inner)
    canvas.shadow(ring, offset=(0, 3), blur=4, opacity=0.35)
    canvas.fill_mask(ring, common.vertical_gradient(canvas.image.size, (255, 232, 120), (214, 140, 10)))
    line = ImageChops.subtract(common.ellipse_mask(canvas, (11, 11, w - 11, h - 11)),
                               common.ellipse_mask(canvas, (13, 13, w - 13, h - 13)))
    canvas.fill_mask(line, (255, 250, 210))


# Card markers ------------------------------------------------------------------------------------

def rounded_rect_path(x0, y0, x1, y1, r, step=1.0):
    """Points every `step` units along the outline of a rounded rectangle, clockwise from the top left."""
    corners = [(x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)]
    points = []
    for cx, cy, start in corners:
        for k in range(0, 91, 5):
            a = math.radians(start + k)
            points.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    points.append(points[0])
    dense = []
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        n = max(1, int(math.hypot(bx - ax, by - ay) / step))
        dense.extend((ax + (bx - ax) * i / n, ay + (by - ay) * i / n) for i in range(n))
    return dense


def draw_card_shadow(canvas):
    w, h = canvas.width, canvas.height
    mask = common.rounded_mask(canvas, (3, 3, w - 3, h - 3), 16)
    canvas.fill_mask(mask, (0, 0, 0, 60))
    dashes = canvas.layer()
    d = ImageDraw.Draw(dashes)
    path = rounded_rect_path(9, 9, w - 9, h - 9, 12)
    dash, gap = 12, 8
    for i in range(0, len(path) - dash, dash + gap):
        d.line([(canvas.s(x), canvas.s(y)) for x, y in path[i:i + dash]], fill=(255, 255, 255, 150),
               width=canvas.s(3), joint="curve")
    canvas.paste(dashes)


def draw_card_outline(canvas):
    w, h = canvas.width, canvas.height
    outer = common.rounded_mask(canvas, (2, 2, w - 2, h - 2), 22)
    inner = common.rounded_mask(canvas, (10, 10, w - 10, h - 10), 15)
    ring = ImageChops.subtract(outer, inner)
    glow = ring.filter(ImageFilter.GaussianBlur(canvas.s(3)))
    canvas.fill_mask(glow, (255, 235, 59))
    canvas.fill_mask(ImageChops.subtract(common.rounded_mask(canvas, (6, 6, w - 6, h - 6), 19), inner),
                     (255, 245, 157))


def draw_card_focus(canvas):
    # A dark edge under a bright magenta ring: it reads on white faces, dark backs and every meld colour.
    w, h = canvas.width, canvas.height
    outer = common.rounded_mask(canvas, (2, 2, w - 2, h - 2), 22)
    inner = common.rounded_mask(canvas, (14, 14, w - 14, h - 14), 13)
    canvas.fill_mask(ImageChops.subtract(outer, inner), (40, 0, 50, 220))
    core = ImageChops.subtract(common.rounded_mask(canvas, (5, 5, w - 5, h - 5), 20),
                               common.rounded_mask(canvas, (11, 11, w - 11, h - 11), 15))
    canvas.fill_mask(core, (255, 40, 220))


def draw_card_highlight(canvas):
    w, h = canvas.width, canvas.height
    mask = common.rounded_mask(canvas, (1, 1, w - 1, h - 1), 15)
    canvas.fill_mask(mask, (255, 255, 255, 110))


# The shapes beside the meld colours, in the colours' order: melds tell apart by shape as well as hue.
MELD_CUE_SHAPES = ("circle", "triangle", "square", "diamond")


def draw_meld_cue(canvas, shape):
    w, h = canvas.width, canvas.height
    badge = common.ellipse_mask(canvas, (2, 2, w - 2, h - 2))
    canvas.fill_mask(badge, (255, 255, 255))
    canvas.fill_mask(common.ellipse_mask(canvas, (5, 5, w - 5, h - 5)), (38, 38, 46))
    cx, cy, r = w / 2, h / 2, w * 0.27
    if shape == "circle":
        mark = common.ellipse_mask(canvas, (cx - r, cy - r, cx + r, cy + r))
    elif shape == "triangle":
        mark = common.polygon_mask(canvas, [(cx, cy - r * 1.15), (cx + r * 1.1, cy + r * 0.8),
                                            (cx - r * 1.1, cy + r * 0.8)])
    elif shape == "square":
        q = r * 0.85
        mark = common.polygon_mask(canvas, [(cx - q, cy - q), (cx + q, cy - q), (cx + q, cy + q), (cx - q, cy + q)])
    else:
        d = r * 1.2
        mark = common.polygon_mask(canvas, [(cx, cy - d), (cx + d * 0.8, cy), (cx, cy + d), (cx - d * 0.8, cy)])
    canvas.fill_mask(mark, (255, 255, 255))


def draw_blank(canvas):
    canvas.fill_mask(canvas.mask().point(lambda v: 255), (255, 255, 255))


def draw_blank_rounded(canvas):
    w, h = canvas.width, canvas.height
    canvas.fill_mask(common.rounded_mask(canvas, (0, 0, w, h), 20), (255, 255, 255))


# Effects and headlines ---------------------------------------------------------------------------

def draw_glow(canvas):
    w, h = canvas.width, canvas.height
    glow = common.radial_gradient(canvas.image.size, (canvas.s(w / 2), canvas.s(h / 2)), canvas.s(w / 2),
                                  (255, 236, 140, 230), (255, 200, 60, 0), power=0.8)
    canvas.paste(glow)


def draw_light_rays(canvas):
    w, h = canvas.width, canvas.height
    rays = canvas.mask()
    d = ImageDraw.Draw(rays)
    cx, cy = canvas.s(w / 2), canvas.s(h / 2)
    r = canvas.s(w * 0.75)
    for k in range(16):
        a0 = 2 * math.pi * k / 16
        a1 = a0 + 2 * math.pi / 32
        d.polygon([(cx, cy), (cx + math.cos(a0) * r, cy + math.sin(a0) * r),
                   (cx + math.cos(a1) * r, cy + math.sin(a1) * r)], fill=255)
    fade = common.radial_gradient(canvas.image.size, (cx, cy), canvas.s(w / 2), (255, 255, 255), (0, 0, 0),
                                  power=1.2).convert("L")
    canvas.fill_mask(ImageChops.multiply(rays, fade).point(lambda v: v * 170 // 255), (255, 240, 170))
    canvas.paste(common.radial_gradient(canvas.image.size, (cx, cy), canvas.s(w * 0.22), (255, 250, 220, 200),
                                        (255, 230, 150, 0)))


def draw_headline(canvas, text, color):
    w, h = canvas.width, canvas.height
    common.text_layer(canvas, text, (w / 2, h * 0.5), h * 0.52, fill=(255, 255, 255), outline=common.darken(color, 0.35),
                      outline_width=h * 0.05, shadow=h * 0.04)
    # Tint the letters with a two-tone gradient, keeping the white rim of the outline dark.
    letters = canvas.mask()
    ImageDraw.Draw(letters).text((canvas.s(w / 2), canvas.s(h * 0.5)), text,
                                 font=common.font(common.ROUNDED_BOLD, canvas.s(h * 0.52)), anchor="mm", fill=255)
    canvas.fill_mask(letters, common.vertical_gradient(canvas.image.size, common.lighten(color, 0.45), color))
    shine = canvas.mask()
    ImageDraw.Draw(shine).rectangle(canvas.box(0, 0, w, h * 0.46), fill=70)
    canvas.fill_mask(ImageChops.multiply(shine, letters), (255, 255, 255))


def draw_level_up(canvas):
    w, h = canvas.width, canvas.height
    star = icons.rounded_polygon_mask(canvas, icons.star_points(h * 0.5, h * 0.52, h * 0.46, h * 0.22), 3)
    common.outlined(canvas, star, (255, 202, 40), (230, 120, 0), 5)
    arrow = common.polygon_mask(canvas, [(h * 0.5, h * 0.3), (h * 0.66, h * 0.5), (h * 0.56, h * 0.5),
                                         (h * 0.56, h * 0.7), (h * 0.44, h * 0.7), (h * 0.44, h * 0.5),
                                         (h * 0.34, h * 0.5)])
    canvas.fill_mask(arrow, (255, 255, 255))
    common.text_layer(canvas, "LEVEL UP!", (h + (w - h) / 2 - 10, h * 0.52), h * 0.3, fill=(255, 230, 90),
                      outline=(160, 70, 0), outline_width=h * 0.04, shadow=h * 0.03)


def draw_card_fan(canvas, cx, cy, size):
    """Four cards fanned out about (cx, cy), `size` the width of one card (150 on the logo)."""
    k = size / 150
    for i, (suit, rank) in enumerate((("SPADE", "A"), ("HEARTS", "K"), ("CLUBS", "Q"), ("DIAMONDS", "J"))):
        card = common.Canvas(150, 210, canvas.scale)
        m = common.rounded_mask(card, (2, 2, 148, 208), 14)
        card.fill_mask(m, (170, 170, 180))
        card.fill_mask(common.rounded_mask(card, (4, 4, 146, 206), 12), (255, 255, 255))
        color = SUIT_COLORS[suit]
        common.text_layer(card, rank, (30, 34), 40, pattern=common.SANS_BOLD, fill=color)
        sm = suit_mask(suit, card.s(70))
        full = card.mask()
        full.paste(sm, (card.s(75) - sm.width // 2, card.s(115) - sm.height // 2))
        card.fill_mask(full, color)
        angle = -27 + i * 18
        image = card.image.rotate(-angle, resample=Image.BICUBIC, expand=True)
        if k != 1:
            image = image.resize((max(1, round(image.width * k)), max(1, round(image.height * k))), Image.LANCZOS)
        x = canvas.s(cx + (i - 1.5) * 62 * k) - image.width // 2
        y = canvas.s(cy) - image.height // 2 + canvas.s(abs(i - 1.5) * 10 * k)
        shadow = Image.new("RGBA", canvas.image.size, (0, 0, 0, 0))
        shadow.paste(image, (x, y + canvas.s(6 * k)), image)
        alpha = shadow.getchannel("A").filter(ImageFilter.GaussianBlur(canvas.s(5 * k))).point(lambda v: v * 90 // 255)
        canvas.fill_mask(alpha, (0, 0, 0))
        layer = canvas.layer()
        layer.paste(image, (x, y), image)
        canvas.paste(layer)


def draw_logo(canvas):
    w, h = canvas.width, canvas.height
    # A fan of four cards behind the title.
    draw_card_fan(canvas, w / 2, h * 0.33, 150)
    plate = common.rounded_mask(canvas, (w * 0.1, h * 0.52, w * 0.9, h * 0.9), 44)
    canvas.shadow(plate, offset=(0, 8), blur=10, opacity=0.4)
    common.glossy_fill(canvas, plate, (214, 48, 49), (w * 0.1, h * 0.52, w * 0.9, h * 0.9))
    rim = ImageChops.subtract(plate, common.shrink(plate, canvas.s(6)))
    canvas.fill_mask(rim, (255, 214, 90))
    common.text_layer(canvas, "Gin Rummy", (w / 2, h * 0.7), h * 0.2, fill=(255, 255, 255), outline=(130, 20, 25),
                      outline_width=h * 0.014, shadow=h * 0.012)


def draw_app_icon(canvas):
    w, h = canvas.width, canvas.height
    plate = common.rounded_mask(canvas, (8, 8, w - 8, h - 8), w * 0.22)
    canvas.shadow(plate, offset=(0, 4), blur=4, opacity=0.35)
    common.glossy_fill(canvas, plate, (214, 48, 49), (8, 8, w - 8, h - 8))
    rim = ImageChops.subtract(plate, common.shrink(plate, canvas.s(5)))
    canvas.fill_mask(rim, (255, 214, 90))
    draw_card_fan(canvas, w / 2, h * 0.5, w * 0.36)


# name -> (width, height, supersample, draw, description)
PIECES = {}


def piece(name, width, height, draw, description, scale=common.SUPERSAMPLE):
    PIECES[name] = (width, height, scale, draw, description)


for _color in BUTTON_COLORS:
    piece("btn_" + _color, 360, 120, (lambda c: lambda canvas: draw_button(canvas, BUTTON_COLORS[c]))(_color),
          "wide rounded %s button (caption drawn on top by the layout)" % _color, 3)

piece("btn_close", 128, 128, round_button("red", icons.glyph_close), "round red close button with a white X")
piece("btn_settings", 128, 128, round_button("blue", icons.glyph_gear), "round blue settings button with a gear")
piece("btn_sound_on", 128, 128, round_button("blue", icons.glyph_sound_on), "round blue button: sound on")
piece("btn_sound_off", 128, 128, round_button("grey", icons.glyph_sound_off), "round grey button: sound muted")
piece("btn_back", 128, 128, round_button("orange", icons.glyph_back), "round orange back button with a left arrow")
piece("btn_help", 128, 128, round_button("green", lambda c, x, y, s: icons.glyph_text(c, x, y, s, "?")),
      "round green help (how to play) button")
piece("btn_plus", 128, 128, round_button("green", icons.glyph_plus), "round green plus button (get more gold)")
piece("btn_sort", 128, 128, round_button("purple", icons.glyph_sort), "round purple sort-hand button (three cards)")
piece("btn_best", 128, 128, round_button("green", icons.glyph_best),
      "round green best-arrangement button (three cards and a star)")

piece("icon_coin", 128, 128, icons.draw_coin, "gold coin")
piece("icon_coins", 160, 160, icons.draw_coins, "small pile of three gold coins (free gold, pot)")
piece("icon_gift", 160, 160, icons.draw_gift, "red gift box with a yellow ribbon (timed bonus)")
piece("icon_crown", 160, 128, icons.draw_crown, "gold crown with gems (round and match winner)")
piece("icon_lock", 128, 128, icons.draw_lock, "gold padlock (item or room not yet owned)")
piece("icon_check", 128, 128, icons.draw_check, "green disc with a white check mark (chosen item)")
piece("icon_star", 128, 128, icons.draw_star, "yellow star (level badge, rating)")

piece("panel_dialog", 960, 640, draw_dialog, "dialog frame: wooden rim around a cream body", 2)
piece("panel_dark", 480, 240, draw_dark_panel, "translucent dark rounded panel for info boxes and name plates", 2)
piece("panel_title", 640, 120, draw_title_ribbon, "red ribbon banner for dialog titles", 2)
piece("panel_room", 420, 240, lambda c: draw_room_tile(c, False), "blue room tile (open room button)", 2)
piece("panel_room_locked", 420, 240, lambda c: draw_room_tile(c, True), "grey room tile (locked room)", 2)

piece("level_bar_bg", 520, 44, draw_bar_background, "dark rounded track of the level (experience) bar", 3)
piece("level_bar_fill", 520, 44, draw_bar_fill, "golden fill of the level bar, same size as its track", 3)
piece("slider_track", 600, 36, draw_bar_background, "track of a slider (bet, match points)", 3)
piece("slider_fill", 600, 36, lambda c: draw_bar_fill(c, (255, 152, 0)), "orange fill of a slider", 3)
piece("slider_knob", 80, 80, draw_slider_knob, "white and orange slider knob")
piece("toggle_on", 160, 80, lambda c: draw_toggle(c, True), "switch, on (green)")
piece("toggle_off", 160, 80, lambda c: draw_toggle(c, False), "switch, off (grey)")

piece("speech_bubble", 360, 180, draw_speech_bubble, "white speech bubble, tail at the bottom left", 3)
piece("turn_ring", 280, 280, draw_turn_ring, "white ring around a seat's avatar, for the radial turn timer (tint it)", 3)
piece("avatar_frame", 280, 280, draw_avatar_frame, "gold ring framing an avatar", 3)

piece("card_shadow", 200, 280, draw_card_shadow, "card-sized placeholder: dark fill, dashed white outline (stock, discard)", 3)
piece("card_outline", 216, 296, draw_card_outline, "yellow glowing outline around a card (offered card)", 3)
piece("card_focus", 216, 296, draw_card_focus, "magenta ring with a dark edge around a card (keyboard focus)", 3)
piece("card_highlight", 200, 280, draw_card_highlight, "translucent white card shape, tinted for meld colours", 3)

for number, shape in enumerate(MELD_CUE_SHAPES, start=1):
    piece("meld_cue_%d" % number, 64, 64, lambda c, shape=shape: draw_meld_cue(c, shape),
          "meld cue %d of 4: a white %s on a dark disc, in a coloured meld's card corner" % (number, shape))

piece("blank", 1, 1, draw_blank, "one white pixel (tinted fills, dimmers, fader)", 1)
piece("blank_rounded", 64, 64, draw_blank_rounded, "white rounded square, radius 20 (tinted panels)")

piece("glow", 256, 256, draw_glow, "soft golden glow (gold bonus highlight)", 2)
piece("light_rays", 720, 720, draw_light_rays, "golden light rays behind a win headline (spin it)", 2)
piece("title_you_win", 800, 220, lambda c: draw_headline(c, "You Win!", (255, 179, 0)), "headline: You Win!", 2)
piece("title_you_lose", 800, 220, lambda c: draw_headline(c, "You Lose", (120, 144, 156)), "headline: You Lose", 2)
piece("level_up", 560, 200, draw_level_up, "level-up badge: star with an arrow and LEVEL UP!", 2)
piece("logo", 1024, 512, draw_logo, "game logo for the loading screen: a fan of cards over a red plate", 2)
piece("app_icon", 256, 256, draw_app_icon, "the desktop icon (installed as ginrummy.png): a fan of cards on a red tile", 2)


def render(out_dir, name):
    width, height, scale, draw, _ = PIECES[name]
    canvas = common.Canvas(width, height, scale)
    draw(canvas)
    return [common.save_png(canvas.finish(), out_dir, ui_path(name))]
