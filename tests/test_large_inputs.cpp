// Large and hostile files where the game meets its user's files: each ends in
// the error dialog or a sane result, never a crash or a hang (CTest's time
// limit stands guard), and nothing the user saved is lost. The inputs are
// made here, at run time. Each case has a limit on the processor time it
// uses, so work that grows with the square of the input fails it.
#include "WindowsFixture.h"

#include "CodePage.h"
#include "Failure.h"
#include "ScoreFile.h"
#include "SettingsFile.h"
#include "SoundDecoder.h"
#include "SoundFiles.h"
#include "TextLines.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <ctime>
#include <random>

using namespace dlazko;

namespace {

constexpr qsizetype MiB = 1024 * 1024;

// Every case takes a second or two of processor time at most, also under
// the sanitizers; work that grows with the square of the input's size takes
// many minutes on these inputs. The limit counts processor time, which other
// programs on a loaded machine do not add to, and stands far above the first.
constexpr qint64 TimeLimitMs = 30'000;

// The processor time this process has used, in milliseconds.
qint64 processorMs()
{
    return qint64(std::clock()) * 1000 / CLOCKS_PER_SEC;
}

// The process's resident memory from /proc, in MiB: now, and at its peak
// since the peak was last reset.
qint64 residentMiB(const char* field)
{
    const QByteArray status = testing::readFile(QStringLiteral("/proc/self/status"));
    const qsizetype at = status.indexOf(field);
    return at < 0 ? -1 : status.mid(at + qstrlen(field)).trimmed().split(' ').first().toLongLong() / 1024;
}

void resetPeakResident()
{
    testing::writeFile(QStringLiteral("/proc/self/clear_refs"), "5");
}

// A complete baseline JPEG of side x side grey pixels. Every 8 x 8 block is
// coded in two bits (one-symbol Huffman tables: DC difference 0, then end of
// block), so even 20000 x 20000 pixels take only 1.5 MB.
QByteArray greyJpeg(int side)
{
    QByteArray jpeg("\xFF\xD8", 2);
    const auto segment = [&jpeg](char marker, const QByteArray& body) {
        const int length = int(body.size()) + 2;
        jpeg.append('\xFF').append(marker).append(char(length >> 8)).append(char(length & 0xFF)).append(body);
    };
    segment('\xDB', QByteArray(1, 0) + QByteArray(64, 1));
    const QByteArray sideBytes = QByteArray(1, char(side >> 8)) + char(side & 0xFF);
    segment('\xC0', QByteArray(1, 8) + sideBytes + sideBytes + QByteArray("\x01\x01\x11\x00", 4));
    QByteArray oneSymbol(17, 0);
    oneSymbol[0] = 1;  // one code of length 1 ...
    segment('\xC4', QByteArray(1, 0x00) + oneSymbol);  // ... for DC difference category 0
    segment('\xC4', QByteArray(1, 0x10) + oneSymbol);  // ... and for the AC end of block
    segment('\xDA', QByteArray("\x01\x01\x00\x00\x3F\x00", 6));
    const qint64 blocks = qint64((side + 7) / 8) * ((side + 7) / 8);
    jpeg.append(QByteArray((blocks * 2 + 7) / 8, 0));
    jpeg.append("\xFF\xD9", 2);
    return jpeg;
}

}  // namespace

class LargeInputsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void hugeScoreFile_data();
    void hugeScoreFile();
    void settingsFileOfOneHugeLine_data();
    void settingsFileOfOneHugeLine();
    void hugePictureIsRefused_data();
    void hugePictureIsRefused();
    void largePictureIsDecodedOnce();
    void largeInstructions_data();
    void largeInstructions();
    void wavClaimingMoreThanItHolds_data();
    void wavClaimingMoreThanItHolds();
    void soundFileAboveTheLimit_data();
    void soundFileAboveTheLimit();

private:
    qint64 startedMs_ = 0;
};

void LargeInputsTest::init()
{
    startedMs_ = processorMs();
}

void LargeInputsTest::cleanup()
{
    const qint64 used = processorMs() - startedMs_;
    QVERIFY2(used < TimeLimitMs,
             qPrintable(QStringLiteral("%1 ms of processor time, more than the limit of %2 ms").arg(used).arg(TimeLimitMs)));
}

