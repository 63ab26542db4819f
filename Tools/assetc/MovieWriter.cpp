// MP4 writing with libavformat, libavcodec and libswscale.
#include "Tools/assetc/MovieWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <stdexcept>

namespace assetc {
namespace {

// H.264 when the library has an encoder for it, else MPEG-4 part 2, which libavcodec always has.
const AVCodec* findEncoder() {
    // Asked for by name first, because writeMovie has settings that apply to libx264 alone. The
    // second lookup accepts whichever H.264 encoder the library offers.
    if (auto* c = avcodec_find_encoder_by_name("libx264")) return c;
    if (auto* c = avcodec_find_encoder(AV_CODEC_ID_H264)) return c;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

std::string averror(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg calls report failure as a negative code; zero and positive results pass.
void check(int code, const char* what) {
    if (code < 0) throw std::runtime_error(std::string(what) + ": " + averror(code));
}

// Owns the FFmpeg objects of one movie, so that an exception at any step of writeMovie still
// releases them. Members not yet made are null, which the free functions accept. The stream
// belongs to the format context and goes with it.
struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    AVStream* stream = nullptr;
    bool opened = false;

    ~Writer() {
        sws_freeContext(scale);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            // Freeing the format context does not close its file, so the file is closed first, and
            // only if avio_open succeeded.
            if (opened) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Writes out the packets that are ready. An encoder may hold frames back, so one frame can
    // yield no packet or several. EAGAIN means it wants more input and EOF that a flush is
    // complete; both are normal ends and are tested before check would throw on them.
    void drain(bool flushing) {
        if (flushing) check(avcodec_send_frame(codec, nullptr), "flushing the encoder");
        while (true) {
            int got = avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
            check(got, "encoding");
            // The encoder counts in frames, the container in its own ticks. At 30 fps with a
            // stream time base of 1/15360, frame 3 becomes tick 1536.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            check(av_interleaved_write_frame(format, packet), "writing a packet");
        }
    }
};

}  // namespace

std::string chooseVideoEncoder() {
    const AVCodec* c = findEncoder();
    return c ? c->name : "";
}

std::string writeMovie(const std::string& path, const MovieFormat& movie,
                       const std::function<void(int frame, Pixels& pixels)>& draw) {
    // The encoders' own chatter would bury the build's output.
    av_log_set_level(AV_LOG_ERROR);
    const AVCodec* encoder = findEncoder();
    if (!encoder) throw std::runtime_error("libavcodec has no video encoder for MP4");
    Writer w;
    check(avformat_alloc_output_context2(&w.format, nullptr, "mp4", path.c_str()), "making the MP4 container");
    w.stream = avformat_new_stream(w.format, nullptr);
    w.codec = avcodec_alloc_context3(encoder);
    w.codec->width = movie.width;
    w.codec->height = movie.height;
    // One tick is one frame, which is why the frame index can serve as pts below.
    w.codec->time_base = AVRational{1, movie.fps};
    w.codec->framerate = AVRational{movie.fps, 1};
    w.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // Allows at most about one second between key frames, which keeps seeking quick.
    w.codec->gop_size = movie.fps;
    // The machine is shared with other builds.
    w.codec->thread_count = 2;
    // MP4 stores the codec's headers once for the file instead of in the packets. The flag has an
    // effect only if set before the encoder is opened.
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // libx264 is steered by constant quality; the other encoders get a target bit rate and a cap
    // on the quantizer.
    if (std::string(encoder->name) == "libx264") {
        av_opt_set(w.codec->priv_data, "preset", "medium", 0);
        av_opt_set(w.codec->priv_data, "crf", "20", 0);
    } else {
        w.codec->bit_rate = 4000000;
        w.codec->qmax = 8;
    }
    check(avcodec_open2(w.codec, encoder, nullptr), "opening the video encoder");
    // Must follow avcodec_open2, which fills in the codec headers copied here.
    check(avcodec_parameters_from_context(w.stream->codecpar, w.codec), "describing the stream");
    // This is a request only: writing the header may choose another time base, hence the rescaling
    // in drain.
    w.stream->time_base = w.codec->time_base;
    check(avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE), "opening the output");
    w.opened = true;
    check(avformat_write_header(w.format, nullptr), "writing the MP4 header");

    w.frame = av_frame_alloc();
    w.frame->format = AV_PIX_FMT_YUV420P;
    w.frame->width = movie.width;
    w.frame->height = movie.height;
    check(av_frame_get_buffer(w.frame, 0), "allocating a frame");
    w.packet = av_packet_alloc();
    // Cairo's ARGB32 in a little-endian machine's memory is B, G, R, A.
    w.scale = sws_getContext(movie.width, movie.height, AV_PIX_FMT_BGRA, movie.width, movie.height, AV_PIX_FMT_YUV420P,
                             SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!w.scale) throw std::runtime_error("libswscale cannot convert the frames");

    Pixels pixels(movie.width, movie.height);
    for (int i = 0; i < movie.frames; ++i) {
        // Each frame starts as opaque black, so nothing of the previous one shows where draw
        // leaves pixels untouched.
        std::fill(pixels.data.begin(), pixels.data.end(), 0xff000000u);
        draw(i, pixels);
        // The encoder may still refer to the buffers of the frame sent before; in that case this
        // gives the frame new ones to write into.
        check(av_frame_make_writable(w.frame), "reusing a frame");
        const uint8_t* src[1] = {reinterpret_cast<const uint8_t*>(pixels.data.data())};
        int stride[1] = {movie.width * 4};
        sws_scale(w.scale, src, stride, 0, movie.height, w.frame->data, w.frame->linesize);
        w.frame->pts = i;
        check(avcodec_send_frame(w.codec, w.frame), "encoding a frame");
        w.drain(false);
    }
    // Fetches the frames still held in the encoder; without it the end of the movie would be lost.
    // It has to come before the trailer.
    w.drain(true);
    check(av_write_trailer(w.format), "finishing the MP4 file");
    return encoder->name;
}

}  // namespace assetc
