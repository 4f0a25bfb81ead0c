#include "Sound.h"

#include "SoundModule.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace dlazko {

namespace {

// The module's entry point, loaded once per run. It stays loaded to the end,
// since outputs it made may live that long.
CreateSoundOutput soundModuleEntry(const QString& path)
{
    static QLibrary module;
    static CreateSoundOutput entry = nullptr;
    if (entry)
        return entry;
    // Installed, it lies at a fixed place relative to the program; in the
    // build tree it stays where it was built.
    const QStringList candidates{
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(DLAZKO_SOUND_MODULE_INSTALLED)),
        QStringLiteral(DLAZKO_SOUND_MODULE_BUILT),
    };
    for (const QString& candidate : candidates) {
        if (!QFile::exists(candidate))
            continue;
        module.setFileName(candidate);
        entry = reinterpret_cast<CreateSoundOutput>(module.resolve(SoundModuleEntry));
        if (entry)
            return entry;
        throw FileError(QStringLiteral("Cannot play %1: %2").arg(path, module.errorString()));
    }
    throw FileError(QStringLiteral("Cannot play %1: the sound module %2 is missing")
                        .arg(path, QFileInfo(candidates.first()).fileName()));
}

}  // namespace

MediaPlayer::MediaPlayer() = default;
MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::play(const QString& path)
{
    if (!output_)
        output_.reset(soundModuleEntry(path)());
    output_->play(path);
}

}  // namespace dlazko
