// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The FFT window's comparison controls: "Mittelung über die Auswahl", holding the shown spectrum
// as a comparison curve, the list of curves (shown or hidden, the chosen one for the difference),
// loading, saving and removing curves, and the difference panel.
#include "FFTView.h"

#include "DialogBarControls.h"
#include "ReferenceTable.h"
#include "TonaroDoc.h"
#include "UiServices.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

// A file name made of a curve's name: no slashes, colons or dashes a file system dislikes.
QString FileNameOf(const QString& strName)
{
    // Example: "x.wav 0:01,000–0:02,500" becomes "x.wav 0-01,000 bis 0-02,500.txt". Each colon
    // turns into a dash, and then the en dash turns into " bis ".
    QString strFile = strName;
    for (const QChar c : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        strFile.replace(c, u'-');
    return strFile.replace(QStringLiteral("–"), QStringLiteral(" bis ")) + QStringLiteral(".txt");
}

// The filter lists description and pattern pairs separated by bars and ends with a double bar. It
// is marked for translation here and translated where it is used.
const char* const kTableFilter =
    QT_TRANSLATE_NOOP("FFTViewCompare", "Spektrum-Tabellen (*.txt *.tsv *.csv)|*.txt;*.tsv;*.csv|Alle Dateien (*.*)|*.*||");

} // namespace

void CFFTView::ConnectComparison(QWidget* pBar)
{
    // A button missing from the bar is skipped without a connection.
    auto button = [&](int nId, void (CFFTView::*action)()) {
        if (auto* b = pBar->findChild<QAbstractButton*>(ControlName(nId)))
            connect(b, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
    };
    button(1301, &CFFTView::OnHoldReference);
    button(1303, &CFFTView::OnRemoveReference);
    button(1304, &CFFTView::OnLoadReference);
    button(1305, &CFFTView::OnSaveReference);
    if (auto* b = pBar->findChild<QAbstractButton*>(ControlName(1300)))
        connect(b, &QAbstractButton::clicked, this, [this](bool on) {
            if (m_pDoc)
                m_pDoc->SetAverageSelection(on);
        });
    if (auto* b = pBar->findChild<QAbstractButton*>(ControlName(1306)))
        connect(b, &QAbstractButton::clicked, this, [this](bool on) { ShowDifference(on); });
    m_pReferenceList = pBar->findChild<QListWidget*>(ControlName(1302));
    if (m_pReferenceList) {
        // The list is filled under a signal blocker, so only user check-state changes reach this
        // handler. Its rows follow the curve order, so the row is the curve's index.
        connect(m_pReferenceList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
            m_plot.SetReferenceVisible(m_pReferenceList->row(item), item->checkState() == Qt::Checked);
            Redraw();
        });
        connect(m_pReferenceList, &QListWidget::currentRowChanged, this, [this](int nRow) {
            // Choosing another row moves the difference panel to that curve only while a panel is
            // shown (index 0 or more). Otherwise it only changes the chosen curve.
            if (m_plot.References().DifferenceIndex() >= 0 && nRow >= 0) {
                m_plot.SetDifferenceIndex(nRow);
                Redraw();
            }
        });
    }
}

// Example: with 3 curves and no current row (-1), the result is 2; with row 1, it is 1; without a
// list, it is always the last curve, 2.
int CFFTView::ChosenReference() const
{
    if (m_plot.References().IsEmpty())
        return -1;
    const int nRow = m_pReferenceList ? m_pReferenceList->currentRow() : -1;
    return nRow >= 0 && nRow < m_plot.References().Count() ? nRow : m_plot.References().Count() - 1;
}

void CFFTView::OnHoldReference()
{
    // More than two spectrum entries are needed. Otherwise the user gets a message and nothing is
    // held.
    if (!m_pDoc || m_pDoc->m_aSpectrum.size() <= 2) {
        Ui().Message(QCoreApplication::translate("FFTViewCompare", "Es gibt noch kein Spektrum zum Festhalten. Bitte zuerst einen Abschnitt "
                                    "markieren, abspielen oder zuhören."),
                     MsgIcon::Information);
        return;
    }
    m_plot.HoldReference(*m_pDoc);
    // The new curve is added at the end and becomes the chosen row.
    SyncReferenceList(m_plot.References().Count() - 1);
    Redraw();
}

