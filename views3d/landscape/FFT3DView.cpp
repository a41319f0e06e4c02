// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FFT3DView.h"

#include "Canvas.h"
#include "LongWorkGuard.h"
#include "ProfileSettings.h"
#include "ProgramFlags.h"
#include "Spectrum.h"
#include "TonaroDoc.h"
#include "UiServices.h"
#include "ViewHost.h"
#include "resource_ids.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace {

const char* const kTooFewPoints =
    QT_TRANSLATE_NOOP("FFT3DView", "Keine Netzdarstellung aktiv, da zu wenig \nDatenpunkte markiert sind.\n\nNumPts < FFTPts");
const char* const kTooFewPointsSchool = QT_TRANSLATE_NOOP("FFT3DView", "Bitte mehr Daten markieren.");
const char* const kNoBins = QT_TRANSLATE_NOOP("FFT3DView", "Keine Netzdarstellung aktiv, da zwischen der unteren \nund der "
                                                          "oberen Frequenzgrenze keine \nSpektrallinie liegt.");

QString Text(const char* szText)
{
    return QCoreApplication::translate("FFT3DView", szText);
}

constexpr float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

} // namespace

CFFT3DView::CFFT3DView(CTonaroDoc* pDoc, QWidget* pParent) : D3DHost(pParent), m_pDoc(pDoc)
{
    m_strWindowTitle = QStringLiteral("3D FFT");
    if (m_pDoc)
        m_pDoc->AddView(this);
    if (ViewHost()) {
        ViewHost()->AppendWindowMenuEntry(Res::kCmdRaiseFFT3D, QStringLiteral("3D-FFT"));
        m_settings.Load(ViewHost()->Settings());
    }
    if (SchoolProfile() && m_pDoc) {
        m_pDoc->m_nNumFFTPoints = 8192;
        m_pDoc->UpdateStatus();
    }
    m_landscape.SetDataColour(ToD3DColour(m_clrData));
    if (pParent)
        ConnectDialogBar(pParent->findChild<QWidget*>(QStringLiteral("c166")));
    SyncControls();
}

CFFT3DView::~CFFT3DView()
{
    if (ViewHost()) {
        m_settings.Store(ViewHost()->Settings());
        ViewHost()->RemoveWindowMenuEntry(Res::kCmdRaiseFFT3D);
    }
    if (m_pDoc) {
        m_pDoc->RemoveView(this);
        m_pDoc->m_pFFT3DFrame = nullptr;
    }
    ShutdownHost();
}

void CFFT3DView::OnHostFailed()
{
    if (m_pDoc)
        m_pDoc->m_bClose3DRequest = true;
}

// ---- document updates and commands ----

void CFFT3DView::OnUpdate(int nHint)
{
    if (!m_pDoc)
        return;
    if (m_bBuilding) {
        // A new selection during a build: the build stops and starts again on it.
        // The sound removed: the build stops and the landscape is put back.
        if (nHint == kHintRemoving)
            m_bRemovedDuringBuild = true;
        else if (g_bSelectionChanged)
            m_bRestartBuild = true;
        return;
    }
    if (g_bListening || g_bPlaying) {
        // Playback starting puts the landscape back to its start (the play command's hand-over).
        if (nHint == kHintPlayStarted)
            ResetView();
        // Every block becomes a row when it arrives, so the landscape does not
        // depend on how many frames a busy or software renderer manages; the
        // frames themselves come at most once per display period.
        if (IsReady() && m_pDoc->m_nLiveBlocks != m_nLastLiveBlock) {
            m_nLastLiveBlock = m_pDoc->m_nLiveBlocks;
            AddLiveRow();
            RequestFrame();
        } else if (!IsReady()) {
            m_bUpdate = true;
        }
    } else if (g_bSelectionChanged && nHint != 2) {
        m_bUpdate = true;
        ResetView();
        if (IsReady() && !g_bAbort)
            BuildLandscape();
    }
    if (nHint == kHintRemoving) {
        m_bUpdate = true;
        ResetView();
    }
}

