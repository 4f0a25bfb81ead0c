// The sound module (SoundModule.h): WAV files decoded by libsndfile and
// played through Qt Multimedia's audio output.
#include "Sound.h"
#include "SoundModule.h"
#include "TextFile.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>

#include <sndfile.h>

#include <cstring>

namespace dlazko {

namespace {

QString playError(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot play %1: %2").arg(path, reason);
}

bool isWavContainer(int format)
{
    const int container = format & SF_FORMAT_TYPEMASK;
    return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX || container == SF_FORMAT_RF64;
}

struct SoundFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// Plays through the default audio output, keeping one sink from one sound to
// the next while the output and the sample format stay the same.
class AudioSinkOutput : public SoundOutput {
public:
    void play(const QString& path) override;

private:
    // Qt's sink runs pending events while it is destroyed, which inside a
    // click handler would let the next click in half-way through a move.
    // So a sink is stopped at once and deleted later, from the event loop.
    struct StopAndDeleteLater {
        void operator()(QAudioSink* sink) const
        {
            sink->stop();
            sink->deleteLater();
        }
    };

    void stop();

    // The sink reads from the buffer, so it goes first when the output does.
    QBuffer samples_;
    QAudioDevice device_;
    std::unique_ptr<QAudioSink, StopAndDeleteLater> sink_;
};

void AudioSinkOutput::stop()
{
    // Stopping ends the sink's stream at once, whatever is still queued.
    if (sink_)
        sink_->stop();
    samples_.close();
}

void AudioSinkOutput::play(const QString& path)
{
    stop();
    DecodedSound sound = decodeWavFile(path);

    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    if (outputs.isEmpty())
        throw SoundError(playError(path, QStringLiteral("No audio output device is available")));
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        device = outputs.first();
    if (!device.isFormatSupported(sound.format))
        throw SoundError(playError(path, QStringLiteral("The audio output cannot play this sample format")));

    if (!sink_ || device != device_ || sink_->format() != sound.format) {
        sink_.reset(new QAudioSink(device, sound.format));
        device_ = device;
    }
    samples_.setData(sound.samples);
    samples_.open(QIODevice::ReadOnly);
    sink_->start(&samples_);
    if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
        stop();
        throw SoundError(playError(path, QStringLiteral("The audio output could not be started")));
    }
}

}  // namespace

DecodedSound decodeWavFile(const QString& path)
{
    // libsndfile's own opening would wait forever on a FIFO, so the file is
    // opened here and only a regular one is handed over. A file that cannot
    // be opened at all is reported in the decoder's words.
    RegularFile opened(path);
    if (opened.openError() != 0)
        throw SoundError(playError(
            path, QStringLiteral("System error : %1.").arg(QString::fromLocal8Bit(std::strerror(opened.openError())))));
    if (!opened.isOpen())
        throw SoundError(QStringLiteral("Cannot open file %1").arg(path));
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open_fd(opened.release(), SFM_READ, &info, SF_TRUE));
    if (!file)
        throw SoundError(playError(path, QString::fromLocal8Bit(sf_strerror(nullptr))));
    if (!isWavContainer(info.format))
        throw SoundError(playError(path, QStringLiteral("The file is not a WAV file")));

    // libsndfile converts every sample encoding to 16-bit integers.
    constexpr sf_count_t ChunkFrames = 4096;
    const qsizetype frameBytes = qsizetype(sizeof(short)) * info.channels;
    QByteArray samples;
    for (;;) {
        const qsizetype used = samples.size();
        samples.resize(used + ChunkFrames * frameBytes);
        const sf_count_t read =
            sf_readf_short(file.get(), reinterpret_cast<short*>(samples.data() + used), ChunkFrames);
        samples.resize(used + qsizetype(read) * frameBytes);
        if (read < ChunkFrames)
            break;
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        throw SoundError(playError(path, QString::fromLocal8Bit(sf_strerror(file.get()))));

    DecodedSound sound;
    sound.format.setSampleRate(info.samplerate);
    sound.format.setChannelCount(info.channels);
    sound.format.setSampleFormat(QAudioFormat::Int16);
    sound.samples = std::move(samples);
    return sound;
}

}  // namespace dlazko

extern "C" Q_DECL_EXPORT dlazko::SoundOutput* dlazko_create_sound_output()
{
    return new dlazko::AudioSinkOutput;
}
