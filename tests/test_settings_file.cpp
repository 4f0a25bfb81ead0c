// The settings file on byte strings, and its writing against a file system
// that refuses.
#include "CodePage.h"
#include "Failure.h"
#include "RegularFile.h"
#include "SettingsFile.h"

#include "ChildProcess.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace dlazko;

Q_DECLARE_METATYPE(dlazko::Settings)

namespace {

constexpr qint32 Int32Min = std::numeric_limits<qint32>::min();
constexpr qint32 Int32Max = std::numeric_limits<qint32>::max();

QByteArray fileOf(const QList<QByteArray>& lines, const QByteArray& lineEnd = "\r\n")
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + lineEnd;
    return bytes;
}

// The ten values as a caller would apply them, flags as "1" or "0".
QStringList valuesOf(const Settings& s)
{
    return {s.playerName,
            s.picturePath,
            QString::number(s.shuffleCount),
            QString::number(s.mainLeft),
            QString::number(s.mainTop),
            QString::number(s.previewLeft),
            QString::number(s.previewTop),
            QString::number(s.backgroundColour),
            s.sound ? QStringLiteral("1") : QStringLiteral("0"),
            s.preview ? QStringLiteral("1") : QStringLiteral("0")};
}

// "Hráč" in Windows-1250.
const QByteArray CzechName("Hr\xE1\xE8");
const QList<QByteArray> SampleLines{CzechName, "/home/hrac/kytka.jpg", "250", "10", "20", "30", "40", "16711680", "1", "0"};
const QStringList SampleValues{QStringLiteral("Hráč"), "/home/hrac/kytka.jpg", "250", "10", "20", "30", "40", "16711680", "1", "0"};
const QStringList Empty{"", "", "0", "0", "0", "0", "0", "0", "0", "0"};

QList<QByteArray> withLine(QList<QByteArray> lines, SettingsLine line, const QByteArray& text)
{
    lines[static_cast<int>(line) - 1] = text;
    return lines;
}

Settings designValues()
{
    Settings s;
    s.playerName = QStringLiteral("TOLVAN");
    s.picturePath = QStringLiteral("TOLVAN");
    s.shuffleCount = 100;
    s.mainLeft = 345;
    s.mainTop = 128;
    s.previewLeft = 197;
    s.previewTop = 208;
    s.backgroundColour = 0;
    s.sound = true;
    s.preview = true;
    return s;
}

enum class Refusal { ReadOnlyFile, ReadOnlyFolder, FileSizeLimit, FullFileSystem };

}  // namespace

Q_DECLARE_METATYPE(Refusal)

class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    // Whole files: line ends, short and long files, the colour line's
    // reading across lines, and where a bad colour stops the reading.
    void parseFile_data();
    void parseFile();
    // The colour word must be a number in full; a bad one stops after line 7.
    void colourWord_data();
    void colourWord();
    // The other number lines never fail and keep their sign.
    void lenientNumber_data();
    void lenientNumber();
    void format_data();
    void format();
    // What was read is written back byte for byte.
    void roundTrip_data();
    void roundTrip();
    void readGivesNothingWithoutAFile();
    void foreignCharactersKeepEveryLine();
    void plainTextConvertsAsTheCodePageDoes();
    void writeReplacesTheFileAndReadsBack();
    // A refused write reports the runtime's text and leaves the old file whole.
    void refusedWrite_data();
    void refusedWrite();
};

