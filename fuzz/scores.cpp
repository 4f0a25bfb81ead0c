// The high-score file "Dlazko.rek" as the list reads it: Windows-1250 bytes
// split into lines, the lines sorted into the list, and one result added.
#include "FuzzCheck.h"
#include "CodePage.h"
#include "ScoreFile.h"
#include "TextLines.h"

#include <QCollator>
#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace dlazko;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = splitTextLines(decodeWindows1250(bytes));

    // Lines hold no line ends, and written out they split the same again.
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
    FUZZ_CHECK(splitTextLines(joinTextLines(lines)) == lines);

    ScoreList list;
    list.replaceAll(lines);
    const QStringList& items = list.items();
    FUZZ_CHECK(items.size() == std::min(lines.size(), MaxScoreEntries));

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (qsizetype i = 1; i < items.size(); ++i)
        FUZZ_CHECK(collator.compare(items[i - 1], items[i]) <= 0);
    if (lines.size() <= MaxScoreEntries) {
        QStringList given = lines;
        QStringList kept = items;
        std::sort(given.begin(), given.end());
        std::sort(kept.begin(), kept.end());
        FUZZ_CHECK(given == kept);
    }

    // A new result lands after the entries equal to it and before the greater.
    const QString entry = QStringLiteral("0025 - Hráč");
    const int at = list.insert(entry);
    FUZZ_CHECK(list.items().at(at) == entry);
    if (at > 0)
        FUZZ_CHECK(collator.compare(list.items().at(at - 1), entry) <= 0);
    if (at + 1 < list.items().size())
        FUZZ_CHECK(collator.compare(entry, list.items().at(at + 1)) < 0);
    return 0;
}
