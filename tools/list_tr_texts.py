#!/usr/bin/env python3
"""Lists every English text that the program's code hands to l10n::tr, l10n::translate, l10n::trPercent or
l10n::noop as a string literal: the keys that each language catalogue (app/assets/l10n/<code>.json) translates.

Usage: tools/list_tr_texts.py [--json] [--where] [--dynamic] [folder or file ...]   (default: app/)

  --json     print a catalogue skeleton: a JSON object with every text as a key and "" as its value
  --where    print each text's places (file:line) after it
  --dynamic  also list, on standard error, the calls whose text is not a literal (their texts cannot be listed)

The sources are read as C++ tokens, so calls inside comments or inside other string literals do not count, and
adjacent literals are joined as the compiler joins them.
"""

import argparse
import json
import os
import re
import sys

CALL_NAMES = ("tr", "translate", "trPercent", "noop")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx")

_IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# A number with its digit separators (1'000'000), suffixes and exponent signs, so that a separator is not
# taken for the start of a character literal.
_NUMBER = re.compile(r"\.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.'])*")
_STRING_PREFIX = re.compile(r'(u8|u|U|L)?(R)?"')
_SIMPLE_ESCAPES = {"n": 10, "t": 9, "r": 13, "a": 7, "b": 8, "f": 12, "v": 11, "\\": 92, '"': 34, "'": 39, "?": 63}


class LiteralError(ValueError):
    pass


def _decode_escapes(body):
    """The bytes of a non-raw literal's body, with its escapes applied and text kept as UTF-8."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        i += 1
        if i >= len(body):
            raise LiteralError("a literal ends in a backslash")
        e = body[i]
        if e in _SIMPLE_ESCAPES:
            out.append(_SIMPLE_ESCAPES[e])
            i += 1
        elif e in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += len(m.group(0))
        elif e == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 1:])
            if not m:
                raise LiteralError("\\x without hex digits")
            out.append(int(m.group(0), 16) & 0xFF)
            i += 1 + len(m.group(0))
        elif e in "uU":
            width = 4 if e == "u" else 8
            digits = body[i + 1:i + 1 + width]
            if len(digits) != width or not re.fullmatch(r"[0-9A-Fa-f]+", digits):
                raise LiteralError("a universal character name without its hex digits")
            out += chr(int(digits, 16)).encode("utf-8")
            i += 1 + width
        else:
            raise LiteralError("unknown escape \\" + e)
    return bytes(out)


def tokens(source):
    """(kind, value, line) for identifiers, '::', '(', string literals and any other character; comments,
    character literals and white space are skipped. A string's value is its text (str)."""
    i, line, n = 0, 1, len(source)
    while i < n:
        c = source[i]
        if c == "\n":
            line += 1
            i += 1
        elif c.isspace():
            i += 1
        elif source.startswith("//", i):
            end = source.find("\n", i)
            i = n if end < 0 else end
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += source.count("\n", i, end)
            i = end
        elif source.startswith("::", i):
            yield ("punct", "::", line)
            i += 2
        else:
            m = _STRING_PREFIX.match(source, i)
            if m and (i == 0 or not (source[i - 1].isalnum() or source[i - 1] == "_")):
                start_line = line
                if m.group(2):
                    open_at = source.find("(", m.end())
                    delimiter = source[m.end():open_at]
                    close = ")" + delimiter + '"'
                    end = source.find(close, open_at)
                    if open_at < 0 or end < 0:
                        raise LiteralError("line %d: an unterminated raw string" % line)
                    text = source[open_at + 1:end]
                    i = end + len(close)
                else:
                    j = m.end()
                    while j < n and source[j] != '"':
                        if source[j] == "\n":
                            raise LiteralError("line %d: a string literal runs past the line" % line)
                        j += 2 if source[j] == "\\" else 1
                    text = _decode_escapes(source[m.end():j]).decode("utf-8", errors="replace")
                    i = j + 1
                line += source.count("\n", m.start(), i)
                yield ("string", text, start_line)
                continue
            m = _NUMBER.match(source, i)
            if m:
                yield ("punct", m.group(0), line)
                i = m.end()
                continue
            if c == "'":
                j = i + 1
                while j < n and source[j] not in "'\n":
                    j += 2 if source[j] == "\\" else 1
                i = j + 1
                continue
            m = _IDENT.match(source, i)
            if m:
                yield ("ident", m.group(0), line)
                i = m.end()
            else:
                yield ("punct", c, line)
                i += 1


def calls(source):
    """(text or None, line) for every l10n::tr / translate / noop call and every UserError made from a literal
    message (its message is translated when it is shown); None when the text of a translator call is not a
    literal."""
    toks = list(tokens(source))
    for k in range(len(toks) - 3):
        if (toks[k][:2] == ("ident", "UserError") and toks[k + 1][:2] == ("punct", "(")
                and toks[k + 2][0] == "string"):
            start = k + 2
        elif (toks[k][:2] == ("ident", "l10n") and toks[k + 1][:2] == ("punct", "::")
                and toks[k + 2][0] == "ident" and toks[k + 2][1] in CALL_NAMES and toks[k + 3][:2] == ("punct", "(")):
            start = k + 4
        else:
            continue
        parts = []
        j = start
        while j < len(toks) and toks[j][0] == "string":
            parts.append(toks[j][1])
            j += 1
        literal = parts and j < len(toks) and toks[j][:2] in (("punct", ","), ("punct", ")"))
        yield ("".join(parts) if literal else None, toks[k][2])


def source_files(paths):
    for path in paths:
        if os.path.isfile(path):
            yield path
            continue
        for folder, subfolders, files in os.walk(path):
            subfolders.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(folder, name)


def collect(paths):
    """({text: [place, ...]}, [place of a non-literal call, ...]) over the sources under the paths."""
    texts, dynamic = {}, []
    for path in source_files(paths):
        with open(path, encoding="utf-8", errors="replace") as f:
            source = f.read()
        try:
            for text, line in calls(source):
                place = "%s:%d" % (path, line)
                if text is None:
                    dynamic.append(place)
                else:
                    texts.setdefault(text, []).append(place)
        except LiteralError as e:
            raise LiteralError("%s: %s" % (path, e)) from None
    return texts, dynamic


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("paths", nargs="*")
    parser.add_argument("--json", action="store_true")
    parser.add_argument("--where", action="store_true")
    parser.add_argument("--dynamic", action="store_true")
    args = parser.parse_args(argv)
    paths = args.paths or [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app")]
    try:
        texts, dynamic = collect(paths)
    except (LiteralError, OSError) as e:
        print("list_tr_texts: %s" % e, file=sys.stderr)
        return 1
    ordered = sorted(texts)
    if args.json:
        json.dump({t: "" for t in ordered}, sys.stdout, ensure_ascii=False, indent=2)
        sys.stdout.write("\n")
    else:
        for t in ordered:
            # One text a line; a line break inside a text is shown as \n.
            print(t.replace("\\", "\\\\").replace("\n", "\\n"))
            if args.where:
                for place in texts[t]:
                    print("    " + place)
    if args.dynamic:
        for place in dynamic:
            print("%s: the text is not a literal" % place, file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
