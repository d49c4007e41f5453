#!/usr/bin/env python3
"""Writes the load corpus's documents whose bytes are whole but whose first
study contradicts itself or its problem, or whose records are damaged (a key
twice, the file cut short), each one change to the Screening sample (run by
hand after the sample changes):
    tests/fuzz/makecontradictions.py
The document file is read and written here by its published layout, value by
value, independently of the program's own reader."""
import copy
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus", "load")

# The analysis settings of a study record between its response variables and
# its regression terms, and those after the terms: s String, f Float, i Int,
# b Bool.
SETTINGS_1 = "sfsiissssiisssssfiisbsisiis"
SETTINGS_2 = "iiiiisssssisfiii"


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, n):
        piece = self.data[self.at:self.at + n]
        assert len(piece) == n, "the document ends early"
        self.at += n
        return piece

    def i(self):
        return struct.unpack("<h", self.take(2))[0]

    def f(self):
        return struct.unpack("<f", self.take(4))[0]

    def b(self):
        return self.take(1)

    def s(self):
        return self.take(self.i())

    def kinds(self, kinds):
        return [getattr(self, k)() for k in kinds]


class Writer:
    def __init__(self):
        self.out = bytearray()

    def i(self, v):
        self.out += struct.pack("<h", v)

    def f(self, v):
        self.out += struct.pack("<f", v)

    def b(self, v):
        self.out += v

    def s(self, v):
        self.i(len(v))
        self.out += v

    def kinds(self, kinds, values):
        for k, v in zip(kinds, values):
            getattr(self, k)(v)


def read_respvar(r):
    return r.kinds("sssssf")


def read_factor(r):
    head = r.kinds("ssssi")
    return head + [[r.kinds("ssf") for _ in range(r.i())]]


def write_factor(w, f):
    w.kinds("ssssi", f[:5])
    w.i(len(f[5]))
    for level in f[5]:
        w.kinds("ssf", level)


def read_study(r):
    s = {"id": r.kinds("sssiisis")}
    s["factors"] = [r.s() for _ in range(r.i())]
    s["respvars"] = [r.kinds("siff") for _ in range(r.i())]
    s["set1"] = r.kinds(SETTINGS_1)
    s["terms"] = [r.kinds("ffs") for _ in range(r.i())]
    s["set2"] = r.kinds(SETTINGS_2)
    s["design"] = r.s()
    s["runs"] = 0
    if s["design"]:
        s["desflag"], s["runs"] = r.i(), r.i()
        s["treatments"] = [r.s() for _ in range(r.i())]
        s["contrasts"] = [r.kinds("ssissb") for _ in range(r.i())]
    s["cells"] = r.take(7 * s["id"][4] * s["runs"] * len(s["respvars"]))
    s["notes"] = [r.kinds("iis") for _ in range(r.i())]
    s["myfactors"] = [read_factor(r) for _ in range(r.i())]
    s["myrespvars"] = [read_respvar(r) for _ in range(r.i())]
    return s


def write_study(w, s):
    w.kinds("sssiisis", s["id"])
    w.i(len(s["factors"]))
    for k in s["factors"]:
        w.s(k)
    w.i(len(s["respvars"]))
    for rv in s["respvars"]:
        w.kinds("siff", rv)
    w.kinds(SETTINGS_1, s["set1"])
    w.i(len(s["terms"]))
    for t in s["terms"]:
        w.kinds("ffs", t)
    w.kinds(SETTINGS_2, s["set2"])
    w.s(s["design"])
    if s["design"]:
        w.i(s["desflag"])
        w.i(s["runs"])
        w.i(len(s["treatments"]))
        for t in s["treatments"]:
            w.s(t)
        w.i(len(s["contrasts"]))
        for c in s["contrasts"]:
            w.kinds("ssissb", c)
    w.out += s["cells"]
    w.i(len(s["notes"]))
    for n in s["notes"]:
        w.kinds("iis", n)
    w.i(len(s["myfactors"]))
    for f in s["myfactors"]:
        write_factor(w, f)
    w.i(len(s["myrespvars"]))
    for rv in s["myrespvars"]:
        w.kinds("sssssf", rv)


def read_document(data):
    r = Reader(data)
    d = {"head": r.kinds("si")}
    counts = r.kinds("iii")
    d["names"] = r.kinds("ss")
    d["respvars"] = [read_respvar(r) for _ in range(counts[0])]
    d["factors"] = [read_factor(r) for _ in range(counts[1])]
    d["studies"] = [read_study(r) for _ in range(counts[2])]
    assert r.at == len(data), "bytes after the last study"
    return d


