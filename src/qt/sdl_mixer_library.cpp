#include "qt/sdl_mixer_library.h"

#include <dlfcn.h>

namespace nalvo {

namespace {

// The runtime names of the libraries; SDL2 itself comes in as the mixer's dependency.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool take(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

SdlMixerLibrary* load() {
    void* library = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static SdlMixerLibrary functions;
    SdlMixerLibrary& f = functions;
    const bool complete =
        take(library, "SDL_InitSubSystem", f.initSubSystem) &&
        take(library, "SDL_QuitSubSystem", f.quitSubSystem) && take(library, "Mix_Init", f.init) &&
        take(library, "Mix_Quit", f.quit) && take(library, "Mix_SetSoundFonts", f.setSoundFonts) &&
        take(library, "Mix_OpenAudio", f.openAudio) &&
        take(library, "Mix_CloseAudio", f.closeAudio) &&
        take(library, "Mix_AllocateChannels", f.allocateChannels) &&
        take(library, "Mix_LoadWAV", f.loadWav) && take(library, "Mix_FreeChunk", f.freeChunk) &&
        take(library, "Mix_PlayChannel", f.playChannel) &&
        take(library, "Mix_Playing", f.playing) &&
        take(library, "Mix_HaltChannel", f.haltChannel) &&
        take(library, "Mix_LoadMUS", f.loadMusic) && take(library, "Mix_FreeMusic", f.freeMusic) &&
        take(library, "Mix_PlayMusic", f.playMusic) &&
        take(library, "Mix_PlayingMusic", f.playingMusic) &&
        take(library, "Mix_HaltMusic", f.haltMusic);
    // The library stays loaded either way: SDL keeps threads and handlers of its own.
    return complete ? &functions : nullptr;
}

}  // namespace

const SdlMixerLibrary* SdlMixerLibrary::get() {
    static const SdlMixerLibrary* const functions = load();
    return functions;
}

}  // namespace nalvo
