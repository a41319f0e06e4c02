// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The document's converter entry points: an MP3 file or another compressed
// sound file to the wave file that the import reads, and the loaded wave file
// to an MP3 file of the user's choice.
#include "TonaroDoc.h"

#include "Mp3Converter.h"
#include "SndFileConverter.h"
#include "UiServices.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Runs an import conversion quietly and shows its failure as one message;
// a cancel by the user is no failure to report.  True on success.
template <class TConverter>
bool RunImportConversion(TConverter& converter, const QString& strSource, const QString& strDest,
                         QString& strProgressText, bool bProgressWindow, bool& bCancelled)
{
    converter.SetQuiet(true);
    converter.SetProgressText(&strProgressText);
    if (bProgressWindow)
        converter.SetProgressWindow([&strProgressText] { Ui().SetProgressText(strProgressText); });
    converter.SetSourceFile(strSource);
    converter.SetOutputFile(strDest);
    if (converter.Run())
        return true;
    bCancelled = converter.Cancelled();
    if (!bCancelled) {
        QString strText = converter.FailureText();
        if (strText.isEmpty())
            strText = QCoreApplication::translate("Mp3Conversion", "Die Datei „%1“ konnte nicht in eine Wavedatei umgewandelt werden.")
                          .arg(QFileInfo(strSource).fileName());
        Ui().Message(strText);
    }
    return false;
}

} // namespace

int CTonaroDoc::ConvertMp3ToWave(const QString& strSource, const QString& strDest, bool bProgressWindow)
{
    m_bConversionCancelled = false;
    Mp3Converter converter;
    converter.SetEncoder(false, {});
    return RunImportConversion(converter, strSource, strDest, m_strProgressText, bProgressWindow,
                               m_bConversionCancelled)
               ? 1
               : 0;
}

int CTonaroDoc::ConvertSoundToWave(const QString& strSource, const QString& strDest, bool bProgressWindow)
{
    m_bConversionCancelled = false;
    SndFileConverter converter;
    return RunImportConversion(converter, strSource, strDest, m_strProgressText, bProgressWindow,
                               m_bConversionCancelled)
               ? 1
               : 0;
}

int CTonaroDoc::ConvertWaveToMp3(const QString& strDest, const QString& strSource)
{
    Mp3Converter converter;
    converter.SetProgressText(&m_strProgressText);
    converter.SetEncoder(true, {});
    converter.SetSourceFile(strSource);
    converter.SetOutputFile(strDest);
    if (converter.Run())
        return 1;
    if (!converter.Cancelled())
        Ui().Message(QCoreApplication::translate("Mp3Conversion", "Konvertierung fehlgeschlagen"));
    return 0;
}
