// Real playback: the game plays through a private sound server (started by
// with-pulseaudio.sh) whose null sink "test" is recorded from its monitor,
// so each test checks what a player would actually hear.
#include "SoundFiles.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QListWidget>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include <signal.h>

using namespace dlazko;
using soundtest::tone;
using soundtest::writeSoundFile;
using Samples = std::vector<qint16>;

namespace {

const QString SampleSounds = QStringLiteral(DLAZKO_SOUNDS_DIR);

// A window of 1024 samples, 46 ms at 22050 Hz: long enough to tell tones
// apart, short enough to see one stop.
constexpr int Window = 1024;
// Quieter than this is silence (-44 dBFS); the sounds here play far louder.
constexpr double SilentRms = 200;
constexpr int HeardPeak = 2000;
// The longest a sound may take to be heard, or a condition to come true,
// on a loaded machine; it passes long before when all is well.
constexpr int Deadline = 15000;

double rms(const qint16* x, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += double(x[i]) * x[i];
    return std::sqrt(sum / n);
}

// What the sink plays, as parec records it from the sink's monitor. A sound
// that starts loses as much of its beginning to the monitor as the monitor's
// latency (the sink rewinds to mix it in, and what the monitor has already
// passed on stays as it was), so the recording asks for the smallest.
//
// A mark is a moment, not a count of what has been read: what parec sent
// waits in the pipe until the event loop runs, so the samples read so far
// say little about now. The monitor delivers samples at their rate, so a
// moment maps onto the recording through the time at which it began, taken
// from the read that came soonest after its samples.
class Listener {
public:
    using Mark = qint64;  // nanoseconds on the listener's clock

    bool start()
    {
        parec_.setProgram(QStringLiteral("parec"));
        parec_.setArguments({"-d", "test.monitor", "--raw", "--format=s16le", "--rate=22050", "--channels=1",
                             "--latency-msec=2"});
        QObject::connect(&parec_, &QProcess::readyReadStandardOutput, [this] { read(); });
        clock_.start();
        parec_.start();
        if (!parec_.waitForStarted(5000))
            return false;
        // Recording has begun once the monitor's silence flows in.
        return QTest::qWaitFor([this] { return count() >= soundtest::Rate / 5; }, 5000);
    }

    ~Listener()
    {
        parec_.kill();
        parec_.waitForFinished(3000);
    }

    Mark mark() const { return clock_.nsecsElapsed(); }

    // What was recorded from a little before the mark on: a mark placed late
    // would lose the start of a sound, one placed early only adds the
    // silence the tests wait for before they mark.
    Samples since(Mark mark) const { return Samples(samples() + position(mark), samples() + count()); }

    // What was recorded from one mark to the next, both taken as since() does.
    Samples between(Mark from, Mark to) const
    {
        return Samples(samples() + position(from), samples() + std::max(position(from), position(to)));
    }

    // The latest windows of the recording, at least this long, are silent.
    bool quietFor(double seconds) const
    {
        const qint64 windows = std::max<qint64>(1, std::lround(seconds * soundtest::Rate / Window));
        if (count() < windows * Window)
            return false;
        for (qint64 end = count(); end > count() - windows * Window; end -= Window) {
            if (rms(samples() + end - Window, Window) >= SilentRms)
                return false;
        }
        return true;
    }

private:
    qint64 position(Mark mark) const
    {
        constexpr qint64 EarlyBy = soundtest::Rate / 10;
        const qint64 at = (mark - begun_) * soundtest::Rate / 1'000'000'000 - EarlyBy;
        return std::clamp<qint64>(at, 0, count());
    }

    qint64 count() const { return bytes_.size() / 2; }
    const qint16* samples() const { return reinterpret_cast<const qint16*>(bytes_.constData()); }

    void read()
    {
        bytes_ += parec_.readAllStandardOutput();
        const qint64 begun = clock_.nsecsElapsed() - count() * 1'000'000'000 / soundtest::Rate;
        begun_ = std::min(begun_, begun);
    }

