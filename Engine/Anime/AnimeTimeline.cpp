/*
 * Turns the keys of a motion's tracks into the state of one part at one frame. animePartState
 * walks the part's tracks, asks animeTrackValue for each value and writes it into the field the
 * track's attribute selects. That value comes from the key in force, found by binary search and
 * blended towards the next key through the earlier key's ease. Nothing is kept between calls, so
 * frames can be asked for in any order.
 */
#include "Engine/Anime/AnimeTimeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

float animeEase(AnimeEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case AnimeEase::Linear:
            return t;
        case AnimeEase::In:
            return t * t;
        case AnimeEase::Out:
            return 1 - (1 - t) * (1 - t);
        case AnimeEase::InOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case AnimeEase::Overshoot: {
            // Reaches the target early, swings about 10 % past it and settles: a pop.
            constexpr float s = 1.70158f;
            // u runs from -1 to 0, which pins both ends: t = 0 gives 0 and t = 1 gives 1, while t
            // = 0.5 already gives about 1.09.
            float u = t - 1;
            return 1 + u * u * ((s + 1) * u + s);
        }
        case AnimeEase::Hold:
            return t < 1 ? 0.0f : 1.0f;
    }
    return t;
}

namespace {
// The index of the last key at or before `frame`, or -1.
int keyAt(const AnimeTrack& track, int frame) {
    // The keys must be sorted by frame. With keys at 0, 10 and 20, frame 10 gives index 1 and
    // frame -1 gives -1; of several keys on one frame the last wins.
    auto it = std::upper_bound(track.keys.begin(), track.keys.end(), frame,
                               [](int f, const AnimeKey& key) { return f < key.frame; });
    return int(it - track.keys.begin()) - 1;
}
}  // namespace

float animeTrackValue(const AnimeTrack& track, int frame) {
    if (track.keys.empty()) return animeAttrDefault(track.attr);
    int i = keyAt(track, frame);
    if (i < 0) return track.keys.front().value;
    const AnimeKey& a = track.keys[i];
    if (size_t(i) + 1 >= track.keys.size() || animeAttrSteps(track.attr)) return a.value;
    const AnimeKey& b = track.keys[i + 1];
    // The search guarantees b.frame > frame >= a.frame, so the divisor is never zero. From value
    // 10 at frame 0 to 20 at frame 10, frame 5 gives 15 with Linear and 12.5 with In.
    float t = float(frame - a.frame) / float(b.frame - a.frame);
    return a.value + (b.value - a.value) * animeEase(a.ease, t);
}

int animeTrackKeyFrame(const AnimeTrack& track, int frame) {
    int i = keyAt(track, frame);
    return i < 0 ? -1 : track.keys[i].frame;
}

AnimePartState animePartState(const AnimeProject& project, const AnimeMotion& motion, int part, int frame) {
    AnimePartState s;
    bool sized = false;
    if (part < 0 || size_t(part) >= motion.tracks.size()) return s;
    // Clamped before the narrowing, since an overshooting ease can leave the byte range: 300
    // becomes 255 instead of wrapping.
    auto color = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    for (const AnimeTrack& track : motion.tracks[part]) {
        float v = animeTrackValue(track, frame);
        switch (track.attr) {
            case AnimeAttr::X:
                s.position.x = v;
                break;
            case AnimeAttr::Y:
                s.position.y = v;
                break;
            case AnimeAttr::ScaleX:
                s.scale.x = v;
                break;
            case AnimeAttr::ScaleY:
                s.scale.y = v;
                break;
            case AnimeAttr::Rotation:
                s.rotation = v;
                break;
            case AnimeAttr::Opacity:
                s.opacity = std::clamp(v, 0.0f, 255.0f);
                break;
            case AnimeAttr::ColorR:
                s.color.r = color(v);
                break;
            case AnimeAttr::ColorG:
                s.color.g = color(v);
                break;
            case AnimeAttr::ColorB:
                s.color.b = color(v);
                break;
            case AnimeAttr::Visible:
                s.visible = v != 0;
                break;
            case AnimeAttr::Cell:
                s.cell = int(v);
                break;
            case AnimeAttr::Width:
                s.size.width = v;
                sized = true;
                break;
            case AnimeAttr::Height:
                s.size.height = v;
                sized = true;
                break;
            case AnimeAttr::Radius:
                s.radius = v;
                break;
            case AnimeAttr::InstanceStart:
                s.instanceStart = int(v);
                // Start and loops are separate tracks, so the later of their keys counts: with
                // keys at 10 and 20, frame 15 gives 10 and frame 25 gives 20.
                s.instanceKey = std::max(s.instanceKey, animeTrackKeyFrame(track, frame));
                break;
            case AnimeAttr::InstanceLoops:
                s.instanceLoops = int(v);
                s.instanceKey = std::max(s.instanceKey, animeTrackKeyFrame(track, frame));
                break;
        }
    }
    // Done after the loop because the tracks may come in any order. One keyed dimension is enough
    // to keep the cell's canvas out.
    if (!sized && s.cell >= 0 && size_t(s.cell) < project.cells.size()) s.size = project.cells[s.cell].canvas;
    return s;
}

}  // namespace engine
