#!/usr/bin/env python3
"""Checks that tools/list_tr_texts.py finds exactly the literal texts handed to the translator."""

import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import list_tr_texts  # noqa: E402

SAMPLE = r'''
#include "app/shell/translate.h"
// l10n::tr("In a line comment")
/* l10n::tr("In a block comment")
   spanning lines */
void show(int n, const std::string& name) {
    auto a = l10n::tr("Students");
    auto b = l10n::translate("Roll {n}", {{"n", n}});
    auto c = tessaro::l10n::tr(
        "Long text that "
        "continues");
    auto d = l10n::tr("Say \"hi\"\tthen\nstop \\ \u00e9\xc3\xa9");
    auto e = l10n::tr(R"x(Raw "quoted" (text))x");
    auto f = l10n::tr(u8"Caf\u00e9");
    auto g = l10n::tr(name);
    auto h = tr("Qt's own");
    auto i = std::string("l10n::tr(\"Inside a string\")");
    auto j = l10n::noop("Jan");
    auto k = l10n::tr("Students");
    long big = 1'000'000'000; char q = '"';
    auto m = l10n::tr("After a separator");
    auto p = l10n::tr("Prefix " + name);
    throw UserError("{name} already exists.", {{"name", name}});
    throw UserError(message);
    auto r = l10n::trPercent("{n}% margin", {{"n", n}});
}
'''


class ListTrTexts(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(self.folder.name, "shell"))
        self.path = os.path.join(self.folder.name, "shell", "sample.cpp")
        with open(self.path, "w", encoding="utf-8") as f:
            f.write(SAMPLE)
        with open(os.path.join(self.folder.name, "notes.txt"), "w", encoding="utf-8") as f:
            f.write('l10n::tr("Not a source file")')

    def tearDown(self):
        self.folder.cleanup()

    def run_tool(self, *args):
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            code = list_tr_texts.main(list(args))
        return code, out.getvalue(), err.getvalue()

    def test_lists_literal_texts_once_each(self):
        texts, dynamic = list_tr_texts.collect([self.folder.name])
        self.assertEqual(sorted(texts), sorted([
            "Students", "Roll {n}", "Long text that continues", "Say \"hi\"\tthen\nstop \\ \u00e9\u00e9",
            "Raw \"quoted\" (text)", "Caf\u00e9", "Jan", "After a separator", "{name} already exists.",
            "{n}% margin",
        ]))
        self.assertEqual(texts["Students"], [self.path + ":7", self.path + ":19"])
        self.assertEqual(texts["Long text that continues"], [self.path + ":9"])
        self.assertEqual(dynamic, [self.path + ":15", self.path + ":22"])

    def test_prints_sorted_lines_or_a_catalogue_skeleton(self):
        code, out, err = self.run_tool(self.folder.name)
        self.assertEqual(code, 0)
        self.assertEqual(err, "")
        lines = out.splitlines()
        self.assertEqual(lines, sorted(lines))
        self.assertIn("Say \"hi\"\tthen\\nstop \\\\ \u00e9\u00e9", lines)

        code, out, _ = self.run_tool("--json", self.folder.name)
        self.assertEqual(code, 0)
        skeleton = json.loads(out)
        self.assertEqual(skeleton["Roll {n}"], "")
        self.assertEqual(len(skeleton), 10)

        code, _, err = self.run_tool("--dynamic", self.folder.name)
        self.assertEqual(err.splitlines(), [self.path + ":15: the text is not a literal",
                                            self.path + ":22: the text is not a literal"])

    def test_fails_on_an_unterminated_literal(self):
        with open(self.path, "a", encoding="utf-8") as f:
            f.write('auto z = l10n::tr("open\n');
        code, _, err = self.run_tool(self.folder.name)
        self.assertEqual(code, 1)
        self.assertIn("sample.cpp", err)

    def test_finds_the_month_names_of_the_program(self):
        texts, _ = list_tr_texts.collect([os.path.join(ROOT, "app")])
        for name in ["January", "February", "March", "April", "May", "June", "July", "August", "September",
                     "October", "November", "December", "Jan", "Sep", "Dec"]:
            self.assertIn(name, texts)


if __name__ == "__main__":
    unittest.main()
