// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the decoder fuzz targets: the input is written to a file (the
// converters open paths and ask whether they exist) and converted quietly to
// a wave file.  A conversion either succeeds with a wave file holding exactly
// the frames it counted, or fails with one German message; nothing is shown.
#pragma once

#include "RiffWaveFile.h"
#include "ScriptedUiServices.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

template <class TConverter>
int FuzzDecode(const std::uint8_t* data, std::size_t size, const char* pExtension)
{
    static ScriptedUiServices ui;
    static const QString strFolder = [] {
        SetUiServices(&ui);
        const QString strBase = QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QStringLiteral("/tmp");
        return strBase + QStringLiteral("/tonaro-fuzz-%1").arg(::getpid());
    }();
    const QString strIn = strFolder + QStringLiteral("-in.") + QString::fromLatin1(pExtension);
    const QString strOut = strFolder + QStringLiteral("-out.wav");
    {
        QFile file(strIn);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
            std::abort();
    }
    ui.ClearCalls();
    TConverter converter;
    converter.SetQuiet(true);
    converter.SetSourceFile(strIn);
    converter.SetOutputFile(strOut);
    const bool bOk = converter.Run();
    if (!ui.CallsOf(UiCallKind::MessageBox).empty() || converter.Cancelled())
        std::abort();
    if (!bOk) {
        if (!converter.FailureText().startsWith(QStringLiteral("Die ")))
            std::abort();
        return 0;
    }
    CRiffWaveFile wave;
    if (Failed(wave.Open(QFile::encodeName(strOut).toStdString(), nullptr, CRiffWaveFile::kModeRead)))
        std::abort();
    const WaveFormat& format = *wave.GetFormat();
    if (format.channels < 1 || format.channels > 8 || format.blockAlign == 0 || format.samplesPerSec == 0 ||
        converter.FramesDone() <= 0 ||
        static_cast<std::uint64_t>(wave.GetDataSize()) !=
            static_cast<std::uint64_t>(converter.FramesDone()) * format.blockAlign)
        std::abort();
    return 0;
}
