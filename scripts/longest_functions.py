#!/usr/bin/env python3
"""Lists the longest functions of the C++ sources below a folder, longest first.

Usage: scripts/longest_functions.py [folder (src)] [how many (10)]
Lengths are counted from the line of the name to the closing brace; needs
Universal Ctags.
"""
import subprocess
import sys

root = sys.argv[1] if len(sys.argv) > 1 else "src"
count = int(sys.argv[2]) if len(sys.argv) > 2 else 10
out = subprocess.run(
    ["ctags", "-R", "-D", "VZ_REGISTER_FORM(x)=", "--languages=C++", "--c++-kinds=f", "--fields=+ne", "-o", "-", root],
    capture_output=True, text=True, check=True).stdout
rows = []
for line in out.splitlines():
    name, path = line.split("\t")[:2]
    fields = dict(f.split(":", 1) for f in line.split(";\"\t", 1)[1].split("\t")[1:] if ":" in f)
    if name.startswith("__anon") or "line" not in fields or "end" not in fields:
        continue
    owner = fields.get("class") or fields.get("struct") or ""
    full = f"{owner}::{name}" if owner else name
    rows.append((int(fields["end"]) - int(fields["line"]) + 1, full, f"{path}:{fields['line']}"))
for length, name, where in sorted(rows, reverse=True)[:count]:
    print(f"{length:5d}  {name:40s} {where}")
