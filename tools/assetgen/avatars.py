"""Ten avatars: friendly round portraits, eight people and two animals, each on its own colour."""

from PIL import Image, ImageDraw

from . import common

SIZE = 256

SKINS = {"light": (255, 220, 185), "fair": (250, 205, 165), "tan": (224, 172, 125), "brown": (176, 118, 78),
         "dark": (124, 80, 52)}

# Each avatar: background, skin, hair colour and style, shirt, extras.
AVATARS = {
    1: dict(bg=(77, 182, 172), skin="fair", hair=(110, 70, 40), style="short", shirt=(30, 120, 220)),
    2: dict(bg=(255, 202, 40), skin="light", hair=(205, 80, 40), style="long", shirt=(67, 160, 71),
            lashes=True),
    3: dict(bg=(129, 212, 250), skin="fair", hair=(235, 235, 235), style="bald_sides", shirt=(141, 110, 99),
            glasses=True, beard=(240, 240, 240), brows=(220, 220, 220)),
    4: dict(bg=(171, 130, 220), skin="dark", hair=(40, 28, 24), style="puffs", shirt=(255, 140, 50),
            earrings=True, lashes=True),
    5: dict(bg=(129, 199, 132), skin="brown", hair=(40, 30, 25), style="short", shirt=(250, 250, 250),
            cap=(229, 57, 53), stubble=True),
    6: dict(bg=(244, 143, 177), skin="light", hair=(35, 30, 40), style="bun", shirt=(92, 107, 192),
            glasses=True, lashes=True),
    7: dict(bg=(255, 167, 38), skin="tan", hair=(60, 40, 30), style="bald", shirt=(55, 71, 79),
            mustache=(70, 45, 30), bowtie=(229, 57, 53)),
    8: dict(bg=(100, 181, 246), skin="fair", hair=(250, 210, 90), style="ponytail", shirt=(236, 64, 122),
            bow=(236, 64, 122), lashes=True),
    9: dict(bg=(255, 183, 178), animal="cat"),
    10: dict(bg=(174, 213, 129), animal="panda"),
}


def avatar_path(number):
    return "Sprites/Avatar/img_avatar_%d" % number


class Painter:
    """Shapes in avatar units (0..256) on a supersampled canvas."""

    def __init__(self, canvas):
        self.canvas = canvas
        self.draw = ImageDraw.Draw(canvas.image)

    def b(self, x0, y0, x1, y1):
        return self.canvas.box(x0, y0, x1, y1)

    def ellipse(self, box, fill, outline=None, width=0):
        if fill is not None and len(fill) == 4 and fill[3] < 255:
            # ImageDraw writes translucent colours straight into the pixels; blend them instead.
            layer = self.canvas.layer()
            ImageDraw.Draw(layer).ellipse(self.b(*box), fill=fill)
            self.canvas.image.alpha_composite(layer)
            return
        self.draw.ellipse(self.b(*box), fill=fill, outline=outline, width=self.canvas.s(width))

    def rect(self, box, fill, radius=0):
        self.draw.rounded_rectangle(self.b(*box), radius=self.canvas.s(radius), fill=fill)

    def poly(self, points, fill):
        self.draw.polygon([(self.canvas.s(x), self.canvas.s(y)) for x, y in points], fill=fill)

    def arc(self, box, start, end, fill, width):
        self.draw.arc(self.b(*box), start, end, fill=fill, width=self.canvas.s(width))

    def chord(self, box, start, end, fill):
        self.draw.chord(self.b(*box), start, end, fill=fill)

    def pieslice(self, box, start, end, fill):
        self.draw.pieslice(self.b(*box), start, end, fill=fill)

    def line(self, points, fill, width):
        self.draw.line([(self.canvas.s(x), self.canvas.s(y)) for x, y in points], fill=fill,
                       width=self.canvas.s(width), joint="curve")


INK = (60, 40, 40)


def _eyes(p, y=128, spread=24, lashes=False, size=9):
    for side in (-1, 1):
        x = 128 + side * spread
        p.ellipse((x - size, y - size * 1.15, x + size, y + size * 1.15), (255, 255, 255))
        p.ellipse((x - size * 0.62, y - size * 0.6, x + size * 0.62, y + size * 0.8), INK)
        p.ellipse((x - size * 0.1, y - size * 0.45, x + size * 0.35, y - size * 0.05), (255, 255, 255))
        if lashes:
            p.line([(x + side * size * 0.7, y - size * 0.9), (x + side * size * 1.3, y - size * 1.4)], INK, 2.2)


