#!/usr/bin/env python3
"""Tests of the asset tools themselves: deck rendering and its fallbacks, fonts, output safety, determinism."""

import gzip
import hashlib
import os
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

sys.dont_write_bytecode = True
TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)

from PIL import Image  # noqa: E402

import generate_assets  # noqa: E402
from assetgen import cardfaces, common, decks, faces, fonts  # noqa: E402

# A deck page sized in points (as several real decks are), holding one card off in a corner.
FAKE_DECK = """<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="600pt" height="400pt" viewBox="0 0 800 533">
  <rect width="800" height="533" fill="none"/>
  <g transform="translate(500,300)">
    <rect id="1_spade" x="10" y="20" width="70" height="98" fill="#ff0000"/>
  </g>
</svg>
"""


def pixels_digest(path):
    with Image.open(path) as image:
        return hashlib.sha1(image.convert("RGBA").tobytes()).hexdigest()


class CardDecks(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.out = os.path.join(self.temp.name, "out")
        self.work = os.path.join(self.temp.name, "work")

    def tearDown(self):
        self.temp.cleanup()

    def own_face(self, rank, suit):
        path = os.path.join(self.temp.name, "own-%s-%s.png" % (rank, suit))
        faces.draw_face(rank, suit, cardfaces.CARD_WIDTH, cardfaces.CARD_HEIGHT).save(path)
        return pixels_digest(path)

    def face_file(self, style, rank, suit):
        return os.path.join(self.out, cardfaces.face_path(style, rank, suit) + ".png")

    def test_missing_package_draws_our_own_faces(self):
        with mock.patch.object(decks, "CARD_DECKS_DIR", os.path.join(self.temp.name, "nowhere")):
            written, source = cardfaces.render_suit(self.out, self.work, 1, "HEARTS")
        self.assertEqual(len(written), 13)
        self.assertEqual(source, "own design")
        self.assertEqual(pixels_digest(self.face_file(1, "queen", "HEARTS")), self.own_face("queen", "HEARTS"))

    def test_missing_rsvg_draws_our_own_faces(self):
        with mock.patch.object(decks, "rsvg_available", return_value=False):
            _, source = cardfaces.render_suit(self.out, self.work, 2, "CLUBS")
        self.assertEqual(source, "own design")
        self.assertEqual(pixels_digest(self.face_file(2, "ten", "CLUBS")), self.own_face("ten", "CLUBS"))

    @unittest.skipUnless(decks.rsvg_available(), "rsvg-convert is not installed")
    def test_a_card_is_cut_exactly_from_a_point_sized_page_and_missing_cards_fall_back(self):
        deck_dir = os.path.join(self.temp.name, "decks", "svg-fake")
        os.makedirs(deck_dir)
        with gzip.open(os.path.join(deck_dir, "fake.svgz"), "wb") as svgz:
            svgz.write(FAKE_DECK.encode())
        with mock.patch.object(decks, "CARD_DECKS_DIR", os.path.dirname(deck_dir)), \
                mock.patch.dict(cardfaces.STYLES, {1: ("svg-fake", "fake.svgz")}):
            _, source = cardfaces.render_suit(self.out, self.work, 1, "SPADE")
        self.assertIn("deck failed", source)
        with Image.open(self.face_file(1, "ace", "SPADE")) as ace:
            rgba = ace.convert("RGBA")
            self.assertEqual(rgba.size, (cardfaces.CARD_WIDTH, cardfaces.CARD_HEIGHT))
            # The red card fills the picture to within its antialiased rim: none of the page was kept.
            for point in [(2, 2), (197, 2), (2, 277), (197, 277), (100, 140)]:
                red, green, blue, alpha = rgba.getpixel(point)
                self.assertGreater(red, 240, point)
                self.assertLess(green, 15, point)
                self.assertGreater(alpha, 240, point)
        self.assertEqual(pixels_digest(self.face_file(1, "king", "SPADE")), self.own_face("king", "SPADE"))

    def test_odd_shaped_cards_keep_their_shape(self):
        narrow = Image.new("RGBA", (60, 100), (0, 0, 255, 255))
        fitted = decks.fit_card(narrow, 200, 280)
        self.assertEqual(fitted.size, (200, 280))
        self.assertEqual(fitted.getpixel((0, 140))[3], 0)  # margins left and right, not a stretch
        self.assertEqual(fitted.getpixel((100, 0))[3], 255)


class Fonts(unittest.TestCase):
    def test_rounded_face_falls_back_to_dejavu_bold_without_comfortaa(self):
        dejavu = fonts.KNOWN_FILES["DejaVuSans-Bold"]
        if not os.path.isfile(dejavu):
            self.skipTest("fonts-dejavu-core is not installed")
        # fontconfig answers every question with some font; without Comfortaa it is a DejaVu face.
        with mock.patch.object(common, "font_file", return_value="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), \
                mock.patch.dict(fonts.KNOWN_FILES, {"Comfortaa-Bold": "/nowhere/Comfortaa-Bold.ttf"}):
            self.assertEqual(fonts.find_font("Font/ARLRDBD"), dejavu)


class Output(unittest.TestCase):
    def test_refuses_to_empty_a_folder_it_did_not_make(self):
        with tempfile.TemporaryDirectory() as folder:
            keep = os.path.join(folder, "notes.txt")
            with open(keep, "w") as notes:
                notes.write("mine")
            with self.assertRaises(SystemExit):
                generate_assets.prepare_output(folder)
            self.assertTrue(os.path.isfile(keep))

    def test_empties_its_own_folder_so_nothing_stale_remains(self):
        with tempfile.TemporaryDirectory() as folder:
            generate_assets.prepare_output(folder)
            stale = os.path.join(folder, "Sprites", "old.png")
            os.makedirs(os.path.dirname(stale))
            open(stale, "w").close()
            generate_assets.prepare_output(folder)
            self.assertFalse(os.path.exists(stale))
            self.assertTrue(os.path.isfile(os.path.join(folder, generate_assets.MARKER)))


class Determinism(unittest.TestCase):
    SNIPPET = """
import sys, hashlib
sys.path.insert(0, {tools!r})
from assetgen import avatars, backgrounds, sounds
digest = hashlib.sha1()
digest.update(backgrounds.draw_background("red").tobytes())
digest.update(avatars.draw_avatar(4).tobytes())
digest.update(repr(sounds.sfx_deal()).encode())
print(digest.hexdigest())
"""

    def test_two_runs_in_fresh_interpreters_make_the_same_bytes(self):
        results = []
        for seed in ("1", "2"):
            env = dict(os.environ, PYTHONHASHSEED=seed)
            out = subprocess.run([sys.executable, "-B", "-c", self.SNIPPET.format(tools=TOOLS)], env=env,
                                 capture_output=True, text=True, check=True, timeout=120)
            results.append(out.stdout.strip())
        self.assertEqual(results[0], results[1])


if __name__ == "__main__":
    unittest.main(verbosity=2)
