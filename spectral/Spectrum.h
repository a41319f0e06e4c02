// Magnitude spectra of blocks of samples, computed with RealFft.
// A spectrum of an n-point FFT holds n/2+1 values |X_k| / n in the unit of the samples; entry k
// stands for k x sample rate / n hertz.  The magnitude spectra keep the engine and scratch arrays
// of the last size per thread.
#pragma once

#include <vector>

// Largest power of two not greater than count; counts of 0 and 1 (and below) give 1, and
// counts beyond the int range give 2^30.
int LargestPowerOfTwoAtMost(long long count);

// spectrum = magnitude spectrum of the first n values of block (zero-padded when the block is
// shorter).  False, with spectrum untouched, when n is no power of two or memory runs out.
bool ComputeMagnitudeSpectrum(const std::vector<double>& block, int n, std::vector<double>& spectrum);

// output = magnitude spectrum of source[start .. start+n-1].  False, with output untouched, when
// n is no power of two, start < 0, or the source does not hold start + n values.
bool ComputeBlockSpectrum(const std::vector<double>& source, int start, int n, std::vector<double>& output);
