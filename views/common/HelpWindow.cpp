// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpWindow.h"

#include "InterfaceLanguage.h"
#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <QVBoxLayout>

namespace {
// Each entry pairs a page path, relative to the help folder, with an untranslated title marked by
// QT_TRANSLATE_NOOP; Title translates it when it is needed.
struct ContentsEntry {
    const char* m_pszPage;
    const char* m_pszTitle;
};
// Order of the contents pane.
const ContentsEntry kContents[] = {
    {"html/Vorwort.html", QT_TRANSLATE_NOOP("HelpWindow", "Vorwort")},
    {"html/Hauptfenster.html", QT_TRANSLATE_NOOP("HelpWindow", "Hauptfenster: Übersicht und Waveansicht")},
    {"html/Fouriertransformationsdarstellung.html", QT_TRANSLATE_NOOP("HelpWindow", "FFT")},
    {"html/Sonogrammdarstellung.html", QT_TRANSLATE_NOOP("HelpWindow", "Sonogramm")},
    {"html/Zeitreihendarstellung.html", QT_TRANSLATE_NOOP("HelpWindow", "Zeitreihe")},
    {"html/Zeitreihenanalysefenster.html", QT_TRANSLATE_NOOP("HelpWindow", "Zeitreihenanalyse")},
    {"html/Waveletanalyse.html", QT_TRANSLATE_NOOP("HelpWindow", "Waveletanalyse")},
    {"html/NotenbildundObertonspektrum.html", QT_TRANSLATE_NOOP("HelpWindow", "Notenbild und Obertonspektrum")},
    {"html/DreidimensionaleFouriertransformationsdarstellung.html", QT_TRANSLATE_NOOP("HelpWindow", "3D FFT")},
    {"html/Rekonstruktionsfenster.html", QT_TRANSLATE_NOOP("HelpWindow", "3D Rekonstruktion")},
};

// The QPointer becomes null if the window is ever destroyed, and Help::Window then builds a new
// one.
QPointer<CHelpWindow> g_pHelpWindow;

// English pages have the German pages' names and stand in the folder "en".
const QString kEnglishFolder = QStringLiteral("en/");

// The title is translated at call time, so it follows whatever interface language is active then.
QString Title(const ContentsEntry& e)
{
    return QCoreApplication::translate("HelpWindow", e.m_pszTitle);
}
} // namespace

CHelpWindow::CHelpWindow(const QString& strFolder, QWidget* pParent) : QWidget(pParent, Qt::Window), m_strFolder(strFolder)
{
    setObjectName(QStringLiteral("TonaroHelp"));
    setWindowTitle(QCoreApplication::translate("HelpWindow", "Tonaro Hilfe"));
    // An open help window must not keep the program running after the main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 650);
    m_pBrowser = new QTextBrowser;
    // The search path lets relative links and images inside the pages resolve against the help
    // folder.
    m_pBrowser->setSearchPaths({m_strFolder});
    m_pBrowser->setOpenExternalLinks(true);

    m_pPanes = new QTabWidget;
    m_pContents = new QListWidget;
    for (const ContentsEntry& e : kContents) {
        // The check uses the resolved path, so an entry appears when either its English or its
        // German page exists, and it is left out when neither does.
        if (!QFileInfo::exists(PagePath(QLatin1String(e.m_pszPage))))
            continue;
        auto* item = new QListWidgetItem(Title(e), m_pContents);
        // The item stores the language-neutral page key such as "html/FFT.html", not the resolved
        // file; ShowPage resolves it again when the item is opened.
        item->setData(Qt::UserRole, QString::fromLatin1(e.m_pszPage));
    }
    auto* indexPane = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPane);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    m_pIndexFilter = new QLineEdit;
    m_pIndexFilter->setPlaceholderText(QCoreApplication::translate("HelpWindow", "Suchwort eingeben"));
    m_pIndex = new QListWidget;
    indexLayout->addWidget(m_pIndexFilter);
    indexLayout->addWidget(m_pIndex);
    // FillIndex needs m_pIndex, so it must run after the list is created.
    FillIndex();
    m_pPanes->addTab(m_pContents, QCoreApplication::translate("HelpWindow", "Inhalt"));
    m_pPanes->addTab(indexPane, QCoreApplication::translate("HelpWindow", "Index"));

    // Both single clicks and activation (Enter, double click) open a page; each handler reads the
    // page key from the item's UserRole.
    auto open = [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); };
    connect(m_pContents, &QListWidget::itemActivated, this, open);
    connect(m_pContents, &QListWidget::itemClicked, this, open);
    connect(m_pIndex, &QListWidget::itemActivated, this, open);
    connect(m_pIndex, &QListWidget::itemClicked, this, open);
    connect(m_pIndexFilter, &QLineEdit::textChanged, this, [this](const QString& t) { FilterIndex(t); });

    auto* splitter = new QSplitter;
    splitter->addWidget(m_pPanes);
    splitter->addWidget(m_pBrowser);
    // Stretch factor 1 on the browser gives it any extra width when the window grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({250, 650});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

