// Loaded into a program before SDL, it times the frames that the program presents: when the first
// one came, and what processor time the program spent for each one after it has settled. It is
// loaded by LD_PRELOAD, which it takes out of the environment that the program passes on.
//
// TOLVANE_PROBE_OUT    the file that gets one line, "first_frame_s frames cpu_ms_per_frame"
// TOLVANE_PROBE_START  the launch, in nanoseconds of the realtime clock
// TOLVANE_PROBE_SETTLE seconds after the first frame before the count starts (3 by default)
// TOLVANE_PROBE_SPAN   seconds that are counted (5 by default)
#include <SDL.h>

#include <dlfcn.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using Present = void (*)(SDL_Renderer*);

double now_realtime() {
    timespec time{};
    clock_gettime(CLOCK_REALTIME, &time);
    return time.tv_sec + time.tv_nsec * 1e-9;
}

double processor_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double setting(const char* name, double otherwise) {
    const char* text = std::getenv(name);
    return text ? std::atof(text) : otherwise;
}

struct Count {
    double first = -1; ///< When the first frame was shown, realtime.
    double start_cpu = 0;
    long start_frame = -1;
    long frames = 0;
    bool written = false;
};

Count count;

void write_result(double first_frame, long frames, double cpu) {
    const char* path = std::getenv("TOLVANE_PROBE_OUT");
    if (std::FILE* out = path ? std::fopen(path, "w") : nullptr) {
        std::fprintf(out, "%.4f %ld %.4f\n", first_frame, frames, cpu * 1000 / frames);
        std::fclose(out);
    }
}

void after_present() {
    const double now = now_realtime();
    ++count.frames;
    if (count.first < 0) {
        count.first = now;
    }
    const double settle = setting("TOLVANE_PROBE_SETTLE", 3);
    const double span = setting("TOLVANE_PROBE_SPAN", 5);
    if (count.start_frame < 0 && now - count.first >= settle) {
        count.start_frame = count.frames;
        count.start_cpu = processor_seconds();
    } else if (count.start_frame >= 0 && !count.written && now - count.first >= settle + span) {
        count.written = true;
        const double launch = setting("TOLVANE_PROBE_START", 0) * 1e-9;
        write_result(count.first - launch, count.frames - count.start_frame,
                     processor_seconds() - count.start_cpu);
    }
}

/// What the program starts, such as the service that the game starts, runs as it would with no
/// probe: it neither loads the probe nor pays for the libraries that the probe brings.
__attribute__((constructor)) void stay_out_of_children() {
    unsetenv("LD_PRELOAD");
}

} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    next(renderer);
    after_present();
}
