// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RekoView.h"

#include "Canvas.h"
#include "ProfileSettings.h"
#include "ProgramFlags.h"
#include "TonaroDoc.h"
#include "ViewHost.h"
#include "resource_ids.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <numbers>

namespace {

// Both the projection in ResetResources and the framing in FrameToPoints use this angle; framed
// points fit the window only while the two agree.
constexpr float kFovY = std::numbers::pi_v<float> / 3.0f;   // radians

constexpr float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

} // namespace

// Registers with the document and the window menu, loads the stored settings and, in the school
// profile, sets the document's FFT size to 8192 before the controls are synced.
CRekoView::CRekoView(CTonaroDoc* pDoc, QWidget* pParent) : D3DHost(pParent), m_pDoc(pDoc)
{
    m_strWindowTitle = QCoreApplication::translate("RekoView", "Rekonstruktion");
    if (m_pDoc)
        m_pDoc->AddView(this);
    if (ViewHost()) {
        ViewHost()->AppendWindowMenuEntry(Res::kCmdRaiseReko, QStringLiteral("3D-Rekonstruktion"));
        m_settings.Load(ViewHost()->Settings());
    }
    if (SchoolProfile() && m_pDoc) {
        m_pDoc->m_nNumFFTPoints = 8192;
        m_pDoc->UpdateStatus();
    }
    if (pParent)
        ConnectDialogBar(pParent->findChild<QWidget*>(QStringLiteral("c138")));
    SyncControls();
    ShowSchoolControls();
}

// Stores the settings back and clears the document's pointer to this window before the host shuts
// down.
CRekoView::~CRekoView()
{
    if (ViewHost()) {
        m_settings.Store(ViewHost()->Settings());
        ViewHost()->RemoveWindowMenuEntry(Res::kCmdRaiseReko);
    }
    if (m_pDoc) {
        m_pDoc->RemoveView(this);
        m_pDoc->m_pRekoFrame = nullptr;
    }
    ShutdownHost();
}

void CRekoView::OnHostFailed()
{
    // The flag asks the document to close the 3D window.
    if (m_pDoc)
        m_pDoc->m_bClose3DRequest = true;
}

void CRekoView::Render()
{
    if (IsReady())
        RenderFrame();
}

// m_bUpdate makes the next DrawScene rebuild the points; RequestFrame lets several live blocks
// share one frame.
void CRekoView::OnUpdate(int nHint)
{
    if (nHint == kHintRefresh || g_bListening || g_bPlaying || g_bSelectionChanged) {
        m_bUpdate = true;
        // Live blocks come faster than the display shows frames: at most one per display period.
        if ((g_bListening || g_bPlaying) && IsReady())
            RequestFrame();
        else
            Render();
    }
}

bool CRekoView::OnHostCommand(int nId)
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
    default:
        // Other commands go to the base host.
        return D3DHost::OnHostCommand(nId);
    }
}

void CRekoView::OnDeleteCaptures()
{
    if (!m_pDoc)
        return;
    // After the document is emptied, the camera is reframed and every view is told to refresh,
    // which sets m_bUpdate here as well.
    m_pDoc->DeleteContents();
    ResetView();
    update();
    m_pDoc->UpdateAllViews(kHintRefresh);
}

void CRekoView::ResetView()
{
    if (!IsReady())
        return;
    InitScene();
    RenderFrame();
}

void CRekoView::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging clears m_bUpdate, so turning the camera does not rebuild the points each frame; the
    // next OnUpdate sets it again.
    m_bUpdate = false;
    D3DHost::mouseMoveEvent(event);
}

void CRekoView::BuildRekoPoints()
{
    if (!m_pDoc)
        return;
    RekoInput in;
    in.pSignal = &m_pDoc->m_aSignal;
    in.bSigned = m_pDoc->m_bSigned;
    in.dFullScale = m_pDoc->m_dFullScale;
    in.nTau = m_settings.m_nTau;
    in.nNumRekoPoints = m_settings.m_nNumRekoPoints;
    in.bBunt = m_settings.m_bIsBunt;
    in.dataColour = ToD3DColour(m_clrData);
    // The global qualifier calls the free function, not this member of the same name.
    RekoPoints points = ::BuildRekoPoints(in);
    m_nStep = points.nStep;
    m_afValues = std::move(points.afValues);
    m_aPoints = std::move(points.aPoints);
    m_nNumPoints = static_cast<int>(m_aPoints.size());
    // DrawScene sends the points to the buffer only while this flag is false.
    m_bPointsUploaded = false;
    // The first points after an empty window are framed, unless the user has moved the camera.
    if (m_bFramedEmpty && m_nNumPoints > 1 && CameraUntouched())
        FrameToPoints();
    // The axes are sent again in the current text colour.
    if (context() && IsReady())
        UploadAxes();
}

