"""An overview PNG of the generated assets, read back from the output folder.

It shows a mock table (felt, seats, stock, discard pile, a fanned hand, buttons), a hand in each face
style, the backs, backgrounds, avatars and every interface piece, labelled.
"""

import os

from PIL import Image, ImageDraw

from . import common, ui

WIDTH = 2960
HAND = [("ace", "SPADE"), ("seven", "HEARTS"), ("ten", "DIAMONDS"), ("jack", "CLUBS"), ("queen", "HEARTS"),
        ("king", "SPADE"), ("three", "CLUBS")]


class Sheet:
    def __init__(self, out_dir, height):
        self.out_dir = out_dir
        self.image = Image.new("RGBA", (WIDTH, height), (34, 38, 48, 255))
        self.draw = ImageDraw.Draw(self.image)

    def load(self, path, scale=1.0):
        image = Image.open(os.path.join(self.out_dir, path + ".png")).convert("RGBA")
        if scale != 1.0:
            image = image.resize((max(1, round(image.width * scale)), max(1, round(image.height * scale))),
                                 Image.LANCZOS)
        return image

    def put(self, image, x, y, angle=0.0, center=True):
        if angle:
            image = image.rotate(-angle, resample=Image.BICUBIC, expand=True)
        if center:
            x, y = x - image.width // 2, y - image.height // 2
        self.image.alpha_composite(image, (int(x), int(y)))

    def label(self, text, x, y, size=22, fill=(235, 235, 240), anchor="la"):
        self.draw.text((x, y), text, font=common.font(common.SANS_BOLD, size), fill=fill, anchor=anchor)

    def text(self, text, x, y, size, fill=(255, 255, 255), pattern=common.ROUNDED_BOLD, anchor="mm"):
        self.draw.text((x, y), text, font=common.font(pattern, size), fill=fill, anchor=anchor,
                       stroke_width=max(1, size // 14), stroke_fill=(0, 0, 0, 140))


def fan(sheet, style, cx, cy, scale, cards=HAND, spread=100, curve=4):
    """The human's fan: x = spread * c, lowered by curve * c^2 and turned -5 degrees per step."""
    n = len(cards)
    for i, (rank, suit) in enumerate(cards):
        c = i - (n - 1) / 2
        image = sheet.load("Sprites/Card_%d/img_%s_%s" % (style, rank, suit), scale)
        sheet.put(image, cx + spread * c * scale, cy + curve * c * c * scale, angle=5 * c)


def mock_table(sheet, x0, y0):
    """A 1920x1080 table drawn at half size."""
    s = 0.5
    table = sheet.load("Sprites/Background/img_bg_green")
    table = table.resize((int(1920 * s), int(1080 * s)), Image.LANCZOS)
    sheet.put(table, x0, y0, center=False)
    cx = x0 + 960 * s
    # Computer seat at the top: avatar with turn ring, face-down row, speech bubble.
    sheet.put(sheet.load("Sprites/Avatar/img_avatar_7", 0.55 * s * 1.3), x0 + 300 * s, y0 + 130 * s)
    ring = sheet.load("Sprites/UI/turn_ring", 0.65 * s * 1.3)
    tint = Image.new("RGBA", ring.size, (120, 230, 90, 255))
    tint.putalpha(ring.getchannel("A"))
    sheet.put(tint, x0 + 300 * s, y0 + 130 * s)
    for i in range(10):
        sheet.put(sheet.load("Sprites/CardBack/img_card_back_1", 0.75 * s), cx + (80 * i - 360) * s, y0 + 150 * s,
                  angle=180)
    bubble = sheet.load("Sprites/UI/speech_bubble", 0.8 * s)
    sheet.put(bubble, x0 + 470 * s, y0 + 230 * s)
    sheet.text("Good luck!", x0 + 470 * s, y0 + 220 * s, int(30 * s), fill=(60, 60, 80))
    # Stock and discard in the middle.
    card = 0.75 * s  # cards are 150x210 on the 1920x1080 canvas
    sheet.put(sheet.load("Sprites/UI/card_shadow", card), cx - 130 * s, y0 + 470 * s)
    for k in range(3):
        sheet.put(sheet.load("Sprites/CardBack/img_card_back_1", card), cx - 130 * s - k * 2, y0 + 470 * s - k * 2)
    sheet.put(sheet.load("Sprites/UI/card_shadow", card), cx + 130 * s, y0 + 470 * s)
    sheet.put(sheet.load("Sprites/Card_1/img_nine_HEARTS", card), cx + 130 * s, y0 + 470 * s, angle=-12)
    sheet.put(sheet.load("Sprites/Card_1/img_four_CLUBS", card), cx + 130 * s, y0 + 470 * s, angle=20)
    sheet.text("31", cx - 130 * s, y0 + 600 * s, int(40 * s))
    # The human's hand of ten, with the offered card outlined.
    hand = [("two", "HEARTS"), ("three", "HEARTS"), ("four", "HEARTS"), ("seven", "CLUBS"), ("seven", "SPADE"),
            ("seven", "DIAMONDS"), ("nine", "SPADE"), ("jack", "DIAMONDS"), ("queen", "CLUBS"), ("king", "HEARTS")]
    fan(sheet, 1, cx, y0 + 900 * s, card, hand, spread=100 / 0.75)
    sheet.put(sheet.load("Sprites/UI/card_outline", card), cx + 100 * 0.5 * s, y0 + (900 - 35 + 1) * s, angle=2.5)
    sheet.put(sheet.load("Sprites/Avatar/img_avatar_1", 0.55 * s * 1.3), x0 + 200 * s, y0 + 860 * s)
    plate = sheet.load("Sprites/UI/panel_dark", 0.55 * s)
    sheet.put(plate, x0 + 200 * s, y0 + 1010 * s)
    sheet.text("Player", x0 + 200 * s, y0 + 990 * s, int(30 * s))
    sheet.text("37/100", x0 + 200 * s, y0 + 1030 * s, int(30 * s), fill=(255, 225, 90))
    for i, (name, caption) in enumerate([("btn_green", "Knock"), ("btn_orange", "Gin")]):
        bx, by = x0 + 1640 * s, y0 + (700 + 130 * i) * s
        sheet.put(sheet.load("Sprites/UI/" + name, 0.9 * s), bx, by)
        sheet.text(caption, bx, by - 5 * s, int(44 * s))
    sheet.put(sheet.load("Sprites/UI/btn_back", 0.8 * s), x0 + 70 * s, y0 + 70 * s)
    sheet.put(sheet.load("Sprites/UI/btn_sort", 0.8 * s), x0 + 1640 * s, y0 + 980 * s)
    coin = sheet.load("Sprites/UI/icon_coins", 0.5 * s)
    sheet.put(coin, x0 + 1620 * s, y0 + 80 * s)
    sheet.text("2k", x0 + 1720 * s, y0 + 80 * s, int(44 * s), fill=(255, 225, 90))


def mock_menu(sheet, x0, y0):
    s = 0.5
    felt = sheet.load("Sprites/Background/img_bg_blue").resize((int(1920 * s), int(1080 * s)), Image.LANCZOS)
    sheet.put(felt, x0, y0, center=False)
    cx = x0 + 960 * s
    sheet.put(sheet.load("Sprites/UI/logo", 0.75 * s), cx, y0 + 260 * s)
    sheet.put(sheet.load("Sprites/UI/btn_green", 1.4 * s), cx, y0 + 620 * s)
    sheet.text("Play", cx, y0 + 612 * s, int(64 * s))
    sheet.put(sheet.load("Sprites/Avatar/img_avatar_1", 0.7 * s), x0 + 140 * s, y0 + 120 * s)
    sheet.put(sheet.load("Sprites/UI/avatar_frame", 0.7 * s * 256 / 280 * 1.1), x0 + 140 * s, y0 + 120 * s)
    sheet.text("Player", x0 + 330 * s, y0 + 90 * s, int(40 * s), anchor="lm")
    sheet.put(sheet.load("Sprites/UI/level_bar_bg", 0.7 * s), x0 + 430 * s, y0 + 150 * s)
    fill = sheet.load("Sprites/UI/level_bar_fill", 0.7 * s)
    sheet.put(fill.crop((0, 0, int(fill.width * 0.6), fill.height)), x0 + 430 * s - fill.width / 2, y0 + 150 * s - fill.height / 2,
              center=False)
    sheet.put(sheet.load("Sprites/UI/icon_star", 0.6 * s), x0 + 250 * s, y0 + 150 * s)
    sheet.text("3", x0 + 250 * s, y0 + 152 * s, int(30 * s), fill=(140, 70, 0))
    sheet.put(sheet.load("Sprites/UI/panel_dark", 0.7 * s), x0 + 1620 * s, y0 + 100 * s)
    sheet.put(sheet.load("Sprites/UI/icon_coin", 0.5 * s), x0 + 1500 * s, y0 + 100 * s)
    sheet.text("12.3k", x0 + 1650 * s, y0 + 100 * s, int(44 * s), fill=(255, 225, 90))
    for i, name in enumerate(["btn_settings", "btn_sound_on", "btn_help"]):
        sheet.put(sheet.load("Sprites/UI/" + name, 0.8 * s), x0 + (1560 + 120 * i) * s, y0 + 980 * s)
    sheet.put(sheet.load("Sprites/UI/glow", 0.9 * s), x0 + 200 * s, y0 + 950 * s)
    sheet.put(sheet.load("Sprites/UI/icon_gift", 0.9 * s), x0 + 200 * s, y0 + 940 * s)
    sheet.text("Bonus", x0 + 200 * s, y0 + 1040 * s, int(40 * s))


def mock_result(sheet, x0, y0):
    """The end-of-match panel over a dimmed table."""
    s = 0.5
    felt = sheet.load("Sprites/Background/img_bg_purple").resize((int(1920 * s), int(1080 * s)), Image.LANCZOS)
    sheet.put(felt, x0, y0, center=False)
    dim = Image.new("RGBA", felt.size, (0, 0, 0, 110))
    sheet.put(dim, x0, y0, center=False)
    dx, dy = x0 + 960 * s, y0 + 580 * s
    sheet.put(sheet.load("Sprites/UI/light_rays", 0.9 * s), dx, dy - 300 * s)
    sheet.put(sheet.load("Sprites/UI/panel_dialog", 0.9 * s), dx, dy + 40 * s)
    sheet.put(sheet.load("Sprites/UI/panel_title", 0.9 * s), dx, dy - 230 * s)
    sheet.text("Match over", dx, dy - 238 * s, int(46 * s))
    sheet.put(sheet.load("Sprites/UI/title_you_win", 0.9 * s), dx, dy - 370 * s)
    for side, (avatar, name, points) in ((-1, ("1", "Player", "112/100 PTS")), (1, ("9", "Pip Caldera", "64/100 PTS"))):
        ax = dx + side * 190 * s
        sheet.put(sheet.load("Sprites/UI/avatar_frame", 0.75 * s), ax, dy - 40 * s)
        sheet.put(sheet.load("Sprites/Avatar/img_avatar_" + avatar, 0.75 * s * 0.88), ax, dy - 40 * s)
        sheet.text(name, ax, dy + 90 * s, int(34 * s), fill=(110, 70, 40))
        sheet.text(points, ax, dy + 135 * s, int(30 * s), fill=(229, 57, 53))
    sheet.put(sheet.load("Sprites/UI/icon_crown", 0.6 * s), dx - 190 * s, dy - 160 * s, angle=-12)
    sheet.put(sheet.load("Sprites/UI/icon_coin", 0.45 * s), dx - 60 * s, dy + 200 * s)
    sheet.text("+400", dx + 30 * s, dy + 200 * s, int(40 * s), fill=(255, 193, 7))
    sheet.put(sheet.load("Sprites/UI/level_up", 0.55 * s), dx + 260 * s, dy + 200 * s, angle=-6)
    for i, (name, caption) in enumerate([("btn_red", "Quit"), ("btn_green", "New game")]):
        bx = dx + (i - 0.5) * 380 * s
        sheet.put(sheet.load("Sprites/UI/" + name, 0.85 * s), bx, dy + 300 * s)
        sheet.text(caption, bx, dy + 294 * s, int(40 * s))


def write(out_dir, target):
    height = 3800
    sheet = Sheet(out_dir, height)
    sheet.label("Table (mock, half size)", 20, 12)
    mock_table(sheet, 20, 44)
    sheet.label("Menu (mock, half size)", 1000, 12)
    mock_menu(sheet, 1000, 44)
    sheet.label("Match result (mock, half size)", 1980, 12)
    mock_result(sheet, 1980, 44)
    y = 44 + 540 + 40
    sheet.label("Card faces: a hand from each style (at table size, 150x210)", 20, y)
    y += 40
    for style in range(1, 6):
        cx = 20 + 330 + ((style - 1) % 3) * 700 + ((style - 1) // 3) * 350
        cy = y + 170 + ((style - 1) // 3) * 380
        fan(sheet, style, cx, cy, 0.75)
        sheet.label("Card_%d" % style, cx, cy + 190, anchor="ma")
    y += 800
    sheet.label("Card backs", 20, y)
    sheet.label("Avatars", 1080, y)
    y += 40
    for n in range(1, 6):
        sheet.put(sheet.load("Sprites/CardBack/img_card_back_%d" % n), 20 + 110 + (n - 1) * 210, y + 150)
    for n in range(1, 11):
        sheet.put(sheet.load("Sprites/Avatar/img_avatar_%d" % n, 0.5), 1080 + 70 + ((n - 1) % 5) * 140,
                  y + 70 + ((n - 1) // 5) * 150)
    y += 320
    sheet.label("Table backgrounds", 20, y)
    y += 40
    for i, name in enumerate(["blue", "red", "green", "purple", "black"]):
        image = sheet.load("Sprites/Background/img_bg_" + name)
        image = image.resize((448, 252), Image.LANCZOS)
        sheet.put(image, 20 + i * 470, y, center=False)
        sheet.label(name, 20 + i * 470 + 224, y + 258, anchor="ma")
    y += 310
    sheet.label("Interface pieces (Sprites/UI), on felt so translucent pieces show", 20, y)
    y += 40
    felt = sheet.load("Sprites/Background/img_bg_green").resize((WIDTH - 40, height - y - 20), Image.LANCZOS)
    sheet.put(felt, 20, y, center=False)
    x, row = 40, 0
    y += 20
    for name, (w, h, _, _, _) in ui.PIECES.items():
        scale = 1.0 if max(w, h) <= 400 else 0.5
        image = sheet.load(ui.ui_path(name), scale)
        if name == "blank":
            image = image.resize((40, 40))
        if x + image.width > WIDTH - 40:
            x, y, row = 40, y + row + 44, 0
        sheet.put(image, x, y, center=False)
        sheet.label(name, x, y + image.height + 4, size=18)
        x += max(image.width, 150) + 24
        row = max(row, image.height)
    bottom = y + row + 60
    sheet.image.crop((0, 0, WIDTH, min(height, bottom))).save(target)
