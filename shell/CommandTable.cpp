// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

#include "WindowKinds.h"
#include "resource_ids.h"

#include <QCoreApplication>

using namespace Res;

// Translates in the "CommandTable" context, the same context in which QT_TRANSLATE_NOOP marks
// every string in the tables below; those strings are stored untranslated and become the chosen
// language only when passed through here. With no translation loaded, the German source text comes
// back unchanged.
QString CommandText(const char* szText)
{
    return QCoreApplication::translate("CommandTable", szText);
}

const std::vector<CommandInfo>& Commands()
{
    // Filled once, on the first call, by the lambda; later calls return the same vector, so the
    // returned reference and the CommandInfo pointers taken from it stay valid for the rest of the
    // run.
    static const std::vector<CommandInfo> commands = [] {
        // Each entry holds the command id, its short text, a longer description and an icon name,
        // which is empty for several commands.
        std::vector<CommandInfo> c = {
            {kCmdOpenWave, QT_TRANSLATE_NOOP("CommandTable", "Wave öffnen"), QT_TRANSLATE_NOOP("CommandTable", "Öffnet eine Musikdatei (WAV oder MP3)."), "open"},
            {kCmdOpenTimeSeries, QT_TRANSLATE_NOOP("CommandTable", "Zeitreihe öffnen"), QT_TRANSLATE_NOOP("CommandTable", "Öffnet eine Zeitreihe aus einer Textdatei."), "timeseries"},
            {kCmdSavePicture, QT_TRANSLATE_NOOP("CommandTable", "Speichern als Grafik"), QT_TRANSLATE_NOOP("CommandTable", "Speichert das aktive Fenster als Grafik."), "savepicture"},
            {kCmdEditCopy, QT_TRANSLATE_NOOP("CommandTable", "Kopieren"), QT_TRANSLATE_NOOP("CommandTable", "Kopiert das aktive Fenster als Grafik in die Zwischenablage."), "copy"},
            {kCmdSaveRecording, QT_TRANSLATE_NOOP("CommandTable", "Aufnahme speichern"), QT_TRANSLATE_NOOP("CommandTable", "Speichert die Aufnahme als WAV- oder MP3-Datei."), "saverec"},
            {kCmdListen, QT_TRANSLATE_NOOP("CommandTable", "Mikrofon abhören"), QT_TRANSLATE_NOOP("CommandTable", "Hört den Audioeingang ab."), "record"},
            {kCmdPlay, QT_TRANSLATE_NOOP("CommandTable", "Abspielen"), QT_TRANSLATE_NOOP("CommandTable", "Spielt die Musik ab."), "play"},
            {kCmdStop, QT_TRANSLATE_NOOP("CommandTable", "Stopp"), QT_TRANSLATE_NOOP("CommandTable", "Hält die Wiedergabe an."), "stop"},
            {kCmdRewind, QT_TRANSLATE_NOOP("CommandTable", "Zurückspulen"), QT_TRANSLATE_NOOP("CommandTable", "Spult an den Anfang zurück."), "rewind"},
            {kCmdLoop, QT_TRANSLATE_NOOP("CommandTable", "Schleife"), QT_TRANSLATE_NOOP("CommandTable", "Spielt die Musik in einer Schleife."), "loop"},
            {kCmdRemoveWave, QT_TRANSLATE_NOOP("CommandTable", "Wave entfernen"), QT_TRANSLATE_NOOP("CommandTable", "Entfernt die geladene Musik."), "remove"},
            {kCmdStartRecording, QT_TRANSLATE_NOOP("CommandTable", "Aufnahme"), QT_TRANSLATE_NOOP("CommandTable", "Schreibt das Abgehörte in die Aufnahmedatei."), ""},
            {kCmdStopRecording, QT_TRANSLATE_NOOP("CommandTable", "Aufnahme beenden"), QT_TRANSLATE_NOOP("CommandTable", "Beendet die Aufnahme."), ""},
            {kCmdFftSize, QT_TRANSLATE_NOOP("CommandTable", "FFT Größe"), QT_TRANSLATE_NOOP("CommandTable", "Wählt die Anzahl der Punkte und die Fensterfunktion der FFT."), "fftsize"},
            {kCmdWaveFormat, QT_TRANSLATE_NOOP("CommandTable", "Waveformat"), QT_TRANSLATE_NOOP("CommandTable", "Wählt das Aufnahmeformat."), "waveformat"},
            {kCmdSoundCard, QT_TRANSLATE_NOOP("CommandTable", "Soundkarte"), QT_TRANSLATE_NOOP("CommandTable", "Wählt die Soundkarte."), ""},
            {kCmdMixer, QT_TRANSLATE_NOOP("CommandTable", "Mixer"), QT_TRANSLATE_NOOP("CommandTable", "Startet den Mixer des Systems."), "mixer"},
            {kCmdHelp, QT_TRANSLATE_NOOP("CommandTable", "Hilfe"), QT_TRANSLATE_NOOP("CommandTable", "Öffnet die Hilfe."), "help"},
            {kCmdHelpIndex, QT_TRANSLATE_NOOP("CommandTable", "Hilfeindex"), QT_TRANSLATE_NOOP("CommandTable", "Öffnet den Index der Hilfe."), ""},
            {kCmdShortcuts, QT_TRANSLATE_NOOP("CommandTable", "Tonaro Tastenkürzel"), QT_TRANSLATE_NOOP("CommandTable", "Zeigt die Liste der Tastenkürzel."), ""},
            {kCmdAbout, QT_TRANSLATE_NOOP("CommandTable", "Info"), QT_TRANSLATE_NOOP("CommandTable", "Zeigt Programminformationen an."), ""},
            {kCmdUpdate, QT_TRANSLATE_NOOP("CommandTable", "Auf neue Version prüfen"), QT_TRANSLATE_NOOP("CommandTable", "Startet die Suche nach einer neuen Version."), ""},
            {kCmdProfileChoice, QT_TRANSLATE_NOOP("CommandTable", "Profil auswählen"), QT_TRANSLATE_NOOP("CommandTable", "Wählt ein anderes Profil."), ""},
            {kCmdLanguage, QT_TRANSLATE_NOOP("CommandTable", "Sprache"), QT_TRANSLATE_NOOP("CommandTable", "Wählt die Sprache der Oberfläche."), ""},
            {kCmdProfileSave, QT_TRANSLATE_NOOP("CommandTable", "Profil speichern"), QT_TRANSLATE_NOOP("CommandTable", "Speichert Fenster und Einstellungen als eigenes Profil."), ""},
            {kCmdDeleteCaptures, QT_TRANSLATE_NOOP("CommandTable", "Alle Captures löschen"), QT_TRANSLATE_NOOP("CommandTable", "Löscht alle Ergebnisse."), ""},
            {kCmdToolBarNormal, QT_TRANSLATE_NOOP("CommandTable", "Symbolleiste Standard"), QT_TRANSLATE_NOOP("CommandTable", "Blendet die Standard-Symbolleiste ein oder aus."), ""},
            {kCmdToolBarSchool, QT_TRANSLATE_NOOP("CommandTable", "Symbolleiste Grundschule"), QT_TRANSLATE_NOOP("CommandTable", "Blendet die große Symbolleiste ein oder aus."), ""},
            {kCmdViewStatusBar, QT_TRANSLATE_NOOP("CommandTable", "Statusleiste"), QT_TRANSLATE_NOOP("CommandTable", "Blendet die Statusleiste ein oder aus."), ""},
            {kCmdViewToolBar, QT_TRANSLATE_NOOP("CommandTable", "Symbolleiste"), QT_TRANSLATE_NOOP("CommandTable", "Blendet die Symbolleiste ein oder aus."), ""},
            {kCmdWindowCascade, QT_TRANSLATE_NOOP("CommandTable", "Überlappend"), QT_TRANSLATE_NOOP("CommandTable", "Ordnet die Fenster überlappend an."), ""},
            {kCmdWindowTile, QT_TRANSLATE_NOOP("CommandTable", "Nebeneinander"), QT_TRANSLATE_NOOP("CommandTable", "Ordnet die Fenster nebeneinander an."), ""},
            {kCmdWindowArrange, QT_TRANSLATE_NOOP("CommandTable", "Symbole anordnen"), QT_TRANSLATE_NOOP("CommandTable", "Ordnet die Symbole an."), ""},
            {kCmdRaiseOverview, QT_TRANSLATE_NOOP("CommandTable", "Übersicht"), QT_TRANSLATE_NOOP("CommandTable", "Bringt das Übersichsfenster in den Vordergrund."), ""},
            {kCmdExit, QT_TRANSLATE_NOOP("CommandTable", "Beenden"), QT_TRANSLATE_NOOP("CommandTable", "Beendet das Programm."), ""},
            {kCmdCopyData, QT_TRANSLATE_NOOP("CommandTable", "Daten kopieren"), QT_TRANSLATE_NOOP("CommandTable", "Kopiert die Daten des aktiven Fensters in die Zwischenablage."), ""},
        };
        // Looked up by the integer value of k.eKind, so the order of these eight names has to
        // follow the WindowKind enumeration, and a new kind needs its icon name added here at its
        // position.
        static const char* const kIcons[] = {"fft", "fft3d", "reko", "sono", "noten", "zeitreihe", "analyse",
                                             "wavelet"};
        // Each kind adds its toggle command, with the kind's tooltip as text and no description,
        // and, except for FFT3D, its raise command with the window entry and prompt from the kind
        // table. Because all kinds come from WindowKinds(), a new kind gets both entries without a
        // change here.
        for (const WindowKindInfo& k : WindowKinds()) {
            c.push_back({k.nToggleCommand, k.szToolTip, "", kIcons[static_cast<int>(k.eKind)]});
            // FindCommand returns the first entry whose id matches, so an id listed twice would
            // only ever show the first entry's texts.
            if (k.eKind != WindowKind::FFT3D)   // 32825 is the cancel command too; listed below
                c.push_back({k.nRaiseCommand, k.szWindowEntry, k.szRaisePrompt, ""});
        }
        // Appended after the loop with its own texts, taking the place of the raise entry that the
        // loop skips for FFT3D.
        c.push_back({kCmdRaiseFFT3D, QT_TRANSLATE_NOOP("CommandTable", "3D-FFT"), QT_TRANSLATE_NOOP("CommandTable", "Bringt das FFT-3D-Fenster in den Vordergrund."), ""});
        // The finished vector initialises the static once; nothing is added to it afterwards.
        return c;
    }();
    return commands;
}

