// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings catalogue as data: every profile key in file order with the
// member it fills, walked in one direction or the other by ExchangeProfile.
#include "IniFile.h"
#include "ProfileSettings.h"

#include <variant>

namespace {

using S = CProfileSettings;
using Member = std::variant<int S::*, float S::*, double S::*, QString S::*, ColourRef S::*>;

// Each alternative of Member points to a member of one type, so std::visit in ExchangeEntries
// picks the matching CIniFile::Exchange overload for every entry.
struct CatalogueEntry {
    const char* section;   // section name; null = the section of the entry before
    const char* key;
    Member member;
};

// #name turns the member's name into the key text, so renaming a member renames its key in every
// profile file.
#define KEY(name) {nullptr, #name, &S::name}
#define SECTION(section, name) {section, #name, &S::name}

// This table ends with IniDokumentNumFFTPoints so that ExchangeProfile can round that value before
// the rest is exchanged. Both tables open with SECTION, so neither depends on the section the
// other left behind.
const CatalogueEntry kHead[] = {
    SECTION("Allgemein", IniAllgemeinGrundschulprofil), KEY(IniAllgemeinStatusbar),
    KEY(IniAllgemeinToolbarNormal), KEY(IniAllgemeinToolbarSchule), KEY(IniAllgemeinMenu),
    SECTION("Dokument", IniDokumentNumFFTPoints),
};

const CatalogueEntry kBody[] = {
    SECTION("Dokument", IniDokumentPlayFile), KEY(IniDokumentFensterfunktion), KEY(IniDokumentMittelung),
    SECTION("Fenster", IniFensterFFT), KEY(IniFensterFFT3D), KEY(IniFensterAnalyse),
    KEY(IniFensterNotenbild), KEY(IniFensterReko), KEY(IniFensterSono), KEY(IniFensterWavelet),
    KEY(IniFensterZeitreihe),
    SECTION("ZEITREIHE", IniZeitreiheKorrCount), KEY(IniZeitreihePartitions), KEY(IniZeitreiheCorrlength),
    KEY(IniZeitreiheWhatIs),
    SECTION("FFT", IniFFTBottomCutHz), KEY(IniFFTTopCutkHz), KEY(IniFFTBottomCutAmp), KEY(IniFFTTopCutAmp),
    KEY(IniFFTDelay), KEY(IniFFTbIsDelay), KEY(IniFFTbGrid), KEY(IniFFTMinAbstandMaxima),
    KEY(IniFFTMinAbstandNachbarMin), KEY(IniFFTbIsAmpLinear), KEY(IniFFTbIsFreqLinear),
    KEY(IniFFTbDarstellung), KEY(IniFFTbIsCrossVisible), KEY(IniFFTbIsSpline), KEY(IniFFTSplineTyp),
    KEY(IniFFTbIsSumme),
    SECTION("3DFFT", Ini3DFFTSchrittweite), KEY(Ini3DFFTclrBackBuffer), KEY(Ini3DFFTBottomCutHz),
    KEY(Ini3DFFTTopCutkHz), KEY(Ini3DFFTSizePts), KEY(Ini3DFFTbIsWire), KEY(Ini3DFFTBreite),
    KEY(Ini3DFFTEpsilon), KEY(Ini3DFFTTau), KEY(Ini3DFFTbIsBunt), KEY(Ini3DFFTbIsAmpLinear),
    KEY(Ini3DFFTbIsFreqLinear),
    SECTION("Rekonstruktion", IniRekoTau), KEY(IniRekoclrBackBuffer), KEY(IniRekoSizePts),
    KEY(IniRekobIsPunkte), KEY(IniRekoNumRekoPoints), KEY(IniRekobIsBunt),
    SECTION("Sonogramm", IniSonoBottomCutHz), KEY(IniSonoLiniendicke), KEY(IniSonobIsSmooth),
    KEY(IniSonoTopCutkHz), KEY(IniSonobIsAmpLinear), KEY(IniSonobIsFreqLinear), KEY(IniSonobIsFarbig1),
    SECTION("Notenbild", IniNotenbildIsLinear), KEY(IniNotenbildWhatIs), KEY(IniNotenbildObertonanzahl),
    SECTION("Wavelet", IniWaveletWavelet), KEY(IniWaveletFreqmin), KEY(IniWaveletFreqmax),
    KEY(IniWaveletFreqn), KEY(IniWaveletZeitn), KEY(IniWaveletadiv),
    SECTION("Analyse", IniAnalyseDimLya), KEY(IniAnalyseTauLya), KEY(IniAnalyseNumberOfLya),
    KEY(IniAnalyseIterLya), KEY(IniAnalyseNumPointsLya), KEY(IniAnalyseMaxDimLya),
    KEY(IniAnalyseRadiusMinLya), KEY(IniAnalyseNumPointsLyaMax), KEY(IniAnalyseIterLyaMax),
    KEY(IniAnalyseNumberOfLyaMax), KEY(IniAnalyseTauLyaMax), KEY(IniAnalyseRadiusMinLyaMax),
    KEY(IniAnalyseRadiusMaxLyaMax), KEY(IniAnalyseMinDimDoneMaxLya), KEY(IniAnalyseMaxDimDoneMaxLya),
    KEY(IniAnalyseReferenzLyaMax), KEY(IniAnalyseDimKorr), KEY(IniAnalyseNumPointsKorr),
    KEY(IniAnalyseNumberOfKorr), KEY(IniAnalyseTauKorr), KEY(IniAnalyseRadiusMinKorr),
    KEY(IniAnalyseRadiusMaxKorr), KEY(IniAnalyseMaxDimKorr), KEY(IniAnalyseIterKorr),
    KEY(IniAnalyseWhatIs),
};

#undef KEY
#undef SECTION

// Placement sections in file order with their placement index.
struct PlacementSection {
    const char* section;
    int index;
};
// index selects the entry of m_wp that the section fills. The order here is the order in which
// sections are appended to a file that lacks them.
const PlacementSection kPlacementSections[] = {
    {"MainWindow", kPlaceMain},           {"UebersichtWindow", kPlaceUebersicht},
    {"FFTWindow", kPlaceFFT},             {"FFT3DWindow", kPlaceFFT3D},
    {"AnalyseWindow", kPlaceAnalyse},     {"NotenbildWindow", kPlaceNotenbild},
    {"RekonstruktionsWindow", kPlaceReko}, {"SonogrammWindow", kPlaceSono},
    {"WaveletWindow", kPlaceWavelet},     {"ZeitreiheWindow", kPlaceZeitreihe},
};

template <std::size_t N>
void ExchangeEntries(CIniFile& ini, int nDirection, S& settings, const CatalogueEntry (&entries)[N])
{
    // Entries are walked in table order. An entry with a section switches the CIniFile's current
    // section, which then serves every following KEY entry.
    for (const CatalogueEntry& e : entries) {
        if (e.section)
            ini.SetSection(QString::fromLatin1(e.section));
        const QString key = QString::fromLatin1(e.key);
        std::visit(
            [&](auto member) {
                auto* value = &(settings.*member);
                using T = std::remove_pointer_t<decltype(value)>;
                // T{} is the default (0, 0.0f or an empty string), so reading a missing key sets
                // the member to zero or empty rather than leaving it unchanged.
                ini.Exchange(nDirection, value, key, T{});
            },
            e.member);
    }
}

void ExchangePlacement(CIniFile& ini, int nDirection, WindowPlacement& wp, const char* section)
{
    // Defaults come from a default-constructed WindowPlacement. The key texts are fixed strings,
    // not derived from member names as in the catalogue, so renaming these members leaves the
    // files unchanged.
    const WindowPlacement def;
    ini.SetSection(QString::fromLatin1(section));
    ini.Exchange(nDirection, &wp.showCmd, "wp->showCmd", def.showCmd);
    ini.Exchange(nDirection, &wp.flags, "wp->flags", def.flags);
    ini.Exchange(nDirection, &wp.ptMinX, "wp->ptMinPosition.x", def.ptMinX);
    ini.Exchange(nDirection, &wp.ptMinY, "wp->ptMinPosition.y", def.ptMinY);
    ini.Exchange(nDirection, &wp.ptMaxX, "wp->ptMaxPosition.x", def.ptMaxX);
    ini.Exchange(nDirection, &wp.ptMaxY, "wp->ptMaxPosition.y", def.ptMaxY);
    ini.Exchange(nDirection, &wp.left, "wp->rcNormalPosition.left", def.left);
    ini.Exchange(nDirection, &wp.top, "wp->rcNormalPosition.top", def.top);
    ini.Exchange(nDirection, &wp.right, "wp->rcNormalPosition.right", def.right);
    ini.Exchange(nDirection, &wp.bottom, "wp->rcNormalPosition.bottom", def.bottom);
}

} // namespace

