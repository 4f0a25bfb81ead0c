#include "ScoreRecorder.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <thread>
#include <utility>

namespace dlazko {

namespace {
// How often results that could not be written are tried again: another game
// holds the lock only while it saves.
constexpr int ScoreRetryMs = 300;
// Between the tries at the end of the run.
constexpr std::chrono::milliseconds LastTryPause{50};

// Told when the run ends with results that the score file would not take.
QString lostResults(int count, const QString& reason)
{
    const QString results = count == 1   ? QStringLiteral("1 výsledek")
                            : count <= 4 ? QStringLiteral("%1 výsledky").arg(count)
                                         : QStringLiteral("%1 výsledků").arg(count);
    return results + QStringLiteral(" nelze zapsat do tabulky nejlepších a s koncem hry se ztratí: ") + reason;
}
}  // namespace

ScoreRecorder::ScoreRecorder(FailureOf failureOf, QObject* parent)
    : QObject(parent), failureOf_(std::move(failureOf)), retry_(this), telling_(this), lastTry_(ScoreLastTry)
{
    retry_.setObjectName(QStringLiteral("scoreRetry"));
    retry_.setInterval(ScoreRetryMs);
    connect(&retry_, &QTimer::timeout, this, [this] { writeWaiting(); });
    telling_.setObjectName(QStringLiteral("scoreTelling"));
    telling_.setSingleShot(true);
    telling_.setInterval(ScoreTellDelay);
    // Tried once more before the player is told what keeps them out now.
    connect(&telling_, &QTimer::timeout, this, [this] {
        if (const auto failure = writeWaiting())
            emit stillWaiting(*failure);
    });
}

void ScoreRecorder::load(const QString& path)
{
    path_ = path;
    list_.replaceAll(readScoreLines(path_));
    emit changed();
}

void ScoreRecorder::record(const QString& entry)
{
    if (failureOf_([&] { list_.record(entry, path_); })) {
        retry_.start();
        // Results waiting already have their telling on its way.
        if (!telling_.isActive())
            telling_.start();
    } else {
        retry_.stop();
        telling_.stop();
    }
    // The list shows the new entry even when it cannot be written yet.
    emit changed();
}

std::optional<QString> ScoreRecorder::finish()
{
    if (!list_.hasWaiting())
        return std::nullopt;
    // Another game's save takes a moment: the lock may come free meanwhile.
    const QDeadlineTimer deadline(lastTry_);
    auto failure = writeWaiting();
    while (failure && !deadline.hasExpired()) {
        std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(LastTryPause, deadline.remainingTimeAsDuration()));
        failure = writeWaiting();
    }
    if (!failure)
        return std::nullopt;
    retry_.stop();
    telling_.stop();
    return lostResults(list_.giveUpWaiting(), *failure);
}

void ScoreRecorder::setWaits(std::chrono::milliseconds tellDelay, std::chrono::milliseconds lastTry)
{
    telling_.setInterval(tellDelay);
    lastTry_ = lastTry;
}

std::optional<QString> ScoreRecorder::writeWaiting()
{
    auto failure = failureOf_([this] { list_.writeWaiting(path_); });
    if (!failure) {
        retry_.stop();
        telling_.stop();
        emit changed();
    }
    return failure;
}

}  // namespace dlazko
