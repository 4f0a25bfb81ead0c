#pragma once

#include <QCollator>
#include <QString>
#include <QStringList>

// The high-score table: "Dlazko.rek", one entry per line such as
// "0047 - Hráč", fewest moves first, at most ScoreTableSize lines kept.
namespace dlazko {

extern const QString ScoreFileName;
constexpr int ScoreTableSize = 14;
// The most entries the list holds: the best ones of a file that has more.
// Only a hand-edited file comes near it, and a recording keeps the first
// ScoreTableSize of them all the same.
constexpr qsizetype MaxScoreEntries = 10000;

// A move count as the table writes it: zero-padded to four digits.
QString paddedMoveCount(int moveCount);
// A result's line: the padded move count, " - " and the player's name.
QString scoreEntry(int moveCount, const QString& name);

QStringList defaultScoreLines();

// Writes the default lines when the file cannot be opened for reading;
// throws Failure "Cannot open file <path>" when something other than a
// regular file stands in its place.
void ensureScoreFile(const QString& path);

// The file's lines; throws Failure "Cannot open file <path>" when it cannot
// be opened and "File too large: <path>" beyond TextFileLimit.
QStringList readScoreLines(const QString& path);

// The entries as the sorted list shows them: whole lines compared as text in
// the user's locale without regard to case, so zero-padded counts ascend.
class ScoreList {
public:
    ScoreList();

    const QStringList& items() const { return items_; }

    // Puts an entry in its sorted place, after the entries equal to it, and
    // returns its index.
    int insert(const QString& entry);
    // The lines in sorted order, equal ones in the order given; of more than
    // MaxScoreEntries lines only the first MaxScoreEntries in that order.
    void replaceAll(const QStringList& lines);

    // Puts a won entry in the list at once and keeps it waiting for the file,
    // then writes every waiting entry.
    void record(const QString& entry, const QString& path);
    // Under a lock beside the file, taken without waiting: takes the file's
    // current lines, adds the waiting entries, writes the first
    // ScoreTableSize non-empty entries to the file in one safe step and
    // reloads the list from it. Throws Failure when it cannot (see
    // FileLock for the lock's texts; a file that cannot be created is
    // "Cannot create file <path>"); then the entries keep waiting, the list
    // shows them untrimmed and the file keeps its old content.
    void writeWaiting(const QString& path);
    bool hasWaiting() const { return !waiting_.isEmpty(); }
    // Forgets the entries still waiting, which the list goes on showing,
    // and returns how many there were.
    int giveUpWaiting();

private:
    QCollator collator_;
    QStringList items_;
    // Won entries not yet in the file, in the order won: only the
    // ScoreTableSize best, since no other one can reach the table.
    QStringList waiting_;
};

}  // namespace dlazko
