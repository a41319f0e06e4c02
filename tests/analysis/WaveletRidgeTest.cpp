// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ridge of the Morlet transform (the row of the largest value in each time
// column) for a linear sweep and for a tone that jumps from 440 to 880 Hz: it
// follows the true frequency within one row, and it agrees within one row with
// the ridge of PyWavelets' pywt.cwt(x, scales, 'morl') on the same samples.
// On a 200 .. 2000 Hz sweep with the window's usual settings its error is at
// most that of PyWavelets' complex Morlet of the same width at every percentile.
#include "WaveletTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct RidgeCase {
    const char* name;
    int rate;
    size_t n;
    float lowHz, highHz;
    int F, T;
    std::function<double(double)> phase;       // radians at t seconds
    std::function<double(double)> frequency;   // Hz at t seconds
    std::vector<double> avoid;                 // seconds near which the frequency is not defined
};

std::vector<RidgeCase> Cases()
{
    const double D = 1.5, f0 = 300, f1 = 3000;
    return {
        {"sweep 300 .. 3000 Hz", 16000, 24000, 100, 5000, 60, 150,
         [=](double t) { return 2 * M_PI * (f0 * t + (f1 - f0) * t * t / (2 * D)); },
         [=](double t) { return f0 + (f1 - f0) * t / D; }, {0.0, D}},
        {"440 Hz, then 880 Hz", 22050, 22050, 100, 2000, 50, 100,
         [](double t) { return t < 0.5 ? 2 * M_PI * 440 * t : 2 * M_PI * (440 * 0.5 + 880 * (t - 0.5)); },
         [](double t) { return t < 0.5 ? 440.0 : 880.0; }, {0.0, 0.5, 1.0}},
    };
}

// Columns whose time lies at least margin seconds from each avoided time.
std::vector<int> Columns(const RidgeCase& c, double margin)
{
    std::vector<int> columns;
    const double duration = static_cast<double>(c.n) / c.rate;
    for (int col = 0; col < c.T; ++col) {
        const double t = col * duration / c.T;
        if (std::all_of(c.avoid.begin(), c.avoid.end(), [&](double a) { return std::fabs(t - a) >= margin; }))
            columns.push_back(col);
    }
    return columns;
}

TEST(WaveletRidge, MorletRidgeFollowsTheTrueFrequency)
{
    for (const RidgeCase& c : Cases()) {
        const std::vector<double> x = Tone(c.n, c.rate, c.phase);
        CWaveletData d = WaveletSettings("morlet,2", c.n, c.rate, c.lowHz, c.highHz, c.F, c.T);
        std::vector<float> result;
        CWaveletTransform t;
        ASSERT_EQ(t.Compute(x, d, result), CWaveletTransform::Status::Ok) << c.name;
        const std::vector<int> columns = Columns(c, 0.06);
        ASSERT_GT(columns.size(), static_cast<size_t>(c.T) / 2);
        for (int col : columns) {
            const double time = col * static_cast<double>(c.n) / c.rate / c.T;
            EXPECT_NEAR(RidgeRow(result, col), NearestRow(d, c.frequency(time), true), 1)
                << c.name << ", column " << col << " at " << time << " s";
        }
    }
}

