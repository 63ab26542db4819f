/*
 * Reads a movie through FFmpeg and hands out its pictures as RGBA, chosen by time. open fills
 * State step by step; when a step fails the decoder is dropped and State's destructor frees what
 * exists so far. advanceTo pulls pictures through receive, converts those that are due and leaves
 * the first early one pending in the shared frame for a later call. The end flags and lastTime it
 * leaves behind answer isFinishedAt, and seek resets them along with the codec.
 */
#include "Engine/UI/VideoDecoder.h"

#include <algorithm>
#include <cstdint>

#include "Engine/Render/PictureLimits.h"
#include "Engine/UI/MovieLibraries.h"

namespace engine {

struct VideoDecoder::State {
    // Declared first so that the libraries outlast everything made with them.
    std::shared_ptr<const MovieCalls> av;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    // Seconds per timestamp unit: at 1/90000, a timestamp of 180000 means 2 s.
    double timeBase = 0;
    // Subtracted from each timestamp, so that times count from the start of the stream even if its
    // first timestamp is not 0.
    double startTime = 0;
    // Stands when the file gives no usable frame rate.
    double frameDuration = 1.0 / 25;
    // A decoded picture that is not due yet.
    bool pending = false;
    double pendingTime = 0;
    bool drained = false;  // the file has no more packets
    bool ended = false;    // the decoder has no more pictures
    // Below zero while no picture has been shown, so a first picture without a timestamp gets a
    // time before 0 and is due at once.
    double lastTime = -1;

    ~State() {
        // Without the libraries nothing was made. Past this point a member may still be null after
        // a failed open, which these FFmpeg calls accept.
        if (!av) return;
        av->av_frame_free(&frame);
        av->av_packet_free(&packet);
        av->sws_freeContext(scaler);
        av->avcodec_free_context(&codec);
        av->avformat_close_input(&format);
    }

    std::string errorText(int code) const {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av->av_strerror(code, text, sizeof text);
        return text;
    }

    double frameTime(const AVFrame* f) const {
        int64_t pts = f->best_effort_timestamp;
        // A picture without a timestamp is placed one frame after the last one shown: 1.00 s is
        // followed by 1.04 s at 25 frames per second.
        if (pts == AV_NOPTS_VALUE) return lastTime + frameDuration;
        return static_cast<double>(pts) * timeBase - startTime;
    }

