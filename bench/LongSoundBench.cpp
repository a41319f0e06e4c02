// SPDX-FileCopyrightText: 2026 The Tonaro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading long sounds: 1, 60 and 240 minutes of 44.1 kHz 16-bit WAV, mono and
// stereo, opened as the document's sound with a playback object on the
// simulated device and played for a second.  Each case runs in a fresh child
// process, so its peak resident memory (ru_maxrss) belongs to that load
// alone; it is reported as a ratio to the size of the mono 16-bit sound.
// The files are sparse (a header and silence), made in a temporary folder
// and removed at the end.  A timed command rather than a Google Benchmark,
// since every case needs a process of its own.
//
//   LongSoundBench              all cases
//   LongSoundBench MIN CH       one case in this process (used by the parent)
#include "PlaybackManager.h"
#include "ProgramFlags.h"
#include "SimulatedSoundDevice.h"
#include "TonaroDoc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::uint32_t kRate = 44100;   // Hz

void Put32(std::FILE* f, std::uint32_t v)
{
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void Put16(std::FILE* f, std::uint16_t v)
{
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

// A canonical 44-byte header followed by nDataBytes of silence, left sparse.
bool WriteSparseWave(const std::string& path, int nChannels, std::uint64_t nDataBytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fwrite("RIFF", 1, 4, f);
    Put32(f, static_cast<std::uint32_t>(36 + nDataBytes));
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, static_cast<std::uint16_t>(nChannels));
    Put32(f, kRate);
    Put32(f, kRate * 2 * static_cast<std::uint32_t>(nChannels));
    Put16(f, static_cast<std::uint16_t>(2 * nChannels));
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, static_cast<std::uint32_t>(nDataBytes));
    const bool bOk = std::fflush(f) == 0 && ftruncate(fileno(f), static_cast<off_t>(44 + nDataBytes)) == 0;
    return std::fclose(f) == 0 && bOk;
}

std::uint64_t MonoBytes(int nMinutes)
{
    return std::uint64_t{kRate} * 60 * static_cast<std::uint64_t>(nMinutes) * 2;
}

// The child: loads the file, plays a second of it and prints "seconds loaded".
int RunCase(const QString& strFolder, int nMinutes, int nChannels)
{
    const QString strPath = QStringLiteral("%1/long-%2min-%3ch.wav").arg(strFolder).arg(nMinutes).arg(nChannels);
    SimulatedSoundSystem system;
    std::unique_ptr<PlaybackDevice> pDevice;
    system.CreatePlaybackDevice({}, pDevice);
    CPlaybackManager manager{std::shared_ptr<PlaybackDevice>(std::move(pDevice))};
    CTonaroDoc doc;
    doc.OnNewDocument();
    doc.SetPlaySoundMaker(&manager);
    const auto start = std::chrono::steady_clock::now();
    const bool bLoaded = doc.ReadWave(strPath) == CTonaroDoc::kReadOk &&
                         static_cast<std::uint64_t>(doc.NumSamples()) * 2 == MonoBytes(nMinutes);
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (bLoaded && doc.m_pPlaySound) {
        doc.m_pPlaySound->Play(false);
        system.Advance(1000);
        doc.m_pPlaySound->Stop();
    }
    std::printf("%.3f %d\n", dSeconds, bLoaded ? 1 : 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4) {
        ResetProgramFlags();
        return RunCase(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
    }
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tonaro-longsound-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // seconds: wall time of the load; cpu_s: user + system time of the whole
    // child (load and a second of play), which a busy machine disturbs less.
    std::printf("%-8s %-7s %10s %10s %8s %10s %8s  %s\n", "minutes", "channels", "mono_MiB", "seconds", "cpu_s",
                "peak_MiB", "ratio", "result");
    for (const int nMinutes : {1, 60, 240}) {
        for (const int nChannels : {1, 2}) {
            const std::string path = QStringLiteral("%1/long-%2min-%3ch.wav")
                                         .arg(folder.path())
                                         .arg(nMinutes)
                                         .arg(nChannels)
                                         .toStdString();
            if (!WriteSparseWave(path, nChannels, MonoBytes(nMinutes) * static_cast<std::uint64_t>(nChannels))) {
                std::fprintf(stderr, "could not write %s\n", path.c_str());
                return 1;
            }
            int pipeFds[2];
            if (pipe(pipeFds) != 0)
                return 1;
            const pid_t pid = fork();
            if (pid == 0) {
                dup2(pipeFds[1], STDOUT_FILENO);
                close(pipeFds[0]);
                const std::string strFolder = folder.path().toStdString();
                const std::string strMinutes = std::to_string(nMinutes);
                const std::string strChannels = std::to_string(nChannels);
                execl("/proc/self/exe", argv[0], strFolder.c_str(), strMinutes.c_str(), strChannels.c_str(),
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            close(pipeFds[1]);
            char text[128] = {};
            const ssize_t n = read(pipeFds[0], text, sizeof text - 1);
            close(pipeFds[0]);
            int status = 0;
            struct rusage usage {};
            wait4(pid, &status, 0, &usage);
            double dSeconds = 0.0;
            int nLoaded = 0;
            const bool bReported = n > 0 && std::sscanf(text, "%lf %d", &dSeconds, &nLoaded) == 2;
            const double dMonoMiB = static_cast<double>(MonoBytes(nMinutes)) / (1024.0 * 1024.0);
            const double dPeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
            const double dCpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            std::printf("%-8d %-7d %10.1f %10.2f %8.2f %10.1f %8.2f  %s\n", nMinutes, nChannels, dMonoMiB, dSeconds,
                        dCpu, dPeakMiB, dPeakMiB / dMonoMiB,
                        !bReported ? "crashed" : nLoaded ? "loaded" : "refused");
            std::fflush(stdout);
            QFile::remove(QString::fromStdString(path));
        }
    }
    return 0;
}
