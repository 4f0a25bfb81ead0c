#pragma once

// Runs a piece of file work in a forked child, so a test can meet failures
// that root never sees: an unprivileged user's permissions or a file size
// limit. The child's caught error text comes back through a pipe.
#include <QString>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

namespace dlazko::testing {

struct ChildLimits {
    bool asNobody = false;          // drop to uid and gid 65534 first
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

// Returns the exception text the work threw in the child, or "" when it succeeded.
inline QString runInChild(const ChildLimits& limits, const std::function<void()>& work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string message;
        try {
            if (limits.asNobody && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0))
                throw std::runtime_error("cannot drop privileges");
            if (limits.fileSizeLimit != RLIM_INFINITY) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{limits.fileSizeLimit, limits.fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            work();
        } catch (const std::exception& error) {
            message = error.what();
        }
        const ssize_t written = write(fds[1], message.data(), message.size());
        _exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string received;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        received.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return QString::fromStdString(received);
}

}  // namespace dlazko::testing
