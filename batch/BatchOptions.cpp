// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchOptions.h"

#include "ViewExport.h"
#include "WindowFunction.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// One row of the command table: the English name, the German alias, the command it selects and the
// time-series page it presets.
struct CommandName {
    const char* szName;
    const char* szAlias;   // German name
    BatchCommand eCommand;
    int nPage;             // time series page the command fixes; -1: none
};

// Both names of each row are matched after lowercasing. The autocorrelation and mutual-information
// rows select the TimeSeries command with page 1 or 2 preset; the other rows leave the page at -1,
// so the profile's page applies.
constexpr CommandName kCommands[] = {
    {"spectrum", "spektrum", BatchCommand::Spectrum, -1},
    {"sonogram", "sonogramm", BatchCommand::Sonogram, -1},
    {"wavelet", "wavelet", BatchCommand::Wavelet, -1},
    {"noteimage", "notenbild", BatchCommand::NoteImage, -1},
    {"notes", "noten", BatchCommand::Notes, -1},
    {"timeseries", "zeitreihe", BatchCommand::TimeSeries, -1},
    {"autocorrelation", "autokorrelation", BatchCommand::TimeSeries, 1},
    {"mutual-information", "transinformation", BatchCommand::TimeSeries, 2},
    {"lyapunov", "lyapunov", BatchCommand::Lyapunov, -1},
    {"lyapunov-spectrum", "lyapunov-spektrum", BatchCommand::LyapunovSpectrum, -1},
    {"correlation-dimension", "korrelationsdimension", BatchCommand::CorrelationDimension, -1},
    {"false-nearest-neighbours", "falsche-nachbarn", BatchCommand::FalseNeighbours, -1},
    {"surrogate-test", "surrogattest", BatchCommand::SurrogateTest, -1},
    {"recurrence", "rekurrenz", BatchCommand::Recurrence, -1},
};

// A decimal number with point or comma inside [dLow, dHigh].
bool ParseDecimal(const QString& text, double dLow, double dHigh, double& value)
{
    bool ok = false;
    // The copy is needed because replace works in place and text is const. Replacing the comma
    // first lets "1,5" and "1.5" both read as 1.5.
    const double v = QString(text).replace(u',', u'.').toDouble(&ok);
    // A value at either bound is accepted. A text that does not read as a number, a value that is
    // not finite, or one outside the range leaves value untouched and gives false.
    if (!ok || !std::isfinite(v) || v < dLow || v > dHigh)
        return false;
    // value is written only on success, so a field keeps its default when parsing fails.
    value = v;
    return true;
}

// The statistic of the surrogate test by its English or German name.
int StatisticOf(const QString& text)
{
    // The comparison ignores case, so "Prediction" and "VORHERSAGE" both give 1.
    const QString v = text.toLower();
    if (v == QLatin1String("time-reversal") || v == QLatin1String("zeitumkehr"))
        return 0;
    if (v == QLatin1String("prediction") || v == QLatin1String("vorhersage"))
        return 1;
    if (v == QLatin1String("correlation-sum") || v == QLatin1String("korrelationssumme"))
        return 2;
    // -1 means the name is unknown. The caller compares against >= 0, so this ends up as an
    // invalid value.
    return -1;
}

// Same contract as ParseDecimal but for whole numbers. Fractions such as "3.5" and values outside
// int make toInt fail, and value is left unchanged.
bool ParseInt(const QString& text, int nLow, int nHigh, int& value)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < nLow || v > nHigh)
        return false;
    value = v;
    return true;
}

// Other_Control covers line breaks, tabs and the other C0/C1 control characters. The --set branch
// rejects all of them.
bool HasControlCharacter(const QString& text)
{
    // Each character is tested until the first control character is found.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A positive power of two has exactly one bit set, so n & (n-1) clears it to 0. For example 1024 &
// 1023 = 0, but 1000 & 999 = 992, which is not 0.
bool IsPowerOfTwo(int n)
{
    // The n > 0 test keeps 0 from passing, since 0 & -1 is 0.
    return n > 0 && (n & (n - 1)) == 0;
}

} // namespace