    QProcess parec_;
    QByteArray bytes_;
    QElapsedTimer clock_;
    qint64 begun_ = std::numeric_limits<qint64>::max();
};

int peak(const Samples& samples)
{
    int loudest = 0;
    for (qint16 s : samples)
        loudest = std::max(loudest, std::abs(int(s)));
    return loudest;
}

// The share of the window's energy at one frequency (Goertzel): about 1 for
// a pure tone of that frequency, near 0 for a tone far from it.
double toneShare(const qint16* x, int n, double frequency)
{
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / soundtest::Rate);
    double s1 = 0, s2 = 0, energy = 0;
    for (int i = 0; i < n; ++i) {
        const double s = x[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
        energy += double(x[i]) * x[i];
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return energy > 0 ? power / (energy * n / 2) : 0;
}

// Seconds of the recording that are not silent.
double loudSeconds(const Samples& samples)
{
    int loud = 0;
    for (std::size_t at = 0; at + Window <= samples.size(); at += Window)
        loud += rms(&samples[at], Window) >= SilentRms;
    return double(loud) * Window / soundtest::Rate;
}

// What was heard, window by window: a tone's frequency where one of the
// given tones carries most of the energy, "silence", or "other" (a mixture
// or noise).
QStringList windowLabels(const Samples& samples, const QList<double>& tones)
{
    QStringList labels;
    for (std::size_t at = 0; at + Window <= samples.size(); at += Window) {
        const qint16* x = &samples[at];
        QString label = QStringLiteral("other");
        if (rms(x, Window) < SilentRms)
            label = QStringLiteral("silence");
        for (double f : tones) {
            if (label == "other" && toneShare(x, Window, f) > 0.6)
                label = QString::number(f);
        }
        labels << label;
    }
    return labels;
}

// Seconds of the recording in which this tone plays.
double toneSeconds(const Samples& samples, double tone)
{
    const QString label = QString::number(tone);
    return double(windowLabels(samples, {tone}).count(label)) * Window / soundtest::Rate;
}

// What was heard as a list of sounds, each named as windowLabels() names
// it, ending in "silence" when the recording ends quiet. Runs shorter than
// MinRun windows are the seams between two sounds (a window that holds the
// end of one and the start of the next, or a short pause while the output
// restarts) and are left out, and so are the gaps of silence between
// sounds: the output may pause for a moment before a sound starts.
QStringList tonesHeard(const Samples& samples, const QList<double>& tones)
{
    constexpr qsizetype MinRun = 3;
    const QStringList labels = windowLabels(samples, tones);
    QStringList runs;
    for (qsizetype i = 0; i < labels.size();) {
        qsizetype j = i;
        while (j < labels.size() && labels[j] == labels[i])
            ++j;
        const bool seam = j - i < MinRun;
        const bool gap = labels[i] == "silence" && j < labels.size();
        if (!seam && !gap && (runs.isEmpty() || runs.back() != labels[i]))
            runs << labels[i];
        i = j;
    }
    return runs;
}

// The gap goes up, up, left, left, down, down, right, right: once round the
// board's outer ring and back to its corner, each tile of the ring one cell
// further on. Seven rounds bring every tile home.
const QList<Slide> RingRound{Slide::Down, Slide::Down, Slide::Right, Slide::Right,
                             Slide::Up,   Slide::Up,   Slide::Left,  Slide::Left};

// The private sound server that with-pulseaudio.sh started, or 0.
pid_t serverProcess()
{
    return pid_t(std::max(0, qEnvironmentVariableIntValue("SOUND_SERVER_PID")));
}

// Sends the signal to the private sound server, never to a process group
// (which kill() takes a pid of 0 or less for); whether it was sent.
bool signalServer(int signal)
{
    return serverProcess() > 0 && ::kill(serverProcess(), signal) == 0;
}

// Whether the sound server answers.
bool serverAnswers()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

// Stops the sound server (SIGSTOP) for a while, as a server that hangs
// does: it takes connections and requests, and answers none. A thread of its
// own lets the server go on (SIGCONT) once the time is up, or when the test
// ends the stall, whatever the event loop does meanwhile; if the test does
// not end it within the deadline after that, the event loop has frozen for
// good, and the run ends with a fatal error rather than at CTest's time-out.
class ServerStall {
public:
    explicit ServerStall(int milliseconds)
        : stopped_(signalServer(SIGSTOP)), watch_([this, milliseconds] { watch(milliseconds); })
    {
    }
    ~ServerStall()
    {
        end();
        watch_.join();
    }
    ServerStall(const ServerStall&) = delete;
    ServerStall& operator=(const ServerStall&) = delete;

    bool stopped() const { return stopped_; }
    // Whether the server has been let go on.
    bool resumed()
    {
        const std::lock_guard lock(mutex_);
        return resumed_;
    }
    // Lets the server go on, if it has not yet, and returns once it has.
    void end()
    {
        std::unique_lock lock(mutex_);
        ended_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return resumed_; });
    }

private:
    void watch(int milliseconds)
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return ended_; });
        if (stopped_)
            signalServer(SIGCONT);
        resumed_ = true;
        changed_.notify_all();
        if (!changed_.wait_for(lock, std::chrono::milliseconds(Deadline), [this] { return ended_; }))
            qFatal("The event loop did not run again within %d ms of the sound server going on", Deadline);
    }

    const bool stopped_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;
    bool resumed_ = false;
    std::thread watch_;
};

