// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the note image tests: a profile host, the window's frame with its
// real dialog bar, and synthetic melodies of harmonic tones.
#pragma once

#include "ProfileSettings.h"
#include "RecordingViewHost.h"
#include "ViewHost.h"

#include <QAbstractButton>
#include <QFile>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

using NotenbildHost = RecordingViewHost;

// The frame's content: the view's place on the left and dialog bar 179 on the right.
class NotenbildFrame : public QWidget {
public:
    // Builds the bar from its form (in a file of its own: the form's namespace
    // Ui and the function Ui() of the user-interface services do not mix).
    NotenbildFrame();
    // Puts the view beside the bar.
    void Arrange(QWidget* pView, int nWidth, int nHeight)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        pView->setFixedSize(nWidth, nHeight);
        // As wide as the child frame makes its bar.
        m_pBar->setFixedWidth(m_pBar->sizeHint().width() + 18);
        layout->addWidget(pView);
        layout->addWidget(m_pBar);
        show();
    }
    template <class T>
    T* Control(int nId) const
    {
        return findChild<T*>(QStringLiteral("c%1").arg(nId));
    }
    void Click(int nId) { Control<QAbstractButton>(nId)->click(); }

    QWidget* m_pBar = nullptr;
};

// One note of a melody: note number (A0 = 0) and length in seconds.
struct MelodyNote {
    int n;
    double seconds;
};

enum class ToneKind { Sawtooth, Plucked };

inline double NoteHz(int n)
{
    return 27.5 * std::exp2(n / 12.0);
}

// 16-bit samples of the melody at nRate: harmonic tones below 10 kHz with
// amplitudes 1/k, 5 ms ramps at both ends; plucked tones decay, the higher
// harmonics faster.
inline std::vector<int16_t> Synthesize(const std::vector<MelodyNote>& melody, ToneKind kind, int nRate = 44100)
{
    std::vector<int16_t> out;
    for (const MelodyNote& note : melody) {
        const double f = NoteHz(note.n);
        const int nSamples = static_cast<int>(note.seconds * nRate);
        const int nRamp = nRate / 200;
        for (int i = 0; i < nSamples; ++i) {
            const double t = static_cast<double>(i) / nRate;
            double v = 0.0;
            for (int k = 1; k * f < 10000.0; ++k) {
                const double decay = kind == ToneKind::Plucked ? std::exp(-t * (2.0 + 0.7 * k)) : 1.0;
                v += decay * std::sin(2 * std::numbers::pi * k * f * t) / k;
            }
            const double ramp = std::min({1.0, static_cast<double>(i) / nRamp,
                                          static_cast<double>(nSamples - 1 - i) / nRamp});
            out.push_back(static_cast<int16_t>(std::lround(std::clamp(9000.0 * ramp * v, -32767.0, 32767.0))));
        }
    }
    return out;
}

inline std::vector<uint8_t> Bytes(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> raw(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto v = static_cast<uint16_t>(samples[i]);
        raw[2 * i] = static_cast<uint8_t>(v & 0xFF);
        raw[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    return raw;
}

// A mono 16-bit PCM WAV file for programs outside the test.
inline bool WriteWav(const QString& path, const std::vector<int16_t>& samples, int nRate = 44100)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    auto u32 = [&](uint32_t v) {
        const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
        file.write(b, 4);
    };
    auto u16 = [&](uint16_t v) {
        const char b[2] = {char(v & 0xFF), char(v >> 8)};
        file.write(b, 2);
    };
    const auto nData = static_cast<uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    u32(36 + nData);
    file.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(nRate));
    u32(static_cast<uint32_t>(nRate * 2));
    u16(2);
    u16(16);
    file.write("data", 4);
    u32(nData);
    const std::vector<uint8_t> raw = Bytes(samples);
    return file.write(reinterpret_cast<const char*>(raw.data()), static_cast<qint64>(raw.size())) ==
           static_cast<qint64>(raw.size());
}