bool CProfileSettings::ExchangeProfile(int nDirection)
{
    // The whole profile is built in memory and written at once, so a failure
    // never leaves a mix of old and new keys.
    CIniFile ini(m_strProfilePath, QStringLiteral("Allgemein"));
    // This comes before any Exchange: on read every key comes from one load of the file, and on
    // write nothing reaches the disk before Save.
    ini.HoldInMemory();
    ExchangeEntries(ini, nDirection, *this, kHead);
    // This runs in both directions, between the two tables. After a read it rounds the value just
    // taken from the file.
    IniDokumentNumFFTPoints = RoundFFTPoints(IniDokumentNumFFTPoints);
    ExchangeEntries(ini, nDirection, *this, kBody);

    for (const PlacementSection& p : kPlacementSections) {
        ExchangePlacement(ini, nDirection, m_wp[p.index], p.section);
        // Only the main window's placement is checked against m_rcWorkArea, and only when reading;
        // child placements are stored as they are.
        if (p.index == kPlaceMain && nDirection == CIniFile::kRead)
            m_wp[kPlaceMain] = CheckOnScreen(m_wp[kPlaceMain], m_rcWorkArea);
    }
    // A read always reports success. A write succeeds only if Save does, and Save also fails when
    // the existing profile could not be read.
    return nDirection == CIniFile::kRead || ini.Save();
}
