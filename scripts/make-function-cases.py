#!/usr/bin/env python3
"""Writes tests/data/everyday_functions.cases: calls of floor, ceil, round, trunc, atan2, hypot,
asinh, acosh, atanh, gcd, lcm, stdev and pstdev with the value Python's math and statistics modules
give (round: decimal ROUND_HALF_UP on the double's exact value). Run once; the tests read the file.

Each line: <function-form body> TAB <exact|close> TAB <expected>, where expected is a double written
with 17 significant digits, or "error" for a call the calculator must reject."""
import math
import statistics
from decimal import Decimal, ROUND_HALF_UP
from pathlib import Path


def arg(x):
    # plain decimal text (the language has no exponent notation); a negative number as neg(...)
    text = repr(x) if isinstance(x, float) else str(x)
    if "e" in text:
        text = format(x, ".17f").rstrip("0")
    return "neg(%s)" % text[1:] if text.startswith("-") else text


def call(name, *args):
    return "%s(%s)" % (name, ",".join(arg(a) for a in args))


def half_up(x, digits=0):
    exponent = Decimal(1).scaleb(-digits)
    return float(Decimal(x).quantize(exponent, rounding=ROUND_HALF_UP))


def number(x):
    return "%.17g" % x


rows = []


def add(body, kind, value):
    rows.append("%s\t%s\t%s" % (body, kind, value if value == "error" else number(value)))


for x in [2.5, -2.5, 2.0, -0.5, 0.49999999999999994, 1e15 + 0.5, -7.25, 0.0]:
    add(call("floor", x), "exact", math.floor(x))
    add(call("ceil", x), "exact", math.ceil(x))
    add(call("trunc", x), "exact", math.trunc(x))
    add(call("round", x), "exact", half_up(x))
for x, digits in [(2.675, 2), (0.125, 2), (-0.125, 2), (1.005, 2), (2.5, 0), (-3.5, 0),
                  (3.14159, 3), (123.456, 1), (0.285, 2), (1.45, 1), (-1.45, 1), (0.00001, 3)]:
    add(call("round", x, digits), "exact", half_up(x, digits))
add(call("round", 1.5, 0.5), "exact", "error")
add(call("round", 1.5, -1), "exact", "error")
for y, x in [(1, 1), (1, -1), (-1, -1), (0, -1), (0, 1), (3, 0), (-2.5, 4)]:
    add(call("atan2", y, x), "close", math.atan2(y, x))
for x, y in [(3, 4), (5, 12), (1.5, 2.5), (-3, 4), (0, 0), (0.001, 0.002)]:
    add(call("hypot", x, y), "close", math.hypot(x, y))
for x in [0.0, 1, -1, 10, 0.5]:
    add(call("asinh", x), "close", math.asinh(x))
for x in [1, 2, 10, 1.5]:
    add(call("acosh", x), "close", math.acosh(x))
add(call("acosh", 0.5), "exact", "error")
for x in [0.0, 0.5, -0.5, 0.9]:
    add(call("atanh", x), "close", math.atanh(x))
add(call("atanh", 1), "exact", "error")
add(call("atanh", -2), "exact", "error")
for values in [(12, 18), (12, 18, 27), (0, 6), (0, 0), (17,), (1071, 462), (2**52, 2**51)]:
    add(call("gcd", *values), "exact", math.gcd(*values))
for values in [(4, 6), (4, 6, 10), (0, 6), (7,), (21, 6), (2**26, 3**10)]:
    add(call("lcm", *values), "exact", math.lcm(*values))
add(call("gcd", 2.5, 5), "exact", "error")
add(call("lcm", -4, 6), "exact", "error")
for values in [(2, 4, 4, 4, 5, 5, 7, 9), (1, 2), (1.5, 2.5, 3.5), (-1, 1, -1, 1), (10, 10, 10)]:
    add(call("stdev", *values), "close", statistics.stdev(values))
    add(call("pstdev", *values), "close", statistics.pstdev(values))
add(call("pstdev", 3), "close", statistics.pstdev([3]))
add(call("stdev", 3), "exact", "error")

out = Path(__file__).resolve().parent.parent / "tests" / "data" / "everyday_functions.cases"
out.write_text("\n".join(rows) + "\n")
print("wrote", len(rows), "cases to", out)
