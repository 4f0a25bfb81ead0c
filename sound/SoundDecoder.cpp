#include "SoundDecoder.h"

#include <sndfile.h>

#include <cstring>
#include <memory>
#include <utility>

namespace dlazko {

namespace {

bool isWavContainer(int format)
{
    const int container = format & SF_FORMAT_TYPEMASK;
    return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX || container == SF_FORMAT_RF64;
}

struct SoundFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// libsndfile's own opening would wait forever on a FIFO, so the file is
// opened here and only a regular one is decoded. A file that cannot be opened
// at all is reported in the decoder's words.
RegularFile openSound(const QString& path)
{
    try {
        return RegularFile::open(path);
    } catch (const Failure& failure) {
        if (failure.systemError() == 0)
            throw;
        const QString reason = QString::fromLocal8Bit(std::strerror(failure.systemError()));
        throw Failure(cannotPlay(path, QStringLiteral("System error : %1.").arg(reason)));
    }
}

SoundTooLong tooLong(const QString& path)
{
    return SoundTooLong(cannotPlay(
        path, QStringLiteral("The sound is too long: it holds more than %1 MiB of samples")
                  .arg(SoundSampleLimit / (1024 * 1024))));
}

DecodedSound decode(RegularFile& opened, const QString& path)
{
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open_fd(opened.release(), SFM_READ, &info, SF_TRUE));
    if (!file)
        throw Failure(cannotPlay(path, QString::fromLocal8Bit(sf_strerror(nullptr))));
    if (!isWavContainer(info.format))
        throw Failure(cannotPlay(path, QStringLiteral("The file is not a WAV file")));

    // libsndfile converts every sample encoding to 16-bit integers. A file
    // too long is refused from its header before anything is allocated, and
    // while decoding should the header tell less than the file holds.
    const qsizetype frameBytes = qsizetype(sizeof(short)) * info.channels;
    const sf_count_t frameLimit = SoundSampleLimit / frameBytes;
    if (info.frames > frameLimit)
        throw tooLong(path);
    constexpr sf_count_t ChunkFrames = 4096;
    QByteArray samples;
    samples.reserve(qsizetype(info.frames) * frameBytes);
    for (;;) {
        const qsizetype used = samples.size();
        samples.resize(used + ChunkFrames * frameBytes);
        const sf_count_t read =
            sf_readf_short(file.get(), reinterpret_cast<short*>(samples.data() + used), ChunkFrames);
        samples.resize(used + qsizetype(read) * frameBytes);
        if (samples.size() / frameBytes > frameLimit)
            throw tooLong(path);
        if (read < ChunkFrames)
            break;
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        throw Failure(cannotPlay(path, QString::fromLocal8Bit(sf_strerror(file.get()))));

    DecodedSound sound;
    sound.format.setSampleRate(info.samplerate);
    sound.format.setChannelCount(info.channels);
    sound.format.setSampleFormat(QAudioFormat::Int16);
    sound.samples = std::move(samples);
    return sound;
}

}  // namespace

DecodedSound decodeWavFile(const QString& path)
{
    RegularFile opened = openSound(path);
    return decode(opened, path);
}

const DecodedSound* DecodedSounds::find(const QString& path)
{
    File& file = load(path);
    if (file.refusal.isEmpty())
        return &file.sound;
    if (std::exchange(file.refusalReported, true))
        return nullptr;
    throw Failure(file.refusal);
}

const DecodedSound* DecodedSounds::preload(const QString& path)
{
    try {
        const File& file = load(path);
        return file.refusal.isEmpty() ? &file.sound : nullptr;
    } catch (const Failure&) {
        // Reported when the file is played, as a file that fails then is.
        return nullptr;
    }
}

DecodedSounds::File& DecodedSounds::load(const QString& path)
{
    RegularFile opened = openSound(path);
    const auto kept = files_.find(path);
    if (kept != files_.end() && kept->stamp == opened.stamp())
        return *kept;
    File file;
    file.stamp = opened.stamp();
    try {
        file.sound = decode(opened, path);
    } catch (const SoundTooLong& refusal) {
        file.refusal = QString::fromUtf8(refusal.what());
    }
    return *files_.insert(path, std::move(file));
}

}  // namespace dlazko
