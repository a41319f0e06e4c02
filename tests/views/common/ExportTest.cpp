// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The export services on the wave view: save dialog and the formats (the
// name's extension decides), pipes written into, the clipboard picture (EMF
// bytes and PNG), the data copy and its rules, and cancelled copies.
#include "EmfReader.h"
#include "FileSizeLimit.h"
#include "RecordingCanvas.h"
#include "TonaroView.h"
#include "ViewExport.h"
#include "ViewFixture.h"
#include "WriteProtection.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <thread>

namespace {

QString Description(const QString& title)
{
    return QStringLiteral("TONARO Soundanalyse") + QChar(0) + title + QChar(0) + QChar(0);
}

class ExportTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        Load(Pcm16(78000, [](int i) { return static_cast<int>(20000 * std::sin(i * 0.001)); }));
        m_view = std::make_unique<CTonaroView>(m_doc.get(), nullptr);
        m_view->resize(800, 300);
        m_view->SetZoomWindow({0, 0, 780, 0}, 780);
        RecordingCanvas dc({800, 300});
        m_view->Draw(dc);
    }
    void TearDown() override
    {
        m_view.reset();
        ViewTest::TearDown();
    }
    std::unique_ptr<CTonaroView> m_view;
    QTemporaryDir m_tmp;
};

// Every filter with a name whose extension matches it, names another format
// of ours, names none, or is one we do not write: the bytes on disk are
// always the format the file's name says.
TEST_F(ExportTest, TheNamesExtensionDecidesTheFormatAndAMissingOneIsTheFilters)
{
    struct Case {
        const char* m_pszTyped;    // what the user typed
        int m_nFilter;             // 1 EMF, 2 SVG, 3 PNG
        const char* m_pszWritten;  // the file that holds the picture
        const char* m_pszMagic;    // its first bytes, hex
    };
    const char* const kEmf = "01000000";
    const char* const kSvg = "3c3f786d6c";
    const char* const kPng = "89504e47";
    const Case cases[] = {
        {"a.emf", 1, "a.emf", kEmf},   {"b.svg", 2, "b.svg", kSvg},   {"c.png", 3, "c.png", kPng},
        {"d.png", 1, "d.png", kPng},   {"e.emf", 3, "e.emf", kEmf},   {"f.svg", 1, "f.svg", kSvg},
        {"g.emf", 2, "g.emf", kEmf},   {"h.png", 2, "h.png", kPng},   {"i.svg", 3, "i.svg", kSvg},
        {"j", 1, "j.emf", kEmf},       {"k", 2, "k.svg", kSvg},       {"l", 3, "l.png", kPng},
        {"M.PNG", 1, "M.PNG", kPng},   {"N.Emf", 3, "N.Emf", kEmf},   {"o.bmp", 1, "o.bmp", "424d"},
        {"p.jpeg", 2, "p.jpeg", "ffd8ff"},
        // A Windows metafile is not written: the name keeps its dot and gets the filter's extension.
        {"q.wmf", 1, "q.wmf.emf", kEmf}, {"r.wmf", 3, "r.wmf.png", kPng},
        {"Aufnahme 12.05", 2, "Aufnahme 12.05.svg", kSvg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_pszTyped << " filter " << c.m_nFilter);
        m_ui.QueueFile(m_tmp.filePath(c.m_pszTyped), c.m_nFilter);
        ASSERT_TRUE(ViewExport::SavePicture(*m_view));
        QFile f(m_tmp.filePath(c.m_pszWritten));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex(c.m_pszMagic))) << bytes.left(8).toHex().toStdString();
        if (c.m_pszMagic == kEmf) {
            EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));
        }
        EXPECT_EQ(QDir(m_tmp.path()).entryList(QDir::Files).size(), static_cast<qsizetype>(&c - cases + 1));
    }
    const auto dialogs = m_ui.CallsOf(UiCallKind::SaveFile);
    ASSERT_FALSE(dialogs.empty());
    const FileDialogRequest& r = dialogs[0].m_fileRequest;
    EXPECT_EQ(r.m_strTitle, "Speichert diese Waveansicht...");
    EXPECT_EQ(r.m_strFilter, "EMF - Enhanced Metafile|*.emf|SVG - Scalable Vector Graphics|*.svg|"
                             "PNG - Portable Network Graphics|*.png||");
    EXPECT_EQ(r.m_nFilterIndex, 1);
    EXPECT_EQ(r.m_strDefaultExt, ".emf");
    EXPECT_TRUE(m_ui.CallsOf(UiCallKind::MessageBox).empty());
}

