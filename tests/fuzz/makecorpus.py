#!/usr/bin/env python3
"""Writes the seed corpora of the database fuzz targets from the databases a
build made (run by hand after changing their tables):
    tests/fuzz/makecorpus.py build/bin
Each seed is the text form the targets build into a database (see
fuzzsupport.h): some tables of the real file with their first rows."""
import os
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def field(v):
    if v is None:
        return "~"
    s = str(v)
    return s.replace("\t", " ").replace("\n", " ").replace("\r", " ")


def seed(db, tables, rows):
    con = sqlite3.connect(db)
    out = []
    for t in tables:
        cols = [r[1] for r in con.execute(f'PRAGMA table_info("{t}")')]
        out.append("\t".join(["T", t] + cols))
        for r in con.execute(f'SELECT * FROM "{t}" LIMIT {rows}'):
            out.append("\t".join(["R"] + [field(v) for v in r]))
    return "\n".join(out) + "\n"


def write(target, name, text):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", encoding="utf-8", newline="") as f:
        f.write(text)


def main(bin_dir):
    lang = os.path.join(bin_dir, "VRXlang.db")
    write("language", "catalogue", seed(lang, ["Forms", "Strings"], 12))
    write("language", "strings-only", seed(lang, ["Strings"], 4))
    designs = os.path.join(bin_dir, "DESIGNS.db")
    core = ["Names", "SitList", "Static2kp", "OrthoCon", "Recipes", "Treatments"]
    write("designsdb", "catalogue", seed(designs, core + ["T8", "PB12"], 14))
    write("designsdb", "few-rows", seed(designs, core, 2))
    tables = os.path.join(bin_dir, "TABLES.db")
    names = ["TableB", "TableC", "TableD", "TableF01", "TableF05", "TableF10", "tPercent",
             "Duncan01", "Duncan05"]
    write("tables", "all-tables", seed(tables, names, 12))
    write("tables", "one-row-each", seed(tables, names, 1))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
