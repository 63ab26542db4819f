/*
 * Encodes small MPEG-4 movies whose pictures are flat colours, so that a test can tell which
 * picture a player shows from a single pixel. Each picture goes from an RGBA buffer through a YUV
 * conversion into the encoder, and the packets that come out are written to the file. A single
 * success flag runs through the setup and the picture loop: after the first failure the later
 * guarded steps are skipped.
 */
#include "Engine/UI/MovieFiles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <vector>

namespace testing_support {

// The five colours repeat, so pictures 0 and 5 look the same, as do 4 and 9. The index must not be
// negative.
engine::Color4B movieColor(int index) {
    static const engine::Color4B colors[] = {
        {230, 40, 40, 255}, {40, 200, 60, 255}, {40, 70, 230, 255}, {240, 220, 50, 255}, {200, 60, 210, 255},
    };
    return colors[index % 5];
}

bool writeMovie(const std::string& path, int width, int height, int frames, int fps) {
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()) < 0) return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) {
        avformat_free_context(format);
        return false;
    }
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->width = width;
    context->height = height;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->time_base = AVRational{1, fps};
    context->framerate = AVRational{fps, 1};
    context->gop_size = 4;
    context->bit_rate = 400000;
    // Must be set before the codec is opened, because the encoder then puts its headers in the
    // stream parameters instead of the packets.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    bool ok = avcodec_open2(context, codec, nullptr) >= 0;
    ok = ok && avcodec_parameters_from_context(stream->codecpar, context) >= 0;
    stream->time_base = context->time_base;
    ok = ok && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
    ok = ok && avformat_write_header(format, nullptr) >= 0;

    AVFrame* frame = av_frame_alloc();
    frame->format = context->pix_fmt;
    frame->width = width;
    frame->height = height;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    SwsContext* scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                                        nullptr, nullptr, nullptr);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // One picture sent may yield no packet or several, so this reads until the encoder has none
    // left. Timestamps are rescaled because writing the header may change the stream's time base.
    auto drain = [&] {
        while (avcodec_receive_packet(context, packet) == 0) {
            // Without a duration the last picture gets none, and the file's edit list leaves it out.
            packet->duration = 1;
            av_packet_rescale_ts(packet, context->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    for (int i = 0; ok && i < frames; ++i) {
        engine::Color4B c = movieColor(i);
        for (size_t p = 0; p < rgba.size(); p += 4) {
            rgba[p] = c.r;
            rgba[p + 1] = c.g;
            rgba[p + 2] = c.b;
            rgba[p + 3] = 255;
        }
        // The encoder may still hold the previous picture's buffer.
        av_frame_make_writable(frame);
        const uint8_t* source[1] = {rgba.data()};
        int stride[1] = {width * 4};
        sws_scale(scaler, source, stride, 0, height, frame->data, frame->linesize);
        frame->pts = i;
        ok = avcodec_send_frame(context, frame) >= 0;
        drain();
    }
    // A null picture flushes out the packets the encoder still holds.
    avcodec_send_frame(context, nullptr);
    drain();
    if (ok) av_write_trailer(format);
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    avio_closep(&format->pb);
    avformat_free_context(format);
    return ok;
}

}  // namespace testing_support
