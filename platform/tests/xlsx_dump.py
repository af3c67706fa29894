"""Prints what an .xlsx file holds, as JSON, for the workbook tests: its
sheet names, and of its first sheet every cell (value, a formula as its
text, number format, borders, fill, pattern, wrap, font, alignments), the
column widths as the spreadsheet shows them, the row heights, the print
title rows, the frozen panes and whether gridlines are shown. Run with Debian's python3-openpyxl."""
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
        pattern = c.fill.fill_type if c.fill and c.fill.fill_type else ""
        if pattern and pattern != "solid" and isinstance(c.fill.bgColor.rgb, str) and c.fill.bgColor.rgb != "00000000":
            fill = c.fill.bgColor.rgb
        if c.value is None and not any(lines) and not fill and not pattern:
            continue
        cells[c.coordinate] = {
            "v": c.value,
            "fmt": c.number_format,
            "lines": lines,
            "fill": fill[-6:] if isinstance(fill, str) else "",
            "wrap": bool(c.alignment.wrap_text),
            "pattern": pattern,
            "font": c.font.name or "",
            "size": float(c.font.sz or 0),
            "h": c.alignment.horizontal or "",
            "vert": c.alignment.vertical or "",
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
    "freeze": sheet.freeze_panes or "",
    "gridlines": bool(sheet.sheet_view.showGridLines is None or sheet.sheet_view.showGridLines),
    "rows": sheet.max_row,
}, ensure_ascii=False, default=lambda o: o.isoformat()))