def _brows(p, color, y=106, spread=24):
    for side in (-1, 1):
        x = 128 + side * spread
        p.arc((x - 12, y - 4, x + 12, y + 10), 200, 340, color, 4)


def _smile(p, y=152, wide=18, open_mouth=True):
    if open_mouth:
        p.chord((128 - wide, y - 12, 128 + wide, y + 14), 0, 180, (150, 40, 50))
        p.chord((128 - wide * 0.6, y + 2, 128 + wide * 0.6, y + 14), 0, 180, (240, 120, 130))
    else:
        p.arc((128 - wide, y - 14, 128 + wide, y + 8), 20, 160, INK, 4)


def _blush(p, y=146, spread=40):
    for side in (-1, 1):
        x = 128 + side * spread
        p.ellipse((x - 10, y - 6, x + 10, y + 6), (255, 150, 150, 140))


def _person(canvas, look):
    p = Painter(canvas)
    skin = SKINS[look["skin"]]
    shade = common.darken(skin, 0.12)
    hair = look["hair"]
    style = look["style"]
    shirt = look["shirt"]
    # Hair behind the head.
    if style == "long":
        p.rect((62, 70, 194, 230), hair, radius=60)
    if style == "ponytail":
        p.ellipse((168, 70, 222, 170), hair)
    if style == "puffs":
        p.ellipse((44, 46, 112, 114), hair)
        p.ellipse((144, 46, 212, 114), hair)
    if style == "bun":
        p.ellipse((100, 20, 156, 74), hair)
    # Shoulders and neck.
    p.rect((40, 196, 216, 300), shirt, radius=56)
    p.rect((108, 160, 148, 210), shade, radius=14)
    if look.get("bowtie"):
        p.poly([(128, 204), (104, 192), (104, 218)], look["bowtie"])
        p.poly([(128, 204), (152, 192), (152, 218)], look["bowtie"])
        p.ellipse((121, 197, 135, 211), common.darken(look["bowtie"], 0.2))
    else:
        p.chord((106, 184, 150, 224), 0, 180, shade)
    # Ears and head.
    p.ellipse((64, 112, 88, 144), shade)
    p.ellipse((168, 112, 192, 144), shade)
    if look.get("earrings"):
        p.ellipse((70, 142, 82, 154), (255, 200, 40))
        p.ellipse((174, 142, 186, 154), (255, 200, 40))
    p.ellipse((74, 64, 182, 186), skin)
    # Hair on top.
    if style in ("short", "long", "ponytail", "bun", "puffs"):
        p.chord((70, 52, 186, 150), 180, 360, hair)
        if style == "short":
            # A fringe swept to one side.
            p.poly([(74, 104), (96, 70), (150, 62), (186, 92), (170, 96), (130, 90), (100, 106)], hair)
        if style in ("long", "ponytail", "bun"):
            p.pieslice((100, 62, 200, 132), 180, 270, hair)
        if style == "long":
            p.rect((66, 96, 84, 200), hair, radius=8)
            p.rect((172, 96, 190, 200), hair, radius=8)
    elif style == "bald_sides":
        p.chord((66, 96, 96, 150), 90, 270, hair)
        p.chord((160, 96, 190, 150), 270, 450, hair)
    elif style == "bald":
        p.ellipse((100, 76, 124, 92), common.lighten(skin, 0.25))
    if look.get("cap"):
        cap = look["cap"]
        p.chord((72, 48, 184, 136), 180, 360, cap)
        p.rect((72, 88, 212, 102), common.darken(cap, 0.15), radius=6)
        p.ellipse((121, 48, 135, 60), common.lighten(cap, 0.3))
    if look.get("bow"):
        bow = look["bow"]
        p.poly([(184, 78), (164, 60), (164, 96)], bow)
        p.poly([(184, 78), (204, 60), (204, 96)], bow)
        p.ellipse((177, 71, 191, 85), common.darken(bow, 0.2))
    if look.get("beard"):
        p.chord((80, 110, 176, 200), 0, 180, look["beard"])
    if look.get("stubble"):
        p.chord((88, 120, 168, 188), 10, 170, common.darken(skin, 0.18))
    _eyes(p, lashes=look.get("lashes", False))
    _brows(p, look.get("brows", common.darken(hair, 0.1) if style not in ("bald",) else (90, 60, 40)))
    p.arc((120, 128, 136, 146), 30, 150, common.darken(skin, 0.3), 3)
    if look.get("beard"):
        p.chord((110, 146, 146, 168), 0, 180, (150, 40, 50))
    else:
        _smile(p, open_mouth=look.get("style") != "bald_sides")
    if look.get("mustache"):
        m = look["mustache"]
        p.ellipse((100, 140, 130, 154), m)
        p.ellipse((126, 140, 156, 154), m)
    _blush(p)
    if look.get("glasses"):
        for side in (-1, 1):
            x = 128 + side * 24
            p.ellipse((x - 17, 111, x + 17, 145), None, outline=(50, 50, 60), width=4)
        p.line([(145, 124), (111, 124)], (50, 50, 60), 3)


