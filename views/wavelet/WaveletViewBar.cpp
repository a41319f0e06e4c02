// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The wavelet window's dialog bar (182): the wavelet choice with its argument
// edit and help text, the time points, the frequency division, the number of
// frequencies and the frequency range.  Every change goes straight into the
// document's wavelet settings; the profile settings are read when the window
// opens and written back when it closes.
#include "WaveletView.h"

#include "DialogBarControls.h"
#include "ProfileSettings.h"
#include "TonaroDoc.h"
#include "ViewHost.h"
#include "WaveletParser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

struct WaveletChoice {
    const char* name;       // wavelet name
    const char* argument;   // default argument; null for a real wavelet (no parameter edit)
    const char* help;       // help text of the bar
};

const WaveletChoice kChoices[] = {
    {"haar", nullptr, QT_TRANSLATE_NOOP("WaveletViewBar", "Haar-Wavelet")},
    {"mexicanhat", nullptr, QT_TRANSLATE_NOOP("WaveletViewBar", "Mexikanischer Hut - Wavelet")},
    {"sinus", nullptr, QT_TRANSLATE_NOOP("WaveletViewBar", "Sinusförmiges Wavelet ")},
    {"poisson", nullptr, QT_TRANSLATE_NOOP("WaveletViewBar", "Poisson-Wavelet")},
    {"cauchy", "2", QT_TRANSLATE_NOOP("WaveletViewBar", "Cauchy-Wavelet beliebiger Ordnung\n1 Parameter=Ordnung ")},
    {"spinning", "2,2", QT_TRANSLATE_NOOP("WaveletViewBar", "Verallgemeinertes Cauchy-Wavelet für die Analyse von Spinnrotordaten\n2 Parameter: mu1,mu2 ")},
    {"morlet", "2", QT_TRANSLATE_NOOP("WaveletViewBar", "Morlet-Wavelet mit unabhängig wählbarer Skale\n1 Parameter=Basisskale ")},
    {"bspline", "10,10", QT_TRANSLATE_NOOP("WaveletViewBar", "B-Spline-Wavelet\nn Parameter = Liste der Fensterbreiten für B-Splineerstellung.")},
};
constexpr int kChoiceCount = static_cast<int>(std::size(kChoices));

// Defaults for settings a profile does not hold (read as 0): 50 Hz .. 5 kHz, 100 rows, 400 columns.
constexpr float kDefaultScaleLow = 1.0f / 50.0f;
constexpr float kDefaultScaleHigh = 1.0f / 5000.0f;
constexpr int kDefaultFreqn = 100;
constexpr int kDefaultZeitn = 400;
constexpr std::int32_t kMaxCount = 999;   // up-down range of the counts

float UsableScale(float fScale, float fDefault)
{
    return std::isfinite(fScale) && fScale > 0.0f ? fScale : fDefault;
}

// The frequency shown for a scale: 1 / scale, rounded.  The profile keeps six
// significant digits, so 1 / 440 comes back as 0.00227273 and 439.99996 must
// still show as 440.
int FrequencyOfScale(float fScale)
{
    const double f = 1.0 / fScale;
    return f < 1e9 ? static_cast<int>(std::lround(f)) : 1000000000;
}

void SetSpin(QSpinBox* box, int v)
{
    if (!box)
        return;
    const QSignalBlocker block(box);
    box->setValue(v);
}

} // namespace

