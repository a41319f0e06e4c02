// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrame.h"

#include "ChildFrame.h"
#include "LiveRepaintPacer.h"
#include "OpenableFiles.h"
#include "CommandTable.h"
#include "Converter.h"
#include "GermanNumber.h"
#include "ProgramFlags.h"
#include "TextEntryKeys.h"
#include "TonaroApp.h"
#include "TonaroDoc.h"
#include "resource_ids.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {
// Name of the dynamic property in which every action made here carries its command id. ActionsOf,
// MenuAction, AcceleratorAction, RemoveWindowMenuEntry and UpdateCommandUi all find actions by
// reading it back.
constexpr const char* kIdProperty = "commandId";
constexpr int kCloseRetryMs = 50;   // a close waiting for a conversion to end tries again after this
// Worked example: a 100-character path is shown as its first 23 characters, then "…", then its
// last 46 characters, which is 70 characters in all.
constexpr int kRecentShownChars = 70;   // longer paths are shortened in the recent-files menu
}

// The order matters. Accelerators and tool bars create actions before SetShortMenu, which itself
// calls UpdateCommandUi, so every action gets its first enabled and checked state there. Status
// panes exist before the idle timer starts writing into them.
CMainFrame::CMainFrame(CTonaroApp& app) : m_app(app), m_pMdi(new QMdiArea(this))
{
    // The icons live in the shell library; a static library's resources must be registered.
    Q_INIT_RESOURCE(tonaro);
    setWindowTitle(QStringLiteral("Tonaro"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tonaro.svg")));
    m_pMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdi);
    setAcceptDrops(true);
    // Watching the viewport lets eventFilter re-place child frames whenever the free area is
    // resized.
    m_pMdi->viewport()->installEventFilter(this);
    // The key filter is installed application-wide but parented to the frame, so it is deleted
    // together with the frame.
    qApp->installEventFilter(new CTextEntryKeys(this));
    new CLiveRepaintPacer(this);
    BuildActions();
    BuildToolBars();
    BuildStatusBar();
    SetShortMenu(m_app.SchoolProfileOn());
    // Registers this frame as the view host. The destructor clears the registration only if no
    // other host has replaced it in the meantime.
    SetViewHost(this);

    m_pIdleTimer = new QTimer(this);
    // Every 100 ms the application does its idle work, then command states and the play position
    // are refreshed. Enabled and checked states can therefore lag by up to one tick, except in
    // menus, which also refresh when they open.
    m_pIdleTimer->setInterval(100);
    connect(m_pIdleTimer, &QTimer::timeout, this, [this] {
        m_app.OnIdle();
        UpdateCommandUi();
        OnStatusPlayPosition();
    });
    m_pIdleTimer->start();
}

CMainFrame::~CMainFrame()
{
    // The timer is stopped first so that no tick reaches the application while the frame is being
    // torn down.
    m_pIdleTimer->stop();
    if (ViewHost() == this)
        SetViewHost(nullptr);
}

// Every action is tagged with its id and takes its status prompt from the command table when that
// prompt is non-empty. Triggering it runs the command with the accelerator flag and then refreshes
// all states. The action is kept as a guarded pointer, so an action deleted together with its menu
// or bar becomes null instead of dangling.
QAction* CMainFrame::MakeAction(int nId, const QString& strText, QObject* parent, bool bAccelerator)
{
    auto* action = new QAction(strText, parent);
    action->setProperty(kIdProperty, nId);
    if (const CommandInfo* info = FindCommand(nId)) {
        if (info->szPrompt && *info->szPrompt)
            action->setStatusTip(CommandText(info->szPrompt));
    }
    connect(action, &QAction::triggered, this, [this, nId, bAccelerator] {
        m_app.Execute(nId, bAccelerator);
        UpdateCommandUi();
    });
    m_aActions.emplace_back(action);
    return action;
}

// Accelerator actions have no text and sit in no menu. Added to the window with a window-wide
// shortcut context, they fire whichever MDI child has focus, and they pass true as the accelerator
// flag.
void CMainFrame::BuildActions()
{
    // The accelerator table: window-wide keys that reach the commands whichever child is active.
    for (const Accelerator& a : AcceleratorTable()) {
        QAction* action = MakeAction(a.nId, QString(), this, true);
        action->setShortcut(QKeySequence(a.key));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        m_aAccelerators.push_back(action);
    }
}

void CMainFrame::BuildToolBars()
{
    // A button id of 0 becomes a separator. Every other entry's tool tip serves as both text and
    // tip, and its icon is looked up by name in the resources. Each bar is added hidden and is
    // shown afterwards only if its setting asks for it.
    auto build = [this](const std::vector<ToolButton>& buttons, int nSize, const QString& strName) {
        auto* bar = new QToolBar(strName, this);
        bar->setObjectName(strName);
        bar->setIconSize(QSize(nSize, nSize));
        bar->setMovable(true);
        for (const ToolButton& b : buttons) {
            if (!b.nId) {
                bar->addSeparator();
                continue;
            }
            QAction* action = MakeAction(b.nId, CommandText(b.szToolTip), bar);
            action->setToolTip(CommandText(b.szToolTip));
            action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(b.szIcon))));
            bar->addAction(action);
        }
        addToolBar(Qt::TopToolBarArea, bar);
        bar->hide();
        return bar;
    };
    // The school bar is made first: the short menu's "Symbolleiste" toggles it.
    m_pSchoolBar = build(SchoolToolBar(), 32, QStringLiteral("ToolBar129"));
    m_pNormalBar = build(NormalToolBar(), 16, QStringLiteral("ToolBar128"));
    if (m_app.IniAllgemeinToolbarNormal) {
        m_pNormalBar->show();
        // A bar's height is recorded only when the bar is shown, so a hidden bar leaves its height
        // field as it was initialised.
        m_nNormalBarHeight = m_pNormalBar->sizeHint().height();
    }
    if (m_app.IniAllgemeinToolbarSchule) {
        m_pSchoolBar->show();
        m_nSchoolBarHeight = m_pSchoolBar->sizeHint().height();
    }
}