// How many connections this process holds to the sound server.
int ownServerClients()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("clients")});
    if (!pactl.waitForFinished(5000))
        return -1;
    const QString own = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    return QString::fromUtf8(pactl.readAllStandardOutput()).count(own);
}

}  // namespace

class SoundTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Runs first: once touched, the audio system stays connected.
    void audioSystemWaitsForTheFirstSound();
    void whatIsHeard_data();
    void whatIsHeard();
    void newSoundCutsThePreviousOff();
    void playingRunsNoPendingEvents_data();
    void playingRunsNoPendingEvents();
    void twoMovesHeard_data();
    void twoMovesHeard();
    void clickShorterThanTheBufferHeard();
    void wholeGameHeard();
    void changedSoundFileIsReadAgain_data();
    void changedSoundFileIsReadAgain();
    void tooLongSoundIsReportedOnce();
    void soundAsTheServerStallsIsNotHeardLate();
    void stalledServerCostsOnlyItsSounds();
    // Runs last: the server it starts again serves to the end of the run.
    void restartedServerIsHeardAgain();
    void cleanupTestCase();

private:
    bool copySampleSounds();
    // A move sound of 0.8 s at 440 Hz and 1.2 s at 660 Hz, and 0.5 s of
    // 990 Hz for the applause, so the recording shows which part played.
    bool writeToneSounds();

    // Waits until something is heard from the mark on, and then nothing for
    // a while: the sound has ended.
    bool heardAndEnded(Listener::Mark mark);
    // Waits until the tones heard from the mark on are these, and then half
    // a second of silence has passed, or until the deadline: whether it came
    // true.
    bool awaitHeard(Listener::Mark mark, const QList<double>& tones, const QStringList& heard);
    // Waits until the recording reaches this far past the mark.
    bool recordedFor(Listener::Mark mark, double seconds);
    // Starts a game whose move sound is a 440 Hz tone, moves once, and waits
    // until that move has been heard.
    bool gameWithAMoveHeard();
    // Makes the next move of the ring and waits until its tone has been heard.
    bool nextMoveHeard(double tone);
    // Starts a new recording: one of a server that stopped or ended has a gap
    // or has ended.
    bool listenAgain();
    // Runs the event loop for this long, making a move of the ring every
    // interval (none for 0) from a timer, as a click comes; returns the
    // longest time the loop went without running a timer due every 20 ms.
    // Slides a tile every `interval` ms (none for 0) until `done` holds, for
    // at most `deadline` ms; returns the longest time the event loop stood
    // still, or -1 when `done` never held.
    qint64 movesUntil(const std::function<bool()>& done, int interval, int deadline);
    // Whether nothing is heard in a second of a new recording.
    bool nothingHeardLate();

    // A folder of its own for each test; a test starts the windows once its sounds are there.
    std::unique_ptr<WindowsFixture> game_;
    // One recording for the whole run, but after a server's stall or
    // restart; each test reads from its own marks on.
    std::unique_ptr<Listener> listener_ = std::make_unique<Listener>();
    // The sound server as restarted by restartedServerIsHeardAgain().
    QProcess restartedServer_;
};

void SoundTest::initTestCase()
{
    QVERIFY2(listener_->start(), "parec records nothing from test.monitor: run this under with-pulseaudio.sh");
    QVERIFY2(serverProcess() > 0, "SOUND_SERVER_PID names no process: run this under with-pulseaudio.sh");
}

void SoundTest::init()
{
    // Whatever the test before played has ended. The recording lags while
    // the event loop is busy, so it is first taken up to this moment: a
    // silent end of a recording that had not yet caught up let a sound from
    // the test before be heard, once it came in, after the next mark.
    QVERIFY(recordedFor(listener_->mark(), 0.5));
    QVERIFY(QTest::qWaitFor([this] { return listener_->quietFor(0.3); }, Deadline));
    game_ = std::make_unique<WindowsFixture>(WindowsFixture::Start::Later);
    game_->realSound = std::make_unique<MediaPlayer>();
}

