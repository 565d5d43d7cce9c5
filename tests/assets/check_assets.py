#!/usr/bin/env python3
"""Checks the generated art, sounds and fonts against what the game loads and what assets/ART.md lists.

    check_assets.py GENERATED_DIR ART_MD [unittest arguments, e.g. CardFaces]
"""

import hashlib
import os
import re
import sys
import unittest
import wave
from array import array

from PIL import Image, ImageFont

GENERATED = None
ART_MD = None

RANKS = ["ace", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "jack", "queen", "king"]
SUITS = ["HEARTS", "DIAMONDS", "CLUBS", "SPADE"]
CARD_SIZE = (200, 280)
SOUND_EFFECTS = ["sfx_click", "sfx_flip", "sfx_deal", "sfx_touch_card", "sfx_win", "sfx_lose", "sfx_coin",
                 "sfx_level_up"]


def generated_file(resource, extension):
    return os.path.join(GENERATED, resource + extension)


def expand(pattern):
    """Shell-like braces: "a_{1..3}_{x,y}" -> a_1_x, a_1_y, a_2_x, ..."""
    match = re.search(r"\{([^{}]*)\}", pattern)
    if not match:
        return [pattern]
    body = match.group(1)
    span = re.fullmatch(r"(\d+)\.\.(\d+)", body)
    options = [str(n) for n in range(int(span.group(1)), int(span.group(2)) + 1)] if span else body.split(",")
    out = []
    for option in options:
        out += expand(pattern[:match.start()] + option + pattern[match.end():])
    return out


def catalogue():
    """(resource path, size text, description) for every file ART.md lists."""
    rows = []
    with open(ART_MD, encoding="utf-8") as text:
        for line in text:
            match = re.match(r"\|\s*`([^`]+)`\s*\|\s*([^|]+?)\s*\|\s*(.+?)\s*\|\s*$", line)
            if match:
                for path in expand(match.group(1)):
                    rows.append((path, match.group(2), match.group(3)))
    return rows


def read_wav(path):
    with wave.open(path, "rb") as sound:
        params = (sound.getnchannels(), sound.getsampwidth(), sound.getframerate())
        frames = sound.readframes(sound.getnframes())
    samples = array("h", frames)
    if sys.byteorder == "big":
        samples.byteswap()
    return params, samples


class Contract(unittest.TestCase):
    """Every picture, sound and font the game asks for by path is there."""

    def test_card_faces_of_every_style(self):
        missing = [(s, r, u) for s in range(1, 6) for r in RANKS for u in SUITS
                   if not os.path.isfile(generated_file("Sprites/Card_%d/img_%s_%s" % (s, r, u), ".png"))]
        self.assertEqual(missing, [])

    def test_backs_backgrounds_avatars(self):
        paths = ["Sprites/CardBack/img_card_back_%d" % n for n in range(1, 6)]
        paths += ["Sprites/Background/img_bg_" + c for c in ("blue", "red", "green", "purple", "black")]
        paths += ["Sprites/Avatar/img_avatar_%d" % n for n in range(1, 11)]
        self.assertEqual([p for p in paths if not os.path.isfile(generated_file(p, ".png"))], [])

    def test_sounds_and_fonts(self):
        missing = [s for s in SOUND_EFFECTS if not os.path.isfile(generated_file("Sounds/" + s, ".wav"))]
        missing += [f for f in ("Font/ARLRDBD", "Font/Default") if not os.path.isfile(generated_file(f, ".ttf"))]
        self.assertEqual(missing, [])


class Catalogue(unittest.TestCase):
    """assets/ART.md and the generated folder agree, file by file, with the sizes it states."""

    def test_every_listed_file_exists_with_its_size(self):
        problems = []
        for path, size, _ in catalogue():
            match = re.fullmatch(r"(\d+)x(\d+)", size)
            extension = ".png" if match else {"WAV": ".wav", "TTF": ".ttf"}.get(size)
            if extension is None:
                problems.append("%s: unknown size %r" % (path, size))
                continue
            file = generated_file(path, extension)
            if not os.path.isfile(file):
                problems.append("%s: missing" % path)
            elif match:
                with Image.open(file) as image:
                    if image.size != (int(match.group(1)), int(match.group(2))):
                        problems.append("%s: %dx%d, listed as %s" % (path, image.width, image.height, size))
        self.assertEqual(problems, [])

    def test_every_generated_file_is_listed(self):
        listed = {path for path, _, _ in catalogue()}
        unlisted = []
        for folder, _, files in os.walk(GENERATED):
            for name in files:
                if name.startswith("."):
                    continue
                relative = os.path.relpath(os.path.join(folder, name), GENERATED)
                resource = os.path.splitext(relative)[0].replace(os.sep, "/")
                if resource not in listed:
                    unlisted.append(resource)
        self.assertEqual(sorted(unlisted), [])


