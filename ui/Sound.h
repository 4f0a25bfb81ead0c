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

// Reads and decodes the whole file at once. Throws FileError with the
// decoder's text when the file is missing, damaged or not a WAV file.
// Part of the sound module (SoundModule.h): the program reaches it only
// through MediaPlayer, tests link it directly.
DecodedSound decodeWavFile(const QString& path);

// The main window's invisible media player. The audio system, and the sound
// module with it, is reached only when the first sound plays, never before.
class MediaPlayer {
public:
    MediaPlayer();
    ~MediaPlayer();

    // Stops whatever still plays, decodes the file and starts playing it
    // without waiting. Throws when the sound module cannot be loaded, the
    // file cannot be decoded or there is no audio output to play it on; a
    // failure once playing has started goes unreported, and nothing happens
    // when the sound ends.
    void play(const QString& path);

private:
    std::unique_ptr<SoundOutput> output_;
};

}  // namespace dlazko
