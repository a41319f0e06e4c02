// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Landscape.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

// Builds one row: a base point at X = -B with height 0, then one point per kept bin with X rising
// with frequency, so the row is never empty once K exceeds 3, and a row of one point means no bin
// passed the limits.
std::vector<RowPoint> LandscapeRow(const std::vector<double>& M, const CFFT3DSettings& s, int nSampleRate,
                                   int nBitsPerSample)
{
    std::vector<RowPoint> row;
    const int K = static_cast<int>(M.size());
    if (K - 1 <= 2)
        return row;
    const double ref = std::pow(2.0, nBitsPerSample);
    const double topHz = s.m_nTopCutkHz * 1000.0;
    // b is where the lower limit falls on the same 0 .. 1 scale as u below, linear or logarithmic
    // to the base of the upper limit.
    const double b = s.m_bIsFreqLinear ? s.m_nBottomCutHz / topHz : std::log(s.m_nBottomCutHz) / std::log(topHz);
    const double B = s.m_nBreite;
    const double eps = s.m_fEpsilon;
    row.push_back({-B, 0.0f});
    double lastX = -B;
    // The sample rate is halved in integers; 44100 Hz and K = 1025 give 22050 / 1024 ≈ 21.533 Hz
    // per bin.
    const double binHz = static_cast<double>(nSampleRate / 2) / (K - 1);
    for (int i = 0; i <= K - 2; ++i) {
        const double f = std::trunc(binHz * i);
        if (f <= s.m_nBottomCutHz)
            continue;
        // Example, linear, limits 100 Hz and 10 kHz, B = 10: bin 10 gives f = 215, u = 0.0215, u1
        // = (0.0215 - 0.01) / 0.99 ≈ 0.0116 and X ≈ -9.77.
        const double u = s.m_bIsFreqLinear ? f / topHz : std::log(f) / std::log(topHz);
        const double u1 = (u - b) / (1.0 - b);
        const double X = 2.0 * B * u1 - B;
        // A bin is dropped when it lies above the upper limit (u1 > 1) or less than epsilon past
        // the last kept point, which thins bins that crowd together on the axis.
        if (!(X - lastX >= eps && u1 <= 1.0))
            continue;
        lastX = X;
        const double a = std::trunc(M[static_cast<size_t>(i)]);
        // Linear: 60 × a / 2^bits, so a = 32768 at 16 bits gives 30; logarithmic: 4 × log(a + 1) /
        // log(2^bits), so a = 0 gives 0 and a = 65535 gives 4.
        const double Z = s.m_bIsAmpLinear ? 60.0 * a / ref : 4.0 * std::log(a + 1.0) / std::log(ref);
        row.push_back({X, static_cast<float>(Z)});
    }
    return row;
}

void CLandscape::Clear()
{
    m_bNeedMesh = true;
    m_nNumVertices = 0;
    m_nNumFaces = 0;
    m_nRowCount = 0;
}

D3DColour CLandscape::ColourOfColumn(int c, int nPoints) const
{
    if (!m_settings.m_bIsBunt)
        return m_d3dclrData;
    // Column c of P takes ramp index trunc(c / P × 1663); c = 100 of P = 201 gives 827.
    return RampColour(static_cast<int>(static_cast<double>(c) / nPoints * 1663.0));
}