void CWaveletView::ConnectDialogBar(QWidget* pBar)
{
    m_pBar = pBar;
    if (!pBar)
        return;
    m_pChoice = pBar->findChild<QComboBox*>(ControlName(1198));
    m_pParameter = pBar->findChild<QLineEdit*>(ControlName(1199));
    m_pParameterLabel = pBar->findChild<QLabel*>(ControlName(1209));
    m_pHelp = pBar->findChild<QLabel*>(ControlName(1210));
    m_pTimePoints = pBar->findChild<QSpinBox*>(ControlName(1200));
    m_pDivision = pBar->findChild<QComboBox*>(ControlName(1201));
    m_pFrequencies = pBar->findChild<QSpinBox*>(ControlName(1205));
    m_pMinFreq = pBar->findChild<QSpinBox*>(ControlName(1203));
    m_pMaxFreq = pBar->findChild<QSpinBox*>(ControlName(1204));
    // Room for the longest help text or refusal, wrapped in the bar's width.
    if (m_pHelp)
        m_pHelp->setMinimumHeight(7 * m_pHelp->fontMetrics().lineSpacing());

    if (m_pChoice)
        connect(m_pChoice, &QComboBox::currentIndexChanged, this, &CWaveletView::OnWaveletChoice);
    if (m_pParameter)
        connect(m_pParameter, &QLineEdit::textChanged, this, &CWaveletView::OnParameterChanged);
    if (m_pDivision)
        connect(m_pDivision, &QComboBox::currentIndexChanged, this, [this](int n) {
            if (m_pDoc && m_pDoc->m_pWaveletData)
                m_pDoc->m_pWaveletData->m_nDivision = n;
        });
    auto count = [this](QSpinBox* box, std::int32_t CWaveletData::*field) {
        if (box)
            connect(box, &QSpinBox::valueChanged, this, [this, field](int v) {
                if (!m_pDoc || !m_pDoc->m_pWaveletData)
                    return;
                m_pDoc->m_pWaveletData.get()->*field = v;
                SettingsChanged();
            });
    };
    count(m_pTimePoints, &CWaveletData::m_nZeitn);
    count(m_pFrequencies, &CWaveletData::m_nFreqn);
    // The frequencies are read the German way: "1.000" is a thousand.
    auto frequency = [this](QSpinBox* box, float CWaveletData::*field) {
        if (!box)
            return;
        box->setLocale(QLocale(QLocale::German, QLocale::Germany));
        connect(box, &QSpinBox::valueChanged, this, [this, field](int v) {
            if (!m_pDoc || !m_pDoc->m_pWaveletData || v <= 0)
                return;
            m_pDoc->m_pWaveletData.get()->*field = 1.0f / static_cast<float>(v);
            SettingsChanged();
        });
    };
    frequency(m_pMinFreq, &CWaveletData::m_fScaleLow);
    frequency(m_pMaxFreq, &CWaveletData::m_fScaleHigh);
}

void CWaveletView::LoadSettings()
{
    if (!m_pDoc || !m_pDoc->m_pWaveletData)
        return;
    CWaveletData& wd = *m_pDoc->m_pWaveletData;
    if (ViewHost()) {
        const CProfileSettings& s = ViewHost()->Settings();
        wd.m_strWavelet = s.IniWaveletWavelet.toStdString();
        wd.m_fScaleLow = s.IniWaveletFreqmin;
        wd.m_fScaleHigh = s.IniWaveletFreqmax;
        wd.m_nFreqn = s.IniWaveletFreqn;
        wd.m_nZeitn = s.IniWaveletZeitn;
        wd.m_nDivision = s.IniWaveletadiv;
    }
    // A profile without these keys holds zeros; the transform needs them above 0.
    wd.m_fScaleLow = UsableScale(wd.m_fScaleLow, kDefaultScaleLow);
    wd.m_fScaleHigh = UsableScale(wd.m_fScaleHigh, kDefaultScaleHigh);
    // Counts beyond the up-down range (a hand-edited profile) are brought into it.
    wd.m_nFreqn = wd.m_nFreqn < 1 ? kDefaultFreqn : std::min(wd.m_nFreqn, kMaxCount);
    wd.m_nZeitn = wd.m_nZeitn < 1 ? kDefaultZeitn : std::min(wd.m_nZeitn, kMaxCount);
    if (wd.m_nDivision < 0 || wd.m_nDivision > 2)
        wd.m_nDivision = 0;

    SetSpin(m_pTimePoints, wd.m_nZeitn);
    SetSpin(m_pFrequencies, wd.m_nFreqn);
    SetSpin(m_pMinFreq, FrequencyOfScale(wd.m_fScaleLow));
    SetSpin(m_pMaxFreq, FrequencyOfScale(wd.m_fScaleHigh));
    int nEntry = -1;
    const QString text = QString::fromStdString(wd.m_strWavelet);
    for (int i = 0; i < kChoiceCount && nEntry < 0; ++i)
        if (text.startsWith(QLatin1String(kChoices[i].name)))
            nEntry = i;
    if (m_pChoice) {
        const QSignalBlocker block(m_pChoice);
        m_pChoice->setCurrentIndex(nEntry);
    }
    OnWaveletChoice(nEntry);
    if (m_pDivision) {
        const QSignalBlocker block(m_pDivision);
        m_pDivision->setCurrentIndex(wd.m_nDivision);
    }
}

