#pragma once

#include <QString>
#include <stdexcept>

// The sound module: WAV decoding (libsndfile) and playback (Qt Multimedia)
// in a library of its own, which the program loads when the first sound
// plays. Linked into the program, those two would load some twenty libraries
// at every start, although most runs play no sound for a while or ever.
namespace dlazko {

// A sound that cannot be played; the message is what the error dialog shows.
class SoundError : public std::runtime_error {
public:
    explicit SoundError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// One output that plays one sound at a time.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // What MediaPlayer::play does; throws SoundError.
    virtual void play(const QString& path) = 0;
};

// The module's one entry point, looked up by this name.
inline constexpr char SoundModuleEntry[] = "dlazko_create_sound_output";
using CreateSoundOutput = SoundOutput* (*)();

}  // namespace dlazko
