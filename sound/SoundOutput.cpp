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

// The default audio output, or a null device when there is none.
QAudioDevice defaultOutput()
{
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    if (outputs.isEmpty())
        return {};
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    return device.isNull() ? outputs.first() : device;
}

// Plays through the default audio output in push mode: the samples are
// written to the sink's stream, which plays them at once. Opening a stream
// waits for the sound server, so a spare stream is opened ahead, after each
// sound and when sounds are prepared: the next sound is written into it
// without that wait. A sink is kept from one sound to the next while the
// output and the sample format stay the same.
class AudioSinkOutput : public SoundOutput {
public:
    AudioSinkOutput();

    void play(const QString& path) override;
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
    // A sink and its running stream. The sink owns the stream and deletes
    // it when the stream stops or fails.
    struct Output {
        std::unique_ptr<QAudioSink, StopAndDeleteLater> sink;
        QAudioDevice device;
        QPointer<QIODevice> stream;

        bool fits(const QAudioDevice& to, const QAudioFormat& format) const
        {
            return sink && device == to && sink->format() == format;
        }
        // Starts a stream on the device in the format, with the sink kept
        // where it fits; false when the output refuses it.
        bool start(const QAudioDevice& to, const QAudioFormat& format);
    };

    void stop();
    // Writes what is due by now, up to the lead.
    void feed();
    // Opens the spare stream in the format, unless it is open already.
    void openSpare(const QAudioFormat& format);

    DecodedSounds sounds_;
    Output playing_;
    Output spare_;
    QAudioFormat spareFormat_;
    // Opens the spare once the sound that asked for it is on its way.
    QTimer spareOpening_;
    // The sound being written, to the playing stream.
    QByteArray samples_;
    qsizetype written_ = 0;
    QElapsedTimer playingSince_;
    QTimer feeder_;
};

bool AudioSinkOutput::Output::start(const QAudioDevice& to, const QAudioFormat& format)
{
    if (!fits(to, format)) {
        sink.reset(new QAudioSink(to, format));
        device = to;
    }
    // Set for every stream: left alone, Qt's PulseAudio output asks for the
    // size the server granted the stream before, which shrinks from one
    // stream to the next until nothing plays.
    sink->setBufferSize(format.bytesForDuration(BufferMicroseconds));
    stream = sink->start();
    if (stream && sink->error() == QAudio::NoError)
        return true;
    sink->stop();
    stream = nullptr;
    return false;
}

AudioSinkOutput::AudioSinkOutput()
{
    feeder_.setInterval(FeedIntervalMs);
    QObject::connect(&feeder_, &QTimer::timeout, [this] { feed(); });
    spareOpening_.setSingleShot(true);
    spareOpening_.setInterval(0);
    QObject::connect(&spareOpening_, &QTimer::timeout, [this] { openSpare(spareFormat_); });
}

void AudioSinkOutput::prepare(const QStringList& paths)
{
    // Asking for the outputs connects Qt's audio engine to the sound server,
    // which the first sound would otherwise wait for.
    QMediaDevices::audioOutputs();
    const DecodedSound* first = nullptr;
    for (const QString& path : paths) {
        const DecodedSound* sound = sounds_.preload(path);
        if (!first)
            first = sound;
    }
    if (first)
        openSpare(first->format);
}

void AudioSinkOutput::openSpare(const QAudioFormat& format)
{
    const QAudioDevice device = defaultOutput();
    if (device.isNull() || (spare_.stream && spare_.fits(device, format)))
        return;
    // A stream refused here is refused again, and reported, when a sound plays.
    spare_.start(device, format);
}

void AudioSinkOutput::stop()
{
    // Stopping ends the sink's stream at once, whatever is still queued.
    feeder_.stop();
    if (playing_.sink)
        playing_.sink->stop();
    playing_.stream = nullptr;
    samples_.clear();
}

void AudioSinkOutput::play(const QString& path)
{
    stop();
    const DecodedSound* sound = sounds_.find(path);
    if (!sound)
        return;

    const QAudioDevice device = defaultOutput();
    if (device.isNull())
        throw Failure(cannotPlay(path, QStringLiteral("No audio output device is available")));
    if (!device.isFormatSupported(sound->format))
        throw Failure(cannotPlay(path, QStringLiteral("The audio output cannot play this sample format")));

    if (spare_.stream && spare_.fits(device, sound->format))
        std::swap(playing_, spare_);
    else if (!playing_.start(device, sound->format))
        throw Failure(cannotPlay(path, QStringLiteral("The audio output could not be started")));
    // The stopped sink becomes the next spare, once this sound is written.
    spareFormat_ = sound->format;
    spareOpening_.start();

    // The server starts a stream only once it holds a full buffer, so a
    // sound shorter than that is made up to it with silence.
    samples_ = sound->samples;
    if (samples_.size() < playing_.sink->bufferSize())
        samples_.append(QByteArray(playing_.sink->bufferSize() - samples_.size(), '\0'));
    written_ = 0;
    playingSince_.start();
    feed();
    if (playing_.stream && written_ < samples_.size())
        feeder_.start();
}

void AudioSinkOutput::feed()
{
    const qint64 due =
        playing_.sink->format().bytesForDuration(playingSince_.nsecsElapsed() / 1000 + LeadMicroseconds);
    const qint64 count = std::min<qint64>(samples_.size(), due) - written_;
    if (playing_.stream && count > 0) {
        const qint64 accepted = playing_.stream->write(samples_.constData() + written_, count);
        // A stream that takes nothing has failed, unreported like any
        // failure once a sound plays.
        if (accepted > 0)
            written_ += accepted;
        else
            playing_.stream = nullptr;
    }
    if (!playing_.stream || written_ == samples_.size())
        feeder_.stop();
}

}  // namespace

}  // namespace dlazko

extern "C" Q_DECL_EXPORT dlazko::SoundOutput* dlazko_create_sound_output()
{
    return new dlazko::AudioSinkOutput;
}
