#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "files/ReadFile.h"

class QSoundEffect;

namespace vexmora {

// Sound files larger than this are not played: the player holds the whole sound in memory, and a
// start-up sound is a second or two (a few hundred KB; 4 MiB is 24 s of CD-quality stereo).
inline constexpr std::size_t kMaxSoundFileBytes = std::size_t{4} << 20;

// Plays WAV files asynchronously, one at a time. Silent, and harmless, when the file is missing
// or cannot be played or the machine has no audio device.
class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts playing the file at path (absolute, UTF-8) once, stopping a sound still playing;
    // returns at once. Read when the file was handed to the player (a file that does not decode
    // then plays nothing); otherwise why it was refused, before anything of it was loaded: no such
    // file, not a regular file, cannot be read, or more than kMaxSoundFileBytes. The sound stops
    // when the player is destroyed.
    ReadFileStatus Play(const std::string& path);

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

}  // namespace vexmora
