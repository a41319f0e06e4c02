// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Base of the child frames: a sub-window of the main frame's MDI area whose
// widget holds the view and, on its right, the window's dialog bar.  It takes
// its stored placement when it opens and stores it back when it is destroyed.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>

class CMainFrame;
class CTonaroDoc;

class CChildFrame : public QMdiSubWindow {
public:
    // nPlacement: PlacementIndex; nDialogBar: dialog bar resource (0: none).
    CChildFrame(CMainFrame* pMainFrame, int nPlacement, int nDialogBar, const QString& strTitle);
    ~CChildFrame() override;

    // Puts the view (made by the caller, owned by the frame) left of the dialog bar.
    void SetView(QWidget* pView);
    QWidget* View() const { return m_pView; }
    QWidget* DialogBar() const { return m_pDialogBar; }
    int PlacementIndex() const { return m_nPlacement; }

    // Places the frame from its stored placement (relative units) and back.
    // A frame nobody moved since it was placed keeps its stored units exactly,
    // whatever the main window's size did meanwhile.
    void ApplyStoredPlacement();
    void StorePlacement();
    // True while the frame stands where its stored placement put it.
    bool StandsAsPlaced() const;

    // Least width left to the view beside the dialog bar, pixels: a narrower
    // frame squeezes the bar (which then scrolls sideways), not the view.
    static constexpr int kMinViewWidth = 200;
    // Least width of a squeezed dialog bar, pixels.
    static constexpr int kMinBarWidth = 100;
    // Most of the frame's inner width a dialog bar takes, per cent: the view has the larger share.
    static constexpr int kMaxBarPercent = 48;

protected:
    QPointer<CMainFrame> m_pMainFrame;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Bar width for the frame's present width (see kMinViewWidth).
    void FitDialogBar();
    int ShowState() const;         // kShowNormal, kShowMinimised or kShowMaximised
    QRect NormalRect() const;      // geometry, or the normal geometry when minimised or maximised

    int m_nPlacement;
    QRect m_rcPlaced;              // normal geometry set by the last ApplyStoredPlacement
    int m_nPlacedShow = 0;         // and its show state; 0: not placed from the profile
    QWidget* m_pView = nullptr;
    QWidget* m_pDialogBar = nullptr;
    class QScrollArea* m_pBarScroll = nullptr;   // holds the dialog bar
    class QFrame* m_pBorder = nullptr;           // the line between view and bar
    class QHBoxLayout* m_pLayout = nullptr;
};
