// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One run of tonaro-batch: the profile, the document with the sound of the
// input file, and the analysis window that computes and draws, built as the
// main window builds it (its dialog bar beside it) but never shown.
#pragma once

#include "BatchHost.h"
#include "WindowKinds.h"

#include <QSize>
#include <QTemporaryDir>

#include <memory>

class CTonaroDoc;
class QWidget;

class CBatchSession {
public:
    CBatchSession();
    ~CBatchSession();

    // Reads the profile, sets the "Key=Value" profile values of aValues and,
    // when nFftSize > 0, puts that FFT size in its place; then makes the
    // document.  False (reported) when the profile is missing or a value
    // cannot be set.
    bool Begin(const QString& strProfile, const QStringList& aValues, int nFftSize, int nWindowFunction = -1);
    // Loads a sound file (.wav, .mp3, .flac, .ogg, .opus, .aiff) or a series
    // file (.txt, .prn, .dat) as the open commands do, with their messages;
    // false when no sound is loaded.  Lines of a series file that are no
    // numbers are reported and, with bSkipBadLines, left out; else nothing loads.
    bool Load(const QString& strPath, bool bSkipBadLines);
    // Opens the window of eKind at the given client size; returns its view.
    QWidget* OpenWindow(WindowKind eKind, QSize size);
    // Selects nLength samples from nStart, as a drag in the wave view does.
    void Select(long long nStart, long long nLength);

    CTonaroDoc& Document() { return *m_pDoc; }
    CBatchHost& Host() { return m_host; }

private:
    void CloseWindow();

    CBatchHost m_host;
    std::unique_ptr<CTonaroDoc> m_pDoc;
    QTemporaryDir m_tempFolder;         // converted and temporary sound files of this run
    std::unique_ptr<QWidget> m_pFrame;  // content of the window: view and dialog bar
    QWidget* CTonaroDoc::*m_pFramePointer = nullptr;
};
