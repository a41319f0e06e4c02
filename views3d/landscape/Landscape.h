// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The landscape of the 3D FFT window as data: successive magnitude spectra
// turned into rows of points (base point, frequency axis thinned by the
// precision) and kept in a triangle grid of at most 40000 vertices, newest row
// at index 0, with vertex normals.  No OpenGL here: the view uploads the grid.
#pragma once

#include "FFT3DSettings.h"
#include "RampColour.h"

#include <cstdint>
#include <vector>

// One grid vertex: position, normal, point size, colour word (32 bytes).
struct LandscapeVertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float fPointSize = 0.5f;
    D3DColour colour = 0;
};
static_assert(sizeof(LandscapeVertex) == 32);

// A point of a row: X from -B (lower limit) to at most +B, height Z.
struct RowPoint {
    double X = 0;
    float Z = 0;
};

// Points of one row made from spectrum M (K entries; the last is not used).
// Empty when K - 1 <= 2.
std::vector<RowPoint> LandscapeRow(const std::vector<double>& M, const CFFT3DSettings& s, int nSampleRate,
                                   int nBitsPerSample);

class CLandscape {
public:
    static constexpr int kMaxVertices = 40000;

    // What a spectrum did to the landscape.
    enum class RowResult {
        Written,       // the row entered at the front
        ShownAgain,    // the row only made the landscape visible again (not written)
        TooShort,      // a spectrum of 3 entries or fewer: nothing is drawn
        NoBins,        // the frequency limits leave no bin: nothing is drawn
        MeshFailed,    // the grid could not be made (the view tells the user)
    };

    explicit CLandscape(const CFFT3DSettings& settings) : m_settings(settings) {}

    // Turns spectrum M into a row and, as the state allows, (re)makes the grid and writes the row.
    RowResult AddSpectrumRow(const std::vector<double>& M, int nSampleRate, int nBitsPerSample);

    // Colour word of rows when not "Bunt".
    void SetDataColour(D3DColour c) { m_d3dclrData = c; }
    // Hidden until the next row; that row only shows the grid again.
    void Hide() { m_nRowCount = 0; }
    // The next row makes a new flat grid.
    void RequestNewMesh() { m_bNeedMesh = true; }
    // All counts to zero and a new grid requested (start of a build from a selection).
    void Clear();
    // Drawn only while rows have been written or shown since the last hide.
    bool Visible() const { return m_nNumFaces > 0 && m_nRowCount >= 1 && HasMesh(); }
    bool HasMesh() const { return !m_aVertices.empty(); }
    int Rows() const { return m_nRows; }

    const std::vector<LandscapeVertex>& Vertices() const { return m_aVertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_aIndices; }
    // Changes whenever vertices (or indices) change, so the view knows what to upload.
    unsigned VertexVersion() const { return m_nVertexVersion; }
    unsigned IndexVersion() const { return m_nIndexVersion; }

    int m_nRowPoints = 0;          // P: points of one row, base point included
    int m_nNumVertices = 0;        // P x R
    std::uint32_t m_nNumFaces = 0; // 2 (P - 1)(R - 1)
    int m_nRowCount = 0;           // 0: hidden; 1 .. R - 1 rows written since the last reset
    bool m_bNeedMesh = true;
    bool m_bMeshFailed = false;

private:
    bool CreateLandscapeMesh(const std::vector<RowPoint>& row);
    D3DColour ColourOfColumn(int c, int nPoints) const;
    void ComputeNormals();
    // Normals of the vertices of grid rows nFirstRow .. nLastRow from the faces around them.
    void ComputeNormals(int nFirstRow, int nLastRow);

    const CFFT3DSettings& m_settings;
    D3DColour m_d3dclrData = 0xFFFF0000u;
    int m_nRows = 0;               // R of the counts
    int m_nMeshRowPoints = 0;      // P of the grid that exists
    std::vector<LandscapeVertex> m_aVertices;
    std::vector<std::uint32_t> m_aIndices;
    unsigned m_nVertexVersion = 0;
    unsigned m_nIndexVersion = 0;
};