// ---- scene operations ----

void CRekoView::InitScene()
{
    FrameToPoints();
}

void CRekoView::FrameToPoints()
{
    // Each side counts as at least one pixel, so a collapsed widget gives no division by zero.
    const float aspect = static_cast<float>(std::max(1, width())) / static_cast<float>(std::max(1, height()));
    const RekoCamera camera = FrameRekoPoints(m_aPoints, kFovY, aspect);
    m_matView = D3D::LookAtLH(camera.eye, camera.at, {0.0f, 0.0f, 1.0f});
    m_matPosition = D3D::Inverse(m_matView);
    m_fAngleX = m_fAngleY = m_fAngleZ = 0.0f;
    // The snapshot lets CameraUntouched tell a framed camera from a moved one; m_bFramedEmpty
    // marks a framing without points, so later points are framed.
    m_matFramed = m_matPosition;
    m_bFramedEmpty = m_aPoints.size() < 2;
}

bool CRekoView::CameraUntouched() const
{
    // Exact comparison: any move or turn counts as touched.
    return m_matPosition.m_gl == m_matFramed.m_gl && m_fAngleX == 0.0f && m_fAngleY == 0.0f && m_fAngleZ == 0.0f;
}

void CRekoView::UploadAxes()
{
    // Before ResetResources or after LoseResources there is no buffer; the next ResetResources
    // uploads the axes.
    if (!m_axesVB.isCreated())
        return;
    const std::vector<RekoVertex> axes = RekoAxes(ToD3DColour(m_clrText));
    m_axesVB.bind();
    m_axesVB.allocate(axes.data(), static_cast<int>(axes.size() * sizeof(RekoVertex)));
    m_axesVB.release();
}

void CRekoView::ResetResources()
{
    m_fDevicePointSize = m_settings.m_fSizePts;
    // The buffers are created before UploadAxes and BuildRekoPoints, which fill them; the near
    // plane 0.1 is the one the framing's minimum radius keeps points beyond.
    m_axesVB.create();
    m_pointsVB.create();
    UploadAxes();
    BuildRekoPoints();
    const float aspect = static_cast<float>(BackBufferWidth()) / static_cast<float>(std::max(1, BackBufferHeight()));
    m_matProj = D3D::PerspectiveFovLH(kFovY, aspect, 0.1f, 100.0f);
}

void CRekoView::LoseResources()
{
    m_axesVB.destroy();
    m_pointsVB.destroy();
    // The next DrawScene then sends the points into the new buffer.
    m_bPointsUploaded = false;
}

void CRekoView::FinalRelease()
{
    m_afValues.clear();
    m_aPoints.clear();
}

void CRekoView::UpdateFrame()
{
    const HostKeys::KeyMotion step = HostKeys::Step(HostKeys::ReadMotion(m_abKeyDown), m_fTransSpeed, m_fRotSpeed);
    // Button turns add three times the button rotation, in degrees, each frame; the angles act on
    // the inverted view and stay out of m_matPosition, so CameraUntouched sees them apart from key
    // moves.
    const glm::vec3 turn = 3.0f * HostKeys::ButtonRotation(m_abKeyDown);   // degrees, accumulated
    m_fAngleX += turn.x;
    m_fAngleY += turn.y;
    m_fAngleZ += turn.z;
    m_matPosition = D3D::Multiply(D3D::Translation(step.t), m_matPosition);
    m_matPosition = D3D::Multiply(D3D::RotationYawPitchRoll(step.r.y, step.r.x, step.r.z), m_matPosition);
    D3DMatrix view = D3D::Inverse(m_matPosition);
    view = D3D::Multiply(D3D::RotationX(Radians(m_fAngleX)), view);
    view = D3D::Multiply(D3D::RotationY(Radians(m_fAngleY)), view);
    view = D3D::Multiply(D3D::RotationZ(Radians(m_fAngleZ)), view);
    m_matView = view;
}

