#include "Sound.h"

#include "Failure.h"
#include "SoundModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace dlazko {

namespace {

// The module's entry point, loaded once per run. It stays loaded to the end,
// since outputs it made may live that long. Without a module, throws Failure
// naming the file to play.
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
        const QString missing = QStringLiteral("the sound module %1 is missing").arg(QFileInfo(file).fileName());
        throw Failure(cannotPlay(path, missing));
    }
    module.setFileName(file);
    entry = reinterpret_cast<CreateSoundOutput>(module.resolve(SoundModuleEntry));
    if (!entry)
        throw Failure(cannotPlay(path, module.errorString()));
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
    output(path).play(path);
}

void MediaPlayer::prepare(const QStringList& paths)
{
    // Preparing reports nothing: a module that cannot be loaded is reported
    // when a sound is played.
    try {
        output(paths.value(0)).prepare(paths);
    } catch (const Failure&) {
    }
}

void MediaPlayer::forgetFiles()
{
    if (output_)
        output_->forgetFiles();
}

}  // namespace dlazko
