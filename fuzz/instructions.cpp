// "Dlazko.txt" as the instructions window reads it, from a file in the
// current folder into the window's text.
#include "CodePage.h"
#include "Failure.h"
#include "FuzzCheck.h"
#include "InstructionsFile.h"
#include "InstructionsWindow.h"
#include "TextLines.h"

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
InstructionsWindow* window = nullptr;
QPlainTextEdit* text = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    folder = new QTemporaryDir;
    if (!folder->isValid() || !QDir::setCurrent(folder->path()))
        std::abort();
    window = new InstructionsWindow;
    text = window->findChild<QPlainTextEdit*>(QStringLiteral("instructionsText"));
    if (!text)
        std::abort();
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
    const QStringList lines = splitTextLines(decodeWindows1250(bytes));
    if (lines.size() > InstructionsLineLimit) {
        bool refused = false;
        try {
            readInstructionsFile();
        } catch (const Failure&) {
            refused = true;
        }
        FUZZ_CHECK(refused);
        return 0;
    }
    const auto read = readInstructionsFile();
    FUZZ_CHECK(read.has_value());
    window->showInstructions(*read);

    // The text holds the file's lines, one paragraph each, a long line cut
    // into pieces (an empty file leaves one empty paragraph); its plain text
    // shows no-break spaces as spaces.
    const QStringList shown = InstructionsWindow::shownLines(lines);
    qsizetype pieces = 0;
    for (const QString& line : lines)
        pieces += std::max<qsizetype>(1, (line.size() + InstructionsWindow::LongestShownLine - 1) / InstructionsWindow::LongestShownLine);
    FUZZ_CHECK(shown.size() == pieces);
    FUZZ_CHECK(shown.join(QString()) == lines.join(QString()));
    FUZZ_CHECK(text->blockCount() == std::max<qsizetype>(1, shown.size()));
    QString expected = shown.join(u'\n');
    expected.replace(QChar::Nbsp, u' ');
    FUZZ_CHECK(text->toPlainText() == expected);
    return 0;
}
