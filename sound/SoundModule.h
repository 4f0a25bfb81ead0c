#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// The sound module: WAV decoding (libsndfile) and playback (libpulse)
// in a library of its own, which the program loads when a game starts with
// sound on, or at the first sound. Linked into the program, those two would
// load some twenty libraries at every start, although most runs play no
// sound for a while or ever.
namespace dlazko {

// A sound that cannot be played; the message is what the error dialog shows.
class SoundError : public std::runtime_error {
public:
    explicit SoundError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// One output that plays one sound at a time. No exception crosses the
// module's boundary: a failure comes back as its message.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // What MediaPlayer::play does; returns the error's message, or an empty
    // string when the sound plays or plays nothing without an error.
    virtual QString play(const QString& path) = 0;
    // What MediaPlayer::prepare and MediaPlayer::forgetFiles do.
    virtual void prepare(const QStringList& paths) = 0;
    virtual void forgetFiles() = 0;
};

// The module's one entry point, looked up by this name.
inline constexpr char SoundModuleEntry[] = "dlazko_create_sound_output";
using CreateSoundOutput = SoundOutput* (*)();

}  // namespace dlazko
