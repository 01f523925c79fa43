#!/usr/bin/env python3
"""Checks that tools/check_catalogues.py finds every kind of catalogue fault and passes a sound catalogue."""

import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import check_catalogues  # noqa: E402

SOURCE = r'''
void show() {
    l10n::tr("Students");
    l10n::translate("{n} students in {name}", {{"n", 2}, {"name", "A"}});
    throw UserError("Enter the class name.");
}
'''

SOUND = {
    "Students": "Élèves",
    "{n} students in {name}": "{name} : {n} élèves",
    "Enter the class name.": "Saisissez le nom de la classe.",
}


class CheckCataloguesTest(unittest.TestCase):
    def run_check(self, catalogue_text):
        with tempfile.TemporaryDirectory() as root:
            app = os.path.join(root, "app")
            os.makedirs(os.path.join(app, "assets", "l10n"))
            with open(os.path.join(app, "screen.cpp"), "w", encoding="utf-8") as f:
                f.write(SOURCE)
            with open(os.path.join(app, "assets", "l10n", "fr.json"), "w", encoding="utf-8") as f:
                f.write(catalogue_text)
            out = io.StringIO()
            with redirect_stdout(out):
                code = check_catalogues.main(["--app", app])
            return code, out.getvalue()

    def test_sound_catalogue_passes(self):
        code, out = self.run_check(json.dumps(SOUND))
        self.assertEqual((code, out), (0, ""))

    def test_each_fault_is_reported(self):
        cases = [
            ("missing text", {k: v for k, v in SOUND.items() if k != "Students"}, "missing: 'Students'"),
            ("empty translation", {**SOUND, "Students": "  "}, "empty translation: 'Students'"),
            ("placeholder dropped", {**SOUND, "{n} students in {name}": "{n} élèves"}, "placeholders differ"),
            ("placeholder added", {**SOUND, "Students": "{n} Élèves"}, "placeholders differ"),
            ("placeholder renamed", {**SOUND, "{n} students in {name}": "{nom} : {n}"}, "placeholders differ"),
            ("unused key", {**SOUND, "Old text": "Vieux texte"}, "not used by the program: 'Old text'"),
        ]
        for name, catalogue, expected in cases:
            with self.subTest(name):
                code, out = self.run_check(json.dumps(catalogue, ensure_ascii=False))
                self.assertEqual(code, 1)
                self.assertIn("fr.json: " + expected, out)

    def test_unreadable_catalogues_fail(self):
        for name, text in [("not JSON", "{"), ("not an object", "[]"),
                           ("a key twice", '{"Students": "A", "Students": "B"}')]:
            with self.subTest(name):
                code, out = self.run_check(text)
                self.assertEqual(code, 1)
                self.assertIn("fr.json: cannot be read", out)


if __name__ == "__main__":
    unittest.main()
