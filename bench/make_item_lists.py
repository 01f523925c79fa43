#!/usr/bin/python3
"""Writes item lists for the import benchmark: the same rows as an XLSX workbook (written the way a common
Python spreadsheet library writes it) and as CSV.

Usage: bench/make_item_lists.py <folder> [rows] [columns] [distinct]
  rows defaults to 100000, columns to 8 (at most 12). With `distinct`, the SKUs and barcodes repeat after that
  many rows (the names stay different), so that a catalogue holding the first ones is matched by most rows.
  Writes <folder>/items-<rows>x<columns>[-<distinct>].xlsx and .csv.
Needs the Debian package python3-openpyxl (run with /usr/bin/python3).
"""
import csv
import os
import sys

try:
    from openpyxl import Workbook
except ImportError:
    sys.exit("openpyxl is missing: apt-get install python3-openpyxl, then run with /usr/bin/python3")

HEADER = ["Name", "SKU", "Barcode", "Category", "Price", "Cost", "Stock", "Unit",
          "Tax %", "Reorder level", "Minutes", "Notes"]
CATEGORIES = ["Books", "Uniforms", "Stationery", "Sports", "Art", "Science"]
UNITS = ["pc", "box", "set", "pack"]


def row(i, columns, distinct):
    code = i % distinct if distinct else i
    values = [
        f"Item {i:06d} {CATEGORIES[i % 6].lower()} exercise book",
        f"SKU-{code:06d}",
        str(5012345000000 + code),
        CATEGORIES[i % len(CATEGORIES)],
        round(1 + (i * 37 % 9000) / 100, 2),
        round(0.5 + (i * 17 % 6000) / 100, 2),
        i % 250,
        UNITS[i % len(UNITS)],
        [0, 5, 16][i % 3],
        10 + i % 20,
        "",
        f"Shelf {i % 40}, row {i % 7}",
    ]
    return values[:columns]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    columns = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    distinct = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    os.makedirs(folder, exist_ok=True)
    stem = os.path.join(folder, f"items-{rows}x{columns}" + (f"-{distinct}" if distinct else ""))

    book = Workbook(write_only=True)
    sheet = book.create_sheet("Items")
    sheet.append(HEADER[:columns])
    for i in range(rows):
        sheet.append(row(i, columns, distinct))
    book.save(stem + ".xlsx")

    with open(stem + ".csv", "w", newline="", encoding="utf-8") as out:
        writer = csv.writer(out)
        writer.writerow(HEADER[:columns])
        for i in range(rows):
            writer.writerow(row(i, columns, distinct))
    print(stem + ".xlsx", os.path.getsize(stem + ".xlsx"), "bytes")
    print(stem + ".csv", os.path.getsize(stem + ".csv"), "bytes")


if __name__ == "__main__":
    main()
