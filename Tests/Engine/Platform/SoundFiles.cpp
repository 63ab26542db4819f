/*
 * Writes mono sound files for tests: a sine tone as Ogg Vorbis, and silence as 16-bit PCM WAV. The
 * Ogg path feeds samples to the encoder in chunks and passes the results on as blocks, packets and
 * pages to the file, while the WAV path builds the whole file in memory first. The two functions
 * share no state, and each replaces a file already at the path.
 */
#include "Engine/Platform/SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace testing_support {

void writeOggTone(const std::string& path, int samples, int rate) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, rate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    ogg_page page;
    ogg_packet packet, commentPacket, codePacket;
    auto writePage = [&] {
        std::fwrite(page.header, 1, page.header_len, out);
        std::fwrite(page.body, 1, page.body_len, out);
    };

    // A Vorbis stream opens with these three header packets, in this order. The flush after them
    // forces the page out, so that audio data starts on a new page as the format demands.
    vorbis_analysis_headerout(&dsp, &comment, &packet, &commentPacket, &codePacket);
    ogg_stream_packetin(&stream, &packet);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codePacket);
    while (ogg_stream_flush(&stream, &page)) writePage();

    int written = 0;
    bool done = false;
    while (!done) {
        // For 2500 samples the rounds take 1024, 1024 and 452; the next finds 0 left and ends the
        // stream.
        int count = std::min(1024, samples - written);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            // The phase runs on from `written`, so the tone has no jump between chunks.
            for (int i = 0; i < count; ++i) buffer[0][i] = 0.3f * std::sin((written + i) * 0.05f);
            vorbis_analysis_wrote(&dsp, count);
            written += count;
        } else {
            // A count of zero tells the encoder that the input is over. `done` takes effect only
            // after the loops below have drained its last blocks.
            vorbis_analysis_wrote(&dsp, 0);
            done = true;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) writePage();
            }
        }
    }
    while (ogg_stream_flush(&stream, &page)) writePage();
    // Torn down in reverse order of setup, as the block and the encoder state refer to `info`.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    std::fclose(out);
}

void writeWave(const std::string& path, int samples, int rate) {
    std::vector<uint8_t> bytes;
    // Appends the lowest `size` bytes, least significant first, as WAV requires: put(16, 2) adds
    // 16, then 0.
    auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto tag = [&](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    uint32_t dataSize = static_cast<uint32_t>(samples) * 2;
    tag("RIFF");
    // Counts all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data header, then the samples. 100 samples give 200 data bytes, 236 here and a file of 244.
    put(36 + dataSize, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);         // PCM
    put(1, 2);         // mono
    put(rate, 4);      // samples a second
    put(rate * 2, 4);  // bytes a second
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataSize, 4);
    // Zero samples are silence in signed 16-bit PCM.
    bytes.resize(bytes.size() + dataSize, 0);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

}  // namespace testing_support