// The dialog asked about the name as typed; a file under the name with the
// filter's extension added is asked about here before it is replaced.
TEST_F(ExportTest, AFileUnderTheCompletedNameIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString existing = m_tmp.filePath("bild.png");
    for (const int nAnswer : {IDNO, IDYES}) {
        SCOPED_TRACE(nAnswer);
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
        f.close();
        m_ui.ClearCalls();
        m_ui.QueueMessageAnswer(nAnswer);
        m_ui.QueueFile(m_tmp.filePath("bild"), 3);
        EXPECT_EQ(ViewExport::SavePicture(*m_view), nAnswer == IDYES);
        ASSERT_EQ(m_ui.CallsOf(UiCallKind::MessageBox).size(), 1u);
        EXPECT_TRUE(m_ui.MessageTexts().at(0).contains(existing));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().startsWith(QByteArray::fromHex("89504e47")), nAnswer == IDYES);
    }
}

// A named pipe is written into, not replaced: the reader gets the picture and
// the pipe stays a pipe.
TEST_F(ExportTest, APipeReceivesThePictureAndStaysAPipe)
{
    const QString pipe = m_tmp.filePath("rohr.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QByteArray received;
    std::thread reader([&] {
        QFile f(pipe);
        if (f.open(QIODevice::ReadOnly))
            received = f.readAll();
    });
    const bool bWritten = ViewExport::WritePicture(*m_view, pipe, ViewExport::PictureFormat::Png);
    reader.join();
    EXPECT_TRUE(bWritten);
    EXPECT_TRUE(received.startsWith(QByteArray::fromHex("89504e47")));
    EXPECT_EQ(QImage::fromData(received, "PNG").size(), QSize(800, 300));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QDir(m_tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"rohr.png"});
}

// A save into a full disk, a read-only folder or a folder that is gone says
// why in German, claims no success, and leaves the file that stood there
// (and the folder) exactly as they were, in every format.
TEST_F(ExportTest, AFailedSaveSaysWhyAndKeepsTheOldFile)
{
    enum class Place { Full, ReadOnly, Missing };
    struct Case {
        Place m_ePlace;
        int m_nFilter;
        const char* m_pszCause;
    };
    const Case cases[] = {{Place::Full, 1, "Die Datei ist zu groß."},
                          {Place::Full, 2, "Die Datei ist zu groß."},
                          {Place::Full, 3, "Die Datei ist zu groß."},
                          {Place::ReadOnly, 1, "Es fehlt die Schreibberechtigung."},
                          {Place::ReadOnly, 3, "Es fehlt die Schreibberechtigung."},
                          {Place::Missing, 2, "Der Ordner ist nicht vorhanden."}};
    const QByteArray old = "das alte Bild";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.m_ePlace) << " filter " << c.m_nFilter);
        QTemporaryDir folder;
        const QString path = c.m_ePlace == Place::Missing ? folder.filePath("fehlt/bild.emf") : folder.filePath("bild.emf");
        if (c.m_ePlace != Place::Missing) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        m_ui.ClearCalls();
        m_ui.QueueFile(path, c.m_nFilter);
        bool bSaved = true;
        if (c.m_ePlace == Place::Full) {
            FileSizeLimit limit(1024);   // every picture is larger
            bSaved = ViewExport::SavePicture(*m_view);
        } else if (c.m_ePlace == Place::ReadOnly) {
            WriteProtection protect(folder.path());
            bSaved = ViewExport::SavePicture(*m_view);
        } else {
            bSaved = ViewExport::SavePicture(*m_view);
        }
        EXPECT_FALSE(bSaved);
        const auto boxes = m_ui.CallsOf(UiCallKind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].m_strText, QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden. %2 Eine "
                                                     "schon vorhandene Datei dieses Namens bleibt unverändert.")
                                          .arg(path, QString::fromUtf8(c.m_pszCause)));
        EXPECT_EQ(boxes[0].m_eIcon, MsgIcon::Error);
        if (c.m_ePlace != Place::Missing) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), old);
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"bild.emf"});
        } else {
            EXPECT_TRUE(QDir(folder.path()).isEmpty());
        }
    }
}

TEST_F(ExportTest, CancelledSaveWritesNothing)
{
    m_ui.QueueFileCancel();
    EXPECT_FALSE(ViewExport::SavePicture(*m_view));
    EXPECT_TRUE(QDir(m_tmp.path()).isEmpty());
}

TEST_F(ExportTest, SavedMetafileCarriesTheTitleAndTheScreenWaveform)
{
    const QString path = m_tmp.filePath("wave.wmf");
    ASSERT_TRUE(ViewExport::WritePicture(*m_view, path, ViewExport::PictureFormat::Emf));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EmfReader reader;
    ASSERT_TRUE(reader.Read(f.readAll())) << reader.Error().toStdString();
    EXPECT_EQ(reader.Header().m_strDescription, Description("Wave Abbild"));

    RecordingCanvas screen({800, 300});
    m_view->Draw(screen);
    const std::vector<CanvasPoint> onScreen = screen.OfKind(CanvasRecordKind::Polyline).at(0).m_aPoints;
    bool found = false;
    for (const EmfRecordRef& r : reader.Records())
        if (reader.Points(r) == onScreen)
            found = true;
    EXPECT_TRUE(found) << "the metafile's polyline differs from the screen's";
}

