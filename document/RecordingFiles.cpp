// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The document's "Aufnahme speichern": the loaded sound file is kept under a
// name of the user's choice, as a copy of the wave file or encoded as MP3.
#include "TonaroDoc.h"

#include "Converter.h"
#include "LoadProgress.h"
#include "ProgramFlags.h"
#include "RecordingMark.h"
#include "ReplacingFile.h"
#include "RiffWaveFile.h"
#include "SaveTarget.h"
#include "UiServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>

namespace {

std::string NativePath(const QString& strPath)
{
    return QFile::encodeName(strPath).toStdString();
}

void Inform(const QString& strText)
{
    Ui().Message(strText, MsgIcon::Information);
}

bool SamePath(const QString& strA, const QString& strB)
{
    return QFileInfo(strA).absoluteFilePath() == QFileInfo(strB).absoluteFilePath();
}

} // namespace

void CTonaroDoc::OnSaveRecording()
{
    // A recording whose load was cancelled or refused is saved all the same.
    if (g_bWaveLoaded)
        SaveSoundFile(m_strFileName);
    else if (HasUnsavedRecording())
        SaveSoundFile(RecordingMark::RecordingPath());
}

bool CTonaroDoc::HasUnsavedRecording() const
{
    return RecordingMark::IsUnsaved();
}

void CTonaroDoc::ShowUnsavedRecording()
{
    const QString strRecording = RecordingMark::RecordingPath();
    const bool bLoaded = g_bWaveLoaded && SamePath(m_strFileName, strRecording);
    const double dSeconds = bLoaded && m_nSampleRate > 0 ? static_cast<double>(NumSamples()) / m_nSampleRate
                                                         : RecordingMark::LengthSeconds(strRecording);
    m_strShownName = RecordingMark::UnsavedTitle(dSeconds);
    SetTitle(m_strShownName);
    UpdateStatus();
}

bool CTonaroDoc::SaveSoundFile(const QString& strSource)
{
    if (Converter::IsRunning())
        return false;
    FileDialogRequest request;
    request.m_strTitle = QCoreApplication::translate("RecordingFiles", "Wavefile auswählen oder neu benennen.");
    request.m_strFilter = QCoreApplication::translate("RecordingFiles", "WAV - Windows Waves|*.wav|MP3 - MPEG Layer 3 Audio Files|*.mp3|");
    request.m_strDefaultExt = QStringLiteral(".wav");
    request.m_nFlags = FileDialogFlag::OverwritePrompt | FileDialogFlag::NoReadOnlyReturn | FileDialogFlag::Resizable;
    const FileDialogResult chosen = Ui().SaveFileDialog(request);
    if (!chosen.m_bOk)
        return false;

    const SaveTarget::Target target =
        SaveTarget::Resolve(chosen, request.m_strFilter, {QStringLiteral("wav"), QStringLiteral("mp3")});
    if (!target.m_bOk)
        return false;
    const QString& strDest = target.m_strPath;
    const QString& strExt = target.m_strFormat;
    const bool bSaved = strExt == QLatin1String("wav") ? CopyWaveFile(strDest, strSource)
                                                       : ConvertWaveToMp3(strDest, strSource) == 1;
    if (!bSaved)
        return false;
    const bool bRecording = SamePath(strSource, RecordingMark::RecordingPath());
    if (bRecording)
        RecordingMark::Clear();
    // The loaded sound now has the name it was saved under: title and status say so.
    if (g_bWaveLoaded && SamePath(strSource, m_strFileName)) {
        m_strShownName = strDest;
        SetTitle(QFileInfo(strDest).fileName());
        UpdateStatus();
    } else if (bRecording && !g_bWaveLoaded) {
        m_strShownName.clear();
        SetTitle(kNoFileTitle);
        UpdateStatus();
    }
    return true;
}

bool CTonaroDoc::CopyWaveFile(const QString& strDest, const QString& strSource)
{
    CRiffWaveFile source;
    if (Failed(source.Open(NativePath(strSource), nullptr, CRiffWaveFile::kModeRead))) {
        Inform(QCoreApplication::translate("RecordingFiles", "Konnte die Quelldatei:\n%1\nnicht öffnen, Befehl wird abgebrochen.\nEntweder es "
                              "existiert noch keine Aufnahme, oder die gesuchte Datei befindet sich nicht am "
                              "angegebenen Ort.")
                   .arg(strSource));
        return false;
    }

    // The copy is written beside the destination and takes its place only
    // when complete, so a failed or cancelled write keeps the file that was
    // there, and saving a file onto itself keeps its sound.
    const WaveFormat format = *source.GetFormat();
    CReplacingFile replacing(strDest);
    CRiffWaveFile dest;
    if (replacing.TempPath().isEmpty() ||
        Failed(dest.Open(NativePath(replacing.TempPath()), &format,
                         source.IsLargeLayout() ? CRiffWaveFile::kModeWriteLarge : CRiffWaveFile::kModeWrite))) {
        Inform(QCoreApplication::translate("RecordingFiles", "Konnte Zieldatei nicht öffnen, Befehl wird abgebrochen"));
        return false;
    }
    const CopyResult result = CopyWaveData(source, dest);
    if (result == CopyResult::ReadFailed) {
        Inform(QCoreApplication::translate("RecordingFiles", "Konnte die Quelldatei:\n%1\nnicht lesen, Befehl wird abgebrochen.").arg(strSource));
        return false;
    }
    if (result == CopyResult::Cancelled)
        return false;
    // Closing writes the sizes into the header, so it belongs to the write.
    const bool bClosed = Succeeded(dest.Close());
    if (result != CopyResult::Ok || !bClosed || !replacing.Commit()) {
        Inform(QCoreApplication::translate("RecordingFiles", "Konnte nicht in Quelldatei schreiben, Befehl wird abgebrochen"));
        return false;
    }
    return true;
}

// Recordings may be far larger than the memory (RF64 beyond 4 GiB): the data
// go over in pieces with the progress of a load, and Esc cancels.  A piece of
// silence that is all zero bytes becomes a hole in the copy where the file
// system allows it (the last piece is always written, so the file has its
// full length).
CTonaroDoc::CopyResult CTonaroDoc::CopyWaveData(CRiffWaveFile& source, CRiffWaveFile& dest)
{
    constexpr std::uint32_t kPieceBytes = 1024 * 1024;
    const std::uint64_t nTotal = source.GetDataSize();
    std::vector<std::uint8_t> aPiece;
    try {
        aPiece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes, std::max<std::uint64_t>(nTotal, 1))));
    } catch (const std::bad_alloc&) {
        return CopyResult::ReadFailed;
    }
    CLoadProgress progress(false, CLoadProgress::kCopyText);
    std::uint64_t nDone = 0;
    while (nDone < nTotal) {
        const auto nWanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(aPiece.size(), nTotal - nDone));
        std::uint32_t nRead = 0;
        if (Failed(source.Read(aPiece.data(), nWanted, &nRead)) || nRead != nWanted)
            return CopyResult::ReadFailed;
        const bool bLast = nDone + nRead == nTotal;
        const bool bSilent = !bLast && std::all_of(aPiece.begin(), aPiece.begin() + nRead,
                                                   [](std::uint8_t b) { return b == 0; });
        if (Failed(bSilent ? dest.SkipData(nRead) : dest.Write(nRead, aPiece.data(), nullptr)))
            return CopyResult::WriteFailed;
        nDone += nRead;
        if (!progress.Step(nDone, nTotal))
            return CopyResult::Cancelled;
    }
    return CopyResult::Ok;
}