void SoundTest::cleanup()
{
    game_.reset();
}

bool SoundTest::copySampleSounds()
{
    return QFile::copy(SampleSounds + "/posun.wav", game_->path("posun.wav"))
           && QFile::copy(SampleSounds + "/Finish.wav", game_->path("Finish.wav"));
}

bool SoundTest::writeToneSounds()
{
    return writeSoundFile(game_->path("posun.wav"), soundtest::joined(tone(440, 0.8), tone(660, 1.2)))
           && writeSoundFile(game_->path("Finish.wav"), tone(990, 0.5));
}

bool SoundTest::heardAndEnded(Listener::Mark mark)
{
    return QTest::qWaitFor([&] { return peak(listener_->since(mark)) > HeardPeak && listener_->quietFor(0.5); },
                           Deadline);
}

bool SoundTest::awaitHeard(Listener::Mark mark, const QList<double>& tones, const QStringList& heard)
{
    return QTest::qWaitFor(
        [&] { return tonesHeard(listener_->since(mark), tones) == heard && listener_->quietFor(0.5); }, Deadline);
}

bool SoundTest::recordedFor(Listener::Mark mark, double seconds)
{
    return QTest::qWaitFor([&] { return listener_->since(mark).size() >= seconds * soundtest::Rate; }, Deadline);
}

bool SoundTest::gameWithAMoveHeard()
{
    if (!writeSoundFile(game_->path("posun.wav"), tone(440, 0.4)) || !game_->start())
        return false;
    game_->shuffle("0");
    return nextMoveHeard(440);
}

bool SoundTest::nextMoveHeard(double tone)
{
    const Listener::Mark mark = listener_->mark();
    game_->session().slideTile(RingRound[game_->session().game().moveCount % RingRound.size()]);
    return awaitHeard(mark, {440, 880}, {QString::number(tone), QStringLiteral("silence")});
}

bool SoundTest::listenAgain()
{
    listener_ = std::make_unique<Listener>();
    return listener_->start();
}

qint64 SoundTest::movesUntil(const std::function<bool()>& done, int interval, int deadline)
{
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer heartbeat;
    heartbeat.setInterval(20);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    QTimer mover;
    mover.setInterval(interval);
    QObject::connect(&mover, &QTimer::timeout, [this] {
        game_->session().slideTile(RingRound[game_->session().game().moveCount % RingRound.size()]);
    });
    sinceTick.start();
    heartbeat.start();
    if (interval > 0)
        mover.start();
    if (!QTest::qWaitFor(done, deadline))
        return -1;
    return std::max(longest, sinceTick.elapsed());
}

bool SoundTest::nothingHeardLate()
{
    if (!listenAgain())
        return false;
    const Listener::Mark mark = listener_->mark();
    return recordedFor(mark, 1.0) && peak(listener_->since(mark)) < HeardPeak / 10;
}

void SoundTest::cleanupTestCase()
{
    restartedServer_.terminate();
    restartedServer_.waitForFinished(Deadline);
}

// Start-up, and a game with the sound off, leave the sound server alone;
// sound switched on in a game connects to it before any sound plays.
void SoundTest::audioSystemWaitsForTheFirstSound()
{
    QVERIFY(copySampleSounds());
    QVERIFY(game_->start());
    game_->session().settings().setSound(false);
    game_->shuffle("0");
    game_->session().clickTile(8);
    QCOMPARE(ownServerClients(), 0);

    game_->session().settings().setSound(true);
    QVERIFY(ownServerClients() >= 1);
    const Listener::Mark mark = listener_->mark();
    game_->session().clickTile(5);
    QTRY_VERIFY_WITH_TIMEOUT(peak(listener_->since(mark)) > HeardPeak, Deadline);
    QVERIFY(ownServerClients() >= 1);
    QCOMPARE(game_->errors, QStringList());
}

void SoundTest::whatIsHeard_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<bool>("heard");
    QTest::addColumn<double>("atLeastSeconds");
    QTest::newRow("move") << "move" << true << true << 0.0;
    QTest::newRow("move, sound off") << "move" << false << false << 0.0;
    QTest::newRow("tile that cannot move") << "blocked" << true << false << 0.0;
    QTest::newRow("click before any shuffle") << "idle click" << true << false << 0.0;
    QTest::newRow("shuffle of 200 steps") << "shuffle" << true << false << 0.0;
    QTest::newRow("win") << "win" << true << true << 2.0;
    QTest::newRow("win, sound off") << "win" << false << false << 0.0;
}

