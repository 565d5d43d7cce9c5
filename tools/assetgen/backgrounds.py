"""Table felt in five colours: fine grain, a soft light in the middle and a vignette at the edges."""

import random

from PIL import Image, ImageChops, ImageFilter

from . import common

# Drawn at 1280x720: the felt has no sharp detail, so it scales up to the 1920x1080 canvas cleanly.
WIDTH = 1280
HEIGHT = 720

COLORS = {
    "blue": (28, 92, 168),
    "red": (160, 36, 44),
    "green": (30, 120, 64),
    "purple": (96, 48, 140),
    "black": (38, 40, 46),
}


def background_path(name):
    return "Sprites/Background/img_bg_%s" % name


def _grain(seed, size, strength):
    # Two octaves of noise: a soft mottle and a fine fibre grain, deterministic from the seed.
    rand = random.Random(seed)
    fine = Image.frombytes("L", size, bytes(rand.getrandbits(8) for _ in range(size[0] * size[1])))
    fine = fine.filter(ImageFilter.GaussianBlur(0.6))
    small = (size[0] // 64, size[1] // 64)
    mottle = Image.frombytes("L", small, bytes(rand.getrandbits(8) for _ in range(small[0] * small[1])))
    mottle = mottle.resize(size, Image.BICUBIC).filter(ImageFilter.GaussianBlur(24))
    mixed = Image.blend(fine, mottle, 0.3)
    # Map to a narrow band around mid grey: the grain only nudges the felt colour.
    return mixed.point(lambda v: int(128 + (v - 128) * strength))


def draw_background(name):
    base = COLORS[name]
    center = (WIDTH // 2, int(HEIGHT * 0.46))
    light = common.lighten(base, 0.16) if name != "black" else common.lighten(base, 0.10)
    felt = common.radial_gradient((WIDTH, HEIGHT), center, WIDTH * 0.62, light, common.darken(base, 0.45),
                                  power=1.6).convert("RGB")
    grain = _grain("felt-" + name, (WIDTH, HEIGHT), 0.22)
    # Overlay-like blend: lighten or darken each pixel a little around the felt colour.
    grain_rgb = Image.merge("RGB", (grain, grain, grain))
    felt = ImageChops.overlay(felt, grain_rgb)
    return felt


def render(out_dir, name):
    return [common.save_png(draw_background(name), out_dir, background_path(name))]
