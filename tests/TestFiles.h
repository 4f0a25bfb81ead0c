#pragma once

// Whole files as plain bytes, for tests that lay files out or look at what
// the game wrote.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace dlazko::testing {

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

}  // namespace dlazko::testing