bool CFFT3DView::OnHostCommand(int nId)
{
    switch (nId) {
    case Res::kCmdReset3D:
        ResetView();
        return true;
    case Res::kCmdSavePicture:
        SaveView(ExportInfo().m_strSaveTitle);
        return true;
    case Res::kCmdDeleteCaptures:
        OnDeleteCaptures();
        return true;
    case Res::kCmdCopyData:
        return true;   // the landscape has no numbers to copy
    default:
        return D3DHost::OnHostCommand(nId);
    }
}

void CFFT3DView::OnDeleteCaptures()
{
    if (!m_pDoc)
        return;
    m_pDoc->DeleteContents();
    Hide();
    Render();
    m_pDoc->UpdateAllViews(kHintRefresh);
}

void CFFT3DView::Render()
{
    if (IsReady())
        RenderFrame();
}

void CFFT3DView::Hide()
{
    if (IsReady())
        m_landscape.Hide();
}

void CFFT3DView::ResetView()
{
    if (!IsReady())
        return;
    m_landscape.Hide();
    InitScene();
    RenderFrame();
}

void CFFT3DView::AddRow(const std::vector<double>& spectrum)
{
    const int nRate = m_pDoc ? m_pDoc->m_nSampleRate : 44100;
    const int nBits = m_pDoc ? m_pDoc->m_nBitsPerSample : 16;
    const CLandscape::RowResult result = m_landscape.AddSpectrumRow(spectrum, nRate, nBits);
    if (result == CLandscape::RowResult::MeshFailed) {
        // Outside a build the box waits until the frame or the live block is done, so
        // no frame is drawn from within another and no block is handled within another.
        auto show = [] {
            Ui().MessageBox(QCoreApplication::translate("FFT3DView", "Netzerstellung misslungen, bitte erneut versuchen."),
                            QStringLiteral("3D FFT"), MsgIcon::None, MsgButtons::Ok);
        };
        if (m_bInFrame || !m_bBuilding)
            QTimer::singleShot(0, this, show);
        else
            show();
    }
    if (result == CLandscape::RowResult::NoBins)
        m_strStatus = Text(kNoBins);
    else if (m_strStatus == Text(kNoBins))
        m_strStatus.clear();
    m_bUpdate = false;
}

void CFFT3DView::AddLiveRow()
{
    // The flag stays set while the spectrum does not have the window's size yet.
    if (m_pDoc && static_cast<int>(m_pDoc->m_aSpectrum.size()) == m_pDoc->m_nNumFFTPoints / 2 + 1)
        AddRow(m_pDoc->m_aSpectrum);
}

void CFFT3DView::BuildLandscape()
{
    if (!m_pDoc)
        return;
    const QPointer<QObject> alive(this);
    g_bComputing = true;
    m_bBuilding = true;
    {
        WaitCursorScope wait;
        // Holds back every input that could change the sound under the build;
        // Esc or closing this window stops it.
        CLongWorkGuard guard(this);
        m_landscape.Clear();
        const int N = m_pDoc->m_nNumFFTPoints;
        // The document keeps only the start of a long selection (m_aSignal); the rows
        // cover all of it, read block by block from the sound.
        const CTonaroDoc& doc = *m_pDoc;
        const auto nSignal = static_cast<long long>(doc.m_aSignal.size());
        const long long nSound = doc.NumSamples();
        const bool bWhole = g_bWaveLoaded && doc.m_nSelectionLength > nSignal && doc.m_nSelectionStart >= 0 &&
                            doc.m_nSelectionStart < nSound;
        const long long L = bWhole ? std::min<long long>(doc.m_nSelectionLength, nSound - doc.m_nSelectionStart)
                                   : nSignal;
        const long long nFirst = doc.m_nSelectionStart;
        std::vector<double> samples;
        // Spectrum of the N samples from start on; false when they are no longer there.
        auto blockSpectrum = [&](long long start, std::vector<double>& spectrum) {
            if (!bWhole)
                return ComputeBlockSpectrum(doc.m_aSignal, static_cast<int>(start), N, spectrum, doc.m_eWindowFunction);
            if (!g_bWaveLoaded || nFirst + start + N > doc.NumSamples())
                return false;
            samples.resize(static_cast<size_t>(N));
            for (int i = 0; i < N; ++i)
                samples[static_cast<size_t>(i)] = doc.SampleAt(nFirst + start + i);
            return ComputeMagnitudeSpectrum(samples, N, spectrum, doc.m_eWindowFunction);
        };
        if (L <= N) {
            m_strStatus = Text(SchoolProfile() ? kTooFewPointsSchool : kTooFewPoints);
            Render();
        } else {
            m_strStatus.clear();
            std::vector<double> spectrum;
            if (blockSpectrum(0, spectrum))
                AddRow(spectrum);
            const int R = m_landscape.Rows();
            // With fewer samples than rows, successive rows are one sample apart.
            const long long hop = R > 0 ? std::max(1LL, L / R) : 0;
            const long long limit = L - N;
            // A software renderer needs tens of milliseconds a frame: while rows come
            // faster than that, a frame is drawn at most every 40 ms (and after the last row).
            QElapsedTimer sinceFrame;
            sinceFrame.start();
            for (long long start = 0; hop > 0 && start < limit && !m_landscape.m_bMeshFailed; start += hop) {
                if (!blockSpectrum(start, spectrum))
                    break;   // the sound changed under the build
                AddRow(spectrum);
                if (sinceFrame.elapsed() >= 40 || start + hop >= limit) {
                    Render();
                    sinceFrame.restart();
                }
                QCoreApplication::processEvents();
                if (!alive) {
                    // The window was closed meanwhile: nothing of it may be touched any more.
                    g_bComputing = false;
                    g_bAbort = false;
                    return;
                }
                if (g_bAbort || guard.CancelRequested() || m_bRestartBuild || m_bRemovedDuringBuild)
                    break;
            }
        }
        m_landscape.m_bMeshFailed = false;
        g_bAbort = false;
    }
    m_bBuilding = false;
    g_bComputing = false;
    if (m_bRemovedDuringBuild) {
        m_bRemovedDuringBuild = m_bRestartBuild = false;
        m_bUpdate = true;
        ResetView();
    } else if (m_bRestartBuild) {
        m_bRestartBuild = false;
        m_bUpdate = true;
        ResetView();
        if (IsReady())
            BuildLandscape();
    }
}

