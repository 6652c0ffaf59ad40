"""Rendered sounds: loops that join, a detector that hears a click, and repeatable output."""

import math
import os
import subprocess
import sys
import tempfile
import unittest

import check_sounds
import recipe

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# A short loop whose reverb and long bell tails run over its end, the hard case for a seam.
LOOP = """\
tempo 120
loop 8
master reverb 60 50 100
instrument pad triangle attack 0.3 release 0.8 shape h gain -18
instrument bell sine attack 0.003 release 2 shape l partials 1,2.01 weights 1,0.3 gain -12
seq pad 0 2 2.6 C4+E4+G4 A3+C4+E4 F3+A3+C4 G3+B3+D4
seq bell 0 1 3.5 E5 G5 C6 - A5 - G5 D5
"""


class SoundTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def render(self, text, name):
        source = os.path.join(self.dir, name + ".sound")
        with open(source, "w", encoding="utf-8") as file:
            file.write(text)
        target = os.path.join(self.dir, name + ".mp3")
        subprocess.run([sys.executable, os.path.join(TOOLS, "sound.py"), source, target], check=True)
        return target

    def test_loop_has_its_exact_length_and_joins_without_a_click(self):
        rate, channels = check_sounds.decode(self.render(LOOP, "loop"), self.dir)
        self.assertEqual(len(channels), 2)
        self.assertEqual(len(channels[0]), 4 * rate)          # 8 beats at 120 a minute
        for channel in channels:
            self.assertIsNone(check_sounds.seam_problem(channel))
            self.assertGreater(max(channel), 3000)             # the music is there

    def test_the_seam_detector_hears_a_cut(self):
        rate = 44100
        whole = [int(8000 * math.sin(2 * math.pi * 220 * i / rate)) for i in range(rate)]   # 220 periods
        self.assertIsNone(check_sounds.seam_problem(whole))
        cut = whole[:rate - 50]                                 # ends a quarter period early
        self.assertIsNotNone(check_sounds.seam_problem(cut))
        stepped = whole[:]                                      # whole periods, but lifted in its first half
        stepped[0:rate // 2] = [s + 1500 for s in stepped[0:rate // 2]]
        self.assertIsNotNone(check_sounds.seam_problem(stepped))

    def test_same_recipe_same_bytes(self):
        effect = ("instrument pluck pluck attack 0.002 release 0.1 shape l gain -8\n"
                  "instrument hiss whitenoise attack 0.01 release 0.05 gain -12\n"
                  "play pluck 0 0.2 G5\nplay hiss 0.05 0.1 -\n")
        first, second = self.render(effect, "one"), self.render(effect, "two")
        with open(first, "rb") as a, open(second, "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_a_recipe_that_would_clip_fails_the_build(self):
        loud = "instrument a square gain 12\ninstrument b square gain 12\nplay a 0 0.2 A4\nplay b 0 0.2 A4\n"
        source = os.path.join(self.dir, "loud.sound")
        with open(source, "w", encoding="utf-8") as file:
            file.write(loud)
        result = subprocess.run([sys.executable, os.path.join(TOOLS, "sound.py"), source,
                                 os.path.join(self.dir, "loud.mp3")], capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("clip", result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "loud.mp3")))

    def test_loop_recipes_are_found_by_their_loop_statement(self):
        for name, text in (("music.sound", LOOP), ("tap.sound", "instrument a sine\nplay a 0 1 A4\n")):
            with open(os.path.join(self.dir, name), "w", encoding="utf-8") as file:
                file.write(text)
        self.assertEqual(list(check_sounds.loop_recipes(self.dir)), [("music.mp3", False)])
        self.assertTrue(recipe.parse(LOOP).loop)


if __name__ == "__main__":
    unittest.main()
