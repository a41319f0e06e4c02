// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "D3DHost.h"

#include "GraphicsSettingsDialog.h"
#include "PainterCanvas.h"
#include "ProfileSettings.h"
#include "UiServices.h"
#include "ViewHost.h"
#include "WindowHint.h"
#include "resource_ids.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QSurfaceFormat>

#include <algorithm>
#include <cmath>

namespace {

// Minimum OpenGL version shared by every host. ReadDevice compares against it and ErrorText quotes
// it.
int g_nMinMajor = 2;
int g_nMinMinor = 1;

constexpr GLenum kMaxSamples = 0x8D57;   // GL_MAX_SAMPLES

QString GLString(QOpenGLFunctions& gl, GLenum name)
{
    // glGetString can return null, for example without a current context; that case yields an
    // empty string.
    const auto* s = reinterpret_cast<const char*>(gl.glGetString(name));
    return s ? QString::fromLatin1(s) : QString();
}

} // namespace

D3DHost::D3DHost(QWidget* pParent) : QOpenGLWidget(pParent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Mouse tracking must be on, or moves without a pressed button would not be delivered.
    setMouseTracking(true);   // a move without buttons matters too (it stops a pending rebuild)
    setMinimumSize(60, 60);
    m_statsTimer.start();
    m_pFrameTimer = new QTimer(this);
    m_pFrameTimer->setSingleShot(true);
    // The single-shot timer delays a frame that RequestFrame asked for too soon after the last
    // one.
    connect(m_pFrameTimer, &QTimer::timeout, this, [this] { RenderFrame(); });
}

D3DHost::~D3DHost()
{
    // The view has called ShutdownHost; what is left here belongs to the host alone.
    if (!m_bShutDown && context()) {
        makeCurrent();
        m_renderer.Destroy();
        m_pBackBuffer.reset();
        doneCurrent();
    }
}

void D3DHost::SetMinimumVersion(int nMajor, int nMinor)
{
    g_nMinMajor = nMajor;
    g_nMinMinor = nMinor;
}

QString D3DHost::ErrorText(HostError error)
{
    switch (error) {
    case kNoOpenGL:
        return QCoreApplication::translate("D3DHost", "Es konnte keine OpenGL-Darstellung für dieses Fenster eingerichtet werden.");
    case kOldOpenGL:
        // {version} stays as a literal here and is filled with the context's actual version in
        // ShowHostError. %1.%2 receive the required minimum.
        return QCoreApplication::translate("D3DHost", "Die Grafikkarte bietet nur OpenGL {version}; die 3D-Fenster brauchen mindestens OpenGL %1.%2.")
            .arg(g_nMinMajor)
            .arg(g_nMinMinor);
    case kNoFramebuffer:
        return QCoreApplication::translate("D3DHost", "Die Grafikkarte kann keinen Bildpuffer für die 3D-Darstellung anlegen.");
    case kNoShaders:
        return QCoreApplication::translate("D3DHost", "Die Grafikkarte kann die Beleuchtung der 3D-Darstellung nicht berechnen.");
    case kResetFailed:
        return QCoreApplication::translate("D3DHost", "Die 3D-Darstellung konnte nach einer Größenänderung nicht neu eingerichtet werden.");
    case kHardwareUnusable:
        return QCoreApplication::translate("D3DHost", "Die Grafikkarte unterstützt OpenGL nicht ausreichend oder es ist deaktiviert,\n"
                              "so dass die 3D Module 'Rekonstruktion' und '3D FFT' deaktiviert werden müssen.\n");
    default:
        return QCoreApplication::translate("D3DHost", "Unbekannter Fehler der 3D-Darstellung.");
    }
}

