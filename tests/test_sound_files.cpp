// The sounds without a sound server: which files play, how a missing or
// damaged sound is reported, and that the game goes on regardless.
#include "ChildProcess.h"
#include "DataFolder.h"
#include "Failure.h"
#include "RegularFile.h"
#include "SoundDecoder.h"
#include "SoundFiles.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

using namespace dlazko;
using soundtest::tone;
using soundtest::writeSoundFile;

namespace {

const QString SampleMoveSound = QStringLiteral(DLAZKO_SOUNDS_DIR "/posun.wav");

// Random bytes: what a damaged download or a renamed document looks like.
QByteArray garbage()
{
    QByteArray bytes(3000, '\0');
    for (auto& b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// The message of the error that play() throws, or an empty string.
QString playError(const QString& path)
{
    MediaPlayer player;
    try {
        player.play(path);
    } catch (const Failure& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

}  // namespace

class SoundFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init()
    {
        game_ = std::make_unique<WindowsFixture>(WindowsFixture::Start::Later);
        game_->realSound = std::make_unique<MediaPlayer>();
    }
    void cleanup() { game_.reset(); }

    void refusedFiles_data();
    void refusedFiles();
    void decodesWholeFileTo16Bit_data();
    void decodesWholeFileTo16Bit();
    void soundInAFolderNamedInLatin1IsThatFolders();
    void setUpTestsOnlyTheMoveSound_data();
    void setUpTestsOnlyTheMoveSound();
    void damagedMoveSoundIsReportedAndTheMoveStillChecked();
    void missingApplauseStillRecordsTheWin_data();
    void missingApplauseStillRecordsTheWin();
    void noAudioOutputIsReported();

private:
    // A folder of its own for each test; a test starts the windows once its files are there.
    std::unique_ptr<WindowsFixture> game_;
};

void SoundFilesTest::initTestCase()
{
    // Whatever this machine has, the game here finds no sound server.
    const QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", ("unix:" + nowhere.path() + "/none").toLocal8Bit());
    QVERIFY(QFile::exists(SampleMoveSound));
}

void SoundFilesTest::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing" << "System error : No such file or directory.";
    QTest::newRow("empty") << "empty" << "Format not recognised.";
    QTest::newRow("random bytes") << "garbage" << "Format not recognised.";
    QTest::newRow("cut off in the header") << "cut" << "Error in WAV file. No 'data' chunk marker.";
    QTest::newRow("a folder") << "folder" << "";
    QTest::newRow("a FIFO") << "fifo" << "";
    QTest::newRow("FLAC named .wav") << "flac" << "The file is not a WAV file";
}

// Every file that cannot be played is refused before anything is heard,
// with the decoder's own reason.
void SoundFilesTest::refusedFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = game_->path(QStringLiteral("posun.wav"));
    if (kind == "empty")
        testing::writeFile(path, {});
    else if (kind == "garbage")
        testing::writeFile(path, garbage());
    else if (kind == "cut") {
        QVERIFY(writeSoundFile(game_->path("whole.wav"), tone(440, 0.2)));
        testing::writeFile(path, readWholeFile(game_->path("whole.wav")).left(30));
    } else if (kind == "folder")
        QVERIFY(QDir().mkdir(game_->path("posun.wav")));
    else if (kind == "fifo")
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0666) == 0);
    else if (kind == "flac")
        QVERIFY(writeSoundFile(path, tone(440, 0.2), SF_FORMAT_FLAC | SF_FORMAT_PCM_16));

    // What is not a regular file is not opened at all: a FIFO would block.
    QCOMPARE(playError(path), reason.isEmpty() ? QStringLiteral("Cannot open file %1").arg(path)
                                               : QStringLiteral("Cannot play %1: %2").arg(path, reason));
}

