// Small animation projects built in code, for the player's and the file format's tests.
#pragma once

#include <string>

#include "Engine/Anime/AnimeData.h"

namespace anime_test {

inline engine::AnimeTrack track(engine::AnimeAttr attr, std::vector<engine::AnimeKey> keys) {
    return {attr, std::move(keys)};
}

inline engine::AnimePart part(const std::string& name, int parent, engine::AnimePartKind kind,
                              const std::string& instance = "") {
    engine::AnimePart p;
    p.name = name;
    p.parent = parent;
    p.kind = kind;
    p.instance = instance;
    return p;
}

inline engine::AnimeUserData userInt(int frame, int value, int part = -1) {
    engine::AnimeUserData d;
    d.frame = frame;
    d.part = part;
    d.hasInteger = true;
    d.integer = value;
    return d;
}

// Pack "pk": parts root, body (cell "a", child of root), button_close (null, a hit area of radius 40)
// and inst (instance of "inner/spin"). Motion "pk/main": 10 frames at 30 a second, labels open 0,
// opened 4, close 5, closed 9; body moves x 0 to 90; user data 1 at frame 2, 2 and 3 at frame 3,
// 4 at frame 7. Pack "inner": part dot; motion "inner/spin" 6 frames with user data 100 at frame 1;
// motion "inner/looks" 4 frames labelled normal, tap, disable, active.
inline engine::AnimeProject makeProject() {
    using namespace engine;
    AnimeProject p;
    p.cellMaps.push_back({"ui", "ui/test.png", Size(64, 64)});
    p.cells.push_back({"a", 0, Rect(0, 0, 16, 16), Size(20, 20), Vec2(2, 2), Vec2(0.5f, 0.5f)});
    p.cells.push_back({"b", 0, Rect(16, 0, 16, 16), Size(16, 16), Vec2(), Vec2(0, 0)});

    AnimePack inner;
    inner.name = "inner";
    inner.parts = {part("dot", -1, AnimePartKind::Cell)};
    AnimeMotion spin;
    spin.name = "spin";
    spin.frameCount = 6;
    spin.userData = {userInt(1, 100)};
    spin.tracks = {{track(AnimeAttr::Cell, {{0, AnimeEase::Linear, 1}}),
                    track(AnimeAttr::Rotation, {{0, AnimeEase::Linear, 0}, {5, AnimeEase::Linear, 50}})}};
    AnimeMotion looks;
    looks.name = "looks";
    looks.frameCount = 4;
    looks.labels = {{"normal", 0}, {"tap", 1}, {"disable", 2}, {"active", 3}};
    looks.tracks = {{track(AnimeAttr::X, {{0, AnimeEase::Linear, 0}, {3, AnimeEase::Linear, 3}})}};
    inner.motions = {spin, looks};

    AnimePack pk;
    pk.name = "pk";
    pk.parts = {part("root", -1, AnimePartKind::Null), part("body", 0, AnimePartKind::Cell),
                part("button_close", 0, AnimePartKind::Null), part("inst", -1, AnimePartKind::Instance, "inner/spin")};
    AnimeMotion main;
    main.name = "main";
    main.frameCount = 10;
    main.canvas = Size(300, 200);
    main.labels = {{"open", 0}, {"opened", 4}, {"close", 5}, {"closed", 9}};
    main.userData = {userInt(2, 1), userInt(3, 2), userInt(3, 3, 1), userInt(7, 4)};
    main.tracks = {{},
                   {track(AnimeAttr::Cell, {{0, AnimeEase::Linear, 0}}),
                    track(AnimeAttr::X, {{0, AnimeEase::Linear, 0}, {9, AnimeEase::Linear, 90}})},
                   {track(AnimeAttr::Radius, {{0, AnimeEase::Linear, 40}})},
                   {}};
    AnimeMotion other = main;
    other.name = "other";
    other.userData.clear();
    pk.motions = {main, other};
    p.packs = {pk, inner};
    return p;
}

}  // namespace anime_test
