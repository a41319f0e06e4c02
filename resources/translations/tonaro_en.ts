<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Info über Tonaro</source>
        <translation>About Tonaro</translation>
    </message>
    <message>
        <source>&lt;b&gt;Tonaro&lt;/b&gt; Version %1&lt;br&gt;Klanganalyse für Schule, Musik und Wissenschaft.&lt;br&gt;&lt;br&gt;Spektrum, Sonogramm, 3D-Tonlandschaft, Notenbild, Zeitreihen-, Wavelet- und nichtlineare Analyse.&lt;br&gt;&lt;br&gt;Freie Software unter der GNU General Public License, Version 3 oder später: Sie dürfen Tonaro weitergeben und verändern. Tonaro kommt ohne jede Gewährleistung.</source>
        <translation>&lt;b&gt;Tonaro&lt;/b&gt; version %1&lt;br&gt;Sound analysis for school, music and science.&lt;br&gt;&lt;br&gt;Spectrum, sonogram, 3D sound landscape, note image, time series, wavelet and nonlinear analysis.&lt;br&gt;&lt;br&gt;Free software under the GNU General Public License, version 3 or later: you may pass Tonaro on and change it. Tonaro comes with no warranty at all.</translation>
    </message>
</context>
<context>
    <name>AnalysePlot</name>
    <message>
        <source>Steigung: </source>
        <translation>Slope: </translation>
    </message>
    <message>
        <source>Referenzpunkte</source>
        <translation>Reference points</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
</context>
<context>
    <name>AnalyseSettings</name>
    <message>
        <source>Die Auswahl ist für diese Einstellungen zu kurz: %1 brauchen mindestens %2 Datenpunkte, verwendet werden %3.
Wählen Sie kleinere Werte oder einen längeren Ausschnitt der Zeitreihe.</source>
        <translation>The selection is too short for these settings: %1 need at least %2 data points, %3 are used.
Choose smaller values or a longer stretch of the time series.</translation>
    </message>
    <message>
        <source>Einbettungsdimension %1, Tau %2 und %3 Nachbarn</source>
        <translation>Embedding dimension %1, tau %2 and %3 neighbours</translation>
    </message>
    <message>
        <source>%1 Iterationen mit größter Einbettungsdimension %2 und Tau %3</source>
        <translation>%1 iterations with largest embedding dimension %2 and tau %3</translation>
    </message>
    <message>
        <source>Größte Einbettungsdimension %1 und Tau %2</source>
        <translation>Largest embedding dimension %1 and tau %2</translation>
    </message>
</context>
<context>
    <name>AnalyseView</name>
    <message>
        <source>Analyse</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Speichert Analyse...</source>
        <translation>Saves the analysis...</translation>
    </message>
    <message>
        <source>Analyse Abbild</source>
        <translation>Analysis picture</translation>
    </message>
    <message>
        <source>Daten der Zeitreihenanalyse wurden erfolgreich in die Zwischenablage kopiert.
Sie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.</source>
        <translation>The data of the time series analysis were copied to the clipboard.
You can paste them e.g. into a spreadsheet with Ctrl+V.</translation>
    </message>
    <message>
        <source>Für die gewählte Analyse liegt noch kein fertiges Ergebnis vor; die Zwischenablage wurde geleert.
Bitte drücken Sie zuerst „Berechnen“.</source>
        <translation>The chosen analysis has no finished result yet; the clipboard was emptied.
Please press "Compute" first.</translation>
    </message>
    <message>
        <source>Ziehen Sie im Hauptfenster über mehr als 50 Werte des Klangs; dann wählen Sie eine Analyse und klicken Sie auf Berechnen.</source>
        <translation>Drag over more than 50 values of the sound in the main window; then choose an analysis and click Compute.</translation>
    </message>
    <message>
        <source>Wählen Sie eine Analyse und klicken Sie auf Berechnen.</source>
        <translation>Choose an analysis and click Compute.</translation>
    </message>
