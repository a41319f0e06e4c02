// tonaro-batch against the windows: the table it writes is the window's data
// copy and the picture the window's saved picture, for the same file and
// parameters; bad input and unwritable output give their exit codes.
#include "DialogBars.h"
#include "FFTView.h"
#include "ProgramFlags.h"
#include "ProgramPaths.h"
#include "RecordingViewHost.h"
#include "ScriptedUiServices.h"
#include "SonoView.h"
#include "TonaroDoc.h"
#include "UiServices.h"
#include "ViewExport.h"
#include "ViewHost.h"
#include "WindowKinds.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

struct BatchResult {
    int nExit = -1;
    QString strErr;
};

// A mono 16-bit 44.1 kHz wave of two tones that change half way.
void WriteToneWave(const QString& path, int nSamples)
{
    QByteArray data;
    for (int i = 0; i < nSamples; ++i) {
        const double f = i < nSamples / 2 ? 440.0 : 660.0;
        const double v = 9000.0 * std::sin(2 * M_PI * f * i / 44100.0) + 3000.0 * std::sin(2 * M_PI * 3 * f * i / 44100.0);
        const auto s = static_cast<qint16>(std::lround(v));
        data.append(static_cast<char>(s & 0xFF)).append(static_cast<char>((s >> 8) & 0xFF));
    }
    auto le32 = [](quint32 v) {
        QByteArray b;
        for (int k = 0; k < 4; ++k)
            b.append(static_cast<char>((v >> (8 * k)) & 0xFF));
        return b;
    };
    auto le16 = [](quint16 v) {
        QByteArray b;
        b.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
        return b;
    };
    QByteArray file = "RIFF" + le32(36 + static_cast<quint32>(data.size())) + "WAVEfmt " + le32(16) + le16(1) +
                      le16(1) + le32(44100) + le32(88200) + le16(2) + le16(16) + "data" +
                      le32(static_cast<quint32>(data.size())) + data;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
}

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("TONARO_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
        qputenv("TONARO_SHARE", TONARO_SHIPPED_DIR);
        ProgramPaths::SeedProgramFolder();
        m_strWave = m_dir.filePath(QStringLiteral("ton.wav"));
        WriteToneWave(m_strWave, 44100);
        ResetProgramFlags();
        SetUiServices(&m_ui);
        SetViewHost(&m_host);
        m_host.m_settings.m_nProfileKind = kProfileStandard;
        ASSERT_TRUE(m_host.m_settings.ReadProfile());
    }
    void TearDown() override
    {
        m_frame.reset();
        m_doc.reset();
        SetViewHost(nullptr);
        SetUiServices(nullptr);
        ResetProgramFlags();
    }

    BatchResult Run(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(TONARO_BATCH_EXE), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }
    QString Out(const QString& name) const { return m_dir.filePath(name); }
    static QString Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The window of eKind as the user has it: the profile's settings, the FFT
    // size chosen, the file opened, then the stretch selected.
    template <class View>
    View* Window(WindowKind eKind, int nFft, long long nStart, long long nLength, QSize size = {900, 500})
    {
        m_doc = std::make_unique<CTonaroDoc>();
        m_doc->OnNewDocument();
        m_host.m_settings.IniDokumentNumFFTPoints = nFft;
        m_doc->m_nNumFFTPoints = nFft;
        EXPECT_EQ(m_doc->ReadWave(m_strWave), CTonaroDoc::kReadOk);
        m_frame = std::make_unique<QWidget>();
        CreateDialogBar(KindInfo(eKind).nDialogBar, m_frame.get());
        auto* view = new View(m_doc.get(), m_frame.get());
        view->resize(size);
        m_doc.get()->*KindInfo(eKind).pFrame = m_frame.get();
        m_doc->SelectRange(nStart, nStart + nLength);
        return view;
    }

    QTemporaryDir m_dir;
    QString m_strWave;
    ScriptedUiServices m_ui;
    RecordingViewHost m_host;
    std::unique_ptr<CTonaroDoc> m_doc;
    std::unique_ptr<QWidget> m_frame;
};

