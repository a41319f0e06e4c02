// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the three finished plots with the dialog bar beside them: the
// Lyapunov spectrum of the Hénon map, the maximal exponent and the correlation
// dimension (with a fitted plateau) of the Lorenz system.  They go to
// TONARO_SCREENSHOT_DIR when it names a folder (run under Xvfb to refresh
// docs/screenshots), else into a temporary folder.
#include "AnalyseTestSupport.h"

#include "NonlinearPlots.h"

#include <QPixmap>
#include <QTemporaryDir>

TEST_F(AnalyseViewTest, ScreenshotsOfTheThreeFinishedPlots)
{
    QTemporaryDir temp;
    QString out = qEnvironmentVariable("TONARO_SCREENSHOT_DIR");
    if (out.isEmpty())
        out = temp.path();
    struct Shot {
        const char* file;
        int nKind;
        std::vector<double> series;
        std::vector<std::pair<int, const char*>> fields;
    };
    const std::vector<Shot> shots{
        {"analyse-spektrum-henon.png", 1160, HenonX(5000),
         {{1025, "5000"}, {1115, "6"}, {1114, "2"}, {1110, "1"}, {1118, "30"}, {1124, "1000"}}},
        {"analyse-maxlyapunov-lorenz.png", 1131, LorenzX(20000),
         {{1025, "20000"}, {1115, "5"}, {1114, "3"}, {1110, "10"}, {1120, "50"}, {1118, "3"}, {1116, "0,005"},
          {1126, "0,02"}, {1124, "2000"}}},
        {"analyse-korrelationsdimension-lorenz.png", 1132, LorenzX(20000),
         {{1025, "20000"}, {1115, "8"}, {1110, "10"}, {1118, "60"}, {1116, "0,001"}, {1126, "1"}, {1124, "2000"}}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        Select(shot.series);
        Click(shot.nKind);
        for (const auto& [nId, text] : shot.fields)
            Type(nId, QString::fromLatin1(text));
        Click(1133);
        ASSERT_TRUE(View()->Plot().Complete(View()->Settings().Kind()));
        if (shot.nKind == 1131) {
            // A measuring line along the straight rise of the middle dimension.
            const MaxExponentResult& r = View()->Plot().MaxExponent();
            const MaxExponentScales s = MaxExponentPlotScales(r, 800, 600);
            auto at = [&](std::uint32_t n) {
                return QPoint(static_cast<int>(n * s.m_nXStep + 40), static_cast<int>(std::fabs(r.Value(4, 1, n)) * s.m_dScaleY));
            };
            Mouse::Drag(View(), at(5), at(30));
        }
        if (shot.nKind == 1132) {
            const CorrDimResult& r = View()->Plot().CorrDim();
            Mouse::Click(View(), {CorrelationRadiusColumn(r, 800, 0.01), 100});
            Mouse::Click(View(), {CorrelationRadiusColumn(r, 800, 0.1), 100});
        }
        QApplication::processEvents();
        const QPixmap picture = m_frame->grab();
        EXPECT_TRUE(picture.save(out + QLatin1Char('/') + QString::fromLatin1(shot.file)));
    }
}