def write_document(d):
    w = Writer()
    w.kinds("si", d["head"])
    for part in ("respvars", "factors", "studies"):
        w.i(len(d[part]))
    w.kinds("ss", d["names"])
    for rv in d["respvars"]:
        w.kinds("sssssf", rv)
    for f in d["factors"]:
        write_factor(w, f)
    for s in d["studies"]:
        write_study(w, s)
    return bytes(w.out)


def main():
    with open(os.path.join(CORPUS, "Screening.VRQ"), "rb") as f:
        original = f.read()
    base = read_document(original)
    assert write_document(base) == original, "the layout above no longer fits the sample"

    def missing_factor(d):
        d["studies"][0]["factors"][3] = b"f9"

    def level_beyond(d):
        t = d["studies"][0]["treatments"]
        t[0] = b"\x05" + t[0][1:]

    def short_treatments(d):
        d["studies"][0]["treatments"].pop()

    def locked_without_copies(d):
        d["studies"][0]["id"][3] = 1

    def free_form_text(d):
        s = d["studies"][0]
        s["desflag"] = 4
        n = len(s["factors"])
        s["treatments"] = [b"|".join([b"1"] * n) for _ in s["treatments"]]
        s["treatments"][1] = b"|".join([b"Oil"] + [b"1"] * (n - 1))

    def short_contrast(d):
        c = d["studies"][0]["contrasts"][0]
        c[3] = c[3][:4]

    def nan_cell(d):
        s = d["studies"][0]
        s["cells"] = struct.pack("<f", float("nan")) + s["cells"][4:]

    def factor_twice(d):
        f = d["studies"][0]["factors"]
        f[1] = f[0]

    def set_seq(s, rep, position, run):
        """Gives position (from 1) of replication rep (from 1) the run, in
        every cell of that position."""
        m = len(s["respvars"])
        cells = bytearray(s["cells"])
        for r in range(m):
            at = 7 * (((rep - 1) * s["runs"] + position - 1) * m + r) + 5
            cells[at:at + 2] = struct.pack("<h", run)
        s["cells"] = bytes(cells)

    def run_order_repeated(d):
        s = d["studies"][0]
        for position in range(1, s["runs"] + 1):
            set_seq(s, 1, position, 1)

    def run_order_beyond(d):
        s = d["studies"][0]
        set_seq(s, 2, 3, s["runs"] + 1)

    def no_replications(d):
        s = d["studies"][0]
        s["id"][4] = 0
        s["cells"] = b""

    def centre_run_on_text_levels(d):
        s = d["studies"][0]
        key = s["factors"][0]
        for f in d["factors"]:
            if f[0] == key:
                f[4] |= 1
                f[5][0][0], f[5][1][0] = b"A", b"B"
        s["treatments"][0] = b"\x00" * len(s["factors"])

    def free_form_extra_setting(d):
        s = d["studies"][0]
        s["desflag"] = 4
        n = len(s["factors"])
        s["treatments"] = [b"|".join([b"1"] * n) for _ in s["treatments"]]
        s["treatments"][1] = b"|".join([b"150"] * (n + 1))

    def transform_nan(d):
        rv = d["studies"][0]["respvars"][0]
        rv[1], rv[3] = 2, float("nan")

    def transform_unknown(d):
        d["studies"][0]["respvars"][0][1] = 7

    def factor_key_twice(d):
        d["factors"][1][0] = d["factors"][0][0]

    for name, change in (("contradiction-missing-factor", missing_factor),
                         ("contradiction-level-beyond", level_beyond),
                         ("contradiction-short-treatments", short_treatments),
                         ("contradiction-locked-without-copies", locked_without_copies),
                         ("contradiction-free-form-text", free_form_text),
                         ("contradiction-short-contrast", short_contrast),
                         ("contradiction-nan-cell", nan_cell),
                         ("contradiction-factor-twice", factor_twice),
                         ("contradiction-run-order-repeated", run_order_repeated),
                         ("contradiction-run-order-beyond", run_order_beyond),
                         ("contradiction-no-replications", no_replications),
                         ("contradiction-centre-run-text-levels", centre_run_on_text_levels),
                         ("contradiction-free-form-extra-setting", free_form_extra_setting),
                         ("contradiction-transform-nan", transform_nan),
                         ("contradiction-transform-unknown", transform_unknown),
                         ("damaged-factor-key-twice", factor_key_twice)):
        d = copy.deepcopy(base)
        change(d)
        with open(os.path.join(CORPUS, name + ".VRQ"), "wb") as f:
            f.write(write_document(d))
    # The sample cut short inside its study's data.
    with open(os.path.join(CORPUS, "damaged-cut-short.VRQ"), "wb") as f:
        f.write(original[:len(original) - 100])


if __name__ == "__main__":
    main()
