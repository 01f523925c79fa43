#!/usr/bin/python3
"""The reference readers the import benchmark is compared with: a common Python library's read-only mode for
the workbook and Python's csv module for the CSV, each reading every row's values into a list.

Usage: bench/python_read_bench.py <file.xlsx> <file.csv> [runs]
Needs python3-openpyxl for the workbook (run with /usr/bin/python3); the CSV needs nothing.
"""
import csv
import io
import statistics
import sys
import time


def read_xlsx(path):
    from openpyxl import load_workbook
    book = load_workbook(path, read_only=True, data_only=True)
    sheet = book.worksheets[0]
    rows = [list(r) for r in sheet.iter_rows(values_only=True)]
    book.close()
    return rows


def read_csv(path):
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("utf-8")
    return list(csv.reader(io.StringIO(text, newline="")))


def timed(label, work, runs):
    # Processor time too: on a shared machine the wall time swings with the load, the processor time less.
    times = []
    cpu_times = []
    count = 0
    for _ in range(runs):
        start = time.perf_counter()
        cpu_start = time.process_time()
        count = len(work())
        cpu_times.append((time.process_time() - cpu_start) * 1000)
        times.append((time.perf_counter() - start) * 1000)
    print(f"{label:28s} median {statistics.median(times):9.1f} ms (cpu {statistics.median(cpu_times):9.1f})"
          f"  (best {min(times):.1f}, {runs} runs, {count} rows)")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    try:
        timed("openpyxl read-only (xlsx)", lambda: read_xlsx(sys.argv[1]), runs)
    except ImportError:
        print("openpyxl is missing: apt-get install python3-openpyxl, then run with /usr/bin/python3")
    timed("python csv module (csv)", lambda: read_csv(sys.argv[2]), runs)


if __name__ == "__main__":
    main()