// PyWavelets' ridge: the real Morlet 'morl' has the centre frequency 0.8125
// cycles per unit, so the row of f Hz has the scale 0.8125 rate / f samples.
// Its coefficients swing with the signal's phase, so each row's envelope
// (magnitude of the analytic signal along time) is compared.
const char* const kPyWavelets = R"(
import sys
import numpy as np
import pywt
folder = sys.argv[1]
x = np.loadtxt(folder + '/x.txt')
freqs = np.loadtxt(folder + '/freqs.txt', ndmin=1)
rate = float(sys.argv[2])
cols = [int(v) for v in sys.argv[3].split(',')]
scales = pywt.central_frequency('morl') * rate / freqs
coef, _ = pywt.cwt(x, scales, 'morl')
n = coef.shape[1]
h = np.zeros(n)
h[0] = 1
if n % 2 == 0:
    h[n // 2] = 1
    h[1:n // 2] = 2
else:
    h[1:(n + 1) // 2] = 2
env = np.abs(np.fft.ifft(np.fft.fft(coef, axis=1) * h, axis=1))
print(' '.join(str(int(np.argmax(env[:, c]))) for c in cols))
)";

// Debian's interpreter, into which python3-pywt installs, ahead of any other python3 on the path.
QString Python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

TEST(WaveletRidge, AgreesWithPyWavelets)
{
    QProcess probe;
    probe.start(Python(), {QStringLiteral("-c"), QStringLiteral("import pywt, numpy")});
    const bool bStarted = probe.waitForStarted(10000);
    probe.waitForFinished(60000);
    ASSERT_TRUE(bStarted && probe.exitCode() == 0)
        << "python3 with PyWavelets and NumPy is needed (Debian python3-pywt python3-numpy; "
           "scripts/install-deps --for-tests installs them): "
        << probe.readAllStandardError().toStdString();

    for (const RidgeCase& c : Cases()) {
        const std::vector<double> x = Tone(c.n, c.rate, c.phase);
        CWaveletData d = WaveletSettings("morlet,2", c.n, c.rate, c.lowHz, c.highHz, c.F, c.T);
        std::vector<float> result;
        CWaveletTransform t;
        ASSERT_EQ(t.Compute(x, d, result), CWaveletTransform::Status::Ok) << c.name;

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        {
            QFile fx(dir.filePath(QStringLiteral("x.txt"))), ff(dir.filePath(QStringLiteral("freqs.txt")));
            ASSERT_TRUE(fx.open(QIODevice::WriteOnly) && ff.open(QIODevice::WriteOnly));
            QTextStream sx(&fx), sf(&ff);
            for (double v : x)
                sx << v << '\n';
            for (int k = 0; k < c.F; ++k)   // in our row order: the lowest frequency first
                sf << QString::number(RowFrequency(d, k, true), 'g', 10) << '\n';
        }
        // Our time points: column c is centred on sample c n / T.
        const std::vector<int> columns = Columns(c, 0.06);
        QStringList samples;
        for (int col : columns)
            samples << QString::number(static_cast<long>(static_cast<double>(col) * c.n / c.T));
        QProcess py;
        py.start(Python(), {QStringLiteral("-c"), QString::fromUtf8(kPyWavelets), dir.path(),
                                             QString::number(c.rate), samples.join(QLatin1Char(','))});
        ASSERT_TRUE(py.waitForFinished(120000)) << c.name;
        ASSERT_EQ(py.exitCode(), 0) << c.name << ": " << py.readAllStandardError().toStdString();
        const QStringList rows = QString::fromUtf8(py.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(rows.size(), static_cast<qsizetype>(columns.size())) << c.name;
        int nOff = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            const int theirs = rows[static_cast<qsizetype>(i)].toInt();
            const int ours = RidgeRow(result, columns[i]);
            EXPECT_NEAR(ours, theirs, 1) << c.name << ", column " << columns[i];
            nOff += ours != theirs;
        }
        // Printed for the record: how often the ridges differ by one row.
        std::cout << c.name << ": ridges differ by one row in " << nOff << " of " << columns.size() << " columns\n";
    }
}


// PyWavelets' complex Morlet 'cmorB-C' is exp(-t^2 / B) exp(2 pi i C t) /
// sqrt(pi B): our Morlet of base scale w is the same wavelet with B = 2 w^2 and
// C = 1 (central frequency 1, so the row of f Hz has the scale rate / f samples).
// Prints the ridge row of each requested sample.
const char* const kPyComplexMorlet = R"(
import sys
import numpy as np
import pywt
folder = sys.argv[1]
x = np.loadtxt(folder + '/x.txt')
freqs = np.loadtxt(folder + '/freqs.txt', ndmin=1)
rate = float(sys.argv[2])
cols = [int(v) for v in sys.argv[3].split(',')]
wavelet = sys.argv[4]
scales = pywt.central_frequency(wavelet) * rate / freqs
coef, _ = pywt.cwt(x, scales, wavelet, method='fft')
mag = np.abs(coef)
print(' '.join(str(int(np.argmax(mag[:, c]))) for c in cols))
)";

// The value below which the share p (0 .. 1) of the sorted values lies (nearest rank).
double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(std::lround(p * static_cast<double>(v.size() - 1)))];
}