// Converts the span to a sample count for a given sample rate. Only seconds depend on the rate;
// milliseconds were already turned into seconds by Parse.
long long BatchSpan::Samples(int nSampleRate) const
{
    // Parse only gives the Samples unit for a number without a fractional part, so the cast loses
    // nothing.
    if (m_eUnit == Unit::Samples)
        return static_cast<long long>(m_dValue);
    // Rounds to the nearest sample. For example 1.5 s at 44100 Hz gives 66150, and "250ms" (stored
    // as 0.25) gives 11025.
    return std::llround(m_dValue * nSampleRate);
}

// On failure span is left unchanged, so an unset span stays unset.
bool BatchSpan::Parse(const QString& text, BatchSpan& span)
{
    // Only digits are allowed before an optional point or comma, so a minus sign never matches and
    // negative values are rejected. Blanks are allowed around the number and before the unit, so
    // "1,5 s" matches.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]+(?:[.,][0-9]*)?)\\s*(s|ms)?\\s*$"));
    // The pattern is anchored at both ends, so trailing text such as "5x" or "5 min" makes the
    // whole match fail.
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    QString number = m.captured(1);
    number.replace(u',', u'.');
    bool ok = false;
    double value = number.toDouble(&ok);
    // The 1e12 ceiling keeps later sample counts, computed as value times rate, well inside long
    // long.
    if (!ok || !std::isfinite(value) || value > 1.0e12)
        return false;
    const QString unit = m.captured(2);
    // A plain sample count must be whole. "4096" passes, but "4096.5" and even "4096." are
    // rejected because the text contains a point.
    if (unit.isEmpty() && number.contains(u'.'))
        return false;   // a fraction of a sample
    // m_bSet tells later code that the option was given, so it is used instead of the default.
    span.m_bSet = true;
    // Without a unit the value is a count of samples; with "s" or "ms" it is a time.
    span.m_eUnit = unit.isEmpty() ? Unit::Samples : Unit::Seconds;
    // Milliseconds are stored as seconds, so "250ms" becomes 0.25 and Samples needs only one
    // conversion.
    span.m_dValue = unit == QLatin1String("ms") ? value / 1000.0 : value;
    return true;
}

namespace {

// The options of false-nearest-neighbours, surrogate-test and recurrence; false when name
// is none of them (ok then untouched).
bool ParseChaosOption(const QString& name, const QString& value, BatchOptions& options, bool& ok)
{
    // Every value is written straight into options.m_chaos. A field keeps its default of 0 or -1
    // when its option is absent, and the analysis treats that as the window's default.
    BatchChaosOptions& c = options.m_chaos;
    // Matches either the English or the German spelling of an option.
    auto is = [&](const char* en, const char* de) { return name == QLatin1String(en) || name == QLatin1String(de); };
    if (is("--delay", "--tau"))
        ok = ParseInt(value, 1, 100000, c.m_nDelay);
    else if (is("--dimension", "--einbettungsdimension"))
        ok = ParseInt(value, 1, 20, c.m_nDimension);
    else if (is("--points", "--punkte"))
        ok = ParseInt(value, 50, 100000000, c.m_nPoints);
    else if (is("--ratio", "--verhaeltnis"))
        ok = options.m_eCommand == BatchCommand::FalseNeighbours && ParseDecimal(value, 1e-6, 1e6, c.m_dRatio);
    else if (is("--window", "--zeitfenster"))
        ok = ParseInt(value, 0, 100000, c.m_nWindow);
    else if (is("--surrogates", "--surrogate"))
        ok = options.m_eCommand == BatchCommand::SurrogateTest && ParseInt(value, 1, 999, c.m_nSurrogates);
    else if (is("--statistic", "--statistik"))
        ok = options.m_eCommand == BatchCommand::SurrogateTest && (c.m_nStatistic = StatisticOf(value)) >= 0;
    else if (is("--seed", "--startwert")) {
        // --seed is read as a long long, so seeds above int range are accepted.
        bool bNumber = false;
        // The seed is stored before it is checked. A bad value leaves ok false, and the whole
        // parse then fails with an error.
        c.m_nSeed = value.toLongLong(&bNumber);
        // The seed must be a non-negative number and is only valid for surrogate-test. With any
        // other command it is refused as an invalid value, not reported as an unknown option.
        ok = bNumber && c.m_nSeed >= 0 && options.m_eCommand == BatchCommand::SurrogateTest;
    } else if (name == QLatin1String("--radius"))
        ok = options.m_eCommand == BatchCommand::SurrogateTest && ParseDecimal(value, 1e-6, 1.0, c.m_dRadius);
    else if (is("--rate", "--rekurrenzrate"))
        ok = options.m_eCommand == BatchCommand::Recurrence && ParseDecimal(value, 1e-6, 1.0, c.m_dRate);
    else
        return false;
    // Returning true means the name belonged to this group; ok separately says whether the value
    // was accepted. For example, --ratio given with recurrence returns true with ok false, so the
    // caller reports a bad value instead of an unknown option.
    return true;
}

} // namespace