void CMainFrame::BuildStatusBar()
{
    struct PaneDef {
        const char* szIndicator;
        int nWidth;   // pixels; 0 = stretch, -1 = standard
        bool bBorder;
    };
    // The entries are indexed by pane number, so their order must match the kPane constants. Width
    // 0 and -1 both leave the label's natural minimum width.
    static const PaneDef kPanes[kPaneCount] = {
        {"", 0, true},          {QT_TRANSLATE_NOOP("MainFrame", "Wavefile:"), 200, true}, {"Bit", 60, true},   {"kHz", 70, true},
        {" ", 10, false},       {QT_TRANSLATE_NOOP("MainFrame", "FFT Punkte:"), 100, true}, {" ", 10, false},  {QT_TRANSLATE_NOOP("MainFrame", "Abhören läuft ..."), 80, true},
        {QT_TRANSLATE_NOOP("MainFrame", "Aufnahme läuft..."), 85, true}, {" ", 10, false}, {"UF", -1, true},   {"NUM", -1, true},
        {"RF", -1, true},
    };
    QStatusBar* bar = statusBar();
    for (int i = 0; i < kPaneCount; ++i) {
        const PaneDef& p = kPanes[i];
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("pane%1").arg(i));
        // The message pane is the only one that stretches, with stretch factor 1. All other panes
        // sit as permanent widgets at the right.
        if (i == kPaneMessage) {
            label->setText(QCoreApplication::translate("MainFrame", "Bereit"));
            bar->addWidget(label, 1);
        } else {
            if (p.bBorder)
                label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            if (p.nWidth > 0)
                label->setMinimumWidth(p.nWidth);   // wider only where the font needs it
            // Panes 10 and above are the lock-key indicators. Each shows its translated name and
            // is disabled so that it appears greyed.
            if (i >= 10) {
                // Lock key states are not readable on every desktop; the panes
                // keep their place and show their names greyed.
                label->setText(QCoreApplication::translate("MainFrame", p.szIndicator));
                label->setEnabled(false);
            }
            bar->addPermanentWidget(label);
        }
        m_aPanes[static_cast<std::size_t>(i)] = label;
    }
    // Mirrors temporary status messages into the message pane. An empty message, which is what
    // clearMessage produces, brings back "Bereit".
    connect(bar, &QStatusBar::messageChanged, this, [this](const QString& text) {
        m_aPanes[kPaneMessage]->setText(text.isEmpty() ? QCoreApplication::translate("MainFrame", "Bereit") : text);
    });
    // The status bar's height is recorded only when the setting shows the bar; otherwise the bar
    // is simply hidden.
    if (m_app.IniAllgemeinStatusbar)
        m_nStatusBarHeight = bar->sizeHint().height();
    else
        bar->hide();
}

