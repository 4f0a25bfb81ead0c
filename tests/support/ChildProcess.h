#pragma once

// Runs a piece of file work in a forked child, so a test can meet failures
// that root never sees: an unprivileged user's permissions, a file size
// limit or a full file system. Limits and mounts stay in the child; what the
// work reports comes back through a pipe.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <exception>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

namespace dlazko::testing {

// The user and group ids of the unprivileged user "nobody".
constexpr uid_t Nobody = 65534;

// What the child sets up before the work, in this order.
struct ChildConditions {
    // A folder covered with an empty 64 KiB file system that only the child
    // sees; where mounting is not allowed here the run is skipped.
    QString smallFileSystem;
    // Runs with the test's own rights, after the mount and before the limits;
    // it throws to report that the set-up failed.
    std::function<void()> prepare;
    rlim_t fileSizeLimit = RLIM_INFINITY;
    // Run as root, the child becomes the unprivileged user; anyone else is
    // unprivileged already.
    bool asNobody = false;
};

struct ChildOutcome {
    bool skipped = false;  // the conditions cannot be had on this machine
    // What the work returned (nothing for work that returns nothing), or the
    // text of the exception that the work or the set-up threw.
    QString text;
};

namespace detail {

constexpr int SkippedStatus = 77;

[[noreturn]] inline void sendAndExit(int channel, const std::string& text, int status)
{
    const ssize_t written = ::write(channel, text.data(), text.size());
    ::_exit(written == static_cast<ssize_t>(text.size()) ? status : 1);
}

inline bool mountSmallFileSystem(const QString& folder)
{
    const QByteArray where = QFile::encodeName(folder);
    return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") == 0;
}

inline void setUpChild(const ChildConditions& conditions)
{
    if (conditions.prepare)
        conditions.prepare();
    if (conditions.fileSizeLimit != RLIM_INFINITY) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{conditions.fileSizeLimit, conditions.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            throw std::runtime_error("cannot limit the file size");
    }
    if (conditions.asNobody && ::geteuid() == 0
        && (::setgroups(0, nullptr) != 0 || ::setresgid(Nobody, Nobody, Nobody) != 0
            || ::setresuid(Nobody, Nobody, Nobody) != 0))
        throw std::runtime_error("cannot drop privileges");
}

}  // namespace detail

// Work returns nothing or a QString to report.
template <typename Work>
ChildOutcome runInChild(const ChildConditions& conditions, Work work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {false, QStringLiteral("pipe failed")};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return {false, QStringLiteral("fork failed")};
    }
    if (child == 0) {
        ::close(channel[0]);
        if (!conditions.smallFileSystem.isEmpty() && !detail::mountSmallFileSystem(conditions.smallFileSystem))
            detail::sendAndExit(channel[1], {}, detail::SkippedStatus);
        std::string report;
        try {
            detail::setUpChild(conditions);
            if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
                work();
            } else {
                const QString text = work();
                report = text.toStdString();
            }
        } catch (const std::exception& error) {
            report = error.what();
        }
        detail::sendAndExit(channel[1], report, 0);
    }

    ::close(channel[1]);
    QByteArray received;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return {false, QStringLiteral("the child was lost")};
    if (WIFEXITED(status) && WEXITSTATUS(status) == detail::SkippedStatus)
        return {true, {}};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {false, QStringLiteral("the child ended abnormally (status %1): %2")
                           .arg(status)
                           .arg(QString::fromUtf8(received))};
    return {false, QString::fromUtf8(received)};
}

}  // namespace dlazko::testing
