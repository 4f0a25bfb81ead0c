// The sound module (SoundModule.h): WAV files decoded by libsndfile
// (SoundDecoder.h) and played through Qt Multimedia's audio output.
#include "SoundDecoder.h"
#include "SoundModule.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace dlazko {

namespace {

// The sink's buffer: small, so that the server starts a sound as soon as its
// first samples arrive.
constexpr qint64 BufferMicroseconds = 40'000;
// How far ahead of the time played the samples are written. The server keeps
// what goes beyond the buffer, so a sound plays on whole while the event
// loop is busy; a click or applause is written whole at once.
constexpr qint64 LeadMicroseconds = 1'000'000;
constexpr int FeedIntervalMs = 100;

// Plays through the default audio output in push mode: the samples are
// written to the sink's stream, which plays them at once. The sink is kept
// from one sound to the next while the output and the sample format stay
// the same.
class AudioSinkOutput : public SoundOutput {
public:
    AudioSinkOutput();

    QString play(const QString& path) override;
    void prepare(const QStringList& paths) override;
    void forgetFiles() override { sounds_.forget(); }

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

    // Throws SoundError.
    void start(const QString& path);
    void stop();
    // Writes what is due by now, up to the lead.
    void feed();

    DecodedSounds sounds_;
    QAudioDevice device_;
    std::unique_ptr<QAudioSink, StopAndDeleteLater> sink_;
    // The sound being written, to the sink's stream. The sink owns the
    // stream and deletes it when the stream fails.
    QPointer<QIODevice> stream_;
    QByteArray samples_;
    qsizetype written_ = 0;
    QElapsedTimer playing_;
    QTimer feeder_;
};

AudioSinkOutput::AudioSinkOutput()
{
    feeder_.setInterval(FeedIntervalMs);
    QObject::connect(&feeder_, &QTimer::timeout, [this] { feed(); });
}

QString AudioSinkOutput::play(const QString& path)
{
    try {
        start(path);
        return {};
    } catch (const SoundError& failure) {
        return QString::fromUtf8(failure.what());
    }
}

void AudioSinkOutput::prepare(const QStringList& paths)
{
    // Asking for the outputs connects Qt's audio engine to the sound server,
    // which the first sound would otherwise wait for.
    QMediaDevices::audioOutputs();
    for (const QString& path : paths)
        sounds_.preload(path);
}

void AudioSinkOutput::stop()
{
    // Stopping ends the sink's stream at once, whatever is still queued.
    feeder_.stop();
    if (sink_)
        sink_->stop();
    stream_ = nullptr;
    samples_.clear();
}

void AudioSinkOutput::start(const QString& path)
{
    stop();
    const DecodedSound* sound = sounds_.find(path);
    if (!sound)
        return;

    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    if (outputs.isEmpty())
        throw SoundError(playError(path, QStringLiteral("No audio output device is available")));
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        device = outputs.first();
    if (!device.isFormatSupported(sound->format))
        throw SoundError(playError(path, QStringLiteral("The audio output cannot play this sample format")));

    if (!sink_ || device != device_ || sink_->format() != sound->format) {
        sink_.reset(new QAudioSink(device, sound->format));
        device_ = device;
    }
    // Set for every stream: left alone, Qt's PulseAudio output asks for the
    // size the server granted the stream before, which shrinks from one
    // stream to the next until nothing plays.
    sink_->setBufferSize(sound->format.bytesForDuration(BufferMicroseconds));
    stream_ = sink_->start();
    if (!stream_ || sink_->error() != QAudio::NoError) {
        stop();
        throw SoundError(playError(path, QStringLiteral("The audio output could not be started")));
    }
    // The server starts a stream only once it holds a full buffer, so a
    // sound shorter than that is made up to it with silence.
    samples_ = sound->samples;
    if (samples_.size() < sink_->bufferSize())
        samples_.append(QByteArray(sink_->bufferSize() - samples_.size(), '\0'));
    written_ = 0;
    playing_.start();
    feed();
    if (stream_ && written_ < samples_.size())
        feeder_.start();
}

void AudioSinkOutput::feed()
{
    const qint64 due = sink_->format().bytesForDuration(playing_.nsecsElapsed() / 1000 + LeadMicroseconds);
    const qint64 count = std::min<qint64>(samples_.size(), due) - written_;
    if (stream_ && count > 0) {
        const qint64 accepted = stream_->write(samples_.constData() + written_, count);
        // A stream that takes nothing has failed, unreported like any
        // failure once a sound plays.
        if (accepted > 0)
            written_ += accepted;
        else
            stream_ = nullptr;
    }
    if (!stream_ || written_ == samples_.size())
        feeder_.stop();
}

}  // namespace

}  // namespace dlazko

extern "C" Q_DECL_EXPORT dlazko::SoundOutput* dlazko_create_sound_output()
{
    return new dlazko::AudioSinkOutput;
}
