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
