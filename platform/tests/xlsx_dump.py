"""Prints what an .xlsx file holds, as JSON, for the workbook tests: its
sheet names, and of its first sheet every cell (value, number format,
borders, fill, wrap), the column widths as the spreadsheet shows them, the
row heights and the print title rows. Run with Debian's python3-openpyxl."""
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = {}
for row in sheet.iter_rows():
    for c in row:
        b = c.border
        lines = [s.style or "" for s in (b.top, b.bottom, b.left, b.right)]
        fill = c.fill.fgColor.rgb if c.fill and c.fill.fill_type == "solid" else ""
        if c.value is None and not any(lines) and not fill:
            continue
        cells[c.coordinate] = {
            "v": c.value,
            "fmt": c.number_format,
            "lines": lines,
            "fill": fill[-6:] if isinstance(fill, str) else "",
            "wrap": bool(c.alignment.wrap_text),
        }
# Stored widths carry the 5-pixel padding of a 7-pixel digit.
widths = {k: round((d.width * 7 - 5) / 7, 2) for k, d in sheet.column_dimensions.items() if d.width}
for k, d in sheet.column_dimensions.items():
    if d.min and d.max and d.max > d.min and d.width:
        for i in range(d.min, d.max + 1):
            widths[get_column_letter(i)] = widths[k]
heights = {str(k): d.height for k, d in sheet.row_dimensions.items() if d.height}
print(json.dumps({
    "sheets": book.sheetnames,
    "cells": cells,
    "widths": widths,
    "heights": heights,
    "titles": sheet.print_title_rows or "",
}, ensure_ascii=False))