void CFFT3DView::mouseMoveEvent(QMouseEvent* event)
{
    m_bUpdate = false;
    D3DHost::mouseMoveEvent(event);
}

// ---- scene operations ----

void CFFT3DView::InitScene()
{
    m_matView = D3D::LookAtLH({-4.0f, 5.0f, 3.0f}, {0.0f, -5.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    m_landscape.RequestNewMesh();
}

void CFFT3DView::CreateResources()
{
    m_matWorld = D3DMatrix::Identity();
}

void CFFT3DView::ResetResources()
{
    const float aspect = static_cast<float>(BackBufferWidth()) / static_cast<float>(std::max(1, BackBufferHeight()));
    m_matProj = D3D::PerspectiveFovLH(std::numbers::pi_v<float> / 3.0f, aspect, 0.1f, 100.0f);
    // The grid's vertices stayed in memory; the buffers are filled from them again.
    m_vbo.create();
    m_ibo.create();
    m_nUploadedVertices = ~0u;
    m_nUploadedIndices = ~0u;
}

void CFFT3DView::LoseResources()
{
    m_vbo.destroy();
    m_ibo.destroy();
}

void CFFT3DView::DestroyResources() {}

void CFFT3DView::FinalRelease() {}

void CFFT3DView::UpdateFrame()
{
    const HostKeys::KeyMotion step = HostKeys::Step(HostKeys::ReadMotion(m_abKeyDown), m_fTransSpeed, m_fRotSpeed);
    const glm::vec3 buttonMove = 0.1f * HostKeys::ButtonTranslation(m_abKeyDown);
    const glm::vec3 buttonTurn = HostKeys::ButtonRotation(m_abKeyDown);   // degrees

    D3DMatrix view = D3D::Multiply(D3D::Translation(buttonMove), m_matView);
    D3DMatrix position = D3D::Inverse(view);
    position = D3D::Multiply(D3D::Translation(step.t), position);
    position = D3D::Multiply(D3D::RotationYawPitchRoll(step.r.y, step.r.x, step.r.z), position);
    view = D3D::Inverse(position);
    const D3DMatrix turn = D3D::Multiply(D3D::Multiply(D3D::RotationX(Radians(buttonTurn.x)),
                                                       D3D::RotationY(Radians(buttonTurn.y))),
                                         D3D::RotationZ(Radians(buttonTurn.z)));
    m_matView = D3D::Multiply(turn, view);
    m_matWorld = D3DMatrix::Identity();
}

void CFFT3DView::UploadMesh()
{
    const auto& vertices = m_landscape.Vertices();
    const auto& indices = m_landscape.Indices();
    if (!m_vbo.isCreated() || !m_ibo.isCreated())
        return;
    if (m_nUploadedVertices != m_landscape.VertexVersion()) {
        m_vbo.bind();
        const int bytes = static_cast<int>(vertices.size() * sizeof(LandscapeVertex));
        if (m_vbo.size() == bytes)
            m_vbo.write(0, vertices.data(), bytes);
        else
            m_vbo.allocate(vertices.data(), bytes);
        m_vbo.release();
        m_nUploadedVertices = m_landscape.VertexVersion();
    }
    if (m_nUploadedIndices != m_landscape.IndexVersion()) {
        m_ibo.bind();
        m_ibo.allocate(indices.data(), static_cast<int>(indices.size() * sizeof(std::uint32_t)));
        m_ibo.release();
        m_nUploadedIndices = m_landscape.IndexVersion();
    }
}

void CFFT3DView::DrawScene()
{
    m_bInFrame = true;
    DrawLandscape();
    m_bInFrame = false;
}

void CFFT3DView::DrawLandscape()
{
    Clear(m_settings.m_clrBackBuffer);
    CGLRenderer& r = Renderer();
    r.SetLights({DirectionalLight{{-1.0f, -1.0f, -2.0f}, {0.8f, 0.7f, 0.9f}},
                 DirectionalLight{{0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 1.0f}},
                 DirectionalLight{{1.0f, -1.0f, -2.0f}, {0.3f, 0.5f, 0.1f}}});
    DrawTextOverlay(m_bShowHelp, m_strStatus);
    if (m_landscape.m_nNumFaces == 0 && m_strStatus.isEmpty() && !g_bListening && !g_bPlaying && !g_bComputing)
        DrawHintOverlay(g_bWaveLoaded ? QCoreApplication::translate("FFT3DView", "Ziehen Sie im Hauptfenster über einen Teil des Klangs: hier "
                                                       "erscheint seine FFT-Landschaft.")
                                      : QCoreApplication::translate("FFT3DView", "Öffnen Sie eine Wavedatei (Strg+O) oder hören Sie den "
                                                       "Audioeingang ab."));

    // A control asked for the document's spectrum as a row.
    if (m_bUpdate)
        AddLiveRow();

    if (m_landscape.m_nNumFaces == 0)
        return;
    QOpenGLFunctions& gl = GL();
    // Faces clockwise on the screen are the front; the others are culled.
    gl.glEnable(GL_CULL_FACE);
    gl.glFrontFace(GL_CW);
    gl.glCullFace(GL_BACK);
    if (!m_landscape.Visible())
        return;
    UploadMesh();
    r.SetClip(D3D::ClipMatrix(m_matWorld, m_matView, m_matProj));
    r.SetWorld(m_matWorld.m_gl);
    r.SetLighting(true);
    m_vbo.bind();
    m_ibo.bind();
    SetWireframe(m_settings.m_bIsWire);
    r.DrawTriangles({32, 0, 12, 28}, static_cast<int>(m_landscape.Indices().size()));
    SetWireframe(false);
    m_ibo.release();
    m_vbo.release();
    gl.glDisable(GL_CULL_FACE);
}

// ---- export ----

ViewExportInfo CFFT3DView::ExportInfo() const
{
    ViewExportInfo info;
    info.m_strHelpPage = QStringLiteral("html/DreidimensionaleFouriertransformationsdarstellung.html");
    info.m_strSaveTitle = QCoreApplication::translate("FFT3DView", "Speichert diese FFT3D Ansicht...");
    info.m_strSaveImageTitle = QStringLiteral("3D FFT Abbild");
    info.m_strCopyImageTitle = QStringLiteral("3D FFT Abbild");
    return info;
}

CanvasSize CFFT3DView::PictureSize() const
{
    return {width(), height()};
}

void CFFT3DView::DrawPicture(Canvas& dc, bool)
{
    // The window's pixels, whole client area.
    const QImage image = BackBufferImage();
    if (!image.isNull())
        dc.StretchBlt({0, 0, width(), height()}, image);
}