// The project's own sample sounds, played by the game. Where nothing may be
// heard, a second of recording must stay silent, and a move with the sound
// on follows, to show that the recording works.
void SoundTest::whatIsHeard()
{
    QFETCH(QString, action);
    QFETCH(bool, soundOn);
    QFETCH(bool, heard);
    QFETCH(double, atLeastSeconds);
    QVERIFY(copySampleSounds());
    QVERIFY(game_->start());
    game_->session().settings().setSound(soundOn);
    if (action != "idle click" && action != "shuffle")
        game_->shuffle("0");
    if (action == "blocked") {
        const Listener::Mark slide = listener_->mark();
        game_->session().clickTile(8);  // tile 8 slides right, and its sound ends
        QVERIFY(heardAndEnded(slide));
    }

    const Listener::Mark mark = listener_->mark();
    if (action == "move")
        game_->session().clickTile(8);
    else if (action == "blocked")
        game_->session().clickTile(1);  // far from the gap
    else if (action == "win")
        game_->session().clickTile(1);  // cannot move, but the picture is whole
    else if (action == "idle click")
        game_->session().clickTile(8);
    else if (action == "shuffle")
        game_->shuffle("200");

    QCOMPARE(game_->errors, QStringList());
    QTRY_COMPARE(game_->scoreList()->count(), action == "win" ? 12 : 11);  // 11 default entries
    if (action == "blocked")
        QCOMPARE(game_->session().game().moveCount, 1);
    if (heard) {
        const auto recorded = [&] { return listener_->since(mark); };
        const bool enough = QTest::qWaitFor(
            [&] { return peak(recorded()) > HeardPeak && loudSeconds(recorded()) >= atLeastSeconds; }, Deadline);
        QVERIFY2(enough, qPrintable(QStringLiteral("peak %1, %2 s heard").arg(peak(recorded())).arg(loudSeconds(recorded()))));
        return;
    }
    QVERIFY(recordedFor(mark, 1.0));
    const Samples recorded = listener_->since(mark);
    QVERIFY2(peak(recorded) < HeardPeak / 10, qPrintable(QStringLiteral("peak %1").arg(peak(recorded))));

    game_->session().settings().setSound(true);
    game_->shuffle("0");
    const Listener::Mark controlMark = listener_->mark();
    game_->session().clickTile(8);
    QVERIFY2(QTest::qWaitFor([&] { return peak(listener_->since(controlMark)) > HeardPeak; }, Deadline),
             "the control move was not heard");
}

// A long low tone, then a short high one as soon as the low one is heard:
// play() returns while the low tone still plays (a player that waited for
// the sound to end would take 10 s, or let all of it be heard first), the
// low tone stops at once, and it is not heard again once the high one has
// ended.
void SoundTest::newSoundCutsThePreviousOff()
{
    const QString low = game_->path("low.wav");
    const QString high = game_->path("high.wav");
    QVERIFY(writeSoundFile(low, tone(440, 10.0)));
    QVERIFY(writeSoundFile(high, tone(880, 0.3)));
    MediaPlayer player;

    const Listener::Mark mark = listener_->mark();
    QElapsedTimer playing;
    playing.start();
    player.play(low);
    const qint64 playMs = playing.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(tonesHeard(listener_->since(mark), {440}).contains("440"), Deadline);
    const Listener::Mark second = listener_->mark();
    player.play(high);
    const QStringList heard{"440", "880", "silence"};
    const bool ended = awaitHeard(mark, {440, 880}, heard);

    QCOMPARE(tonesHeard(listener_->since(mark), {440, 880}), heard);
    QVERIFY2(ended, "something was heard again");
    const double lowBefore = toneSeconds(listener_->between(mark, second), 440);
    QVERIFY2(playMs < 5000, qPrintable(QStringLiteral("play() took %1 ms").arg(playMs)));
    QVERIFY2(lowBefore < 5.0, qPrintable(QStringLiteral("%1 s of the low tone before the high one began").arg(lowBefore)));
    const double lowAfter = toneSeconds(listener_->since(second), 440);
    QVERIFY2(lowAfter < 1.0, qPrintable(QStringLiteral("%1 s of the low tone after the high one began").arg(lowAfter)));
}

void SoundTest::playingRunsNoPendingEvents_data()
{
    QTest::addColumn<int>("secondRate");
    QTest::newRow("same format") << soundtest::Rate;
    QTest::newRow("another sample rate") << 44100;
}

