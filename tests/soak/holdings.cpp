#include "holdings.h"

#include <SDL.h>

#include <filesystem>

#include <malloc.h>

namespace {

int textures = 0;

SDL_Texture* counted(SDL_Texture* made) {
    textures += made != nullptr;
    return made;
}

} // namespace

// The linker sends the platform's calls to the `__wrap_` functions.
extern "C" {

decltype(SDL_CreateTexture) __real_SDL_CreateTexture;
decltype(SDL_CreateTextureFromSurface) __real_SDL_CreateTextureFromSurface;
decltype(SDL_DestroyTexture) __real_SDL_DestroyTexture;
std::size_t __sanitizer_get_current_allocated_bytes();

SDL_Texture* __wrap_SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int width,
                                      int height) {
    return counted(__real_SDL_CreateTexture(renderer, format, access, width, height));
}

SDL_Texture* __wrap_SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    return counted(__real_SDL_CreateTextureFromSurface(renderer, surface));
}

void __wrap_SDL_DestroyTexture(SDL_Texture* texture) {
    --textures;
    __real_SDL_DestroyTexture(texture);
}
}

namespace tolvane {

std::int64_t heap_bytes_held() {
#ifdef TOLVANE_SANITIZE
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const auto heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

int textures_held() {
    return textures;
}

int sockets_held() {
    int sockets = 0;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code closed_meanwhile;
        sockets += descriptor.is_socket(closed_meanwhile);
    }
    return sockets;
}

} // namespace tolvane
