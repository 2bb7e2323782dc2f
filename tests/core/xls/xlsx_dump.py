"""Prints an .xlsx file as JSON, read by openpyxl (a reader independent of ours), in the
shape xls_dump.py gives an .xls file: per sheet its name, every non-empty cell with its
type (1 text, 2 number), value, font weight and number format, the column widths in
1/256 of a digit, the frozen panes, the print titles and the page setup."""
import json
import re
import sys
import warnings

import openpyxl
from openpyxl.utils import column_index_from_string, coordinate_to_tuple

warnings.simplefilter("error")  # a file openpyxl has to guess at fails
book = openpyxl.load_workbook(sys.argv[1])


def header_text(header):
    """The header or footer back in the codes of the file."""
    text = ""
    for code, part in (("&L", header.left), ("&C", header.center), ("&R", header.right)):
        if part.text:
            text += code + part.text
    return text


def title_range(titles, pattern):
    """The first row or column (from 0) and the count of the print titles; -1 and 0 for none."""
    if not titles:
        return -1, 0
    first, last = (int(part) if part.isdigit() else column_index_from_string(part)
                   for part in re.fullmatch(pattern, titles.replace("$", "")).groups())
    return first - 1, last - first + 1


sheets = []
for sheet in book.worksheets:
    cells = []
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            cells.append({
                "row": cell.row - 1, "column": cell.column - 1,
                "type": 2 if cell.data_type == "n" else 1, "value": cell.value,
                "weight": 700 if cell.font.b else 400, "format": cell.number_format,
            })
    widths = {}
    for letter, dimension in sheet.column_dimensions.items():
        if dimension.customWidth:
            for column in range(dimension.min, dimension.max + 1):
                widths[str(column - 1)] = round(dimension.width * 256)
    frozen_rows = frozen_columns = 0
    if sheet.freeze_panes:
        row, column = coordinate_to_tuple(sheet.freeze_panes)
        frozen_rows, frozen_columns = row - 1, column - 1
    title_first_row, title_rows = title_range(sheet.print_title_rows, r"(\d+):(\d+)")
    title_first_column, title_columns = title_range(sheet.print_title_cols, r"([A-Z]+):([A-Z]+)")
    if title_columns and title_first_column != 0:
        raise ValueError("print title columns not at the left")
    setup = sheet.page_setup
    sheets.append({
        "name": sheet.title, "rows": sheet.max_row if cells else 0, "columns": sheet.max_column if cells else 0,
        "cells": cells, "widths": widths,
        "frozen": bool(sheet.freeze_panes), "frozenRows": frozen_rows, "frozenColumns": frozen_columns,
        "titleFirstRow": title_first_row, "titleRows": title_rows, "titleColumns": title_columns,
        "page": {
            "paper": int(setup.paperSize or 0),
            "landscape": setup.orientation == "landscape",
            "fitToPage": bool(sheet.sheet_properties.pageSetUpPr and sheet.sheet_properties.pageSetUpPr.fitToPage),
            # Left out of the file, either stands at 1.
            "fitWidth": 1 if setup.fitToWidth is None else int(setup.fitToWidth),
            "fitHeight": 1 if setup.fitToHeight is None else int(setup.fitToHeight),
            "header": header_text(sheet.oddHeader), "footer": header_text(sheet.oddFooter),
            "centred": bool(sheet.print_options.horizontalCentered),
        },
    })
print(json.dumps({"log": "", "sheets": sheets}))
