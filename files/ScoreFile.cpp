#include "ScoreFile.h"

#include "CodePage.h"
#include "Failure.h"
#include "FileLock.h"
#include "NativePath.h"
#include "RegularFile.h"
#include "SafeSave.h"
#include "TextLines.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace dlazko {

const QString ScoreFileName = QStringLiteral("Dlazko.rek");

QString paddedMoveCount(int moveCount)
{
    return QStringLiteral("%1").arg(moveCount, 4, 10, QLatin1Char('0'));
}

QString scoreEntry(int moveCount, const QString& name)
{
    return paddedMoveCount(moveCount) + QStringLiteral(" - ") + name;
}

QStringList defaultScoreLines()
{
    QStringList lines;
    for (int count : {50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000})
        lines << scoreEntry(count, QStringLiteral("TOLVAN"));
    return lines;
}

void ensureScoreFile(const QString& path)
{
    if (canOpenForReading(path))
        return;
    // A FIFO or a device in its place is reported, not replaced.
    if (const FileKind kind = kindOf(path); kind != FileKind::Missing && kind != FileKind::Regular)
        throw Failure(cannotOpen(path));
    saveFileSafely(path, encodeWindows1250(joinTextLines(defaultScoreLines())));
}

QStringList readScoreLines(const QString& path)
{
    return splitTextLines(decodeWindows1250(readWholeFile(path)));
}

ScoreList::ScoreList()
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int ScoreList::insert(const QString& entry)
{
    // After the equal ones, as a sorted list box adds a repeated item.
    const auto place = std::upper_bound(items_.begin(), items_.end(), entry,
                                        [&](const QString& a, const QString& b) { return collator_.compare(a, b) < 0; });
    const int index = static_cast<int>(place - items_.begin());
    items_.insert(index, entry);
    return index;
}

void ScoreList::replaceAll(const QStringList& lines)
{
    // Sorted at once rather than inserted one by one, which takes quadratic
    // time on a file of millions of lines. Equal lines
    // keep the order they came in, as if the list box had added them in turn.
    std::vector<qsizetype> order(static_cast<std::size_t>(lines.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    const auto before = [&](qsizetype a, qsizetype b) {
        const int c = collator_.compare(lines[a], lines[b]);
        return c < 0 || (c == 0 && a < b);
    };
    if (lines.size() > MaxScoreEntries) {
        std::nth_element(order.begin(), order.begin() + MaxScoreEntries, order.end(), before);
        order.resize(MaxScoreEntries);
    }
    std::sort(order.begin(), order.end(), before);
    items_.clear();
    items_.reserve(qsizetype(order.size()));
    for (qsizetype index : order)
        items_ << lines[index];
}

void ScoreList::record(const QString& entry, const QString& path)
{
    insert(entry);
    if (items_.size() > MaxScoreEntries)
        items_.removeLast();
    waiting_ << entry;
    if (waiting_.size() > ScoreTableSize) {
        // The worst one goes, the latest of equal ones.
        const auto before = [&](const QString& a, const QString& b) { return collator_.compare(a, b) < 0; };
        const auto worst = std::max_element(waiting_.crbegin(), waiting_.crend(), before);
        waiting_.removeAt(waiting_.crend() - worst - 1);
    }
    writeWaiting(path);
}

void ScoreList::writeWaiting(const QString& path)
{
    if (waiting_.isEmpty())
        return;
    // Another game in the same folder may have recorded a result since this
    // list was loaded: the entries go into what the file holds now, under a
    // lock beside it.
    const FileLock lock(path);
    // A file deleted meanwhile is written again from the list as it stands,
    // which holds the waiting entries already.
    if (kindOf(path) != FileKind::Missing) {
        replaceAll(readScoreLines(path));
        for (const QString& entry : std::as_const(waiting_))
            insert(entry);
    }
    // Empty lines of a hand-edited file are dropped and do not take the
    // place of results.
    QStringList kept;
    for (const QString& item : std::as_const(items_)) {
        if (kept.size() == ScoreTableSize)
            break;
        if (!item.isEmpty())
            kept << item;
    }
    saveFileSafely(path, encodeWindows1250(joinTextLines(kept)), CreateFailure::NamingTheFile);
    waiting_.clear();
    replaceAll(readScoreLines(path));
}

int ScoreList::giveUpWaiting()
{
    return static_cast<int>(std::exchange(waiting_, {}).size());
}

}  // namespace dlazko
