"""The item files are what tools/content/makeup_data.py writes from the pictures' frames."""

import contextlib
import io
import unittest

import makeup_data


class MakeupDataTest(unittest.TestCase):
    def test_committed_item_files_are_up_to_date(self):
        errors = io.StringIO()
        with contextlib.redirect_stderr(errors):
            status = makeup_data.main(["--check"])
        self.assertEqual(status, 0, errors.getvalue())

    def test_parents_come_first_and_codes_are_unique(self):
        entries = makeup_data.fix_dressup_hair(makeup_data.items())
        seen = set()
        for _, item in entries:
            code, parent = item["Item Code"], item["Parent Code"]
            self.assertNotIn(code, seen)
            self.assertTrue(parent == 0 or parent in seen, f"item {code} is listed before its parent {parent}")
            self.assertIn(item["Page Number"], range(1, 9))
            seen.add(code)
        for code in (101, 102, 103, 104, 108, 110, 117, 118, 119, 120, 124, 125, 126, 127, 128, 129):
            self.assertIn(code, seen)
        categories = {item["Category Code"] for _, item in entries}
        self.assertTrue({120, 121, 123} <= categories)


if __name__ == "__main__":
    unittest.main()
