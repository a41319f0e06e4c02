// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application's care for a recording that was never saved: the question
// when the program is closed, and the offer at start-up of a recording left
// by a run that ended while it was unsaved (closed while listening, crashed,
// killed).  The recording stays on disk until the user saves it or lets it go.
#include "TonaroApp.h"

#include "ProgramFlags.h"
#include "RecordingMark.h"
#include "TonaroAudio.h"
#include "UiServices.h"

#include <QCoreApplication>

bool CTonaroApp::QueryClose()
{
    if (!m_pDoc || !m_pDoc->HasUnsavedRecording())
        return true;
    const int nAnswer = Ui().MessageBox(
        QCoreApplication::translate("AppRecording", "Die Aufnahme wurde noch nicht gespeichert.\n\nMöchten Sie sie vor dem Beenden speichern?\n"
                       "(Nein: Die Aufnahme wird verworfen. Abbrechen: Tonaro bleibt geöffnet.)"),
        kProgramCaption, MsgIcon::Question, MsgButtons::YesNoCancel);
    if (nAnswer != IDYES && nAnswer != IDNO)
        return false;
    // The file is closed (not loaded) before it is copied.
    if (g_bListening && m_pSoundManager)
        m_pSoundManager->EndListening();
    if (nAnswer == IDNO) {
        RecordingMark::Clear();
        return true;
    }
    if (m_pDoc->SaveSoundFile(RecordingMark::RecordingPath()))
        return true;
    // Not saved (dialog cancelled, or the copy failed): the program stays open.
    m_pDoc->UpdateStatus();
    if (!g_bWaveLoaded)
        m_pDoc->ShowUnsavedRecording();
    return false;
}

void CTonaroApp::OfferLeftRecording()
{
    if (!m_pDoc || !m_pDoc->HasUnsavedRecording())
        return;
    // A run killed while it listened left the sizes of its last header update.
    RecordingMark::RepairSizes();
    const QString strLength =
        RecordingMark::UnsavedTitle(RecordingMark::LengthSeconds(RecordingMark::RecordingPath()));
    const int nAnswer = Ui().MessageBox(
        QCoreApplication::translate("AppRecording", "Beim letzten Mal wurde eine Aufnahme nicht gespeichert:\n%1\n\n"
                       "Möchten Sie sie jetzt speichern? (Nein: Sie bleibt erhalten, und Tonaro fragt vor der "
                       "nächsten Aufnahme noch einmal.)")
            .arg(strLength),
        kProgramCaption, MsgIcon::Question, MsgButtons::YesNo);
    if (nAnswer == IDYES)
        m_pDoc->SaveSoundFile(RecordingMark::RecordingPath());
}
