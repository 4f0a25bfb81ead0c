#include "ScoreFile.h"

#include "TextFile.h"

#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <numeric>
#include <vector>

namespace dlazko {

namespace {
// How long a recording waits for another game in the same folder to finish
// its own; a lock left by a game that died is taken over at once.
constexpr int LockWaitMs = 10000;
}  // namespace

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
    if (canOpenForReading(path))
        return;
    // A FIFO or a device in its place is reported, not replaced.
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile())
        throw FileError(QStringLiteral("Cannot open file %1").arg(path));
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
    // Another game in the same folder may have recorded a result since this
    // list was loaded: the entry goes into what the file holds now, under a
    // lock beside it. Where the lock cannot be made at all (a read-only
    // folder, a full disk) the save meets the same trouble and reports it.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs) && lock.error() == QLockFile::LockFailedError)
        throw FileError(QStringLiteral("Cannot create file %1").arg(path));
    // A file deleted meanwhile is written again from the list as it stands;
    // one that cannot be read is reported, and the list shows the result.
    if (QFileInfo::exists(path)) {
        try {
            replaceAll(readScoreLines(path));
        } catch (const FileError&) {
            insert(entry);
            throw;
        }
    }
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
    saveFileSafely(path, encodeWindows1250(joinTextLines(kept)), CreateFailure::NamingTheFile);
    replaceAll(readScoreLines(path));
}

}  // namespace dlazko
