/*
 * Mixes the playing sounds in the callback of an SDL audio device. The callers' methods add and
 * remove voices while the device's thread runs mix, and the mutex guards the list that they share.
 * Each sound is decoded once into the output's format and stays in the map, whose entries do not
 * move, so a voice can point to its samples.
 */
#include "platform/mixer.h"

#include <algorithm>

namespace tolvane {
namespace {

constexpr SDL_AudioSpec output_format{
    .freq = 48000, .format = AUDIO_S16SYS, .channels = 2, .samples = 1024};

/// In the output's format; empty for a file that cannot be read.
std::vector<Uint8> decode(std::string_view wav) {
    SDL_AudioSpec format{};
    Uint8* start = nullptr;
    Uint32 size = 0;
    // The 1 has SDL close the reader, on failure too.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &format,
                        &start, &size)) {
        return {};
    }
    const Owned<Uint8, SDL_FreeWAV> loaded(start);
    const Owned<SDL_AudioStream, SDL_FreeAudioStream> converter(
        SDL_NewAudioStream(format.format, format.channels, format.freq, output_format.format,
                           output_format.channels, output_format.freq));
    SDL_AudioStreamPut(converter.get(), start, static_cast<int>(size));
    // Without the flush, the converter could keep back the sound's last samples, waiting for more
    // input.
    SDL_AudioStreamFlush(converter.get());
    std::vector<Uint8> samples(SDL_AudioStreamAvailable(converter.get()));
    SDL_AudioStreamGet(converter.get(), samples.data(), static_cast<int>(samples.size()));
    return samples;
}

} // namespace

Mixer::~Mixer() {
    if (device) {
        // Closing ends the callbacks before the voices and samples that they read are destroyed.
        SDL_CloseAudioDevice(*device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void Mixer::play(const Sound& sound, bool loop) {
    if (!open_device()) {
        return;
    }
    // An unreadable file keeps its empty entry, so it is not decoded again at the next call.
    // Decoding takes place outside the lock, which would hold up the device's thread.
    const auto [entry, is_new] = decoded.try_emplace(sound.wav.data());
    if (is_new) {
        entry->second = decode(sound.wav);
    }
    if (!entry->second.empty()) {
        const std::lock_guard lock(mutex);
        voices.push_back({&entry->second, loop});
    }
}

void Mixer::stop(const Sound& sound) {
    if (const auto entry = decoded.find(sound.wav.data()); entry != decoded.end()) {
        const std::lock_guard lock(mutex);
        // Ends every voice of this sound, however many overlap.
        std::erase_if(voices, [&](const Voice& voice) { return voice.samples == &entry->second; });
    }
}

void Mixer::stop_all() {
    const std::lock_guard lock(mutex);
    voices.clear();
}

std::size_t Mixer::playing() {
    const std::lock_guard lock(mutex);
    return voices.size();
}

bool Mixer::open_device() {
    if (!device) {
        SDL_AudioSpec wanted = output_format;
        wanted.userdata = this;
        wanted.callback = [](void* mixer, Uint8* output, int size) {
            static_cast<Mixer*>(mixer)->mix({output, static_cast<std::size_t>(size)});
        };
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        // Set even when opening fails, to 0, so that later sounds do not try again. As no changes
        // of format are allowed, SDL converts for the device where it must.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        // SDL opens a device paused.
        SDL_PauseAudioDevice(*device, 0);
    }
    return *device != 0;
}

void Mixer::mix(std::span<Uint8> output) {
    // Voices are added to what the buffer holds, so it must start as silence.
    std::fill(output.begin(), output.end(), 0);
    const std::lock_guard lock(mutex);
    for (auto& [samples, loop, position] : voices) {
        // A loop shorter than the buffer goes round within it: with 4096 bytes to fill and 3000 of
        // sound, the passes take 3000 and then 1096, where the next callback goes on.
        for (auto rest = output; !rest.empty() && position < samples->size();) {
            const std::size_t count = std::min(rest.size(), samples->size() - position);
            SDL_MixAudioFormat(rest.data(), samples->data() + position, output_format.format,
                               static_cast<Uint32>(count), SDL_MIX_MAXVOLUME);
            rest = rest.subspan(count);
            position = loop ? (position + count) % samples->size() : position + count;
        }
    }
    // A looping voice wraps to 0 before it could equal the size, so it stays.
    std::erase_if(voices,
                  [](const Voice& voice) { return voice.position == voice.samples->size(); });
}

} // namespace tolvane