</context>
<context>
    <name>AnalyseViewBar</name>
    <message>
        <source>Einbettungsdimension</source>
        <translation>Embedding dimension</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>Anzahl der Nachbarn</source>
        <translation>Number of neighbours</translation>
    </message>
    <message>
        <source>Referenzvektoren</source>
        <translation>Reference vectors</translation>
    </message>
    <message>
        <source>Anzahl der Radien</source>
        <translation>Number of radii</translation>
    </message>
    <message>
        <source>max. Einbettungsdim.</source>
        <translation>max. embedding dim.</translation>
    </message>
    <message>
        <source>Anzahl Paare</source>
        <translation>Number of pairs</translation>
    </message>
    <message>
        <source>Tau</source>
        <translation>Tau</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>die größte Einbettungsdimension</source>
        <translation>the largest embedding dimension</translation>
    </message>
    <message>
        <source>die kleinste Einbettungsdimension</source>
        <translation>the smallest embedding dimension</translation>
    </message>
    <message>
        <source>den kleinsten Radius</source>
        <translation>the smallest radius</translation>
    </message>
    <message>
        <source>den größten Radius</source>
        <translation>the largest radius</translation>
    </message>
    <message>
        <source>„%1“ ist keine ganze Zahl. Bitte geben Sie für %2 eine ganze Zahl von %3 bis %4 ein.</source>
        <translation>"%1" is not a whole number. Please enter a whole number from %3 to %4 for %2.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Zahl. Bitte geben Sie für %2 eine Dezimalzahl größer als 0 und höchstens 1 ein (ein Anteil des Wertebereichs der Daten), zum Beispiel 0,01.</source>
        <translation>"%1" is not a number. Please enter a decimal number greater than 0 and at most 1 for %2 (a fraction of the data's value range), for example 0.01.</translation>
    </message>
    <message>
        <source>Der Radius muss größer als 0 sein. Bitte geben Sie für %1 einen Anteil des Wertebereichs der Daten größer als 0 und höchstens 1 ein, zum Beispiel 0,01.</source>
        <translation>The radius must be greater than 0. Please enter for %1 a fraction of the data's value range greater than 0 and at most 1, for example 0.01.</translation>
    </message>
    <message>
        <source>Die kleinste Einbettungsdimension kann nicht größer sein als die größte (%1); sie steht jetzt auf %2.</source>
        <translation>The smallest embedding dimension cannot be larger than the largest (%1); it is now %2.</translation>
    </message>
    <message>
        <source>Die größte Einbettungsdimension ist kleiner als die kleinste (%1); die kleinste steht jetzt auch auf %2.</source>
        <translation>The largest embedding dimension is smaller than the smallest (%1); the smallest is now %2 too.</translation>
    </message>
</context>
<context>
    <name>AnalyseViewChaos</name>
    <message>
        <source>Tau</source>
        <translation>Tau</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Einbettungsdim.</source>
        <translation>Embedding dim.</translation>
    </message>
    <message>
        <source>Abstandsverhältnis</source>
        <translation>Distance ratio</translation>
    </message>
    <message>
        <source>Zeitfenster</source>
        <translation>Time window</translation>
    </message>
    <message>
        <source>Startwert</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Rekurrenzrate [%]</source>
        <translation>Recurrence rate [%]</translation>
    </message>
    <message>
        <source>Vor dem Exponenten prüfen</source>
        <translation>Check before the exponent</translation>
    </message>
    <message>
        <source>Falsche nächste Nachbarn</source>
        <translation>False nearest neighbours</translation>
    </message>
    <message>
        <source>Surrogattest</source>
        <translation>Surrogate test</translation>
    </message>
    <message>
        <source>Rekurrenzdiagramm</source>
        <translation>Recurrence plot</translation>
    </message>
    <message>
        <source>Zeitumkehr-Asymmetrie</source>
        <translation>Time-reversal asymmetry</translation>
    </message>
    <message>
        <source>Vorhersagefehler</source>
        <translation>Prediction error</translation>
    </message>
    <message>
        <source>Korrelationssumme</source>
        <translation>Correlation sum</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistic</translation>
    </message>
    <message>
        <source>Surrogate</source>
        <translation>Surrogates</translation>
    </message>
    <message>
        <source>Dimension übernehmen</source>
        <translation>Use dimension</translation>
    </message>
    <message>
        <source>max. Dimension</source>
        <translation>max. dimension</translation>
    </message>
    <message>
        <source>Vorgeschlagen: Dimension %1</source>
        <translation>Suggested: dimension %1</translation>
    </message>
    <message>
        <source>Keine Dimension unter 1 %</source>
        <translation>No dimension below 1 %</translation>
    </message>
    <message>
        <source>„%1“ passt nicht zu %2: erlaubt sind %3 Werte von %4 bis %5.</source>
        <translation>"%1" does not fit %2: allowed are %3 values from %4 to %5.</translation>
    </message>
    <message>
        <source>ganze</source>
        <translation>whole</translation>
    </message>
    <message>
        <source>Dezimal-</source>
        <translation>decimal</translation>
    </message>
    <message>
        <source>Einbettungsdimension %1 und Tau %2 gelten jetzt für Lyapunovspektrum, maximalen Lyapunovexponenten und Korrelationsdimension.</source>
        <translation>Embedding dimension %1 and tau %2 now apply to the Lyapunov spectrum, the maximal Lyapunov exponent and the correlation dimension.</translation>
    </message>
    <message>
        <source>Berechnung läuft: %1 % (Abbruch mit Esc)</source>
        <translation>Computing: %1 % (Esc cancels)</translation>
    </message>
</context>
<context>
    <name>AnalyseViewRun</name>
    <message>
        <source>etwa 1 Minute</source>
        <translation>about 1 minute</translation>
    </message>
    <message>
        <source>etwa %1 Minuten</source>
        <translation>about %1 minutes</translation>
    </message>
    <message>
        <source>etwa %1 Stunden</source>
        <translation>about %1 hours</translation>
    </message>
    <message>
        <source>Bei der gewählten Anzahl von %1 Iterationen dauert die Berechnung auf diesem Rechner %2. Soll die Anzahl auf %3 reduziert werden ?</source>
        <translation>With the chosen number of %1 iterations the computation takes %2 on this computer. Shall the number be reduced to %3?</translation>
    </message>
    <message>
        <source>Entweder haben Sie noch keinen Ausschnitt aus der Zeitreihe ausgewählt, oder die ausgewählte Zeitreihe ist zu kurz für eine sinnvolle Auswertung, da sie weniger als 50 Datenpunkte enthält.
Bitte versuchen Sie es erneut.</source>
        <translation>Either no stretch of the time series is selected yet, or the selected series is too short for a sensible analysis, as it holds fewer than 50 data points.
Please try again.</translation>
    </message>
</context>
<context>
    <name>AppCommands</name>
    <message>
        <source>Diese Funktion steht in dieser Version von Tonaro noch nicht zur Verfügung.</source>
        <translation>This function is not yet available in this version of Tonaro.</translation>
    </message>
    <message>
        <source>Standardsoundmixer 'pavucontrol' nicht auffindbar.</source>
        <translation>The standard sound mixer 'pavucontrol' cannot be found.</translation>
    </message>
</context>
<context>
    <name>AppFiles</name>
    <message>
        <source>Die Datei
%1
wurde nicht gefunden.</source>
        <translation>The file
%1
was not found.</translation>
    </message>
    <message>
        <source>
Sie wird aus der Liste der zuletzt geöffneten Dateien entfernt.</source>
        <translation>
It is removed from the list of recently opened files.</translation>
    </message>
</context>
<context>
    <name>AppProfiles</name>
    <message>
        <source>Die in diesem Profil abgelegte Datei konnte nicht gefunden werden.
Bitte benutzen Sie den Wave-Öffnen Dialog im Menü Datei.</source>
        <translation>The file stored in this profile could not be found.
Please use the open wave dialog in the File menu.</translation>
    </message>
</context>
<context>
    <name>AppRecording</name>
    <message>
        <source>Die Aufnahme wurde noch nicht gespeichert.

Möchten Sie sie vor dem Beenden speichern?
(Nein: Die Aufnahme wird verworfen. Abbrechen: Tonaro bleibt geöffnet.)</source>
        <translation>The recording has not been saved yet.

Do you want to save it before quitting?
(No: the recording is discarded. Cancel: Tonaro stays open.)</translation>
    </message>
    <message>
        <source>Beim letzten Mal wurde eine Aufnahme nicht gespeichert:
%1

Möchten Sie sie jetzt speichern? (Nein: Sie bleibt erhalten, und Tonaro fragt vor der nächsten Aufnahme noch einmal.)</source>
        <translation>Last time a recording was not saved:
%1

Do you want to save it now? (No: it is kept, and Tonaro asks again before the next recording.)</translation>
    </message>
</context>
<context>
    <name>BatchChaos</name>
    <message>
        <source>Analyse Abbild</source>
        <translation>Analysis picture</translation>
    </message>
    <message>
        <source>Für diesen Abschnitt gibt es kein Ergebnis.</source>
        <translation>There is no result for this stretch.</translation>
    </message>
</context>
<context>
    <name>BatchHelp</name>
    <message>
        <source>Aufruf: tonaro-batch AUSWERTUNG DATEI [-o AUSGABE] [OPTIONEN]

Wertet eine Klangdatei (.wav, .mp3, .flac, .ogg, .opus, .aiff) oder eine Zeitreihendatei
(.txt, .prn, .dat) ohne Fenster aus,
mit denselben Rechnungen und Bildern wie die Fenster von Tonaro. Tabellen sind
tabulatorgetrennt wie "Daten kopieren" (Dezimalkomma); Bilder werden als PNG, SVG
oder EMF geschrieben, je nach Endung der Ausgabe. Auch die Tabellen-Auswertungen
schreiben mit einer solchen Endung das Bild ihres Fensters ("Fenster speichern").

Auswertungen:
  spectrum               Spektrum eines Abschnitts als Tabelle (wie das FFT-Fenster)
  sonogram               Sonogramm als Bild
  wavelet                Wavelettransformation als Bild
  noteimage              Notenbild als Bild
  notes                  erkannte Noten und Obertöne als Tabelle
  timeseries             Zeitreihenfenster als Tabelle (Seite aus dem Profil oder --page)
  autocorrelation        Autokorrelationen mit erstem Minimum als Tabelle
  mutual-information     Transinformation mit erstem Minimum als Tabelle
  lyapunov               Kurven des maximalen Lyapunovexponenten als Tabelle
  lyapunov-spectrum      Lyapunovspektrum und Kaplan-Yorke-Dimension als Tabelle
  correlation-dimension  Korrelationssummen und Plateau als Tabelle
  false-nearest-neighbours  Anteil falscher nächster Nachbarn je Einbettungsdimension
  surrogate-test         Surrogattest auf Nichtlinearität (IAAFT-Surrogate) als Tabelle
  recurrence             Rekurrenzquantifizierung als Tabelle, als Bild das Rekurrenzdiagramm
  (auch deutsch: spektrum, sonogramm, notenbild, noten, zeitreihe, autokorrelation,
   transinformation, lyapunov-spektrum, korrelationsdimension, falsche-nachbarn,
   surrogattest, rekurrenz)

Optionen:
  -o, --output DATEI     Ausgabedatei; bei Tabellen ohne -o oder mit "-" die Standardausgabe
  --format FORMAT        mit -o - ein Bild auf die Standardausgabe: png, svg, emf, bmp oder jpg
  --profile NAME         Profil für die Voreinstellungen: Standard (Vorgabe), Musiker,
                         Analytiker, Komplett, Grundschule, Oberschule oder ein eigenes Profil
  --fft-size N           FFT-Punkte (Zweierpotenz von 256 bis 524288)
  --window NAME          Fensterfunktion der Spektren: rechteck, hann, hamming oder
                         blackman-harris; Vorgabe aus dem Profil
  --set SCHLÜSSEL=WERT   setzt einen Wert des Profils, wie er in der Profildatei steht,
                         z.B. --set IniZeitreihePartitions=32; mehrfach möglich
  --start ZEIT           Beginn des Abschnitts: Samples ("4096"), Sekunden ("1.5s") oder
                         Millisekunden ("250ms"); Vorgabe 0
  --length ZEIT          Länge des Abschnitts; Vorgabe: bei spectrum, notes und noteimage
                         die FFT-Punkte, sonst der Rest des Klangs
  --average              spectrum: Mittelung über den ganzen Abschnitt (halb überlappende
                         Blöcke der FFT-Punkte); Vorgabe des Abschnitts dann der Rest des Klangs
  --reference DATEI      spectrum: Vergleich mit DATEI, einer Tabelle wie "Daten kopieren"
                         oder einem Klang, der wie die Eingabe ausgewertet wird; Spalten:
                         Frequenz, Eingabe, Vergleich, Eingabe minus Vergleich (dB)
  --every ZEIT           spectrum: ein Spektrum je ZEIT ab --start, eine Spalte je Spektrum;
                         notes: eine Note je ZEIT (der Notenverlauf des Notenbildes)
  --width N, --height N  Bildgröße in Pixeln (Vorgabe 900 x 500), wie die Fenstergröße
  --plateau R1:R2        nur correlation-dimension: Plateau zwischen den Radien R1 und R2
                         (Anteile des Wertebereichs, z.B. 0.002:0.1), wie zwei Klicks im Fenster
  --page 0|1|2           nur timeseries: Zeitreihe, Autokorrelation, Transinformation
  --channel links|rechts Kanal einer Stereodatei (Vorgabe links)
  --skip-bad-lines       Zeilen einer Zeitreihendatei, die keine Zahlen sind, auslassen;
                         ohne diese Option wird mit solchen Zeilen nichts berechnet
                         (die Meldung nennt ihre Zeilennummern)
  nur false-nearest-neighbours, surrogate-test und recurrence:
  --delay N              Verzögerung in Samples (Vorgabe 1)
  --dimension M          Einbettungsdimension (Vorgabe 3); bei false-nearest-neighbours
                         die größte geprüfte Dimension (Vorgabe 10)
  --points N             Werte ab Beginn des Abschnitts (Vorgabe 16384)
  --window N             Nachbarn näher als N Samples in der Zeit zählen nicht (Vorgabe 0)
  --ratio R              false-nearest-neighbours: Schwelle des Abstandsverhältnisses (Vorgabe 10)
  --surrogates N         surrogate-test: Zahl der Surrogate, 19, 39 (Vorgabe) oder 99
  --statistic NAME       surrogate-test: prediction (Vorgabe), time-reversal oder
                         correlation-sum (deutsch: vorhersage, zeitumkehr, korrelationssumme)
  --seed N               surrogate-test: Startwert der Surrogate (Vorgabe 1)
  --radius R             surrogate-test: Nachbarschaftsradius, Anteil des Wertebereichs (0.05)
  --rate R               recurrence: Rekurrenzrate, aus der der Radius folgt (Vorgabe 0.05)
  -q, --quiet            keine Fortschrittsmeldungen auf stderr
  -h, --help             zeigt diesen Text

Rückgabewerte:
  0  fertig
  1  falscher Aufruf (unbekannte Auswertung oder Option, ungültiger Wert)
  2  die Eingabedatei kann nicht gelesen werden
  3  die Auswertung ergab kein Ergebnis (z.B. Abschnitt zu kurz)
  4  die Ausgabedatei kann nicht geschrieben werden

Beispiele:
  tonaro-batch spectrum geige.wav --start 1.5s --fft-size 8192 -o spektrum.tsv
  tonaro-batch spectrum vortrag.mp3 --every 1s --fft-size 8192 -o spektren.tsv
  tonaro-batch spectrum geige.wav --average --reference floete.wav -o vergleich.tsv
  tonaro-batch sonogram geige.wav --profile Musiker --width 1200 -o sonogramm.png
  tonaro-batch correlation-dimension reihe.txt --plateau 0.002:0.1 -o korrelation.tsv
  tonaro-batch mutual-information reihe.txt --set IniZeitreihePartitions=32 -o info.tsv
  tonaro-batch surrogate-test reihe.txt --statistic time-reversal --surrogates 99 -o test.tsv
  tonaro-batch recurrence reihe.txt --dimension 3 --delay 8 -o rekurrenz.png
</source>
        <translation>Usage: tonaro-batch ANALYSIS FILE [-o OUTPUT] [OPTIONS]

Analyses a sound file (.wav, .mp3, .flac, .ogg, .opus, .aiff) or a time-series file
(.txt, .prn, .dat) without a window,
with the same computations and pictures as Tonaro's windows. Tables are
tab-separated like "Copy data" (decimal comma); pictures are
written as PNG, SVG or EMF by the output's extension. The table analyses also
write their window's picture ("Save window") with such an extension.

Analyses:
  spectrum               spectrum of a stretch as a table (as the FFT window)
  sonogram               sonogram as a picture
  wavelet                wavelet transform as a picture
  noteimage              note image as a picture
  notes                  detected notes and overtones as a table
  timeseries             time-series window as a table (page from the profile or --page)
  autocorrelation        autocorrelations with their first minimum as a table
  mutual-information     mutual information with its first minimum as a table
  lyapunov               curves of the maximal Lyapunov exponent as a table
  lyapunov-spectrum      Lyapunov spectrum and Kaplan-Yorke dimension as a table
  correlation-dimension  correlation sums and plateau as a table
  false-nearest-neighbours  fraction of false nearest neighbours per embedding dimension
  surrogate-test         surrogate test for nonlinearity (IAAFT surrogates) as a table
  recurrence             recurrence quantification as a table, as a picture the recurrence plot
  (German names too: spektrum, sonogramm, notenbild, noten, zeitreihe, autokorrelation,
   transinformation, lyapunov-spektrum, korrelationsdimension, falsche-nachbarn,
   surrogattest, rekurrenz)

Options:
  -o, --output FILE      output file; tables without -o or with "-" go to standard output
  --format FORMAT        with -o - a picture to standard output: png, svg, emf, bmp or jpg
  --profile NAME         profile for the defaults: Standard (default), Musiker,
                         Analytiker, Komplett, Grundschule, Oberschule or a user profile
  --fft-size N           FFT points (power of two from 256 to 524288)
  --window NAME          window function of the spectra: rechteck (rectangle), hann,
                         hamming or blackman-harris; default from the profile
  --set KEY=VALUE        sets a value of the profile as it stands in the profile file,
                         e.g. --set IniZeitreihePartitions=32; may be repeated
  --start TIME           start of the stretch: samples ("4096"), seconds ("1.5s") or
                         milliseconds ("250ms"); default 0
  --length TIME          length of the stretch; default: for spectrum, notes and noteimage
                         the FFT points, otherwise the rest of the sound
  --average              spectrum: average over the whole stretch (half-overlapping
                         blocks of the FFT points); the stretch then defaults to the rest
  --reference FILE       spectrum: comparison with FILE, a table like "Copy data" or a
                         sound analysed like the input; columns:
                         frequency, input, reference, input minus reference (dB)
  --every TIME           spectrum: one spectrum per TIME from --start, one column each;
                         notes: one note per TIME (the note course of the note image)
  --width N, --height N  picture size in pixels (default 900 x 500), like the window size
  --plateau R1:R2        correlation-dimension only: plateau between the radii R1 and R2
                         (fractions of the value range, e.g. 0.002:0.1), like two clicks
                         in the window
  --page 0|1|2           timeseries only: time series, autocorrelation, mutual information
  --channel links|rechts channel of a stereo file: left or right (default left)
  --skip-bad-lines       leave out the lines of a time-series file that are no numbers;
                         without this option nothing is computed with such lines
                         (the message names their line numbers)
  false-nearest-neighbours, surrogate-test and recurrence only:
  --delay N              delay in samples (default 1)
  --dimension M          embedding dimension (default 3); for false-nearest-neighbours
                         the largest dimension checked (default 10)
  --points N             values from the start of the stretch (default 16384)
  --window N             neighbours closer than N samples in time do not count (default 0)
  --ratio R              false-nearest-neighbours: threshold of the distance ratio (default 10)
  --surrogates N         surrogate-test: number of surrogates, 19, 39 (default) or 99
  --statistic NAME       surrogate-test: prediction (default), time-reversal or
                         correlation-sum (German: vorhersage, zeitumkehr, korrelationssumme)
  --seed N               surrogate-test: seed of the surrogates (default 1)
  --radius R             surrogate-test: neighbourhood radius, fraction of the value range (0.05)
  --rate R               recurrence: recurrence rate the radius follows from (default 0.05)
  -q, --quiet            no progress messages on stderr
  -h, --help             shows this text

Exit status:
  0  done
  1  wrong call (unknown analysis or option, invalid value)
  2  the input file cannot be read
  3  the analysis gave no result (e.g. stretch too short)
  4  the output file cannot be written

Examples:
  tonaro-batch spectrum violin.wav --start 1.5s --fft-size 8192 -o spectrum.tsv
  tonaro-batch spectrum talk.mp3 --every 1s --fft-size 8192 -o spectra.tsv
  tonaro-batch spectrum violin.wav --average --reference flute.wav -o comparison.tsv
  tonaro-batch sonogram violin.wav --profile Musiker --width 1200 -o sonogram.png
  tonaro-batch correlation-dimension series.txt --plateau 0.002:0.1 -o correlation.tsv
  tonaro-batch mutual-information series.txt --set IniZeitreihePartitions=32 -o info.tsv
  tonaro-batch surrogate-test series.txt --statistic time-reversal --surrogates 99 -o test.tsv
  tonaro-batch recurrence series.txt --dimension 3 --delay 8 -o recurrence.png
</translation>
    </message>
</context>
<context>
    <name>BatchMain</name>
    <message>
        <source>Mit "tonaro-batch --help" erfahren Sie, wie der Aufruf lautet.</source>
        <translation>"tonaro-batch --help" shows how to call it.</translation>
    </message>
</context>
<context>
    <name>BatchOptions</name>
    <message>
        <source>Es fehlt die Auswertung und die Datei.</source>
        <translation>The analysis and the file are missing.</translation>
    </message>
    <message>
        <source>Unbekannte Auswertung "%1".</source>
        <translation>Unknown analysis "%1".</translation>
    </message>
    <message>
        <source>Mehr als eine Eingabedatei: "%1".</source>
        <translation>More than one input file: "%1".</translation>
    </message>
    <message>
        <source>Der Option %1 fehlt ihr Wert.</source>
        <translation>The option %1 lacks its value.</translation>
    </message>
    <message>
        <source>Der Wert von %1 enthält ein Steuerzeichen (etwa einen Zeilenumbruch); Schlüssel und Wert müssen in einer Zeile stehen.</source>
        <translation>The value of %1 holds a control character (such as a line break); key and value must stand on one line.</translation>
    </message>
    <message>
        <source>Unbekannte Option %1.</source>
        <translation>Unknown option %1.</translation>
    </message>
    <message>
        <source>Ungültiger Wert "%1" für %2.</source>
        <translation>Invalid value "%1" for %2.</translation>
    </message>
    <message>
        <source>Es fehlt die Eingabedatei.</source>
        <translation>The input file is missing.</translation>
    </message>
    <message>
        <source>Spektrum</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>Sonogramm</source>
        <translation>Sonogram</translation>
    </message>
    <message>
        <source>Wavelettransformation</source>
        <translation>Wavelet transform</translation>
    </message>
    <message>
        <source>Notenbild</source>
        <translation>Note image</translation>
    </message>
    <message>
        <source>Notenerkennung</source>
        <translation>Note detection</translation>
    </message>
    <message>
        <source>Zeitreihe</source>
        <translation>Time series</translation>
    </message>
    <message>
        <source>Maximaler Lyapunovexponent</source>
        <translation>Maximal Lyapunov exponent</translation>
    </message>
    <message>
        <source>Lyapunovspektrum</source>
        <translation>Lyapunov spectrum</translation>
    </message>
    <message>
        <source>Korrelationsdimension</source>
        <translation>Correlation dimension</translation>
    </message>
    <message>
        <source>Falsche nächste Nachbarn</source>
        <translation>False nearest neighbours</translation>
    </message>
    <message>
        <source>Surrogattest</source>
        <translation>Surrogate test</translation>
    </message>
    <message>
        <source>Rekurrenzdiagramm</source>
        <translation>Recurrence plot</translation>
    </message>
    <message>
        <source>--format gilt nur mit -o - (Bild auf der Standardausgabe); eine Ausgabedatei bekommt das Format ihrer Endung.</source>
        <translation>--format applies only with -o - (a picture on standard output); an output file gets the format of its extension.</translation>
    </message>
    <message>
        <source>--average und --reference gelten nur für spectrum ohne --every.</source>
        <translation>--average and --reference apply only to spectrum without --every.</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>%1 läuft seit %2 s ...</source>
        <translation>%1 has been running for %2 s ...</translation>
    </message>
    <message>
        <source>Der Beginn (%1 Samples) liegt hinter dem Ende des Klangs (%2 Samples).</source>
        <translation>The start (%1 samples) lies past the end of the sound (%2 samples).</translation>
    </message>
    <message>
        <source>Der Abschnitt ist mit %1 Samples zu kurz für eine Auswertung.</source>
        <translation>The stretch of %1 samples is too short for an analysis.</translation>
    </message>
    <message>
        <source>Der Abschnitt ist kürzer als die FFT-Punkte (%1); es gibt kein Spektrum.</source>
        <translation>The stretch is shorter than the FFT points (%1); there is no spectrum.</translation>
    </message>
    <message>
        <source>--every schreibt eine Tabelle, kein Bild.</source>
        <translation>--every writes a table, not a picture.</translation>
    </message>
    <message>
        <source>gibt es nicht</source>
        <translation>does not exist</translation>
    </message>
    <message>
        <source>ist ein Ordner, keine Datei</source>
        <translation>is a folder, not a file</translation>
    </message>
    <message>
        <source>ist keine gewöhnliche Datei</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <source>darf nicht gelesen werden (keine Leserechte)</source>
        <translation>may not be read (no read permission)</translation>
    </message>
    <message>
        <source>%1: Für diesen Abschnitt gibt es kein Ergebnis.</source>
        <translation>%1: there is no result for this stretch.</translation>
    </message>
    <message>
        <source>%1: Ein Bild auf der Standardausgabe braucht sein Format: --format png, svg, emf, bmp oder jpg.</source>
        <translation>%1: a picture on standard output needs its format: --format png, svg, emf, bmp or jpg.</translation>
    </message>
    <message>
        <source>Die Vergleichsdatei „%1“ lässt sich nicht lesen.</source>
        <translation>The reference file "%1" cannot be read.</translation>
    </message>
</context>
<context>
    <name>CaptureThread</name>
    <message>
        <source>Die Aufnahme wurde angehalten: In die Datei "%1" konnte nicht geschrieben werden. %2 Die Aufnahme bis zur letzten gesicherten Stelle bleibt erhalten.</source>
        <translation>The recording was stopped: the file "%1" could not be written. %2 The recording up to the last secured point is kept.</translation>
    </message>
    <message>
        <source>Der Soundeingang lässt sich nicht öffnen.</source>
        <translation>The sound input cannot be opened.</translation>
    </message>
    <message>
        <source>Der Soundeingang meldet keine Daten.</source>
        <translation>The sound input delivers no data.</translation>
    </message>
    <message>
        <source>Der Soundeingang lässt sich nicht starten.</source>
        <translation>The sound input cannot be started.</translation>
    </message>
    <message>
        <source>Die Aufnahmedatei kann nicht angelegt werden.</source>
        <translation>The recording file cannot be created.</translation>
    </message>
</context>
<context>
    <name>ChaosPlots</name>
    <message>
        <source>Falsche nächste Nachbarn</source>
        <translation>False nearest neighbours</translation>
    </message>
    <message>
        <source>Einbettungsdimension</source>
        <translation>Embedding dimension</translation>
    </message>
    <message>
        <source>Vorgeschlagene Einbettungsdimension: %1</source>
        <translation>Suggested embedding dimension: %1</translation>
    </message>
    <message>
        <source>Keine Dimension unter 1 % falscher Nachbarn</source>
        <translation>No dimension below 1 % false neighbours</translation>
    </message>
    <message>
        <source>Surrogattest: </source>
        <translation>Surrogate test: </translation>
    </message>
    <message>
        <source>Zeitreihe</source>
        <translation>Time series</translation>
    </message>
    <message>
        <source>Zeitindex</source>
        <translation>Time index</translation>
    </message>
    <message>
        <source>Rekurrenzdiagramm</source>
        <translation>Recurrence plot</translation>
    </message>
    <message>
        <source>Radius: </source>
        <translation>Radius: </translation>
    </message>
    <message>
        <source>Rekurrenzrate RR: </source>
        <translation>Recurrence rate RR: </translation>
    </message>
    <message>
        <source>Determinismus DET: </source>
        <translation>Determinism DET: </translation>
    </message>
    <message>
        <source>Mittlere Diagonale L: </source>
        <translation>Mean diagonal L: </translation>
    </message>
    <message>
        <source>Laminarität LAM: </source>
        <translation>Laminarity LAM: </translation>
    </message>
    <message>
        <source>Nichtlinearität nachgewiesen (Rang %1 von %2, p %3 %4)</source>
        <translation>Nonlinearity shown (rank %1 of %2, p %3 %4)</translation>
    </message>
    <message>
        <source>nicht von linear korreliertem Rauschen zu unterscheiden (Rang %1 von %2)</source>
        <translation>not distinguishable from linearly correlated noise (rank %1 of %2)</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>Wave öffnen</source>
        <translation>Open wave</translation>
    </message>
    <message>
        <source>Öffnet eine Musikdatei (WAV oder MP3).</source>
        <translation>Opens a sound file (WAV or MP3).</translation>
    </message>
    <message>
        <source>Zeitreihe öffnen</source>
        <translation>Open time series</translation>
    </message>
    <message>
        <source>Öffnet eine Zeitreihe aus einer Textdatei.</source>
        <translation>Opens a time series from a text file.</translation>
    </message>
    <message>
        <source>Speichern als Grafik</source>
        <translation>Save as picture</translation>
    </message>
    <message>
        <source>Speichert das aktive Fenster als Grafik.</source>
        <translation>Saves the active window as a picture.</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Kopiert das aktive Fenster als Grafik in die Zwischenablage.</source>
        <translation>Copies the active window as a picture to the clipboard.</translation>
    </message>
    <message>
        <source>Aufnahme speichern</source>
        <translation>Save recording</translation>
    </message>
    <message>
        <source>Speichert die Aufnahme als WAV- oder MP3-Datei.</source>
        <translation>Saves the recording as a WAV or MP3 file.</translation>
    </message>
    <message>
        <source>Mikrofon abhören</source>
        <translation>Listen to microphone</translation>
    </message>
    <message>
        <source>Hört den Audioeingang ab.</source>
        <translation>Listens to the audio input.</translation>
    </message>
    <message>
        <source>Abspielen</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Spielt die Musik ab.</source>
        <translation>Plays the sound.</translation>
    </message>
    <message>
        <source>Stopp</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Hält die Wiedergabe an.</source>
        <translation>Stops playback.</translation>
    </message>
    <message>
        <source>Zurückspulen</source>
        <translation>Rewind</translation>
    </message>
    <message>
        <source>Spult an den Anfang zurück.</source>
        <translation>Rewinds to the start.</translation>
    </message>
    <message>
        <source>Schleife</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Spielt die Musik in einer Schleife.</source>
        <translation>Plays the sound in a loop.</translation>
    </message>
    <message>
        <source>Wave entfernen</source>
        <translation>Remove wave</translation>
    </message>
    <message>
        <source>Entfernt die geladene Musik.</source>
        <translation>Removes the loaded sound.</translation>
    </message>
    <message>
        <source>Aufnahme</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Schreibt das Abgehörte in die Aufnahmedatei.</source>
        <translation>Writes what is heard into the recording file.</translation>
    </message>
    <message>
        <source>Aufnahme beenden</source>
        <translation>End recording</translation>
    </message>
    <message>
        <source>Beendet die Aufnahme.</source>
        <translation>Ends the recording.</translation>
    </message>
    <message>
        <source>FFT Größe</source>
        <translation>FFT size</translation>
    </message>
    <message>
        <source>Wählt die Anzahl der Punkte und die Fensterfunktion der FFT.</source>
        <translation>Chooses the number of points and the window function of the FFT.</translation>
    </message>
    <message>
        <source>Waveformat</source>
        <translation>Wave format</translation>
    </message>
    <message>
        <source>Wählt das Aufnahmeformat.</source>
        <translation>Chooses the recording format.</translation>
    </message>
    <message>
        <source>Soundkarte</source>
        <translation>Sound card</translation>
    </message>
    <message>
        <source>Wählt die Soundkarte.</source>
        <translation>Chooses the sound card.</translation>
    </message>
    <message>
        <source>Mixer</source>
        <translation>Mixer</translation>
    </message>
    <message>
        <source>Startet den Mixer des Systems.</source>
        <translation>Starts the system's mixer.</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Öffnet die Hilfe.</source>
        <translation>Opens the help.</translation>
    </message>
    <message>
        <source>Hilfeindex</source>
        <translation>Help index</translation>
    </message>
    <message>
        <source>Öffnet den Index der Hilfe.</source>
        <translation>Opens the help index.</translation>
    </message>
    <message>
        <source>Tonaro Tastenkürzel</source>
        <translation>Tonaro shortcuts</translation>
    </message>
    <message>
        <source>Zeigt die Liste der Tastenkürzel.</source>
        <translation>Shows the list of keyboard shortcuts.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Zeigt Programminformationen an.</source>
        <translation>Shows information about the program.</translation>
    </message>
    <message>
        <source>Auf neue Version prüfen</source>
        <translation>Check for a new version</translation>
    </message>
    <message>
        <source>Startet die Suche nach einer neuen Version.</source>
        <translation>Starts the search for a new version.</translation>
    </message>
    <message>
        <source>Profil auswählen</source>
        <translation>Choose profile</translation>
    </message>
    <message>
        <source>Wählt ein anderes Profil.</source>
        <translation>Chooses another profile.</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Wählt die Sprache der Oberfläche.</source>
        <translation>Chooses the language of the interface.</translation>
    </message>
    <message>
        <source>Profil speichern</source>
        <translation>Save profile</translation>
    </message>
    <message>
        <source>Speichert Fenster und Einstellungen als eigenes Profil.</source>
        <translation>Saves windows and settings as a user profile.</translation>
    </message>
    <message>
        <source>Alle Captures löschen</source>
        <translation>Delete all captures</translation>
    </message>
    <message>
        <source>Löscht alle Ergebnisse.</source>
        <translation>Deletes all results.</translation>
    </message>
    <message>
        <source>Symbolleiste Standard</source>
        <translation>Standard toolbar</translation>
    </message>
    <message>
        <source>Blendet die Standard-Symbolleiste ein oder aus.</source>
        <translation>Shows or hides the standard toolbar.</translation>
    </message>
    <message>
        <source>Symbolleiste Grundschule</source>
        <translation>Primary school toolbar</translation>
    </message>
    <message>
        <source>Blendet die große Symbolleiste ein oder aus.</source>
        <translation>Shows or hides the large toolbar.</translation>
    </message>
    <message>
        <source>Statusleiste</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>Blendet die Statusleiste ein oder aus.</source>
        <translation>Shows or hides the status bar.</translation>
    </message>
    <message>
        <source>Symbolleiste</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Blendet die Symbolleiste ein oder aus.</source>
        <translation>Shows or hides the toolbar.</translation>
    </message>
    <message>
        <source>Überlappend</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>Ordnet die Fenster überlappend an.</source>
        <translation>Arranges the windows overlapping.</translation>
    </message>
    <message>
        <source>Nebeneinander</source>
        <translation>Tile</translation>
    </message>
    <message>
        <source>Ordnet die Fenster nebeneinander an.</source>
        <translation>Arranges the windows side by side.</translation>
    </message>
    <message>
        <source>Symbole anordnen</source>
        <translation>Arrange icons</translation>
    </message>
    <message>
        <source>Ordnet die Symbole an.</source>
        <translation>Arranges the icons.</translation>
    </message>
    <message>
        <source>Übersicht</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Bringt das Übersichsfenster in den Vordergrund.</source>
        <translation>Brings the overview window to the front.</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Beendet das Programm.</source>
        <translation>Quits the program.</translation>
    </message>
    <message>
        <source>Daten kopieren</source>
        <translation>Copy data</translation>
    </message>
    <message>
        <source>Kopiert die Daten des aktiven Fensters in die Zwischenablage.</source>
        <translation>Copies the data of the active window to the clipboard.</translation>
    </message>
    <message>
        <source>3D-FFT</source>
        <translation>3D FFT</translation>
    </message>
    <message>
        <source>Bringt das FFT-3D-Fenster in den Vordergrund.</source>
        <translation>Brings the 3D FFT window to the front.</translation>
    </message>
    <message>
        <source>Musik laden</source>
        <translation>Load sound</translation>
    </message>
    <message>
        <source>Zeitreihe/Autokorrelation</source>
        <translation>Time series/autocorrelation</translation>
    </message>
    <message>
        <source>FFT</source>
        <translation>FFT</translation>
    </message>
    <message>
        <source>Tonlandschaft</source>
        <translation>Sound landscape</translation>
    </message>
    <message>
        <source>Notenlinien</source>
        <translation>Staff lines</translation>
    </message>
    <message>
        <source>Sonogramm</source>
        <translation>Sonogram</translation>
    </message>
    <message>
        <source>Waveletanalyse</source>
        <translation>Wavelet analysis</translation>
    </message>
    <message>
        <source>Fingerabdruck</source>
        <translation>Fingerprint</translation>
    </message>
    <message>
        <source>Zeitreihenanalyse</source>
        <translation>Time series analysis</translation>
    </message>
    <message>
        <source>&amp;Wavefile öffnen...	Strg+O</source>
        <translation>&amp;Open wave file...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Zeitreihe öffnen...	Strg+Z</source>
        <translation>Open &amp;time series...	Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Aufnahme speichern...</source>
        <translation>Save &amp;recording...</translation>
    </message>
    <message>
        <source>Fenster speichern...	Strg+S</source>
        <translation>Save window...	Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Beenden	Strg+Q</source>
        <translation>&amp;Quit	Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Kopieren	Strg+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Daten kopieren	Strg+E</source>
        <translation>Copy &amp;data	Ctrl+E</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Symbolleiste Standard</source>
        <translation>&amp;Standard toolbar</translation>
    </message>
    <message>
        <source>S&amp;tatusleiste</source>
        <translation>S&amp;tatus bar</translation>
    </message>
    <message>
        <source>&amp;Zeitreihe</source>
        <translation>&amp;Time series</translation>
    </message>
    <message>
        <source>&amp;FFT</source>
        <translation>&amp;FFT</translation>
    </message>
    <message>
        <source>3D FFT</source>
        <translation>3D FFT</translation>
    </message>
    <message>
        <source>&amp;Notenbild</source>
        <translation>&amp;Note image</translation>
    </message>
    <message>
        <source>Sono&amp;gramm</source>
        <translation>Sono&amp;gram</translation>
    </message>
    <message>
        <source>&amp;3D Rekonstruktion</source>
        <translation>&amp;3D reconstruction</translation>
    </message>
    <message>
        <source>&amp;Zeitreihenanalyse</source>
        <translation>Time series &amp;analysis</translation>
    </message>
    <message>
        <source>&amp;Wavelet</source>
        <translation>&amp;Wavelet</translation>
    </message>
    <message>
        <source>Da&amp;ten</source>
        <translation>&amp;Data</translation>
    </message>
    <message>
        <source>Audioeingang abhören</source>
        <translation>Listen to audio input</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Profil auswählen...	Strg+P</source>
        <translation>Choose &amp;profile...	Ctrl+P</translation>
    </message>
    <message>
        <source>&amp;Soundkarte...	F10</source>
        <translation>&amp;Sound card...	F10</translation>
    </message>
    <message>
        <source>&amp;Waveformat...	F11</source>
        <translation>&amp;Wave format...	F11</translation>
    </message>
    <message>
        <source>Sp&amp;rache...</source>
        <translation>&amp;Language...</translation>
    </message>
    <message>
        <source>&amp;Fenster</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>Über&amp;lappend</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>&amp;Nebeneinander</source>
        <translation>&amp;Tile</translation>
    </message>
    <message>
        <source>&amp;Symbole anordnen</source>
        <translation>&amp;Arrange icons</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>Tonaro Hilfe	F1</source>
        <translation>Tonaro help	F1</translation>
    </message>
    <message>
        <source>Tonaro Hilfeindex</source>
        <translation>Tonaro help index</translation>
    </message>
    <message>
        <source>Inf&amp;o über Tonaro...</source>
        <translation>&amp;About Tonaro...</translation>
    </message>
    <message>
        <source>Auf neue Version prüfen ...</source>
        <translation>Check for a new version...</translation>
    </message>
    <message>
        <source>&amp;Symbolleiste</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>&amp;Profil wechseln...	Strg+P</source>
        <translation>Change &amp;profile...	Ctrl+P</translation>
    </message>
    <message>
        <source>&amp;FFT-Größe...</source>
        <translation>&amp;FFT size...</translation>
    </message>
    <message>
        <source>&amp;Mikrofon</source>
        <translation>&amp;Microphone</translation>
    </message>
    <message>
        <source>Musik aufnehmen</source>
        <translation>Record sound</translation>
    </message>
    <message>
        <source>Auf neue Version prüfen...</source>
        <translation>Check for a new version...</translation>
    </message>
    <message>
        <source>Bringt das FFT-Fenster in den Vordergrund.</source>
        <translation>Brings the FFT window to the front.</translation>
    </message>
    <message>
        <source>3D FFT (Hilfe: Strg+H, Zurücksetzen: Strg+R)</source>
        <translation>3D FFT (help: Ctrl+H, reset: Ctrl+R)</translation>
    </message>
    <message>
        <source>3D Rekonstruktion (Hilfe: Strg+H, Zurücksetzen: Strg+R)</source>
        <translation>3D reconstruction (help: Ctrl+H, reset: Ctrl+R)</translation>
    </message>
    <message>
        <source>3D-Rekonstruktion</source>
        <translation>3D reconstruction</translation>
    </message>
    <message>
        <source>Bringt das 3D-Rekonstruktionsfenster in den Vordergrund.</source>
        <translation>Brings the 3D reconstruction window to the front.</translation>
    </message>
    <message>
        <source>Bringt das Sonogrammfenster in den Vordergrund.</source>
        <translation>Brings the sonogram window to the front.</translation>
    </message>
    <message>
        <source>Notenbild</source>
        <translation>Note image</translation>
    </message>
    <message>
        <source>Bringt das Notenbildfenster in den Vordergrund.</source>
        <translation>Brings the note image window to the front.</translation>
    </message>
    <message>
        <source>Zeitreihe</source>
        <translation>Time series</translation>
    </message>
    <message>
        <source>Bringt das Zeitreihenfenster in den Vordergrund.</source>
        <translation>Brings the time series window to the front.</translation>
    </message>
    <message>
        <source>Analyse</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Bringt das Analysefenster in den Vordergrund.</source>
        <translation>Brings the analysis window to the front.</translation>
    </message>
    <message>
        <source>Wavelet</source>
        <translation>Wavelet</translation>
    </message>
    <message>
        <source>Bringt das Waveletfenster in den Vordergrund.</source>
        <translation>Brings the wavelet window to the front.</translation>
    </message>
</context>
<context>
    <name>Converter</name>
    <message>
        <source>Bitte haben Sie ein wenig Geduld, die Datei wird ins WAV-Format konvertiert.
Benötigt: %1.</source>
        <translation>Please be patient, the file is being converted to WAV format.
Needed: %1.</translation>
    </message>
    <message>
        <source>Completed %1%, elapsed %2, estimated remaining %3.</source>
        <translation>Completed %1%, elapsed %2, estimated remaining %3.</translation>
    </message>
    <message>
        <source>Die Datei %1 gibt es nicht.</source>
        <translation>The file %1 does not exist.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist leer.</source>
        <translation>The file %1 is empty.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist keine lesbare %2-Datei.</source>
        <translation>The file %1 is not a readable %2 file.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist beschädigt oder unvollständig: sie endet vor dem Ende ihrer Audiodaten.</source>
        <translation>The file %1 is damaged or incomplete: it ends before the end of its audio data.</translation>
    </message>
    <message>
        <source>Die Wavedatei %1 kann nicht %2 werden.</source>
        <translation>The wave file %1 cannot be %2.</translation>
    </message>
    <message>
        <source>Fehler: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>angelegt</source>
        <translation>created</translation>
    </message>
    <message>
        <source>geschrieben</source>
        <translation>written</translation>
    </message>
</context>
<context>
    <name>CorrelationPlot</name>
    <message>
        <source>Korrelationsdimension</source>
        <translation>Correlation dimension</translation>
    </message>
    <message>
        <source>Radien</source>
        <translation>Radii</translation>
    </message>
    <message>
        <source>Einbettungsdimension</source>
        <translation>Embedding dimension</translation>
    </message>
</context>
<context>
    <name>D3DHost</name>
    <message>
        <source>Es konnte keine OpenGL-Darstellung für dieses Fenster eingerichtet werden.</source>
        <translation>No OpenGL view could be set up for this window.</translation>
    </message>
    <message>
        <source>Die Grafikkarte bietet nur OpenGL {version}; die 3D-Fenster brauchen mindestens OpenGL %1.%2.</source>
        <translation>The graphics card offers only OpenGL {version}; the 3D windows need at least OpenGL %1.%2.</translation>
    </message>
    <message>
        <source>Die Grafikkarte kann keinen Bildpuffer für die 3D-Darstellung anlegen.</source>
        <translation>The graphics card cannot create a frame buffer for the 3D view.</translation>
    </message>
    <message>
        <source>Die Grafikkarte kann die Beleuchtung der 3D-Darstellung nicht berechnen.</source>
        <translation>The graphics card cannot compute the lighting of the 3D view.</translation>
    </message>
    <message>
        <source>Die 3D-Darstellung konnte nach einer Größenänderung nicht neu eingerichtet werden.</source>
        <translation>The 3D view could not be set up again after a change of size.</translation>
    </message>
    <message>
        <source>Die Grafikkarte unterstützt OpenGL nicht ausreichend oder es ist deaktiviert,
so dass die 3D Module 'Rekonstruktion' und '3D FFT' deaktiviert werden müssen.
</source>
        <translation>The graphics card does not support OpenGL well enough, or it is switched off,
so the 3D modules 'Reconstruction' and '3D FFT' must be switched off.
</translation>
    </message>
    <message>
        <source>Unbekannter Fehler der 3D-Darstellung.</source>
        <translation>Unknown error of the 3D view.</translation>
    </message>
    <message>
        <source>
Mausrad + Shift
Mausrad + Ctrl
Mausrad

Pfeiltasten auf Ziffernblock oder 
Maus ziehen + linke Maustaste
Pfeiltasten oder 
Maus ziehen + rechte Maustaste
Ziffernblock 7,9
+,-

F5

F2</source>
        <translation>
Mouse wheel + Shift
Mouse wheel + Ctrl
Mouse wheel

Arrow keys on the keypad or 
drag + left mouse button
Arrow keys or 
drag + right mouse button
Keypad 7,9
+,-

F5

F2</translation>
    </message>
    <message>
        <source> (simulated hw vp)</source>
        <translation> (simulated hw vp)</translation>
    </message>
    <message>
        <source>Tastenkürzel aus: Strg+F1</source>
        <translation>Shortcuts off: Ctrl+F1</translation>
    </message>
</context>
<context>
    <name>D3DHostSave</name>
    <message>
        <source>BMP - Bitmap Grafikdatei|*.bmp|DDS - DirectDraw Surface File|*.dds|PNG - Portable Network Graphics|*.png|JPEG - JPEG Grafikdatei|*.jpg||</source>
        <translation>BMP - Bitmap picture|*.bmp|DDS - DirectDraw Surface File|*.dds|PNG - Portable Network Graphics|*.png|JPEG - JPEG picture|*.jpg||</translation>
    </message>
</context>
<context>
    <name>DialogBar138</name>
    <message>
        <source>3D Rekonstruktion</source>
        <translation>3D reconstruction</translation>
    </message>
    <message>
        <source>Tau</source>
        <translation>Tau</translation>
    </message>
    <message>
        <source>Punktzahl</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Punktgröße</source>
        <translation>Point size</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Linien</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Bunt</source>
        <translation>Colourful</translation>
    </message>
    <message>
        <source>Fest</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>Vordergrund</source>
        <translation>Foreground</translation>
    </message>
    <message>
        <source>Hintergrund</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>Ansicht zurücksetzen</source>
        <translation>Reset view</translation>
    </message>
    <message>
        <source>Ansicht speichern</source>
        <translation>Save view</translation>
    </message>
    <message>
        <source>Autok.
Min/Ns.</source>
        <translation>Autoc.
min/zero</translation>
    </message>
</context>
<context>
    <name>DialogBar162</name>
    <message>
        <source>Welle</source>
        <translation>Wave</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Genauigkeit</source>
        <translation>Precision</translation>
    </message>
    <message>
        <source>Einhüllende</source>
        <translation>Envelope</translation>
    </message>
    <message>
        <source>Bearbeite
Einhüllende</source>
        <translation>Edit
envelope</translation>
    </message>
</context>
<context>
    <name>DialogBar166</name>
    <message>
        <source>3D FFT</source>
        <translation>3D FFT</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Frequenz</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>kHz</source>
        <translation>kHz</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Lin</source>
        <translation>Lin</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Flächen</source>
        <translation>Surfaces</translation>
    </message>
    <message>
        <source>Gitter</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Präzision</source>
        <translation>Precision</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Bunt</source>
        <translation>Colourful</translation>
    </message>
    <message>
        <source>Fest</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>Daten</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Hintergrund</source>
        <translation>Background</translation>
    </message>
</context>
<context>
    <name>DialogBar168</name>
    <message>
        <source>FFT</source>
        <translation>FFT</translation>
    </message>
    <message>
        <source>Frequenz</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>kHz</source>
        <translation>kHz</translation>
    </message>
    <message>
        <source>Lin</source>
        <translation>Lin</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>dBr</source>
        <translation>dBr</translation>
    </message>
    <message>
        <source>Darstellung</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Balken</source>
        <translation>Bars</translation>
    </message>
    <message>
        <source>Linien</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Säulen</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Maxima merken</source>
        <translation>Keep maxima</translation>
    </message>
    <message>
        <source>Verzögert</source>
        <translation>Delayed</translation>
    </message>
    <message>
        <source>Gitternetz</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Peaks</source>
        <translation>Peaks</translation>
    </message>
    <message>
        <source>ermitteln</source>
        <translation>find</translation>
    </message>
    <message>
        <source>Min. Abst.
zw. Maxima</source>
        <translation>Min. dist.
of maxima</translation>
    </message>
    <message>
        <source>Min. Abst.
20% Abfall</source>
        <translation>Min. dist.
20% drop</translation>
    </message>
    <message>
        <source>Spline</source>
        <translation>Spline</translation>
    </message>
    <message>
        <source>Bézier</source>
        <translation>Bézier</translation>
    </message>
    <message>
        <source>Cubic</source>
        <translation>Cubic</translation>
    </message>
    <message>
        <source>Beta</source>
        <translation>Beta</translation>
    </message>
    <message>
        <source>Aktuelle FFT</source>
        <translation>Current FFT</translation>
    </message>
    <message>
        <source>Pt</source>
        <translation>Pt</translation>
    </message>
    <message>
        <source>Mittelung über
die Auswahl</source>
        <translation>Average over
the selection</translation>
    </message>
    <message>
        <source>Das Spektrum einer Auswahl ist der Mittelwert aller halb überlappenden Blöcke der ganzen Auswahl.</source>
        <translation>The spectrum of a selection is the mean of all half-overlapping blocks of the whole selection.</translation>
    </message>
    <message>
        <source>Vergleich</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Als Vergleich festhalten</source>
        <translation>Keep as reference</translation>
    </message>
    <message>
        <source>Hält das gezeigte Spektrum als Vergleichskurve fest.</source>
        <translation>Keeps the spectrum shown as a reference curve.</translation>
    </message>
    <message>
        <source>Vergleichskurven: Häkchen zeigt die Kurve, die gewählte Kurve gilt für die Differenz.</source>
        <translation>Reference curves: a tick shows the curve; the chosen curve is used for the difference.</translation>
    </message>
    <message>
        <source>Laden...</source>
        <translation>Load...</translation>
    </message>
    <message>
        <source>Speichern...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Entfernen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Differenz</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Zeigt unten das Spektrum minus die gewählte Vergleichskurve in dB.</source>
        <translation>Shows below the spectrum minus the chosen reference curve in dB.</translation>
    </message>
</context>
<context>
    <name>DialogBar169</name>
    <message>
        <source>Sonogramm</source>
        <translation>Sonogram</translation>
    </message>
    <message>
        <source>Frequenz</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>kHz</source>
        <translation>kHz</translation>
    </message>
    <message>
        <source>Linienbreite</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>Skalierung: Amplitude</source>
        <translation>Scale: amplitude</translation>
    </message>
    <message>
        <source>Lin</source>
        <translation>Lin</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Skalierung: Frequenz</source>
        <translation>Scale: frequency</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Farbig1</source>
        <translation>Colour 1</translation>
    </message>
    <message>
        <source>Farbig2</source>
        <translation>Colour 2</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>FFT:</source>
        <translation>FFT:</translation>
    </message>
    <message>
        <source>Pt</source>
        <translation>Pt</translation>
    </message>
    <message>
        <source>Freq:</source>
        <translation>Freq:</translation>
    </message>
</context>
<context>
    <name>DialogBar174</name>
    <message>
        <source>Analyse</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Lyapunovexponentenspektrum</source>
        <translation>Lyapunov exponent spectrum</translation>
    </message>
    <message>
        <source>Maximaler Lyapunovexponent</source>
        <translation>Maximal Lyapunov exponent</translation>
    </message>
    <message>
        <source>Korrelationsdimensionen</source>
        <translation>Correlation dimensions</translation>
    </message>
    <message>
        <source>Berechnen</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ansicht zurücksetzen</source>
        <translation>Reset view</translation>
    </message>
    <message>
        <source>Ansicht speichern</source>
        <translation>Save view</translation>
    </message>
    <message>
        <source>Hintergrundfarbe</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>Tau</source>
        <translation>Tau</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Einbettungsdimension</source>
        <translation>Embedding dimension</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Anzahl der Nachbarn</source>
        <translation>Number of neighbours</translation>
    </message>
    <message>
        <source>500</source>
        <translation>500</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>Radius für Nachbarn</source>
        <translation>Radius for neighbours</translation>
    </message>
</context>
<context>
    <name>DialogBar177</name>
    <message>
        <source>Zeitreihe</source>
        <translation>Time series</translation>
    </message>
    <message>
        <source>Zeitreihe der Auswahl</source>
        <translation>Time series of the selection</translation>
    </message>
    <message>
        <source>Autokorrelationsfunktion</source>
        <translation>Autocorrelation function</translation>
    </message>
    <message>
        <source>Transinformation</source>
        <translation>Mutual information</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Anzahl der Auto-
korrelationsfkt.</source>
        <translation>Number of auto-
correlation fns.</translation>
    </message>
    <message>
        <source>Num
Box</source>
        <translation>Num
box</translation>
    </message>
    <message>
        <source>Max
Tau</source>
        <translation>Max
tau</translation>
    </message>
</context>
<context>
    <name>DialogBar179</name>
    <message>
        <source>Notenbild</source>
        <translation>Note image</translation>
    </message>
    <message>
        <source>abstraktes Obertonspektrum</source>
        <translation>abstract overtone spectrum</translation>
    </message>
    <message>
        <source>Obertöne im Notenbild</source>
        <translation>overtones in the note image</translation>
    </message>
    <message>
        <source>detektierter Notenverlauf</source>
        <translation>detected note course</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>logarithmisch</source>
        <translation>logarithmic</translation>
    </message>
    <message>
        <source>Anzahl der Obertöne</source>
        <translation>Number of overtones</translation>
    </message>
    <message>
        <source>Obertöne anhören, einzeln</source>
        <translation>Listen to overtones, one by one</translation>
    </message>
    <message>
        <source>Aufzeichnung löschen</source>
        <translation>Delete record</translation>
    </message>
</context>
<context>
    <name>DialogBar182</name>
    <message>
        <source>Wavelet</source>
        <translation>Wavelet</translation>
    </message>
    <message>
        <source>Haar (reell)</source>
        <translation>Haar (real)</translation>
    </message>
    <message>
        <source>Mexikanischer Hut (reell)</source>
        <translation>Mexican hat (real)</translation>
    </message>
    <message>
        <source>Sinuswelle (reell)</source>
        <translation>Sine wave (real)</translation>
    </message>
    <message>
        <source>Poisson (reell)</source>
        <translation>Poisson (real)</translation>
    </message>
    <message>
        <source>Cauchy (complex)</source>
        <translation>Cauchy (complex)</translation>
    </message>
    <message>
        <source>Spinning (complex)</source>
        <translation>Spinning (complex)</translation>
    </message>
    <message>
        <source>Morlet (complex)</source>
        <translation>Morlet (complex)</translation>
    </message>
    <message>
        <source>B-Spline (complex)</source>
        <translation>B-spline (complex)</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Zeitskala</source>
        <translation>Time scale</translation>
    </message>
    <message>
        <source>Messpunkte</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Frequenzskala</source>
        <translation>Frequency scale</translation>
    </message>
    <message>
        <source>Einteilung</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Min. Freq.</source>
        <translation>Min. freq.</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Max. Freq.</source>
        <translation>Max. freq.</translation>
    </message>
</context>
<context>
    <name>EnvelopeEditor</name>
    <message>
        <source>Bitte mit einem Doppelklick der linken Maustaste zwei Marker setzen, die einen Ausschnitt festlegen, der der Darstellung der Einhüllenden als Grundlage dient.</source>
        <translation>Please set two markers with a double click of the left mouse button; the stretch between them is the basis of the envelope.</translation>
    </message>
    <message>
        <source>Speichert diese Hüllkurvenansicht...</source>
        <translation>Saves this envelope view...</translation>
    </message>
    <message>
        <source>Hüllkurve</source>
        <translation>Envelope</translation>
    </message>
</context>
<context>
    <name>FFT3DView</name>
    <message>
        <source>Keine Netzdarstellung aktiv, da zu wenig 
Datenpunkte markiert sind.

NumPts &lt; FFTPts</source>
        <translation>No mesh shown: too few 
data points are selected.

NumPts &lt; FFTPts</translation>
    </message>
    <message>
        <source>Bitte mehr Daten markieren.</source>
        <translation>Please select more data.</translation>
    </message>
    <message>
        <source>Keine Netzdarstellung aktiv, da zwischen der unteren 
und der oberen Frequenzgrenze keine 
Spektrallinie liegt.</source>
        <translation>No mesh shown: no spectral line lies 
between the lower and the upper 
frequency limit.</translation>
    </message>
    <message>
        <source>Netzerstellung misslungen, bitte erneut versuchen.</source>
        <translation>Making the mesh failed, please try again.</translation>
    </message>
    <message>
        <source>Speichert diese FFT3D Ansicht...</source>
        <translation>Saves this 3D FFT view...</translation>
    </message>
    <message>
        <source>Ziehen Sie im Hauptfenster über einen Teil des Klangs: hier erscheint seine FFT-Landschaft.</source>
        <translation>Drag over a part of the sound in the main window: its FFT landscape appears here.</translation>
    </message>
    <message>
        <source>Öffnen Sie eine Wavedatei (Strg+O) oder hören Sie den Audioeingang ab.</source>
        <translation>Open a wave file (Ctrl+O) or listen to the audio input.</translation>
    </message>
</context>
<context>
    <name>FFTPlot</name>
    <message>
        <source>Frequenz</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Amplitude</translation>
    </message>
</context>
<context>
    <name>FFTPlotAxes</name>
    <message>
        <source>Tonumfang Klavier</source>
        <translation>Piano range</translation>
    </message>
</context>
<context>
    <name>FFTView</name>
    <message>
        <source>Speichert diese FFT Ansicht...</source>
        <translation>Saves this FFT view...</translation>
    </message>
    <message>
        <source>Daten der Fouriertransformation wurden erfolgreich in die Zwischenablage kopiert.
Sie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.</source>
        <translation>The data of the Fourier transform were copied to the clipboard.
You can paste them e.g. into a spreadsheet with Ctrl+V.</translation>
    </message>
</context>
<context>
    <name>FFTViewCompare</name>
    <message>
        <source>Spektrum-Tabellen (*.txt *.tsv *.csv)|*.txt;*.tsv;*.csv|Alle Dateien (*.*)|*.*||</source>
        <translation>Spectrum tables (*.txt *.tsv *.csv)|*.txt;*.tsv;*.csv|All files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Es gibt noch kein Spektrum zum Festhalten. Bitte zuerst einen Abschnitt markieren, abspielen oder zuhören.</source>
        <translation>There is no spectrum to keep yet. Please select a stretch, play or listen first.</translation>
    </message>
    <message>
        <source>Vergleichskurve laden</source>
        <translation>Load reference curve</translation>
    </message>
    <message>
        <source>Es gibt keine Vergleichskurve zum Speichern.</source>
        <translation>There is no reference curve to save.</translation>
    </message>
    <message>
        <source>Vergleichskurve speichern</source>
        <translation>Save reference curve</translation>
    </message>
</context>
<context>
    <name>FftSettingsDialog</name>
    <message>
        <source>FFT Einstellungen</source>
        <translation>FFT settings</translation>
    </message>
    <message>
        <source>Anzahl der Punkte für Transformation</source>
        <translation>Number of points for the transform</translation>
    </message>
    <message>
        <source>256</source>
        <translation>256</translation>
    </message>
    <message>
        <source>512</source>
        <translation>512</translation>
    </message>
    <message>
        <source>1024</source>
        <translation>1024</translation>
    </message>
    <message>
        <source>2048</source>
        <translation>2048</translation>
    </message>
    <message>
        <source>4096</source>
        <translation>4096</translation>
    </message>
    <message>
        <source>8192</source>
        <translation>8192</translation>
    </message>
    <message>
        <source>16384</source>
        <translation>16384</translation>
    </message>
    <message>
        <source>32768</source>
        <translation>32768</translation>
    </message>
    <message>
        <source>65536</source>
        <translation>65536</translation>
    </message>
    <message>
        <source>131072</source>
        <translation>131072</translation>
    </message>
    <message>
        <source>262144</source>
        <translation>262144</translation>
    </message>
    <message>
        <source>524288</source>
        <translation>524288</translation>
    </message>
    <message>
        <source>Fensterfunktion</source>
        <translation>Window function</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Hann</source>
        <translation>Hann</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation>Hamming</translation>
    </message>
    <message>
        <source>Blackman-Harris</source>
        <translation>Blackman-Harris</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Mittelung über die Auswahl</source>
        <translation>Average over the selection</translation>
    </message>
    <message>
        <source>Das Spektrum einer Auswahl ist der Mittelwert aller halb überlappenden Blöcke der ganzen Auswahl.</source>
        <translation>The spectrum of a selection is the mean of all half-overlapping blocks of the whole selection.</translation>
    </message>
</context>
<context>
    <name>GraphicsSettingsDialog</name>
    <message>
        <source>Einstellungen der Grafikkarte</source>
        <translation>Graphics card settings</translation>
    </message>
    <message>
        <source>Rendergerät</source>
        <translation>Render device</translation>
    </message>
    <message>
        <source>Grafikadapter:</source>
        <translation>Graphics adapter:</translation>
    </message>
    <message>
        <source>Modus:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Multisampleeinstellung</source>
        <translation>Multisample setting</translation>
    </message>
    <message>
        <source>Multisample:</source>
        <translation>Multisample:</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Tonaro Hilfe</source>
        <translation>Tonaro help</translation>
    </message>
    <message>
        <source>Suchwort eingeben</source>
        <translation>Enter a search word</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Vorwort</source>
        <translation>Preface</translation>
    </message>
    <message>
        <source>Hauptfenster: Übersicht und Waveansicht</source>
        <translation>Main window: overview and wave view</translation>
    </message>
    <message>
        <source>FFT</source>
        <translation>FFT</translation>
    </message>
    <message>
        <source>Sonogramm</source>
        <translation>Sonogram</translation>
    </message>
    <message>
        <source>Zeitreihe</source>
        <translation>Time series</translation>
    </message>
    <message>
        <source>Zeitreihenanalyse</source>
        <translation>Time series analysis</translation>
    </message>
    <message>
        <source>Waveletanalyse</source>
        <translation>Wavelet analysis</translation>
    </message>
    <message>
        <source>Notenbild und Obertonspektrum</source>
        <translation>Note image and overtone spectrum</translation>
    </message>
    <message>
        <source>3D FFT</source>
        <translation>3D FFT</translation>
    </message>
    <message>
        <source>3D Rekonstruktion</source>
        <translation>3D reconstruction</translation>
    </message>
</context>
<context>
    <name>HuellkurveDlg</name>
    <message>
        <source>Hüllkurve</source>
        <translation>Envelope</translation>
    </message>
    <message>
        <source>Punkte löschen und Fenster schließen</source>
        <translation>Delete points and close window</translation>
    </message>
    <message>
        <source>Optimiere Punktmenge</source>
        <translation>Optimise points</translation>
    </message>
    <message>
        <source>Zeichne Hüllkurve</source>
        <translation>Draw envelope</translation>
    </message>
    <message>
        <source>Ansicht speichern</source>
        <translation>Save view</translation>
    </message>
    <message>
        <source>Kopie in die Zwischenablage</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>
Bei aktivierter Hüllkurve können die roten Stützpunkte mit der rechten Maus-
taste entfernt und neue mit der linken Maustaste hinzuge-
fügt werden.</source>
        <translation>
With the envelope on, the red points can be removed with the right
mouse button and new ones added with the left
mouse button.</translation>
    </message>
</context>
<context>
    <name>LanguageDialog</name>
    <message>
        <source>Sprache der Oberfläche</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>Wie das System (%1)</source>
        <translation>As the system (%1)</translation>
    </message>
    <message>
        <source>Die Sprache wechselt beim nächsten Start von Tonaro.</source>
        <translation>The language changes when Tonaro next starts.</translation>
    </message>
    <message>
        <source>Die Sprache konnte nicht gespeichert werden: Tonaro.ini im Programmordner lässt sich nicht schreiben.</source>
        <translation>The language could not be saved: Tonaro.ini in the program folder cannot be written.</translation>
    </message>
</context>
<context>
    <name>LongWorkGuard</name>
    <message>
        <source>Während eine Berechnung oder ein Ladevorgang läuft, kann keine Datei geöffnet werden.
Bitte warten Sie ihr Ende ab oder brechen Sie sie mit Esc ab.</source>
        <translation>No file can be opened while a computation or a load runs.
Please wait for its end or cancel it with Esc.</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Bereit</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>&amp;Zuletzt geöffnet</source>
        <translation>&amp;Recent files</translation>
    </message>
    <message>
        <source>FFT Punkte: %1</source>
        <translation>FFT points: %1</translation>
    </message>
    <message>
        <source>Datei: keine ausgewählt</source>
        <translation>File: none chosen</translation>
    </message>
    <message>
        <source>Datei: </source>
        <translation>File: </translation>
    </message>
    <message>
        <source>Mono: %1-Bit Float</source>
        <translation>Mono: %1-bit float</translation>
    </message>
    <message>
        <source>Mono: %1-Bit</source>
        <translation>Mono: %1-bit</translation>
    </message>
    <message>
        <source>Abhören läuft...</source>
        <translation>Listening...</translation>
    </message>
    <message>
        <source>Aufnahme läuft...</source>
        <translation>Recording...</translation>
    </message>
    <message>
        <source>Wiedergabe %1:%2,%3</source>
        <translation>Playback %1:%2.%3</translation>
    </message>
    <message>
        <source>Wavefile:</source>
        <translation>Wave file:</translation>
    </message>
    <message>
        <source>FFT Punkte:</source>
        <translation>FFT points:</translation>
    </message>
    <message>
        <source>Abhören läuft ...</source>
        <translation>Listening ...</translation>
    </message>
</context>
<context>
    <name>MaxExponentPlot</name>
    <message>
        <source>Maximaler Lyapunovexponent</source>
        <translation>Maximal Lyapunov exponent</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
    </message>
</context>
<context>
    <name>Mp3Conversion</name>
    <message>
        <source>Die Datei „%1“ konnte nicht in eine Wavedatei umgewandelt werden.</source>
        <translation>The file "%1" could not be converted into a wave file.</translation>
    </message>
    <message>
        <source>Konvertierung fehlgeschlagen</source>
        <translation>Conversion failed</translation>
    </message>
</context>
<context>
    <name>Mp3Converter</name>
    <message>
        <source>File existiert nicht! Konvertierung von MP3 fehlgeschlagen.</source>
        <translation>The file does not exist. Converting the MP3 failed.</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>Wave</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden: Sie ist keine gültige %1-Datei.</source>
        <translation>The file cannot be read: it is not a valid %1 file.</translation>
    </message>
    <message>
        <source>Die Quelldatei enthält keine Audiodaten.</source>
        <translation>The source file holds no audio data.</translation>
    </message>
    <message>
        <source>Der MP3-Encoder kann nicht gestartet werden.</source>
        <translation>The MP3 encoder cannot be started.</translation>
    </message>
    <message>
        <source>Der MP3-Encoder kann dieses Format nicht verarbeiten.</source>
        <translation>The MP3 encoder cannot handle this format.</translation>
    </message>
    <message>
        <source>Die Zieldatei kann nicht angelegt werden.</source>
        <translation>The target file cannot be created.</translation>
    </message>
    <message>
        <source>Die Quelldatei kann nicht gelesen werden.</source>
        <translation>The source file cannot be read.</translation>
    </message>
    <message>
        <source>Der MP3-Encoder meldet einen Fehler.</source>
        <translation>The MP3 encoder reports an error.</translation>
    </message>
    <message>
        <source>Die Zieldatei kann nicht geschrieben werden.</source>
        <translation>The target file cannot be written.</translation>
    </message>
</context>
<context>
    <name>NotenbildPlot</name>
    <message>
        <source>Diese Darstellung kann nur dann richtig funktionieren, 
wenn die Musik einstimmig ist und mindestens CD-Qualität besitzt. (44kHz)</source>
        <translation>This view can only work properly 
when the music has a single voice and at least CD quality. (44 kHz)</translation>
    </message>
    <message>
        <source>
Auch dann ist das Ergebis auf Plausibilität zu kontrollieren. 
Die FFT Auflösung sollte mindestens 16384 Punkte betragen.</source>
        <translation>
Even then the result must be checked for plausibility. 
The FFT resolution should be at least 16384 points.</translation>
    </message>
</context>
<context>
    <name>NotenbildView</name>
    <message>
        <source>Notenbild</source>
        <translation>Note image</translation>
    </message>
    <message>
        <source>Speichert Notenbild...</source>
        <translation>Saves the note image...</translation>
    </message>
    <message>
        <source>Daten des Notenbildes wurden erfolgreich in die Zwischenablage kopiert.
Sie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.</source>
        <translation>The data of the note image were copied to the clipboard.
You can paste them e.g. into a spreadsheet with Ctrl+V.</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>Die Datei "%1" konnte nicht geschrieben werden. %2Eine schon vorhandene Datei dieses Namens bleibt unverändert.</source>
        <translation>The file "%1" could not be written. %2A file of this name that already exists stays unchanged.</translation>
    </message>
</context>
<context>
    <name>ProfileSettings</name>
    <message>
        <source>Dieses Profil exisiert nicht im Unterverzeichnis Profile des Programms. 
Bitte sorgen Sie dafür, dass das folgende Inifile im angegebenen Verzeichnis </source>
        <translation>This profile does not exist in the program's Profile folder. 
Please make sure that the following INI file lies in the given folder </translation>
    </message>
    <message>
        <source> liegt.
Das Programm kann solange leider nicht gestartet werden.

Installieren sie es im Zweifel neu.</source>
        <translation>.
Until then the program cannot start.

If in doubt, install it again.</translation>
    </message>
    <message>
        <source>Dieses Profil exisiert bereits
Wollen Sie es überschreiben ?</source>
        <translation>This profile exists already.
Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Das Profil konnte nicht gespeichert werden:
%1

Bitte prüfen Sie, ob der Ordner beschreibbar ist und ob genug Speicherplatz frei ist.</source>
        <translation>The profile could not be saved:
%1

Please check that the folder can be written and that there is enough free space.</translation>
    </message>
</context>
<context>
    <name>ProfileValues</name>
    <message>
        <source>Die Profilwerte von --set konnten nicht angewandt werden: "%1" ist nicht beschreibbar.</source>
        <translation>The profile values of --set could not be applied: "%1" cannot be written.</translation>
    </message>
    <message>
        <source>Die Profilwerte von --set konnten nicht gelesen werden: "%1".</source>
        <translation>The profile values of --set could not be read: "%1".</translation>
    </message>
    <message>
        <source>--set erwartet SCHLÜSSEL=WERT, z.B. IniZeitreihePartitions=32, nicht "%1".</source>
        <translation>--set expects KEY=VALUE, e.g. IniZeitreihePartitions=32, not "%1".</translation>
    </message>
    <message>
        <source>Das Profil kennt den Schlüssel "%1" nicht.</source>
        <translation>The profile has no key "%1".</translation>
    </message>
    <message>
        <source>Der Schlüssel "%1" steht im Profil mehrmals (je Fenster) und kann nicht mit --set gesetzt werden.</source>
        <translation>The key "%1" stands in the profile more than once (once per window) and cannot be set with --set.</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>QtProfileDialogs</name>
    <message>
        <source>Willkommen bei Tonaro ...</source>
        <translation>Welcome to Tonaro...</translation>
    </message>
    <message>
        <source>Mit welcher Oberfläche wollen Sie beginnen ?</source>
        <translation>Which interface do you want to start with?</translation>
    </message>
    <message>
        <source>zuletzt verwendete Einstellungen</source>
        <translation>the settings used last</translation>
    </message>
    <message>
        <source>ein vordefiniertes Profil verwenden</source>
        <translation>use a predefined profile</translation>
    </message>
    <message>
        <source>ein eigenes Profil verwenden</source>
        <translation>use a profile of your own</translation>
    </message>
    <message>
        <source>Noch kein eigenes Profil gespeichert: Wählen Sie ein vordefiniertes Profil, richten Sie Fenster und Einstellungen ein und speichern Sie es unter Einstellungen &gt; Profil speichern.</source>
        <translation>No profile of your own saved yet: choose a predefined profile, arrange windows and settings and save it under Settings &gt; Save profile.</translation>
    </message>
    <message>
        <source>Bitte wählen Sie ein bereits gespeichertes Profil aus der Dropdownliste aus.
Wenn Sie eine neues Profil erstellen wollen, rufen Sie ein vordefiniertes Profil auf, ändern sie die Fenster und Einstellungen und speichern Sie dann das Profil unter dem Menüpunkt Einstellungen&gt; Profil speichern.</source>
        <translation>Please choose a saved profile from the drop-down list.
To make a new profile, open a predefined profile, change the windows and settings and then save the profile with the menu item Settings &gt; Save profile.</translation>
    </message>
    <message>
        <source>Bitte wählen Sie ein gespeichertes Profil aus der Liste aus.</source>
        <translation>Please choose a saved profile from the list.</translation>
    </message>
    <message>
        <source>Auswahl eines Standardprofils</source>
        <translation>Choice of a standard profile</translation>
    </message>
    <message>
        <source>Welches der vordefinierten Standardprofile
soll geöffnet werden ?</source>
        <translation>Which of the predefined standard profiles
shall be opened?</translation>
    </message>
    <message>
        <source>Wie soll es losgehen ?</source>
        <translation>How do you want to begin?</translation>
    </message>
    <message>
        <source>ein Musikstück aussuchen</source>
        <translation>choose a piece of music</translation>
    </message>
    <message>
        <source>Musik mit dem Mikrofon aufzeichnen</source>
        <translation>record sound with the microphone</translation>
    </message>
    <message>
        <source>In dieser Einstellung wird eine Musikdatei im WAV-Format,
 deren Name und Ort abgefragt wird, geladen. 
Diese kann dann abgespielt und untersucht werden.</source>
        <translation>This loads a sound file in WAV format,
 whose name and place you are asked for. 
It can then be played and examined.</translation>
    </message>
    <message>
        <source>In dieser Einstellung werden die Töne, die vom Mikrofon kommen, untersucht.
 Dazu muss ein Mikrofon an die Soundkarte des Computers angeschlossen sein.</source>
        <translation>This examines the sounds that come from the microphone.
 A microphone must be connected to the computer's sound card.</translation>
    </message>
    <message>
        <source>Einstellungen speichern ...</source>
        <translation>Save settings...</translation>
    </message>
    <message>
        <source>Bitte geben Sie einen Namen für das zu speichernde Profil an </source>
        <translation>Please give a name for the profile to be saved </translation>
    </message>
    <message>
        <source>Gespeichert werden:
- Art und Position der geöffneten Fenster
- Parameter der Module</source>
        <translation>Saved are:
- kind and position of the open windows
- parameters of the modules</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Musiker</source>
        <translation>Musician</translation>
    </message>
    <message>
        <source>Analytiker</source>
        <translation>Analyst</translation>
    </message>
    <message>
        <source>Komplett</source>
        <translation>Complete</translation>
    </message>
    <message>
        <source>Oberschule</source>
        <translation>Secondary school</translation>
    </message>
    <message>
        <source>Grundschule</source>
        <translation>Primary school</translation>
    </message>
</context>
<context>
    <name>QtSoundDialogs</name>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Latenz</source>
        <translation>Latency</translation>
    </message>
    <message>
        <source>laut PortAudio</source>
        <translation>as PortAudio says</translation>
    </message>
    <message>
        <source>Eingang: Wartezeit vom Start des Abhörens bis zum ersten vollständigen Block, abzüglich seiner Dauer.
Ausgabe: Zeit vom Abspielen, bis der erste Abtastwert das Gerät erreicht.</source>
        <translation>Input: time from the start of listening to the first complete block, less its duration.
Output: time from playing until the first sample reaches the device.</translation>
    </message>
    <message>
        <source>Eingang</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Ausgabe</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Soundkarteneinstellungen</source>
        <translation>Sound card settings</translation>
    </message>
    <message>
        <source>Bitte Aufnahmegerät auswählen:</source>
        <translation>Please choose the recording device:</translation>
    </message>
    <message>
        <source>Bitte Ausgabegerät auswählen:</source>
        <translation>Please choose the output device:</translation>
    </message>
    <message>
        <source>Waveformat</source>
        <translation>Wave format</translation>
    </message>
    <message>
        <source>Samplingrate und Auflösung:</source>
        <translation>Sampling rate and resolution:</translation>
    </message>
</context>
<context>
    <name>QtUiServices</name>
    <message>
        <source>Anzahl der Punkte für Transformation</source>
        <translation>Number of points for the transform</translation>
    </message>
    <message>
        <source>Fensterfunktion</source>
        <translation>Window function</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Hann</source>
        <translation>Hann</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation>Hamming</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Ignorieren</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Mittelung über die Auswahl</source>
        <translation>Average over the selection</translation>
    </message>
</context>
<context>
    <name>RecordingFiles</name>
    <message>
        <source>Wavefile auswählen oder neu benennen.</source>
        <translation>Choose a wave file or give a new name.</translation>
    </message>
    <message>
        <source>WAV - Windows Waves|*.wav|MP3 - MPEG Layer 3 Audio Files|*.mp3|</source>
        <translation>WAV - Windows Waves|*.wav|MP3 - MPEG Layer 3 Audio Files|*.mp3|</translation>
    </message>
    <message>
        <source>Konnte die Quelldatei:
%1
nicht öffnen, Befehl wird abgebrochen.
Entweder es existiert noch keine Aufnahme, oder die gesuchte Datei befindet sich nicht am angegebenen Ort.</source>
        <translation>Could not open the source file:
%1
The command is cancelled.
Either there is no recording yet, or the file is not in the given place.</translation>
    </message>
    <message>
        <source>Konnte Zieldatei nicht öffnen, Befehl wird abgebrochen</source>
        <translation>Could not open the target file, the command is cancelled</translation>
    </message>
    <message>
        <source>Konnte die Quelldatei:
%1
nicht lesen, Befehl wird abgebrochen.</source>
        <translation>Could not read the source file:
%1
The command is cancelled.</translation>
    </message>
    <message>
        <source>Konnte nicht in Quelldatei schreiben, Befehl wird abgebrochen</source>
        <translation>Could not write into the source file, the command is cancelled</translation>
    </message>
</context>
<context>
    <name>RecordingMark</name>
    <message>
        <source>Aufnahme (nicht gespeichert), %1:%2 min</source>
        <translation>Recording (not saved), %1:%2 min</translation>
    </message>
</context>
<context>
    <name>ReferencePlot</name>
    <message>
        <source>Differenz zu %1 (dB)</source>
        <translation>Difference to %1 (dB)</translation>
    </message>
</context>
<context>
    <name>ReferenceTable</name>
    <message>
        <source>Zeile %1 enthält keine Frequenz und keinen Pegel (zwei Zahlen, durch einen Tabulator getrennt).</source>
        <translation>Line %1 holds no frequency and level (two numbers separated by a tab).</translation>
    </message>
    <message>
        <source>Die Frequenzen steigen in Zeile %1 nicht an.</source>
        <translation>The frequencies do not rise in line %1.</translation>
    </message>
    <message>
        <source>Die Datei enthält keine Spektrum-Tabelle (Frequenz und Pegel, durch einen Tabulator getrennt, wie „Daten kopieren“ sie schreibt).</source>
        <translation>The file holds no spectrum table (frequency and level separated by a tab, as "Copy data" writes it).</translation>
    </message>
    <message>
        <source>Die Datei „%1“ lässt sich nicht lesen.</source>
        <translation>The file "%1" cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ ist mit %2 MB zu groß für eine Vergleichskurve.</source>
        <translation>The file "%1" of %2 MB is too large for a reference curve.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ ließ sich nicht schreiben: %2</source>
        <translation>The file "%1" could not be written: %2</translation>
    </message>
</context>
<context>
    <name>RekoView</name>
    <message>
        <source>Rekonstruktion</source>
        <translation>Reconstruction</translation>
    </message>
    <message>
        <source>Speichert das Rekonstruktionsfenster...</source>
        <translation>Saves the reconstruction window...</translation>
    </message>
    <message>
        <source>Rekonstruktion Abbild</source>
        <translation>Reconstruction picture</translation>
    </message>
    <message>
        <source>Öffnen Sie eine Wavedatei (Strg+O) oder hören Sie den Audioeingang ab.</source>
        <translation>Open a wave file (Ctrl+O) or listen to the audio input.</translation>
    </message>
    <message>
        <source>Ziehen Sie im Hauptfenster über einen Teil des Klangs: hier erscheint seine Rekonstruktion.</source>
        <translation>Drag over a part of the sound in the main window: its reconstruction appears here.</translation>
    </message>
    <message>
        <source>Markieren Sie mehr als 2 × Tau Werte oder wählen Sie ein kleineres Tau.</source>
        <translation>Select more than 2 × tau values or choose a smaller tau.</translation>
    </message>
    <message>
        <source>Daten der 3D Rekonstruktion wurden erfolgreich in die Zwischenablage kopiert.
Sie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.</source>
        <translation>The data of the 3D reconstruction were copied to the clipboard.
You can paste them e.g. into a spreadsheet with Ctrl+V.</translation>
    </message>
</context>
<context>
    <name>RekoViewBar</name>
    <message>
        <source>Punktzahl</source>
        <translation>Points</translation>
    </message>
</context>
<context>
    <name>SampleConversion</name>
    <message>
        <source>Diese Wavedatei ist nicht im PCM-Format gespeichert und kann daher nicht geladen werden.</source>
        <translation>This wave file is not stored in PCM format and therefore cannot be loaded.</translation>
    </message>
    <message>
        <source>Diese Wavedatei hat %1 Kanäle. Geladen werden können Dateien mit 1 bis %2 Kanälen.</source>
        <translation>This wave file has %1 channels. Files with 1 to %2 channels can be loaded.</translation>
    </message>
    <message>
        <source>Fließkomma-Wavedateien mit %1 Bit können nicht geladen werden.</source>
        <translation>Floating-point wave files with %1 bits cannot be loaded.</translation>
    </message>
    <message>
        <source>Die Bittiefe der Datei ist nicht lesbar.</source>
        <translation>The bit depth of the file cannot be read.</translation>
    </message>
    <message>
        <source>Das Format dieser Wavedatei ist fehlerhaft: Die Blockgröße passt nicht zur Auflösung.</source>
        <translation>The format of this wave file is faulty: the block size does not fit the resolution.</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>vorne links</source>
        <translation>front left</translation>
    </message>
    <message>
        <source>vorne rechts</source>
        <translation>front right</translation>
    </message>
    <message>
        <source>vorne Mitte</source>
        <translation>front centre</translation>
    </message>
    <message>
        <source>Tieftöner</source>
        <translation>subwoofer</translation>
    </message>
    <message>
        <source>hinten links</source>
        <translation>back left</translation>
    </message>
    <message>
        <source>hinten rechts</source>
        <translation>back right</translation>
    </message>
    <message>
        <source>vorne links der Mitte</source>
        <translation>front left of centre</translation>
    </message>
    <message>
        <source>vorne rechts der Mitte</source>
        <translation>front right of centre</translation>
    </message>
    <message>
        <source>hinten Mitte</source>
        <translation>back centre</translation>
    </message>
    <message>
        <source>seitlich links</source>
        <translation>side left</translation>
    </message>
    <message>
        <source>seitlich rechts</source>
        <translation>side right</translation>
    </message>
    <message>
        <source>oben Mitte</source>
        <translation>top centre</translation>
    </message>
    <message>
        <source>oben vorne links</source>
        <translation>top front left</translation>
    </message>
    <message>
        <source>oben vorne Mitte</source>
        <translation>top front centre</translation>
    </message>
    <message>
        <source>oben vorne rechts</source>
        <translation>top front right</translation>
    </message>
    <message>
        <source>oben hinten links</source>
        <translation>top back left</translation>
    </message>
    <message>
        <source>oben hinten Mitte</source>
        <translation>top back centre</translation>
    </message>
    <message>
        <source>oben hinten rechts</source>
        <translation>top back right</translation>
    </message>
    <message>
        <source>Kanal %1</source>
        <translation>Channel %1</translation>
    </message>
</context>
<context>
    <name>SaveTarget</name>
    <message>
        <source>Die Datei
%1
existiert bereits. Wollen Sie sie ersetzen?</source>
        <translation>The file
%1
exists already. Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>ShortcutsDialog</name>
    <message>
        <source>Liste der Tastenkürzel</source>
        <translation>List of keyboard shortcuts</translation>
    </message>
    <message>
        <source>Die folgenden Tastenkürzel können im Programm verwendet werden. Sie beziehen sich auf das jeweils aktivierte Fenster.</source>
        <translation>The following shortcuts can be used in the program. They act on the active window.</translation>
    </message>
    <message>
        <source>Strg+C	Kopieren der aktuellen Ansicht als Bitmap in die Zwischenablage</source>
        <translation>Ctrl+C	Copy the current view as a bitmap to the clipboard</translation>
    </message>
    <message>
        <source>Strg+E	Export der Daten des aktuellen Fensters als Tabulatorgetrennte Werte in die Zwischenablage
Strg+H	Ansichtssteuerungshilfe in 3D Fenstern anzeigen
Strg+O	Neue Wavedatei öffnen
</source>
        <translation>Ctrl+E	Export the data of the current window as tab-separated values to the clipboard
Ctrl+H	Show the view control help in 3D windows
Ctrl+O	Open a new wave file
</translation>
    </message>
    <message>
        <source>Strg+P	Profilauswahldialog öffnen
Strg+R	Ansicht der 3D-Fenster zurücksetzen
Strg+S	Speichern der aktuellen Ansicht als Bitmap in eine Datei
Strg+Q	Programm beenden
Strg+Z	Zeitreihe öffnen</source>
        <translation>Ctrl+P	Open the profile choice dialog
Ctrl+R	Reset the view of the 3D windows
Ctrl+S	Save the current view as a bitmap to a file
Ctrl+Q	Quit the program
Ctrl+Z	Open a time series</translation>
    </message>
    <message>
        <source>Esc	Abbruch von langwierigen Berechnungen
F1	Hilfe aufrufen
F2	Grafikkartendialog aufrufen (in 3D Fenstern)
F10	Soundkarteneinstellungen aufrufen
F11	Waveformatdialog aufrufen</source>
        <translation>Esc	Cancel long computations
F1	Open the help
F2	Open the graphics card dialog (in 3D windows)
F10	Open the sound card settings
F11	Open the wave format dialog</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SndFileConverter</name>
    <message>
        <source>Die Datei „%1“ hat %2 Kanäle. Geladen werden können Dateien mit bis zu %3 Kanälen.</source>
        <translation>The file "%1" has %2 channels. Files with up to %3 channels can be loaded.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ ist zu lang: als Wavedatei wäre sie größer als 4 GB.</source>
        <translation>The file "%1" is too long: as a wave file it would be larger than 4 GB.</translation>
    </message>
</context>
<context>
    <name>SonoView</name>
    <message>
        <source>Keine Darstellung aktiv, da zu wenig 
Datenpunkte markiert sind.

NumPts &lt; FFTPts</source>
        <translation>Nothing shown: too few 
data points are selected.

NumPts &lt; FFTPts</translation>
    </message>
    <message>
        <source>Bitte mehr Daten markieren.</source>
        <translation>Please select more data.</translation>
    </message>
    <message>
        <source>Sonogramm</source>
        <translation>Sonogram</translation>
    </message>
    <message>
        <source>Ziehen Sie im Hauptfenster über einen Teil des Klangs: hier erscheint sein Sonogramm.</source>
        <translation>Drag over a part of the sound in the main window: its sonogram appears here.</translation>
    </message>
    <message>
        <source>Öffnen Sie eine Wavedatei (Strg+O) oder hören Sie den Audioeingang ab.</source>
        <translation>Open a wave file (Ctrl+O) or listen to the audio input.</translation>
    </message>
    <message>
        <source>Speichert Sonogramm...</source>
        <translation>Saves the sonogram...</translation>
    </message>
    <message>
        <source>Sonogramm Abbild</source>
        <translation>Sonogram picture</translation>
    </message>
    <message>
        <source>Daten des Sonogramms wurden erfolgreich in die Zwischenablage kopiert.
Sie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.</source>
        <translation>The data of the sonogram were copied to the clipboard.
You can paste them e.g. into a spreadsheet with Ctrl+V.</translation>
    </message>
</context>
<context>
    <name>SoundFormats</name>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
</context>
<context>
    <name>SoundInterfaces</name>
    <message>
        <source>Es wurde kein Soundausgang gefunden: Weder ein Soundserver noch ein Soundgerät hat geantwortet.</source>
        <translation>No sound output was found: neither a sound server nor a sound device answered.</translation>
    </message>
    <message>
        <source>Es wurde kein Soundeingang (Mikrofon) gefunden: Weder ein Soundserver noch ein Soundgerät hat geantwortet.</source>
        <translation>No sound input (microphone) was found: neither a sound server nor a sound device answered.</translation>
    </message>
    <message>
        <source>Der Soundausgang ist gefunden, lässt sich aber nicht belegen.</source>
        <translation>The sound output was found but cannot be taken.</translation>
    </message>
</context>
<context>
    <name>SpectrumPlot</name>
    <message>
        <source>
Anzahl nächster Nachbarn: ~</source>
        <translation>
Number of nearest neighbours: ~</translation>
    </message>
</context>
<context>
    <name>SpectrumPlotter</name>
    <message>
        <source>Lyapunov Spektrum</source>
        <translation>Lyapunov spectrum</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
    </message>
</context>
<context>
    <name>SystemCheck</name>
    <message>
        <source>Die Soundschnittstelle konnte nicht initialisiert werden.</source>
        <translation>The sound interface could not be started.</translation>
    </message>
    <message>
        <source>Kein OpenGL verfügbar.</source>
        <translation>No OpenGL available.</translation>
    </message>
    <message>
        <source>Es konnte kein OpenGL-Kontext erzeugt werden.</source>
        <translation>No OpenGL context could be made.</translation>
    </message>
    <message>
        <source>Der OpenGL-Kontext konnte nicht aktiviert werden.</source>
        <translation>The OpenGL context could not be made current.</translation>
    </message>
</context>
<context>
    <name>TimeSeriesImport</name>
    <message>
        <source>1-spaltiges Zeitreihenfile auswählen</source>
        <translation>Choose a one-column time series file</translation>
    </message>
    <message>
        <source>TXT - Textfiles mit 1 Spalte|*.txt|PRN - Mathcadexportfiles mit 1 Spalte|*.prn|DAT - Datenfiles mit 1 Spalte|*.dat|Alle Dateien|*.*|</source>
        <translation>TXT - text files with 1 column|*.txt|PRN - Mathcad export files with 1 column|*.prn|DAT - data files with 1 column|*.dat|All files|*.*|</translation>
    </message>
    <message>
        <source>Konnte die Zeitreihendatei:
%1
nicht lesen.</source>
        <translation>Could not read the time series file:
%1</translation>
    </message>
    <message>
        <source>Die Zeitreihe ist mit %1 Werten zu lang; geladen werden können höchstens %2 Werte.</source>
        <translation>The time series of %1 values is too long; at most %2 values can be loaded.</translation>
    </message>
    <message>
        <source>Wavefile ist leer.</source>
        <translation>The wave file is empty.</translation>
    </message>
    <message>
        <source>Nicht genug Speicher, um die Zeitreihe zu laden.</source>
        <translation>Not enough memory to load the time series.</translation>
    </message>
    <message>
        <source>
Diese Zeilen werden übersprungen.</source>
        <translation>
These lines are skipped.</translation>
    </message>
    <message>
        <source>
Die Zeitreihe wird nicht geladen.</source>
        <translation>
The time series is not loaded.</translation>
    </message>
    <message>
        <source>

Sollen diese Zeilen übersprungen werden? Mit „Nein“ wird die Zeitreihe nicht geladen.</source>
        <translation>

Shall these lines be skipped? With "No" the time series is not loaded.</translation>
    </message>
    <message>
        <source>Konnte die temporäre Datei
%1
nicht schreiben.</source>
        <translation>Could not write the temporary file
%1</translation>
    </message>
</context>
<context>
    <name>TimeSeriesText</name>
    <message>
        <source>In der Zeitreihendatei
%1
steht eine Zeile, die keine Zahl ist:
</source>
        <translation>The time series file
%1
holds a line that is not a number:
</translation>
    </message>
    <message>
        <source>In der Zeitreihendatei
%1
stehen %2 Zeilen, die keine Zahlen sind:
</source>
        <translation>The time series file
%1
holds %2 lines that are not numbers:
</translation>
    </message>
</context>
<context>
    <name>TonaroApp</name>
    <message>
        <source>

Abhören, Aufnehmen und Abspielen sind daher nicht möglich. Musikdateien und Zeitreihen können trotzdem geladen und untersucht werden.

Bitte prüfen Sie: Läuft PulseAudio oder PipeWire? Gehört Ihr Benutzer zur Gruppe „audio“? Ist ein Soundgerät angeschlossen?</source>
        <translation>

Listening, recording and playing are therefore not possible. Sound files and time series can still be loaded and examined.

Please check: is PulseAudio or PipeWire running? Is your user in the group "audio"? Is a sound device connected?</translation>
    </message>
    <message>
        <source>
Die 3D-Fenster können nicht angezeigt werden.</source>
        <translation>
The 3D windows cannot be shown.</translation>
    </message>
    <message>
        <source>Ein Profil „%1“ gibt es nicht.
Vorhandene Profile: %2.

Starten Sie Tonaro mit einem dieser Namen oder ohne Namen, um ein Profil auszuwählen.</source>
        <translation>There is no profile "%1".
Profiles there are: %2.

Start Tonaro with one of these names, or without a name to choose a profile.</translation>
    </message>
</context>
<context>
    <name>TonaroAudio</name>
    <message>
        <source>Das Abhören wurde beendet: Das Eingabegerät "%1" ist ausgefallen oder nicht mehr erreichbar. Die Aufnahme bis zu diesem Zeitpunkt bleibt erhalten. Sobald wieder ein Eingabegerät bereitsteht, kann erneut abgehört werden.</source>
        <translation>Listening was stopped: the input device "%1" failed or cannot be reached any more. The recording up to this moment is kept. As soon as an input device is ready again, you can listen again.</translation>
    </message>
    <message>
        <source>Das Abspielen wurde beendet: Das Ausgabegerät "%1" ist ausgefallen oder nicht mehr erreichbar. Sobald wieder ein Ausgabegerät bereitsteht, kann erneut abgespielt werden.</source>
        <translation>Playback was stopped: the output device "%1" failed or cannot be reached any more. As soon as an output device is ready again, you can play again.</translation>
    </message>
    <message>
        <source>Es steht kein Eingabegerät zur Verfügung. Schließen Sie ein Gerät an oder wählen Sie unter "Soundkarte" ein anderes.</source>
        <translation>No input device is available. Connect a device or choose another under "Sound card".</translation>
    </message>
    <message>
        <source>Abspielen konnte nicht gestartet werden</source>
        <translation>Playback could not be started</translation>
    </message>
    <message>
        <source>Die Aufnahme ist nach einem Schreibfehler angehalten. Beenden Sie das Abhören und sichern Sie die Aufnahme, bevor Sie neu aufnehmen.</source>
        <translation>The recording stopped after a write error. End listening and save the recording before you record again.</translation>
    </message>
    <message>
        <source>Die letzte Aufnahme wurde noch nicht gespeichert. Beim Abhören wird sie überschrieben.

Möchten Sie die Aufnahme vorher speichern?</source>
        <translation>The last recording has not been saved yet. Listening overwrites it.

Do you want to save the recording first?</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Live-Analyse: 1 Block übersprungen (Programm war beschäftigt)</source>
        <translation>Live analysis: 1 block skipped (the program was busy)</translation>
    </message>
    <message>
        <source>Live-Analyse: %1 Blöcke übersprungen (Programm war beschäftigt)</source>
        <translation>Live analysis: %1 blocks skipped (the program was busy)</translation>
    </message>
    <message>
        <source>Ton verloren: %1 s (das Programm kam nicht rechtzeitig zum Lesen des Eingangs)</source>
        <translation>Sound lost: %1 s (the program did not read the input in time)</translation>
    </message>
    <message>
        <source>an einer Stelle</source>
        <translation>in one place</translation>
    </message>
    <message>
        <source>Beim Abhören ist Ton verloren gegangen: %1 s %2. Das Programm kam nicht rechtzeitig dazu, den Eingang zu lesen (der Rechner war zu stark ausgelastet). Der Aufnahme fehlen diese Stellen.</source>
        <translation>Sound was lost while listening: %1 s %2. The program did not read the input in time (the computer was too busy). The recording lacks these places.</translation>
    </message>
    <message>
        <source>Die Liste der Soundgeräte konnte nicht gelesen werden. Bitte prüfen Sie, ob PulseAudio oder PipeWire läuft.</source>
        <translation>The list of sound devices could not be read. Please check that PulseAudio or PipeWire is running.</translation>
    </message>
    <message>
        <source>Die gewählten Soundgeräte konnten nicht geöffnet werden.</source>
        <translation>The chosen sound devices could not be opened.</translation>
    </message>
</context>
<context>
    <name>TonaroDoc</name>
    <message>
        <source>Für die Auswertung der Auswahl reicht der Arbeitsspeicher nicht.</source>
        <translation>There is not enough memory to analyse the selection.</translation>
    </message>
    <message>
        <source>Analysiert wird der Anfang der Auswahl: %1 bis %2 (%3 von %4 Samples).</source>
        <translation>The start of the selection is analysed: %1 to %2 (%3 of %4 samples).</translation>
    </message>
    <message>
        <source>Die Bittiefe der Datei ist nicht lesbar.</source>
        <translation>The bit depth of the file cannot be read.</translation>
    </message>
</context>
<context>
    <name>TonaroMain</name>
    <message>
        <source>Aufruf: tonaro [&lt;mitgeliefertes Profil&gt; | &lt;Name eines eigenen Profils&gt;] [&lt;Datei&gt;]

Ohne Angabe fragt Tonaro beim Start, mit welchem Profil es beginnen soll.
  Standard, Musiker, Analytiker, Komplett, Grundschule, Oberschule
                startet mit diesem mitgelieferten Profil
  &lt;Name&gt;        startet mit dem eigenen Profil Profile/TonaroUserProfil-&lt;Name&gt;.ini
  &lt;Datei&gt;       öffnet eine Musikdatei (.wav, .mp3, .flac, .ogg, .opus, .aiff) oder eine
                Zeitreihe (.txt, .prn, .dat);
                ohne Profil gelten die zuletzt verwendeten Einstellungen.
                Ein Wort mit einer dieser Endungen oder mit "/" ist eine Datei,
                jedes andere Wort ein Profil.
  --help        zeigt diesen Text
  --version     zeigt die Version

Sprache:
  Deutsch, oder Englisch, wenn die Sprache des Systems (LANG) Englisch ist;
  im Programm unter Einstellungen &gt; Sprache fest wählbar.

Dateien:
  $TONARO_HOME  der Programmordner mit Profilen und Aufnahmen; ohne Angabe
                ~/.local/share/Tonaro
</source>
        <translation>Usage: tonaro [&lt;shipped profile&gt; | &lt;name of a user profile&gt;] [&lt;file&gt;]

Without arguments, Tonaro asks at start which profile it begins with.
  Standard, Musiker, Analytiker, Komplett, Grundschule, Oberschule
                starts with this shipped profile (standard, musician, analyst,
                complete, primary school, secondary school)
  &lt;name&gt;        starts with the user profile Profile/TonaroUserProfil-&lt;name&gt;.ini
  &lt;file&gt;        opens a sound file (.wav, .mp3, .flac, .ogg, .opus, .aiff) or a
                time series (.txt, .prn, .dat);
                without a profile the settings of the last run apply.
                A word with one of these extensions or with "/" is a file,
                any other word a profile.
  --help        shows this text
  --version     shows the version

Language:
  German, or English when the system's language (LANG) is English;
  a fixed choice in the program under Settings &gt; Language.

Files:
  $TONARO_HOME  the program folder with profiles and recordings; by default
                ~/.local/share/Tonaro
</translation>
    </message>
</context>
<context>
    <name>TonaroOverView</name>
    <message>
        <source>Öffnen Sie eine Wavedatei (Strg+O) oder hören Sie den Audioeingang ab.</source>
        <translation>Open a wave file (Ctrl+O) or listen to the audio input.</translation>
    </message>
</context>
<context>
    <name>TonaroView</name>
    <message>
        <source>Öffnen Sie eine Wavedatei (Strg+O) oder hören Sie den Audioeingang ab.</source>
        <translation>Open a wave file (Ctrl+O) or listen to the audio input.</translation>
    </message>
    <message>
        <source>Ziehen Sie in der Übersicht, um einen Ausschnitt zu wählen.</source>
        <translation>Drag in the overview to choose a stretch.</translation>
    </message>
    <message>
        <source>Speichert diese Waveansicht...</source>
        <translation>Saves this wave view...</translation>
    </message>
    <message>
        <source>Wave Abbild</source>
        <translation>Wave picture</translation>
    </message>
    <message>
        <source>View Abbild</source>
        <translation>View picture</translation>
    </message>
</context>
<context>
    <name>ViewExport</name>
    <message>
        <source>Die Zwischenablage lässt sich nicht öffnen.</source>
        <translation>The clipboard cannot be opened.</translation>
    </message>
</context>
<context>
    <name>WaveImport</name>
    <message>
        <source>Konnte die temporäre Datei
%1
nicht schreiben.</source>
        <translation>Could not write the temporary file
%1</translation>
    </message>
    <message>
        <source>Bitte Musikstück auswählen</source>
        <translation>Please choose a piece of music</translation>
    </message>
    <message>
        <source>Alle Sounddateien|*.wav;*.mp3;*.flac;*.ogg;*.oga;*.opus;*.aif;*.aiff;*.aifc|WAV - Standardwavefiles|*.wav|MP3 - MPEG Layer 3 Files|*.mp3|FLAC - Free Lossless Audio Codec|*.flac|Ogg - Vorbis und Opus|*.ogg;*.oga;*.opus|AIFF - Audio Interchange File Format|*.aif;*.aiff;*.aifc|</source>
        <translation>All sound files|*.wav;*.mp3;*.flac;*.ogg;*.oga;*.opus;*.aif;*.aiff;*.aifc|WAV - standard wave files|*.wav|MP3 - MPEG Layer 3 Files|*.mp3|FLAC - Free Lossless Audio Codec|*.flac|Ogg - Vorbis and Opus|*.ogg;*.oga;*.opus|AIFF - Audio Interchange File Format|*.aif;*.aiff;*.aifc|</translation>
    </message>
    <message>
        <source>Konnte diese Datei bzw. das Format nicht lesen, weil die Endung nicht .wav, .mp3, .flac, .ogg, .opus oder .aiff lautet.</source>
        <translation>Could not read this file or its format: its extension is not .wav, .mp3, .flac, .ogg, .opus or .aiff.</translation>
    </message>
    <message>
        <source>Bitte warten Sie, bis das Wavefile eingelesen ist.</source>
        <translation>Please wait until the wave file is read.</translation>
    </message>
    <message>
        <source>Die Datei
%1
ist keine lesbare Wavedatei.</source>
        <translation>The file
%1
is not a readable wave file.</translation>
    </message>
    <message>
        <source>Die Wavedatei ist unvollständig: sie endet vor dem Ende ihrer Daten.</source>
        <translation>The wave file is incomplete: it ends before the end of its data.</translation>
    </message>
    <message>
        <source>Wavefile ist leer.</source>
        <translation>The wave file is empty.</translation>
    </message>
    <message>
        <source>Die Wavedatei ist zu groß, um sie zu laden: sie braucht %1 MB Arbeitsspeicher, verfügbar sind %2 MB.</source>
        <translation>The wave file is too large to load: it needs %1 MB of memory, %2 MB are available.</translation>
    </message>
    <message>
        <source>Die Wavedatei ist zu groß, um sie zu laden: der geladene Kanal darf höchstens 4 GB umfassen.</source>
        <translation>The wave file is too large to load: the loaded channel may hold at most 4 GB.</translation>
    </message>
    <message>
        <source>Die Klangdaten der Datei konnten nicht gelesen werden.</source>
        <translation>The sound data of the file could not be read.</translation>
    </message>
    <message>
        <source>Die Samplingrate dieser Datei (%1 Hz) kann nicht verarbeitet werden. Geladen werden können Dateien bis 48000 Hz sowie mit 64000, 88200, 96000 und 192000 Hz.</source>
        <translation>The sampling rate of this file (%1 Hz) cannot be handled. Files up to 48000 Hz and with 64000, 88200, 96000 and 192000 Hz can be loaded.</translation>
    </message>
    <message>
        <source>%1 Kanäle</source>
        <translation>%1 channels</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Nicht genug Speicher, um die Wavedatei zu laden.</source>
        <translation>Not enough memory to load the wave file.</translation>
    </message>
    <message>
        <source>
Der geladene Klang bleibt erhalten; er belegt %1 MB. Mit "Wave entfernen" wird dieser Speicher frei.</source>
        <translation>
The sound loaded before is kept; it takes %1 MB. "Remove wave" frees this memory.</translation>
    </message>
</context>
<context>
    <name>WaveParameterDialog</name>
    <message>
        <source>Waveparameter kontrollieren ...</source>
        <translation>Check wave parameters...</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Waveformat</source>
        <translation>Wave format</translation>
    </message>
    <message>
        <source>Kanäle:</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>Samplingrate:</source>
        <translation>Sampling rate:</translation>
    </message>
    <message>
        <source>Auflösung:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Kanal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Mischung aller Kanäle</source>
        <translation>Mix of all channels</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>WaveletPlot</name>
    <message>
        <source>Ziehen Sie im Hauptfenster über einen Teil des Klangs: seine Wavelettransformation erscheint hier.</source>
        <translation>Drag over a part of the sound in the main window: its wavelet transform appears here.</translation>
    </message>
</context>
<context>
    <name>WaveletStep</name>
    <message>
        <source>Wavelettransformation: %1 %
(Esc bricht ab)</source>
        <translation>Wavelet transform: %1 %
(Esc cancels)</translation>
    </message>
</context>
<context>
    <name>WaveletView</name>
    <message>
        <source>Waveletanalyse</source>
        <translation>Wavelet analysis</translation>
    </message>
    <message>
        <source>Speichert Waveletanalyse...</source>
        <translation>Saves the wavelet analysis...</translation>
    </message>
    <message>
        <source>Wavelet Abbild</source>
        <translation>Wavelet picture</translation>
    </message>
    <message>
        <source>Daten der Wavelettransformation wurden erfolgreich in die Zwischenablage kopiert.
Sie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.</source>
        <translation>The data of the wavelet transform were copied to the clipboard.
You can paste them e.g. into a spreadsheet with Ctrl+V.</translation>
    </message>
</context>
<context>
    <name>WaveletViewBar</name>
    <message>
        <source>Haar-Wavelet</source>
        <translation>Haar wavelet</translation>
    </message>
    <message>
        <source>Mexikanischer Hut - Wavelet</source>
        <translation>Mexican hat wavelet</translation>
    </message>
    <message>
        <source>Sinusförmiges Wavelet </source>
        <translation>Sine-shaped wavelet </translation>
    </message>
    <message>
        <source>Poisson-Wavelet</source>
        <translation>Poisson wavelet</translation>
    </message>
    <message>
        <source>Cauchy-Wavelet beliebiger Ordnung
1 Parameter=Ordnung </source>
        <translation>Cauchy wavelet of any order
1 parameter = order </translation>
    </message>
    <message>
        <source>Verallgemeinertes Cauchy-Wavelet für die Analyse von Spinnrotordaten
2 Parameter: mu1,mu2 </source>
        <translation>Generalised Cauchy wavelet for the analysis of spinning rotor data
2 parameters: mu1,mu2 </translation>
    </message>
    <message>
        <source>Morlet-Wavelet mit unabhängig wählbarer Skale
1 Parameter=Basisskale </source>
        <translation>Morlet wavelet with a freely chosen scale
1 parameter = base scale </translation>
    </message>
    <message>
        <source>B-Spline-Wavelet
n Parameter = Liste der Fensterbreiten für B-Splineerstellung.</source>
        <translation>B-spline wavelet
n parameters = list of window widths for making the B-spline.</translation>
    </message>
</context>
<context>
    <name>WriteErrorCause</name>
    <message>
        <source>Der Datenträger ist voll.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>Es fehlt die Schreibberechtigung.</source>
        <translation>Write permission is missing.</translation>
    </message>
    <message>
        <source>Der Ordner ist nicht vorhanden.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler des Datenträgers.</source>
        <translation>Input/output error of the disk.</translation>
    </message>
</context>
<context>
    <name>ZeitreihePlot</name>
    <message>
        <source>Ziehen Sie im Hauptfenster über einen Teil des Klangs: die Auswahl erscheint hier.</source>
        <translation>Drag over a part of the sound in the main window: the selection appears here.</translation>
    </message>
    <message>
        <source>Shannon Entropie: </source>
        <translation>Shannon entropy: </translation>
    </message>
    <message>
        <source>1.Minimum: </source>
        <translation>1st minimum: </translation>
    </message>
    <message>
        <source>nicht gefunden</source>
        <translation>not found</translation>
    </message>
</context>
<context>
    <name>ZeitreiheView</name>
    <message>
        <source>Zeitreihe</source>
        <translation>Time series</translation>
    </message>
    <message>
        <source>Speichert Zeitreihe...</source>
        <translation>Saves the time series...</translation>
    </message>
    <message>
        <source>Zeitreihe Abbild</source>
        <translation>Time series picture</translation>
    </message>
    <message>
        <source>Daten der Zeitreihendarstellung wurden erfolgreich in die Zwischenablage kopiert.
Sie können sie z.B. in eine Tabellenkalkulation mit Strg+V einfügen.</source>
        <translation>The data of the time series view were copied to the clipboard.
You can paste them e.g. into a spreadsheet with Ctrl+V.</translation>
    </message>
</context>
</TS>