// Walks the whole command list on each call; the first entry with the id wins, and an id with no
// entry gives nullptr, so callers must check before reading its texts or icon.
const CommandInfo* FindCommand(int nId)
{
    for (const CommandInfo& c : Commands())
        if (c.nId == nId)
            return &c;
    return nullptr;
}

// Buttons of the standard toolbar in display order, each with command id, button text and icon
// name. The texts belong to this table and may differ from the Commands() entry for the same id:
// kCmdListen reads "Aufnahme" here but "Mikrofon abhören" there.
const std::vector<ToolButton>& NormalToolBar()
{
    // Entries {0, nullptr, nullptr} carry no command and null strings, so code reading the bar
    // must test the id before using text or icon. kCmdSavePicture appears twice, with the icons
    // "savepicture" and "savepicture2"; both buttons run the same command.
    static const std::vector<ToolButton> bar = {
        {kCmdOpenWave, QT_TRANSLATE_NOOP("CommandTable", "Musik laden"), "open"},
        {kCmdOpenTimeSeries, QT_TRANSLATE_NOOP("CommandTable", "Zeitreihe öffnen"), "timeseries"},
        {kCmdSaveRecording, QT_TRANSLATE_NOOP("CommandTable", "Aufnahme speichern"), "saverec"},
        {0, nullptr, nullptr},
        {kCmdSavePicture, QT_TRANSLATE_NOOP("CommandTable", "Speichern als Grafik"), "savepicture"},
        {kCmdEditCopy, QT_TRANSLATE_NOOP("CommandTable", "Kopieren"), "copy"},
        {kCmdSavePicture, QT_TRANSLATE_NOOP("CommandTable", "Speichern als Grafik"), "savepicture2"},
        {0, nullptr, nullptr},
        {kCmdListen, QT_TRANSLATE_NOOP("CommandTable", "Aufnahme"), "record"},
        {kCmdPlay, QT_TRANSLATE_NOOP("CommandTable", "Abspielen"), "play"},
        {kCmdStop, QT_TRANSLATE_NOOP("CommandTable", "Stopp"), "stop"},
        {kCmdRewind, QT_TRANSLATE_NOOP("CommandTable", "Zurückspulen"), "rewind"},
        {kCmdLoop, QT_TRANSLATE_NOOP("CommandTable", "Schleife"), "loop"},
        {kCmdRemoveWave, QT_TRANSLATE_NOOP("CommandTable", "Wave entfernen"), "remove"},
        {0, nullptr, nullptr},
        {kCmdFftSize, QT_TRANSLATE_NOOP("CommandTable", "FFT Größe"), "fftsize"},
        {kCmdWaveFormat, QT_TRANSLATE_NOOP("CommandTable", "Waveformat"), "waveformat"},
        {0, nullptr, nullptr},
        {kCmdToggleZeitreihe, QT_TRANSLATE_NOOP("CommandTable", "Zeitreihe/Autokorrelation"), "zeitreihe"},
        {kCmdToggleFFT, QT_TRANSLATE_NOOP("CommandTable", "FFT"), "fft"},
        {kCmdToggleFFT3D, QT_TRANSLATE_NOOP("CommandTable", "Tonlandschaft"), "fft3d"},
        {kCmdToggleNotenbild, QT_TRANSLATE_NOOP("CommandTable", "Notenlinien"), "noten"},
        {kCmdToggleSono, QT_TRANSLATE_NOOP("CommandTable", "Sonogramm"), "sono"},
        {kCmdToggleWavelet, QT_TRANSLATE_NOOP("CommandTable", "Waveletanalyse"), "wavelet"},
        {kCmdToggleReko, QT_TRANSLATE_NOOP("CommandTable", "Fingerabdruck"), "reko"},
        {kCmdToggleAnalyse, QT_TRANSLATE_NOOP("CommandTable", "Zeitreihenanalyse"), "analyse"},
        {0, nullptr, nullptr},
        {kCmdMixer, QT_TRANSLATE_NOOP("CommandTable", "Mixer"), "mixer"},
        {0, nullptr, nullptr},
        {kCmdHelp, QT_TRANSLATE_NOOP("CommandTable", "Hilfe"), "help"},
    };
    // Built on the first call and kept for the run, like the other tables here.
    return bar;
}

