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
// since outputs it made may live that long. Without a module, nullptr and in
// error why, naming the file to play.
CreateSoundOutput soundModuleEntry(const QString& path, QString& error)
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
        error = QStringLiteral("Cannot play %1: the sound module %2 is missing").arg(path, QFileInfo(file).fileName());
        return nullptr;
    }
    module.setFileName(file);
    entry = reinterpret_cast<CreateSoundOutput>(module.resolve(SoundModuleEntry));
    if (!entry)
        error = QStringLiteral("Cannot play %1: %2").arg(path, module.errorString());
    return entry;
}

}  // namespace

MediaPlayer::MediaPlayer() = default;
MediaPlayer::~MediaPlayer() = default;

QString MediaPlayer::loadOutput(const QString& path)
{
    if (output_)
        return {};
    QString error;
    if (const CreateSoundOutput create = soundModuleEntry(path, error))
        output_.reset(create());
    return error;
}

void MediaPlayer::play(const QString& path)
{
    QString error = loadOutput(path);
    if (error.isEmpty())
        error = output_->play(path);
    if (!error.isEmpty())
        throw SoundError(error);
}

void MediaPlayer::prepare(const QStringList& paths)
{
    // A module that cannot be loaded is reported when a sound is played.
    if (loadOutput(paths.value(0)).isEmpty())
        output_->prepare(paths);
}

void MediaPlayer::forgetFiles()
{
    if (output_)
        output_->forgetFiles();
}

}  // namespace dlazko
