#pragma once

#include "ScoreFile.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

namespace dlazko {

// How long a result that cannot be written waits before the player is told:
// another game holds the score file's lock only for a moment while it saves.
constexpr std::chrono::milliseconds ScoreTellDelay{2000};
// How long the end of the run goes on trying to write the results still waiting.
constexpr std::chrono::milliseconds ScoreLastTry{1000};

// Runs one step that may throw; returns the failure's message, or nothing.
using FailureOf = std::function<std::optional<QString>(const std::function<void()>&)>;

// The high-score table and its file, with the results that wait for the
// file. It catches nothing: each step that writes the file runs through the
// FailureOf it is given, the session's one place that catches.
class ScoreRecorder : public QObject {
    Q_OBJECT
public:
    ScoreRecorder(FailureOf failureOf, QObject* parent);

    const QStringList& items() const { return list_.items(); }
    // Reads the table from the file at path, where results are then
    // written; throws Failure as readScoreLines() does.
    void load(const QString& path);
    // Enters a finished game's entry in the table at once and writes it to
    // the file. When the file cannot be written yet (another game holds its
    // lock, or something is in the lock's way) the entry waits: it is tried
    // again every little while and at the next win, and stillWaiting()
    // tells only when it still waits after ScoreTellDelay, with what keeps
    // it out then.
    void record(const QString& entry);
    // The run ends: results still waiting are tried for at most
    // ScoreLastTry; those that still cannot be written are lost. Returns
    // how many and why, once, or nothing when none is lost.
    std::optional<QString> finish();
    // The two waits above; tests shorten them.
    void setWaits(std::chrono::milliseconds tellDelay, std::chrono::milliseconds lastTry);

signals:
    void changed();
    // The results still wait after ScoreTellDelay: what keeps them out now.
    void stillWaiting(const QString& reason);

private:
    // Tries the results waiting for the file again; once they are written,
    // stops trying and telling. Returns the failure, untold.
    std::optional<QString> writeWaiting();

    FailureOf failureOf_;
    ScoreList list_;
    QString path_;
    // Runs while results wait for the file; a child named "scoreRetry".
    QTimer retry_;
    // Started by the first failed recording that nobody has been told of
    // yet; a child named "scoreTelling".
    QTimer telling_;
    std::chrono::milliseconds lastTry_;
};

}  // namespace dlazko
