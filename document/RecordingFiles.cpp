// The document's "Aufnahme speichern": the loaded sound file is kept under a
// name of the user's choice, as a copy of the wave file or encoded as MP3.
#include "TonaroDoc.h"

#include "Converter.h"
#include "ProgramFlags.h"
#include "ReplacingFile.h"
#include "RiffWaveFile.h"
#include "UiServices.h"

#include <QFile>
#include <QFileInfo>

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

} // namespace

void CTonaroDoc::OnSaveRecording()
{
    SaveSoundFile(m_strFileName);
}

bool CTonaroDoc::SaveSoundFile(const QString& strSource)
{
    if (Converter::IsRunning())
        return false;
    FileDialogRequest request;
    request.m_strTitle = QStringLiteral("Wavefile auswählen oder neu benennen.");
    request.m_strFilter = QStringLiteral("WAV - Windows Waves|*.wav|MP3 - MPEG Layer 3 Audio Files|*.mp3|");
    request.m_strDefaultExt = QStringLiteral(".wav");
    request.m_nFlags = FileDialogFlag::OverwritePrompt | FileDialogFlag::NoReadOnlyReturn | FileDialogFlag::Resizable;
    const FileDialogResult chosen = Ui().SaveFileDialog(request);
    if (!chosen.m_bOk)
        return false;

    // A name with a dot of its own ("Aufnahme 12.05.2026") keeps a suffix
    // that is no sound type: the chosen filter's extension is added, and the
    // file under that name was not covered by the dialog's question.
    QString strDest = chosen.m_strPath;
    QString strExt = QFileInfo(strDest).suffix().toLower();
    if (strExt != QLatin1String("wav") && strExt != QLatin1String("mp3")) {
        strExt = chosen.m_nFilterIndex == 2 ? QStringLiteral("mp3") : QStringLiteral("wav");
        strDest += QLatin1Char('.') + strExt;
        if (QFileInfo::exists(strDest) &&
            Ui().MessageBox(QStringLiteral("Die Datei\n%1\nexistiert bereits. Wollen Sie sie ersetzen?").arg(strDest),
                            kProgramCaption, MsgIcon::Question, MsgButtons::YesNo) != IDYES)
            return false;
    }
    const bool bSaved = strExt == QLatin1String("wav") ? CopyWaveFile(strDest, strSource)
                                                       : ConvertWaveToMp3(strDest, strSource) == 1;
    if (bSaved && !m_strUnsavedRecording.isEmpty() &&
        QFileInfo(strSource).absoluteFilePath() == QFileInfo(m_strUnsavedRecording).absoluteFilePath())
        m_strUnsavedRecording.clear();
    // The loaded sound now has the name it was saved under: title and status say so.
    if (bSaved && g_bWaveLoaded && QFileInfo(strSource).absoluteFilePath() == QFileInfo(m_strFileName).absoluteFilePath()) {
        m_strShownName = strDest;
        SetTitle(QFileInfo(strDest).fileName());
        UpdateStatus();
    }
    return bSaved;
}

bool CTonaroDoc::CopyWaveFile(const QString& strDest, const QString& strSource)
{
    CRiffWaveFile source;
    if (Failed(source.Open(NativePath(strSource), nullptr, CRiffWaveFile::kModeRead))) {
        Inform(QStringLiteral("Konnte die Quelldatei:\n%1\nnicht öffnen, Befehl wird abgebrochen.\nEntweder es "
                              "existiert noch keine Aufnahme, oder die gesuchte Datei befindet sich nicht am "
                              "angegebenen Ort.")
                   .arg(strSource));
        return false;
    }

    // The whole data chunk is read before the destination is made, so saving
    // a file onto itself keeps its sound.
    const auto nSize = static_cast<std::uint32_t>(source.GetDataSize());
    std::vector<std::uint8_t> aData;
    bool bRead = source.GetDataSize() == nSize;   // copies are made in one piece, below 4 GiB
    try {
        aData.resize(nSize);
    } catch (const std::bad_alloc&) {
        bRead = false;
    }
    std::uint32_t nRead = 0;
    if (bRead && nSize > 0)
        bRead = Succeeded(source.Read(aData.data(), nSize, &nRead)) && nRead == nSize;
    if (!bRead) {
        Inform(QStringLiteral("Konnte die Quelldatei:\n%1\nnicht lesen, Befehl wird abgebrochen.").arg(strSource));
        source.Close();
        return false;
    }

    // The copy is written beside the destination and takes its place only
    // when complete, so a failed write keeps the file that was there.
    const WaveFormat format = *source.GetFormat();
    CReplacingFile replacing(strDest);
    CRiffWaveFile dest;
    if (replacing.TempPath().isEmpty() ||
        Failed(dest.Open(NativePath(replacing.TempPath()), &format,
                         source.IsLargeLayout() ? CRiffWaveFile::kModeWriteLarge : CRiffWaveFile::kModeWrite))) {
        Inform(QStringLiteral("Konnte Zieldatei nicht öffnen, Befehl wird abgebrochen"));
        source.Close();
        return false;
    }
    // Closing writes the sizes into the header, so it belongs to the write.
    const bool bWritten = Succeeded(dest.Write(nSize, aData.data(), nullptr));
    const bool bClosed = Succeeded(dest.Close());
    source.Close();
    if (!bWritten || !bClosed || !replacing.Commit()) {
        Inform(QStringLiteral("Konnte nicht in Quelldatei schreiben, Befehl wird abgebrochen"));
        return false;
    }
    return true;
}