class Pictures(unittest.TestCase):
    """Every PNG decodes; cards are card-shaped and all different; portraits are round."""

    def test_every_png_decodes(self):
        broken = []
        for folder, _, files in os.walk(os.path.join(GENERATED, "Sprites")):
            for name in files:
                try:
                    with Image.open(os.path.join(folder, name)) as image:
                        image.load()
                        if image.mode not in ("RGB", "RGBA"):
                            broken.append("%s: mode %s" % (name, image.mode))
                except OSError as error:
                    broken.append("%s: %s" % (name, error))
        self.assertEqual(broken, [])

    def test_cards_have_transparent_corners_and_an_opaque_middle(self):
        paths = ["Sprites/Card_%d/img_%s_%s" % (s, r, u) for s in range(1, 6) for r in RANKS for u in SUITS]
        paths += ["Sprites/CardBack/img_card_back_%d" % n for n in range(1, 6)]
        wrong = []
        for path in paths:
            with Image.open(generated_file(path, ".png")) as image:
                rgba = image.convert("RGBA")
                if rgba.size != CARD_SIZE:
                    wrong.append("%s: size %s" % (path, rgba.size))
                    continue
                w, h = rgba.size
                if rgba.getpixel((0, 0))[3] > 40 or rgba.getpixel((w - 1, h - 1))[3] > 40:
                    wrong.append("%s: square corners" % path)
                if rgba.getpixel((w // 2, h // 2))[3] < 250:
                    wrong.append("%s: see-through middle" % path)
        self.assertEqual(wrong, [])

    def test_no_two_faces_are_the_same_picture(self):
        seen = {}
        for style in range(1, 6):
            for rank in RANKS:
                for suit in SUITS:
                    path = "Sprites/Card_%d/img_%s_%s" % (style, rank, suit)
                    with Image.open(generated_file(path, ".png")) as image:
                        digest = hashlib.sha1(image.convert("RGBA").tobytes()).hexdigest()
                    seen.setdefault(digest, []).append(path)
        self.assertEqual([paths for paths in seen.values() if len(paths) > 1], [])

    def test_avatars_are_round_and_backgrounds_fill_the_frame(self):
        wrong = []
        for n in range(1, 11):
            with Image.open(generated_file("Sprites/Avatar/img_avatar_%d" % n, ".png")) as image:
                rgba = image.convert("RGBA")
                w, h = rgba.size
                if w != h or rgba.getpixel((0, 0))[3] > 0 or rgba.getpixel((w // 2, h // 2))[3] < 255:
                    wrong.append("avatar %d" % n)
        for color in ("blue", "red", "green", "purple", "black"):
            with Image.open(generated_file("Sprites/Background/img_bg_" + color, ".png")) as image:
                w, h = image.size
                if image.mode != "RGB" or w < 960 or abs(w / h - 16 / 9) > 0.01:
                    wrong.append("background %s: %s %dx%d" % (color, image.mode, w, h))
        self.assertEqual(wrong, [])


class Sounds(unittest.TestCase):
    """Short, audible, unclipped mono 16-bit effects that start and end quietly; a longer music loop."""

    def check(self, name, shortest, longest, quiet_ends):
        (channels, width, rate), samples = read_wav(generated_file("Sounds/" + name, ".wav"))
        self.assertEqual((channels, width), (1, 2), name)
        self.assertIn(rate, (22050, 44100), name)
        seconds = len(samples) / rate
        self.assertGreaterEqual(seconds, shortest, name)
        self.assertLessEqual(seconds, longest, name)
        peak = max(abs(v) for v in samples)
        self.assertGreater(peak, 0.1 * 32767, name + " is nearly silent")
        self.assertLess(sum(1 for v in samples if abs(v) >= 32767), 4, name + " clips")
        if quiet_ends:
            self.assertLess(abs(samples[0]), 0.05 * 32767, name + " starts with a click")
            self.assertLess(abs(samples[-1]), 0.05 * 32767, name + " ends with a click")

    def test_effects(self):
        for name in SOUND_EFFECTS:
            with self.subTest(name):
                self.check(name, 0.03, 2.5, True)

    def test_music_loop(self):
        if not os.path.isfile(generated_file("Sounds/bgm_main", ".wav")):
            self.skipTest("no music loop generated")
        self.check("bgm_main", 5.0, 60.0, False)


class Fonts(unittest.TestCase):
    def test_fonts_load_and_the_rounded_face_is_bold(self):
        for resource in ("Font/ARLRDBD", "Font/Default"):
            with self.subTest(resource):
                face = ImageFont.truetype(generated_file(resource, ".ttf"), 40)
                self.assertGreater(face.getbbox("Min: 1k")[2], 0)
        family, style = ImageFont.truetype(generated_file("Font/ARLRDBD", ".ttf"), 40).getname()
        self.assertIn("Bold", style, family)


def main():
    global GENERATED, ART_MD
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    GENERATED, ART_MD = sys.argv[1], sys.argv[2]
    if not os.path.isdir(GENERATED):
        print("check_assets: %s does not exist: build the generated_assets target first" % GENERATED,
              file=sys.stderr)
        return 1
    program = unittest.main(argv=[sys.argv[0]] + sys.argv[3:], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