// The smaller toolbar: open, save recording, the listen and playback buttons, FFT size and four
// window toggles (FFT3D, Notenbild, Sono, Reko). The other window kinds, picture saving, wave
// format and the mixer get no button here, though their commands stay in Commands().
const std::vector<ToolButton>& SchoolToolBar()
{
    // Same entry layout and separator rule as NormalToolBar; some texts differ from the standard
    // bar for the same id, e.g. kCmdOpenWave reads "Wave öffnen" here and "Musik laden" there.
    static const std::vector<ToolButton> bar = {
        {kCmdOpenWave, QT_TRANSLATE_NOOP("CommandTable", "Wave öffnen"), "open"},
        {kCmdSaveRecording, QT_TRANSLATE_NOOP("CommandTable", "Aufnahme speichern"), "saverec"},
        {0, nullptr, nullptr},
        {kCmdListen, QT_TRANSLATE_NOOP("CommandTable", "Mikrofon abhören"), "record"},
        {kCmdPlay, QT_TRANSLATE_NOOP("CommandTable", "Abspielen"), "play"},
        {kCmdStop, QT_TRANSLATE_NOOP("CommandTable", "Stopp"), "stop"},
        {kCmdRewind, QT_TRANSLATE_NOOP("CommandTable", "Zurückspulen"), "rewind"},
        {kCmdLoop, QT_TRANSLATE_NOOP("CommandTable", "Schleife"), "loop"},
        {0, nullptr, nullptr},
        // The note image needs a large FFT to tell neighbouring low notes apart.
        {kCmdFftSize, QT_TRANSLATE_NOOP("CommandTable", "FFT Größe"), "fftsize"},
        {0, nullptr, nullptr},
        {kCmdToggleFFT3D, QT_TRANSLATE_NOOP("CommandTable", "Tonlandschaft"), "fft3d"},
        {kCmdToggleNotenbild, QT_TRANSLATE_NOOP("CommandTable", "Notenlinien"), "noten"},
        {kCmdToggleSono, QT_TRANSLATE_NOOP("CommandTable", "Sonogramm"), "sono"},
        {kCmdToggleReko, QT_TRANSLATE_NOOP("CommandTable", "Fingerabdruck"), "reko"},
    };
    return bar;
}

