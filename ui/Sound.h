#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <memory>

namespace dlazko {

class SoundOutput;

// A WAV file decoded whole into 16-bit samples, channels interleaved.
struct DecodedSound {
    QAudioFormat format;
    QByteArray samples;
};

// Reads and decodes the whole file at once. Throws SoundError with the
// decoder's text when the file is missing, damaged or not a WAV file.
// Part of the sound module (SoundModule.h): the program reaches it only
// through MediaPlayer, tests link it directly.
DecodedSound decodeWavFile(const QString& path);

// What plays the game's sounds; tests fake it.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Stops whatever still plays and starts playing the file without
    // waiting. Throws SoundError when the file cannot be played; a failure
    // once playing has started goes unreported, and nothing happens when the
    // sound ends.
    virtual void play(const QString& path) = 0;
};

// The game's media player. The audio system, and the sound module with it,
// is reached only when the first sound plays, never before.
class MediaPlayer : public SoundPlayer {
public:
    MediaPlayer();
    ~MediaPlayer() override;

    // Also throws when the sound module cannot be loaded or there is no
    // audio output to play on.
    void play(const QString& path) override;

private:
    std::unique_ptr<SoundOutput> output_;
};

}  // namespace dlazko
