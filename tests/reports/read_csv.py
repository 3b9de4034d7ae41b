#!/usr/bin/env python3
"""Reads a CSV file written by the program with Python's own csv module,
independently of the program, and prints its records as a JSON list of lists.

    read_csv.py FILE.csv

The file must be UTF-8; a byte-order mark would show up in the first field.
"""
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f, strict=True))
json.dump(rows, sys.stdout, ensure_ascii=False)