void LargeInputsTest::hugeScoreFile_data()
{
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("5 MB of entries in no order") << false;
    QTest::newRow("5 MB in one line") << true;
}

// Shown sorted, best first; the file stays as it was until the next result,
// which keeps the 14 best of all.
void LargeInputsTest::hugeScoreFile()
{
    QFETCH(bool, oneLine);
    WindowsFixture game(WindowsFixture::Start::Later);
    QStringList entries;
    QByteArray bytes;
    if (oneLine) {
        bytes = "0077 - " + QByteArray(5 * MiB, 'x');
        entries << QString::fromLatin1(bytes);
    } else {
        std::mt19937 random(7);
        while (bytes.size() < 5 * MiB) {
            const QByteArray entry = QByteArray::number(1000 + random() % 9000) + " - Hr\xE1\xE8 "
                                     + QByteArray::number(random() % 100000);
            bytes += entry + "\r\n";
            if (entries.size() < 2000)
                entries << decodeWindows1250(entry);
        }
    }
    game.writeFile(ScoreFileName, bytes);

    QVERIFY(game.start());
    QVERIFY(game.errors.isEmpty());
    const QListWidget* list = game.scoreList();
    QVERIFY(list->count() >= 1);
    QCOMPARE(game.readFile(ScoreFileName), bytes);
    if (oneLine) {
        // Shown cut short: laid out whole, it took a minute at each repaint.
        QCOMPARE(list->count(), 1);
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("0077 - xxx")));
        QVERIFY(list->item(0)->text().size() <= 1000);
    } else {
        // The best entry of the file stands first, and the list is sorted.
        const QStringList sorted = [&] {
            QStringList all = splitTextLines(decodeWindows1250(bytes));
            std::sort(all.begin(), all.end());
            return all;
        }();
        QCOMPARE(list->item(0)->text(), sorted.first());
        for (int i = 1; i < std::min(list->count(), 100); ++i)
            QVERIFY(list->item(i - 1)->text() <= list->item(i)->text());
    }

    game.session().scores().record("0025 - Hráč");
    QVERIFY(game.errors.isEmpty());
    const QStringList kept = splitTextLines(decodeWindows1250(game.readFile(ScoreFileName)));
    QCOMPARE(kept.first(), QStringLiteral("0025 - Hráč"));
    QCOMPARE(kept.size(), oneLine ? 2 : ScoreTableSize);
    QCOMPARE(game.scoreList()->count(), kept.size());
}

void LargeInputsTest::settingsFileOfOneHugeLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("error");
    QTest::newRow("the name") << 1 << "";
    QTest::newRow("the picture path") << 2 << "";
    QTest::newRow("the shuffle count") << 3 << "";
    QTest::newRow("the colour") << 8 << "Invalid numeric input.";
}