TEST_F(BatchTest, SpectrumTableIsTheFftWindowsDataCopy)
{
    struct Case { QStringList args; int nFft; long long nStart, nLength; };
    // Start and length in samples or in time; a length that is no power of two
    // gives the spectrum of the largest power of two in it, as a selection does.
    const Case cases[] = {
        {{"--fft-size", "4096", "--start", "1000"}, 4096, 1000, 4096},
        {{"--fft-size", "1024", "--start", "0.5s", "--length", "3000"}, 1024, 22050, 3000},
        {{"--fft-size", "2048", "--start", "30000ms", "--length", "250ms"}, 2048, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const BatchResult r = Run(QStringList{"spectrum", m_strWave, "-o", Out("s.tsv")} + c.args);
        if (c.nLength == 0) {
            // A start behind the end of the sound is a wrong call.
            EXPECT_EQ(r.nExit, 1);
            EXPECT_TRUE(r.strErr.contains(QStringLiteral("hinter dem Ende"))) << r.strErr.toStdString();
            continue;
        }
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        auto* view = Window<CFFTView>(WindowKind::FFT, c.nFft, c.nStart, c.nLength);
        const QString copy = view->DataText();
        EXPECT_GT(copy.count(QStringLiteral("\r\n")), 500);
        EXPECT_EQ(Read(Out("s.tsv")), copy);
    }
}

TEST_F(BatchTest, SpectraEverySecondAreColumnsOfSingleSpectra)
{
    WriteToneWave(m_strWave, 3 * 44100 + 100);
    const BatchResult r = Run({"spectrum", m_strWave, "--every", "1s", "--fft-size", "1024", "-q"});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    QProcess p;
    p.start(QStringLiteral(TONARO_BATCH_EXE), {"spectrum", m_strWave, "--every", "1s", "--fft-size", "1024"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 513 + 1);
    EXPECT_EQ(rows[0], QStringLiteral("Frequenz[Hz]\tAmplitude[dB] ab 0 ms\tAmplitude[dB] ab 1000 ms\t"
                                      "Amplitude[dB] ab 2000 ms"));
    // Column 3 is the spectrum from second 2 on.
    auto* view = Window<CFFTView>(WindowKind::FFT, 1024, 2 * 44100, 1024);
    const QStringList single = view->DataText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(single.size(), rows.size());
    for (qsizetype i = 1; i < rows.size(); i += 37) {
        const QStringList cells = rows[i].split(u'\t');
        ASSERT_EQ(cells.size(), 4);
        EXPECT_EQ(cells[0] + u'\t' + cells[3], single[i]);
    }
}

TEST_F(BatchTest, SonogramPictureIsTheWindowsSavedPicture)
{
    const BatchResult r = Run({"sonogram", m_strWave, "--fft-size", "1024", "--width", "700", "--height", "400",
                               "-o", Out("sono.png")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    auto* view = Window<CSonoView>(WindowKind::Sono, 1024, 0, 44100, {700, 400});
    ASSERT_TRUE(ViewExport::WritePicture(*view, Out("window.png"), ViewExport::PictureFormat::Png));
    const QImage batch = QImage(Out("sono.png")).convertToFormat(QImage::Format_RGB32);
    const QImage window = QImage(Out("window.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(batch.size(), QSize(700, 400));
    EXPECT_TRUE(batch == window);
    // The picture shows the two tones, not an empty sonogram.
    EXPECT_GT(window.convertToFormat(QImage::Format_Indexed8).colorCount(), 8);
}

TEST_F(BatchTest, ExitCodesSayWhatFailed)
{
    QFile bad(Out("kaputt.wav"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("kein RIFF, nur Text");
    bad.close();
    struct Case { QStringList args; int nExit; const char* szMessage; };
    const Case cases[] = {
        {{"spectrum"}, 1, "Eingabedatei"},
        {{"spektral", m_strWave}, 1, "Unbekannte Auswertung"},
        {{"spectrum", m_strWave, "--fft-size", "1000"}, 1, "--fft-size"},
        {{"spectrum", m_strWave, "--profile", "Gibtsnicht"}, 1, "Profil"},
        {{"sonogram", m_strWave, "-o", Out("sono.tsv")}, 1, "Bilddatei"},
        {{"spectrum", Out("fehlt.wav")}, 2, "ist keine lesbare Wavedatei"},
        {{"spectrum", Out("kaputt.wav")}, 2, "ist keine lesbare Wavedatei"},
        {{"spectrum", Out("kaputt.ogg")}, 2, ""},
        {{"spectrum", m_strWave, "-o", Out("fehlt/s.tsv")}, 4, "konnte nicht geschrieben werden"},
        {{"sonogram", m_strWave, "-o", Out("fehlt/s.png")}, 4, "konnte nicht geschrieben werden"},
    };
    QFile::copy(Out("kaputt.wav"), Out("kaputt.ogg"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const BatchResult r = Run(c.args);
        EXPECT_EQ(r.nExit, c.nExit);
        EXPECT_TRUE(r.strErr.contains(QString::fromUtf8(c.szMessage))) << r.strErr.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Out("sono.tsv")));
}

} // namespace
