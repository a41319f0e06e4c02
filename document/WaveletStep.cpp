// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The wavelet step of a new selection: the document sets the time span and
// rate in the wavelet settings and transforms the selection.  A long transform
// keeps the window alive: pending events are handled between rows (the long
// work guard holds back what could change the selection or the sound under
// it), a progress text appears after half a second, and Esc cancels.
#include "TonaroDoc.h"

#include "LongWorkGuard.h"
#include "ProgramFlags.h"
#include "UiServices.h"
#include "WaveletTransform.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr qint64 kProgressDelayMs = 500;

bool s_bTransforming = false;   // a transform runs (events are handled inside it)

} // namespace

void CTonaroDoc::ComputeWavelet()
{
    if (s_bTransforming || !m_pWaveletData)
        return;
    s_bTransforming = true;
    m_aWavelet.clear();
    CWaveletData& data = *m_pWaveletData;
    const float rate = static_cast<float>(m_nSampleRate);
    data.m_fStartTime = 0.0f;
    data.m_fEndTime = rate > 0.0f ? static_cast<float>(m_aSignal.size()) / rate : 0.0f;
    data.m_fSampleRate = rate;

    // The idle handler clears the selection flag when it runs between rows; the
    // windows that follow the selection still need it with the hint.
    const bool bSelectionChanged = g_bSelectionChanged;
    CWaveletTransform transform;
    CWaveletTransform::Status status;
    {
        WaitCursorScope wait;
        CLongWorkGuard guard(m_pWaveletFrame);
        QElapsedTimer clock;
        clock.start();
        bool bProgressShown = false;
        transform.SetProgressHandler([&](double share) {
            if (!bProgressShown && clock.elapsed() >= kProgressDelayMs) {
                Ui().ShowProgressWindow(true);
                bProgressShown = true;
            }
            if (bProgressShown)
                Ui().SetProgressText(QCoreApplication::translate("WaveletStep", "Wavelettransformation: %1 %\n(Esc bricht ab)")
                                         .arg(static_cast<int>(share * 100.0)));
            QCoreApplication::processEvents();
            return !guard.CancelRequested();
        });
        status = transform.Compute(m_aSignal, data, m_aWavelet);
        if (bProgressShown)
            Ui().CloseProgressWindow();
    }
    s_bTransforming = false;
    if (bSelectionChanged)
        g_bSelectionChanged = true;
    if (status != CWaveletTransform::Status::Ok)
        m_aWavelet.clear();
    if (transform.Message().empty())
        return;
    // Shown once the selection is finished and its wait cursor gone.
    const QString text = QString::fromUtf8(transform.Message()).trimmed();
    auto show = [text] { Ui().Message(text, MsgIcon::Warning); };
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
    else
        show();
}