// Binds key combinations to command ids; some commands have two keys (copy: Ctrl+C and
// Ctrl+Insert; paste: Ctrl+V and Shift+Insert; cut: Ctrl+X and Shift+Delete).
const std::vector<Accelerator>& AcceleratorTable()
{
    // The shortcut text in the menu labels (after the tab, as in "Strg+O") is literal text and is
    // not taken from this table, so a key changed here must be changed in the label too; F10 and
    // F11 here match the "Soundkarte" and "Waveformat" labels.
    static const std::vector<Accelerator> table = {
        {Qt::CTRL | Qt::Key_C, kCmdEditCopy},
        {Qt::CTRL | Qt::Key_Insert, kCmdEditCopy},
        {Qt::CTRL | Qt::Key_E, kCmdCopyData},
        {Qt::CTRL | Qt::Key_H, kCmd3DHelp},
        {Qt::CTRL | Qt::Key_O, kCmdOpenWave},
        {Qt::CTRL | Qt::Key_P, kCmdProfileChoice},
        {Qt::CTRL | Qt::Key_R, kCmdReset3D},
        {Qt::CTRL | Qt::Key_S, kCmdSavePicture},
        {Qt::CTRL | Qt::Key_Q, kCmdExit},
        {Qt::CTRL | Qt::Key_V, kCmdEditPaste},
        {Qt::SHIFT | Qt::Key_Insert, kCmdEditPaste},
        {Qt::CTRL | Qt::Key_X, kCmdEditCut},
        {Qt::SHIFT | Qt::Key_Delete, kCmdEditCut},
        // Strg+Z opens a series, as the File menu shows; undo keeps Alt+Backspace.
        {Qt::CTRL | Qt::Key_Z, kCmdOpenTimeSeries},
        {Qt::ALT | Qt::Key_Backspace, kCmdEditUndo},
        {QKeyCombination(Qt::Key_Escape), kCmdCancel},
        {QKeyCombination(Qt::Key_F1), kCmdHelp},
        {QKeyCombination(Qt::Key_F2), kCmdGraphicsDevice},
        {QKeyCombination(Qt::Key_F6), kCmdNextPane},
        {Qt::SHIFT | Qt::Key_F6, kCmdPrevPane},
        {QKeyCombination(Qt::Key_F10), kCmdSoundCard},
        {QKeyCombination(Qt::Key_F11), kCmdWaveFormat},
        {QKeyCombination(Qt::Key_Return), kCmd3DEnter},
        {QKeyCombination(Qt::Key_Space), kCmdSpace},
    };
    return table;
}

