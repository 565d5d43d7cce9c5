"""Drawing helpers shared by every generator: supersampled canvases, shapes, gradients, shadows, fonts.

Everything is drawn at a multiple of the final size and scaled down, which gives smooth edges with
Pillow's plain (non antialiased) shape drawing.
"""

import functools
import math
import os
import random
import shutil
import subprocess

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SUPERSAMPLE = 4

def rgba(color, alpha=255):
    return (color[0], color[1], color[2], alpha)


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighten(color, t):
    return mix(color, (255, 255, 255), t)


def darken(color, t):
    return mix(color, (0, 0, 0), t)


def rng(*key):
    """A random generator seeded from a name, so every picture comes out the same on every build."""
    seed = 0
    for part in key:
        for ch in str(part):
            seed = (seed * 131 + ord(ch)) % (2**61 - 1)
    return random.Random(seed)


class Canvas:
    """A supersampled RGBA drawing surface; `finish()` returns it at the final size."""

    def __init__(self, width, height, scale=SUPERSAMPLE, background=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.scale = scale
        self.image = Image.new("RGBA", (width * scale, height * scale), background)

    def s(self, value):
        return int(round(value * self.scale))

    def box(self, x0, y0, x1, y1):
        return (self.s(x0), self.s(y0), self.s(x1), self.s(y1))

    def layer(self):
        return Image.new("RGBA", self.image.size, (0, 0, 0, 0))

    def mask(self):
        return Image.new("L", self.image.size, 0)

    def paste(self, layer):
        self.image = Image.alpha_composite(self.image, layer)

    def fill_mask(self, mask, fill):
        """Composites a colour, or an RGBA image of the canvas size, through a mask."""
        if isinstance(fill, Image.Image):
            layer = fill.convert("RGBA") if fill.mode != "RGBA" else fill.copy()
            layer.putalpha(ImageChops.multiply(mask, layer.getchannel("A")))
        else:
            color = rgba(fill) if len(fill) == 3 else fill
            layer = Image.new("RGBA", self.image.size, color[:3] + (255,))
            alpha = mask if color[3] == 255 else mask.point(lambda v: v * color[3] // 255)
            layer.putalpha(alpha)
        # The colour keeps its value under a partial mask; only its coverage changes.
        self.paste(layer)

    def shadow(self, mask, offset=(0, 6), blur=10, opacity=0.35, color=(0, 0, 0)):
        shifted = ImageChops.offset(mask, self.s(offset[0]), self.s(offset[1]))
        soft = shifted.filter(ImageFilter.GaussianBlur(self.s(blur)))
        soft = soft.point(lambda v: int(v * opacity))
        self.fill_mask(soft, color)

    def finish(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def rounded_mask(canvas, box, radius):
    mask = canvas.mask()
    ImageDraw.Draw(mask).rounded_rectangle(canvas.box(*box), radius=canvas.s(radius), fill=255)
    return mask


def ellipse_mask(canvas, box):
    mask = canvas.mask()
    ImageDraw.Draw(mask).ellipse(canvas.box(*box), fill=255)
    return mask


def polygon_mask(canvas, points):
    mask = canvas.mask()
    ImageDraw.Draw(mask).polygon([(canvas.s(x), canvas.s(y)) for x, y in points], fill=255)
    return mask


def grow(mask, amount):
    """The mask widened by about `amount` pixels of the supersampled canvas, with rounded corners.

    A blur and a low threshold: much faster than a max filter of that size.
    """
    if amount <= 0:
        return mask
    soft = mask.filter(ImageFilter.GaussianBlur(amount / 2.0))
    return soft.point(lambda v: 255 if v >= 24 else v * 10)


def shrink(mask, amount):
    """The mask narrowed by about `amount` pixels of the supersampled canvas."""
    if amount <= 0:
        return mask
    soft = mask.filter(ImageFilter.GaussianBlur(amount / 2.0))
    return soft.point(lambda v: 255 if v >= 232 else max(0, (v - 206) * 10))


def outlined(canvas, mask, fill, outline, width, shadow=True):
    """Fills a shape with a coloured rim around it (and a soft drop shadow): the look of every icon."""
    rim = grow(mask, canvas.s(width))
    if shadow:
        canvas.shadow(rim, offset=(0, width * 0.8), blur=width * 0.9, opacity=0.35)
    canvas.fill_mask(rim, outline)
    canvas.fill_mask(mask, fill)


def vertical_gradient(size, top, bottom):
    width, height = size
    column = Image.new("RGBA", (1, height))
    pixels = column.load()
    for y in range(height):
        t = y / max(1, height - 1)
        c = mix(top, bottom, t)
        pixels[0, y] = (c[0], c[1], c[2], 255)
    return column.resize((width, height), Image.NEAREST)


def radial_gradient(size, center, radius, inner, outer, power=1.0):
    """A radial blend from `inner` at the centre to `outer` at `radius` and beyond (RGB or RGBA)."""
    width, height = size
    small = (max(1, width // 8), max(1, height // 8))
    image = Image.new("RGBA", small)
    pixels = image.load()
    cx, cy, r = center[0] / 8, center[1] / 8, radius / 8
    inner = inner if len(inner) == 4 else rgba(inner)
    outer = outer if len(outer) == 4 else rgba(outer)
    for y in range(small[1]):
        for x in range(small[0]):
            t = min(1.0, math.hypot(x - cx, y - cy) / r) ** power
            pixels[x, y] = tuple(int(inner[i] + (outer[i] - inner[i]) * t) for i in range(4))
    return image.resize(size, Image.BICUBIC)


@functools.lru_cache(maxsize=None)
def font_file(pattern):
    """A font file for a fontconfig pattern ("DejaVu Sans:bold"), or None without fontconfig."""
    if shutil.which("fc-match") is None:
        return None
    try:
        out = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True,
                             check=True, timeout=30).stdout.strip()
    except (OSError, subprocess.SubprocessError):
        return None
    return out if out and os.path.isfile(out) else None


ROUNDED_BOLD = "Comfortaa:bold"
SANS_BOLD = "DejaVu Sans:bold"


@functools.lru_cache(maxsize=None)
def font(pattern, size):
    path = font_file(pattern) or font_file(SANS_BOLD)
    if path:
        return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def text_layer(canvas, text, center, size, pattern=ROUNDED_BOLD, fill=(255, 255, 255), outline=None,
               outline_width=0, shadow=None, anchor="mm"):
    """Draws text centred on `center` (final-size units), with an optional outline and drop shadow."""
    face = font(pattern, canvas.s(size))
    pos = (canvas.s(center[0]), canvas.s(center[1]))
    if shadow:
        layer = canvas.layer()
        ImageDraw.Draw(layer).text((pos[0], pos[1] + canvas.s(shadow)), text, font=face, anchor=anchor,
                                   fill=(0, 0, 0, 90), stroke_width=canvas.s(outline_width),
                                   stroke_fill=(0, 0, 0, 90))
        canvas.paste(layer.filter(ImageFilter.GaussianBlur(canvas.s(shadow) / 2)))
    layer = canvas.layer()
    ImageDraw.Draw(layer).text(pos, text, font=face, anchor=anchor, fill=rgba(fill) if len(fill) == 3 else fill,
                               stroke_width=canvas.s(outline_width),
                               stroke_fill=rgba(outline) if outline else None)
    canvas.paste(layer)


def save_png(image, out_dir, resource_path):
    path = os.path.join(out_dir, resource_path + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, "PNG", compress_level=6)
    return path


def glossy_fill(canvas, mask, color, box):
    """The game's button/badge look: a vertical gradient, a darker lip underneath and a soft shine on top."""
    x0, y0, x1, y1 = box
    height = y1 - y0
    lip = canvas.s(max(3, height * 0.07))
    base = ImageChops.offset(mask, 0, lip)
    canvas.fill_mask(ImageChops.lighter(base, mask), darken(color, 0.35))
    gradient = Image.new("RGBA", canvas.image.size, (0, 0, 0, 0))
    band = vertical_gradient((canvas.s(x1 - x0) or 1, canvas.s(height) or 1), lighten(color, 0.25),
                             darken(color, 0.08))
    gradient.paste(band, (canvas.s(x0), canvas.s(y0)))
    canvas.fill_mask(mask, gradient)
    shine_mask = Image.new("L", canvas.image.size, 0)
    inset = max(2, height * 0.1)
    ImageDraw.Draw(shine_mask).rounded_rectangle(
        canvas.box(x0 + inset * 1.4, y0 + inset * 0.7, x1 - inset * 1.4, y0 + height * 0.48),
        radius=canvas.s(height * 0.22), fill=70)
    canvas.fill_mask(ImageChops.multiply(shine_mask, mask), (255, 255, 255))