void CFFTView::OnRemoveReference()
{
    const int nIndex = ChosenReference();
    if (nIndex < 0)
        return;
    m_plot.RemoveReference(nIndex);
    // Example: removing index 2 of 3 curves leaves 2, so row 1 becomes current. Removing the only
    // curve gives -1, and no row is set.
    SyncReferenceList(std::min(nIndex, m_plot.References().Count() - 1));
    Redraw();
}

void CFFTView::OnLoadReference()
{
    FileDialogRequest request;
    request.m_strTitle = QCoreApplication::translate("FFTViewCompare", "Vergleichskurve laden");
    request.m_strFilter = QCoreApplication::translate("FFTViewCompare", kTableFilter);
    request.m_nFlags = FileDialogFlag::PathMustExist;
    const FileDialogResult result = Ui().OpenFileDialog(request);
    // Cancelling the dialog does nothing.
    if (!result.m_bOk)
        return;
    LoadReference(result.m_strPath);
}

bool CFFTView::LoadReference(const QString& strPath)
{
    CReferenceCurve curve;
    QString strError;
    // On failure, the error text from ReferenceTable is shown, nothing is added and the result is
    // false.
    if (!ReferenceTable::Load(strPath, curve, strError)) {
        Ui().Message(strError, MsgIcon::Warning);
        return false;
    }
    // The curve is moved into the plot, and its new last row becomes the chosen one.
    m_plot.AddReference(std::move(curve));
    SyncReferenceList(m_plot.References().Count() - 1);
    Redraw();
    return true;
}

void CFFTView::OnSaveReference()
{
    const int nIndex = ChosenReference();
    // Unlike removing, saving with no curve tells the user why nothing happens.
    if (nIndex < 0) {
        Ui().Message(QCoreApplication::translate("FFTViewCompare", "Es gibt keine Vergleichskurve zum Speichern."), MsgIcon::Information);
        return;
    }
    const CReferenceCurve& curve = m_plot.References().At(nIndex);
    FileDialogRequest request;
    request.m_strTitle = QCoreApplication::translate("FFTViewCompare", "Vergleichskurve speichern");
    request.m_strFilter = QCoreApplication::translate("FFTViewCompare", kTableFilter);
    request.m_strDefaultExt = QStringLiteral("txt");
    // The suggested file name comes from the curve's name through FileNameOf.
    request.m_strInitialPath = FileNameOf(curve.m_strName);
    request.m_nFlags = FileDialogFlag::OverwritePrompt;
    const FileDialogResult result = Ui().SaveFileDialog(request);
    if (!result.m_bOk)
        return;
    QString strError;
    // A failed save shows the table's error text; a successful save shows nothing.
    if (!ReferenceTable::Save(result.m_strPath, curve, strError))
        Ui().Message(strError, MsgIcon::Warning);
}

void CFFTView::ShowDifference(bool bOn)
{
    // Turning the panel on uses the chosen curve, which is the last one when no row is current.
    // Without curves, ChosenReference gives -1, so the panel stays off and SyncReferenceList
    // unchecks the box.
    m_plot.SetDifferenceIndex(bOn ? ChosenReference() : -1);
    SyncReferenceList(ChosenReference());
    Redraw();
}

void CFFTView::SyncReferenceList(int nCurrent)
{
    if (m_pBar)
        if (auto* b = m_pBar->findChild<QAbstractButton*>(ControlName(1306))) {
            // The difference box reflects whether a difference curve exists. It is set under a
            // blocker so its clicked handler does not run.
            const QSignalBlocker block(b);
            b->setChecked(m_plot.References().DifferenceCurve() != nullptr);
        }
    if (!m_pReferenceList)
        return;
    const QSignalBlocker block(m_pReferenceList);
    // The list is rebuilt from scratch each time so rows match curve indices. The blocker keeps
    // the rebuild from firing the itemChanged and currentRowChanged handlers.
    m_pReferenceList->clear();
    const CReferenceCurves& curves = m_plot.References();
    for (int i = 0; i < curves.Count(); ++i) {
        auto* item = new QListWidgetItem(curves.At(i).m_strName, m_pReferenceList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(curves.At(i).m_bVisible ? Qt::Checked : Qt::Unchecked);
        const ColourRef clr = curves.At(i).m_clr;
        // The list text takes the curve's colour, split into its red, green and blue parts.
        item->setForeground(QColor(GetRValue(clr), GetGValue(clr), GetBValue(clr)));
        item->setToolTip(curves.At(i).m_strName);
    }
    // An out-of-range nCurrent, such as -1, leaves no row current after clear.
    if (nCurrent >= 0 && nCurrent < curves.Count())
        m_pReferenceList->setCurrentRow(nCurrent);
}
