#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/).

The seeds are small valid inputs of each reader, made from the file layouts
as documented in the README, so the fuzzer starts from the shapes real data
have. Run it again only to change the seeds; crash inputs found by fuzzing
are added to the corpus by hand as regression cases."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    d = os.path.join(HERE, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def pstring(text, cap):
    b = text.encode("cp866")[:cap]
    return bytes([len(b)]) + b + bytes(cap - len(b))


def info(pairs, per_match, tables=None, total=None):
    tables = (pairs + 1) // 2 if tables is None else tables
    total = (pairs - 1) * per_match if total is None else total
    unit = bytes([0x7F, 0, 0, 0, 0, 0])  # 0.25
    return struct.pack("<hhBB", 0, 0, 0, pairs) + unit + bytes([per_match, 8, total, 1, tables, 2, 0])


def picture(rows):
    return b"".join(pstring(r.ljust(36), 36) for r in rows)


def cards():
    out = bytearray()
    for hand in range(4):
        out += bytes(range(1 + 13 * hand, 14 + 13 * hand))
    return bytes(out) + b"\0"


def pieces(*parts):
    return b"".join(struct.pack("<H", len(p)) + p for p in parts)


ROWS = [""] + ["          \x06 AKQJ", "          \x03 AKQ", "          \x04 AKQ", "          \x05 AKQ"] + [""] * 10

# A year's file set: 8 pairs, 2 boards a match.
pairs, per_match = 8, 2
tables, total = 4, 14
table_result = bytes([1, 2]) + struct.pack("<hh", 420, 0) + pstring(" " * 15, 15) + struct.pack("<h", 0)
matrix = struct.pack("<1024h", *([-1] * 1024))
fileset = [
    info(pairs, per_match),
    struct.pack("<hh", 7, 15),
    picture(ROWS) * total,
    cards() * total,
    bytes(2048),
    bytes(64 * 2 * tables),
    table_result * (total * tables),
    matrix,
    b"".join(pstring("Pair %d" % p, 36) for p in range(1, pairs + 1)),
    "Турнир\r\n".encode("cp866"),
]
put("fuzz_fileset", "complete", pieces(*fileset))
put("fuzz_fileset", "no_tournament", pieces(info(0, 9, 8, 153), struct.pack("<hh", 7, 15)))
put("fuzz_fileset", "no_names_no_header", pieces(*fileset[:8]) + b"\xfe\xff\xfe\xff")
put("fuzz_fileset", "short_deals", pieces(*(fileset[:6] + [table_result] + fileset[7:])))

put("fuzz_records", "info", info(9, 3))
put("fuzz_records", "table_result", table_result + bytes(2048))
put("fuzz_records", "director_score", bytes([3, 4]) + struct.pack("<hh", -10524, 9999) + pstring("3NT W", 15))
put("fuzz_records", "picture", picture(ROWS))

text = []
for board in range(2):
    text += ["", "          $ AKQJ", "          # AKQ", "          @ AKQ", "          & AKQ", "",
             "     $ 432       N", "     # 432     W   E", "     @ 432       S", "     & 432", ""] + \
            ["          $ X98"] * 4
put("fuzz_import", "two_boards", ("\r\n".join(text) + "\r\n").encode("cp866"))
put("fuzz_import", "lf_and_ctrl_z", b"a\nb\n" * 8 + b"\x1arest")

put("fuzz_config", "settings", b"# printer\nprinter = LPT1.PRN\ndeletion_key = \xd0\x96\n")
put("fuzz_config", "odd", b"=\n key=\n\xff\xfe=\x00\r\nprinter\n")

put("fuzz_keys", "arrows", b"\x1b[A\x1b[B\x1bOP\x1b[15~\x1b[1;5C")
put("fuzz_keys", "text", "аб\x1b\x7fxy\r".encode("utf-8"))
put("fuzz_keys", "rxvt", b"\x1b[2$\x1b[7~\x1bOa\x1b")

put("fuzz_help", "pages", ("\r\n".join("Строка %d\tтекст" % i for i in range(300))).encode("cp866"))
put("fuzz_help", "empty", b"")

put("fuzz_pbn", "two_boards", b'% PBN 2.1\r\n[Event "Cup"]\r\n[Board "2"]\r\n'
    b'[Deal "W:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432"]\r\n\r\n'
    b'[Board "1"]\r\n[Dealer "N"]\r\n[Vulnerable "None"]\r\n'
    b'[Deal "N:KJ6.J2.QT874.T73 A95.AK64.AKJ3.K6 874.T973.95.AJ42 QT32.Q85.62.Q985"]\r\n')
put("fuzz_import", "pbn_two_boards", open(os.path.join(HERE, "corpus", "fuzz_pbn", "two_boards"), "rb").read())
put("fuzz_pbn", "faults", b'[Board "1"]\n[Deal "N:- - - -"]\n{comment}\n[Board "x"]\n[Deal "Q:"]\n')