CLandscape::RowResult CLandscape::AddSpectrumRow(const std::vector<double>& M, int nSampleRate, int nBitsPerSample)
{
    const std::vector<RowPoint> row = LandscapeRow(M, m_settings, nSampleRate, nBitsPerSample);
    // Only K ≤ 3 empties the row; all counts drop, so the landscape stays hidden until a longer
    // spectrum comes.
    if (row.empty()) {
        m_nNumVertices = 0;
        m_nNumFaces = 0;
        m_nRowCount = 0;
        m_bNeedMesh = true;
        return RowResult::TooShort;
    }
    const int P = static_cast<int>(row.size());
    if (P < 2) {
        // Limits that leave no bin (an upper limit of 0 kHz, a lower one above
        // the upper): nothing to draw, and no grid of a single column.
        m_nNumVertices = 0;
        m_nNumFaces = 0;
        m_nRowCount = 0;
        m_bNeedMesh = true;
        return RowResult::NoBins;
    }
    // Rounding down keeps P × R within kMaxVertices: P = 201 gives R = 199, 39999 vertices and 2 ×
    // 200 × 198 = 79200 faces; a P above 40000 gives R = 0, no faces, and the grid cannot be made.
    const int R = kMaxVertices / P;
    m_nRowPoints = P;
    m_nRows = R;
    m_nNumVertices = P * R;
    m_nNumFaces = R > 0 ? static_cast<std::uint32_t>(2 * (P - 1) * (R - 1)) : 0u;
    // A row of another length than the grid (the sample rate changed) gets a grid of its own.
    if (HasMesh() && P != m_nMeshRowPoints)
        m_bNeedMesh = true;

    RowResult result = RowResult::ShownAgain;
    // The flag is cleared before the attempt, so a failed grid is not retried by later rows:
    // HasMesh stays false, the length check above cannot set the flag, and only RequestNewMesh or
    // Clear can.
    if (m_bNeedMesh) {
        m_bNeedMesh = false;
        if (!CreateLandscapeMesh(row))
            result = RowResult::MeshFailed;
    }
    // Writing needs a count above 0, so the first row after Hide, Clear or a too short spectrum
    // only sets the count to 1 below and leaves the grid as it is.
    if (m_nRowCount > 0 && m_nNumFaces > 0 && HasMesh()) {
        // Every row moves one back; the oldest drops out; the new row enters at the front.
        const float step = m_settings.m_fSchrittweite;
        std::memmove(m_aVertices.data() + P, m_aVertices.data(),
                     sizeof(LandscapeVertex) * static_cast<size_t>(m_nNumVertices - P));
        // Each moved row gets one more step in y, so row r keeps y = r × step - R × step / 2 as
        // CreateLandscapeMesh laid it out, and the front position y0 is free for the new row.
        for (size_t v = static_cast<size_t>(P); v < m_aVertices.size(); ++v)
            m_aVertices[v].y += step;
        const float y0 = -static_cast<float>(R) * step / 2.0f;
        for (int c = 0; c < P; ++c) {
            LandscapeVertex& v = m_aVertices[static_cast<size_t>(c)];
            // X is negated, so the lower frequency limit lies at x = +B.
            v.x = static_cast<float>(-row[static_cast<size_t>(c)].X);
            v.y = y0;
            v.z = row[static_cast<size_t>(c)].Z;
            v.fPointSize = 0.5f;
            v.colour = ColourOfColumn(c, P);
        }
        // Moving every row back keeps the normals of the rows in between; only
        // the new row, the one behind it and the new last row change.
        ComputeNormals(0, 1);
        // The new last row, formerly row R - 2, has normals averaged over faces on both sides; now
        // it has faces on one side only.
        ComputeNormals(R - 1, R - 1);
        ++m_nVertexVersion;
        // The count runs 1 .. R - 1: reaching R wraps it to 0, which the check below turns back to
        // 1.
        ++m_nRowCount;
        if (m_nRowCount >= R)
            m_nRowCount = 0;
        result = RowResult::Written;
    }
    if (m_nRowCount == 0)
        m_nRowCount = 1;
    return result;
}

