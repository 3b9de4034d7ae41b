#!/usr/bin/env python3
"""Reads a workbook written by the program, independently of LibreOffice, and
prints what the tests check as JSON.

    read_workbook.py FILE.xls    cells of the first sheet with their formats
                                 (python3-xlrd), merged cells, column widths,
                                 row heights
    read_workbook.py FILE.xlsx   cell values of the first sheet (xlrd)
    read_workbook.py FILE.ods    cell values of the first sheet and its charts
                                 (zip + XML)

Cells are keyed "A1"; each holds "v" (value), "t" (number, text, date, bool,
empty) and, for .xls, "fmt", "font", "size", "bold" and "borders" (line
styles of top, bottom, left, right; 1 = thin).
"""
import json
import sys
import zipfile
import xml.etree.ElementTree as ET


def column_name(c):
    name = ""
    c += 1
    while c > 0:
        c, r = divmod(c - 1, 26)
        name = chr(65 + r) + name
    return name


def read_xls(path, formatting):
    import xlrd

    book = xlrd.open_workbook(path, formatting_info=formatting)
    sheet = book.sheet_by_index(0)
    kinds = {xlrd.XL_CELL_EMPTY: "empty", xlrd.XL_CELL_TEXT: "text",
             xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_DATE: "date",
             xlrd.XL_CELL_BOOLEAN: "bool", xlrd.XL_CELL_BLANK: "empty",
             xlrd.XL_CELL_ERROR: "error"}
    out = {"biff": book.biff_version, "sheet": sheet.name, "nrows": sheet.nrows,
           "ncols": sheet.ncols, "cells": {}}
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            entry = {"v": cell.value, "t": kinds.get(cell.ctype, "?")}
            if formatting:
                xf = book.xf_list[sheet.cell_xf_index(r, c)]
                font = book.font_list[xf.font_index]
                b = xf.border
                entry.update({
                    "fmt": book.format_map[xf.format_key].format_str,
                    "font": font.name, "size": font.height / 20.0,
                    "bold": font.weight >= 700,
                    "borders": [b.top_line_style, b.bottom_line_style,
                                b.left_line_style, b.right_line_style]})
            out["cells"][column_name(c) + str(r + 1)] = entry
    if formatting:
        out["merged"] = [[rlo + 1, rhi, clo + 1, chi] for rlo, rhi, clo, chi in sheet.merged_cells]
        # widths in 1/256 of a character, heights in points
        out["colwidths"] = {column_name(c): info.width for c, info in sheet.colinfo_map.items()
                            if c < 26}
        out["defaultrowheight"] = sheet.default_row_height / 20.0 if sheet.default_row_height else None
        out["rowheights"] = {str(r + 1): info.height / 20.0 for r, info in sheet.rowinfo_map.items()
                             if r < 200}
    return out


NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
    "chart": "urn:oasis:names:tc:opendocument:xmlns:chart:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "svg": "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0",
    "xlink": "http://www.w3.org/1999/xlink",
    "loext": "urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0",
}


def q(tag):
    prefix, local = tag.split(":")
    return "{%s}%s" % (NS[prefix], local)


def text_of(element):
    return "\n".join("".join(p.itertext()) for p in element.findall(q("text:p")))


def read_chart(archive, folder):
    root = ET.fromstring(archive.read(folder + "/content.xml"))
    styles = {}
    for s in root.iter(q("style:style")):
        props = {}
        for child in s:
            props.update({k.split("}")[1]: v for k, v in child.attrib.items()})
        styles[s.get(q("style:name"))] = props
    chart = root.find(".//" + q("chart:chart"))
    title = chart.find(q("chart:title"))
    plot = chart.find(q("chart:plot-area"))
    categories = plot.find(".//" + q("chart:categories"))
    series = []
    for s in plot.iter(q("chart:series")):
        style = styles.get(s.get(q("chart:style-name")), {})
        label = s.get(q("loext:label-string"))
        if label is not None and len(label) >= 2 and label[0] == label[-1] == '"':
            label = label[1:-1]
        series.append({
            "values": s.get(q("chart:values-cell-range-address")),
            "label": label if label is not None else s.get(q("chart:label-cell-address")),
            "in_legend": s.get(q("loext:hide-legend")) != "true",
            "line": style.get("stroke", "solid") != "none",
            "stroke_color": style.get("stroke-color"),
            "fill_color": style.get("fill-color"),
            "symbol": style.get("symbol-name"),
            "symbol_width": style.get("symbol-width"),
        })
    return {
        "class": chart.get(q("chart:class")),
        "title": text_of(title) if title is not None else None,
        "legend": chart.find(q("chart:legend")) is not None,
        "categories": categories.get(q("table:cell-range-address")) if categories is not None else None,
        "series": series,
    }


def read_ods(path):
    out = {"cells": {}, "charts": []}
    with zipfile.ZipFile(path) as archive:
        root = ET.fromstring(archive.read("content.xml"))
        table = root.find(".//" + q("table:table"))
        out["sheet"] = table.get(q("table:name"))
        r = 0
        for row in table.iter(q("table:table-row")):
            repeat_rows = int(row.get(q("table:number-rows-repeated"), "1"))
            c = 0
            for cell in row:
                if cell.tag not in (q("table:table-cell"), q("table:covered-table-cell")):
                    continue
                repeat = int(cell.get(q("table:number-columns-repeated"), "1"))
                kind = cell.get(q("office:value-type"))
                if kind and repeat_rows == 1 and repeat < 100:
                    value = cell.get(q("office:value"))
                    for i in range(repeat):
                        entry = {"t": {"float": "number", "percentage": "number",
                                       "string": "text"}.get(kind, kind),
                                 "v": float(value) if value is not None else text_of(cell)}
                        if kind == "date":
                            entry["v"] = cell.get(q("office:date-value"))
                        out["cells"][column_name(c + i) + str(r + 1)] = entry
                c += repeat
            r += repeat_rows
            if r > 100000:
                break
        # Charts anchored to the page or to a cell.
        for frame in table.iter(q("draw:object")):
            href = frame.get(q("xlink:href"))
            if href.startswith("./"):
                href = href[2:]
            out["charts"].append(read_chart(archive, href))
    return out


def main():
    path = sys.argv[1]
    lower = path.lower()
    if lower.endswith(".ods"):
        result = read_ods(path)
    elif lower.endswith(".xlsx"):
        result = read_xls(path, False)
    else:
        result = read_xls(path, True)
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
