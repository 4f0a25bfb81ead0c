#pragma once

// Whole files as plain bytes, for tests that lay files out or look at what
// the game wrote.
#include "CodePage.h"
#include "Failure.h"
#include "TextLines.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <dirent.h>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace dlazko::testing {

// The eleven lines of a new score file.
inline const QStringList DefaultScores = {
    "0050 - TOLVAN", "0100 - TOLVAN", "0200 - TOLVAN", "0300 - TOLVAN", "0400 - TOLVAN", "0500 - TOLVAN",
    "0600 - TOLVAN", "0700 - TOLVAN", "0800 - TOLVAN", "0900 - TOLVAN", "1000 - TOLVAN",
};

// The lines as the game writes them: Windows-1250, each ended by CR LF.
inline QByteArray crlf(const QStringList& lines)
{
    return encodeWindows1250(joinTextLines(lines));
}

// The error text a piece of file work throws, or "" when it throws nothing.
template <typename Work>
QString errorOf(Work work)
{
    try {
        work();
    } catch (const Failure& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// Replaces the file's content with the bytes; a failure fails the running test.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The whole file, or "<missing>" when it cannot be opened.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Files named by their bytes as they stand on disk, whatever they are: for
// names that are not UTF-8, which Qt's file classes turn into others.

// Replaces the file's content with the bytes; a failure fails the running test.
inline void writeFileNamed(const QByteArray& path, const QByteArray& bytes)
{
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    QVERIFY2(descriptor >= 0, path.constData());
    const ssize_t written = ::write(descriptor, bytes.constData(), std::size_t(bytes.size()));
    ::close(descriptor);
    QCOMPARE(written, ssize_t(bytes.size()));
}

// The whole file, or "<missing>" when it cannot be opened.
inline QByteArray readFileNamed(const QByteArray& path)
{
    const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return "<missing>";
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(descriptor, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(descriptor);
    return bytes;
}

// The names in a folder as bytes, sorted, without "." and ".."; empty when
// the folder is not there.
inline QList<QByteArray> entriesNamed(const QByteArray& folder)
{
    QList<QByteArray> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), &::closedir);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Removes the folder and everything in it, links not followed; Qt's own
// removal would miss what is named in bytes that are not UTF-8.
inline void removeTreeNamed(const QByteArray& folder)
{
    ::nftw(
        folder.constData(), [](const char* path, const struct stat*, int, FTW*) { return ::remove(path) == 0 ? 0 : 1; },
        16, FTW_DEPTH | FTW_PHYS);
}

// Whether plant() can lay out that kind here: a device node needs root.
inline bool canPlant(const QString& kind)
{
    return kind != QLatin1String("zero") || ::geteuid() == 0;
}

// Lays out at `path` what a hostile folder may hold: "fifo", "folder",
// "zero" (a link to a zero device) or "sparse" (a regular file one byte past
// 64 MiB that holds no data). The zero device is a node of its own beside the
// link, "<path>.device", never the machine's /dev/zero: a faulty save that
// follows the link replaces that node and nothing outside the folder.
inline void plant(const QString& kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(name.constData(), 0666) == 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("zero")) {
        const QString device = path + QStringLiteral(".device");
        QVERIFY2(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, ::makedev(1, 5)) == 0,
                 "only root makes a device node");
        QVERIFY(QFile::link(device.section(u'/', -1), path));
    } else {
        QCOMPARE(kind, QStringLiteral("sparse"));
        writeFile(path, {});
        QVERIFY(::truncate(name.constData(), 64 * 1024 * 1024 + 1) == 0);
    }
}

}  // namespace dlazko::testing
