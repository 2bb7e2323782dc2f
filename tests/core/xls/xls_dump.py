"""Prints an .xls file as JSON, read by xlrd (a reader independent of ours): the reader's
warnings, and per sheet its name, size, every non-empty cell with its type, value, font
weight and number format, the column widths, the frozen panes, the print titles (the
sheet's built-in name Print_Titles) and the page setup records, which xlrd leaves unread
and which are taken from the sheet's records in the stream xlrd found."""
import io
import json
import struct
import sys

import xlrd
from xlrd import compdoc


def xl_string(data, length_size):
    length = struct.unpack_from("<H" if length_size == 2 else "<B", data)[0]
    wide = data[length_size] & 1
    chars = data[length_size + 1:length_size + 1 + length * (2 if wide else 1)]
    return chars.decode("utf-16-le" if wide else "latin-1")


def page_setup(stream, start):
    """The page setup records of the substream that begins at start."""
    found = {"paper": None, "landscape": False, "fitToPage": False, "fitWidth": None, "fitHeight": None,
             "header": "", "footer": "", "centred": False}
    at = start
    while at + 4 <= len(stream):
        kind, length = struct.unpack_from("<HH", stream, at)
        data = stream[at + 4:at + 4 + length]
        at += 4 + length
        if kind == 0x000A:
            break
        if kind == 0x00A1:
            found["paper"] = struct.unpack_from("<H", data)[0]
            fit_width, fit_height, flags = struct.unpack_from("<HHH", data, 6)
            # Landscape only where the printer fields are valid (fNoPls clear) and fPortrait is clear.
            found["landscape"] = not flags & 0x0004 and not flags & 0x0002
            found["fitWidth"], found["fitHeight"] = fit_width, fit_height
        elif kind == 0x0081:
            found["fitToPage"] = bool(struct.unpack_from("<H", data)[0] & 0x0100)
        elif kind in (0x0014, 0x0015) and length > 0:
            found["header" if kind == 0x0014 else "footer"] = xl_string(data, 2)
        elif kind == 0x0083:
            found["centred"] = struct.unpack_from("<H", data)[0] == 1
    return found


def sheet_offsets(stream):
    """The stream offsets of the sheets, from the BOUNDSHEET records of the globals."""
    offsets = []
    at = 0
    while at + 4 <= len(stream):
        kind, length = struct.unpack_from("<HH", stream, at)
        if kind == 0x0085:
            offsets.append(struct.unpack_from("<I", stream, at + 4)[0])
        at += 4 + length
        if kind == 0x000A:
            return offsets
    return offsets


def print_titles(book):
    """Per sheet index, the first row and the number of rows, and the leading columns, of its
    Print_Titles."""
    titles = {}
    for name in book.name_obj_list:
        if not (name.builtin and name.name == "Print_Titles"):
            continue
        first = -1
        rows = columns = 0
        for ref in name.result.value:
            first_sheet, last_sheet, first_row, end_row, first_column, end_column = ref.coords
            if first_sheet != name.scope or first_column != 0:
                raise ValueError("print titles not at the left of their own sheet")
            if end_column == 256:
                first, rows = first_row, end_row - first_row
            elif first_row == 0 and end_row == 65536:
                columns = end_column
            else:
                raise ValueError("print titles neither whole rows nor whole columns")
        titles[name.scope] = (first, rows, columns)
    return titles


log = io.StringIO()
path = sys.argv[1]
book = xlrd.open_workbook(path, verbosity=1, logfile=log, formatting_info=True, ragged_rows=True)
with open(path, "rb") as file:
    stream = compdoc.CompDoc(file.read(), logfile=log).get_named_stream("Workbook")
titles = print_titles(book)
offsets = sheet_offsets(stream)
sheets = []
for index, sheet in enumerate(book.sheets()):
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
    first, rows, columns = titles.get(index, (-1, 0, 0))
    sheets.append({"name": sheet.name, "rows": sheet.nrows, "columns": sheet.ncols, "cells": cells,
                   "widths": {str(column): info.width for column, info in sheet.colinfo_map.items()},
                   "frozen": bool(sheet.panes_are_frozen),
                   "frozenRows": sheet.horz_split_pos, "frozenColumns": sheet.vert_split_pos,
                   "titleFirstRow": first, "titleRows": rows, "titleColumns": columns,
                   "page": page_setup(stream, offsets[index])})
print(json.dumps({"log": log.getvalue(), "sheets": sheets}))