TEST_F(ExportTest, ClipboardGetsTheMetafileAndAPicture)
{
    ASSERT_TRUE(ViewExport::CopyPicture(*m_view));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(ViewExport::kEmfMimeType));
    EmfReader reader;
    ASSERT_TRUE(reader.Read(data->data(ViewExport::kEmfMimeType))) << reader.Error().toStdString();
    EXPECT_EQ(reader.Header().m_strDescription, Description("View Abbild"));
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), QSize(800, 300));
}

// A window with numbers to give, for the data copy rules.
class DataWindow : public CExportableView {
public:
    ViewExportInfo ExportInfo() const override
    {
        ViewExportInfo info;
        info.m_strDataMessage = QStringLiteral("Daten kopiert.");
        return info;
    }
    CanvasSize PictureSize() const override { return {10, 10}; }
    void DrawPicture(Canvas&, bool) override {}
    QString DataText() override { return QStringLiteral("Frequenz[Hz]\tAmplitude[dB]\r\n1,5\t-3\r\n"); }
};

DataWindow& DataWindowRef()
{
    static DataWindow window;
    return window;
}

TEST_F(ExportTest, DataCopyGoesToTheClipboardExceptWhilePlaying)
{
    DataWindow window;
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    g_bPlaying = true;
    EXPECT_FALSE(ViewExport::CopyData(window));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty());

    g_bListening = true; // listening: the copy runs even while the flag says playing
    EXPECT_TRUE(ViewExport::CopyData(window));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), window.DataText());
    EXPECT_EQ(m_ui.MessageTexts(), QStringList{"Daten kopiert."});
    EXPECT_EQ(m_ui.WaitCursorDepth(), 0);
    // The wave view has no numbers to give.
    EXPECT_FALSE(ViewExport::CopyData(*m_view));
}

// Esc while a window makes its numbers or its picture (the long computations
// set g_bAbort) leaves whatever the clipboard held.
TEST_F(ExportTest, ACancelledCopyLeavesTheClipboardAsItWas)
{
    struct CancelledWindow : DataWindow {
        ViewExportInfo ExportInfo() const override
        {
            ViewExportInfo info = DataWindow::ExportInfo();
            info.m_strSaveTitle = QStringLiteral("Speichert...");
            return info;
        }
        void DrawPicture(Canvas&, bool) override { g_bAbort = true; }
        QString DataText() override
        {
            g_bAbort = true;
            return QStringLiteral("halb\r\n");
        }
    } window;
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    g_bAbort = true;   // left over from an earlier Esc: does not count
    EXPECT_TRUE(ViewExport::CopyData(DataWindowRef()));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), DataWindowRef().DataText());
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    m_ui.ClearCalls();
    EXPECT_FALSE(ViewExport::CopyData(window));
    EXPECT_FALSE(ViewExport::CopyPicture(window));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(ViewExport::kEmfMimeType));
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty());
}

TEST_F(ExportTest, SavedMetafileRendersInInkscape)
{
    // scripts/test installs Inkscape for this check.
    const QString inkscape = QStandardPaths::findExecutable(QStringLiteral("inkscape"));
    ASSERT_FALSE(inkscape.isEmpty()) << "inkscape is not installed";
    const QString emf = m_tmp.filePath("wave.emf");
    const QString png = m_tmp.filePath("wave.png");
    ASSERT_TRUE(ViewExport::WritePicture(*m_view, emf, ViewExport::PictureFormat::Emf));
    QProcess p;
    p.start(inkscape, {emf, QStringLiteral("--export-type=png"), QStringLiteral("--export-filename=") + png});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QImage rendered(png);
    ASSERT_FALSE(rendered.isNull()) << p.readAllStandardError().toStdString();
    // The waveform is red: the rendering must show red pixels along the sine.
    QImage screen(800, 300, QImage::Format_RGB32);
    m_view->render(&screen);
    const QImage scaled = rendered.scaled(800, 300).convertToFormat(QImage::Format_RGB32);
    int agree = 0;
    int red = 0;
    for (int x = 20; x < 780; x += 10)
        for (int y = 10; y < 290; ++y) {
            const QColor s = screen.pixelColor(x, y);
            if (s.red() > 200 && s.green() < 80) {
                ++red;
                for (int dy = -3; dy <= 3; ++dy) {
                    const QColor r = scaled.pixelColor(x, std::clamp(y + dy, 0, 299));
                    if (r.red() > 90 && r.red() > 2 * r.green()) {
                        ++agree;
                        break;
                    }
                }
            }
        }
    ASSERT_GT(red, 50);
    EXPECT_GT(agree, red * 8 / 10);
}

} // namespace
