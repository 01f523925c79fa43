#!/usr/bin/env python3
"""Checks the language catalogues (app/assets/l10n/<code>.json) against the texts the program hands to
translation, as tools/list_tr_texts.py lists them.

Usage: tools/check_catalogues.py [--app FOLDER] [--catalogues FOLDER]

A catalogue fails when it lacks a text the program uses, holds an empty translation, holds a translation whose
{placeholders} differ from its key's, or holds a key the program no longer uses. Prints one line per problem and
exits 1 when there is any.
"""

import argparse
import collections
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import list_tr_texts  # noqa: E402

_PLACEHOLDER = re.compile(r"\{[A-Za-z_][A-Za-z0-9_]*\}")


def placeholders(text):
    """The placeholders of a text with their counts: a translation may move them but not drop or add one."""
    return collections.Counter(_PLACEHOLDER.findall(text))


def _unique_object(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise ValueError("the key %r appears twice" % key)
        seen[key] = value
    return seen


def load_catalogue(path):
    with open(path, encoding="utf-8") as f:
        catalogue = json.load(f, object_pairs_hook=_unique_object)
    if not isinstance(catalogue, dict):
        raise ValueError("not a JSON object")
    return catalogue


def problems(texts, catalogue):
    """Every problem of one catalogue against the set of texts in use, in a stable order."""
    found = []
    for key in sorted(texts):
        if key not in catalogue:
            found.append("missing: %r" % key)
            continue
        value = catalogue[key]
        if not isinstance(value, str) or not value.strip():
            found.append("empty translation: %r" % key)
        elif placeholders(value) != placeholders(key):
            found.append("placeholders differ: %r -> %r" % (key, value))
    for key in sorted(set(catalogue) - set(texts)):
        found.append("not used by the program: %r" % key)
    return found


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--app", default=os.path.join(here, "..", "app"))
    parser.add_argument("--catalogues", default=None)
    args = parser.parse_args(argv)
    folder = args.catalogues or os.path.join(args.app, "assets", "l10n")
    try:
        texts, _ = list_tr_texts.collect([args.app])
    except (list_tr_texts.LiteralError, OSError) as e:
        print("check_catalogues: %s" % e, file=sys.stderr)
        return 1
    names = sorted(n for n in os.listdir(folder) if n.endswith(".json"))
    if not names:
        print("check_catalogues: no catalogue in %s" % folder, file=sys.stderr)
        return 1
    failed = False
    for name in names:
        path = os.path.join(folder, name)
        try:
            catalogue = load_catalogue(path)
        except (ValueError, OSError) as e:
            print("%s: cannot be read: %s" % (name, e))
            failed = True
            continue
        for problem in problems(texts, catalogue):
            print("%s: %s" % (name, problem))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