namespace {
// Menu separator: id 0 and a null text, so code building a menu must test the id before using the
// text, as with the toolbar entries.
const MenuItem kSep{0, nullptr};
// Shared by FullMenu and ShortMenu, which each copy it into their own definition on the first
// call, so a change here shows in both menu bars. Strg+Z opens a time series here, matching the
// AcceleratorTable entry.
const std::vector<MenuItem> kFileMenu = {
    {kCmdOpenWave, QT_TRANSLATE_NOOP("CommandTable", "&Wavefile öffnen...\tStrg+O")},
    {kCmdOpenTimeSeries, QT_TRANSLATE_NOOP("CommandTable", "&Zeitreihe öffnen...\tStrg+Z")},
    {kCmdSaveRecording, QT_TRANSLATE_NOOP("CommandTable", "&Aufnahme speichern...")},
    {kCmdSavePicture, QT_TRANSLATE_NOOP("CommandTable", "Fenster speichern...\tStrg+S")},
    kSep,
    {kCmdExit, QT_TRANSLATE_NOOP("CommandTable", "&Beenden\tStrg+Q")},
};
} // namespace

// Full menu bar: seven menus in order (Datei, Bearbeiten, Ansicht, Daten, Einstellungen, Fenster,
// ?), each a title with its items, where "&" marks the mnemonic letter. Its Ansicht menu toggles
// each window kind and both toolbars separately, whereas ShortMenu has the single kCmdViewToolBar.
const std::vector<MenuDef>& FullMenu()
{
    static const std::vector<MenuDef> menu = {
        {QT_TRANSLATE_NOOP("CommandTable", "&Datei"), kFileMenu},
        {QT_TRANSLATE_NOOP("CommandTable", "&Bearbeiten"), {{kCmdEditCopy, QT_TRANSLATE_NOOP("CommandTable", "&Kopieren\tStrg+C")}, {kCmdCopyData, QT_TRANSLATE_NOOP("CommandTable", "&Daten kopieren\tStrg+E")}, {kCmdDeleteCaptures, QT_TRANSLATE_NOOP("CommandTable", "Alle Captures löschen")}}},
        {QT_TRANSLATE_NOOP("CommandTable", "&Ansicht"),
         {{kCmdToolBarNormal, QT_TRANSLATE_NOOP("CommandTable", "&Symbolleiste Standard")}, {kCmdToolBarSchool, QT_TRANSLATE_NOOP("CommandTable", "Symbolleiste Grundschule")},
          {kCmdViewStatusBar, QT_TRANSLATE_NOOP("CommandTable", "S&tatusleiste")}, kSep, {kCmdToggleZeitreihe, QT_TRANSLATE_NOOP("CommandTable", "&Zeitreihe")}, {kCmdToggleFFT, QT_TRANSLATE_NOOP("CommandTable", "&FFT")},
          {kCmdToggleFFT3D, QT_TRANSLATE_NOOP("CommandTable", "3D FFT")}, {kCmdToggleNotenbild, QT_TRANSLATE_NOOP("CommandTable", "&Notenbild")}, {kCmdToggleSono, QT_TRANSLATE_NOOP("CommandTable", "Sono&gramm")},
          {kCmdToggleReko, QT_TRANSLATE_NOOP("CommandTable", "&3D Rekonstruktion")}, {kCmdToggleAnalyse, QT_TRANSLATE_NOOP("CommandTable", "&Zeitreihenanalyse")},
          {kCmdToggleWavelet, QT_TRANSLATE_NOOP("CommandTable", "&Wavelet")}}},
        {QT_TRANSLATE_NOOP("CommandTable", "Da&ten"), {{kCmdListen, QT_TRANSLATE_NOOP("CommandTable", "Audioeingang abhören")}}},
        {QT_TRANSLATE_NOOP("CommandTable", "&Einstellungen"),
         {{kCmdProfileChoice, QT_TRANSLATE_NOOP("CommandTable", "&Profil auswählen...\tStrg+P")}, {kCmdProfileSave, QT_TRANSLATE_NOOP("CommandTable", "Profil speichern")}, kSep,
          {kCmdSoundCard, QT_TRANSLATE_NOOP("CommandTable", "&Soundkarte...\tF10")}, {kCmdWaveFormat, QT_TRANSLATE_NOOP("CommandTable", "&Waveformat...\tF11")}, kSep,
          {kCmdLanguage, QT_TRANSLATE_NOOP("CommandTable", "Sp&rache...")}, {kCmdFftSize, QT_TRANSLATE_NOOP("CommandTable", "&FFT")}}},
        {QT_TRANSLATE_NOOP("CommandTable", "&Fenster"),
         {{kCmdWindowCascade, QT_TRANSLATE_NOOP("CommandTable", "Über&lappend")}, {kCmdWindowTile, QT_TRANSLATE_NOOP("CommandTable", "&Nebeneinander")},
          {kCmdWindowArrange, QT_TRANSLATE_NOOP("CommandTable", "&Symbole anordnen")}, kSep, {kCmdRaiseOverview, QT_TRANSLATE_NOOP("CommandTable", "Übersicht")}}},
        {QT_TRANSLATE_NOOP("CommandTable", "&?"),
         {{kCmdHelp, QT_TRANSLATE_NOOP("CommandTable", "Tonaro Hilfe\tF1")}, {kCmdHelpIndex, QT_TRANSLATE_NOOP("CommandTable", "Tonaro Hilfeindex")}, {kCmdShortcuts, QT_TRANSLATE_NOOP("CommandTable", "Tonaro Tastenkürzel")},
          kSep, {kCmdAbout, QT_TRANSLATE_NOOP("CommandTable", "Inf&o über Tonaro...")}, {kCmdUpdate, QT_TRANSLATE_NOOP("CommandTable", "Auf neue Version prüfen ...")}}},
    };
    return menu;
}

