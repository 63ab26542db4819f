// The movie writer: frames drawn by a callback come back out of the MP4 file, all of them, at their size.
#include "Tools/assetc/MovieWriter.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <unistd.h>
#include <filesystem>

namespace {

TEST(MovieWriter, EveryDrawnFrameIsInTheFile) {
    auto path = (std::filesystem::temp_directory_path() / ("assetc_movie_test_" + std::to_string(::getpid()) + ".mp4"))
                    .string();
    std::vector<int> drawn;
    assetc::MovieFormat movie{64, 48, 30, 12};
    auto encoder = assetc::writeMovie(path, movie, [&](int i, assetc::Pixels& pixels) {
        drawn.push_back(i);
        // A bar that moves, so that no two frames are the same.
        for (int y = 0; y < pixels.height; ++y) pixels.at(i * 4, y) = 0xffffffffu;
    });
    EXPECT_EQ(encoder, assetc::chooseVideoEncoder());
    ASSERT_EQ(drawn.size(), 12u);
    EXPECT_EQ(drawn.back(), 11);

    AVFormatContext* format = nullptr;
    ASSERT_EQ(avformat_open_input(&format, path.c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    ASSERT_GE(video, 0);
    EXPECT_EQ(format->streams[video]->codecpar->width, 64);
    EXPECT_EQ(format->streams[video]->codecpar->height, 48);
    AVPacket* packet = av_packet_alloc();
    int packets = 0;
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == video) ++packets;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    EXPECT_EQ(packets, 12);
}

}  // namespace
