// Real playback: the game plays through a private sound server (started by
// with-pulseaudio.sh) whose null sink "test" is recorded from its monitor,
// so each test checks what a player would actually hear.
#include "SoundFiles.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QListWidget>
#include <QProcess>
#include <QtTest>

#include <cmath>
#include <memory>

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

// What the sink plays, as parec records it from the sink's monitor. A sound
// that starts loses as much of its beginning to the monitor as the monitor's
// latency (the sink rewinds to mix it in, and what the monitor has already
// passed on stays as it was), so the recording asks for the smallest.
class Listener {
public:
    bool start()
    {
        parec_.setProgram(QStringLiteral("parec"));
        parec_.setArguments({"-d", "test.monitor", "--raw", "--format=s16le", "--rate=22050", "--channels=1",
                             "--latency-msec=2"});
        QObject::connect(&parec_, &QProcess::readyReadStandardOutput, [this] { bytes_ += parec_.readAllStandardOutput(); });
        parec_.start();
        if (!parec_.waitForStarted(5000))
            return false;
        // Recording has begun once the monitor's silence flows in.
        QElapsedTimer clock;
        clock.start();
        while (bytes_.size() < soundtest::Rate / 5 && clock.elapsed() < 5000)
            QTest::qWait(20);
        return bytes_.size() >= soundtest::Rate / 5;
    }

    ~Listener()
    {
        parec_.kill();
        parec_.waitForFinished(3000);
    }

    qsizetype mark() const { return bytes_.size() / 2; }

    Samples since(qsizetype mark) const
    {
        const auto* all = reinterpret_cast<const qint16*>(bytes_.constData());
        return Samples(all + mark, all + bytes_.size() / 2);
    }

private:
    QProcess parec_;
    QByteArray bytes_;
};

int peak(const Samples& samples)
{
    int loudest = 0;
    for (qint16 s : samples)
        loudest = std::max(loudest, std::abs(int(s)));
    return loudest;
}

double rms(const qint16* x, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += double(x[i]) * x[i];
    return std::sqrt(sum / n);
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

// What was heard, window by window, as a list of runs: a tone's frequency
// where one of the given tones carries most of the energy, "silence", or
// "other" (a mixture or noise). Runs of a single window are the seams
// between two sounds and are left out; the silence before the first sound
// is too.
QStringList tonesHeard(const Samples& samples, const QList<double>& tones)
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
    QStringList runs;
    for (qsizetype i = 0; i < labels.size();) {
        qsizetype j = i;
        while (j < labels.size() && labels[j] == labels[i])
            ++j;
        const bool seam = j - i < 2;
        if (!seam && (runs.isEmpty() ? labels[i] != "silence" : runs.back() != labels[i]))
            runs << labels[i];
        i = j;
    }
    return runs;
}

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

private:
    bool copySampleSounds();
    // A move sound of 0.4 s at 440 Hz and 1.2 s at 660 Hz, and 0.5 s of
    // 990 Hz for the applause, so the recording shows which part played.
    bool writeToneSounds();

    // A folder of its own for each test; a test starts the windows once its sounds are there.
    std::unique_ptr<WindowsFixture> game_;
    // One recording for the whole run; each test reads from its own mark on.
    Listener listener_;
};

void SoundTest::initTestCase()
{
    QVERIFY2(listener_.start(), "parec records nothing from test.monitor: run this under with-pulseaudio.sh");
}

void SoundTest::init()
{
    game_ = std::make_unique<WindowsFixture>(WindowsFixture::Start::Later);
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
    return writeSoundFile(game_->path("posun.wav"), soundtest::joined(tone(440, 0.4), tone(660, 1.2)))
           && writeSoundFile(game_->path("Finish.wav"), tone(990, 0.5));
}