// Builds a new menu bar from the short or the full table. An item with null text becomes a
// separator. Every top-level menu refreshes command states as it opens. setMenuBar then deletes
// the previous bar with its actions, and the guarded pointers to those actions turn null until
// UpdateCommandUi drops them.
void CMainFrame::SetShortMenu(bool bShort)
{
    m_bShortMenu = bShort;
    auto* bar = new QMenuBar(this);
    for (const MenuDef& def : bShort ? ShortMenu() : FullMenu()) {
        QMenu* menu = bar->addMenu(CommandText(def.szTitle));
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
        for (const MenuItem& item : def.items) {
            if (!item.szText)
                menu->addSeparator();
            else
                menu->addAction(MakeAction(item.nId, CommandText(item.szText), menu));
        }
    }
    // The recent files stand in the file menu above its last separator ("Beenden").
    if (QMenu* file = bar->actions().isEmpty() ? nullptr : bar->actions().first()->menu()) {
        QAction* before = nullptr;
        for (QAction* a : file->actions())
            if (a->isSeparator())
                before = a;
        m_pRecentMenu = new QMenu(QCoreApplication::translate("MainFrame", "&Zuletzt geöffnet"), file);
        m_pRecentMenu->setObjectName(QStringLiteral("RecentFiles"));
        file->insertMenu(before, m_pRecentMenu);
        connect(file, &QMenu::aboutToShow, this, &CMainFrame::RefreshRecentMenu);
    }
    setMenuBar(bar);   // the old bar and its actions go
    RefreshRecentMenu();
    UpdateCommandUi();
}

QMenu* CMainFrame::WindowMenu() const
{
    QMenuBar* bar = menuBar();
    const QList<QAction*> menus = bar->actions();
    // The short menu has at most five top-level menus and keeps its window menu at index 3; the
    // full menu keeps it at index 5. For example, a bar with six menus yields the sixth one, and a
    // bar with fewer menus than the chosen index yields null.
    const int index = menus.size() <= 5 ? 3 : 5;
    return index < menus.size() ? menus[index]->menu() : nullptr;
}

