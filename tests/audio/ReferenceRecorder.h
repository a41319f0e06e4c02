// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound server's own recorder (parec) on the default input beside the
// program, and the check of a 440 Hz tone in 50 ms windows: what the
// reference misses or hears broken, the source dropped, not the program.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

// 50 ms windows (22 whole periods of a 440 Hz tone at 44.1 kHz) over
// samples(n), n = nFirst .. nLast: a window is broken when the tone's phase
// leaves that of the first window or its amplitude falls below half, which a
// single lost or doubled sample does.
struct ToneWindows {
    int nWindows = 0;
    int nBad = 0;
    int nFirstBad = -1;
    double dMaxDeviation = 0.0;
    double dMinAmplitude = 1e9;
};
template <class Samples> inline ToneWindows CheckToneWindows(const Samples& samples, int nFirst, int nLast, double dAmplitude)
{
    constexpr int kWindow = 2205;
    const double w = 2.0 * std::numbers::pi * 440.0 / 44100.0;
    ToneWindows r;
    double dFirstPhase = 0.0;
    for (int n0 = nFirst; n0 + kWindow <= nLast; n0 += kWindow, ++r.nWindows) {
        double re = 0.0, im = 0.0;
        for (int n = n0; n < n0 + kWindow; ++n) {
            re += samples(n) * std::cos(w * n);
            im -= samples(n) * std::sin(w * n);
        }
        const double dLevel = 2.0 * std::hypot(re, im) / kWindow;
        const double dPhase = std::atan2(im, re);
        if (r.nWindows == 0)
            dFirstPhase = dPhase;
        const double dDeviation = std::abs(std::remainder(dPhase - dFirstPhase, 2.0 * std::numbers::pi));
        r.dMaxDeviation = std::max(r.dMaxDeviation, dDeviation);
        r.dMinAmplitude = std::min(r.dMinAmplitude, dLevel);
        if ((dDeviation > 0.2 || dLevel < dAmplitude / 2) && r.nBad++ == 0)
            r.nFirstBad = n0;
    }
    return r;
}

// The sound server's own recorder on the same input, beside the program: what
// it misses, the source (the null sink's monitor) dropped, not the program.
class ReferenceRecorder {
public:
    // A deep buffer (the default) rarely starves on a busy machine; a short
    // one starts like the program's own input.
    explicit ReferenceRecorder(const QString& strPath, int nLatencyMs = 500) : m_strPath(strPath)
    {
        m_process.start(QStringLiteral("parec"), {QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                                                  QStringLiteral("--format=s16le"),
                                                  QStringLiteral("--latency-msec=%1").arg(nLatencyMs),
                                                  QStringLiteral("--file-format=raw"), strPath});
        m_bStarted = m_process.waitForStarted(5000);
    }
    bool Started() const { return m_bStarted; }
    // Stops it and gives the seconds of sound it was delivered.
    double StopAndMeasure()
    {
        m_process.terminate();
        m_process.waitForFinished(3000);
        return static_cast<double>(QFileInfo(m_strPath).size()) / (2.0 * 44100);
    }
    // Stops it and counts the broken windows of all it heard from dMargin
    // seconds after the tone began to dMargin seconds before its end.
    ToneWindows Stop(double dAmplitude, double dMargin = 1.0)
    {
        m_process.terminate();
        m_process.waitForFinished(3000);
        QFile f(m_strPath);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        const auto* p = reinterpret_cast<const std::int16_t*>(bytes.constData());
        const int n = static_cast<int>(bytes.size() / 2);
        int nStart = 0;
        while (nStart < n && std::abs(p[nStart]) < dAmplitude / 2)
            ++nStart;
        const int nMargin = static_cast<int>(dMargin * 44100);
        return CheckToneWindows([p](int i) { return static_cast<double>(p[i]); }, nStart + nMargin, n - nMargin,
                                dAmplitude);
    }

private:
    QString m_strPath;
    QProcess m_process;
    bool m_bStarted = false;
};