D3DHost::HostError D3DHost::ShowHostError(HostError error)
{
    QString text = ErrorText(error);
    if (error == kOldOpenGL)
        text.replace(QStringLiteral("{version}"),
                     context() ? QStringLiteral("%1.%2").arg(context()->format().majorVersion())
                                     .arg(context()->format().minorVersion())
                               : QStringLiteral("?"));
    Ui().MessageBox(text, m_strWindowTitle, MsgIcon::Error, MsgButtons::Ok);
    // The returned kErrorShown tells Fail that the message has already been shown.
    return kErrorShown;
}

void D3DHost::Fail(HostError error)
{
    m_bReady = false;
    m_bFailed = true;
    // The specific reason first, then the notice that both 3D windows go.
    if (error != kErrorShown) {
        ShowHostError(error);
        if (error != kHardwareUnusable)
            ShowHostError(kHardwareUnusable);
    }
    OnHostFailed();
}

bool D3DHost::ReadDevice()
{
    QOpenGLContext* ctx = context();
    const QSurfaceFormat format = ctx->format();
    m_device.m_strAdapter = (GLString(*this, GL_VENDOR) + QLatin1Char(' ') + GLString(*this, GL_RENDERER)).trimmed();
    m_device.m_strVersion = QStringLiteral("OpenGL ") + GLString(*this, GL_VERSION);
    const QString renderer = GLString(*this, GL_RENDERER).toLower();
    // Renderer names are matched in lower case. For example, a renderer containing "llvmpipe" is
    // reported as REF and any other as HAL.
    const bool bSoftware = renderer.contains(QStringLiteral("llvmpipe")) || renderer.contains(QStringLiteral("softpipe")) ||
                           renderer.contains(QStringLiteral("swrast")) || renderer.contains(QStringLiteral("software"));
    m_device.m_strDescription = bSoftware ? QStringLiteral("REF") : QStringLiteral("HAL");
    m_device.m_anSamples.clear();
    GLint nMax = 0;
    // Up to 16 pending errors are drained first, so a stale error cannot make the sample-count
    // query look failed.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glGetIntegerv(kMaxSamples, &nMax);
    if (glGetError() != GL_NO_ERROR)
        nMax = 0;
    // Powers of two from 2 up to the maximum, capped at 16. For example, a maximum of 8 offers 2,
    // 4 and 8, while a maximum of 1 offers none.
    for (int n = 2; n <= 16 && n <= nMax; n *= 2)
        m_device.m_anSamples.push_back(n);
    // The context version must be at least the minimum. With a minimum of 2.1, version 3.0 or 2.1
    // passes and 2.0 fails.
    return format.majorVersion() > g_nMinMajor ||
           (format.majorVersion() == g_nMinMajor && format.minorVersion() >= g_nMinMinor);
}

D3DHost::HostError D3DHost::CreateDevice()
{
    const qreal dpr = devicePixelRatioF();
    // The buffer is sized in device pixels and never below 1. For example, width 800 at ratio 1.5
    // gives 1200.
    m_nBufferWidth = std::max(1, static_cast<int>(width() * dpr));
    m_nBufferHeight = std::max(1, static_cast<int>(height() * dpr));
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(m_device.m_nSamples);
    m_pBackBuffer = std::make_unique<QOpenGLFramebufferObject>(m_nBufferWidth, m_nBufferHeight, format);
    if (!m_pBackBuffer->isValid()) {
        m_pBackBuffer.reset();
        return kNoFramebuffer;
    }
    // Shaders are built only once; a rebuild after a sample change reuses them if they still
    // exist.
    if (!m_renderer.IsCreated() && !m_renderer.Create(this))
        return kNoShaders;
    UpdateStats();
    CreateResources();
    ResetResources();
    return kOk;
}

void D3DHost::ReleaseDevice()
{
    m_pBackBuffer.reset();
    m_renderer.Destroy();
}