// Separators are listed as "-", so the list reads as a flat text outline of the window menu.
QStringList CMainFrame::WindowMenuTexts() const
{
    QStringList texts;
    if (QMenu* menu = WindowMenu())
        for (QAction* a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

void CMainFrame::AppendWindowMenuEntry(int nCommand, const QString& strText)
{
    // The window's entry reads as the command table names it, in the interface's language.
    const CommandInfo* info = FindCommand(nCommand);
    // The command table's tool tip takes precedence. strText is used only when the command is
    // unknown or its tool tip is empty.
    const QString text = info && info->szToolTip && *info->szToolTip ? CommandText(info->szToolTip) : strText;
    if (QMenu* menu = WindowMenu())
        menu->addAction(MakeAction(nCommand, text, menu));
}

CProfileSettings& CMainFrame::Settings()
{
    return m_app;
}

// Only the first action carrying the id is removed and deleted, and nothing is removed when the
// menu cannot be found. The overview command is never removed from the menu.
void CMainFrame::RemoveWindowMenuEntry(int nCommand)
{
    QMenu* menu = WindowMenu();
    if (!menu)
        return;
    for (QAction* a : menu->actions()) {
        if (a->property(kIdProperty).toInt() == nCommand && nCommand != Res::kCmdRaiseOverview) {
            menu->removeAction(a);
            delete a;
            return;
        }
    }
}

// One command may appear as an accelerator, a tool-bar button and a menu item at once, so every
// live action carrying the id is returned.
std::vector<QAction*> CMainFrame::ActionsOf(int nId) const
{
    std::vector<QAction*> found;
    for (const QPointer<QAction>& a : m_aActions)
        if (a && a->property(kIdProperty).toInt() == nId)
            found.push_back(a);
    return found;
}

// Searches only the items that stand directly in the top-level menus, not items inside submenus
// such as the recent files.
QAction* CMainFrame::MenuAction(int nId) const
{
    for (QAction* top : menuBar()->actions())
        if (QMenu* menu = top->menu())
            for (QAction* a : menu->actions())
                if (a->property(kIdProperty).toInt() == nId)
                    return a;
    return nullptr;
}

QAction* CMainFrame::AcceleratorAction(int nId) const
{
    for (QAction* a : m_aAccelerators)
        if (a->property(kIdProperty).toInt() == nId)
            return a;
    return nullptr;
}

// Deleted actions are dropped first, so every remaining pointer can be dereferenced. Each action
// then takes its enabled and checked state from the application. An action becomes checkable the
// first time its state reports checked and stays checkable, so that it can be unchecked later.
void CMainFrame::UpdateCommandUi()
{
    std::erase_if(m_aActions, [](const QPointer<QAction>& a) { return a.isNull(); });
    for (const QPointer<QAction>& a : m_aActions) {
        const int id = a->property(kIdProperty).toInt();
        const CommandState state = m_app.State(id);
        a->setEnabled(state.bEnabled);
        if (state.bChecked && !a->isCheckable())
            a->setCheckable(true);
        if (a->isCheckable())
            a->setChecked(state.bChecked);
    }
}

QMenu* CMainFrame::RecentMenu() const
{
    return m_pRecentMenu;
}

// Rebuilt each time the file menu opens. Entries are numbered from 1 with that digit as the
// mnemonic. Ampersands in a path are doubled so they show as text rather than as mnemonics. The
// full path appears as the status tip, and the entry's index is captured for opening.
void CMainFrame::RefreshRecentMenu()
{
    if (!m_pRecentMenu)
        return;
    m_pRecentMenu->clear();
    const auto& entries = m_app.RecentFiles().Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QString shown = entries[i].m_strPath;
        if (shown.size() > kRecentShownChars)   // the middle of a long path gives way
            shown = shown.left(kRecentShownChars / 3) + QStringLiteral("…") +
                    shown.right(kRecentShownChars - kRecentShownChars / 3 - 1);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = m_pRecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setStatusTip(entries[i].m_strPath);
        connect(action, &QAction::triggered, this, [this, i] {
            m_app.OpenRecentFile(static_cast<int>(i));
            UpdateCommandUi();
        });
    }
    // Opening is refused while a conversion runs, as the open commands are.
    m_pRecentMenu->setEnabled(!entries.empty() && m_app.State(Res::kCmdOpenWave).bEnabled);
}

namespace {
// The first local file of a drag that the program opens without a dialog; empty when there is none.
QString DroppedFile(const QMimeData* mime)
{
    // Returns the first local URL whose kind can be opened without a dialog; other URLs are
    // skipped. Data without URLs yields an empty string.
    if (!mime || !mime->hasUrls())
        return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile() && OpenableFiles::KindOf(url.toLocalFile()) != OpenableFiles::Kind::None)
            return url.toLocalFile();
    return {};
}
} // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering and moving apply the same test, so the drag is offered only while a suitable file
    // is present and opening is currently allowed.
    if (!DroppedFile(event->mimeData()).isEmpty() && m_app.State(Res::kCmdOpenWave).bEnabled)
        event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DroppedFile(event->mimeData()).isEmpty() && m_app.State(Res::kCmdOpenWave).bEnabled)
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QString file = DroppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    // The import may show dialogs; they must not run inside the drag's own event loop.
    QTimer::singleShot(0, this, [this, file] {
        // A file of the series kind is opened with the series flag set to true.
        m_app.OpenFile(file, OpenableFiles::KindOf(file) == OpenableFiles::Kind::Series);
        UpdateCommandUi();
    });
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // On each viewport resize, every child frame that still stands where its stored placement puts
    // it is placed again for the new size. The event is then passed on unchanged.
    if (watched == m_pMdi->viewport() && event->type() == QEvent::Resize)
        for (QMdiSubWindow* w : m_pMdi->subWindowList())
            if (auto* frame = dynamic_cast<CChildFrame*>(w); frame && frame->StandsAsPlaced())
                frame->ApplyStoredPlacement();
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::BeforeBarChange()
{
    // Each open frame keeps its fractions of the free area while the area changes.
    for (QMdiSubWindow* w : m_pMdi->subWindowList())
        if (auto* frame = dynamic_cast<CChildFrame*>(w))
            frame->StorePlacement();
}

// Activating the layout first makes the viewport take its new size, and only then are all windows
// laid out again to fit it.
void CMainFrame::AfterBarChange()
{
    if (layout())
        layout()->activate();
    m_app.RelayoutAllWindows(true, true);
}