    // The next picture into `frame`; false at the end of the stream.
    bool receive() {
        for (;;) {
            // Finished pictures are taken first; a packet is read only when the codec asks for
            // more input with EAGAIN. Any other error ends the stream like a normal end.
            int result = av->avcodec_receive_frame(codec, frame);
            if (result == 0) return true;
            if (result != AVERROR(EAGAIN)) return false;
            if (drained) return false;
            result = av->av_read_frame(format, packet);
            if (result < 0) {
                drained = true;
                // A null packet tells the codec that input is over, so it releases the pictures it
                // still holds back for reordering.
                av->avcodec_send_packet(codec, nullptr);
                continue;
            }
            // Packets of other streams, such as sound, are dropped. Each packet is released either
            // way, since the next read fills the same one.
            if (packet->stream_index == stream) av->avcodec_send_packet(codec, packet);
            av->av_packet_unref(packet);
        }
    }
};

VideoDecoder::VideoDecoder() : state_(std::make_unique<State>()) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::string& path, std::string& error) {
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
    State& s = *decoder->state_;
    // A movie whose libraries will not load is one that cannot be opened.
    if (!(s.av = holdMovieCalls(error))) return nullptr;
    int result = s.av->avformat_open_input(&s.format, path.c_str(), nullptr, nullptr);
    if (result < 0) {
        error = s.errorText(result);
        return nullptr;
    }
    if ((result = s.av->avformat_find_stream_info(s.format, nullptr)) < 0) {
        error = s.errorText(result);
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    s.stream = s.av->av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (s.stream < 0 || !codec) {
        error = "no picture stream";
        return nullptr;
    }
    AVStream* stream = s.format->streams[s.stream];
    s.codec = s.av->avcodec_alloc_context3(codec);
    s.av->avcodec_parameters_to_context(s.codec, stream->codecpar);
    if ((result = s.av->avcodec_open2(s.codec, codec, nullptr)) < 0) {
        error = s.errorText(result);
        return nullptr;
    }
    // Checked before the limits below, which cast the sides to unsigned.
    if (s.codec->width <= 0 || s.codec->height <= 0) {
        error = "no picture size";
        return nullptr;
    }
    // A movie's frames are pictures like any other: one larger than the game draws is refused before decoding.
    if (uint32_t(s.codec->width) > MAX_PICTURE_SIDE || uint32_t(s.codec->height) > MAX_PICTURE_SIDE ||
        uint64_t(s.codec->width) * uint64_t(s.codec->height) > MAX_PICTURE_PIXELS) {
        error = "picture too large";
        return nullptr;
    }
    s.timeBase = av_q2d(stream->time_base);
    s.startTime = stream->start_time == AV_NOPTS_VALUE ? 0 : static_cast<double>(stream->start_time) * s.timeBase;
    AVRational rate = s.av->av_guess_frame_rate(s.format, stream, nullptr);
    // The inverse of the rate is the time per picture: 30000/1001 gives about 0.0334 s.
    if (rate.num > 0 && rate.den > 0) s.frameDuration = av_q2d(av_inv_q(rate));
    s.packet = s.av->av_packet_alloc();
    s.frame = s.av->av_frame_alloc();
    return decoder;
}

int VideoDecoder::width() const {
    return state_->codec->width;
}

int VideoDecoder::height() const {
    return state_->codec->height;
}

double VideoDecoder::duration() const {
    const State& s = *state_;
    AVStream* stream = s.format->streams[s.stream];
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return static_cast<double>(stream->duration) * s.timeBase;
    // The container states its length in microseconds, not in the stream's time base: 5000000 is 5
    // s.
    if (s.format->duration > 0) return static_cast<double>(s.format->duration) / AV_TIME_BASE;
    return 0;
}

bool VideoDecoder::advanceTo(double seconds, std::vector<uint8_t>& rgba) {
    State& s = *state_;
    bool shown = false;
    // Half a millisecond of slack, so that a clock in whole milliseconds reaches a picture due at 1/30 s.
    const double due = seconds + 0.0005;
    // Converts each due picture over the one before, so the latest remains. At 25 frames per
    // second, going from 0 to 0.1 s converts 0.04 and 0.08 and leaves 0.12 pending.
    while (!s.ended) {
        if (!s.pending) {
            if (!s.receive()) {
                s.ended = true;
                break;
            }
            s.pending = true;
            s.pendingTime = s.frameTime(s.frame);
        }
        // The early picture stays in the frame. While pending is set receive is not called, as it
        // would overwrite it.
        if (s.pendingTime > due) break;
        const int w = s.codec->width, h = s.codec->height;
        // Returns the same scaler while size and pixel format hold, and a new one if they change.
        s.scaler = s.av->sws_getCachedContext(s.scaler, w, h, static_cast<AVPixelFormat>(s.frame->format), w, h,
                                              AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        rgba.resize(static_cast<size_t>(w) * h * 4);
        uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        // Packed RGBA uses one plane, with no padding between rows: a width of 640 gives 2560
        // bytes a row.
        int strides[4] = {w * 4, 0, 0, 0};
        s.av->sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, h, planes, strides);
        s.lastTime = s.pendingTime;
        s.pending = false;
        s.av->av_frame_unref(s.frame);
        shown = true;
    }
    return shown;
}

bool VideoDecoder::isFinishedAt(double seconds) const {
    const State& s = *state_;
    // A last picture at 9.96 s that lasts 0.04 s is finished at 10 s, with the same slack as
    // advanceTo.
    return s.ended && seconds + 0.0005 >= s.lastTime + s.frameDuration;
}

bool VideoDecoder::seek(double seconds) {
    State& s = *state_;
    seconds = std::max(0.0, seconds);
    // The reverse of frameTime: with a start of 1 s and a time base of 1/1000, second 5 becomes
    // timestamp 6000.
    auto target = static_cast<int64_t>((seconds + s.startTime) / s.timeBase);
    // Lands on a key frame at or before the target, because later pictures build on it. advanceTo
    // then decodes forward from there. On failure the flags and the pending picture are untouched.
    if (s.av->av_seek_frame(s.format, s.stream, target, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Discards pictures from the old position and lets a codec that was told its input is over
    // accept packets again.
    s.av->avcodec_flush_buffers(s.codec);
    s.av->av_frame_unref(s.frame);
    s.pending = false;
    s.drained = false;
    s.ended = false;
    s.lastTime = -1;
    return true;
}

}  // namespace engine
