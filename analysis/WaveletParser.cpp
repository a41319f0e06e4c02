// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveletParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Holds one parsed number and the text from just after its comma, which the messages quote.
struct Argument {
    float fValue = 0.0f;
    std::string_view text;   // from the first character after its comma to the end of the text
};

// Splits the argument text into numbers, each introduced by a comma; blanks
// before and after a number are skipped, and after a number must come the end
// or the next comma.  An empty argument reads as 0.  pBad receives the text
// after the comma of the first argument that is no number (or the whole
// argument text when it does not begin with a comma).
bool SplitArguments(std::string_view args, std::vector<Argument>& out, std::string_view* pBad)
{
    size_t at = 0;
    // Each pass consumes exactly one comma-led argument.
    while (at < args.size()) {
        if (args[at] != ',') {
            *pBad = at == 0 ? args : args.substr(at);
            return false;
        }
        ++at;
        Argument arg;
        arg.text = args.substr(at);
        while (at < args.size() && (args[at] == ' ' || args[at] == '\t'))
            ++at;
        // The leading '+' is skipped by hand because std::from_chars does not accept one.
        if (at < args.size() && args[at] == '+')
            ++at;
        const char* first = args.data() + at;
        const char* last = args.data() + args.size();
        float value = 0.0f;
        // When no number starts here, from_chars leaves value at 0 and ptr at first, and 'at' does
        // not move. That is how an empty argument reads as 0: ",,1" gives 0 and 1.
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec == std::errc() && std::isfinite(value)) {
            arg.fValue = value;
            at = static_cast<size_t>(ptr - args.data());
        } else if (ec == std::errc::result_out_of_range || ptr != first) {
            *pBad = arg.text;
            return false;
        }
        while (at < args.size() && (args[at] == ' ' || args[at] == '\t'))
            ++at;
        // Trailing text after a number is rejected, as in ",2x" or ",abc".
        if (at < args.size() && args[at] != ',') {
            *pBad = arg.text;
            return false;
        }
        out.push_back(arg);
    }
    return true;
}

// The argument text after its first comma, as the messages quote it.
std::string AfterFirstComma(std::string_view args)
{
    const size_t comma = args.find(',');
    return std::string(comma == std::string_view::npos ? args : args.substr(comma + 1));
}

// The text is inserted at the first "%s" of the pattern without printf, so any '%' in the user's
// text stays literal.
std::string Format(const char* pattern, const std::string& text)
{
    std::string out;
    const std::string_view p(pattern);
    const size_t at = p.find("%s");
    out.append(p.substr(0, at));
    out.append(text);
    out.append(p.substr(at + 2));
    return out;
}

// A result with the name found but no wavelet tells the caller the arguments were bad, not that
// the name was unknown.
WaveletParseResult Reject(std::string message)
{
    WaveletParseResult result;
    result.m_bNameFound = true;
    result.m_strMessage = std::move(message);
    return result;
}

} // namespace