// A sound starts inside a click handler: if starting it ran pending events,
// the player's next click could move a tile half-way through this move.
void SoundTest::playingRunsNoPendingEvents()
{
    QFETCH(int, secondRate);
    const QString first = game_->path("first.wav");
    const QString second = game_->path("second.wav");
    QVERIFY(writeSoundFile(first, tone(440, 1.0)));
    QVERIFY(writeSoundFile(second, tone(880, 0.3, secondRate), SF_FORMAT_WAV | SF_FORMAT_PCM_16, secondRate));
    MediaPlayer player;
    const Listener::Mark mark = listener_->mark();
    player.play(first);
    QTRY_VERIFY_WITH_TIMEOUT(tonesHeard(listener_->since(mark), {440}).contains("440"), Deadline);

    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    player.play(second);
    QVERIFY(!ran);
    QTRY_VERIFY(ran);

    const QStringList heard{"440", "880", "silence"};
    const bool ended = awaitHeard(mark, {440, 880}, heard);
    QCOMPARE(tonesHeard(listener_->since(mark), {440, 880}), heard);
    QVERIFY2(ended, "something was heard again");
}

void SoundTest::twoMovesHeard_data()
{
    QTest::addColumn<int>("secondTile");      // clicked after tile 8
    QTest::addColumn<QString>("clickDuring");  // the tone of the first move's sound heard when it is clicked
    QTest::addColumn<bool>("wins");
    QTest::addColumn<QStringList>("heard");
    // A second move while the first one's sound is in its second half
    // (660 Hz): that half stops at once, and the second move's sound starts
    // from its beginning (440 Hz again).
    QTest::newRow("second move restarts the move sound")
        << 5 << "660" << false << QStringList{"440", "660", "440", "660", "silence"};
    // The winning move's sound is cut off by the applause at once: after the
    // applause nothing of the move sound follows, and the result is recorded.
    QTest::newRow("applause cuts the winning move sound off")
        << 8 << "440" << true << QStringList{"440", "990", "silence"};
}

// Tile 8 slides right, then the second click moves tile 5 down into the gap
// it left, or tile 8 back, which makes the picture whole.
void SoundTest::twoMovesHeard()
{
    QFETCH(int, secondTile);
    QFETCH(QString, clickDuring);
    QFETCH(bool, wins);
    QFETCH(QStringList, heard);
    QVERIFY(writeToneSounds());
    QVERIFY(game_->start());
    game_->shuffle("0");

    const Listener::Mark mark = listener_->mark();
    game_->session().clickTile(8);
    QTRY_VERIFY_WITH_TIMEOUT(tonesHeard(listener_->since(mark), {440, 660}).endsWith(clickDuring), Deadline);
    game_->session().clickTile(secondTile);
    const bool ended = awaitHeard(mark, {440, 660, 990}, heard);

    QCOMPARE(game_->session().game().moveCount, 2);
    QCOMPARE(game_->session().game().gameActive, !wins);
    QCOMPARE(tonesHeard(listener_->since(mark), {440, 660, 990}), heard);
    QVERIFY2(ended, "something was heard again");
    QTRY_COMPARE(game_->scoreList()->count(), wins ? 12 : 11);  // the 11 default entries, and the win
    if (wins)
        QCOMPARE(game_->scoreList()->item(0)->text(), QStringLiteral("0002 - TOLVAN"));
    QCOMPARE(game_->errors, QStringList());
}

// The output starts a stream once it holds a buffer's worth (40 ms): a
// click of 10 ms is heard all the same, every time.
void SoundTest::clickShorterThanTheBufferHeard()
{
    const QString click = game_->path("click.wav");
    QVERIFY(writeSoundFile(click, tone(880, 0.01)));
    MediaPlayer player;
    for (int time = 1; time <= 3; ++time) {
        const Listener::Mark mark = listener_->mark();
        player.play(click);
        QVERIFY2(heardAndEnded(mark), qPrintable(QStringLiteral("click %1 not heard").arg(time)));
    }
}

