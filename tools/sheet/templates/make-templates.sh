#!/usr/bin/env bash
# Produces Template/Output.xls and Template/BOM.xls from the request files
# beside this script, with the spreadsheet helper itself:
#   make-templates.sh <tavrin-sheet> <Template folder>
# (or: cmake --build <build> --target tavrin_templates). The files are
# committed; run this after changing a request file.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
helper="$1"
out="$(cd "$2" && pwd)"

for name in Output BOM; do
  target="$out/$name.xls"
  rm -f "$target"
  # Every request must be answered "ok".
  answers="$(sed "s|@OUT@|$target|" "$here/$name.requests" | "$helper")"
  if grep -v -e '^ok' -e '^progress' <<<"$answers"; then
    echo "make-templates: $name.xls failed" >&2
    exit 1
  fi
  echo "$target"
done
