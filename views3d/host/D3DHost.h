// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The OpenGL host of the two 3D windows: makes the drawing surface (an
// off-screen back buffer with depth buffer and optional multisampling) on the
// window, remakes it when the window changes size or the graphics settings
// change, draws one frame on request (paint, new data, every user action; no
// render loop), draws the text overlay, turns keys and mouse into the camera
// keys, saves the back buffer as a picture and reports what cannot work.
// A 3D view derives from it and fills in the scene operations.
#pragma once

#include "D3DMatrix.h"
#include "D3DTextFont.h"
#include "GLRenderer.h"
#include "HostKeys.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class QOpenGLFramebufferObject;

// What the host found out about the OpenGL it runs on: the "device list".
struct GraphicsDevice {
    QString m_strAdapter;        // vendor and renderer
    QString m_strDescription;    // "HAL" for a hardware renderer, "REF" for a software one
    QString m_strVersion;        // "OpenGL 4.5 (Compatibility Profile) Mesa 22.3.6"
    std::vector<int> m_anSamples;  // multisample counts the context offers (2 .. 16)
    int m_nSamples = 0;          // chosen multisample count; 0 none
    int m_nDepthBits = 24;
    int m_nStencilBits = 8;
};

class D3DHost : public QOpenGLWidget, protected QOpenGLFunctions {
public:
    // Result codes of the host.
    enum HostError {
        kOk = 0,
        kNoOpenGL,            // no context could be made
        kOldOpenGL,           // the context is older than the least version
        kNoFramebuffer,       // no off-screen back buffer
        kNoShaders,           // the drawing program does not compile
        kResetFailed,
        kHardwareUnusable,
        kErrorShown,
    };

    explicit D3DHost(QWidget* pParent);
    ~D3DHost() override;

    // Draws one frame when the host is ready (runs the scene update first while
    // frames move or for a single step).
    void RenderFrame();
    // A frame for new data, at most one per display period: at once when the
    // last frame is older than that, else when the period is over (requests
    // in between make that one frame).
    void RequestFrame();
    // Frames drawn since the window was made.
    int FramesDrawn() const { return m_nFramesDrawn; }
    // Simulated key press: the key held for one update and one frame.
    void PressKey(int nVirtualKey);
    // Graphics settings dialog, then the drawing surface made anew.
    void ChooseDevice();
    // Saves the back buffer (BMP, DDS, PNG or JPEG by the filter chosen).
    void SaveView(const QString& strTitle);
    // The back buffer as the last frame left it (empty before the first frame).
    QImage BackBufferImage();
    // Releases every device object (the view's destructor calls it first).
    void ShutdownHost();

    // A window command; false when the host and the view leave it to the application.
    virtual bool OnHostCommand(int nId);

    bool IsReady() const { return m_bReady; }
    bool IsFailed() const { return m_bFailed; }
    bool FrameMoving() const { return m_bFrameMoving; }
    bool ShowHelp() const { return m_bShowHelp; }
    const GraphicsDevice& Device() const { return m_device; }
    QString FrameStats() const { return m_strFrameStats; }
    QString DeviceStats() const { return m_strDeviceStats; }
    // The hint the last frame showed (empty when the window had something to show).
    const QString& OverlayHint() const { return m_strOverlayHint; }
    const HostKeys::KeyStates& KeysDown() const { return m_abKeyDown; }
    int DeviceResets() const { return m_nDeviceResets; }

    // The least OpenGL version accepted (2.1).
    static void SetMinimumVersion(int nMajor, int nMinor);
    // The text of an error box.
    static QString ErrorText(HostError error);

protected:
    // Scene operations, called in the order the host's life gives.
    virtual void InitScene() {}
    virtual void CreateResources() {}
    virtual void ResetResources() {}
    virtual void UpdateFrame() {}
    virtual void DrawScene() {}
    virtual void LoseResources() {}
    virtual void DestroyResources() {}
    virtual void FinalRelease() {}
    // The host cannot go on: the view asks for both 3D windows to close.
    virtual void OnHostFailed() {}
    // True in the school profile (the 3D windows then hide some controls and use N = 8192).
    bool SchoolProfile() const;
    // The drag keys of this window kind.
    virtual HostKeys::DragKind DragKind() const = 0;

    // For the scene operations.
    void Clear(std::uint32_t argb);
    void DrawTextOverlay(bool bHelp, const QString& strStatus);
    // The line an empty window shows to say what to do, centred on a plate; for the frame being drawn.
    void DrawHintOverlay(const QString& strHint) { m_strOverlayHint = strHint; }
    // Fill mode of the triangles drawn next: outlines only, or filled.
    void SetWireframe(bool bWire);
    int BackBufferWidth() const { return m_nBufferWidth; }
    int BackBufferHeight() const { return m_nBufferHeight; }
    CGLRenderer& Renderer() { return m_renderer; }
    QOpenGLFunctions& GL() { return *this; }
    // Shows the error box with the window title and reports kErrorShown.
    HostError ShowHostError(HostError error);

    // Shared view state.
    HostKeys::KeyStates m_abKeyDown{};
    bool m_bShowHelp = false;
    QString m_strStatus;
    QString m_strWindowTitle;          // caption of error boxes: "3D FFT" or "Rekonstruktion"
    float m_fTransSpeed = 5.0f;
    float m_fRotSpeed = 1.0f;
    D3DMatrix m_matWorld, m_matView, m_matProj;
    QColor m_clrTextColour = Qt::white;
    D3DTextFont m_statsFont{QStringLiteral("Century Gothic"), 12};
    D3DTextFont m_smallFont{QStringLiteral("Century Gothic"), 9};

    // QOpenGLWidget
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool ReadDevice();
    HostError CreateDevice();
    void ReleaseDevice();
    HostError ResizeDevice();
    void Fail(HostError error);
    void UpdateStats();
    void PaintOverlay();

    using PolygonModeFn = void (*)(GLenum, GLenum);
    PolygonModeFn m_pPolygonMode = nullptr;   // from the desktop OpenGL of the context
    GraphicsDevice m_device;
    CGLRenderer m_renderer;
    std::unique_ptr<QOpenGLFramebufferObject> m_pBackBuffer;
    bool m_bOverlayHelp = false;       // text overlay of the frame being drawn
    QString m_strOverlayStatus;
    QString m_strOverlayHint;
    int m_nBufferWidth = 0;            // pixels
    int m_nBufferHeight = 0;
    bool m_bReady = false;
    bool m_bFailed = false;
    bool m_bFrameMoving = true;
    bool m_bSingleStep = false;
    bool m_bShutDown = false;
    int m_nDeviceResets = 0;
    QPoint m_ptLastMouse;
    QElapsedTimer m_statsTimer;
    QElapsedTimer m_sinceFrame;        // since the last frame was drawn
    QTimer* m_pFrameTimer = nullptr;   // a requested frame waiting for the display period
    int m_nFramesDrawn = 0;
    int m_nFrames = 0;
    double m_dFps = 0.0;
    QString m_strFrameStats;
    QString m_strDeviceStats;
};