// A whole game as people play it: 56 moves, seven rounds of the ring, and
// only the last one makes the picture whole. Each move comes once its sound
// has been heard up to its second tone, and from the move on nothing else is
// heard but the end of the move before: every move sound plays, in order,
// each cut off by the next. The winning move's own sound is cut off at once
// by the applause.
void SoundTest::wholeGameHeard()
{
    QVERIFY(writeSoundFile(game_->path("posun.wav"), soundtest::joined(tone(440, 0.35), tone(660, 0.25))));
    QVERIFY(writeSoundFile(game_->path("Finish.wav"), tone(990, 0.5)));
    QVERIFY(game_->start());
    game_->shuffle("0");
    constexpr int Moves = 7 * 8;
    const QList<double> tones{440, 660, 990};
    const QStringList oneMove{"440", "660"};
    // The sounds heard from a move's mark on, without the end of the move
    // before, which the recording from a little before the mark may hold.
    const auto heardSince = [&](Listener::Mark mark) {
        QStringList sounds = tonesHeard(listener_->since(mark), tones);
        if (sounds.mid(0, 2) == QStringList{"660", "440"})
            sounds.removeFirst();
        return sounds;
    };

    Listener::Mark mark = 0;
    for (int move = 1; move < Moves; ++move) {
        mark = listener_->mark();
        game_->session().slideTile(RingRound[(move - 1) % RingRound.size()]);
        const bool heard = QTest::qWaitFor(
            [&] {
                QStringList sounds = heardSince(mark);
                sounds.removeAll(QStringLiteral("silence"));
                return sounds == oneMove;
            },
            Deadline);
        QVERIFY2(heard, qPrintable(QStringLiteral("move %1: %2 heard").arg(move).arg(heardSince(mark).join(u' '))));
    }
    QCOMPARE(game_->session().game().gameActive, true);
    game_->session().slideTile(RingRound.last());
    const QStringList heard = oneMove + QStringList{"990", "silence"};
    const bool ended =
        QTest::qWaitFor([&] { return heardSince(mark) == heard && listener_->quietFor(0.5); }, Deadline);

    QCOMPARE(game_->session().game().moveCount, Moves);
    QCOMPARE(game_->session().game().gameActive, false);
    QCOMPARE(heardSince(mark), heard);
    QVERIFY2(ended, "something was heard again");
    QCOMPARE(game_->errors, QStringList());
}

void SoundTest::changedSoundFileIsReadAgain_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("rewritten in place, same size") << true;
    QTest::newRow("replaced by another file") << false;
}

// The move sound is read when the game starts and kept; changed on disk in
// the game, it is read again, and the next move plays the new sound.
void SoundTest::changedSoundFileIsReadAgain()
{
    QFETCH(bool, inPlace);
    const QString path = game_->path("posun.wav");
    QVERIFY(gameWithAMoveHeard());

    if (inPlace) {
        QVERIFY(writeSoundFile(path, tone(880, 0.4)));
    } else {
        QVERIFY(writeSoundFile(game_->path("new.wav"), tone(880, 0.3)));
        QVERIFY(QFile::remove(path) && QFile::rename(game_->path("new.wav"), path));
    }
    const Listener::Mark mark = listener_->mark();
    game_->session().slideTile(RingRound[1]);
    QVERIFY(awaitHeard(mark, {440, 880}, {"880", "silence"}));
    QCOMPARE(tonesHeard(listener_->since(mark), {440, 880}), (QStringList{"880", "silence"}));
    QCOMPARE(game_->errors, QStringList());
}

// A "posun.wav" far longer than any click is refused at the first move with
// an error that names it, and not again at the moves after. Sound switched
// off and on reads it afresh and reports it once more; replaced by a short
// sound, it plays.
void SoundTest::tooLongSoundIsReportedOnce()
{
    const QString path = game_->path("posun.wav");
    QVERIFY(soundtest::writeSparseSoundFile(path, 64 * 1024 * 1024));
    QVERIFY(game_->start());
    game_->shuffle("0");
    const QString refusal =
        QStringLiteral("Cannot play %1: The sound is too long: it holds more than 10 MiB of samples.").arg(path);

    for (int move = 0; move < 4; ++move)
        game_->session().slideTile(RingRound[move]);
    QCOMPARE(game_->errors, QStringList{refusal});
    game_->session().settings().setSound(false);
    game_->session().settings().setSound(true);
    QCOMPARE(game_->errors, QStringList{refusal});
    game_->session().slideTile(RingRound[4]);
    game_->session().slideTile(RingRound[5]);
    QCOMPARE(game_->errors, (QStringList{refusal, refusal}));
    QCOMPARE(game_->session().game().moveCount, 6);

    QVERIFY(QFile::remove(path) && writeSoundFile(path, tone(440, 0.3)));
    const Listener::Mark mark = listener_->mark();
    game_->session().slideTile(RingRound[6]);
    QVERIFY(awaitHeard(mark, {440}, {"440", "silence"}));
    QCOMPARE(game_->errors, (QStringList{refusal, refusal}));
}

