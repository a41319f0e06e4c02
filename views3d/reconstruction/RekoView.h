// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D reconstruction window: the phase-space picture (y(t), y(t + Tau),
// y(t + 2 Tau)) of the selection, or of the newest capture block while
// listening, as points or a connected line inside three axes.  Drawn by the
// OpenGL host; its dialog bar sets the delay, the number of values, the
// point size and the colours, and shows the autocorrelation hint for Tau.
#pragma once

#include "D3DHost.h"
#include "DocView.h"
#include "RekoPoints.h"
#include "RekoSettings.h"
#include "ViewExport.h"

#include <QOpenGLBuffer>
#include <QPointer>

class CTonaroDoc;
class QLineEdit;

class CRekoView : public D3DHost, public CDocView, public CExportableView {
public:
    CRekoView(CTonaroDoc* pDoc, QWidget* pParent);
    ~CRekoView() override;

    CTonaroDoc* GetDocument() const { return m_pDoc; }
    void OnUpdate(int nHint) override;
    bool OnHostCommand(int nId) override;

    // Camera to its start and one frame (only when the host is ready).
    void ResetView();
    // Remakes the axes and the points from the document's signal.
    void BuildRekoPoints();
    void OnDeleteCaptures();

    CRekoSettings& Settings() { return m_settings; }
    int NumPoints() const { return m_nNumPoints; }
    int Step() const { return m_nStep; }
    const std::vector<float>& Values() const { return m_afValues; }
    const std::vector<RekoVertex>& Points() const { return m_aPoints; }
    bool UpdatePending() const { return m_bUpdate; }
    const D3DMatrix& ViewMatrix() const { return m_matView; }
    const D3DMatrix& ProjectionMatrix() const { return m_matProj; }
    ColourRef DataColour() const { return m_clrData; }
    ColourRef BackColour() const { return m_clrBack; }
    float DevicePointSize() const { return m_fDevicePointSize; }

    // CExportableView
    ViewExportInfo ExportInfo() const override;
    CanvasSize PictureSize() const override;
    void DrawPicture(Canvas& dc, bool bCopy) override;
    QString DataText() override;

protected:
    void InitScene() override;
    void ResetResources() override;
    void UpdateFrame() override;
    void DrawScene() override;
    void LoseResources() override;
    void FinalRelease() override;
    void OnHostFailed() override;
    HostKeys::DragKind DragKind() const override { return HostKeys::DragKind::Reconstruction; }
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ConnectDialogBar(QWidget* pBar);
    void SyncControls();
    void ShowColourButtons();
    void ShowSchoolControls();
    void OnForeColour();
    void OnBackColour();
    void Render();
    void UploadAxes();
    // Camera to the start: framed to the points, or the whole axes cross without them.
    void FrameToPoints();
    bool CameraUntouched() const;
    // What to do to fill the empty window.
    QString EmptyHint() const;

    CTonaroDoc* m_pDoc;
    CRekoSettings m_settings;
    bool m_bUpdate = false;            // every frame rebuilds the points until a mouse move
    int m_nNumPoints = 0;              // n
    int m_nStep = 1;                   // s of the last build
    std::vector<float> m_afValues;     // reduced, scaled values
    std::vector<RekoVertex> m_aPoints;
    D3DMatrix m_matPosition;           // P: the camera's position, kept between updates
    float m_fAngleX = 0, m_fAngleY = 0, m_fAngleZ = 0;   // button rotation, degrees, accumulated
    D3DMatrix m_matFramed;             // P as framed last; the user has not moved while it holds
    bool m_bFramedEmpty = true;        // the last framing had no points: frame the first ones that come

    ColourRef m_clrData = MakeColour(255, 0, 0);
    ColourRef m_clrText = MakeColour(255, 255, 255);
    ColourRef m_clrBack = MakeColour(0, 0, 0);

    QOpenGLBuffer m_axesVB{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_pointsVB{QOpenGLBuffer::VertexBuffer};
    bool m_bPointsUploaded = false;
    float m_fDevicePointSize = 1.0f;   // point size the drawing uses: set on reset and by the edit

    QPointer<QWidget> m_pBar;          // dialog bar 138 (null without a frame)
    QLineEdit* m_pAutocorr = nullptr;  // 1167
};