namespace BatchArguments {

// Reads args[0] as the command, then walks the remaining arguments in order: flags, one input
// path, and options that take a value. After the loop it checks the combinations of options. The
// first problem stops the parse and leaves its message in error.
bool Parse(const QStringList& args, BatchOptions& options, QString& error, bool& bHelp)
{
    // Help is looked for anywhere in args before anything else, so "spectrum --help" or a bad
    // command next to -h still only shows the help.
    bHelp = args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
    if (bHelp)
        return true;
    if (args.isEmpty()) {
        // With no arguments at all, both the command and the file are reported as missing.
        error = QCoreApplication::translate("BatchOptions", "Es fehlt die Auswertung und die Datei.");
        return false;
    }
    // Lowercased so "Spectrum" matches. The error message still shows the argument as it was
    // typed.
    const QString command = args[0].toLower();
    bool bFound = false;
    // Every row is scanned. Some rows have the same English and German name, which only means one
    // row can match in two ways.
    for (const CommandName& c : kCommands) {
        if (command == QLatin1String(c.szName) || command == QLatin1String(c.szAlias)) {
            options.m_eCommand = c.eCommand;
            // The preset page is set here, before the options are read, so a later --page can
            // override the page that autocorrelation or mutual-information fixed.
            options.m_nPage = c.nPage;
            bFound = true;
        }
    }
    if (!bFound) {
        error = QCoreApplication::translate("BatchOptions", "Unbekannte Auswertung \"%1\".").arg(args[0]);
        return false;
    }

    // Options may come in any order after the command. A value option takes the next argument,
    // which moves i forward by one.
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // These flags take no value and can be repeated without harm.
        if (arg == QLatin1String("--quiet") || arg == QLatin1String("--leise") || arg == QLatin1String("-q")) {
            options.m_bQuiet = true;
            continue;
        }
        if (arg == QLatin1String("--skip-bad-lines") || arg == QLatin1String("--zeilen-ueberspringen")) {
            options.m_bSkipBadLines = true;
            continue;
        }
        if (arg == QLatin1String("--average") || arg == QLatin1String("--mitteln")) {
            options.m_bAverage = true;
            continue;
        }
        // Anything that does not start with '-', and a lone "-", counts as the input path.
        if (!arg.startsWith(u'-') || arg == QLatin1String("-")) {
            // Only one input is allowed; a second path is an error, not a replacement for the
            // first.
            if (!options.m_strInput.isEmpty()) {
                error = QCoreApplication::translate("BatchOptions", "Mehr als eine Eingabedatei: \"%1\".").arg(arg);
                return false;
            }
            options.m_strInput = arg;
            continue;
        }
        // Every other option takes a value: "--name value" or "--name=value".
        QString name = arg;
        QString value;
        // Only the first '=' splits, so "--set=Key=Value" gives the value "Key=Value".
        const qsizetype eq = arg.indexOf(u'=');
        // eq > 0 leaves an argument that starts with '=' unsplit.
        if (eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value even when it starts with '-'. For example
            // "--start -5" reads "-5", which Parse then rejects.
            value = args[++i];
        } else {
            error = QCoreApplication::translate("BatchOptions", "Der Option %1 fehlt ihr Wert.").arg(arg);
            return false;
        }
        // Starts as true, so the branches that accept any value (such as -o) need not set it.
        bool ok = true;
        if (name == QLatin1String("-o") || name == QLatin1String("--output") || name == QLatin1String("--ausgabe")) {
            options.m_strOutput = value;
        } else if (name == QLatin1String("--format") || name == QLatin1String("--bildformat")) {
            // Used only for the check; the lowercased text is kept as the chosen format.
            ViewExport::PictureFormat format = ViewExport::PictureFormat::Png;
            ok = ViewExport::FormatOfExtension(value.toLower(), format);
            // The format is stored lowercased, so "PNG" and "png" are treated the same later.
            options.m_strPictureFormat = value.toLower();
        } else if (name == QLatin1String("--profile") || name == QLatin1String("--profil")) {
            options.m_strProfile = value;
            ok = !value.isEmpty();
        } else if (name == QLatin1String("--fft-size") || name == QLatin1String("--fft")) {
            // Both the range and the power of two must hold: 8192 passes, while 1000 and 128 are
            // rejected.
            ok = ParseInt(value, 256, 524288, options.m_nFftSize) && IsPowerOfTwo(options.m_nFftSize);
        } else if (name == QLatin1String("--window") || name == QLatin1String("--fenster")) {
            WindowFunction eWindow = WindowFunction::Rechteck;
            ok = WindowFunctions::FromName(value.toStdString(), eWindow);
            // The enum is stored as its int value; -1 is kept for "use the profile's window
            // function".
            options.m_nWindowFunction = static_cast<int>(eWindow);
        } else if (name == QLatin1String("--set") || name == QLatin1String("--setze")) {
            // A line break would start a line of its own in the run's profile.
            if (HasControlCharacter(value)) {
                error = QCoreApplication::translate("BatchOptions", "Der Wert von %1 enthält ein Steuerzeichen (etwa einen Zeilenumbruch); "
                                       "Schlüssel und Wert müssen in einer Zeile stehen.")
                            .arg(name);
                return false;
            }
            // Each assignment is appended in order, and the same key may be given more than once.
            options.m_aProfileValues << value;
            // At least one character must come before the '='. "=5" is rejected, while "Key=" is
            // accepted with an empty value.
            ok = value.indexOf(u'=') > 0;
        } else if (name == QLatin1String("--start")) {
            ok = BatchSpan::Parse(value, options.m_start);
        } else if (name == QLatin1String("--length") || name == QLatin1String("--laenge")) {
            ok = BatchSpan::Parse(value, options.m_length);
        } else if (name == QLatin1String("--every") || name == QLatin1String("--alle")) {
            // The step must be positive: "0" or "0s" parses but is refused. --every is only
            // allowed for spectrum and notes.
            ok = BatchSpan::Parse(value, options.m_every) && options.m_every.m_dValue > 0 &&
                 (options.m_eCommand == BatchCommand::Spectrum || options.m_eCommand == BatchCommand::Notes);
        } else if (name == QLatin1String("--reference") || name == QLatin1String("--vergleich")) {
            options.m_strReference = value;
            ok = !value.isEmpty();
        } else if (name == QLatin1String("--width") || name == QLatin1String("--breite")) {
            ok = ParseInt(value, 100, 8000, options.m_nWidth);
        } else if (name == QLatin1String("--height") || name == QLatin1String("--hoehe")) {
            ok = ParseInt(value, 60, 8000, options.m_nHeight);
        } else if (name == QLatin1String("--page") || name == QLatin1String("--seite")) {
            // --page is only allowed with a time-series command, including autocorrelation and
            // mutual-information, and must be 0, 1 or 2.
            ok = options.m_eCommand == BatchCommand::TimeSeries && ParseInt(value, 0, 2, options.m_nPage);
        } else if (name == QLatin1String("--plateau")) {
            // Expects exactly two radii separated by a colon. With any other count ok1 and ok2
            // stay false.
            const QStringList radii = value.split(u':');
            bool ok1 = false, ok2 = false;
            if (radii.size() == 2) {
                // Each radius may use a decimal comma, so "0,002:0,1" is read the same as
                // "0.002:0.1".
                options.m_adPlateau[0] = QString(radii[0]).replace(u',', u'.').toDouble(&ok1);
                options.m_adPlateau[1] = QString(radii[1]).replace(u',', u'.').toDouble(&ok2);
            }
            // --plateau is only allowed for correlation-dimension.
            ok = ok1 && ok2 && options.m_eCommand == BatchCommand::CorrelationDimension;
            // Both radii must lie in (0, 1].
            for (double r : options.m_adPlateau)
                ok = ok && r > 0.0 && r <= 1.0;
        } else if (IsChaosCommand(options.m_eCommand) && ParseChaosOption(name, value, options, ok)) {
            // taken by the tests of the nonlinear analysis
        } else if (name == QLatin1String("--channel") || name == QLatin1String("--kanal")) {
            // Accepted in either language and in any case.
            const QString v = value.toLower();
            ok = v == QLatin1String("links") || v == QLatin1String("left") || v == QLatin1String("rechts") ||
                 v == QLatin1String("right");
            // Right maps to 0 and left to 1, matching the layout of m_nChannel.
            options.m_nChannel = v == QLatin1String("rechts") || v == QLatin1String("right") ? 0 : 1;
        } else {
            // A name that no branch takes is an unknown option, which is a different message from
            // a bad value.
            error = QCoreApplication::translate("BatchOptions", "Unbekannte Option %1.").arg(name);
            return false;
        }
        if (!ok) {
            // Both the value and the option's name are shown.
            error = QCoreApplication::translate("BatchOptions", "Ungültiger Wert \"%1\" für %2.").arg(value, name);
            return false;
        }
    }
    // The input path is the only required positional argument and is checked after all options
    // have been read.
    if (options.m_strInput.isEmpty()) {
        error = QCoreApplication::translate("BatchOptions", "Es fehlt die Eingabedatei.");
        return false;
    }
    // --average and --reference only work with one spectrum per run; adding --every or using any
    // other command fails here.
    if ((options.m_bAverage || !options.m_strReference.isEmpty()) &&
        (options.m_eCommand != BatchCommand::Spectrum || options.m_every.m_bSet)) {
        error = QCoreApplication::translate("BatchOptions", "--average und --reference gelten nur für spectrum ohne --every.");
        return false;
    }
    // A file's format is the one its name ends in; --format is for standard output.
    if (!options.m_strPictureFormat.isEmpty() && !options.m_strOutput.isEmpty() &&
        options.m_strOutput != QLatin1String("-")) {
        error = QCoreApplication::translate("BatchOptions", "--format gilt nur mit -o - (Bild auf der Standardausgabe); eine Ausgabedatei "
                               "bekommt das Format ihrer Endung.");
        return false;
    }
    return true;
}