bool CLandscape::CreateLandscapeMesh(const std::vector<RowPoint>& row)
{
    m_aVertices.clear();
    m_aIndices.clear();
    m_nMeshRowPoints = 0;
    // Both versions rise before any check, so the view uploads the emptied arrays even when the
    // grid fails.
    ++m_nVertexVersion;
    ++m_nIndexVersion;
    const int P = m_nRowPoints;
    const int R = m_nRows;
    // R ≤ 1 leaves no quad between rows.
    if (m_nNumFaces == 0 || m_nNumVertices <= 0) {
        m_bMeshFailed = true;
        return false;
    }
    const float step = m_settings.m_fSchrittweite;
    m_aVertices.resize(static_cast<size_t>(m_nNumVertices));
    for (int v = 0; v < m_nNumVertices; ++v) {
        // Vertices lie row by row, v = r × P + c, flat at z = 0, rows one step apart in y and
        // centred on 0.
        const int r = v / P;
        const int c = v % P;
        LandscapeVertex& out = m_aVertices[static_cast<size_t>(v)];
        out.x = static_cast<float>(-row[static_cast<size_t>(c)].X);
        out.y = static_cast<float>(r) * step - static_cast<float>(R) * step / 2.0f;
        out.z = 0.0f;
        out.fPointSize = 0.5f;
        out.colour = ColourOfColumn(c, P);
    }
    m_aIndices.reserve(3 * static_cast<size_t>(m_nNumFaces));
    for (int r = 0; r <= R - 2; ++r) {
        for (int c = 0; c <= P - 2; ++c) {
            const auto a = static_cast<std::uint32_t>(r * P + c);
            const auto p = static_cast<std::uint32_t>(P);
            // Two triangles per quad with the same winding; for P = 3 the first quad gives 0, 1, 3
            // and 3, 1, 4.
            m_aIndices.insert(m_aIndices.end(), {a, a + 1, a + p, a + p, a + 1, a + p + 1});
        }
    }
    // Set only after success: ComputeNormals takes P from it, and AddSpectrumRow compares new rows
    // with it.
    m_nMeshRowPoints = P;
    ComputeNormals();
    return true;
}

void CLandscape::ComputeNormals()
{
    ComputeNormals(0, m_nRows - 1);
}

void CLandscape::ComputeNormals(int nFirstRow, int nLastRow)
{
    const int P = m_nMeshRowPoints;
    const int R = P > 0 ? static_cast<int>(m_aVertices.size()) / P : 0;
    nFirstRow = std::max(nFirstRow, 0);
    nLastRow = std::min(nLastRow, R - 1);
    if (P < 2 || R < 2 || nFirstRow > nLastRow)
        return;
    // The faces of the grid rows that touch these rows, in the order of the index list.
    const int nFirstQuadRow = std::max(nFirstRow - 1, 0);
    const int nLastQuadRow = std::min(nLastRow, R - 2);
    const std::size_t nBase = static_cast<std::size_t>(nFirstRow) * static_cast<std::size_t>(P);
    std::vector<glm::vec3> sum(static_cast<std::size_t>(nLastRow - nFirstRow + 1) * static_cast<std::size_t>(P),
                               glm::vec3(0.0f));
    auto pos = [this](std::uint32_t i) {
        const LandscapeVertex& v = m_aVertices[i];
        return glm::vec3(v.x, v.y, v.z);
    };
    // Faces of the outer quad rows also touch rows first - 1 and last + 1; their shares are
    // dropped, so those normals keep their values.
    auto add = [&](std::uint32_t i, const glm::vec3& n) {
        if (i >= nBase && i - nBase < sum.size())
            sum[i - nBase] += n;
    };
    const std::size_t nFacesPerRow = 6 * static_cast<std::size_t>(P - 1);
    const std::size_t nFrom = static_cast<std::size_t>(nFirstQuadRow) * nFacesPerRow;
    const std::size_t nTo = std::min(m_aIndices.size(), static_cast<std::size_t>(nLastQuadRow + 1) * nFacesPerRow);
    for (std::size_t f = nFrom; f + 2 < nTo; f += 3) {
        const std::uint32_t i0 = m_aIndices[f], i1 = m_aIndices[f + 1], i2 = m_aIndices[f + 2];
        const glm::vec3 p0 = pos(i0);
        // Face normal of the winding (v1 - v0) x (v2 - v0), weighted by the face's area.
        const glm::vec3 n = glm::cross(pos(i1) - p0, pos(i2) - p0);
        add(i0, n);
        add(i1, n);
        add(i2, n);
    }
    for (std::size_t k = 0; k < sum.size(); ++k) {
        const float len = glm::length(sum[k]);
        // On a flat grid with a positive step, the edges (-d, 0, 0) and (0, step, 0) give (0, 0,
        // -d × step), pointing to -z like this fallback for a zero sum.
        const glm::vec3 n = len > 0.0f ? sum[k] / len : glm::vec3(0.0f, 0.0f, -1.0f);
        LandscapeVertex& v = m_aVertices[nBase + k];
        v.nx = n.x;
        v.ny = n.y;
        v.nz = n.z;
    }
}
