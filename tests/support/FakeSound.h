#pragma once

// A sound player that plays nothing: it remembers what it was asked to play,
// and a file named in `failing` cannot be played. Preparing and forgetting
// files are logged in `readied`.
#include "Failure.h"
#include "Sound.h"

#include <QFileInfo>
#include <QStringList>

namespace dlazko::testing {

struct FakeSound : SoundPlayer {
    QStringList played;
    QStringList failing;
    QStringList readied;
    void play(const QString& path) override
    {
        played << QFileInfo(path).fileName();
        if (failing.contains(QFileInfo(path).fileName()))
            throw Failure(QStringLiteral("Cannot play %1").arg(path));
    }
    void prepare(const QStringList& paths) override
    {
        QStringList names{QStringLiteral("prepare")};
        for (const QString& path : paths)
            names << QFileInfo(path).fileName();
        readied << names.join(u' ');
    }
    void forgetFiles() override { readied << QStringLiteral("forget"); }
};

}  // namespace dlazko::testing
