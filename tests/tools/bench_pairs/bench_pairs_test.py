#!/usr/bin/env python3
"""Runs scripts/bench_pairs.awk on planted benchmark results."""
import os
import subprocess
import unittest

SCRIPT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                       "..", "..", "..", "scripts", "bench_pairs.awk"))


def row(name, real, unit, cpu=None):
    """One aggregate row as the benchmark library prints it."""
    return f"{name}  {real} {unit}  {cpu if cpu is not None else real} {unit}  7 bytes_per_second=1G/s"


def report(rows):
    """The report's lines, each split into its fields."""
    out = subprocess.run(["awk", "-f", SCRIPT], input="\n".join(rows) + "\n", capture_output=True,
                         text=True, check=True).stdout
    return [line.split() for line in out.splitlines()]


def pairs(lines):
    """(benchmark, peer, ratio) of each paired line; (benchmark,) of each single one."""
    got = []
    for f in lines:
        if "peer" in f:
            got.append((f[0], f[f.index("peer") + 1], f[f.index("ratio") + 1]))
        else:
            got.append((f[0],))
    return got


class BenchPairs(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("every peer of a benchmark gets its own line, in the order they ran",
             [row("BM_X_median", 10, "us"), row("BM_X_PeerA_median", 20, "us"),
              row("BM_X_PeerB_median", 5, "us")],
             [("BM_X", "BM_X_PeerA", "2.00"), ("BM_X", "BM_X_PeerB", "0.50")]),
            ("a peer pairs only with the benchmark of the same arguments",
             [row("BM_E/16_median", 1, "us"), row("BM_E/32_median", 4, "us"),
              row("BM_E_PeerZ/16_median", 3, "us"), row("BM_E_PeerZ/32_median", 2, "us")],
             [("BM_E/16", "BM_E_PeerZ/16", "3.00"), ("BM_E/32", "BM_E_PeerZ/32", "0.50")]),
            ("real-time runs pair with real-time peers",
             [row("BM_W/real_time_median", 2, "ms"), row("BM_W_PeerRaw/real_time_median", 1, "ms")],
             [("BM_W/real_time", "BM_W_PeerRaw/real_time", "0.50")]),
            ("times of different units are compared in one unit",
             [row("BM_U_median", 500, "us"), row("BM_U_PeerN_median", 2, "ms"),
              row("BM_V_median", 2, "s"), row("BM_V_PeerN_median", 500, "ns")],
             [("BM_U", "BM_U_PeerN", "4.00"), ("BM_V", "BM_V_PeerN", "2.5e-07")]),
            ("a ratio far below 1 keeps two significant digits",
             [row("BM_S_median", 100, "us"), row("BM_S_PeerM_median", 430, "ns")],
             [("BM_S", "BM_S_PeerM", "0.0043")]),
            ("the peer's time over its own, from the real-time column",
             [row("BM_C_median", 10, "ms", cpu=1), row("BM_C_PeerR_median", 5, "ms", cpu=5)],
             [("BM_C", "BM_C_PeerR", "0.50")]),
            ("a benchmark without a peer and a peer without its benchmark stand alone",
             [row("BM_Alone_median", 3, "us"), row("BM_Gone_PeerQ_median", 1, "us")],
             [("BM_Alone",), ("BM_Gone_PeerQ",)]),
            ("rows other than the medians are left out",
             [row("BM_M_mean", 9, "us"), row("BM_M_median", 8, "us"), row("BM_M_stddev", 1, "us"),
              row("BM_M_PeerK_mean", 1, "us"), row("BM_M_PeerK_median", 4, "us"),
              "Run on (15 X 2000 MHz CPU s)"],
             [("BM_M", "BM_M_PeerK", "0.50")]),
        ]
        for name, rows, want in cases:
            with self.subTest(name):
                self.assertEqual(pairs(report(rows)), want)

    def test_times_are_shown_in_their_magnitude(self):
        lines = report([row("BM_T_median", 1500, "us"), row("BM_T_PeerN_median", 12.5, "ns")])
        self.assertEqual(lines, [["BM_T", "1.500", "ms", "peer", "BM_T_PeerN", "12.5", "ns", "ratio", "8.3e-06"]])


if __name__ == "__main__":
    unittest.main()