// A move made just as the server stops answering finds a stream open and
// its sound written: once the server goes on, that sound, long overdue, is
// not heard, and the next move is.
void SoundTest::soundAsTheServerStallsIsNotHeardLate()
{
    QVERIFY(gameWithAMoveHeard());
    constexpr int StallMs = 3000;
    ServerStall stall(StallMs);
    QVERIFY(stall.stopped());
    game_->session().slideTile(RingRound[1]);
    const qint64 longestGap = movesUntil([&] { return stall.resumed(); }, 0, StallMs + Deadline);
    stall.end();
    QVERIFY2(longestGap >= 0 && longestGap < 2000, qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(longestGap)));
    QVERIFY2(nothingHeardLate(), "the sound of the move played late");
    QVERIFY(nextMoveHeard(440));
    QCOMPARE(game_->session().game().moveCount, 3);
    QCOMPARE(game_->errors, QStringList());
}

// A sound server that hangs, here for longer than libpulse's 30 s timeout
// (past which a call that waits for the server never returns), costs the
// sounds of that time and nothing else: the event loop
// goes on, every move is made and counted, no error is shown, and once the
// server goes on nothing held back plays late and the next move is heard.
void SoundTest::stalledServerCostsOnlyItsSounds()
{
    constexpr int StallMs = 35'000;
    constexpr int MoveEveryMs = 1000;  // 37 moves in all, short of the 56 that win
    QVERIFY(gameWithAMoveHeard());

    ServerStall stall(StallMs);
    QVERIFY(stall.stopped());
    const qint64 longestGap = movesUntil([&] { return stall.resumed(); }, MoveEveryMs, StallMs + Deadline);
    stall.end();
    QVERIFY2(longestGap >= 0 && longestGap < 2000, qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(longestGap)));
    const int moves = game_->session().game().moveCount;
    QVERIFY2(moves >= 1 + StallMs / MoveEveryMs / 2, qPrintable(QStringLiteral("%1 moves made").arg(moves)));
    QCOMPARE(game_->errors, QStringList());

    QVERIFY2(nothingHeardLate(), "a sound of the stall played late");
    QVERIFY2(nextMoveHeard(440), "the first move after the stall was not heard");
    QCOMPARE(game_->session().game().moveCount, moves + 1);
    QCOMPARE(game_->errors, QStringList());
}

// A sound server that ends and starts again, as a desktop's does at an
// update: while it is gone, each move reports that the output cannot start;
// once it is back, the next move is heard. Gone for five seconds, about as
// long as a desktop's server takes to come back: longer than a connection
// that is tried again once, soon after it was lost, would cover.
void SoundTest::restartedServerIsHeardAgain()
{
    constexpr int GoneMs = 5000;
    constexpr int MoveEveryMs = 500;
    QVERIFY(gameWithAMoveHeard());

    QVERIFY(signalServer(SIGTERM));
    QVERIFY(QTest::qWaitFor([] { return !serverAnswers(); }, Deadline));
    const auto movedWhileGone = [&] { return game_->session().game().moveCount >= 1 + GoneMs / MoveEveryMs; };
    QVERIFY(movesUntil(movedWhileGone, MoveEveryMs, GoneMs + Deadline) >= 0);
    const int moves = game_->session().game().moveCount;
    QVERIFY2(moves >= 1 + GoneMs / MoveEveryMs / 2, qPrintable(QStringLiteral("%1 moves made").arg(moves)));
    const QString cannotStart =
        QStringLiteral("Cannot play %1: The audio output could not be started.").arg(game_->path("posun.wav"));
    QCOMPARE(game_->errors, QStringList(moves - 1, cannotStart));

    restartedServer_.setProcessChannelMode(QProcess::ForwardedChannels);
    restartedServer_.start(qEnvironmentVariable("SOUND_SERVER_SCRIPT"), {QStringLiteral("--server")});
    QVERIFY(restartedServer_.waitForStarted(Deadline));
    QVERIFY(QTest::qWaitFor([] { return serverAnswers(); }, Deadline));
    QVERIFY(listenAgain());
    QVERIFY2(nextMoveHeard(440), "the first move after the restart was not heard");
    QCOMPARE(game_->errors.size(), moves - 1);
}

QTEST_MAIN(SoundTest)
#include "test_sound.moc"
