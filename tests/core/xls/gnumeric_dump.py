"""Prints a spreadsheet file as JSON, read by gnumeric's ssconvert (a reader independent of
ours and of the other dump scripts): every sheet exported to CSV, as rows of cells, a cell
a number when its text is a decimal number (gnumeric prints numbers with more or fewer
digits depending on the file's type), its text otherwise; and what ssconvert complained of."""
import csv
import json
import os
import re
import subprocess
import sys
import tempfile

NUMBER = re.compile(r"-?(0|[1-9]\d*)(\.\d+)?([eE][-+]?\d+)?")

with tempfile.TemporaryDirectory() as folder:
    done = subprocess.run(["ssconvert", "-S", "--export-type=Gnumeric_stf:stf_csv", sys.argv[1],
                           os.path.join(folder, "sheet-%n.csv")], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(done.stderr)
    sheets = []
    while os.path.exists(os.path.join(folder, f"sheet-{len(sheets)}.csv")):
        with open(os.path.join(folder, f"sheet-{len(sheets)}.csv"), encoding="utf-8", newline="") as file:
            sheets.append([[float(cell) if NUMBER.fullmatch(cell) else cell for cell in row]
                           for row in csv.reader(file)])
print(json.dumps({"log": done.stderr, "sheets": sheets}))
