"""Prints what an .xlsx file of an export holds, as JSON, for the export
tests: its sheet names and, of its first sheet, every cell (value, number
format, borders top, bottom, left, right, fill), the column widths, the last
row and the print title rows. A date cell's value is its ISO text. Run with
Debian's python3-openpyxl."""
import datetime
import json
import sys

import openpyxl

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
        v = c.value
        if isinstance(v, (datetime.datetime, datetime.date)):
            v = v.date().isoformat() if isinstance(v, datetime.datetime) else v.isoformat()
        cells[c.coordinate] = {
            "v": v,
            "fmt": c.number_format,
            "lines": lines,
            "fill": fill[-6:] if isinstance(fill, str) else "",
        }
widths = {k: d.width for k, d in sheet.column_dimensions.items() if d.width}
print(json.dumps({
    "sheets": book.sheetnames,
    "cells": cells,
    "widths": widths,
    "rows": sheet.max_row,
    "titles": sheet.print_title_rows or "",
}, ensure_ascii=False))
