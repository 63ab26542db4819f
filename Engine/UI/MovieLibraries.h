// The movie libraries' calls, loaded from the installed libraries while some movie is open and let go when the
// last one closes: they serve the opening's few seconds, and a run that holds them to the end holds ~70 libraries.
// The few they bring that cannot be let go without leaking stay once loaded.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>

namespace engine {

// Every call the decoder makes, with the library it comes from.
#define MIPO_MOVIE_CALLS(CALL)                 \
    CALL(util, av_frame_alloc)                 \
    CALL(util, av_frame_free)                  \
    CALL(util, av_frame_unref)                 \
    CALL(util, av_strerror)                    \
    CALL(scale, sws_getCachedContext)          \
    CALL(scale, sws_scale)                     \
    CALL(scale, sws_freeContext)               \
    CALL(codec, avcodec_alloc_context3)        \
    CALL(codec, avcodec_parameters_to_context) \
    CALL(codec, avcodec_open2)                 \
    CALL(codec, avcodec_free_context)          \
    CALL(codec, avcodec_send_packet)           \
    CALL(codec, avcodec_receive_frame)         \
    CALL(codec, avcodec_flush_buffers)         \
    CALL(codec, av_packet_alloc)               \
    CALL(codec, av_packet_free)                \
    CALL(codec, av_packet_unref)               \
    CALL(format, avformat_open_input)          \
    CALL(format, avformat_find_stream_info)    \
    CALL(format, avformat_close_input)         \
    CALL(format, av_find_best_stream)          \
    CALL(format, av_read_frame)                \
    CALL(format, av_seek_frame)                \
    CALL(format, av_guess_frame_rate)

struct MovieCalls {
#define MIPO_MOVIE_CALL_FIELD(library, name) decltype(&::name) name = nullptr;
    MIPO_MOVIE_CALLS(MIPO_MOVIE_CALL_FIELD)
#undef MIPO_MOVIE_CALL_FIELD
};

// The file names the four libraries load by, in the order they load.
struct MovieLibraryNames {
    std::string util, scale, codec, format;
};

// The installed libraries of the major versions the engine was built against.
MovieLibraryNames installedMovieLibraries();
// Later loads use these names; a test names a library that is not there to see a movie refused.
void setMovieLibraryNames(const MovieLibraryNames& names);

// The calls, shared by everyone who holds them: the first holder loads the libraries and the last one to let go
// closes them. Null, with the reason in `error`, when a library will not load or lacks a call. Safe from any
// thread.
std::shared_ptr<const MovieCalls> holdMovieCalls(std::string& error);

}  // namespace engine
