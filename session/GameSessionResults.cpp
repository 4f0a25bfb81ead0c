// The session's results: entered at a win, written to the score file or
// kept waiting for it, told when they wait too long, tried a last time at
// the end of the run.
#include "GameSession.h"

#include "GameSessionFunnel.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace dlazko {

namespace {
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

void GameSession::endRun()
{
    if (!scores_.hasWaiting())
        return;
    const Operation operation(*this);
    // Another game's save takes a moment: the lock may come free meanwhile.
    const QDeadlineTimer deadline(scoreLastTry_);
    auto failure = writeWaitingScores();
    while (failure && !deadline.hasExpired()) {
        std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(LastTryPause, deadline.remainingTimeAsDuration()));
        failure = writeWaitingScores();
    }
    if (!failure)
        return;
    scoreRetry_.stop();
    scoreTelling_.stop();
    report(lostResults(scores_.giveUpWaiting(), *failure));
}

void GameSession::setScoreWaits(std::chrono::milliseconds tellDelay, std::chrono::milliseconds lastTry)
{
    scoreTelling_.setInterval(tellDelay);
    scoreLastTry_ = lastTry;
}

void GameSession::recordResult(const QString& entry)
{
    const Operation operation(*this);
    if (failureOf([&] { scores_.record(entry, scorePath_); })) {
        scoreRetry_.start();
        // Results waiting already have their telling on its way.
        if (!scoreTelling_.isActive())
            scoreTelling_.start();
    } else {
        scoreRetry_.stop();
        scoreTelling_.stop();
    }
    // The list shows the new entry even when it cannot be written yet.
    emit scoresChanged();
}

std::optional<QString> GameSession::writeWaitingScores()
{
    auto failure = failureOf([this] { scores_.writeWaiting(scorePath_); });
    if (!failure) {
        scoreRetry_.stop();
        scoreTelling_.stop();
        emit scoresChanged();
    }
    return failure;
}

void GameSession::tellWaitingScores()
{
    const Operation operation(*this);
    if (const auto failure = writeWaitingScores())
        report(*failure);
}

}  // namespace dlazko