// Flips the status bar, persists the new state in the setting and records its height, or 0 when
// hidden. Once the bar is shown again, the document refreshes the panes' contents.
void CMainFrame::ToggleStatusBar()
{
    BeforeBarChange();
    const bool show = statusBar()->isHidden();
    statusBar()->setVisible(show);
    m_app.IniAllgemeinStatusbar = show ? 1 : 0;
    m_nStatusBarHeight = show ? statusBar()->sizeHint().height() : 0;
    AfterBarChange();
    if (show && m_app.m_pDoc)
        m_app.m_pDoc->UpdateStatus();
}

void CMainFrame::ToggleNormalBar()
{
    BeforeBarChange();
    const bool show = m_pNormalBar->isHidden();
    m_pNormalBar->setVisible(show);
    m_app.IniAllgemeinToolbarNormal = show ? 1 : 0;
    m_nNormalBarHeight = show ? m_pNormalBar->sizeHint().height() : 0;
    AfterBarChange();
}

void CMainFrame::ToggleSchoolBar()
{
    BeforeBarChange();
    const bool show = m_pSchoolBar->isHidden();
    m_pSchoolBar->setVisible(show);
    m_app.IniAllgemeinToolbarSchule = show ? 1 : 0;
    m_nSchoolBarHeight = show ? m_pSchoolBar->sizeHint().height() : 0;
    AfterBarChange();
}

void CMainFrame::ToggleFirstToolBar()
{
    // The framework's plain toggle of the first bar: no setting, no height.
    m_pSchoolBar->setVisible(m_pSchoolBar->isHidden());
}

// Sets all three bars directly, without storing any setting and without re-placing the windows.
void CMainFrame::ShowBars(bool bNormal, bool bSchool, bool bStatus)
{
    m_pNormalBar->setVisible(bNormal);
    m_pSchoolBar->setVisible(bSchool);
    statusBar()->setVisible(bStatus);
    m_nNormalBarHeight = bNormal ? m_pNormalBar->sizeHint().height() : 0;
    m_nSchoolBarHeight = bSchool ? m_pSchoolBar->sizeHint().height() : 0;
    m_nStatusBarHeight = bStatus ? statusBar()->sizeHint().height() : 0;
    if (layout())
        layout()->activate();
}

QSize CMainFrame::FreeClientArea()
{
    // Activating the layout makes bar changes that are still pending count. The result is clamped
    // to at least 1 by 1, so a zero-height viewport reports a height of 1.
    if (layout())
        layout()->activate();
    const QSize s = m_pMdi->viewport()->size();
    return {std::max(s.width(), 1), std::max(s.height(), 1)};
}

WindowPlacement CMainFrame::CurrentPlacement() const
{
    // Begins from the stored main placement so that fields not set below keep their values. The
    // normal geometry is preferred, so a maximised window saves the rectangle it returns to. For
    // example, x 50 and width 800 give left 50 and right 850.
    WindowPlacement wp = m_app.m_wp[kPlaceMain];
    const QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
    wp.left = r.x();
    wp.top = r.y();
    wp.right = r.x() + r.width();
    wp.bottom = r.y() + r.height();
    wp.showCmd = isMaximized() ? kShowMaximised : isMinimized() ? kShowMinimised : kShowNormal;
    return wp;
}

void CMainFrame::PrepareForOpenGLViews()
{
    // A hidden OpenGL widget is enough: the window takes the surface kind of its children.
    // Only X11 recreates the window when its first OpenGL child comes (and the window
    // manager then forgets the maximised state); a Wayland compositor refuses the
    // early OpenGL surface of a window about to be maximised.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // The holder is owned by the frame and stays hidden.
    auto* holder = new QOpenGLWidget(this);
    holder->setObjectName(QStringLiteral("openGLSurfaceHolder"));
    holder->hide();
}

void CMainFrame::ApplyPlacement(const WindowPlacement& wp, bool bForceMaximised)
{
    const int w = wp.right - wp.left, h = wp.bottom - wp.top;
    // A rectangle smaller than 200 by 150, such as the 10 by 10 default, is replaced by a 1024 by
    // 700 size at an unchanged position. Maximised wins over minimised whenever bForceMaximised is
    // set.
    if (w >= 200 && h >= 150)
        setGeometry(wp.left, wp.top, w, h);
    else
        resize(1024, 700);   // the default placement is a 10 x 10 rectangle
    if (bForceMaximised || wp.showCmd == kShowMaximised)
        showMaximized();
    else if (wp.showCmd == kShowMinimised)
        showMinimized();
    else
        show();
}

