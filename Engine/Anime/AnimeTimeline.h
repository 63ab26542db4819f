// Works out where a part is at a frame of a motion: plain functions over the loaded data, used by
// the player on every update and by the layout compiler's picture renderer.
#pragma once

#include "Engine/Anime/AnimeData.h"

namespace engine {

// The keyed state of one part at one frame, before the player's overrides.
struct AnimePartState {
    Vec2 position;
    Vec2 scale{1, 1};
    float rotation = 0;
    float opacity = 255;
    Color3B color;
    bool visible = true;
    int cell = -1;
    Size size;  // of the cell, or the keyed width and height
    float radius = 0;
    // The instance key in force (its frame, -1 before the first), with its start frame and loops.
    int instanceKey = -1;
    int instanceStart = 0;
    int instanceLoops = 0;
};

// t from 0 to 1 mapped through an ease.
float animeEase(AnimeEase ease, float t);

// The value of a track at a frame: the first key's value before it, the last key's after it.
float animeTrackValue(const AnimeTrack& track, int frame);

// The frame of the key in force at `frame`, or -1 before the first key.
int animeTrackKeyFrame(const AnimeTrack& track, int frame);

AnimePartState animePartState(const AnimeProject& project, const AnimeMotion& motion, int part, int frame);

}  // namespace engine
