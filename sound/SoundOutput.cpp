// The sound module (SoundModule.h): WAV files decoded by libsndfile
// (SoundDecoder.h) and played on the PulseAudio server (PipeWire provides
// one on current desktops) through libpulse's threaded main loop.
//
// Nothing here waits for the server without a bound: the loop's own thread
// talks to the server, and the window thread waits for an answer only while
// a sound starts, for StartWaitMs at most. Qt Multimedia's audio output
// (Qt 6.4) is not used for playing: its start() waits for the server with no
// bound, for good once libpulse has given up on a stalled server, and its
// connection, once lost, is not made again when the server comes back later
// than three seconds.
#include "SoundDecoder.h"
#include "SoundModule.h"

#include <QElapsedTimer>
#include <QTimer>

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace dlazko {

namespace {

// The stream's buffer: small, so that the server starts a sound as soon as
// its first samples arrive.
constexpr pa_usec_t BufferMicroseconds = 40'000;
// How far ahead of the time played the samples are written. The server keeps
// what goes beyond the buffer, so a sound plays on whole while the event
// loop is busy; a click or applause is written whole at once.
constexpr qint64 LeadMicroseconds = 1'000'000;
constexpr int FeedIntervalMs = 100;
// The longest a sound waits for the server to connect or to open its stream.
// A server that works answers within milliseconds; one that has not answered
// by then has stalled, and the sound is skipped. Until the server answers
// again, later sounds are skipped at once, without waiting.
constexpr qint64 StartWaitMs = 250;
// How long a sound written to the server may take to start playing. One that
// has not started by then waits in a server that has stalled: it is dropped,
// not left to play whenever the server goes on.
constexpr int StartCheckMs = 1000;

// The loop's lock, held for a scope. The loop's thread holds it only while it
// handles what the server sent, never while it waits for the server.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

// Wakes whoever waits on the loop.
void wakeWaiters(pa_threaded_mainloop* loop)
{
    pa_threaded_mainloop_signal(loop, 0);
}

// Plays in push mode: the samples are written to a playback stream, which
// the server starts once it holds a buffer's worth. Opening a stream takes a
// round trip to the server, so a spare stream is opened ahead, after each
// sound and when sounds are prepared: the next sound is written into it
// without that wait. A connection that fails (the server ended or was
// restarted) is made anew at the next sound.
class PulseOutput : public SoundOutput {
public:
    PulseOutput();
    ~PulseOutput() override;

    void play(const QString& path) override;
    void prepare(const QStringList& paths) override;
    void forgetFiles() override { sounds_.forget(); }

private:
    // Unanswered: on its way, or not answered by the deadline.
    enum class Outcome { Ready, Failed, Unanswered };
    static Outcome outcome(bool ready, bool good)
    {
        if (ready)
            return Outcome::Ready;
        return good ? Outcome::Unanswered : Outcome::Failed;
    }

    void stop();
    void feed();
    // Drops the playing sound if the server has not started it.
    void checkStarted();

    // The rest runs with the loop locked.

    // Writes what is due by now, up to the lead.
    void writeDue();

    // A connection that is made or being made, started anew when there is
    // none or it failed.
    void connect();
    // Opens the spare stream in the format, once connected, unless one is
    // open or opening.
    void openSpare(const pa_sample_spec& format);
    // Waits until the connection, or the stream once connected, is ready or
    // has failed, or until the deadline, past which the server is taken for
    // stalled.
    Outcome awaitConnection(const QElapsedTimer& since);
    Outcome awaitSpare(const QElapsedTimer& since);
    template <typename State>
    Outcome await(const QElapsedTimer& since, State state);
    static void release(pa_stream*& stream);

    // What the server changed, handled on the loop's thread, which then wakes
    // whoever waits.
    template <typename Object, void (PulseOutput::*handle)(Object*)>
    static void notify(Object* object, void* self)
    {
        auto* output = static_cast<PulseOutput*>(self);
        (output->*handle)(object);
        wakeWaiters(output->loop_);
    }
    void connectionChanged(pa_context* context);
    void streamChanged(pa_stream* stream);
    void streamStarted(pa_stream* stream);

    pa_threaded_mainloop* loop_;
    pa_context* context_ = nullptr;
    // Whether a connection was ever ready: a server lost since then is
    // reported as an output that cannot start, one never found as no output.
    bool everConnected_ = false;
    // Whether a wait for the server ran out: later sounds do not wait again
    // until the server answers (a stream or a connection gets ready) or the
    // connection fails.
    bool stalled_ = false;
    pa_stream* playing_ = nullptr;
    pa_stream* spare_ = nullptr;
    pa_sample_spec spareFormat_{};

    DecodedSounds sounds_;
    // The sound being written, to the playing stream.
    QByteArray samples_;
    qsizetype written_ = 0;
    pa_sample_spec playingFormat_{};
    QElapsedTimer playingSince_;
    // Set by the loop's thread once the server plays the stream.
    bool playingStarted_ = false;
    QTimer feeder_;
    QTimer startCheck_;
};

// 16-bit samples as decoded, in the decoded rate and channels; invalid where
// the server cannot take them.
pa_sample_spec sampleSpec(const QAudioFormat& format)
{
    pa_sample_spec samples{PA_SAMPLE_S16NE, 0, 0};
    if (format.sampleFormat() == QAudioFormat::Int16 && format.channelCount() > 0
        && format.channelCount() <= int(PA_CHANNELS_MAX) && format.sampleRate() > 0) {
        samples.rate = uint32_t(format.sampleRate());
        samples.channels = uint8_t(format.channelCount());
    }
    return samples;
}

PulseOutput::PulseOutput() : loop_(pa_threaded_mainloop_new())
{
    pa_threaded_mainloop_start(loop_);
    feeder_.setInterval(FeedIntervalMs);
    QObject::connect(&feeder_, &QTimer::timeout, [this] { feed(); });
    startCheck_.setSingleShot(true);
    startCheck_.setInterval(StartCheckMs);
    QObject::connect(&startCheck_, &QTimer::timeout, [this] { checkStarted(); });
}

PulseOutput::~PulseOutput()
{
    {
        const LoopLock lock(loop_);
        release(playing_);
        release(spare_);
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

void PulseOutput::release(pa_stream*& stream)
{
    if (!stream)
        return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_started_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
}

void PulseOutput::prepare(const QStringList& paths)
{
    const DecodedSound* first = nullptr;
    for (const QString& path : paths) {
        const DecodedSound* sound = sounds_.preload(path);
        if (!first)
            first = sound;
    }
    const LoopLock lock(loop_);
    // Connecting now spares the first sound the wait; the spare stream
    // opens as soon as the connection is ready.
    connect();
    if (first)
        openSpare(sampleSpec(first->format));
}

void PulseOutput::connect()
{
    if (context_) {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (PA_CONTEXT_IS_GOOD(state))
            return;
        // The streams of a lost connection are lost with it.
        release(playing_);
        release(spare_);
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_unref(context_);
    }
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Tahovnice");
    if (!context_)
        return;
    pa_context_set_state_callback(context_, notify<pa_context, &PulseOutput::connectionChanged>, this);
    // A server that cannot be reached at all fails here at once. Starting a
    // server is left to the desktop: libpulse would wait here until the one
    // it spawned is up.
    pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
}

void PulseOutput::connectionChanged(pa_context* context)
{
    if (pa_context_get_state(context) != PA_CONTEXT_READY)
        return;
    everConnected_ = true;
    stalled_ = false;
    if (pa_sample_spec_valid(&spareFormat_))
        openSpare(spareFormat_);
}

void PulseOutput::streamChanged(pa_stream* stream)
{
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
        stalled_ = false;
    } else if (state == PA_STREAM_FAILED && stream == spare_ && pa_context_errno(context_) == PA_ERR_TIMEOUT) {
        // libpulse gave up on a server that has not answered for 30 s. A new
        // spare waits for it, so that the first sound once it answers plays.
        release(spare_);
        openSpare(spareFormat_);
    }
}

void PulseOutput::streamStarted(pa_stream* stream)
{
    if (stream == playing_)
        playingStarted_ = true;
}

void PulseOutput::openSpare(const pa_sample_spec& format)
{
    if (spare_ && PA_STREAM_IS_GOOD(pa_stream_get_state(spare_)) && pa_sample_spec_equal(&spareFormat_, &format))
        return;
    spareFormat_ = format;
    release(spare_);
    if (!context_ || pa_context_get_state(context_) != PA_CONTEXT_READY)
        return;
    pa_channel_map channels;
    pa_channel_map_init_extend(&channels, format.channels, PA_CHANNEL_MAP_DEFAULT);
    spare_ = pa_stream_new(context_, "Tahovnice", &format, &channels);
    if (!spare_)
        return;
    pa_stream_set_state_callback(spare_, notify<pa_stream, &PulseOutput::streamChanged>, this);
    pa_stream_set_started_callback(spare_, notify<pa_stream, &PulseOutput::streamStarted>, this);
    pa_buffer_attr buffer;
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = uint32_t(pa_usec_to_bytes(BufferMicroseconds, &format));
    buffer.prebuf = uint32_t(-1);
    buffer.minreq = uint32_t(-1);
    buffer.fragsize = uint32_t(-1);
    // A stream refused here is opened again, and its failure reported, when
    // a sound plays.
    if (pa_stream_connect_playback(spare_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
        release(spare_);
}

template <typename State>
PulseOutput::Outcome PulseOutput::await(const QElapsedTimer& since, State state)
{
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    pa_time_event* deadline = nullptr;
    Outcome outcome = Outcome::Unanswered;
    for (;;) {
        const auto now = state();
        if (now != Outcome::Unanswered) {
            outcome = now;
            break;
        }
        const qint64 left = stalled_ ? 0 : StartWaitMs - since.elapsed();
        if (left <= 0)
            break;
        // The loop's thread wakes this wait at the deadline, if nothing from
        // the server does before.
        if (!deadline) {
            timeval at;
            pa_timeval_add(pa_gettimeofday(&at), pa_usec_t(left) * PA_USEC_PER_MSEC);
            deadline = api->time_new(api, &at,
                                     [](pa_mainloop_api*, pa_time_event*, const timeval*, void* loop) {
                                         wakeWaiters(static_cast<pa_threaded_mainloop*>(loop));
                                     },
                                     loop_);
        }
        pa_threaded_mainloop_wait(loop_);
    }
    if (deadline)
        api->time_free(deadline);
    if (outcome == Outcome::Unanswered)
        stalled_ = true;
    return outcome;
}

PulseOutput::Outcome PulseOutput::awaitConnection(const QElapsedTimer& since)
{
    return await(since, [this] {
        const pa_context_state_t state = context_ ? pa_context_get_state(context_) : PA_CONTEXT_FAILED;
        return outcome(state == PA_CONTEXT_READY, PA_CONTEXT_IS_GOOD(state));
    });
}

PulseOutput::Outcome PulseOutput::awaitSpare(const QElapsedTimer& since)
{
    // The spare is looked up afresh at each wake-up: the loop's thread may
    // have replaced it meanwhile.
    return await(since, [this] {
        const pa_stream_state_t state = spare_ ? pa_stream_get_state(spare_) : PA_STREAM_FAILED;
        return outcome(state == PA_STREAM_READY, PA_STREAM_IS_GOOD(state));
    });
}

void PulseOutput::stop()
{
    // Disconnecting ends the stream at once, whatever is still queued.
    feeder_.stop();
    startCheck_.stop();
    samples_.clear();
    const LoopLock lock(loop_);
    release(playing_);
}

void PulseOutput::play(const QString& path)
{
    stop();
    const DecodedSound* sound = sounds_.find(path);
    if (!sound)
        return;
    const pa_sample_spec format = sampleSpec(sound->format);
    if (!pa_sample_spec_valid(&format))
        throw Failure(cannotPlay(path, QStringLiteral("The audio output cannot play this sample format")));

    QElapsedTimer since;
    since.start();
    const LoopLock lock(loop_);
    connect();
    const Outcome connection = awaitConnection(since);
    if (connection == Outcome::Unanswered)
        return;
    if (connection == Outcome::Failed) {
        // Gone rather than stalled: the next sound tries a new connection.
        stalled_ = false;
        throw Failure(cannotPlay(path, everConnected_ ? QStringLiteral("The audio output could not be started")
                                                      : QStringLiteral("No audio output device is available")));
    }
    openSpare(format);
    if (!spare_)
        throw Failure(cannotPlay(path, QStringLiteral("The audio output could not be started")));
    const Outcome opening = awaitSpare(since);
    if (opening == Outcome::Unanswered)
        return;  // the stream stays the spare, for when the server answers again
    if (opening == Outcome::Failed) {
        const bool noOutput = pa_context_errno(context_) == PA_ERR_NOENTITY;
        release(spare_);
        throw Failure(cannotPlay(path, noOutput ? QStringLiteral("No audio output device is available")
                                                : QStringLiteral("The audio output could not be started")));
    }
    std::swap(playing_, spare_);
    playingFormat_ = format;
    playingStarted_ = false;

    // The server starts a stream only once it holds a full buffer, so a
    // sound shorter than that is made up to it with silence.
    samples_ = sound->samples;
    const qsizetype buffer = pa_stream_get_buffer_attr(playing_)->tlength;
    if (samples_.size() < buffer)
        samples_.append(QByteArray(buffer - samples_.size(), '\0'));
    written_ = 0;
    playingSince_.start();
    writeDue();
    if (playing_ && written_ < samples_.size())
        feeder_.start();
    startCheck_.start();
    openSpare(format);
}

void PulseOutput::checkStarted()
{
    const LoopLock lock(loop_);
    if (!playing_ || playingStarted_)
        return;
    feeder_.stop();
    release(playing_);
    stalled_ = true;
}

void PulseOutput::feed()
{
    const LoopLock lock(loop_);
    writeDue();
}

void PulseOutput::writeDue()
{
    const pa_usec_t dueBy = pa_usec_t(playingSince_.nsecsElapsed() / 1000 + LeadMicroseconds);
    const qint64 due = qint64(pa_usec_to_bytes(dueBy, &playingFormat_));
    const qint64 count = std::min<qint64>(samples_.size(), due) - written_;
    // A stream that takes nothing has failed, unreported like any failure
    // once a sound plays.
    if (playing_ && count > 0
        && pa_stream_write(playing_, samples_.constData() + written_, size_t(count), nullptr, 0, PA_SEEK_RELATIVE) == 0)
        written_ += count;
    else if (count > 0)
        release(playing_);
    if (!playing_ || written_ == samples_.size())
        feeder_.stop();
}

}  // namespace

}  // namespace dlazko

extern "C" Q_DECL_EXPORT dlazko::SoundOutput* dlazko_create_sound_output()
{
    return new dlazko::PulseOutput;
}
