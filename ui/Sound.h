#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <memory>

class QAudioSink;

namespace dlazko {

// A WAV file decoded whole into 16-bit samples, channels interleaved.
struct DecodedSound {
    QAudioFormat format;
    QByteArray samples;
};

// Reads and decodes the whole file at once. Throws FileError with the
// decoder's text when the file is missing, damaged or not a WAV file.
DecodedSound decodeWavFile(const QString& path);

// The main window's invisible media player. The audio system is reached only
// when the first sound plays, never before.
class MediaPlayer {
public:
    // Stops whatever still plays, decodes the file and starts playing it
    // without waiting. Throws when the file cannot be decoded or there is no
    // audio output to play it on; a failure once playing has started goes
    // unreported, and nothing happens when the sound ends.
    void play(const QString& path);

private:
    // Qt's sink runs pending events while it is destroyed, which inside a
    // click handler would let the next click in half-way through a move.
    // So a sink is stopped at once and deleted later, from the event loop.
    struct StopAndDeleteLater {
        void operator()(QAudioSink* sink) const;
    };

    void stop();

    // The sink reads from the buffer, so it goes first when the player does.
    QBuffer samples_;
    QAudioDevice device_;
    // Kept from one sound to the next while the output and format stay the same.
    std::unique_ptr<QAudioSink, StopAndDeleteLater> sink_;
};

}  // namespace dlazko