void CRekoView::DrawScene()
{
    Clear(m_settings.m_clrBackBuffer);
    if (m_bUpdate)
        BuildRekoPoints();   // every frame while the flag stays set
    CGLRenderer& r = Renderer();
    r.SetClip(D3D::ClipMatrix(D3DMatrix::Identity(), m_matView, m_matProj));
    r.SetWorld(glm::mat4(1.0f));
    r.SetLighting(false);
    r.SetPointSize(m_fDevicePointSize);
    GL().glDisable(GL_CULL_FACE);
    // 16 is sizeof(RekoVertex); 0 and 12 are the offsets of its position and colour word.
    const VertexLayout layout{16, 0, -1, 12};
    if (m_axesVB.isCreated()) {
        m_axesVB.bind();
        // The six axis vertices drawn as GL_LINES make three lines.
        r.DrawArrays(GL_LINES, layout, 0, 6);
        m_axesVB.release();
    }
    DrawTextOverlay(m_bShowHelp, QString());
    // The hint shows only while no live signal comes in.
    if (m_nNumPoints <= 1 && !g_bListening && !g_bPlaying)
        DrawHintOverlay(EmptyHint());
    if (m_nNumPoints > 1 && m_pointsVB.isCreated()) {
        m_pointsVB.bind();
        // Points are uploaded once per build, not every frame.
        if (!m_bPointsUploaded) {
            m_pointsVB.allocate(m_aPoints.data(), static_cast<int>(m_aPoints.size() * sizeof(RekoVertex)));
            m_bPointsUploaded = true;
        }
        r.DrawArrays(m_settings.m_bIsPunkte ? GL_POINTS : GL_LINE_STRIP, layout, 0, m_nNumPoints);
        m_pointsVB.release();
    }
    // The hint for choosing Tau, after every frame; the window never sets Tau from it.
    if (m_pAutocorr && m_pDoc)
        m_pAutocorr->setText(QString::number(m_pDoc->m_nAutocorrMinIndex));
}

QString CRekoView::EmptyHint() const
{
    // The hint follows the state: no wave and no document, an empty selection, or a selection too
    // short for two delays.
    if (!g_bWaveLoaded || !m_pDoc)
        return QCoreApplication::translate("RekoView", "Öffnen Sie eine Wavedatei (Strg+O) oder hören Sie den Audioeingang ab.");
    if (m_pDoc->m_aSignal.empty())
        return QCoreApplication::translate("RekoView", "Ziehen Sie im Hauptfenster über einen Teil des Klangs: hier erscheint seine "
                              "Rekonstruktion.");
    return QCoreApplication::translate("RekoView", "Markieren Sie mehr als 2 × Tau Werte oder wählen Sie ein kleineres Tau.");
}

// ---- export ----

ViewExportInfo CRekoView::ExportInfo() const
{
    ViewExportInfo info;
    info.m_strHelpPage = QStringLiteral("html/Rekonstruktionsfenster.html");
    info.m_strSaveTitle = QCoreApplication::translate("RekoView", "Speichert das Rekonstruktionsfenster...");
    info.m_strSaveImageTitle = QCoreApplication::translate("RekoView", "Rekonstruktion Abbild");
    info.m_strCopyImageTitle = QCoreApplication::translate("RekoView", "Rekonstruktion Abbild");
    info.m_strDataMessage = QCoreApplication::translate("RekoView", "Daten der 3D Rekonstruktion wurden erfolgreich in die Zwischenablage "
                                           "kopiert.\nSie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.");
    return info;
}

CanvasSize CRekoView::PictureSize() const
{
    return {width(), height()};
}

void CRekoView::DrawPicture(Canvas& dc, bool)
{
    // A null back buffer image leaves the canvas untouched.
    const QImage image = BackBufferImage();
    if (!image.isNull())
        dc.StretchBlt({0, 0, width(), height()}, image);
}

QString CRekoView::DataText()
{
    if (!m_pDoc)
        return {};
    // The export's Tau counts raw samples, while the picture's counts thinned values, so both
    // agree only when the step s is 1.
    return RekoDataText(m_pDoc->m_aSignal, m_pDoc->m_dFullScale, m_pDoc->m_nSampleRate, m_settings.m_nTau);
}