void TestSettingsFile::parseFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("linesRead");
    QTest::addColumn<QString>("error");

    const QString invalid = QStringLiteral("Invalid numeric input");
    auto sample = [](int index, const QString& value) {
        QStringList values = SampleValues;
        values[index] = value;
        return values;
    };

    QTest::newRow("CR LF") << fileOf(SampleLines) << SampleValues << 10 << QString();
    QTest::newRow("LF alone ends a line") << fileOf(SampleLines, "\n") << SampleValues << 10 << QString();
    QTest::newRow("CR alone ends a line") << fileOf(SampleLines, "\r") << SampleValues << 10 << QString();
    QTest::newRow("no line end after the last line")
        << fileOf(SampleLines).chopped(2) << SampleValues << 10 << QString();
    QTest::newRow("lines after the tenth are ignored")
        << fileOf(SampleLines + QList<QByteArray>{"12abc", "7"}) << SampleValues << 10 << QString();
    QTest::newRow("empty file") << QByteArray() << Empty << 10 << QString();

    QStringList twoLines = Empty;
    twoLines[0] = QStringLiteral("Hráč");
    twoLines[1] = QStringLiteral("TOLVAN");
    QTest::newRow("only two lines") << fileOf({CzechName, "TOLVAN"}) << twoLines << 10 << QString();

    QStringList emptyColour = SampleValues;
    emptyColour[7] = "65280";
    emptyColour[8] = "1";
    emptyColour[9] = "0";
    QTest::newRow("empty line 8 takes line 9's number")
        << fileOf(withLine(withLine(withLine(SampleLines, SettingsLine::BackgroundColour, ""), SettingsLine::Sound,
                                    "65280"),
                           SettingsLine::Preview, "1"))
        << emptyColour << 10 << QString();

    QStringList stopped = SampleValues;
    stopped[7] = "0";
    stopped[8] = "0";
    stopped[9] = "0";
    QTest::newRow("12abc stops after line 7")
        << fileOf(withLine(withLine(SampleLines, SettingsLine::BackgroundColour, "12abc"), SettingsLine::Preview, "1"))
        << stopped << 7 << invalid;
    QTest::newRow("12 abc reads 12 and goes on at the next line")
        << fileOf(withLine(SampleLines, SettingsLine::BackgroundColour, "12 abc")) << sample(7, "12") << 10
        << QString();
    QTest::newRow("tabs and spaces before the colour")
        << fileOf(withLine(SampleLines, SettingsLine::BackgroundColour, "\t  77\tx")) << sample(7, "77") << 10
        << QString();

    QStringList cut = Empty;
    cut[0] = QStringLiteral("Hráč");
    cut[1] = QStringLiteral("/home/hrac");
    QTest::newRow("Ctrl+Z ends the file")
        << fileOf(withLine(SampleLines, SettingsLine::PicturePath, "/home/hrac\x1a/kytka.jpg")) << cut << 10
        << QString();
    QStringList cutBeforeColour = SampleValues;
    cutBeforeColour[7] = "0";
    cutBeforeColour[8] = "0";
    cutBeforeColour[9] = "0";
    QTest::newRow("end of file before the colour reads 0 without error")
        << fileOf(withLine(SampleLines, SettingsLine::BackgroundColour, " \x1a" "12abc")) << cutBeforeColour << 10
        << QString();

    QStringList flags = sample(8, "1");
    flags[9] = "0";
    QTest::newRow("any non-zero flag is on, text is off")
        << fileOf(withLine(withLine(SampleLines, SettingsLine::Sound, "2"), SettingsLine::Preview, "yes")) << flags
        << 10 << QString();
}

void TestSettingsFile::parseFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, values);
    QFETCH(int, linesRead);
    QFETCH(QString, error);

    const SettingsReading reading = parseSettings(bytes);
    QCOMPARE(valuesOf(reading.values), values);
    QCOMPARE(reading.linesRead, linesRead);
    QCOMPARE(testing::errorOf([&] { reading.requireAllLines(); }), error);
    QCOMPARE(reading.has(SettingsLine::PreviewTop), true);
    QCOMPARE(reading.has(SettingsLine::BackgroundColour), linesRead == 10);
}

