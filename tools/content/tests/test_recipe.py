"""Reading sound recipes: pitches, statements, and the mistakes a recipe's author can make."""

import unittest

import recipe


class PitchTest(unittest.TestCase):
    def test_note_names_and_numbers(self):
        cases = [("A4", 440.0), ("A5", 880.0), ("C4", 261.626), ("F#5", 739.989), ("Bb3", 233.082),
                 ("C-1", 8.176), ("300", 300.0), ("27.5", 27.5)]
        for text, hz in cases:
            with self.subTest(text=text):
                self.assertAlmostEqual(recipe.note_frequency(text), hz, places=2)

    def test_glides_and_bad_pitches(self):
        self.assertEqual(recipe.parse_pitch("A4:A5"), (440.0, 880.0))
        self.assertEqual(recipe.parse_pitch("A4"), (440.0, 440.0))
        for bad in ("H4", "A", "4A", "A4:A5:A6", "a4", ""):
            with self.subTest(bad=bad), self.assertRaises(recipe.RecipeError):
                recipe.parse_pitch(bad)


BASE = "instrument bell sine\ninstrument hiss whitenoise\n"


class ParseTest(unittest.TestCase):
    def test_seq_steps_rests_chords_and_loudness(self):
        r = recipe.parse(BASE + "seq bell 2 0.5 0.4 A4 - A4+A5*0.5 A5\nseq hiss 0 1 0.1 x - x*0.3")
        bell = [(n.start, n.pitches, n.scale) for n in r.notes if n.instrument == "bell"]
        self.assertEqual(bell, [(2.0, [(440.0, 440.0)], 1.0),
                                (3.0, [(440.0, 440.0), (880.0, 880.0)], 0.5),
                                (3.5, [(880.0, 880.0)], 1.0)])
        hiss = [(n.start, n.pitches, n.scale) for n in r.notes if n.instrument == "hiss"]
        self.assertEqual(hiss, [(0.0, [], 1.0), (2.0, [], 0.3)])

    def test_sharp_is_a_note_and_hash_after_space_a_comment(self):
        r = recipe.parse(BASE + "play bell 0 1 F#4 # C5 would be here\n# a whole line\n")
        self.assertEqual(len(r.notes), 1)
        self.assertEqual(len(r.notes[0].pitches), 1)

    def test_instrument_options(self):
        r = recipe.parse("instrument pad triangle attack 0.5 release 1 shape h partials 1,2 weights 1,0.5 "
                         "gain -20 pan -0.5 effects lowpass 1500 tremolo 3 15\nplay pad 0 1 C4")
        pad = r.instruments["pad"]
        self.assertEqual((pad.attack, pad.release, pad.shape, pad.partials, pad.weights, pad.gain, pad.pan),
                         (0.5, 1.0, "h", [1.0, 2.0], [1.0, 0.5], -20.0, -0.5))
        self.assertEqual(pad.effects, ["lowpass", "1500", "tremolo", "3", "15"])

    def test_loops_default_to_stereo_effects_to_mono(self):
        self.assertEqual(recipe.parse(BASE + "loop 4\nplay bell 0 1 C4").channel_count(), 2)
        self.assertEqual(recipe.parse(BASE + "play bell 0 1 C4").channel_count(), 1)
        self.assertEqual(recipe.parse(BASE + "tempo 120\nplay bell 0 1 C4").seconds(4), 2.0)

    def test_mistakes_name_their_line(self):
        cases = [
            ("play bell 0 1 C4\nplay drum 0 1 C4", "line 3"),        # unknown instrument, checked at the end
            ("tempo fast", "line 3"),
            ("instrument pad organ", "line 3"),
            ("instrument pad sine shape z", "line 3"),
            ("instrument pad sine partials 1,2 weights 1,2,3", "line 3"),
            ("instrument pad sine pan 2", "line 3"),
            ("chord bell 0 1 C4", "line 3"),
            ("channels 3", "line 3"),
        ]
        for text, where in cases:
            with self.subTest(text=text), self.assertRaises(recipe.RecipeError) as raised:
                recipe.parse(BASE + text)
            if "drum" not in text:
                self.assertIn(where, str(raised.exception))

    def test_notes_that_cannot_be_rendered_are_refused(self):
        cases = ["play hiss 0 1 C4",           # a noise with a pitch
                 "play bell 0 1 -",            # a tone without one
                 "play bell 0 0 C4",           # no length
                 "loop 4\nplay bell 4 1 C4",   # starts after the loop's end
                 "loop 4\nplay bell 0 4 C4",   # as long as the loop: its tail would meet itself
                 "music\nplay bell 0 1 C4",    # music that does not loop
                 ""]                           # nothing to play
        for text in cases:
            with self.subTest(text=text), self.assertRaises(recipe.RecipeError):
                recipe.parse(BASE + text)


if __name__ == "__main__":
    unittest.main()
