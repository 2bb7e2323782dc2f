"""Prints an .xls file as JSON, read by xlrd (a reader independent of ours): the reader's
warnings, and per sheet its name, size and every non-empty cell with its type, value, font
weight and number format."""
import io
import json
import sys

import xlrd

log = io.StringIO()
book = xlrd.open_workbook(sys.argv[1], verbosity=1, logfile=log, formatting_info=True, ragged_rows=True)
sheets = []
for sheet in book.sheets():
    cells = []
    for row in range(sheet.nrows):
        for column in range(sheet.row_len(row)):
            cell = sheet.cell(row, column)
            if cell.ctype == xlrd.XL_CELL_EMPTY or cell.ctype == xlrd.XL_CELL_BLANK:
                continue
            xf = book.xf_list[cell.xf_index]
            cells.append({
                "row": row, "column": column, "type": cell.ctype, "value": cell.value,
                "weight": book.font_list[xf.font_index].weight,
                "format": book.format_map[xf.format_key].format_str,
            })
    sheets.append({"name": sheet.name, "rows": sheet.nrows, "columns": sheet.ncols, "cells": cells,
                   "widths": {str(column): info.width for column, info in sheet.colinfo_map.items()},
                   "frozen": bool(sheet.panes_are_frozen),
                   "frozenRows": sheet.horz_split_pos, "frozenColumns": sheet.vert_split_pos})
print(json.dumps({"log": log.getvalue(), "sheets": sheets}))
