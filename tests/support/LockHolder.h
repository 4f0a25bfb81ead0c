#pragma once

// Another game stopped in the middle of a save: a forked child that holds
// the score file's lock until it is told to let go.
#include "Failure.h"
#include "FileLock.h"

#include <QString>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dlazko::testing {

class LockHolder {
public:
    // Returns once the child holds the lock, or has failed to take it.
    explicit LockHolder(const QString& path)
    {
        int channel[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, channel) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(channel[0]);
            char message = '0';
            try {
                const FileLock lock(path);
                message = '1';
                if (::send(channel[1], &message, 1, MSG_NOSIGNAL) == 1)
                    while (::recv(channel[1], &message, 1, 0) < 0 && errno == EINTR) {
                    }
            } catch (const Failure&) {
                ::send(channel[1], &message, 1, MSG_NOSIGNAL);
            }
            ::_exit(0);
        }
        ::close(channel[1]);
        channel_ = channel[0];
        char message = '0';
        holds_ = child_ > 0 && ::recv(channel_, &message, 1, 0) == 1 && message == '1';
    }
    ~LockHolder() { letGo(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holds() const { return holds_; }

    // Tells the child to let go and waits for it to end. A byte tells it,
    // not the channel's end: children forked meanwhile share that end.
    void letGo()
    {
        if (channel_ >= 0) {
            const char go = '1';
            ::send(channel_, &go, 1, MSG_NOSIGNAL);
            ::close(channel_);
        }
        channel_ = -1;
        if (child_ > 0)
            ::waitpid(child_, nullptr, 0);
        child_ = -1;
        holds_ = false;
    }

private:
    pid_t child_ = -1;
    int channel_ = -1;
    bool holds_ = false;
};

}  // namespace dlazko::testing