WaveletParseResult ParseWaveletText(std::string_view text)
{
    size_t nKind = 0;
    // Names are matched as prefixes in kNames order, and the first match wins.
    while (nKind < CMotherWavelet::kNames.size() && !text.starts_with(CMotherWavelet::kNames[nKind]))
        ++nKind;
    // When no name matches, the default result is returned with m_bNameFound false and no message.
    if (nKind == CMotherWavelet::kNames.size())
        return {};
    CMotherWavelet wavelet(static_cast<WaveletKind>(nKind));
    const std::string_view args = text.substr(CMotherWavelet::kNames[nKind].size());

    std::vector<Argument> list;
    std::string_view bad;
    // Splitting happens once for all kinds. Only kinds that take arguments look at its outcome.
    const bool bNumbers = SplitArguments(args, list, &bad);

    switch (wavelet.Kind()) {
    case WaveletKind::Haar:
    case WaveletKind::MexicanHat:
    case WaveletKind::Sinus:
    case WaveletKind::Poisson:
        // For these kinds, any text after the name is rejected, even a lone comma.
        if (!args.empty())
            return Reject(Format("Das Wavelet %s erwartet keine Argumente.\n", std::string(wavelet.DisplayName())));
        break;
    case WaveletKind::Morlet:
        // With no arguments, Morlet keeps its default scale.
        if (args.empty())
            break;
        if (!bNumbers || list.size() != 1)
            return Reject(Format("Das Morlet-Wavelet erwartet nur eine Zahl für die Frequenz, nicht <%s>.\n",
                                 AfterFirstComma(args)));
        // The check rejects zero and negative scales.
        if (!(list[0].fValue > 0.0f))
            return Reject(Format("Das Morlet-Wavelet braucht eine Basisskale über 0, nicht <%s>.\n",
                                 AfterFirstComma(args)));
        wavelet.SetMorletScale(list[0].fValue);
        break;
    case WaveletKind::Cauchy:
        if (args.empty())
            break;
        if (!bNumbers || list.size() != 1 || list[0].fValue < 0.0f)
            return Reject(Format("Das Cauchy-Wavelet erwartet nur eine Ordnung ab 0, nicht <%s>.\n",
                                 AfterFirstComma(args)));
        // Order 0 passes the first check but gets its own message about infinite reach.
        if (list[0].fValue == 0.0f)
            return Reject(Format("Das Cauchy-Wavelet der Ordnung 0 reicht unendlich weit; bitte eine Ordnung über 0 "
                                 "angeben, nicht <%s>.\n", AfterFirstComma(args)));
        wavelet.SetCauchyOrder(list[0].fValue);
        break;
    case WaveletKind::Spinning:
        if (args.empty())
            return Reject("Das Spinning-Wavelet braucht zwei Zahlen.\n");
        if (!bNumbers || list.size() != 2)
            return Reject(Format("Das Spinning-Wavelet braucht zwei Zahlen, nicht <%s>.\n", AfterFirstComma(args)));
        // The second number must be at least 1/4. The message prints it with %g and swaps the
        // decimal point for a comma, so 0.2 appears as "0,2".
        if (list[1].fValue < 0.25f) {
            char number[32];
            std::snprintf(number, sizeof number, "%g", static_cast<double>(list[1].fValue));
            std::string strNumber = number;
            std::replace(strNumber.begin(), strNumber.end(), '.', ',');   // a German number
            return Reject("Ein zulässiges Wavelet verlangt mu2 >= 1/4; mu2 = " + strNumber + " erfüllt das nicht.\n");
        }
        wavelet.SetSpinning(list[0].fValue, list[1].fValue);
        break;
    case WaveletKind::BSpline: {
        std::vector<float> widths;
        // Numbers parsed before a split failure are checked first. For example, "bspline,0,x"
        // reports "0" rather than "x".
        for (const Argument& arg : list) {
            if (!(arg.fValue > 0.0f))
                return Reject(Format("Das B-Spline-Wavelet erwartet eine Liste positiver Zahlen, durch Kommas getrennt, nicht <%s>.\n",
                                     std::string(arg.text)));
            widths.push_back(arg.fValue);
        }
        if (!bNumbers)
            return Reject(Format("Das B-Spline-Wavelet erwartet eine Liste positiver Zahlen, durch Kommas getrennt, nicht <%s>.\n",
                                 std::string(bad)));
        // A bare "bspline" leaves the list empty and ends here.
        if (widths.empty())
            return Reject("Das B-Spline-Wavelet braucht mindestens eine Fensterbreite.\n");
        wavelet.SetWindowWidths(std::move(widths));
        break;
    }
    }
    // This check runs for every kind once its arguments are accepted.
    if (!wavelet.HasUsableSupport())
        return Reject("Mit diesen Parametern reicht das Wavelet unendlich weit; bitte kleinere Werte angeben.\n");
    WaveletParseResult result;
    result.m_bNameFound = true;
    result.m_wavelet = std::move(wavelet);
    return result;
}