TEST(WaveletRidge, SweepErrorAtMostPyWaveletsComplexMorletAtEveryPercentile)
{
    // 200 .. 2000 Hz in 2 s at 44.1 kHz; the window's usual settings: Morlet 2, 50 .. 5000 Hz,
    // 100 rows, 400 time points.  The rows read pyramid levels 1 .. 5.
    const int rate = 44100;
    const double D = 2.0, f0 = 200, f1 = 2000;
    const auto n = static_cast<size_t>(rate * D);
    const std::vector<double> x =
        Tone(n, rate, [=](double t) { return 2 * M_PI * (f0 * t + (f1 - f0) * t * t / (2 * D)); });
    CWaveletData d = WaveletSettings("morlet,2", n, rate, 50, 5000, 100, 400);
    std::vector<float> result;
    CWaveletTransform t;
    ASSERT_EQ(t.Compute(x, d, result), CWaveletTransform::Status::Ok);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile fx(dir.filePath(QStringLiteral("x.txt"))), ff(dir.filePath(QStringLiteral("freqs.txt")));
        ASSERT_TRUE(fx.open(QIODevice::WriteOnly) && ff.open(QIODevice::WriteOnly));
        QTextStream sx(&fx), sf(&ff);
        for (double v : x)
            sx << v << '\n';
        for (int k = 0; k < d.m_nFreqn; ++k)
            sf << QString::number(RowFrequency(d, k, true), 'g', 12) << '\n';
    }
    // Columns 50 ms and more from either end, where the sweep's frequency is defined all around.
    std::vector<int> columns;
    QStringList samples;
    for (int c = 0; c < d.m_nZeitn; ++c) {
        const double at = static_cast<double>(c) * n / d.m_nZeitn;
        if (at / rate >= 0.05 && at / rate <= D - 0.05) {
            columns.push_back(c);
            samples << QString::number(std::lround(at));
        }
    }
    QProcess py;
    py.start(Python(), {QStringLiteral("-c"), QString::fromUtf8(kPyComplexMorlet), dir.path(), QString::number(rate),
                        samples.join(QLatin1Char(',')), QStringLiteral("cmor8.0-1.0")});
    ASSERT_TRUE(py.waitForFinished(300000));
    ASSERT_EQ(py.exitCode(), 0) << "python3 with PyWavelets and NumPy is needed (scripts/install-deps --for-tests): "
                                << py.readAllStandardError().toStdString();
    const QStringList rows = QString::fromUtf8(py.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(columns.size()));

    // Relative error of the ridge row's frequency against the sweep's at the column's time.
    std::vector<double> ours, theirs;
    for (size_t i = 0; i < columns.size(); ++i) {
        const double time = static_cast<double>(columns[i]) * D / d.m_nZeitn;
        const double truth = f0 + (f1 - f0) * time / D;
        ours.push_back(std::fabs(RowFrequency(d, RidgeRow(result, columns[i]), true) - truth) / truth);
        theirs.push_back(std::fabs(RowFrequency(d, rows[static_cast<qsizetype>(i)].toInt(), true) - truth) / truth);
    }
    std::cout << "ridge error in % (percentile: ours / PyWavelets cmor8.0-1.0), " << columns.size() << " columns:\n";
    for (int p = 5; p <= 100; p += 5) {
        const double a = 100 * Percentile(ours, p / 100.0), b = 100 * Percentile(theirs, p / 100.0);
        if (p % 25 == 0 || p >= 90)
            std::cout << "  " << p << ": " << a << " / " << b << "\n";
        EXPECT_LE(a, b + 1e-9) << "percentile " << p;
    }
    const double a99 = Percentile(ours, 0.99), b99 = Percentile(theirs, 0.99);
    std::cout << "  99: " << 100 * a99 << " / " << 100 * b99 << "\n";
    EXPECT_LE(a99, b99 + 1e-11);
}

} // namespace
