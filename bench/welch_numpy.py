#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tonaro developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Welch's mean power spectrum in numpy, the yardstick of AveragedSpectrumBench.

Usage: welch_numpy.py SAMPLES.raw N [SPECTRUM.txt]
Reads 16-bit little-endian mono samples, averages |rfft|^2 of all Hann-windowed blocks of N
samples at a hop of N/2 (blocks that do not fit whole are left out), and prints the seconds the
computation took (reading the file excluded).  With SPECTRUM.txt (one value per line, the
program's averaged magnitudes) it also prints the largest relative difference to it.
"""
import sys
import time

import numpy as np


def welch(x, n):
    hop = n // 2
    w = 0.5 - 0.5 * np.cos(2.0 * np.pi * np.arange(n) / n)   # periodic Hann
    frames = np.lib.stride_tricks.sliding_window_view(x, n)[::hop]
    power = np.zeros(n // 2 + 1)
    for start in range(0, len(frames), 512):
        chunk = frames[start:start + 512].astype(np.float64) * w
        power += (np.abs(np.fft.rfft(chunk, axis=1)) ** 2).sum(axis=0)
    return np.sqrt(power / len(frames)) / w.sum()


def main():
    x = np.fromfile(sys.argv[1], dtype="<i2")
    n = int(sys.argv[2])
    begin = time.perf_counter()
    spectrum = welch(x, n)
    print(f"{time.perf_counter() - begin:.6f}")
    if len(sys.argv) > 3:
        ours = np.loadtxt(sys.argv[3])
        print(f"{np.max(np.abs(ours - spectrum) / (1.0 + spectrum)):.3e}")


if __name__ == "__main__":
    main()
