"""The resource check: what counts as a named resource, how formats expand, what it reports."""

import os
import tempfile
import textwrap
import unittest

import check_resources as check


def strings_of(source):
    return [text for kind, text, _ in check.split_cpp(source) if kind == "string"]


class CppScanTest(unittest.TestCase):
    def test_literals_comments_and_lines(self):
        cases = [
            ('a("x.png");', ["x.png"]),
            ('a("say \\"hi\\"", "b.mp3");', ['say "hi"', "b.mp3"]),
            ("// \"in a comment.png\"\nb(\"real.png\");", ["real.png"]),
            ('/* "block.png" */ c("after.png");', ["after.png"]),
            ("char q = '\"'; d(\"e.png\");", ["e.png"]),
            ('auto s = R"(raw "quoted".png)";', ['raw "quoted".png']),
            ('f(u8"x.png", L"y.png");', ["x.png", "y.png"]),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(strings_of(source), expected)

    def test_line_numbers_count_block_comments_and_raw_strings(self):
        source = '/* one\ntwo */\nR"(a\nb)"\n"here.png"'
        lines = [line for kind, text, line in check.split_cpp(source) if text == "here.png"]
        self.assertEqual(lines, [5])

    def test_what_looks_like_a_resource_path(self):
        cases = [("Fish/1.png", True), ("Voice overs/Spa/This Spa Is So Much Fun.mp3", True),
                 ("MainMenuScene/CSEGrass.fsh", True), ("SpaData.plist", True), ("s.png", True),
                 (".png", False), ("Dialogs/.png", False), ("Writable folder: CoralParlour.jpg", False),
                 ("https://example.org/a.png", False), ("picture", False), ("two\nlines.png", False)]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(check.looks_like_path(text), expected)


class FormatTest(unittest.TestCase):
    def test_expansion(self):
        cases = [
            ("Fish/%i.png", ["1-3"], ["Fish/1.png", "Fish/2.png", "Fish/3.png"]),
            ("C/%d/eyes%i.png", ["1-2", "1,3"], ["C/1/eyes1.png", "C/1/eyes3.png", "C/2/eyes1.png", "C/2/eyes3.png"]),
            ("%s%i.png", ["A/|B/", "2"], ["A/2.png", "B/2.png"]),
            ("n%02d.png", ["9-10"], ["n09.png", "n10.png"]),
            ("100%%/%i.png", ["0"], ["100%/0.png"]),
        ]
        for fmt, ranges, expected in cases:
            with self.subTest(fmt=fmt):
                self.assertEqual(check.expand(fmt, ranges), expected)

    def test_bad_declarations(self):
        cases = [("Fish/%i.png", []), ("Fish/%i.png", ["1-3", "4"]), ("Fish/%i.png", ["3-1"]),
                 ("Fish/%i.png", ["one"])]
        for fmt, ranges in cases:
            with self.subTest(fmt=fmt, ranges=ranges), self.assertRaises(check.DeclarationError):
                check.expand(fmt, ranges)

    def test_quoted_words_keep_spaces(self):
        self.assertEqual(check.split_words('"Voice overs/%i.mp3" 1-9'), ["Voice overs/%i.mp3", "1-9"])
        with self.assertRaises(check.DeclarationError):
            check.split_words('"open')


class CheckTest(unittest.TestCase):
    """The whole check over a small repository and built tree."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.built = os.path.join(self.root, "build")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, relative, text):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            file.write(textwrap.dedent(text))

    def build(self, *paths):
        for relative in paths:
            self.write(os.path.join("build", relative), "")

    def problems(self):
        findings = check.scan(self.root)
        return check.problems(findings, lambda p: os.path.isfile(os.path.join(self.built, p)))

    def test_reports_each_missing_name_where_it_is_named(self):
        self.write("game/menus/Fish.cpp", """\
            // resources: "Fish/%i.png" 1-3
            void swim() { show(format("Fish/%i.png", n)); play("mfx/btn.mp3"); }
            """)
        self.write("resources/MenuData.plist", """\
            <?xml version="1.0" encoding="UTF-8"?>
            <plist version="1.0"><dict><key>picture</key><string>Menu/bg.png</string></dict></plist>
            """)
        self.write("resources/required.txt", "# shared\nmfx/diapop.mp3\n")
        self.build("Fish/1.png", "Fish/3.png", "mfx/btn.mp3")
        self.assertEqual(sorted(self.problems()), sorted([
            'game/menus/Fish.cpp:1: missing "Fish/2.png"',
            'resources/MenuData.plist (picture): missing "Menu/bg.png"',
            'resources/required.txt:2: missing "mfx/diapop.mp3"',
        ]))

    def test_undeclared_format_is_an_error_and_declared_skips_are_not(self):
        self.write("game/final/FinalScene.cpp", """\
            // resources-not-loaded: "CoralParlour.jpg"
            // resources-fragment: "s.png"
            save("CoralParlour.jpg"); join(base, "s.png"); load(format("Jigsaw/%i.png", k));
            """)
        found = self.problems()
        self.assertEqual(len(found), 1)
        self.assertIn('format "Jigsaw/%i.png" has no declared range', found[0])

    def test_only_comments_that_open_with_a_declaration_declare(self):
        self.write("game/a.cpp", """\
            // Drawn in code, so it needs no resources: it stands alone.
            /*
             * resources: "Block/%i.png" 1
             */
            load(format("Block/%i.png", 1));
            """)
        self.write("resources/p.plist", '<?xml version="1.0" encoding="UTF-8"?>\n'
                                        '<!-- resources: "P/%i.png" 2 -->\n<plist version="1.0"><array/></plist>\n')
        self.assertEqual(sorted(self.problems()), ['game/a.cpp:3: missing "Block/1.png"',
                                                   'resources/p.plist:2: missing "P/2.png"'])

    def test_particle_texture_beside_its_plist_counts(self):
        self.write("resources/Splash/bubbles.plist", """\
            <?xml version="1.0" encoding="UTF-8"?>
            <!-- resources: "Splash/bubble%i.png" 1-2 -->
            <plist version="1.0"><dict><key>textureFileName</key><string>bubble.png</string></dict></plist>
            """)
        self.build("Splash/bubble.png", "Splash/bubble1.png", "Splash/bubble2.png")
        self.assertEqual(self.problems(), [])

    def test_paths_leaving_the_tree_and_broken_files_are_reported(self):
        # Code may name a system file by its absolute path; data may not leave the resource folder.
        self.write("game/x.cpp", 'load("../secret.png"); font("/usr/share/fonts/a.ttf");\n'
                                 '// resources: "a%i.png" 5-1\n')
        self.write("resources/data.plist", '<?xml version="1.0" encoding="UTF-8"?>\n'
                                           '<plist version="1.0"><string>/etc/x.png</string></plist>\n')
        self.write("resources/broken.plist", "<plist><dict><key>")
        found = self.problems()
        self.assertEqual(len(found), 4, found)
        self.assertEqual(sorted(line.split(":")[0] for line in found if "leaves the resource folder" in line),
                         ["game/x.cpp", "resources/data.plist"])
        self.assertTrue(any("runs backwards" in line for line in found))
        self.assertTrue(any("not a readable property list" in line for line in found))

    def test_item_file_names_every_variant_thumbnail_applier_and_style(self):
        self.write("resources/MakeupData.plist", """\
            <?xml version="1.0" encoding="UTF-8"?>
            <plist version="1.0"><array>
            <dict><key>Item Code</key><integer>105</integer><key>Subitems Count</key><string>2</string>
              <key>Subitems Name Prefix</key><string>Lips/</string><key>Thumbnails Name Prefix</key><string>Lips/T/</string>
              <key>Is Applier Changable</key><true/></dict>
            <dict><key>Item Code</key><integer>110</integer><key>Subitems Count</key><integer>3</integer>
              <key>Subitems Name Prefix</key><string>Mascara/</string></dict>
            <dict><key>Item Code</key><integer>120</integer><key>Subitems Count</key><integer>1</integer>
              <key>Subitems Name Prefix</key><string>Tops/</string><key>Thumbnails Name Prefix</key><string>Tops/T/</string>
              <key>Is Applier Changable</key><string>false</string></dict>
            <string>not an item</string>
            </array></plist>
            """)
        self.build("Lips/1.png", "Lips/2.png", "Lips/T/1.png", "Lips/T/2.png", "Lips/T/Applier/1.png",
                   "Mascara/1.png", "Mascara/1/1.png", "Mascara/1/2.png", "Mascara/2/1.png", "Tops/1.png")
        self.assertEqual(sorted(self.problems()), sorted([
            'resources/MakeupData.plist (item 105): missing "Lips/T/Applier/2.png"',
            'resources/MakeupData.plist (item 110): missing "Mascara/2/2.png"',
            'resources/MakeupData.plist (item 120): missing "Tops/T/1.png"',
        ]))

    def test_each_face_choice_needs_its_mermaid(self):
        self.write("resources/MakeupData.plist", """\
            <?xml version="1.0" encoding="UTF-8"?>
            <plist version="1.0"><array><dict><key>Item Code</key><integer>101</integer>
              <key>Subitems Count</key><integer>2</integer></dict></array></plist>
            """)
        one = [name.format(n=1) for name in check.CHARACTER_PICTURES]
        self.build(*one, *[name.format(n=2) for name in check.CHARACTER_PICTURES if "full body" not in name])
        self.assertEqual(self.problems(),
                         ['resources/MakeupData.plist (item 101): missing "MakeupScene/Characters/2/full body2.png"'])


if __name__ == "__main__":
    unittest.main()
