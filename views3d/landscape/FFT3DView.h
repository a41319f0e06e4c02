// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D FFT window: a lit landscape of successive magnitude spectra (x
// frequency, y time with the newest row at the front edge, z amplitude),
// growing by one row per live block while listening or playing, or built
// from successive stretches of a new selection.  Drawn by the OpenGL host;
// its dialog bar sets axes, width, precision, fill and colours.
#pragma once

#include "D3DHost.h"
#include "DocView.h"
#include "FFT3DSettings.h"
#include "Landscape.h"
#include "ViewExport.h"

#include <QOpenGLBuffer>
#include <QPointer>

class CTonaroDoc;
class QAbstractButton;
class QSlider;
class QSpinBox;

class CFFT3DView : public D3DHost, public CDocView, public CExportableView {
public:
    CFFT3DView(CTonaroDoc* pDoc, QWidget* pParent);
    ~CFFT3DView() override;

    CTonaroDoc* GetDocument() const { return m_pDoc; }
    void OnUpdate(int nHint) override;
    bool OnHostCommand(int nId) override;

    // Hides the landscape, asks for a new grid at the next row, camera to its start, one frame.
    void ResetView();
    // Builds the landscape from the selection (the document's m_aSignal).
    void BuildLandscape();
    // "Alle Captures löschen".
    void OnDeleteCaptures();

    CFFT3DSettings& Settings() { return m_settings; }
    const CLandscape& Landscape() const { return m_landscape; }
    const QString& Status() const { return m_strStatus; }
    bool UpdatePending() const { return m_bUpdate; }
    const D3DMatrix& ViewMatrix() const { return m_matView; }
    const D3DMatrix& ProjectionMatrix() const { return m_matProj; }
    ColourRef DataColour() const { return m_clrData; }
    ColourRef BackColour() const { return m_clrBack; }
    ColourRef TextColour() const { return m_clrText; }

    // CExportableView
    ViewExportInfo ExportInfo() const override;
    CanvasSize PictureSize() const override;
    void DrawPicture(Canvas& dc, bool bCopy) override;

protected:
    void InitScene() override;
    void CreateResources() override;
    void ResetResources() override;
    void UpdateFrame() override;
    void DrawScene() override;
    void LoseResources() override;
    void DestroyResources() override;
    void FinalRelease() override;
    void OnHostFailed() override;
    HostKeys::DragKind DragKind() const override { return HostKeys::DragKind::Landscape; }
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Dialog bar
    void ConnectDialogBar(QWidget* pBar);
    void SyncControls();
    void ShowColourButtons();
    void OnDataColour();
    void OnBackColour();
    // A change that discards the landscape: the next row makes a new grid.
    void NewMeshChange(bool bUpdate);
    void Render();
    void Hide();

    // One row from spectrum; status and flags as the result asks.
    void AddRow(const std::vector<double>& spectrum);
    // The document's newest spectrum as a row, when it has the window's size.
    void AddLiveRow();
    void UploadMesh();
    void DrawLandscape();

    CTonaroDoc* m_pDoc;
    CFFT3DSettings m_settings;
    CLandscape m_landscape{m_settings};
    bool m_bUpdate = false;            // the next frame takes the document's spectrum as a row
    bool m_bBuilding = false;          // BuildLandscape runs
    bool m_bRestartBuild = false;      // a new selection arrived during a build
    bool m_bRemovedDuringBuild = false;   // the sound was removed during a build
    bool m_bInFrame = false;           // DrawScene runs
    std::uint64_t m_nLastLiveBlock = 0; // the document's block count at the last live row

    ColourRef m_clrData = MakeColour(255, 0, 0);
    ColourRef m_clrText = MakeColour(255, 255, 255);
    ColourRef m_clrBack = MakeColour(0, 0, 0);

    QOpenGLBuffer m_vbo{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_ibo{QOpenGLBuffer::IndexBuffer};
    unsigned m_nUploadedVertices = ~0u;   // model versions in the buffers
    unsigned m_nUploadedIndices = ~0u;

    QPointer<QWidget> m_pBar;          // dialog bar 166 (null without a frame)
};