void CWaveletView::StoreSettings()
{
    if (!ViewHost() || !m_pDoc || !m_pDoc->m_pWaveletData)
        return;
    const CWaveletData& wd = *m_pDoc->m_pWaveletData;
    CProfileSettings& s = ViewHost()->Settings();
    s.IniWaveletWavelet = QString::fromStdString(wd.m_strWavelet);
    s.IniWaveletFreqmin = wd.m_fScaleLow;
    s.IniWaveletFreqmax = wd.m_fScaleHigh;
    s.IniWaveletFreqn = wd.m_nFreqn;
    s.IniWaveletZeitn = wd.m_nZeitn;
    s.IniWaveletadiv = wd.m_nDivision;
}

void CWaveletView::OnWaveletChoice(int nEntry)
{
    if (nEntry >= 0 && nEntry < kChoiceCount) {
        const WaveletChoice& choice = kChoices[nEntry];
        const bool bArgument = choice.argument != nullptr;
        if (m_pParameter) {
            m_pParameter->setVisible(bArgument);
            if (bArgument) {
                const QSignalBlocker block(m_pParameter);
                m_pParameter->setText(QString::fromUtf8(choice.argument));
            }
        }
        if (m_pParameterLabel)
            m_pParameterLabel->setVisible(bArgument);
        m_strWavelet = QString::fromUtf8(choice.name);
        if (bArgument)
            m_strWavelet += QLatin1Char(',') + (m_pParameter ? m_pParameter->text() : QString::fromUtf8(choice.argument));
    }
    if (m_pDoc && m_pDoc->m_pWaveletData)
        m_pDoc->m_pWaveletData->m_strWavelet = m_strWavelet.toStdString();
    SettingsChanged();
}

void CWaveletView::OnParameterChanged()
{
    const int nEntry = m_pChoice ? m_pChoice->currentIndex() : -1;
    if (nEntry < 0 || nEntry >= kChoiceCount)
        return;
    const WaveletChoice& choice = kChoices[nEntry];
    m_strWavelet = QString::fromUtf8(choice.name);
    if (choice.argument && m_pParameter)
        m_strWavelet += QLatin1Char(',') + m_pParameter->text();
    if (m_pDoc && m_pDoc->m_pWaveletData)
        m_pDoc->m_pWaveletData->m_strWavelet = m_strWavelet.toStdString();
    SettingsChanged();
}

// Shows the help text of the wavelet, or why its arguments are refused, and
// transforms the selection again after a pause (not while the arguments are refused).
void CWaveletView::SettingsChanged()
{
    const int nEntry = m_pChoice ? m_pChoice->currentIndex() : -1;
    const WaveletParseResult parsed = ParseWaveletText(m_strWavelet.toStdString());
    const bool bRefused = parsed.m_bNameFound && !parsed.m_wavelet;
    if (m_pHelp) {
        if (bRefused) {
            m_pHelp->setStyleSheet(QStringLiteral("color: #b00000"));
            m_pHelp->setText(QString::fromUtf8(parsed.m_strMessage).trimmed());
        } else {
            m_pHelp->setStyleSheet(QString());
            m_pHelp->setText(nEntry >= 0 && nEntry < kChoiceCount ? QCoreApplication::translate("WaveletViewBar", kChoices[nEntry].help) : QString());
        }
    }
    if (bRefused)
        m_pRecompute->stop();
    else
        m_pRecompute->start();
}
