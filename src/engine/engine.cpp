/*
 * Sets up a run on a borrowed host and, when the run ends, gives back the sounds and surfaces it
 * still holds there. Requests to restart or quit just record a state, which `engine_frame` reads
 * once the frame's parts are done. Scripts and sounds are found by id in the engine's tables on
 * each call.
 */
#include "engine/engine.h"

namespace tolvane {

Engine::Engine(Host machine, EngineOptions chosen)
    : host(machine), options(std::move(chosen)), random{options.seed} {}

Engine::~Engine() {
    sound_stop_all(*this);
    // A fatal error can end the run in the middle of painting a surface.
    while (!surfaces.targets.empty()) {
        // Painting ends before any surface is freed. Both loops count on each call taking an entry
        // off its list.
        surface_end(*this);
    }
    while (!surfaces.live.empty()) {
        surface_free(*this, surfaces.live.back().id);
    }
}

void game_restart(Engine& engine) {
    // Quit outranks restart, whichever is asked for first.
    if (engine.state != RunState::quit) {
        engine.state = RunState::restart;
    }
}

void game_quit(Engine& engine) {
    engine.state = RunState::quit;
}

Value script_call(Engine& engine, ScriptId script, std::span<const Value> arguments) {
    const Script* found = engine.scripts.find(script);
    return found ? found->run(arguments) : Value();
}

Value script_call(Engine& engine, ScriptId script, std::initializer_list<Value> arguments) {
    return script_call(engine, script, std::span(arguments.begin(), arguments.size()));
}

std::int64_t clock_microseconds(const Engine& engine) {
    return engine.host.system.microseconds();
}

std::int64_t clock_milliseconds(const Engine& engine) {
    return clock_microseconds(engine) / 1000;
}

void sound_play(Engine& engine, SoundId sound, bool loop) {
    if (const Sound* found = engine.sounds.find(sound)) {
        engine.host.audio.play(*found, loop);
    }
}

void sound_stop(Engine& engine, SoundId sound) {
    if (const Sound* found = engine.sounds.find(sound)) {
        engine.host.audio.stop(*found);
    }
}

void sound_stop_all(Engine& engine) {
    engine.host.audio.stop_all();
}

} // namespace tolvane
