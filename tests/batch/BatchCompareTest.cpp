// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tonaro-batch spectrum with --average and --reference: the same table as the FFT window gives
// with "Mittelung über die Auswahl", the other sound held as comparison curve and the difference
// shown; the reference given as a sound or as a saved table.
#include "BatchFixture.h"
#include "FFTView.h"
#include "ReferenceTable.h"

#include <QHBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

TEST_F(BatchTest, AveragedSpectrumAgainstAReferenceIsTheWindowsComparison)
{
    // A flute-like tone: 523 Hz with a weak octave.
    const QString flute = Out(QStringLiteral("floete.wav"));
    WriteWave(flute, 30000, 1, [](int, int i) {
        return 8000.0 * std::sin(2 * M_PI * 523.0 * i / 44100.0) + 800.0 * std::sin(2 * M_PI * 1046.0 * i / 44100.0);
    });
    const BatchResult r = Run({"spectrum", m_strWave, "--fft-size", "2048", "--average", "--reference", flute, "-o",
                               Out("c.tsv")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();

    // The window: the flute's whole sound averaged and held, then the input's, with the difference.
    auto average = [this](CFFTView*) { m_doc->m_bAverageSelection = true; };
    m_strInput = flute;
    auto* fluteView = Window<CFFTView>(WindowKind::FFT, 2048, 0, 30000, {900, 500}, average);
    fluteView->OnHoldReference();
    const CReferenceCurve held = fluteView->Plot().References().At(0);
    EXPECT_EQ(held.m_strName, QStringLiteral("floete.wav 0:00,000–0:00,680 gemittelt"));
    m_strInput = m_strWave;
    auto* view = Window<CFFTView>(WindowKind::FFT, 2048, 0, 44100, {900, 500}, [&](CFFTView* v) {
        average(v);
        v->Plot().AddReference(held);
        v->Plot().SetDifferenceIndex(0);
    });
    EXPECT_EQ(m_doc->m_nAveragedBlocks, (44100 - 2048) / 1024 + 1);
    const QString table = Read(Out("c.tsv"));
    EXPECT_EQ(table, view->DataText());

    // Four columns: frequency, input, reference, input minus reference.
    const QStringList lines = table.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 1025);
    auto number = [](QString s) { return s.replace(u',', u'.').toDouble(); };
    for (const int k : {20, 24, 49, 500}) {   // 430 Hz, 517 Hz (the flute), 1055 Hz, 10.8 kHz
        const QStringList cells = lines[k + 1].split(u'\t');
        ASSERT_EQ(cells.size(), 4) << k;
        EXPECT_NEAR(number(cells[3]), number(cells[1]) - number(cells[2]), 1e-6) << k;
    }
    EXPECT_GT(number(lines[21].split(u'\t')[3]), 20.0) << "440 Hz is the input's, not the flute's";
    EXPECT_LT(number(lines[25].split(u'\t')[3]), -20.0) << "523 Hz is the flute's";

    // The same curve saved as a table gives the same columns (only the curve's name differs).
    QString strError;
    ASSERT_TRUE(ReferenceTable::Save(Out("floete.txt"), held, strError));
    const BatchResult t = Run({"spectrum", m_strWave, "--fft-size", "2048", "--average", "--reference",
                               Out("floete.txt"), "-o", Out("t.tsv")});
    ASSERT_EQ(t.nExit, 0) << t.strErr.toStdString();
    const QStringList fromTable = Read(Out("t.tsv")).split(QStringLiteral("\r\n"));
    EXPECT_EQ(fromTable.value(0), QStringLiteral("Frequenz[Hz]\tAmplitude[dB]\tfloete [dB]\tDifferenz zu floete [dB]"));
    // The table holds the curve to 10 digits, so the difference may differ in its last digit.
    const QStringList fromSound = table.split(QStringLiteral("\r\n"));
    ASSERT_EQ(fromTable.size(), fromSound.size());
    for (qsizetype i = 1; i + 1 < fromTable.size(); ++i) {
        const QStringList a = fromTable[i].split(u'\t'), b = fromSound[i].split(u'\t');
        ASSERT_EQ(a.size(), 4) << i;
        EXPECT_EQ(a.mid(0, 3), b.mid(0, 3)) << i;
        EXPECT_NEAR(number(a[3]), number(b[3]), 1e-6) << i;
    }

    // Wrong calls and unreadable references.
    struct Case { QStringList args; int nExit; const char* szMessage; };
    const Case cases[] = {
        {{"sonogram", m_strWave, "--average", "-o", Out("s.png")}, 1, "nur für spectrum"},
        {{"spectrum", m_strWave, "--every", "1s", "--reference", flute}, 1, "ohne --every"},
        {{"spectrum", m_strWave, "--reference", Out("fehlt.wav")}, 2, "fehlt.wav"},
        {{"spectrum", m_strWave, "--reference", Out("c.tsv"), "-o", Out("x.tsv")}, 0, ""},
    };
    QFile bad(Out("kaputt.tsv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("Frequenz[Hz]\tAmplitude[dB]\n10\t-3\nzehn\tdrei\n");
    bad.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const BatchResult e = Run(c.args);
        EXPECT_EQ(e.nExit, c.nExit);
        EXPECT_TRUE(e.strErr.contains(QString::fromUtf8(c.szMessage))) << e.strErr.toStdString();
    }
    const BatchResult damaged = Run({"spectrum", m_strWave, "--reference", Out("kaputt.tsv"), "-o", Out("y.tsv")});
    EXPECT_EQ(damaged.nExit, 2);
    EXPECT_TRUE(damaged.strErr.contains(QStringLiteral("Zeile 3"))) << damaged.strErr.toStdString();
    EXPECT_FALSE(QFile::exists(Out("y.tsv")));
}

// The FFT window with a flute-like tone held as comparison curve and a violin-like tone of the
// same pitch over it, with the difference below; into TONARO_SCREENSHOT_DIR when it is set (run
// under Xvfb to refresh docs/screenshots).
TEST_F(BatchTest, ScreenshotOfAViolinAgainstAFlute)
{
    const QString flute = Out(QStringLiteral("floete.wav"));
    const QString violin = Out(QStringLiteral("geige.wav"));
    // Flute: a nearly pure tone with a weak octave and fifth.  Violin: a sawtooth-like row of
    // twenty overtones falling by 1/h, with a slight vibrato.
    WriteWave(flute, 88200, 1, [](int, int i) {
        const double t = i / 44100.0;
        return 9000.0 * std::sin(2 * M_PI * 440.0 * t) + 1200.0 * std::sin(2 * M_PI * 880.0 * t) +
               400.0 * std::sin(2 * M_PI * 1320.0 * t) + 30.0 * std::sin(1234.5 * i * i);
    });
    WriteWave(violin, 88200, 1, [](int, int i) {
        const double t = i / 44100.0;
        const double phase = 2 * M_PI * (440.0 * t + 0.4 * std::sin(2 * M_PI * 5.5 * t));
        double v = 0.0;
        for (int h = 1; h <= 20; ++h)
            v += 6000.0 / h * std::sin(h * phase);
        return v;
    });
    auto average = [this](CFFTView*) { m_doc->m_bAverageSelection = true; };
    m_strInput = flute;
    auto* fluteView = Window<CFFTView>(WindowKind::FFT, 4096, 22050, 44100, {900, 500}, average);
    fluteView->OnHoldReference();
    const CReferenceCurve held = fluteView->Plot().References().At(0);
    m_strInput = violin;
    auto* view = Window<CFFTView>(WindowKind::FFT, 4096, 22050, 44100, {900, 500}, [&](CFFTView* v) {
        average(v);
        v->Plot().AddReference(held);
    });
    view->Plot().Settings().m_nDarstellung = 1;
    view->OnUpdate(kHintRefresh);   // the bar shows the averaging set after the window opened
    view->ShowDifference(true);
    QWidget* bar = m_frame->findChild<QWidget*>(QStringLiteral("c168"));
    ASSERT_NE(bar, nullptr);
    auto* layout = new QHBoxLayout(m_frame.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view, 1);
    layout->addWidget(bar);
    const QSize size(1200, std::max(720, m_frame->minimumSizeHint().height()));
    m_frame->resize(size);
    const QImage picture = m_frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), size);
    // The curve (and the difference line, in the same colour) made it into the picture.
    auto contains = [&picture](ColourRef clr) {
        const QRgb rgb = qRgb(GetRValue(clr), GetGValue(clr), GetBValue(clr));
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == rgb)
                    return true;
        return false;
    };
    EXPECT_TRUE(contains(CReferenceCurves::ColourOf(0)));
    QString out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
    if (out.isEmpty())
        out = m_dir.path();
    EXPECT_TRUE(picture.save(out + QStringLiteral("/fft-vergleich-geige-floete.png")));
}

} // namespace