D3DHost::HostError D3DHost::ResizeDevice()
{
    // Resources tied to the old buffer are released before it is replaced, then ResetResources
    // restores them for the new one.
    LoseResources();
    const qreal dpr = devicePixelRatioF();
    m_nBufferWidth = std::max(1, static_cast<int>(width() * dpr));
    m_nBufferHeight = std::max(1, static_cast<int>(height() * dpr));
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(m_device.m_nSamples);
    m_pBackBuffer = std::make_unique<QOpenGLFramebufferObject>(m_nBufferWidth, m_nBufferHeight, format);
    if (!m_pBackBuffer->isValid()) {
        m_pBackBuffer.reset();
        return kResetFailed;
    }
    ++m_nDeviceResets;
    UpdateStats();
    ResetResources();
    return kOk;
}

void D3DHost::initializeGL()
{
    // Once failed, the host stays inert and paintGL only clears to black.
    if (m_bFailed)
        return;
    QOpenGLContext* ctx = context();
    if (!ctx || !ctx->isValid()) {
        Fail(kNoOpenGL);
        return;
    }
    initializeOpenGLFunctions();
    // This may yield null where glPolygonMode is unavailable; SetWireframe then does nothing.
    m_pPolygonMode = reinterpret_cast<PolygonModeFn>(ctx->getProcAddress("glPolygonMode"));
    if (!ReadDevice()) {
        Fail(kOldOpenGL);
        return;
    }
    if (!QOpenGLFramebufferObject::hasOpenGLFramebufferObjects() ||
        !QOpenGLFramebufferObject::hasOpenGLFramebufferBlit()) {
        Fail(kNoFramebuffer);
        return;
    }
    InitScene();
    const HostError error = CreateDevice();
    if (error != kOk) {
        Fail(error);
        return;
    }
    m_bReady = true;
}

void D3DHost::resizeGL(int, int)
{
    if (!m_bReady || !m_pBackBuffer)
        return;
    const qreal dpr = devicePixelRatioF();
    // The same client size again does not reset the surface.
    if (static_cast<int>(width() * dpr) == m_nBufferWidth && static_cast<int>(height() * dpr) == m_nBufferHeight)
        return;
    // Not ready while the buffer is rebuilt, so RenderFrame and RequestFrame skip frames
    // meanwhile.
    m_bReady = false;
    const HostError error = ResizeDevice();
    if (error != kOk) {
        Fail(error);
        return;
    }
    m_bReady = true;
}

