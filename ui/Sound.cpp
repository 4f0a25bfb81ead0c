#include "Sound.h"

#include "SoundModule.h"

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
    // It lies at a fixed place relative to the program, installed and in the
    // build tree alike.
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(DLAZKO_SOUND_MODULE));
    if (!QFile::exists(file)) {
        throw SoundError(QStringLiteral("Cannot play %1: the sound module %2 is missing")
                             .arg(path, QFileInfo(file).fileName()));
    }
    module.setFileName(file);
    entry = reinterpret_cast<CreateSoundOutput>(module.resolve(SoundModuleEntry));
    if (!entry)
        throw SoundError(QStringLiteral("Cannot play %1: %2").arg(path, module.errorString()));
    return entry;
}

}  // namespace

MediaPlayer::MediaPlayer() = default;
MediaPlayer::~MediaPlayer() = default;

SoundOutput& MediaPlayer::output(const QString& path)
{
    if (!output_)
        output_.reset(soundModuleEntry(path)());
    return *output_;
}

void MediaPlayer::play(const QString& path)
{
    const QString error = output(path).play(path);
    if (!error.isEmpty())
        throw SoundError(error);
}

void MediaPlayer::prepare(const QStringList& paths)
{
    try {
        output(paths.value(0)).prepare(paths);
    } catch (const SoundError&) {
        // A module that cannot be loaded is reported when a sound is played.
    }
}

void MediaPlayer::forgetFiles()
{
    if (output_)
        output_->forgetFiles();
}

}  // namespace dlazko
