// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The landscape as data: row points from a spectrum, the grid's size, and how
// rows enter, move back and drop out.
#include "Landscape.h"

#include "ScriptedUiServices.h"
#include "UiServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Magnitude spectrum of an N-point FFT (N/2 + 1 entries) with value v at every bin.
std::vector<double> Flat(int N, double v)
{
    return std::vector<double>(static_cast<size_t>(N / 2 + 1), v);
}

CFFT3DSettings LinearSettings(int nBreite, int nPrecision)
{
    CFFT3DSettings s;
    s.m_nBreite = nBreite;
    s.m_fEpsilon = static_cast<float>(nPrecision) * 0.01f;
    s.m_bIsFreqLinear = true;
    s.m_bIsAmpLinear = true;
    s.m_nBottomCutHz = 1;
    s.m_nTopCutkHz = 20;
    return s;
}

TEST(LandscapeRowTest, GridSizeFollowsWidthAndPrecision)
{
    // 44100 Hz, N = 8192, 1 Hz .. 20 kHz, linear axes.
    struct Case { int nBreite, nPrecision, P, R, nVertices, nFaces; };
    for (const Case& c : {Case{10, 1, 1858, 21, 39018, 74280}, Case{10, 2, 929, 43, 39947, 2 * 928 * 42},
                          Case{20, 1, 3715, 10, 37150, 2 * 3714 * 9}}) {
        ScriptedUiServices ui;
        SetUiServices(&ui);
        const CFFT3DSettings s = LinearSettings(c.nBreite, c.nPrecision);
        CLandscape landscape(s);
        landscape.AddSpectrumRow(Flat(8192, 0), 44100, 16);
        EXPECT_EQ(landscape.m_nRowPoints, c.P) << c.nBreite << "/" << c.nPrecision;
        EXPECT_EQ(landscape.Rows(), c.R);
        EXPECT_EQ(landscape.m_nNumVertices, c.nVertices);
        EXPECT_EQ(landscape.m_nNumFaces, static_cast<std::uint32_t>(c.nFaces));
        EXPECT_EQ(landscape.Indices().size(), 3 * static_cast<size_t>(c.nFaces));
        EXPECT_LE(landscape.Vertices().size(), static_cast<size_t>(CLandscape::kMaxVertices));
        SetUiServices(nullptr);
    }
}

TEST(LandscapeRowTest, RowHoldsTheBasePointAndEverySecondBin)
{
    const CFFT3DSettings s = LinearSettings(10, 1);
    std::vector<double> M = Flat(8192, 0);
    for (size_t i = 0; i < M.size(); ++i)
        M[i] = static_cast<double>(i);   // the height tells the bin
    const std::vector<RowPoint> row = LandscapeRow(M, s, 44100, 16);
    ASSERT_EQ(row.size(), 1858u);
    EXPECT_DOUBLE_EQ(row[0].X, -10.0);
    EXPECT_FLOAT_EQ(row[0].Z, 0.0f);
    // Bins 3, 5, 7, ..., 3715: 16 Hz, 26 Hz, 37 Hz, ..., 19998 Hz.
    auto bin = [](const RowPoint& p) { return static_cast<int>(std::lround(p.Z * 65536.0 / 60.0)); };
    EXPECT_EQ(bin(row[1]), 3);
    EXPECT_EQ(bin(row[2]), 5);
    EXPECT_EQ(bin(row[3]), 7);
    EXPECT_EQ(bin(row.back()), 3715);
    const double binHz = 22050.0 / 4096.0;
    EXPECT_EQ(std::trunc(binHz * 3), 16.0);
    EXPECT_EQ(std::trunc(binHz * 3715), 19998.0);
    // x runs from -B at the lower limit to at most +B.
    EXPECT_LE(row.back().X, 10.0);
    EXPECT_GT(row.back().X, 9.9);
    for (size_t i = 1; i < row.size(); ++i)
        EXPECT_GE(row[i].X - row[i - 1].X, 0.0099);
}

TEST(LandscapeRowTest, HeightScalesAndPrecisionZero)
{
    CFFT3DSettings s = LinearSettings(10, 0);
    // Precision 0 keeps every bin above the lower limit up to the upper one.
    EXPECT_EQ(LandscapeRow(Flat(8192, 0), s, 44100, 16).size(), 1u + 3715u);
    std::vector<double> M = Flat(1024, 0.0);
    M[100] = 1023.7;   // the integer part counts
    s.m_fEpsilon = 0.0f;
    s.m_bIsAmpLinear = true;
    const auto lin = LandscapeRow(M, s, 44100, 16);
    s.m_bIsAmpLinear = false;
    const auto log = LandscapeRow(M, s, 44100, 16);
    ASSERT_EQ(lin.size(), log.size());
    // Bin 100 is point 100 (bins 1 .. 99 are kept, bin 0 lies below 1 Hz).
    EXPECT_FLOAT_EQ(lin[100].Z, static_cast<float>(60.0 * 1023 / 65536));
    EXPECT_FLOAT_EQ(log[100].Z, static_cast<float>(4.0 * std::log(1024.0) / std::log(65536.0)));
    EXPECT_FLOAT_EQ(log[99].Z, 0.0f);
    // Too short a spectrum gives no row.
    EXPECT_TRUE(LandscapeRow({1, 2, 3}, s, 44100, 16).empty());
}

class LandscapeRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUiServices(&m_ui);
        m_settings = LinearSettings(10, 1);
        m_settings.m_fSchrittweite = 0.05f;
    }
    void TearDown() override { SetUiServices(nullptr); }
    // A spectrum of N = 8192 whose height is h at every bin.
    CLandscape::RowResult Add(CLandscape& l, double h) { return l.AddSpectrumRow(Flat(8192, h), 44100, 16); }
    static float HeightOfRow(const CLandscape& l, int r) { return l.Vertices()[static_cast<size_t>(r * l.m_nRowPoints + 1)].z; }

    ScriptedUiServices m_ui;
    CFFT3DSettings m_settings;
};

TEST_F(LandscapeRowsTest, FirstRowMakesAFlatGridAndLaterRowsEnterAtTheFront)
{
    CLandscape l(m_settings);
    EXPECT_EQ(Add(l, 1000), CLandscape::RowResult::ShownAgain);
    ASSERT_TRUE(l.HasMesh());
    EXPECT_EQ(l.m_nRowCount, 1);
    EXPECT_TRUE(l.Visible());
    const int P = l.m_nRowPoints, R = l.Rows();
    for (const LandscapeVertex& v : l.Vertices())
        EXPECT_EQ(v.z, 0.0f);   // flat: the first row is not written
    // Rows r lie at r x step - R x step / 2; x = -X, so the lowest frequency at +B.
    EXPECT_FLOAT_EQ(l.Vertices()[0].x, 10.0f);
    EXPECT_FLOAT_EQ(l.Vertices()[static_cast<size_t>(P)].y, 0.05f - R * 0.05f / 2);

    EXPECT_EQ(Add(l, 2000), CLandscape::RowResult::Written);
    EXPECT_EQ(l.m_nRowCount, 2);
    EXPECT_GT(HeightOfRow(l, 0), 0.0f);
    EXPECT_EQ(HeightOfRow(l, 1), 0.0f);
    const float h2000 = HeightOfRow(l, 0);
    EXPECT_EQ(Add(l, 4000), CLandscape::RowResult::Written);
    // The older row moved one back, its y one step further.
    EXPECT_FLOAT_EQ(HeightOfRow(l, 1), h2000);
    EXPECT_GT(HeightOfRow(l, 0), h2000);
    EXPECT_FLOAT_EQ(l.Vertices()[static_cast<size_t>(P + 1)].y, l.Vertices()[1].y + 0.05f);
    // Normals of the lit grid have unit length.
    const LandscapeVertex& v = l.Vertices()[static_cast<size_t>(P + 5)];
    EXPECT_NEAR(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz, 1.0f, 1e-4f);
}

TEST_F(LandscapeRowsTest, NormalsAfterManyRowsAreThoseOfTheWholeGrid)
{
    // Rows of varying height until the oldest have dropped out; then every
    // normal must be the area-weighted mean of the faces around its vertex,
    // worked out here over the whole grid.
    CLandscape l(m_settings);
    Add(l, 0);
    const int R = l.Rows();
    for (int i = 0; i < R + 5; ++i) {
        std::vector<double> spectrum = Flat(8192, 500.0);
        for (std::size_t k = 0; k < spectrum.size(); ++k)
            spectrum[k] = 3000.0 * (1.0 + std::sin(0.01 * static_cast<double>(k) * (i % 7 + 1)));
        l.AddSpectrumRow(spectrum, 44100, 16);
    }
    const auto& v = l.Vertices();
    const auto& idx = l.Indices();
    std::vector<double> sum(3 * v.size(), 0.0);
    for (std::size_t f = 0; f + 2 < idx.size(); f += 3) {
        const LandscapeVertex &a = v[idx[f]], &b = v[idx[f + 1]], &c = v[idx[f + 2]];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
        const double n[3] = {uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx};
        for (std::uint32_t i : {idx[f], idx[f + 1], idx[f + 2]})
            for (int d = 0; d < 3; ++d)
                sum[3 * i + d] += n[d];
    }
    int nWrong = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double len = std::sqrt(sum[3 * i] * sum[3 * i] + sum[3 * i + 1] * sum[3 * i + 1] +
                                     sum[3 * i + 2] * sum[3 * i + 2]);
        if (len == 0.0)
            continue;
        nWrong += std::abs(v[i].nx - sum[3 * i] / len) > 1e-3 || std::abs(v[i].ny - sum[3 * i + 1] / len) > 1e-3 ||
                  std::abs(v[i].nz - sum[3 * i + 2] / len) > 1e-3;
    }
    EXPECT_EQ(nWrong, 0);
}