void D3DHost::paintGL()
{
    if (!m_bReady || !m_pBackBuffer) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    m_pBackBuffer->bind();
    glViewport(0, 0, m_nBufferWidth, m_nBufferHeight);
    // The overlay state is cleared before each scene, so DrawScene must set the help and status
    // text again for every frame.
    m_bOverlayHelp = false;
    m_strOverlayStatus.clear();
    m_strOverlayHint.clear();
    DrawScene();
    PaintOverlay();
    m_pBackBuffer->release();

    // Present: the back buffer onto the window.
    QOpenGLFramebufferObject::blitFramebuffer(nullptr, QRect(0, 0, m_nBufferWidth, m_nBufferHeight),
                                              m_pBackBuffer.get(), QRect(0, 0, m_nBufferWidth, m_nBufferHeight),
                                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++m_nFrames;
    ++m_nFramesDrawn;
    m_sinceFrame.start();
    const qint64 ms = m_statsTimer.elapsed();
    if (ms > 1000) {
        // Frames are averaged over at least one second. For example, 120 frames in 1500 ms give 80
        // fps.
        m_dFps = 1000.0 * m_nFrames / static_cast<double>(ms);
        m_nFrames = 0;
        m_statsTimer.restart();
        UpdateStats();
    }
}

void D3DHost::Clear(std::uint32_t argb)
{
    // The top byte of argb is ignored and alpha is always 1. Red comes from bits 16 to 23, so
    // 0x00FF8000 clears to 1.0, about 0.502 and 0.
    glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(argb & 0xFF) / 255.0f, 1.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    // Scissoring is turned off and depth writes are turned on, so the clear reaches every pixel of
    // all three buffers.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

void D3DHost::SetWireframe(bool bWire)
{
    constexpr GLenum kFrontAndBack = 0x0408, kLine = 0x1B01, kFill = 0x1B02;
    if (m_pPolygonMode)
        m_pPolygonMode(kFrontAndBack, bWire ? kLine : kFill);
}

void D3DHost::DrawTextOverlay(bool bHelp, const QString& strStatus)
{
    m_bOverlayHelp = bHelp;
    m_strOverlayStatus = strStatus;
}

// The text lies on top of the scene, so it is painted once the scene is drawn.
void D3DHost::PaintOverlay()
{
    if (!m_bOverlayHelp && m_strOverlayStatus.isEmpty() && m_strOverlayHint.isEmpty())
        return;
    QOpenGLPaintDevice device(m_nBufferWidth, m_nBufferHeight);
    QPainter p(&device);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (!m_strOverlayHint.isEmpty()) {
        // In the window's units, so the hint has the size of the 2D windows' hints.
        const qreal scale = static_cast<qreal>(m_nBufferWidth) / std::max(1, width());
        p.save();
        p.scale(scale, scale);
        PainterCanvas canvas(p, {std::max(1, width()), std::max(1, height())});
        DrawWindowHint(canvas, m_strOverlayHint, MakeColour(m_clrTextColour.red(), m_clrTextColour.green(),
                                                            m_clrTextColour.blue()));
        p.restore();
    }
    if (m_bOverlayHelp) {
        m_statsFont.DrawText(p, 2, 0, m_clrTextColour, m_strFrameStats);
        m_statsFont.DrawText(p, 2, 20, m_clrTextColour, m_strDeviceStats);
        m_smallFont.DrawText(p, 2, 40, m_clrTextColour, QCoreApplication::translate("D3DHost", "Tastenkürzel aus: Strg+F1"));
        m_smallFont.DrawText(p, 20, 60, m_clrTextColour,
                             QStringLiteral("Drehung:\n   x-Achse\n   y-Achse  \n   z-Achse\n\nVerschiebung:\n\nBewegung:"
                                            "\n\nRollen:\nZoom:\n\nAls Bitmap speichern:\n\nGrafikkarteneinstellungen:"));
        m_smallFont.DrawText(p, 210, 60, m_clrTextColour,
                             QCoreApplication::translate("D3DHost", "\nMausrad + Shift\nMausrad + Ctrl\nMausrad\n\nPfeiltasten auf Ziffernblock "
                                            "oder \nMaus ziehen + linke Maustaste\nPfeiltasten oder \nMaus ziehen + "
                                            "rechte Maustaste\nZiffernblock 7,9\n+,-\n\nF5\n\nF2"));
    }
    if (!m_strOverlayStatus.isEmpty())
        m_smallFont.DrawText(p, 2, 0, m_clrTextColour, m_strOverlayStatus);
}

void D3DHost::UpdateStats()
{
    QString depth = QStringLiteral(" (D24S8)");
    // Reads, for example, "60.00 fps (1200x900x32) (D24S8) (4x Multisample)". The depth and bit
    // texts are fixed.
    m_strFrameStats = QString::asprintf("%.02f fps (%dx%dx%d)", m_dFps, m_nBufferWidth, m_nBufferHeight, 32) + depth;
    if (m_device.m_nSamples >= 2)
        m_strFrameStats += QStringLiteral(" (%1x Multisample)").arg(m_device.m_nSamples);
    m_strDeviceStats = m_device.m_strDescription +
                       (m_device.m_strDescription == QStringLiteral("REF") ? QCoreApplication::translate("D3DHost", " (simulated hw vp)")
                                                                          : QStringLiteral(" (hw vp)")) +
                       QStringLiteral(": ") + m_device.m_strAdapter;
}

void D3DHost::RenderFrame()
{
    if (!m_bReady)
        return;
    // The scene advances only while moving or for one requested step; otherwise only a repaint is
    // scheduled.
    if (m_bFrameMoving || m_bSingleStep) {
        UpdateFrame();
        m_bSingleStep = false;
    }
    update();
}

void D3DHost::RequestFrame()
{
    if (!m_bReady || m_pFrameTimer->isActive())
        return;
    const QScreen* pScreen = screen();
    // The refresh rate is clamped to 24..240 Hz, with 60 Hz when there is no screen.
    const double dHz = std::clamp(pScreen ? pScreen->refreshRate() : 60.0, 24.0, 240.0);
    // For example, 60 Hz gives ceil(16.67) = 17 ms. A request 5 ms after the last frame then waits
    // 12 ms.
    const auto nPeriodMs = static_cast<qint64>(std::ceil(1000.0 / dHz));
    const qint64 nSince = m_sinceFrame.isValid() ? m_sinceFrame.elapsed() : nPeriodMs;
    if (nSince >= nPeriodMs)
        RenderFrame();
    else
        m_pFrameTimer->start(static_cast<int>(nPeriodMs - nSince));
}

void D3DHost::PressKey(int nVirtualKey)
{
    if (nVirtualKey <= 0 || nVirtualKey > 255)
        return;
    const auto k = static_cast<std::size_t>(nVirtualKey);
    // The key counts as down for just one UpdateFrame and render, so each call acts as a single
    // step.
    m_abKeyDown[k] = 1;
    if (m_bReady) {
        UpdateFrame();
        RenderFrame();
    }
    m_abKeyDown[k] = 0;
}

bool D3DHost::OnHostCommand(int nId)
{
    switch (nId) {
    case Res::kCmd3DHelp:
        m_bShowHelp = !m_bShowHelp;
        RenderFrame();
        return true;
    case Res::kCmd3DEnter:
        m_bFrameMoving = !m_bFrameMoving;
        return true;
    case Res::kCmdSpace:
        // A space stops continuous motion and leaves one step pending, which the next RenderFrame
        // carries out.
        m_bFrameMoving = false;
        m_bSingleStep = true;
        return true;
    case Res::kCmdGraphicsDevice:
        ChooseDevice();
        return true;
    default:
        return false;
    }
}

void D3DHost::ChooseDevice()
{
    if (!m_bReady || !isVisible())
        return;
    // Not ready while the dialog is open, which blocks frame rendering. Only a changed sample
    // count rebuilds the device.
    m_bReady = false;
    GraphicsDevice chosen = m_device;
    const bool bChanged = GraphicsSettingsDialog::Run(this, chosen) && chosen.m_nSamples != m_device.m_nSamples;
    if (!bChanged) {
        m_bReady = true;
        return;
    }
    makeCurrent();
    // Teardown in this order, then a new device with the chosen sample count while the context is
    // current.
    LoseResources();
    DestroyResources();
    ReleaseDevice();
    m_device.m_nSamples = chosen.m_nSamples;
    const HostError error = CreateDevice();
    doneCurrent();
    if (error != kOk) {
        Fail(error);
        return;
    }
    m_bReady = true;
    RenderFrame();
}

QImage D3DHost::BackBufferImage()
{
    if (!m_pBackBuffer)
        return {};
    makeCurrent();
    // The buffer is read with GL calls, hence the current context. RGB32 makes the image opaque.
    QImage image = m_pBackBuffer->toImage();
    doneCurrent();
    return image.convertToFormat(QImage::Format_RGB32);
}

void D3DHost::ShutdownHost()
{
    // Repeat calls return at once, and the destructor then skips its own cleanup.
    if (m_bShutDown)
        return;
    m_bShutDown = true;
    m_bReady = false;
    if (context()) {
        makeCurrent();
        LoseResources();
        DestroyResources();
        ReleaseDevice();
        doneCurrent();
    }
    FinalRelease();
}

bool D3DHost::SchoolProfile() const
{
    // A setting of 0 or a missing host means no school profile.
    return ViewHost() && ViewHost()->Settings().IniAllgemeinGrundschulprofil != 0;
}
