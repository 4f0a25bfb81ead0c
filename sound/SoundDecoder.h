#pragma once

// WAV files decoded for the sound module (SoundModule.h): the program reaches
// this only through MediaPlayer, tests link it directly.
#include "Failure.h"
#include "RegularFile.h"
#include "SoundModule.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QHash>
#include <QString>

namespace dlazko {

// The most samples a sound file may decode to: about a minute of CD-quality
// stereo, far more than a click or applause needs. A longer file is refused
// rather than held in memory.
inline constexpr qsizetype SoundSampleLimit = qsizetype(10) * 1024 * 1024;

// A WAV file decoded whole into 16-bit samples, channels interleaved.
struct DecodedSound {
    QAudioFormat format;
    QByteArray samples;
};

// A file refused for decoding to more than SoundSampleLimit bytes.
class SoundTooLong : public Failure {
public:
    using Failure::Failure;
};

// Reads and decodes the whole file at once. Throws Failure with the
// decoder's text when the file is missing, damaged or not a WAV file, and
// SoundTooLong when its header, or its decoding where the header tells less,
// goes past SoundSampleLimit.
DecodedSound decodeWavFile(const QString& path);

// The sound files decoded so far, each decoded again only when it changes on
// disk (its FileStamp) or after forget().
class DecodedSounds {
public:
    // The file's samples, kept from before or decoded now. Throws Failure
    // when the file cannot be played. A file that is too long is refused once:
    // until it changes, asking again gives nullptr, nothing to play.
    const DecodedSound* find(const QString& path);
    // Decodes the file ahead of find(), which reports whatever fails; returns
    // the samples, or nullptr when the file fails or is too long.
    const DecodedSound* preload(const QString& path);
    void forget() { files_.clear(); }

private:
    struct File {
        FileStamp stamp;
        DecodedSound sound;
        // Why a file that is too long is refused; empty for a file that plays.
        QString refusal;
        bool refusalReported = false;
    };

    File& load(const QString& path);

    QHash<QString, File> files_;
};

}  // namespace dlazko
