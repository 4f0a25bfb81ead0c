#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace dlazko {

class SoundOutput;

// What plays the game's sounds; tests fake it.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Stops whatever still plays and starts playing the file without
    // waiting. Throws Failure when the file cannot be played; a failure
    // once playing has started goes unreported, and nothing happens when the
    // sound ends. A file refused for its length is reported once, and then
    // plays nothing until it changes or forgetFiles() is called.
    virtual void play(const QString& path) = 0;
    // Gets ready to play these files, so that the first of them starts at
    // once: each file is decoded and kept until it changes on disk. Reports
    // nothing; what fails here fails again, and is reported, when played.
    virtual void prepare(const QStringList& paths) = 0;
    // Drops what was decoded: each file is read again when next prepared or played.
    virtual void forgetFiles() = 0;
};

// The game's media player. The audio system, and the sound module with it,
// is reached only when sounds are prepared or played, never before.
class MediaPlayer : public SoundPlayer {
public:
    MediaPlayer();
    ~MediaPlayer() override;

    // Also throws when the sound module cannot be loaded or there is no
    // audio output to play on.
    void play(const QString& path) override;
    void prepare(const QStringList& paths) override;
    void forgetFiles() override;

private:
    // The module's output, loaded if need be; throws Failure, naming the
    // file to play, when the module cannot be loaded.
    SoundOutput& output(const QString& path);

    std::unique_ptr<SoundOutput> output_;
};

}  // namespace dlazko
