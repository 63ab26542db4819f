#include "Engine/UI/MovieLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <mutex>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// The names to load by and the calls loaded now, under one lock so that two first decoders load once.
struct Loader {
    std::mutex mutex;
    MovieLibraryNames names = installedMovieLibraries();
    // Only a weak hold, so that the last decoder to close lets the libraries go.
    std::weak_ptr<const MovieCalls> current;
};

Loader& loader() {
    static Loader instance;
    return instance;
}

// Libraries the movie libraries bring that make blocks as they load and free none as they go, each held only from
// their own globals: pixman's chain of drawing implementations, libgcrypt's and libgomp's start-up state. Let go,
// each movie would leak those ~13 KB again; kept, they hold them once. They are a few of the ~60 the movie brings.
constexpr std::string_view kLibrariesThatStay[] = {"libpixman-1.so", "libgcrypt.so", "libgomp.so"};

// Marks those of them that are loaded never to be unloaded, so that closing the movie libraries leaves them.
void keepLibrariesThatCannotGo() {
    std::vector<std::string> paths;
    // The loader is locked while it lists its libraries, so they are marked after.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string_view path = info->dlpi_name;
            const std::string_view file = path.substr(path.rfind('/') + 1);
            for (std::string_view stem : kLibrariesThatStay)
                if (file.starts_with(stem)) static_cast<std::vector<std::string>*>(found)->emplace_back(path);
            return 0;
        },
        &paths);
    for (const std::string& path : paths)
        if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(library);
}

// The calls and the libraries they came from, closed in the reverse of the order they were opened.
struct LoadedMovieCalls : MovieCalls {
    void* util = nullptr;
    void* scale = nullptr;
    void* codec = nullptr;
    void* format = nullptr;

    LoadedMovieCalls() = default;
    LoadedMovieCalls(const LoadedMovieCalls&) = delete;
    LoadedMovieCalls& operator=(const LoadedMovieCalls&) = delete;
    ~LoadedMovieCalls() {
        keepLibrariesThatCannotGo();
        for (void* library : {format, codec, scale, util})
            if (library) dlclose(library);
    }

    bool open(void*& library, const std::string& name, std::string& error) {
        library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library) return true;
        const char* reason = dlerror();
        error = "cannot load " + name + (reason ? std::string(": ") + reason : std::string());
        return false;
    }

    template <typename Call>
    bool find(void* library, Call& call, const char* name, const std::string& libraryName, std::string& error) {
        call = reinterpret_cast<Call>(dlsym(library, name));
        if (call) return true;
        error = libraryName + " has no " + name;
        return false;
    }
};

}  // namespace

MovieLibraryNames installedMovieLibraries() {
    return {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
            "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
            "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
            "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)};
}

void setMovieLibraryNames(const MovieLibraryNames& names) {
    std::lock_guard<std::mutex> lock(loader().mutex);
    loader().names = names;
}

std::shared_ptr<const MovieCalls> holdMovieCalls(std::string& error) {
    Loader& state = loader();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (auto held = state.current.lock()) return held;
    const MovieLibraryNames& names = state.names;
    auto loaded = std::make_shared<LoadedMovieCalls>();
    LoadedMovieCalls& l = *loaded;
    if (!l.open(l.util, names.util, error) || !l.open(l.scale, names.scale, error) ||
        !l.open(l.codec, names.codec, error) || !l.open(l.format, names.format, error))
        return nullptr;
#define MIPO_MOVIE_CALL_FIND(library, name) \
    if (!l.find(l.library, l.name, #name, names.library, error)) return nullptr;
    MIPO_MOVIE_CALLS(MIPO_MOVIE_CALL_FIND)
#undef MIPO_MOVIE_CALL_FIND
    state.current = loaded;
    return loaded;
}

}  // namespace engine