// A 10 MB line, of digits where a number belongs, of letters elsewhere.
void LargeInputsTest::settingsFileOfOneHugeLine()
{
    QFETCH(int, line);
    QFETCH(QString, error);
    WindowsFixture game(WindowsFixture::Start::Later);
    QStringList lines{"TOLVAN", "TOLVAN", "100", "345", "128", "197", "208", "0", "0", "1"};
    const bool number = line >= 3;
    lines[line - 1] = QString(10 * MiB, number ? u'9' : u'a');
    const QByteArray bytes = encodeWindows1250(joinTextLines(lines));
    game.writeFile(SettingsFileName, bytes);

    QCOMPARE(game.start(), error.isEmpty());
    QCOMPARE(game.errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(game.readFile(SettingsFileName), bytes);
    if (line == 1)
        QVERIFY(game.playerNameField()->text().startsWith(QStringLiteral("aaaa")));
    if (line == 3)
        QCOMPARE(game.shuffleCountField()->value(), 10000);

    // "Konec" writes the ten lines from what the game holds.
    game.errors.clear();
    game.mainWindow().exitAction()->trigger();
    QVERIFY(game.errors.isEmpty());
    QCOMPARE(splitTextLines(decodeWindows1250(game.readFile(SettingsFileName))).size(), SettingsLineCount);
}

void LargeInputsTest::hugePictureIsRefused_data()
{
    QTest::addColumn<bool>("fromSettings");
    QTest::newRow("named by the settings file") << true;
    QTest::newRow("chosen from the menu") << false;
}

// 20000 x 20000 pixels would take 1.6 GB decoded: refused before decoding,
// with a clear message, and the board keeps its picture.
void LargeInputsTest::hugePictureIsRefused()
{
    QFETCH(bool, fromSettings);
    WindowsFixture game(WindowsFixture::Start::Later);
    const QString picture = game.path(QStringLiteral("huge.jpg"));
    testing::writeFile(picture, greyJpeg(20000));
    if (fromSettings) {
        const QStringList lines{"TOLVAN", picture, "100", "345", "128", "197", "208", "0", "0", "1"};
        game.writeFile(SettingsFileName, encodeWindows1250(joinTextLines(lines)));
    }

    resetPeakResident();
    const qint64 before = residentMiB("VmRSS:");
    // The dialog adds no full stop after a closing parenthesis.
    const QString refused = QStringLiteral("Picture too large (20000 x 20000 pixels)");
    if (fromSettings) {
        QVERIFY(!game.start());
        QCOMPARE(game.errors, QStringList{refused});
    } else {
        QVERIFY(game.start());
        game.pictureAnswers.push_back(picture);
        game.mainWindow().pictureAction()->trigger();
        QCOMPARE(game.errors, QStringList{refused});
        QCOMPARE(game.picturePathField()->text(), QStringLiteral("TOLVAN"));
    }
    QVERIFY2(residentMiB("VmHWM:") - before < 64, "the picture was decoded after all");
    QCOMPARE(game.session().settings().picture().size(), QSize(300, 300));
    QCOMPARE(game.previewPicture()->pixmap().size(), QSize(300, 300));
}

// A large photo is decoded once; the preview shows a pixmap of it and each
// of the nine tiles its own part; it is not decoded and kept ten times.
void LargeInputsTest::largePictureIsDecodedOnce()
{
    WindowsFixture game;
    const QString picture = game.path(QStringLiteral("photo.jpg"));
    testing::writeFile(picture, greyJpeg(4000));  // 61 MiB decoded

    resetPeakResident();
    const qint64 before = residentMiB("VmRSS:");
    game.session().choosePicture(picture);
    QVERIFY(game.errors.isEmpty());
    const qint64 growth = residentMiB("VmHWM:") - before;
    QVERIFY2(growth < 3 * 61, qPrintable(QStringLiteral("peak grew by %1 MiB").arg(growth)));
    QCOMPARE(game.previewPicture()->pixmap().size(), QSize(4000, 4000));
    const QImage decoded = game.session().settings().picture();
    for (int n = 1; n <= 9; ++n) {
        const QPoint home(100 * ((n - 1) % 3), 100 * ((n - 1) / 3));
        QCOMPARE(game.tileImage(n)->grab().toImage().pixel(99, 99), decoded.pixel(home + QPoint(99, 99)));
    }
}

void LargeInputsTest::largeInstructions_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<qint64>("size");  // the line repeated, then 'w' up to this size
    QTest::addColumn<bool>("shown");
    QTest::newRow("one line at the size limit") << QByteArray("w") << 1 << MiB << true;
    QTest::newRow("10000 lines at the size limit") << QByteArray(100, 'w') + "\r\n" << 9999 << MiB << true;
    QTest::newRow("1 MiB of line ends") << QByteArray("\n") << int(MiB) << MiB << false;
    QTest::newRow("1.1 million lines in 64 MiB - 1") << QByteArray(59, 'w') + "\r\n" << 1'100'000 << 64 * MiB - 1 << false;
}