void TestSettingsFile::colourWord_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("colour");

    QTest::newRow("decimal") << QByteArray("16711680") << true << 16711680;
    QTest::newRow("plus") << QByteArray("+5") << true << 5;
    QTest::newRow("minus") << QByteArray("-5") << true << -5;
    QTest::newRow("leading zeros") << QByteArray("007") << true << 7;
    QTest::newRow("largest") << QByteArray("2147483647") << true << Int32Max;
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << Int32Min;
    QTest::newRow("hex") << QByteArray("$FF") << true << 255;
    QTest::newRow("hex lower case") << QByteArray("$ff00") << true << 65280;
    QTest::newRow("hex all bits is -1") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("hex leading zeros") << QByteArray("$0000000FF") << true << 255;
    QTest::newRow("12abc") << QByteArray("12abc") << false << 0;
    QTest::newRow("above 32 bits") << QByteArray("2147483648") << false << 0;
    QTest::newRow("below 32 bits") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("huge") << QByteArray("99999999999999999999") << false << 0;
    QTest::newRow("hex above 32 bits") << QByteArray("$100000000") << false << 0;
    QTest::newRow("sign alone") << QByteArray("-") << false << 0;
    QTest::newRow("dollar alone") << QByteArray("$") << false << 0;
    QTest::newRow("signed hex") << QByteArray("-$FF") << false << 0;
    QTest::newRow("not a hex digit") << QByteArray("$FG") << false << 0;
    QTest::newRow("fraction") << QByteArray("1.5") << false << 0;
    QTest::newRow("C hex") << QByteArray("0x10") << false << 0;
}

void TestSettingsFile::colourWord()
{
    QFETCH(QByteArray, word);
    QFETCH(bool, valid);
    QFETCH(int, colour);

    const SettingsReading reading = parseSettings(fileOf(
        withLine(withLine(SampleLines, SettingsLine::BackgroundColour, word), SettingsLine::Preview, "1")));
    QCOMPARE(reading.values.backgroundColour, colour);
    QCOMPARE(reading.linesRead, valid ? 10 : 7);
    QCOMPARE(testing::errorOf([&] { reading.requireAllLines(); }),
             valid ? QString() : QStringLiteral("Invalid numeric input"));
    // Lines 9 and 10 are read only when the colour was.
    QCOMPARE(reading.values.sound, valid);
    QCOMPARE(reading.values.preview, valid);
    QCOMPARE(reading.values.previewTop, 40);
}

void TestSettingsFile::lenientNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("digits") << QByteArray("150") << 150;
    QTest::newRow("leading spaces") << QByteArray("   150") << 150;
    QTest::newRow("trailing text") << QByteArray("150px") << 150;
    QTest::newRow("no digits") << QByteArray("vlevo") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("negative keeps its sign") << QByteArray("-40") << -40;
    QTest::newRow("plus") << QByteArray("+40") << 40;
    QTest::newRow("sign without digits") << QByteArray("- 5") << 0;
    QTest::newRow("hex") << QByteArray("$FF") << 255;
    QTest::newRow("negative hex") << QByteArray("-$10") << -16;
    QTest::newRow("hex all bits is -1") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("huge saturates") << QByteArray("99999999999999999999") << Int32Max;
    QTest::newRow("huge negative saturates") << QByteArray("-99999999999999999999") << Int32Min;
    QTest::newRow("just above 32 bits saturates") << QByteArray("2147483648") << Int32Max;
    QTest::newRow("smallest") << QByteArray("-2147483648") << Int32Min;
    QTest::newRow("huge hex saturates to all bits") << QByteArray("$123456789") << -1;
}

void TestSettingsFile::lenientNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);

    const SettingsReading reading = parseSettings(fileOf(withLine(SampleLines, SettingsLine::MainLeft, text)));
    QCOMPARE(reading.values.mainLeft, value);
    QCOMPARE(reading.values.mainTop, 20);
    QCOMPARE(reading.linesRead, 10);
    QCOMPARE(testing::errorOf([&] { reading.requireAllLines(); }), QString());
}

