#pragma once

#include <memory>
#include <string>

class QSoundEffect;

namespace vexmora {

// Plays WAV files asynchronously, one at a time. Silent, and harmless, when the file is missing
// or cannot be played or the machine has no audio device.
class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts playing the file at path (absolute) once, stopping a sound still playing; returns at
    // once. The sound stops when the player is destroyed.
    void Play(const std::string& path);

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

}  // namespace vexmora
