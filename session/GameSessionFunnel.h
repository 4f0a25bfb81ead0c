#pragma once

// The session's one funnel for failures, shared by its source files: an
// operation's errors wait for its end, and a step that throws becomes a
// message.
#include "GameSession.h"

#include <exception>
#include <utility>

namespace dlazko {

class GameSession::Operation {
public:
    explicit Operation(GameSession& session) : session_(session) { ++session_.operationDepth_; }
    ~Operation()
    {
        if (--session_.operationDepth_ > 0)
            return;
        // A slot that shows an error may start another operation.
        for (const QString& message : std::exchange(session_.pendingErrors_, {}))
            emit session_.error(message);
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

private:
    GameSession& session_;
};

template <typename Step>
std::optional<QString> GameSession::failureOf(Step&& step)
{
    try {
        step();
        return std::nullopt;
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    }
}

template <typename Step>
bool GameSession::attempt(Step&& step)
{
    const auto failure = failureOf(std::forward<Step>(step));
    if (failure)
        report(*failure);
    return !failure;
}

}  // namespace dlazko