def _cat(canvas):
    p = Painter(canvas)
    fur, dark, light = (245, 160, 60), (210, 110, 30), (255, 235, 205)
    p.rect((52, 200, 204, 300), fur, radius=60)
    p.poly([(66, 112), (78, 36), (124, 78)], fur)
    p.poly([(190, 112), (178, 36), (132, 78)], fur)
    p.poly([(80, 96), (86, 54), (112, 80)], (255, 180, 180))
    p.poly([(176, 96), (170, 54), (144, 80)], (255, 180, 180))
    p.ellipse((56, 62, 200, 198), fur)
    for dx in (-16, 0, 16):
        p.line([(128 + dx, 66), (128 + dx * 0.8, 86)], dark, 6)
    p.ellipse((88, 134, 168, 196), light)
    for side in (-1, 1):
        x = 128 + side * 28
        p.ellipse((x - 12, 112, x + 12, 140), (120, 200, 90))
        p.ellipse((x - 4, 114, x + 4, 138), (30, 30, 30))
        p.ellipse((x - 2, 116, x + 3, 122), (255, 255, 255))
    p.poly([(120, 148), (136, 148), (128, 158)], (240, 110, 130))
    p.arc((110, 150, 130, 168), 0, 150, INK, 3)
    p.arc((126, 150, 146, 168), 30, 180, INK, 3)
    for side in (-1, 1):
        for dy in (-6, 4):
            p.line([(128 + side * 30, 158 + dy * 0.3), (128 + side * 70, 152 + dy * 1.6)], (90, 60, 40), 2)
    _blush(p, y=150, spread=46)


def _panda(canvas):
    p = Painter(canvas)
    white, black = (250, 250, 250), (40, 40, 46)
    p.rect((48, 200, 208, 300), black, radius=60)
    p.ellipse((58, 44, 106, 92), black)
    p.ellipse((150, 44, 198, 92), black)
    p.ellipse((56, 62, 200, 196), white)
    for side in (-1, 1):
        x = 128 + side * 30
        p.ellipse((x - 20, 106, x + 20, 146), black)
        p.ellipse((x - 8, 116, x + 8, 134), (255, 255, 255))
        p.ellipse((x - 4, 120, x + 4, 132), (30, 30, 30))
    p.ellipse((116, 146, 140, 162), black)
    p.arc((108, 150, 128, 172), 0, 150, INK, 3)
    p.arc((128, 150, 148, 172), 30, 180, INK, 3)
    _blush(p, y=160, spread=50)


def draw_avatar(number):
    look = AVATARS[number]
    canvas = common.Canvas(SIZE, SIZE, 3)
    disc = common.ellipse_mask(canvas, (3.5, 3.5, SIZE - 3.5, SIZE - 3.5))
    bg = look["bg"]
    canvas.fill_mask(disc, common.radial_gradient(canvas.image.size, (canvas.s(110), canvas.s(90)),
                                                  canvas.s(190), common.lighten(bg, 0.3), common.darken(bg, 0.1)))
    figure = common.Canvas(SIZE, SIZE, 3)
    if look.get("animal") == "cat":
        _cat(figure)
    elif look.get("animal") == "panda":
        _panda(figure)
    else:
        _person(figure, look)
    layer = figure.image
    layer.putalpha(Image.composite(layer.getchannel("A"), Image.new("L", layer.size, 0), disc))
    canvas.paste(layer)
    ring = canvas.layer()
    ImageDraw.Draw(ring).ellipse(canvas.box(3, 3, SIZE - 3, SIZE - 3), outline=(255, 255, 255, 255),
                                 width=canvas.s(6))
    canvas.paste(ring)
    return canvas.finish()


def render(out_dir, number):
    return [common.save_png(draw_avatar(number), out_dir, avatar_path(number))]
