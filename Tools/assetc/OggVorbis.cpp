// Encodes synthesised sound as Ogg Vorbis with libvorbisenc.
#include "Tools/assetc/Score.h"

#include <vorbis/vorbisenc.h>

#include <cstring>
#include <stdexcept>

namespace assetc {
namespace {

void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

// Samples pass through the analysis into packets, and packets are gathered into pages, whose bytes
// are appended to the result. The sound is always stereo, and both channels must hold
// audio.frames() samples.
std::string encodeOgg(const Audio& audio, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, audio.rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbisenc refuses this rate or quality");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "mipomipo-assets");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number, so that the same score always gives the same bytes.
    ogg_stream_init(&stream, 0x4d49504f);

    std::string out;
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    // Vorbis requires these three packets first and in this order. The flush after them ends their
    // page, so that sound data begins on a new one.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    const size_t chunk = 4096;
    size_t done = 0;
    bool finished = false;
    while (!finished) {
        // 10000 frames go in as 4096, 4096 and 1808, and the next round finds 0 left.
        size_t n = std::min(chunk, audio.frames() - done);
        if (n == 0) {
            // Writing zero samples tells the encoder that the sound has ended, so it releases what
            // it holds and marks the last packet. Empty audio comes straight here.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::memcpy(buffer[0], audio.left.data() + done, n * sizeof(float));
            std::memcpy(buffer[1], audio.right.data() + done, n * sizeof(float));
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // Gives a page only once enough data has gathered, so often there is none yet.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        // Ends the loop even if no finished page carried the end mark; the flush below writes what
        // remains.
        if (n == 0) finished = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // The block and the analysis state refer to the info, so the info is cleared last. Pages and
    // packets only point into memory owned by the others and need no clearing.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace assetc
