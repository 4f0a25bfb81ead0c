// "Dlazko.txt" as the instructions window reads it, from a file in the
// current folder into the window's memo.
#include "FuzzCheck.h"
#include "Navod.h"
#include "TextFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

using namespace dlazko;

namespace {
QApplication* application = nullptr;
QTemporaryDir* folder = nullptr;
TForm3* window = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    folder = new QTemporaryDir;
    if (!folder->isValid() || !QDir::setCurrent(folder->path()))
        std::abort();
    window = new TForm3;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(QStringLiteral("Dlazko.txt"));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    window->loadInstructions();

    // The memo holds the file's lines, one paragraph each, a long line cut
    // into pieces (an empty file leaves one empty paragraph); its plain text
    // shows no-break spaces as spaces.
    const QStringList lines = splitTextLines(decodeWindows1250(bytes));
    const QStringList shown = TForm3::shownLines(lines);
    qsizetype pieces = 0;
    for (const QString& line : lines)
        pieces += std::max<qsizetype>(1, (line.size() + TForm3::LongestShownLine - 1) / TForm3::LongestShownLine);
    FUZZ_CHECK(shown.size() == pieces);
    FUZZ_CHECK(shown.join(QString()) == lines.join(QString()));
    FUZZ_CHECK(window->Memo1->blockCount() == std::max<qsizetype>(1, shown.size()));
    QString expected = shown.join(u'\n');
    expected.replace(QChar::Nbsp, u' ');
    FUZZ_CHECK(window->Memo1->toPlainText() == expected);
    return 0;
}