void TestSettingsFile::format_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("design values") << designValues()
                                   << QByteArray("TOLVAN\r\nTOLVAN\r\n100\r\n345\r\n128\r\n197\r\n208\r\n0\r\n1\r\n1\r\n");

    Settings czech;
    czech.playerName = QStringLiteral("Hráč");
    czech.picturePath = QStringLiteral("/home/hrac/obrázky/žlutý kůň.bmp");
    czech.shuffleCount = 10000;
    czech.mainLeft = -50;
    czech.mainTop = -7;
    czech.previewLeft = Int32Min;
    czech.previewTop = Int32Max;
    czech.backgroundColour = -1;
    QTest::newRow("Czech text, negatives, flags off")
        << czech
        << QByteArray("Hr\xE1\xE8\r\n/home/hrac/obr\xE1zky/\x9elut\xfd k\xf9\xf2.bmp\r\n10000\r\n-50\r\n-7\r\n"
                      "-2147483648\r\n2147483647\r\n-1\r\n0\r\n0\r\n");

    // Characters the code page lacks become "?", never Ctrl+Z, which would
    // end the file there.
    Settings foreign = designValues();
    foreign.playerName = QStringLiteral("Muñoz Жук \U0001F600 \x1a");
    foreign.picturePath = QStringLiteral("/tmp/Ñandú/ø.bmp");
    foreign.backgroundColour = -2147483633;
    QTest::newRow("characters outside the code page")
        << foreign
        << QByteArray("Mu?oz ??? ? ?\r\n/tmp/?and\xFA/?.bmp\r\n100\r\n345\r\n128\r\n197\r\n208\r\n"
                      "-2147483633\r\n1\r\n1\r\n");
}

void TestSettingsFile::format()
{
    QFETCH(Settings, settings);
    QFETCH(QByteArray, bytes);

    QCOMPARE(formatSettings(settings), bytes);
}

void TestSettingsFile::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("Czech name") << fileOf(SampleLines);
    QTest::newRow("design values") << formatSettings(designValues());
    QTest::newRow("negative positions")
        << fileOf({"TOLVAN", "TOLVAN", "100", "-50", "-7", "-1200", "-1", "-16777216", "0", "1"});
}

void TestSettingsFile::roundTrip()
{
    QFETCH(QByteArray, bytes);

    const SettingsReading reading = parseSettings(bytes);
    QCOMPARE(reading.linesRead, 10);
    QCOMPARE(formatSettings(reading.values), bytes);
}

void TestSettingsFile::readGivesNothingWithoutAFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!readSettingsFile(dir.filePath(QStringLiteral("Dlazko.ini"))));
    QVERIFY(!readSettingsFile(dir.path()));
    QVERIFY(!readSettingsFile(QString()));
}

// Names and paths with characters the code page lacks: every line reads
// back, each such character as "?".
void TestSettingsFile::foreignCharactersKeepEveryLine()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Dlazko.ini"));
    Settings settings = designValues();
    settings.playerName = QStringLiteral("Muñoz");
    settings.picturePath = QStringLiteral("/home/ørjan/Фото.bmp");
    settings.shuffleCount = 250;
    settings.backgroundColour = 255;
    settings.sound = false;
    writeSettingsFile(path, settings);

    const std::optional<SettingsReading> reading = readSettingsFile(path);
    QVERIFY(reading);
    QCOMPARE(reading->linesRead, SettingsLineCount);
    QCOMPARE(valuesOf(reading->values), QStringList({"Mu?oz", "/home/?rjan/????.bmp", "250", "345", "128", "197",
                                                     "208", "255", "0", "1"}));
}

// Text below 0x80 is converted without the code page's own converter: every
// byte and character must come out as that converter gives it, alone and
// beside characters above it.
void TestSettingsFile::plainTextConvertsAsTheCodePageDoes()
{
    for (int value = 0; value < 256; ++value) {
        const QByteArray bytes(1, char(value));
        for (const QByteArray& text : {bytes, "Jan " + bytes + " \xe8\xed\xf2"}) {
            QStringDecoder codePage("windows-1250");
            QCOMPARE(decodeWindows1250(text), codePage.decode(text));
        }
    }
    for (char16_t value = 0; value < 0x180; ++value) {
        const QString character(QChar{value});
        for (const QString& text : {character, QStringLiteral("Jan ") + character + QStringLiteral(" Čížek")}) {
            QStringEncoder codePage("windows-1250");
            QCOMPARE(encodeWindows1250(text), QByteArray(codePage.encode(text)).replace('\x1a', '?'));
        }
    }
}

