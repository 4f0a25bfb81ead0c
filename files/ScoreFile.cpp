#include "ScoreFile.h"

#include "TextFile.h"

#include <QCollator>
#include <algorithm>

namespace dlazko {

const QString ScoreFileName = QStringLiteral("Dlazko.rek");

QStringList defaultScoreLines()
{
    QStringList lines;
    for (int count : {50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000})
        lines << QStringLiteral("%1 - TOLVAN").arg(count, 4, 10, QLatin1Char('0'));
    return lines;
}

void ensureScoreFile(const QString& path)
{
    if (!canOpenForReading(path))
        saveFileSafely(path, encodeWindows1250(joinTextLines(defaultScoreLines())));
}

QStringList readScoreLines(const QString& path)
{
    return splitTextLines(decodeWindows1250(readWholeFile(path)));
}

int ScoreList::insert(const QString& entry)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // After the equal ones, as a sorted list box adds a repeated item.
    const auto place = std::upper_bound(items_.begin(), items_.end(), entry,
                                        [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    const int index = static_cast<int>(place - items_.begin());
    items_.insert(index, entry);
    return index;
}

void ScoreList::replaceAll(const QStringList& lines)
{
    items_.clear();
    for (const QString& line : lines)
        insert(line);
}

void ScoreList::record(const QString& entry, const QString& path)
{
    insert(entry);
    // Empty lines of a hand-edited file are dropped and do not take the
    // place of results.
    QStringList kept;
    for (const QString& item : std::as_const(items_)) {
        if (kept.size() == ScoreTableSize)
            break;
        if (!item.isEmpty())
            kept << item;
    }
    saveFileSafely(path, encodeWindows1250(joinTextLines(kept)));
    replaceAll(readScoreLines(path));
}

}  // namespace dlazko
