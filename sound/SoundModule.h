#pragma once

#include <QString>
#include <QStringList>

// The sound module: WAV decoding (libsndfile) and playback (libpulse)
// in a library of its own, which the program loads when a game starts with
// sound on, or at the first sound. Linked into the program, those two would
// load some twenty libraries at every start, although most runs play no
// sound for a while or ever.
namespace dlazko {

// One output that plays one sound at a time.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // What MediaPlayer::play does, throwing Failure (Failure.h) as it does;
    // the program catches it as its own, since exceptions match by type name.
    virtual void play(const QString& path) = 0;
    // What MediaPlayer::prepare and MediaPlayer::forgetFiles do.
    virtual void prepare(const QStringList& paths) = 0;
    virtual void forgetFiles() = 0;
};

// The module's one entry point, looked up by this name.
inline constexpr char SoundModuleEntry[] = "dlazko_create_sound_output";
using CreateSoundOutput = SoundOutput* (*)();

}  // namespace dlazko
