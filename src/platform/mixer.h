// Sounds, any number at once. A machine that cannot play them stays silent.
#pragma once

#include "engine/host.h"
#include "platform/sdl.h"

#include <mutex>

namespace tolvane {

class Mixer final : public Audio {
public:
    ~Mixer() override;

    void play(const Sound& sound, bool loop) override;
    void stop(const Sound& sound) override;
    void stop_all() override;

    /// How many sounds are playing.
    std::size_t playing();

private:
    using Samples = std::vector<Uint8>;

    struct Voice {
        const Samples* samples;
        bool loop;
        std::size_t position = 0;
    };

    bool open_device();
    void mix(std::span<Uint8> output);

    /// Opened for the first sound, which spares a silent game the wait; 0 when that failed.
    std::optional<SDL_AudioDeviceID> device;
    std::map<const char*, Samples> decoded; ///< By the address of the file.
    std::mutex mutex;                       ///< Guards `voices` from the device's thread.
    std::vector<Voice> voices;
};

} // namespace tolvane