// Reduced menu bar with five menus (Datei, Ansicht, Mikrofon, Fenster, ?). Without Bearbeiten and
// Einstellungen, the profile choice, FFT size and language appear in Ansicht instead; sound card
// and wave format have no menu entry here, though F10 and F11 still map to them in
// AcceleratorTable.
const std::vector<MenuDef>& ShortMenu()
{
    // kCmdListen is labelled "Musik aufnehmen" here but "Audioeingang abhören" in FullMenu; both
    // run the same command.
    static const std::vector<MenuDef> menu = {
        {QT_TRANSLATE_NOOP("CommandTable", "&Datei"), kFileMenu},
        // The school menu keeps a way to another profile without a restart.
        {QT_TRANSLATE_NOOP("CommandTable", "&Ansicht"),
         {{kCmdViewToolBar, QT_TRANSLATE_NOOP("CommandTable", "&Symbolleiste")}, {kCmdViewStatusBar, QT_TRANSLATE_NOOP("CommandTable", "S&tatusleiste")}, kSep,
          {kCmdProfileChoice, QT_TRANSLATE_NOOP("CommandTable", "&Profil wechseln...\tStrg+P")}, {kCmdFftSize, QT_TRANSLATE_NOOP("CommandTable", "&FFT-Größe...")},
          {kCmdLanguage, QT_TRANSLATE_NOOP("CommandTable", "Sp&rache...")}}},
        {QT_TRANSLATE_NOOP("CommandTable", "&Mikrofon"), {{kCmdListen, QT_TRANSLATE_NOOP("CommandTable", "Musik aufnehmen")}}},
        {QT_TRANSLATE_NOOP("CommandTable", "&Fenster"),
         {{kCmdWindowCascade, QT_TRANSLATE_NOOP("CommandTable", "Über&lappend")}, {kCmdWindowTile, QT_TRANSLATE_NOOP("CommandTable", "&Nebeneinander")}, kSep,
          {kCmdRaiseOverview, QT_TRANSLATE_NOOP("CommandTable", "Übersicht")}}},
        {QT_TRANSLATE_NOOP("CommandTable", "&?"), {{kCmdAbout, QT_TRANSLATE_NOOP("CommandTable", "Inf&o über Tonaro...")}, kSep, {kCmdUpdate, QT_TRANSLATE_NOOP("CommandTable", "Auf neue Version prüfen...")}}},
    };
    return menu;
}