// A "Dlazko.txt" up to the instructions' limits shows whole, a long line in
// pieces (wrapped whole, one line of 1 MiB takes minutes to show); a larger
// one is refused before it is split into lines, the built-in text stays and
// the game starts. Either way memory grows by a few times the limit at most.
void LargeInputsTest::largeInstructions()
{
    QFETCH(QByteArray, line);
    QFETCH(int, repeats);
    QFETCH(qint64, size);
    QFETCH(bool, shown);
    WindowsFixture game(WindowsFixture::Start::Later);
    QByteArray file = line.repeated(repeats);
    file += QByteArray(size - file.size(), 'w');
    game.writeFile(QStringLiteral("Dlazko.txt"), file);
    const QString expected = shown ? QString::fromLatin1(file).remove(u'\r').remove(u'\n') : QString();
    file.clear();
    file.squeeze();

    resetPeakResident();
    const qint64 before = residentMiB("VmRSS:");
    QVERIFY(game.start());
    InstructionsWindow& instructions = game.instructionsWindow();
    instructions.show();
    QVERIFY(!instructions.grab().isNull());
    // The windows themselves take about 16 MiB the first time.
    const qint64 growth = residentMiB("VmHWM:") - before;
    QVERIFY2(growth < 64, qPrintable(QStringLiteral("peak grew by %1 MiB").arg(growth)));
    if (shown) {
        QVERIFY(game.errors.isEmpty());
        QCOMPARE(game.instructionsText()->toPlainText().remove(u'\n'), expected);
    } else {
        QCOMPARE(game.errors, QStringList{QStringLiteral("File too large: %1.").arg(game.path(QStringLiteral("Dlazko.txt")))});
        QCOMPARE(game.instructionsText()->toPlainText(), InstructionsWindow::builtinInstructions().join(u'\n'));
    }
}

void LargeInputsTest::wavClaimingMoreThanItHolds_data()
{
    QTest::addColumn<quint32>("claimed");
    QTest::newRow("100 MB claimed") << quint32(100 * MiB);
    QTest::newRow("4 GB claimed") << quint32(0xFFFFFFF0);
}

// The samples that are there, or the decoder's error; never an allocation
// of what the header claims, nor a wait for data that never comes.
void LargeInputsTest::wavClaimingMoreThanItHolds()
{
    QFETCH(quint32, claimed);
    WindowsFixture game(WindowsFixture::Start::Later);
    const QString path = game.path(QStringLiteral("posun.wav"));
    constexpr int SamplesThere = 2205;
    testing::writeFile(path, soundtest::wav(claimed, SamplesThere));

    resetPeakResident();
    const qint64 before = residentMiB("VmRSS:");
    try {
        const DecodedSound sound = decodeWavFile(path);
        QVERIFY(sound.samples.size() <= qsizetype(SamplesThere * sizeof(qint16)));
    } catch (const Failure& error) {
        QVERIFY(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Cannot play")));
    }
    QVERIFY(residentMiB("VmHWM:") - before < 16);
}

void LargeInputsTest::soundFileAboveTheLimit_data()
{
    QTest::addColumn<quint32>("sampleBytes");
    QTest::addColumn<bool>("refused");
    QTest::newRow("2 GiB") << quint32(0x7FFFFFC0) << true;
    QTest::newRow("one frame above the limit") << quint32(SoundSampleLimit + 2) << true;
    QTest::newRow("at the limit") << quint32(SoundSampleLimit) << false;
}

// A sound file of more samples than the limit is refused from its header,
// without reading or allocating them; one at the limit decodes whole.
void LargeInputsTest::soundFileAboveTheLimit()
{
    QFETCH(quint32, sampleBytes);
    QFETCH(bool, refused);
    WindowsFixture game(WindowsFixture::Start::Later);
    const QString path = game.path(QStringLiteral("posun.wav"));
    QVERIFY(soundtest::writeSparseSoundFile(path, sampleBytes));

    resetPeakResident();
    const qint64 before = residentMiB("VmRSS:");
    QString error;
    qsizetype decoded = 0;
    try {
        decoded = decodeWavFile(path).samples.size();
    } catch (const SoundTooLong& tooLong) {
        error = QString::fromUtf8(tooLong.what());
    }
    const qint64 growth = residentMiB("VmHWM:") - before;

    if (refused) {
        QCOMPARE(error, QStringLiteral("Cannot play %1: The sound is too long: it holds more than 10 MiB of samples")
                            .arg(path));
        QVERIFY2(growth < 4, qPrintable(QStringLiteral("peak grew by %1 MiB").arg(growth)));
    } else {
        QCOMPARE(error, QString());
        QCOMPARE(decoded, qsizetype(sampleBytes));
    }
}

QTEST_MAIN(LargeInputsTest)
#include "test_large_inputs.moc"
