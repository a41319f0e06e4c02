// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowKinds.h"

#include "resource_ids.h"

#include <QCoreApplication>

using namespace Res;

// The table is built once, on the first call, and returned by reference, so pointers handed out by
// KindOfToggle and KindOfRaise stay valid for the program's life. Rows must stay in WindowKind
// order, because KindInfo indexes the array by the enum value: a new kind goes at its enum
// position, and kWindowKindCount grows with it.
const std::array<WindowKindInfo, kWindowKindCount>& WindowKinds()
{
    using D = CTonaroDoc;
    using S = CProfileSettings;
    // Each row follows WindowKindInfo's field order: kind, toggle and raise commands, title string
    // id, title, menu text, tool tip, Window-menu entry, raise prompt, frame member, open-flag
    // member, school group, placement and dialog bar. The texts are German source strings that
    // QT_TRANSLATE_NOOP only marks in the CommandTable context, so they must be translated where
    // they are shown. School groups 0 to 3 are each used once (Notenbild 0, FFT3D 1, Reko 2, Sono
    // 3); FFT, Zeitreihe, Analyse and Wavelet have -1.
    static const std::array<WindowKindInfo, kWindowKindCount> kinds = {{
        {WindowKind::FFT, kCmdToggleFFT, kCmdRaiseFFT, kStrFFT, QT_TRANSLATE_NOOP("CommandTable", "FFT"), QT_TRANSLATE_NOOP("CommandTable", "&FFT"), QT_TRANSLATE_NOOP("CommandTable", "FFT"), QT_TRANSLATE_NOOP("CommandTable", "FFT"),
         QT_TRANSLATE_NOOP("CommandTable", "Bringt das FFT-Fenster in den Vordergrund."), &D::m_pFFTFrame, &S::IniFensterFFT, -1, kPlaceFFT,
         kBarFFT},
        {WindowKind::FFT3D, kCmdToggleFFT3D, kCmdRaiseFFT3D, kStrFFT3D, QT_TRANSLATE_NOOP("CommandTable", "3D FFT (Hilfe: Strg+H, Zurücksetzen: Strg+R)"),
         QT_TRANSLATE_NOOP("CommandTable", "3D FFT"), QT_TRANSLATE_NOOP("CommandTable", "Tonlandschaft"), QT_TRANSLATE_NOOP("CommandTable", "3D-FFT"), QT_TRANSLATE_NOOP("CommandTable", "Bringt das FFT-3D-Fenster in den Vordergrund."), &D::m_pFFT3DFrame,
         &S::IniFensterFFT3D, 1, kPlaceFFT3D, kBarFFT3D},
        {WindowKind::Reko, kCmdToggleReko, kCmdRaiseReko, kStrReko,
         QT_TRANSLATE_NOOP("CommandTable", "3D Rekonstruktion (Hilfe: Strg+H, Zurücksetzen: Strg+R)"), QT_TRANSLATE_NOOP("CommandTable", "&3D Rekonstruktion"), QT_TRANSLATE_NOOP("CommandTable", "Fingerabdruck"),
         QT_TRANSLATE_NOOP("CommandTable", "3D-Rekonstruktion"), QT_TRANSLATE_NOOP("CommandTable", "Bringt das 3D-Rekonstruktionsfenster in den Vordergrund."), &D::m_pRekoFrame,
         &S::IniFensterReko, 2, kPlaceReko, kBarReko},
        {WindowKind::Sono, kCmdToggleSono, kCmdRaiseSono, kStrSono, QT_TRANSLATE_NOOP("CommandTable", "Sonogramm"), QT_TRANSLATE_NOOP("CommandTable", "Sono&gramm"), QT_TRANSLATE_NOOP("CommandTable", "Sonogramm"),
         QT_TRANSLATE_NOOP("CommandTable", "Sonogramm"), QT_TRANSLATE_NOOP("CommandTable", "Bringt das Sonogrammfenster in den Vordergrund."), &D::m_pSonoFrame, &S::IniFensterSono, 3,
         kPlaceSono, kBarSono},
        {WindowKind::Notenbild, kCmdToggleNotenbild, kCmdRaiseNotenbild, kStrNotenbild, QT_TRANSLATE_NOOP("CommandTable", "Notenbild"), QT_TRANSLATE_NOOP("CommandTable", "&Notenbild"),
         QT_TRANSLATE_NOOP("CommandTable", "Notenlinien"), QT_TRANSLATE_NOOP("CommandTable", "Notenbild"), QT_TRANSLATE_NOOP("CommandTable", "Bringt das Notenbildfenster in den Vordergrund."), &D::m_pNotenbildFrame,
         &S::IniFensterNotenbild, 0, kPlaceNotenbild, kBarNotenbild},
        {WindowKind::Zeitreihe, kCmdToggleZeitreihe, kCmdRaiseZeitreihe, kStrZeitreihe, QT_TRANSLATE_NOOP("CommandTable", "Zeitreihe"), QT_TRANSLATE_NOOP("CommandTable", "&Zeitreihe"),
         QT_TRANSLATE_NOOP("CommandTable", "Zeitreihe/Autokorrelation"), QT_TRANSLATE_NOOP("CommandTable", "Zeitreihe"), QT_TRANSLATE_NOOP("CommandTable", "Bringt das Zeitreihenfenster in den Vordergrund."),
         &D::m_pZeitreiheFrame, &S::IniFensterZeitreihe, -1, kPlaceZeitreihe, kBarZeitreihe},
        {WindowKind::Analyse, kCmdToggleAnalyse, kCmdRaiseAnalyse, kStrAnalyse, QT_TRANSLATE_NOOP("CommandTable", "Zeitreihenanalyse"),
         QT_TRANSLATE_NOOP("CommandTable", "&Zeitreihenanalyse"), QT_TRANSLATE_NOOP("CommandTable", "Zeitreihenanalyse"), QT_TRANSLATE_NOOP("CommandTable", "Analyse"), QT_TRANSLATE_NOOP("CommandTable", "Bringt das Analysefenster in den Vordergrund."),
         &D::m_pAnalyseFrame, &S::IniFensterAnalyse, -1, kPlaceAnalyse, kBarAnalyse},
        {WindowKind::Wavelet, kCmdToggleWavelet, kCmdRaiseWavelet, kStrWavelet, QT_TRANSLATE_NOOP("CommandTable", "Wavelet"), QT_TRANSLATE_NOOP("CommandTable", "&Wavelet"),
         QT_TRANSLATE_NOOP("CommandTable", "Waveletanalyse"), QT_TRANSLATE_NOOP("CommandTable", "Waveletanalyse"), QT_TRANSLATE_NOOP("CommandTable", "Bringt das Waveletfenster in den Vordergrund."), &D::m_pWaveletFrame,
         &S::IniFensterWavelet, -1, kPlaceWavelet, kBarWavelet},
    }};
    return kinds;
}

const WindowKindInfo& KindInfo(WindowKind eKind)
{
    // There is no range check, so eKind must be one of the eight enumerators. The enum value is
    // the index; for example, WindowKind::Sono gives row 3.
    return WindowKinds()[static_cast<std::size_t>(eKind)];
}

const WindowKindInfo* KindOfToggle(int nCommand)
{
    // This is a linear search over the eight rows that returns the first row whose toggle command
    // matches.
    for (const WindowKindInfo& k : WindowKinds())
        if (k.nToggleCommand == nCommand)
            return &k;
    return nullptr;
}

const WindowKindInfo* KindOfRaise(int nCommand)
{
    // This searches raise commands only, so a toggle command passed here gives null unless some
    // kind also uses it as its raise command.
    for (const WindowKindInfo& k : WindowKinds())
        if (k.nRaiseCommand == nCommand)
            return &k;
    return nullptr;
}