void TestSettingsFile::writeReplacesTheFileAndReadsBack()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Dlazko.ini"));
    testing::writeFile(path, QByteArray(500, 'x'));

    Settings settings = designValues();
    settings.playerName = QStringLiteral("Hráč");
    settings.mainLeft = -50;
    writeSettingsFile(path, settings);

    QCOMPARE(readWholeFile(path), formatSettings(settings));
    const std::optional<SettingsReading> reading = readSettingsFile(path);
    QVERIFY(reading);
    QCOMPARE(valuesOf(reading->values), valuesOf(settings));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Dlazko.ini")});
}

void TestSettingsFile::refusedWrite_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("message");

    QTest::newRow("read-only file") << Refusal::ReadOnlyFile << QStringLiteral("File access denied");
    QTest::newRow("read-only folder") << Refusal::ReadOnlyFolder << QStringLiteral("File access denied");
    QTest::newRow("file size limit") << Refusal::FileSizeLimit << QStringLiteral("Disk full");
    QTest::newRow("full file system") << Refusal::FullFileSystem << QStringLiteral("Disk full");
}

// The write runs in a child process: root ignores permission bits, so the
// child drops to an unprivileged user, and limits or mounts stay in the child.
// The child reports the error text, whether the old file is unchanged and
// which files the folder holds; the test is skipped when the set-up is not
// possible here.
void TestSettingsFile::refusedWrite()
{
    QFETCH(Refusal, refusal);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Dlazko.ini"));
    const QByteArray oldBytes = formatSettings(designValues());
    Settings settings = designValues();
    settings.playerName = QStringLiteral("Někdo jiný s dlouhým jménem");
    const bool readOnly = refusal == Refusal::ReadOnlyFile || refusal == Refusal::ReadOnlyFolder;

    testing::ChildConditions conditions;
    if (refusal == Refusal::FullFileSystem)
        conditions.smallFileSystem = dir.path();
    // The old file is written in the child, on the small file system where there is one.
    conditions.prepare = [&] {
        QFile old(path);
        if (!old.open(QIODevice::WriteOnly) || old.write(oldBytes) != oldBytes.size() || !old.flush())
            throw std::runtime_error("cannot write the old file");
        old.close();

        if (refusal == Refusal::FullFileSystem) {
            const int filler = ::open(QFile::encodeName(dir.filePath("filler")).constData(), O_WRONLY | O_CREAT, 0644);
            const QByteArray block(4096, 'f');
            while (::write(filler, block.constData(), size_t(block.size())) > 0) {
            }
            while (::write(filler, "f", 1) > 0) {
            }
            ::close(filler);
        }
        if (readOnly) {
            const QByteArray folder = QFile::encodeName(dir.path());
            const QByteArray file = QFile::encodeName(path);
            const bool readOnlyFile = refusal == Refusal::ReadOnlyFile;
            if (::chmod(file.constData(), readOnlyFile ? 0444 : 0644) != 0
                || ::chmod(folder.constData(), readOnlyFile ? 0777 : 0555) != 0)
                throw std::runtime_error("cannot set permissions");
            // The unprivileged user owns the file, so only the mode bits refuse.
            if (::geteuid() == 0 && ::chown(file.constData(), testing::Nobody, testing::Nobody) != 0)
                throw std::runtime_error("cannot hand the file over");
        }
    };
    if (refusal == Refusal::FileSizeLimit)
        conditions.fileSizeLimit = 16;
    conditions.asNobody = readOnly;

    const testing::ChildOutcome outcome = testing::runInChild(conditions, [&] {
        QString error;
        try {
            writeSettingsFile(path, settings);
        } catch (const Failure& e) {
            error = QString::fromUtf8(e.what());
        }
        const bool unchanged = readWholeFile(path) == oldBytes;
        QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(QStringLiteral("filler"));
        return error + u'\n' + (unchanged ? "unchanged" : "changed") + u'\n' + files.join(u',');
    });
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);

    if (outcome.skipped)
        QSKIP("mounting a small file system is not allowed here");
    QCOMPARE(outcome.text, message + QStringLiteral("\nunchanged\nDlazko.ini"));
}

QTEST_APPLESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