void CMainFrame::OnStatusFFTPoints(int nPoints)
{
    // A count of 0 empties the pane.
    m_aPanes[kPaneFFT]->setText(nPoints ? QCoreApplication::translate("MainFrame", "FFT Punkte: %1").arg(nPoints) : QString());
}

void CMainFrame::OnStatusFileName(const QString& strFileName)
{
    // The name is cut after the last slash or backslash. For example, "C:\a\b.wav" shows as
    // "b.wav"; with no separator, -1 + 1 gives 0 and the whole name is shown.
    const int slash = std::max(strFileName.lastIndexOf('\\'), strFileName.lastIndexOf('/'));
    // The profile's word for "no file" stays in the profile; the pane says it in German.
    m_aPanes[kPaneFile]->setText(strFileName == CTonaroDoc::kNoFile ? QCoreApplication::translate("MainFrame", "Datei: keine ausgewählt")
                                                                    : QCoreApplication::translate("MainFrame", "Datei: ") + strFileName.mid(slash + 1));
}

void CMainFrame::OnStatusBits(int nBits, bool bFloat)
{
    QString text;
    // A bit depth of 0 empties the pane.
    if (nBits)
        text = bFloat ? QCoreApplication::translate("MainFrame", "Mono: %1-Bit Float").arg(nBits) : QCoreApplication::translate("MainFrame", "Mono: %1-Bit").arg(nBits);
    m_aPanes[kPaneBits]->setText(text);
}

void CMainFrame::OnStatusRate(int nRateHz)
{
    // 44100 Hz reads "44,1 kHz", 22050 Hz "22,05 kHz", 48000 Hz "48 kHz".
    m_aPanes[kPaneRate]->setText(nRateHz ? GermanNumber::Short(nRateHz / 1000.0, 8) + QStringLiteral(" kHz") : QString());
}

void CMainFrame::OnStatusListening()
{
    m_aPanes[kPaneListen]->setText(g_bListening ? QCoreApplication::translate("MainFrame", "Abhören läuft...") : QString());
}

void CMainFrame::OnStatusRecording()
{
    m_aPanes[kPaneRecord]->setText(g_bRecording ? QCoreApplication::translate("MainFrame", "Aufnahme läuft...") : QString());
}

void CMainFrame::OnStatusPlayPosition()
{
    const CTonaroDoc* doc = m_app.m_pDoc;
    if (g_bPlaying && doc && doc->m_nPlaySampleRate > 0) {
        // The position in tenths of a second is computed in 64 bits so that the multiplication by
        // 10 cannot overflow. For example, sample 1323000 at 44100 Hz gives 300 tenths, shown as
        // "Wiedergabe 0:30,0". After playback ends, the message is cleared once, and the flag
        // stops later ticks from clearing other messages.
        const int tenths = static_cast<int>(static_cast<int64_t>(doc->m_nPlayPos) * 10 / doc->m_nPlaySampleRate);
        statusBar()->showMessage(QCoreApplication::translate("MainFrame", "Wiedergabe %1:%2,%3")
                                     .arg(tenths / 600)
                                     .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
                                     .arg(tenths % 10));
        m_bPlayPositionShown = true;
    } else if (m_bPlayPositionShown) {
        statusBar()->clearMessage();
        m_bPlayPositionShown = false;
    }
}

QString CMainFrame::PaneText(int nPane) const
{
    // A pane number outside the table gives an empty string.
    return nPane >= 0 && nPane < kPaneCount ? m_aPanes[static_cast<std::size_t>(nPane)]->text() : QString();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // An MP3 conversion runs inside a command further down the stack: it is
    // cancelled, and the window closes once that command has returned.
    if (Converter::IsRunning()) {
        // The close is ignored and tried again every 50 ms until the conversion is no longer
        // running.
        Converter::CancelRunning();
        event->ignore();
        QTimer::singleShot(kCloseRetryMs, this, [this] { close(); });
        return;
    }
    // The application may veto the close, for example to ask about unsaved work; in that case the
    // window stays open.
    if (!m_app.QueryClose()) {
        event->ignore();
        return;
    }
    m_app.OnMainFrameClosing();
    // The placement is saved and the idle timer stopped before the base class lets the window
    // close.
    m_app.m_wp[kPlaceMain] = CurrentPlacement();
    m_pIdleTimer->stop();
    QMainWindow::closeEvent(event);
}