// The German title of each command, used to start messages. Autocorrelation and mutual-information
// share the time-series title because they map to TimeSeries.
QString CommandTitle(BatchCommand eCommand)
{
    switch (eCommand) {
    case BatchCommand::Spectrum: return QCoreApplication::translate("BatchOptions", "Spektrum");
    case BatchCommand::Sonogram: return QCoreApplication::translate("BatchOptions", "Sonogramm");
    case BatchCommand::Wavelet: return QCoreApplication::translate("BatchOptions", "Wavelettransformation");
    case BatchCommand::NoteImage: return QCoreApplication::translate("BatchOptions", "Notenbild");
    case BatchCommand::Notes: return QCoreApplication::translate("BatchOptions", "Notenerkennung");
    case BatchCommand::TimeSeries: return QCoreApplication::translate("BatchOptions", "Zeitreihe");
    case BatchCommand::Lyapunov: return QCoreApplication::translate("BatchOptions", "Maximaler Lyapunovexponent");
    case BatchCommand::LyapunovSpectrum: return QCoreApplication::translate("BatchOptions", "Lyapunovspektrum");
    case BatchCommand::CorrelationDimension: return QCoreApplication::translate("BatchOptions", "Korrelationsdimension");
    case BatchCommand::FalseNeighbours: return QCoreApplication::translate("BatchOptions", "Falsche nächste Nachbarn");
    case BatchCommand::SurrogateTest: return QCoreApplication::translate("BatchOptions", "Surrogattest");
    case BatchCommand::Recurrence: return QCoreApplication::translate("BatchOptions", "Rekurrenzdiagramm");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

QString HelpText()
{
    // The text is translated under the "BatchHelp" context, not "BatchOptions".
    return QCoreApplication::translate(
        "BatchHelp",
        "Aufruf: tonaro-batch AUSWERTUNG DATEI [-o AUSGABE] [OPTIONEN]\n"
        "\n"
        "Wertet eine Klangdatei (.wav, .mp3, .flac, .ogg, .opus, .aiff) oder eine Zeitreihendatei\n"
        "(.txt, .prn, .dat) ohne Fenster aus,\n"
        "mit denselben Rechnungen und Bildern wie die Fenster von Tonaro. Tabellen sind\n"
        "tabulatorgetrennt wie \"Daten kopieren\" (Dezimalkomma); Bilder werden als PNG, SVG\n"
        "oder EMF geschrieben, je nach Endung der Ausgabe. Auch die Tabellen-Auswertungen\n"
        "schreiben mit einer solchen Endung das Bild ihres Fensters (\"Fenster speichern\").\n"
        "\n"
        "Auswertungen:\n"
        "  spectrum               Spektrum eines Abschnitts als Tabelle (wie das FFT-Fenster)\n"
        "  sonogram               Sonogramm als Bild\n"
        "  wavelet                Wavelettransformation als Bild\n"
        "  noteimage              Notenbild als Bild\n"
        "  notes                  erkannte Noten und Obertöne als Tabelle\n"
        "  timeseries             Zeitreihenfenster als Tabelle (Seite aus dem Profil oder --page)\n"
        "  autocorrelation        Autokorrelationen mit erstem Minimum als Tabelle\n"
        "  mutual-information     Transinformation mit erstem Minimum als Tabelle\n"
        "  lyapunov               Kurven des maximalen Lyapunovexponenten als Tabelle\n"
        "  lyapunov-spectrum      Lyapunovspektrum und Kaplan-Yorke-Dimension als Tabelle\n"
        "  correlation-dimension  Korrelationssummen und Plateau als Tabelle\n"
        "  false-nearest-neighbours  Anteil falscher nächster Nachbarn je Einbettungsdimension\n"
        "  surrogate-test         Surrogattest auf Nichtlinearität (IAAFT-Surrogate) als Tabelle\n"
        "  recurrence             Rekurrenzquantifizierung als Tabelle, als Bild das Rekurrenzdiagramm\n"
        "  (auch deutsch: spektrum, sonogramm, notenbild, noten, zeitreihe, autokorrelation,\n"
        "   transinformation, lyapunov-spektrum, korrelationsdimension, falsche-nachbarn,\n"
        "   surrogattest, rekurrenz)\n"
        "\n"
        "Optionen:\n"
        "  -o, --output DATEI     Ausgabedatei; bei Tabellen ohne -o oder mit \"-\" die Standardausgabe\n"
        "  --format FORMAT        mit -o - ein Bild auf die Standardausgabe: png, svg, emf, bmp oder jpg\n"
        "  --profile NAME         Profil für die Voreinstellungen: Standard (Vorgabe), Musiker,\n"
        "                         Analytiker, Komplett, Grundschule, Oberschule oder ein eigenes Profil\n"
        "  --fft-size N           FFT-Punkte (Zweierpotenz von 256 bis 524288)\n"
        "  --window NAME          Fensterfunktion der Spektren: rechteck, hann, hamming oder\n"
        "                         blackman-harris; Vorgabe aus dem Profil\n"
        "  --set SCHLÜSSEL=WERT   setzt einen Wert des Profils, wie er in der Profildatei steht,\n"
        "                         z.B. --set IniZeitreihePartitions=32; mehrfach möglich\n"
        "  --start ZEIT           Beginn des Abschnitts: Samples (\"4096\"), Sekunden (\"1.5s\") oder\n"
        "                         Millisekunden (\"250ms\"); Vorgabe 0\n"
        "  --length ZEIT          Länge des Abschnitts; Vorgabe: bei spectrum, notes und noteimage\n"
        "                         die FFT-Punkte, sonst der Rest des Klangs\n"
        "  --average              spectrum: Mittelung über den ganzen Abschnitt (halb überlappende\n"
        "                         Blöcke der FFT-Punkte); Vorgabe des Abschnitts dann der Rest des Klangs\n"
        "  --reference DATEI      spectrum: Vergleich mit DATEI, einer Tabelle wie \"Daten kopieren\"\n"
        "                         oder einem Klang, der wie die Eingabe ausgewertet wird; Spalten:\n"
        "                         Frequenz, Eingabe, Vergleich, Eingabe minus Vergleich (dB)\n"
        "  --every ZEIT           spectrum: ein Spektrum je ZEIT ab --start, eine Spalte je Spektrum;\n"
        "                         notes: eine Note je ZEIT (der Notenverlauf des Notenbildes)\n"
        "  --width N, --height N  Bildgröße in Pixeln (Vorgabe 900 x 500), wie die Fenstergröße\n"
        "  --plateau R1:R2        nur correlation-dimension: Plateau zwischen den Radien R1 und R2\n"
        "                         (Anteile des Wertebereichs, z.B. 0.002:0.1), wie zwei Klicks im Fenster\n"
        "  --page 0|1|2           nur timeseries: Zeitreihe, Autokorrelation, Transinformation\n"
        "  --channel links|rechts Kanal einer Stereodatei (Vorgabe links)\n"
        "  --skip-bad-lines       Zeilen einer Zeitreihendatei, die keine Zahlen sind, auslassen;\n"
        "                         ohne diese Option wird mit solchen Zeilen nichts berechnet\n"
        "                         (die Meldung nennt ihre Zeilennummern)\n"
        "  nur false-nearest-neighbours, surrogate-test und recurrence:\n"
        "  --delay N              Verzögerung in Samples (Vorgabe 1)\n"
        "  --dimension M          Einbettungsdimension (Vorgabe 3); bei false-nearest-neighbours\n"
        "                         die größte geprüfte Dimension (Vorgabe 10)\n"
        "  --points N             Werte ab Beginn des Abschnitts (Vorgabe 16384)\n"
        "  --window N             Nachbarn näher als N Samples in der Zeit zählen nicht (Vorgabe 0)\n"
        "  --ratio R              false-nearest-neighbours: Schwelle des Abstandsverhältnisses (Vorgabe 10)\n"
        "  --surrogates N         surrogate-test: Zahl der Surrogate, 19, 39 (Vorgabe) oder 99\n"
        "  --statistic NAME       surrogate-test: prediction (Vorgabe), time-reversal oder\n"
        "                         correlation-sum (deutsch: vorhersage, zeitumkehr, korrelationssumme)\n"
        "  --seed N               surrogate-test: Startwert der Surrogate (Vorgabe 1)\n"
        "  --radius R             surrogate-test: Nachbarschaftsradius, Anteil des Wertebereichs (0.05)\n"
        "  --rate R               recurrence: Rekurrenzrate, aus der der Radius folgt (Vorgabe 0.05)\n"
        "  -q, --quiet            keine Fortschrittsmeldungen auf stderr\n"
        "  -h, --help             zeigt diesen Text\n"
        "\n"
        "Rückgabewerte:\n"
        "  0  fertig\n"
        "  1  falscher Aufruf (unbekannte Auswertung oder Option, ungültiger Wert)\n"
        "  2  die Eingabedatei kann nicht gelesen werden\n"
        "  3  die Auswertung ergab kein Ergebnis (z.B. Abschnitt zu kurz)\n"
        "  4  die Ausgabedatei kann nicht geschrieben werden\n"
        "\n"
        "Beispiele:\n"
        "  tonaro-batch spectrum geige.wav --start 1.5s --fft-size 8192 -o spektrum.tsv\n"
        "  tonaro-batch spectrum vortrag.mp3 --every 1s --fft-size 8192 -o spektren.tsv\n"
        "  tonaro-batch spectrum geige.wav --average --reference floete.wav -o vergleich.tsv\n"
        "  tonaro-batch sonogram geige.wav --profile Musiker --width 1200 -o sonogramm.png\n"
        "  tonaro-batch correlation-dimension reihe.txt --plateau 0.002:0.1 -o korrelation.tsv\n"
        "  tonaro-batch mutual-information reihe.txt --set IniZeitreihePartitions=32 -o info.tsv\n"
        "  tonaro-batch surrogate-test reihe.txt --statistic time-reversal --surrogates 99 -o test.tsv\n"
        "  tonaro-batch recurrence reihe.txt --dimension 3 --delay 8 -o rekurrenz.png\n");
}

} // namespace BatchArguments