// Start-up, and moves with the sound off, leave the sound server alone; the
// first sound that plays connects to it.
void SoundTest::audioSystemWaitsForTheFirstSound()
{
    QVERIFY(copySampleSounds());
    QVERIFY(game_->start());
    game_->mainWindow().soundAction()->setChecked(false);
    game_->shuffle("0");
    game_->session().clickTile(8);
    QCOMPARE(ownServerClients(), 0);

    game_->mainWindow().soundAction()->setChecked(true);
    const qsizetype mark = listener_.mark();
    game_->session().clickTile(5);
    QTest::qWait(500);
    QVERIFY(ownServerClients() >= 1);
    QVERIFY(peak(listener_.since(mark)) > HeardPeak);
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
// heard, a move with the sound on follows, to show that the recording works.
void SoundTest::whatIsHeard()
{
    QFETCH(QString, action);
    QFETCH(bool, soundOn);
    QFETCH(bool, heard);
    QFETCH(double, atLeastSeconds);
    QVERIFY(copySampleSounds());
    QVERIFY(game_->start());
    game_->mainWindow().soundAction()->setChecked(soundOn);
    if (action != "idle click" && action != "shuffle")
        game_->shuffle("0");
    if (action == "blocked") {
        game_->session().clickTile(8);  // tile 8 slides right, and its sound ends
        QTest::qWait(300);
    }

    const qsizetype mark = listener_.mark();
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
    QTest::qWait(action == "win" ? 3500 : 800);
    const Samples recorded = listener_.since(mark);

    QCOMPARE(game_->errors, QStringList());
    QCOMPARE(game_->scoreList()->count(), action == "win" ? 12 : 11);  // 11 default entries
    if (action == "blocked")
        QCOMPARE(game_->session().game().moveCount, 1);
    if (heard) {
        QVERIFY2(peak(recorded) > HeardPeak, qPrintable(QStringLiteral("peak %1").arg(peak(recorded))));
        QVERIFY2(loudSeconds(recorded) >= atLeastSeconds,
                 qPrintable(QStringLiteral("%1 s heard").arg(loudSeconds(recorded))));
        return;
    }
    QVERIFY2(peak(recorded) < HeardPeak / 10, qPrintable(QStringLiteral("peak %1").arg(peak(recorded))));

    game_->mainWindow().soundAction()->setChecked(true);
    game_->shuffle("0");
    const qsizetype controlMark = listener_.mark();
    game_->session().clickTile(8);
    QTest::qWait(800);
    QVERIFY2(peak(listener_.since(controlMark)) > HeardPeak, "the control move was not heard");
}

// A long low tone, then a short high one 0.4 s later: the low tone stops at
// once and is not heard again once the high one has ended.
void SoundTest::newSoundCutsThePreviousOff()
{
    const QString low = game_->path("low.wav");
    const QString high = game_->path("high.wav");
    QVERIFY(writeSoundFile(low, tone(440, 2.0)));
    QVERIFY(writeSoundFile(high, tone(880, 0.3)));
    MediaPlayer player;

    const qsizetype mark = listener_.mark();
    player.play(low);
    QTest::qWait(400);
    player.play(high);
    QTest::qWait(2200);

    QCOMPARE(tonesHeard(listener_.since(mark), {440, 880}),
             (QStringList{"440", "880", "silence"}));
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
    const qsizetype mark = listener_.mark();
    player.play(first);
    QTest::qWait(200);

    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    player.play(second);
    QVERIFY(!ran);
    QTRY_VERIFY(ran);

    QTest::qWait(1000);
    QCOMPARE(tonesHeard(listener_.since(mark), {440, 880}), (QStringList{"440", "880", "silence"}));
}

void SoundTest::twoMovesHeard_data()
{
    QTest::addColumn<int>("secondTile");  // clicked after tile 8
    QTest::addColumn<int>("pause");       // ms between the two clicks
    QTest::addColumn<bool>("wins");
    QTest::addColumn<QStringList>("heard");
    // Two moves 0.8 s apart: the second move's sound starts from its beginning
    // (440 Hz again) and the first one's second half (660 Hz) stops at once.
    QTest::newRow("second move restarts the move sound")
        << 5 << 800 << false << QStringList{"440", "660", "440", "660", "silence"};
    // The winning move's sound is cut off by the applause at once: after the
    // applause nothing of the move sound follows, and the result is recorded.
    QTest::newRow("applause cuts the winning move sound off")
        << 8 << 300 << true << QStringList{"440", "990", "silence"};
}

// Tile 8 slides right, then the second click moves tile 5 down into the gap
// it left, or tile 8 back, which makes the picture whole.
void SoundTest::twoMovesHeard()
{
    QFETCH(int, secondTile);
    QFETCH(int, pause);
    QFETCH(bool, wins);
    QFETCH(QStringList, heard);
    QVERIFY(writeToneSounds());
    QVERIFY(game_->start());
    game_->shuffle("0");

    const qsizetype mark = listener_.mark();
    game_->session().clickTile(8);
    QTest::qWait(pause);
    game_->session().clickTile(secondTile);
    QTest::qWait(2000);

    QCOMPARE(game_->session().game().moveCount, 2);
    QCOMPARE(game_->session().game().gameActive, !wins);
    QCOMPARE(tonesHeard(listener_.since(mark), {440, 660, 990}), heard);
    QCOMPARE(game_->scoreList()->count(), wins ? 12 : 11);  // the 11 default entries, and the win
    if (wins)
        QCOMPARE(game_->scoreList()->item(0)->text(), QStringLiteral("0002 - TOLVAN"));
    QCOMPARE(game_->errors, QStringList());
}

QTEST_MAIN(SoundTest)
#include "test_sound.moc"