void SoundFilesTest::decodesWholeFileTo16Bit_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("16-bit") << int(SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 0;
    QTest::newRow("8-bit") << int(SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 256;
    QTest::newRow("24-bit extensible") << int(SF_FORMAT_WAVEX | SF_FORMAT_PCM_24) << 0;
    QTest::newRow("float") << int(SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 1;
    QTest::newRow("A-law") << int(SF_FORMAT_WAV | SF_FORMAT_ALAW) << 1024;
}

// Longer than one read chunk, so a decoder that stops early is caught.
void SoundFilesTest::decodesWholeFileTo16Bit()
{
    QFETCH(int, format);
    QFETCH(int, tolerance);
    const std::vector<qint16> original = tone(440, 1.3);
    const QString path = game_->path(QStringLiteral("sound.wav"));
    QVERIFY(writeSoundFile(path, original, format));

    const DecodedSound sound = decodeWavFile(path);

    QCOMPARE(sound.format.sampleRate(), soundtest::Rate);
    QCOMPARE(sound.format.channelCount(), 1);
    QCOMPARE(sound.format.sampleFormat(), QAudioFormat::Int16);
    QCOMPARE(sound.samples.size(), qsizetype(original.size() * sizeof(qint16)));
    const auto* decoded = reinterpret_cast<const qint16*>(sound.samples.constData());
    int worst = 0;
    for (std::size_t i = 0; i < original.size(); ++i)
        worst = std::max(worst, std::abs(decoded[i] - original[i]));
    QVERIFY2(worst <= tolerance, qPrintable(QStringLiteral("off by %1").arg(worst)));
}

// A game in a folder named with a Latin-1 byte plays that folder's sound,
// not the one in the folder of the name Qt decodes it to.
void SoundFilesTest::soundInAFolderNamedInLatin1IsThatFolders()
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    const auto removeFolders = qScopeGuard([&] { testing::removeTreeNamed(root); });
    const QByteArray folder = root + "/hra\xe9";
    const QByteArray decoy = root + "/hra\xef\xbf\xbd";
    QVERIFY(::mkdir(folder.constData(), 0777) == 0 && ::mkdir(decoy.constData(), 0777) == 0);
    testing::writeFileNamed(folder + "/posun.wav", readWholeFile(SampleMoveSound));
    testing::writeFileNamed(decoy + "/posun.wav", garbage());

    const testing::ChildOutcome outcome = testing::runInChild({}, [&] {
        if (::chdir(folder.constData()) != 0)
            return QStringLiteral("cannot change into the folder");
        const QString error =
            testing::errorOf([] { decodeWavFile(fullPathInCurrentDirectory(QStringLiteral("posun.wav"))); });
        return error.isEmpty() ? QStringLiteral("decoded") : error;
    });
    QCOMPARE(outcome.text, QStringLiteral("decoded"));
}

void SoundFilesTest::setUpTestsOnlyTheMoveSound_data()
{
    QTest::addColumn<QString>("moveSound");
    QTest::addColumn<bool>("available");
    QTest::newRow("a WAV file") << "wav" << true;
    QTest::newRow("damaged, but readable") << "garbage" << true;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("a folder of that name") << "folder" << false;
    QTest::newRow("a FIFO of that name") << "fifo" << false;
}

// The set-up only checks that "posun.wav" can be read; without it the sound
// item and the setup window's "Zvuk" are off and greyed, and nothing is
// played or reported for the rest of the run.
void SoundFilesTest::setUpTestsOnlyTheMoveSound()
{
    QFETCH(QString, moveSound);
    QFETCH(bool, available);
    const QString movePath = game_->path(QStringLiteral("posun.wav"));
    if (moveSound == "wav")
        QVERIFY(QFile::copy(SampleMoveSound, movePath));
    else if (moveSound == "garbage")
        testing::writeFile(movePath, garbage());
    else if (moveSound == "folder")
        QVERIFY(QDir().mkdir(game_->path("posun.wav")));
    else if (moveSound == "fifo")
        QVERIFY(::mkfifo(QFile::encodeName(movePath).constData(), 0666) == 0);
    // A damaged applause: any attempt to play it would be reported.
    game_->writeFile(QStringLiteral("Finish.wav"), garbage());

    QVERIFY(game_->start());
    QCOMPARE(game_->mainWindow().soundAction()->isChecked(), available);
    QCOMPARE(game_->mainWindow().soundAction()->isEnabled(), available);
    QCOMPARE(game_->soundBox()->isEnabled(), available);
    QVERIFY(game_->soundBox()->isChecked());  // only greyed, as designed

    if (!available) {
        game_->shuffle("0");
        game_->session().clickTile(8);  // a move
        game_->session().clickTile(8);  // and back: the picture is whole
        QCOMPARE(game_->session().game().gameActive, false);
        QCOMPARE(game_->errors, QStringList());
        QCOMPARE(game_->scoreList()->count(), 12);  // the 11 default entries and the win
        QCOMPARE(game_->scoreList()->item(0)->text(), QStringLiteral("0002 - TOLVAN"));
    }
}

// Each move's failing sound is reported, the move counts, and its completion
// check runs at once: the winning move is noticed and recorded.
void SoundFilesTest::damagedMoveSoundIsReportedAndTheMoveStillChecked()
{
    const QString movePath = game_->path(QStringLiteral("posun.wav"));
    const QString finishPath = game_->path(QStringLiteral("Finish.wav"));
    testing::writeFile(movePath, garbage());
    QVERIFY(game_->start());
    QVERIFY(game_->mainWindow().soundAction()->isChecked());
    game_->shuffle("0");
    QCOMPARE(game_->session().game().gameActive, true);
    const QString moveError = QStringLiteral("Cannot play %1: Format not recognised.").arg(movePath);

    game_->session().clickTile(8);  // tile 8 slides right into the gap
    QCOMPARE(game_->errors, QStringList{moveError});
    QCOMPARE(game_->session().game().moveCount, 1);
    QCOMPARE(game_->moveCounter()->text(), QStringLiteral("1"));
    QCOMPARE(game_->tile(8)->x(), game_->tile(7)->x() + 2 * 102);
    QVERIFY(!game_->indicator(8)->isChecked());
    QVERIFY(!game_->indicator(9)->isChecked());
    QCOMPARE(game_->progressBar()->value(), 7);

    game_->session().clickTile(8);  // and back: this move completes the picture
    QCOMPARE(game_->errors.size(), 3);
    QCOMPARE(game_->errors[1], moveError);
    QCOMPARE(game_->errors[2],
             QStringLiteral("Cannot play %1: System error : No such file or directory.").arg(finishPath));
    QCOMPARE(game_->session().game().gameActive, false);
    QCOMPARE(game_->progressBar()->value(), 9);
    for (int n = 1; n <= 9; ++n)
        QVERIFY(game_->indicator(n)->isChecked());
    QVERIFY(!game_->tile(9)->isHidden());
    QCOMPARE(game_->moveCounter()->text(), QStringLiteral("0002"));
    QCOMPARE(game_->scoreList()->count(), 12);  // the 11 default entries and the win
    QCOMPARE(game_->scoreList()->item(0)->text(), QStringLiteral("0002 - TOLVAN"));
}

void SoundFilesTest::missingApplauseStillRecordsTheWin_data()
{
    QTest::addColumn<bool>("soundOn");
    QTest::newRow("sound on") << true;
    QTest::newRow("sound off") << false;
}

// A shuffle of no steps leaves the picture whole: the first click on a tile
// that cannot move wins with 0 moves, so no move sound plays.
void SoundFilesTest::missingApplauseStillRecordsTheWin()
{
    QFETCH(bool, soundOn);
    QVERIFY(QFile::copy(SampleMoveSound, game_->path(QStringLiteral("posun.wav"))));
    QVERIFY(game_->start());
    game_->session().settings().setSound(soundOn);
    game_->shuffle("0");
    QCOMPARE(game_->session().game().gameActive, true);

    game_->session().clickTile(1);

    const QStringList expected = soundOn
        ? QStringList{QStringLiteral("Cannot play %1: System error : No such file or directory.")
                          .arg(game_->path("Finish.wav"))}
        : QStringList{};
    QCOMPARE(game_->errors, expected);
    QCOMPARE(game_->session().game().gameActive, false);
    QCOMPARE(game_->moveCounter()->text(), QStringLiteral("0000"));
    QCOMPARE(game_->scoreList()->count(), 12);  // the 11 default entries and the win
    QCOMPARE(game_->scoreList()->item(0)->text(), QStringLiteral("0000 - TOLVAN"));
}

// A good file with nowhere to play it is refused with a clear reason; the
// move itself stands and is checked.
void SoundFilesTest::noAudioOutputIsReported()
{
    QVERIFY(QFile::copy(SampleMoveSound, game_->path(QStringLiteral("posun.wav"))));
    QVERIFY(game_->start());
    game_->shuffle("0");
    QCOMPARE(game_->session().game().gameActive, true);

    game_->session().clickTile(6);  // tile 6 slides down into the gap

    QCOMPARE(game_->errors, QStringList{QStringLiteral("Cannot play %1: No audio output device is available.")
                                      .arg(game_->path("posun.wav"))});
    QCOMPARE(game_->moveCounter()->text(), QStringLiteral("1"));
    QVERIFY(!game_->indicator(6)->isChecked());
    QCOMPARE(game_->progressBar()->value(), 7);
}

QTEST_MAIN(SoundFilesTest)
#include "test_sound_files.moc"
