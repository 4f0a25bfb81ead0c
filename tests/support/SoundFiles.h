#pragma once

// Sound files made by the tests themselves, through libsndfile.
#include <QString>
#include <QFile>
#include <QtGlobal>

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace soundtest {

constexpr int Rate = 22050;

// A sine of the given frequency with 5 ms fades at both ends, so its edges
// do not click.
inline std::vector<qint16> tone(double frequency, double seconds, int rate = Rate, double amplitude = 0.5)
{
    const int count = int(seconds * rate);
    const int fade = rate / 200;
    std::vector<qint16> samples(count);
    for (int i = 0; i < count; ++i) {
        const double edge = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
        samples[i] = qint16(std::lround(32767 * amplitude * edge * std::sin(2 * M_PI * frequency * i / rate)));
    }
    return samples;
}

// One sound after the other.
inline std::vector<qint16> joined(std::vector<qint16> first, const std::vector<qint16>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Mono 16-bit samples, at 22050 Hz in a WAV file unless told otherwise.
inline bool writeSoundFile(const QString& path, const std::vector<qint16>& samples,
                           int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16, int rate = Rate)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const bool complete = sf_writef_short(file, samples.data(), sf_count_t(samples.size())) == sf_count_t(samples.size());
    return sf_close(file) == 0 && complete;
}

// A 16-bit mono WAV of 22050 Hz whose header may claim more data than follows.
inline QByteArray wav(quint32 claimedDataBytes, int samplesThere)
{
    QByteArray bytes;
    const auto u32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    bytes.append("RIFF");
    u32(claimedDataBytes > 0xFFFFFFFF - 36 ? 0xFFFFFFFF : claimedDataBytes + 36);
    bytes.append("WAVEfmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);
    u32(Rate);
    u32(Rate * 2);
    u16(2);
    u16(16);
    bytes.append("data");
    u32(claimedDataBytes);
    for (int i = 0; i < samplesThere; ++i)
        u16(quint16(i * 97));
    return bytes;
}

// A WAV file of this many bytes of silent samples, as its header says. The
// samples are a hole in a sparse file: a file of gigabytes takes no room on
// disk and no time to write.
inline bool writeSparseSoundFile(const QString& path, quint32 sampleBytes)
{
    QFile file(path);
    const QByteArray header = wav(sampleBytes, 0);
    return file.open(QIODevice::WriteOnly) && file.write(header) == header.size()
           && file.resize(header.size() + qint64(sampleBytes));
}

}  // namespace soundtest