void CHelpWindow::FillIndex()
{
    // Keywords come from each page's <meta name="keywords" content="a, b, c">.
    static const QRegularExpression meta(QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    struct Entry {
        QString word;
        QString page;
        QString title;
    };
    QList<Entry> entries;
    for (const ContentsEntry& e : kContents) {
        QFile file(PagePath(QLatin1String(e.m_pszPage)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Only the first 64 KiB of a page is read, so the keywords meta tag must appear within
        // that part. PagePath picks the file, so an English interface indexes English keywords
        // wherever an English page exists.
        const QString html = QString::fromUtf8(file.read(64 * 1024));
        const QRegularExpressionMatch m = meta.match(html);
        if (!m.hasMatch())
            continue;
        // SkipEmptyParts drops the empty piece left by a trailing comma; each word is trimmed
        // after splitting.
        for (const QString& word : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            entries.append({word.trimmed(), QString::fromLatin1(e.m_pszPage), Title(e)});
    }
    // The stable sort keeps kContents order among equal words, so a word that several pages share
    // lists them in contents order. localeAwareCompare places umlauts by the user's locale.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return QString::localeAwareCompare(a.word, b.word) < 0;
    });
    // A word several pages share names the page behind each of its entries.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Equal words are adjacent after the sort, so checking both neighbours is enough. Example:
        // "Fenster" on two pages becomes "Fenster (FFT)" and "Fenster (Sonogramm)"; a word found
        // on only one page stays bare.
        const bool shared = (i > 0 && entries[i - 1].word == entries[i].word) ||
                            (i + 1 < entries.size() && entries[i + 1].word == entries[i].word);
        const QString text = shared ? QStringLiteral("%1 (%2)").arg(entries[i].word, entries[i].title) : entries[i].word;
        auto* item = new QListWidgetItem(text, m_pIndex);
        item->setData(Qt::UserRole, entries[i].page);
    }
}

void CHelpWindow::FilterIndex(const QString& text)
{
    for (int i = 0; i < m_pIndex->count(); ++i) {
        QListWidgetItem* item = m_pIndex->item(i);
        // The match is a case-insensitive prefix test on the shown text, so "fe" keeps "Fenster
        // (FFT)". An empty filter shows every item.
        item->setHidden(!text.isEmpty() && !item->text().startsWith(text, Qt::CaseInsensitive));
    }
}

QString CHelpWindow::PagePath(const QString& strPage) const
{
    // The English interface shows a page's English text where there is one.
    const QString english = m_strFolder + QLatin1Char('/') + kEnglishFolder + strPage;
    // Example: with folder "/p/help" and page "html/FFT.html", the English interface gets
    // "/p/help/en/html/FFT.html" if that file exists, and "/p/help/html/FFT.html" otherwise.
    if (InterfaceLanguage::IsEnglish() && QFileInfo::exists(english))
        return english;
    return m_strFolder + QLatin1Char('/') + strPage;
}

bool CHelpWindow::ShowPage(const QString& strPage)
{
    const QString path = PagePath(strPage);
    // A missing page leaves the window hidden and the current page unchanged.
    if (!QFileInfo::exists(path))
        return false;
    m_pBrowser->setSource(QUrl::fromLocalFile(path));
    show();
    raise();
    activateWindow();
    return true;
}

QString CHelpWindow::CurrentPage() const
{
    const QString local = m_pBrowser->source().toLocalFile();
    const QString page = QDir(m_strFolder).relativeFilePath(local);
    // The "en/" prefix is stripped, so the result is the same key that ShowPage takes, whatever
    // the language.
    return page.startsWith(kEnglishFolder) ? page.mid(kEnglishFolder.size()) : page;
}

void CHelpWindow::ShowContentsPane()
{
    // Index 0 is the contents tab and index 1 the index tab, following the order of addTab in the
    // constructor.
    m_pPanes->setCurrentIndex(0);
    show();
}

void CHelpWindow::ShowIndexPane()
{
    m_pPanes->setCurrentIndex(1);
    m_pIndexFilter->setFocus();
    show();
}

namespace Help {

QString Folder()
{
    const QString own = ProgramPaths::InProgramFolder(QStringLiteral("help"));
    // Vorwort.html serves as the marker of a complete help folder. An empty result means neither
    // candidate exists.
    if (QFileInfo::exists(own + QStringLiteral("/html/Vorwort.html")))
        return own;
    const QString shipped = ProgramPaths::ShippedFolder();
    if (!shipped.isEmpty() && QFileInfo::exists(shipped + QStringLiteral("/help/html/Vorwort.html")))
        return shipped + QStringLiteral("/help");
    return {};
}

CHelpWindow* Window()
{
    if (!g_pHelpWindow) {
        const QString folder = Folder();
        if (folder.isEmpty())
            return nullptr;
        // The window has no parent, so it stays open on its own.
        g_pHelpWindow = new CHelpWindow(folder);
        // Closing therefore only hides the window; its page, pane and filter text remain for the
        // next call.
        g_pHelpWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return g_pHelpWindow;
}

bool ShowPage(const QString& strPage)
{
    // An empty key is rejected before the window is created.
    if (strPage.isEmpty())
        return false;
    CHelpWindow* w = Window();
    return w && w->ShowPage(strPage);
}

bool ShowContents()
{
    CHelpWindow* w = Window();
    if (!w)
        return false;
    w->ShowContentsPane();
    return w->ShowPage(QStringLiteral("html/Vorwort.html"));
}

bool ShowIndex()
{
    CHelpWindow* w = Window();
    if (!w)
        return false;
    // The page is shown first, because ShowPage activates the window; ShowIndexPane then moves the
    // focus into the filter field.
    const bool shown = w->ShowPage(QStringLiteral("html/Vorwort.html"));
    w->ShowIndexPane();
    return shown;
}

} // namespace Help