TEST_F(LandscapeRowsTest, RowCountWrapsAndTheOldestRowDropsOut)
{
    CLandscape l(m_settings);
    Add(l, 0);
    const int R = l.Rows();
    for (int i = 1; i <= R - 2; ++i)
        Add(l, 100.0 * i);
    EXPECT_EQ(l.m_nRowCount, R - 1);
    Add(l, 9000);   // count reaches R: back to 0, then 1, still visible
    EXPECT_EQ(l.m_nRowCount, 1);
    EXPECT_TRUE(l.Visible());
    // R - 1 rows written: the back row is still the flat one of the new grid.
    EXPECT_FLOAT_EQ(HeightOfRow(l, R - 1), 0.0f);
    Add(l, 9500);
    // R rows fill the grid: the oldest is the first written row, 100.
    EXPECT_FLOAT_EQ(HeightOfRow(l, R - 1), 60.0f * 100 / 65536);
    Add(l, 9700);
    // One more and it drops out of the back; 200 is the oldest now.
    EXPECT_FLOAT_EQ(HeightOfRow(l, R - 1), 60.0f * 200 / 65536);
    EXPECT_FLOAT_EQ(HeightOfRow(l, 0), 60.0f * 9700 / 65536);
}

TEST_F(LandscapeRowsTest, HiddenLandscapeShowsTheOldGridWithoutWritingTheRow)
{
    CLandscape l(m_settings);
    Add(l, 0);
    Add(l, 1000);
    const float before = HeightOfRow(l, 0);
    // "Lin"/"Log" of the amplitude: hidden until the next row, which is not written.
    l.Hide();
    EXPECT_FALSE(l.Visible());
    m_settings.m_bIsAmpLinear = false;
    EXPECT_EQ(Add(l, 1000), CLandscape::RowResult::ShownAgain);
    EXPECT_TRUE(l.Visible());
    EXPECT_FLOAT_EQ(HeightOfRow(l, 0), before);
    // Rows written afterwards use the new scale.
    Add(l, 1000);
    EXPECT_FLOAT_EQ(HeightOfRow(l, 0), static_cast<float>(4.0 * std::log(1001.0) / std::log(65536.0)));
    EXPECT_FLOAT_EQ(HeightOfRow(l, 1), before);
}

TEST_F(LandscapeRowsTest, NewGridOnRequestAndColourOnlyForLaterRows)
{
    m_settings.m_bIsBunt = false;
    CLandscape l(m_settings);
    l.SetDataColour(0xFF00FF00u);
    Add(l, 0);
    Add(l, 100);
    // "Bunt" colours only rows written afterwards.
    m_settings.m_bIsBunt = true;
    Add(l, 100);
    EXPECT_NE(l.Vertices()[1].colour, 0xFF00FF00u);
    EXPECT_EQ(l.Vertices()[static_cast<size_t>(l.m_nRowPoints + 1)].colour, 0xFF00FF00u);
    // "Breite": a new flat grid of the new width from the next row.
    m_settings.m_nBreite = 5;
    l.RequestNewMesh();
    l.Hide();
    Add(l, 500);
    EXPECT_FLOAT_EQ(l.Vertices()[0].x, 5.0f);
    for (const LandscapeVertex& v : l.Vertices())
        EXPECT_EQ(v.z, 0.0f);
}

TEST_F(LandscapeRowsTest, RowsThatCannotMakeAGrid)
{
    CLandscape l(m_settings);
    // A spectrum of 3 entries: the counts become 0 and nothing is drawn.
    EXPECT_EQ(l.AddSpectrumRow({5, 5, 5}, 44100, 16), CLandscape::RowResult::TooShort);
    EXPECT_EQ(l.m_nNumFaces, 0u);
    EXPECT_FALSE(l.Visible());
    // Limits that leave no bin.
    m_settings.m_nTopCutkHz = 0;
    EXPECT_EQ(Add(l, 10), CLandscape::RowResult::NoBins);
    EXPECT_FALSE(l.Visible());
    EXPECT_TRUE(m_ui.MessageTexts().isEmpty());
    // More than 20000 points a row leave no triangle: the grid cannot be made.
    m_settings.m_nTopCutkHz = 20;
    m_settings.m_fEpsilon = 0.0f;
    EXPECT_EQ(l.AddSpectrumRow(Flat(65536, 1), 44100, 16), CLandscape::RowResult::MeshFailed);
    EXPECT_TRUE(l.m_bMeshFailed);
    EXPECT_FALSE(l.Visible());
    // Nothing is written until a grid exists again.
    EXPECT_EQ(l.AddSpectrumRow(Flat(65536, 1), 44100, 16), CLandscape::RowResult::ShownAgain);
    EXPECT_FALSE(l.Visible());
}

TEST_F(LandscapeRowsTest, RowOfAnotherLengthGetsAGridOfItsOwn)
{
    CLandscape l(m_settings);
    Add(l, 0);
    Add(l, 100);
    // The sample rate changed between live rows: never written into the old grid.
    l.AddSpectrumRow(Flat(8192, 100), 22050, 16);
    EXPECT_EQ(static_cast<int>(l.Vertices().size()), l.m_nNumVertices);
    EXPECT_EQ(l.Vertices().size() % static_cast<size_t>(l.m_nRowPoints), 0u);
}

} // namespace
