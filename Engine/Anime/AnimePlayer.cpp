/*
 * Plays the motions of a compiled animation project by building one sprite per part and writing
 * keyed values into them. A start picks pack and motion, rebuilds the sprites when the pack
 * differs, and applies the first frame; update then moves the clock, applies the frame reached,
 * reports cues and the end, and finally updates nested players. Overrides set by callers are kept
 * beside the parts and merged in whenever a frame is applied. The sprites hold a plain pointer
 * back to their player and ask it for pictures while drawing. The generation counter tells running
 * code that a callback has started or stopped something. The cell functions near the end need no
 * player: they make or change ordinary sprites straight from the data.
 */
#include "Engine/Anime/AnimePlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LettersAhead.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/TextureCache.h"

namespace engine {

namespace {

// A motion that is not there still ends, this many frames (at 30 a second) after it was asked for.
constexpr int MISSING_MOTION_FRAMES = 30;
// With the 30 frames above this makes a missing motion last one second at speed 1.
constexpr double MISSING_MOTION_FPS = 30;
// Frame steps are sums of float seconds times a rate; this much short of a frame counts as reaching it.
constexpr double FRAME_EPSILON = 1e-4;

// A function-local static is built on first use, so a factory can be set during static
// initialization whatever the order of the source files.
AnimePartSprite::Factory& partFactory() {
    static AnimePartSprite::Factory factory;
    return factory;
}

AnimePlayer::Factory& playerFactory() {
    static AnimePlayer::Factory factory;
    return factory;
}

// Every blend other than the two named cases is drawn as Normal.
BlendMode blendOf(AnimeBlend blend) {
    switch (blend) {
        case AnimeBlend::Additive:
            return BlendMode::Additive;
        case AnimeBlend::Multiply:
            return BlendMode::Multiply;
        default:
            return BlendMode::Normal;
    }
}

// Adding 127 rounds to the nearest value instead of cutting: 128 * 128 gives 16511 / 255 = 64. 255
// leaves the other factor exactly as it was, so white is no tint at all.
uint8_t multiply(uint8_t a, uint8_t b) {
    return uint8_t((int(a) * int(b) + 127) / 255);
}

Color3B multiply(Color3B a, Color3B b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

}  // namespace

// --- Part sprites ---------------------------------------------------------------------------------------

void AnimePartSprite::setFactory(Factory factory) {
    partFactory() = std::move(factory);
}

AnimePartSprite* AnimePartSprite::create() {
    if (partFactory()) return partFactory()();
    return createWithInit<AnimePartSprite>();
}

// The nested player may be held elsewhere and outlive this part. Clearing its back pointers keeps
// detachFromParent from writing to a part that is gone.
AnimePartSprite::~AnimePartSprite() {
    if (nested_) {
        nested_->ownerPart_ = nullptr;
        nested_->parentPlayer_ = nullptr;
    }
}

const std::string& AnimePartSprite::getPartName() const {
    static const std::string none;
    const AnimePart* part = getPartData();
    return part ? part->name : none;
}

// Looked up through the owner each time, not stored, so a sprite kept by a caller after clearParts
// or after its player's end gets null instead of a pointer into old data.
const AnimePart* AnimePartSprite::getPartData() const {
    if (!owner_ || !owner_->pack_ || index_ < 0 || size_t(index_) >= owner_->pack_->parts.size()) return nullptr;
    return &owner_->pack_->parts[index_];
}

// A part that shows no cell has state_.cell at -1 and turns about its middle.
Vec2 AnimePartSprite::getPivot() const {
    if (!owner_ || !owner_->project_ || state_.cell < 0) return {0.5f, 0.5f};
    return owner_->project_->cells[state_.cell].pivot;
}

// Draws from state_, which applyFrame last filled in. A picture that is still on its way gives a
// null texture, and the part is then skipped for this draw and tried again on the next.
void AnimePartSprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    if (!owner_ || !owner_->project_ || state_.cell < 0 || opacity == 0) return;
    const AnimeCell& cell = owner_->project_->cells[state_.cell];
    Texture2D* texture = owner_->textureForCellMap(cell.map);
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;

    // The part's origin is the cell's pivot; the stored picture sits at its trim inside the canvas.
    float left = -cell.pivot.x * cell.canvas.width + cell.trim.x;
    // Node space has y up while trim.y counts down from the canvas top. Canvas height 100, pivot.y
    // 0.5, trim.y 10 and a 60 high rect give top 40 and bottom -20.
    float top = (1 - cell.pivot.y) * cell.canvas.height - cell.trim.y;
    float right = left + cell.rect.size.width, bottom = top - cell.rect.size.height;
    float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    // The rect is in texture pixels with y down, so v0 is the picture's upper edge and goes with
    // the top corners below.
    float u0 = cell.rect.origin.x / tw, u1 = (cell.rect.origin.x + cell.rect.size.width) / tw;
    float v0 = cell.rect.origin.y / th, v1 = (cell.rect.origin.y + cell.rect.size.height) / th;

    // The part's own tint is combined with its player's here, at draw time; the opacity is taken
    // as handed in.
    Color4B color(multiply(getDisplayedColor(), owner_->getDisplayedColor()), opacity);
    const AnimePart* part = getPartData();
    BlendMode blend = blendOf(part ? part->blend : AnimeBlend::Normal);
    // Slicing is only needed when the part is stretched. At the canvas size the plain quad shows
    // the same cell with four vertices.
    if (part && part->slice > 0 && !(state_.size == cell.canvas)) {
        drawSliced(renderer, world, texture, cell, part->slice, color, blend);
        return;
    }
    Vertex quad[4] = {{world.apply({left, bottom}), color, {u0, v1}},
                      {world.apply({right, bottom}), color, {u1, v1}},
                      {world.apply({left, top}), color, {u0, v0}},
                      {world.apply({right, top}), color, {u1, v0}}};
    renderer.drawQuad(texture, quad, blend);
}

void AnimePartSprite::drawSliced(Renderer& renderer, const AffineTransform& world, Texture2D* texture,
                                 const AnimeCell& cell, float slice, Color4B color, BlendMode blend) {
    // A 4 x 4 grid of corners: the outer rows and columns keep the picture's border as it is drawn.
    float w = state_.size.width, h = state_.size.height;
    // The border may take at most half of the target and half of the source, or the inner grid
    // lines would cross. A slice of 20 on a part 30 wide becomes 15, which leaves the middle
    // column with no width.
    float s = std::min({slice, w / 2, h / 2, cell.rect.size.width / 2, cell.rect.size.height / 2});
    float x0 = -cell.pivot.x * w, y0 = -cell.pivot.y * h;
    float xs[4] = {x0, x0 + s, x0 + w - s, x0 + w}, ys[4] = {y0, y0 + s, y0 + h - s, y0 + h};
    float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    const Rect& r = cell.rect;
    float us[4] = {r.getMinX() / tw, (r.getMinX() + s) / tw, (r.getMaxX() - s) / tw, r.getMaxX() / tw};
    // Rows run from bottom to top as ys does, so the v values start at the rect's lower edge, its
    // largest y in the texture.
    float vs[4] = {r.getMaxY() / th, (r.getMaxY() - s) / th, (r.getMinY() + s) / th, r.getMinY() / th};
    Vertex vertices[16];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            vertices[row * 4 + col] = {world.apply({xs[col], ys[row]}), color, {us[col], vs[row]}};
    }
    // Nine grid fields of two triangles with three corners each make 54 indices.
    uint16_t indices[54];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Corners are numbered four to a row, so the one above lies 4 further on: row 1,
            // column 2 has corners 6, 7, 10 and 11.
            uint16_t bl = uint16_t(row * 4 + col), br = uint16_t(bl + 1), tl = uint16_t(bl + 4), tr = uint16_t(bl + 5);
            for (uint16_t i : {bl, br, tl, tl, br, tr}) indices[n++] = i;
        }
    }
    renderer.drawTriangles(texture, vertices, 16, indices, 54, blend);
}

// --- Player ---------------------------------------------------------------------------------------------

void AnimePlayer::setFactory(Factory factory) {
    playerFactory() = std::move(factory);
}

AnimePlayer* AnimePlayer::create() {
    if (playerFactory()) return playerFactory()();
    return createWithInit<AnimePlayer>();
}

// The player is returned even when the data is not found. It then has no project, and a later play
// runs as a missing motion.
AnimePlayer* AnimePlayer::create(const std::string& dataKey) {
    AnimePlayer* player = create();
    if (player) player->setData(dataKey);
    return player;
}

// Parts hang under root_ rather than the player itself, so hiding during a wait and flipping leave
// the player's own visibility and scale to its user.
bool AnimePlayer::init() {
    if (!Node::init()) return false;
    root_ = Node::create();
    addChild(root_);
    scheduleUpdate();
    return true;
}

// Sprites can be held by others past this point. Without an owner they draw nothing and report no
// part data.
AnimePlayer::~AnimePlayer() {
    for (auto& part : parts_) part->owner_ = nullptr;
}

std::string AnimePlayer::where() const {
    return dataKey_.empty() ? std::string("(no data)") : dataKey_;
}

// On failure the old data stays in use and keeps playing. Getting the same project again changes
// nothing either, so a running motion is not interrupted.
bool AnimePlayer::setData(const std::string& dataKey) {
    AnimeProjectPtr project = AnimeDataStore::getInstance().getProject(dataKey);
    if (!project) {
        MissLog::record("data", dataKey, "AnimePlayer");
        return false;
    }
    dataKey_ = dataKey;
    if (project == project_) return true;
    // motion_ and pack_ point into the old project, so both must be let go before project_ is
    // replaced and perhaps frees it.
    stop();
    clearParts();
    project_ = std::move(project);
    textures_.clear();
    texturesTried_.clear();
    texturesAsked_.clear();
    arrivals_ = nullptr;  // what the old data's pictures bring is no longer wanted
    textureOverrides_.clear();
    return true;
}

// Overrides go with the parts they index. They therefore last across motions of one pack but are
// lost when a motion of another pack starts. With pack_ null, findPart finds nothing.
void AnimePlayer::clearParts() {
    for (auto& part : parts_) {
        part->owner_ = nullptr;
        part->removeFromParent();
    }
    parts_.clear();
    overrides_.clear();
    pack_ = nullptr;
}

// Needs each parent to stand before its children in the pack, since a child is hung on a sprite
// already in parts_. parts_, overrides_ and pack->parts share one index from here on.
void AnimePlayer::buildParts(const AnimePack* pack) {
    clearParts();
    pack_ = pack;
    parts_.reserve(pack->parts.size());
    overrides_.assign(pack->parts.size(), Override());
    for (size_t i = 0; i < pack->parts.size(); ++i) {
        const AnimePart& part = pack->parts[i];
        RefPtr<AnimePartSprite> sprite = AnimePartSprite::create();
        sprite->owner_ = this;
        sprite->index_ = int(i);
        sprite->setName(part.name);
        sprite->setCascadeOpacityEnabled(true);
        // Even z-orders are left free for nodes drawn just below a part.
        Node* parent = part.parent >= 0 ? static_cast<Node*>(parts_[part.parent].get()) : root_;
        // Part 3 gets z-order 7, which leaves 6 for a node from addNodeBelowPart. Captions and
        // nested players sit at -1, beneath child parts.
        parent->addChild(sprite, int(2 * i + 1));
        parts_.push_back(sprite);
        // Must come after the push into parts_, because getNestedPlayer finds the sprite by its
        // part name.
        if (part.kind == AnimePartKind::Instance) getNestedPlayer(part.name, true);
        if (part.kind == AnimePartKind::Text) {
            // Set in its face and ring before it is given its text, so that its letters are drawn once, as shown.
            Label* caption = Label::createWithTTF("", Label::GAME_FONT, part.fontSize);
            caption->setAnchorPoint(Vec2(0.5f, 0.5f));
            caption->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
            if (part.bold) caption->enableBold();
            if (part.outline > 0) caption->enableOutline(Color4B(part.outlineColor, 255), part.outline);
            caption->setString(part.text);
            sprite->addChild(caption, -1);
            sprite->caption_ = caption;
        }
    }
}

// Asks for the letters of every text part reachable from the pack through instance parts, without
// building a player. Font, size, weight and ring must match what buildParts sets, or the prepared
// letters are not the ones shown.
void lettersahead::prepareCaptions(const std::string& dataKey, const std::string& pack) {
    AnimeProjectPtr project = AnimeDataStore::getInstance().getProject(dataKey);
    if (!project) {
        MissLog::record("data", dataKey, "AnimePlayer");
        return;
    }
    std::vector<std::string> packs{pack}, seen{pack};
    // A work list instead of recursion. A pack enters seen when it is queued, so one used by
    // several parts, or one that leads back to itself, is walked once.
    while (!packs.empty()) {
        const AnimePack* found = project->pack(packs.back());
        packs.pop_back();
        if (!found) continue;
        for (const AnimePart& part : found->parts) {
            if (part.kind == AnimePartKind::Text) {
                prepareText(part.text, Label::GAME_FONT, part.fontSize, part.bold, part.outline);
                continue;
            }
            std::string nested, motion;
            if (part.kind != AnimePartKind::Instance || !splitAnimeName(part.instance, nested, motion)) continue;
            if (std::find(seen.begin(), seen.end(), nested) != seen.end()) continue;
            seen.push_back(nested);
            packs.push_back(nested);
        }
    }
}

// A plain question: a motion that is not there is not recorded as a miss.
bool AnimePlayer::hasMotion(const std::string& packSlashMotion) const {
    return project_ && project_->motion(packSlashMotion);
}

// Detaching first stops the parent from starting its own keyed motion over this one. The range 0
// to -1 means the whole motion, and loops of 0 repeats it without end.
void AnimePlayer::play(const std::string& packSlashMotion, int loops, int startFrame, int waitFrames) {
    detachFromParent();
    start(packSlashMotion, 0, -1, loops, startFrame, waitFrames);
}

// A negative last stands for the motion's final frame, and values beyond the motion are clamped in
// start.
void AnimePlayer::playRange(const std::string& packSlashMotion, int first, int last, int loops, int startFrame,
                            int waitFrames) {
    detachFromParent();
    start(packSlashMotion, first, last, loops, startFrame, waitFrames);
}

bool AnimePlayer::playLabels(const std::string& packSlashMotion, const std::string& fromLabel,
                             const std::string& toLabel, int loops, int waitFrames) {
    const AnimeMotion* motion = project_ ? project_->motion(packSlashMotion) : nullptr;
    if (!motion) {
        MissLog::record("motion", packSlashMotion, where());
        return false;
    }
    // Both labels are looked up before giving up, so that each missing one is recorded. On failure
    // the motion now playing goes on and a parent keeps its hold.
    int from = motion->labelFrame(fromLabel), to = motion->labelFrame(toLabel);
    if (from < 0) MissLog::record("label", packSlashMotion + "#" + fromLabel, where());
    if (to < 0) MissLog::record("label", packSlashMotion + "#" + toLabel, where());
    if (from < 0 || to < 0) return false;
    detachFromParent();
    // Labels at frames 12 and 30 give the range 12 to 30 in whichever order they are named; play
    // begins at the frame of fromLabel.
    start(packSlashMotion, std::min(from, to), std::max(from, to), loops, from, waitFrames);
    return true;
}

// The new generation makes an update that is still running return after its callback. Parts stay
// built though hidden, so another motion of the same pack starts without rebuilding them. The end
// callback is not called.
void AnimePlayer::stop() {
    ++generation_;
    motion_ = nullptr;
    motionName_.clear();
    packName_.clear();
    playing_ = ended_ = paused_ = missing_ = false;
    if (root_) root_->setVisible(false);
}

// The common start for callers and for a driving parent. It does not detach by itself, which is
// why driveNested can use it and play must call detachFromParent first. Wait and elapsed are
// counted in the motion's frames.
void AnimePlayer::start(const std::string& name, int first, int last, int loops, int startFrame, int waitFrames,
                        double elapsed) {
    if (name.empty()) {
        stop();
        return;
    }
    ++generation_;
    std::string packName, motionName;
    // A name that does not split is kept whole as the motion name, so later miss records still
    // show what was asked for.
    if (!splitAnimeName(name, packName, motionName)) motionName = name;
    packName_ = packName;
    motionName_ = motionName;
    loops_ = std::max(loops, 0);
    pass_ = 0;
    paused_ = false;
    ended_ = false;
    // Makes the next applyFrame start nested motions again even if their key is the one already
    // running.
    restarted_ = true;
    wait_ = std::max(waitFrames, 0);

    const AnimePack* pack = nullptr;
    const AnimeMotion* motion = project_ ? project_->motion(name, &pack) : nullptr;
    // A missing motion asked for with finite loops still ends, so code waiting for the end
    // callback is not stuck. It lasts one stretch of 30 frames however many loops were asked for;
    // an endless one never ends.
    if (!motion) {
        MissLog::record("motion", name, where());
        motion_ = nullptr;
        missing_ = true;
        playing_ = loops_ != 0;
        first_ = frame_ = 0;
        last_ = MISSING_MOTION_FRAMES - 1;
        position_ = 0;
        root_->setVisible(false);
        return;
    }
    missing_ = false;
    if (pack != pack_) buildParts(pack);
    motion_ = motion;
    // last_ is settled first because first_ is clamped against it. A motion of 40 frames asked for
    // 10 to 99 plays 10 to 39.
    last_ = last < 0 ? motion->frameCount - 1 : std::min(last, motion->frameCount - 1);
    first_ = std::clamp(first, 0, last_);
    frame_ = startFrame < 0 ? first_ : std::clamp(startFrame, first_, last_);
    position_ = frame_;
    // The first frame whose cues are still to be reported. The start frame's own cues come with
    // the next update, not inside this call.
    nextUserData_ = frame_;
    playing_ = true;

    // A nested motion restarted part-way through its parent's key starts as far in as it would be.
    if (elapsed > 0) {
        // Range 0 to 9 and 23.5 frames elapsed on an endless loop: two passes are done, position_
        // becomes 3.5 and frame_ 3. With two loops the motion would already be over, so it rests
        // on frame 9 as ended, and the end callback is not called.
        position_ += elapsed;
        int length = last_ - first_ + 1;
        int passes = int((position_ - first_) / length);
        if (loops_ != 0 && passes >= loops_) {
            position_ = frame_ = last_;
            playing_ = false;
            ended_ = true;
        } else {
            pass_ = passes;
            position_ -= double(passes) * length;
            frame_ = int(std::floor(position_));
        }
        // Cues up to and including the frame landed on count as past and are not reported late.
        nextUserData_ = frame_ + 1;
    }
    // The frame is applied even during a wait, so part positions can be read at once; update shows
    // the root when the wait runs out.
    root_->setVisible(wait_ <= 0);
    applyFrame();
}

// From now on the parent's keys no longer start motions here, though its update still passes the
// time on. A player that is not nested has no ownerPart_.
void AnimePlayer::detachFromParent() {
    if (ownerPart_) ownerPart_->drivenByParent_ = false;
}

void AnimePlayer::pauseAnime() {
    detachFromParent();
    paused_ = true;
}

void AnimePlayer::resumeAnime() {
    detachFromParent();
    paused_ = false;
}

void AnimePlayer::resumeAnimeAt(int frame) {
    setFrame(frame);
    paused_ = false;
}

// Clamps to the whole motion, not to the range being played. Nodes change at the next update
// through dirty_, and playing_ is untouched, so a motion that has ended shows the frame but does
// not run on.
void AnimePlayer::setFrame(int frame) {
    detachFromParent();
    if (!motion_) return;
    frame_ = std::clamp(frame, 0, motion_->frameCount - 1);
    position_ = frame_;
    nextUserData_ = frame_;
    dirty_ = true;
}

int AnimePlayer::getLabelFrame(const std::string& label) const {
    int frame = motion_ ? motion_->labelFrame(label) : -1;
    if (frame < 0) MissLog::record("label", packName_ + "/" + motionName_ + "#" + label, where());
    return frame;
}

// Unlike getLabelFrame, this records no miss.
bool AnimePlayer::hasLabel(const std::string& label) const {
    return motion_ && motion_->labelFrame(label) >= 0;
}

void AnimePlayer::setFlipX(bool flip) {
    root_->setScaleX(flip ? -1.0f : 1.0f);
}

// Callbacks may release this player, change its data or start another motion. The reference and
// the project copy keep memory valid through the call, and the saved generation shows whether the
// motion is still the one this update began with.
void AnimePlayer::update(float dt) {
    RefPtr<AnimePlayer> keep(this);
    AnimeProjectPtr project = project_;  // the data stays while callbacks run, whatever they switch to
    unsigned generation = generation_;

    if (missing_) {
        if (playing_ && !paused_) {
            position_ += double(dt) * MISSING_MOTION_FPS * speed_;
            if (position_ + FRAME_EPSILON >= MISSING_MOTION_FRAMES) finish(generation);
        }
        return;
    }
    if (!motion_) return;

    struct Span {
        int from, to;
    };
    std::vector<Span> spans;
    bool endsNow = false;
    if (playing_ && !paused_) {
        double advance = double(dt) * motion_->fps * speed_;
        // What the update has left over after the wait goes into the motion: a wait of 2 frames
        // and an advance of 3.5 start it 1.5 frames in. Until then nested players are not updated
        // either.
        if (wait_ > 0) {
            wait_ -= advance;
            if (wait_ > FRAME_EPSILON) return;
            advance = -wait_;
            wait_ = 0;
            root_->setVisible(true);
        }
        position_ += advance;
        int length = last_ - first_ + 1;
        for (;;) {
            // The small allowance makes a sum such as 4.99995 count as frame 5, so rounding does
            // not show a frame one update late.
            int reached = int(std::floor(position_ + FRAME_EPSILON));
            if (reached <= last_) {
                // A second update within the same frame gives an empty span, such as 6 to 5, which
                // fireUserData ignores. So a cue is not reported twice in one pass.
                spans.push_back({nextUserData_, reached});
                nextUserData_ = std::max(nextUserData_, reached + 1);
                frame_ = reached;
                break;
            }
            spans.push_back({nextUserData_, last_});
            if (loops_ == 0 || pass_ + 1 < loops_) {
                // A very long update on an endless loop reports each pass's cues once at most.
                if (loops_ == 0 && position_ - last_ > 2.0 * length) {
                    position_ = first_ + std::fmod(position_ - first_, double(length)) + length;
                }
                ++pass_;
                // Range 0 to 9 at position 10.5: the cues through 9 are in the span above, and the
                // next pass goes on from 0.5 with its cues starting again at the first frame.
                position_ -= length;
                nextUserData_ = first_;
                restarted_ = true;
                continue;
            }
            // The end is only noted here. The last frame must be applied and its cues reported
            // before the end callback runs.
            frame_ = last_;
            position_ = last_;
            endsNow = true;
            break;
        }
    }
    // Applied before any callback, so a callback sees the parts as they stand at the new frame.
    if (frame_ != appliedFrame_ || dirty_) applyFrame();
    for (const Span& span : spans) {
        // Once a callback has started or stopped a motion, the remaining spans and the end belong
        // to the old one and are dropped.
        fireUserData(span.from, span.to, generation);
        if (generation != generation_) return;
    }
    if (endsNow) {
        finish(generation);
        if (generation != generation_) return;
    }
    // Nested players follow their parent's clock.
    std::vector<RefPtr<AnimePlayer>> nested;
    // References are collected first because a nested player's callbacks may rebuild parts_ while
    // it would be walked. This also runs when this player is paused or ended, so nested motions go
    // on.
    for (auto& part : parts_) {
        if (part->nested_) nested.emplace_back(part->nested_);
    }
    for (auto& player : nested) player->update(dt);
}

// Dropping the callbacks frees whatever they captured. They do not come back when the node is used
// again and must be set anew.
void AnimePlayer::cleanup() {
    Node::cleanup();
    endCallback_ = nullptr;
    userDataCallback_ = nullptr;
    cleanedUp_ = true;
}

void AnimePlayer::onEnter() {
    Node::onEnter();
    // A player put back into a scene after cleanup needs its update again. A nested one does not,
    // because its parent calls update and a scheduled one would run it twice as fast.
    if (cleanedUp_ && !parentPlayer_) scheduleUpdate();
    cleanedUp_ = false;
}

void AnimePlayer::fireUserData(int from, int to, unsigned generation) {
    if (!userDataCallback_ || from > to || !motion_) return;
    const AnimeMotion* motion = motion_;
    const AnimePack* pack = pack_;
    // Relies on the cues being sorted by frame: the walk stops at the first one past the span.
    for (const AnimeUserData& data : motion->userData) {
        if (data.frame < from) continue;
        if (data.frame > to) break;
        static const std::string none;
        const std::string& partName = data.part >= 0 ? pack->parts[data.part].name : none;
        // Copied because the callback may replace itself while running. It is read afresh for each
        // cue, so a replacement gets the next one.
        UserDataCallback callback = userDataCallback_;
        if (callback) callback(this, data, partName);
        if (generation != generation_) return;
    }
}

// The flags are set before the callback, so a motion started inside it is not marked as ended
// afterwards. False means that the callback did start or stop something.
bool AnimePlayer::finish(unsigned generation) {
    playing_ = false;
    ended_ = true;
    if (!endCallback_) return true;
    // A copy: the callback may replace itself or start another motion, which is then not ended.
    EndCallback callback = endCallback_;
    callback(this);
    return generation == generation_;
}

// Ends at the frame now shown, without moving to the last one, and ends a wait by showing the
// root. The callback runs within this call and may drop the last other reference, hence keep.
void AnimePlayer::forceEnd() {
    RefPtr<AnimePlayer> keep(this);
    wait_ = 0;
    if (motion_ && root_) root_->setVisible(true);
    finish(generation_);
}

// Writes the current frame into every part: keyed values first, then overrides, then the parent's
// tint. Does nothing without a motion, so an override set meanwhile waits for the next start.
void AnimePlayer::applyFrame() {
    if (!motion_ || !project_) return;
    bool restarted = restarted_;
    restarted_ = false;
    dirty_ = false;
    appliedFrame_ = frame_;
    for (size_t i = 0; i < parts_.size(); ++i) {
        AnimePartSprite& sprite = *parts_[i];
        AnimePartState keyed = animePartState(*project_, *motion_, int(i), frame_);
        AnimePartState s = keyed;
        const Override& o = overrides_[i];
        if (o.visible) s.visible = *o.visible;
        // An overriding cell brings its own canvas as the size, and an explicit size comes after
        // it and wins. A cell of -1 leaves the keyed size.
        if (o.cell) {
            s.cell = *o.cell;
            if (s.cell >= 0) s.size = project_->cells[s.cell].canvas;
        }
        if (o.size) s.size = *o.size;
        s.position += o.offset;
        s.color = multiply(s.color, o.color);
        // A part's colour tints what hangs under it, as its opacity does: a darkened root darkens the whole look.
        const int parent = pack_->parts[i].parent;
        // The parent's state was finished earlier in this same loop, tints from above included. So
        // 128 under 128 comes out as 64, and each level needs to look only one step up.
        if (parent >= 0) s.color = multiply(s.color, parts_[size_t(parent)]->state_.color);
        sprite.state_ = s;
        sprite.setPosition(s.position);
        sprite.setScale(s.scale.x, s.scale.y);
        sprite.setRotation(s.rotation);
        // Rounded rather than cut, so 254.6 becomes fully opaque.
        sprite.setOpacity(uint8_t(std::lround(s.opacity)));
        sprite.setColor(s.color);
        if (sprite.caption_) sprite.caption_->setColor(s.color);
        sprite.setContentSize(s.size);
        sprite.setVisible(s.visible);
        // Parts of the nested player take their tint from that player, so this player's own tint
        // has to be passed on through its colour.
        if (sprite.nested_) sprite.nested_->setColor(multiply(s.color, getDisplayedColor()));
        if (sprite.nested_ && sprite.drivenByParent_) driveNested(sprite, keyed, restarted);
    }
}

// Starts the nested motion only when the parent comes to another key or has itself restarted.
// Between keys the nested player runs on by the time update hands it.
void AnimePlayer::driveNested(AnimePartSprite& sprite, const AnimePartState& keyed, bool restarted) {
    const AnimePart& part = pack_->parts[sprite.index_];
    if (part.instance.empty()) return;
    if (!restarted && keyed.instanceKey == sprite.lastInstanceKey_) return;
    sprite.lastInstanceKey_ = keyed.instanceKey;
    AnimePlayer& nested = *sprite.nested_;
    // A negative loop count holds the instance still on its start frame: it is started for one
    // loop and then paused.
    bool hold = keyed.instanceLoops < 0;
    // How far into the key the parent already is, in the nested motion's frames.
    double elapsed = 0;
    if (!hold && motion_) {
        // Parent at 30 frames a second on frame 20 with a key at 8: 12 frames have passed, which
        // is 24 in a nested motion of 60 a second. After a restart, time before the played range
        // does not count.
        int since = frame_ - std::max(keyed.instanceKey, restarted ? first_ : 0);
        const AnimeMotion* inner = project_->motion(part.instance);
        if (since > 0 && inner) elapsed = double(since) * inner->fps / motion_->fps;
    }
    nested.start(part.instance, 0, -1, hold ? 1 : keyed.instanceLoops, keyed.instanceStart, 0, elapsed);
    // Set after start, which clears paused_.
    nested.paused_ = hold;
}

// The exact name is tried first, then the same name with each colon turned into an underscore, so
// "arm:left" also finds "arm_left". A result of 0 or more also means that pack_ and project_ are
// set, which the override setters rely on.
int AnimePlayer::findPart(const std::string& name, bool record) const {
    if (pack_) {
        int index = pack_->partIndex(name);
        if (index < 0 && name.find(':') != std::string::npos) {
            std::string underscored = name;
            std::replace(underscored.begin(), underscored.end(), ':', '_');
            index = pack_->partIndex(underscored);
        }
        if (index >= 0) return index;
    }
    if (record) MissLog::record("part", name, where() + (packName_.empty() ? "" : "/" + packName_));
    return -1;
}

int AnimePlayer::getPartIndex(const std::string& name) const {
    return findPart(name, true);
}

bool AnimePlayer::hasPart(const std::string& name) const {
    return findPart(name, false) >= 0;
}

// The player keeps ownership. Take a reference if the pointer must last past setData or a motion
// of another pack, since both drop the parts.
AnimePartSprite* AnimePlayer::getPart(const std::string& name) const {
    int index = findPart(name, true);
    return index < 0 ? nullptr : parts_[index].get();
}

AnimePartSprite* AnimePlayer::getPartAt(int index) const {
    return index >= 0 && size_t(index) < parts_.size() ? parts_[index].get() : nullptr;
}

// With create set, this also puts an empty player on a part that names no instance, for the caller
// to play on. Such a player is not driven by keys.
AnimePlayer* AnimePlayer::getNestedPlayer(const std::string& name, bool create) {
    AnimePartSprite* sprite = getPart(name);
    if (!sprite) return nullptr;
    if (!sprite->nested_ && create) {
        AnimePlayer* nested = AnimePlayer::create();
        if (!nested) return nullptr;
        nested->unscheduleUpdate();  // updated by this player
        nested->dataKey_ = dataKey_;
        nested->project_ = project_;
        nested->parentPlayer_ = this;
        nested->ownerPart_ = sprite;
        // Stays hidden until a motion starts on it.
        nested->root_->setVisible(false);
        sprite->nested_ = nested;
        // Marks that no key has been taken up yet, so the next applyFrame starts the keyed motion.
        sprite->lastInstanceKey_ = -2;
        sprite->drivenByParent_ = !sprite->getPartData()->instance.empty();
        sprite->addChild(nested, -1);
    }
    return sprite->nested_;
}

// --- Overrides ------------------------------------------------------------------------------------------

void AnimePlayer::setPartVisible(const std::string& part, bool visible) {
    int index = findPart(part, true);
    if (index < 0) return;
    // Written to the override for later frames and to the state and node for this one, which
    // spares a full applyFrame.
    overrides_[index].visible = visible;
    parts_[index]->state_.visible = visible;
    parts_[index]->setVisible(visible);
}

bool AnimePlayer::setPartCell(const std::string& part, const std::string& cellMap, const std::string& cell) {
    int index = findPart(part, true);
    if (index < 0) return false;
    int map = project_->cellMapIndex(cellMap);
    int found = map < 0 ? -1 : project_->cellIndex(map, cell);
    if (found < 0) {
        MissLog::record("cell", cellMap + "/" + cell, where());
        return false;
    }
    // Reached only when the cell exists; a miss leaves the earlier override standing.
    overrides_[index].cell = found;
    applyFrame();
    return true;
}

void AnimePlayer::setPartNoCell(const std::string& part) {
    int index = findPart(part, true);
    if (index < 0) return;
    // -1 is a real override meaning no picture. An unset one, as after resetPartCells, lets the
    // keyed cell show again.
    overrides_[index].cell = -1;
    parts_[index]->state_.cell = -1;
}

void AnimePlayer::setPartOffset(const std::string& part, const Vec2& offset) {
    int index = findPart(part, true);
    if (index < 0) return;
    // The state already includes the old offset, so it is taken out before the new one goes in.
    // With the key at x 100 and an old offset of 5, an offset of 20 gives 120, not 125.
    Vec2 keyed = parts_[index]->state_.position - overrides_[index].offset;
    overrides_[index].offset = offset;
    parts_[index]->state_.position = keyed + offset;
    parts_[index]->setPosition(keyed + offset);
}

void AnimePlayer::setPartSize(const std::string& part, const Size& size) {
    int index = findPart(part, true);
    if (index < 0) return;
    overrides_[index].size = size;
    applyFrame();
}

void AnimePlayer::clearPartSize(const std::string& part) {
    int index = findPart(part, true);
    if (index < 0) return;
    overrides_[index].size.reset();
    applyFrame();
}

void AnimePlayer::setPartColor(const std::string& part, const Color3B& color) {
    int index = findPart(part, true);
    if (index < 0) return;
    // Multiplied with the keyed colour, not put in its place, so white takes the tint away again.
    overrides_[index].color = color;
    applyFrame();
}

void AnimePlayer::resetPartCells() {
    for (Override& o : overrides_) o.cell.reset();
    applyFrame();
}

void AnimePlayer::resetPartVisibility() {
    for (Override& o : overrides_) o.visible.reset();
    applyFrame();
}

void AnimePlayer::resetAllParts() {
    // Assigned at the same length, because overrides_ must keep one entry for each part.
    overrides_.assign(overrides_.size(), Override());
    textureOverrides_.clear();
    applyFrame();
}

// Filed under the picture's path, so all cell maps that share the picture change together. A null
// texture brings the project's own picture back.
bool AnimePlayer::setCellMapTexture(const std::string& cellMap, Texture2D* texture) {
    int map = project_ ? project_->cellMapIndex(cellMap) : -1;
    if (map < 0) {
        MissLog::record("cellmap", cellMap, where());
        return false;
    }
    textureOverrides_[project_->cellMaps[map].texture] = texture;
    return true;
}

void AnimePlayer::setCellMapTextures(const TextureOverrides& overrides) {
    textureOverrides_ = overrides;
}

void AnimePlayer::clearCellMapTextures() {
    textureOverrides_.clear();
}

// Looks in order for a caller's texture, one found earlier, one that has arrived from the
// background, and last loads it. Null means that nothing can be drawn now, not that it never will
// be.
Texture2D* AnimePlayer::textureForCellMap(int map) {
    if (!project_ || map < 0 || size_t(map) >= project_->cellMaps.size()) return nullptr;
    const std::string& path = project_->cellMaps[map].texture;
    auto found = textureOverrides_.find(path);
    if (found != textureOverrides_.end() && found->second) return found->second.get();
    // setData empties these lists, and the first draw after it sizes them to the new project.
    if (textures_.size() != project_->cellMaps.size()) {
        textures_.assign(project_->cellMaps.size(), nullptr);
        texturesTried_.assign(project_->cellMaps.size(), false);
        texturesAsked_.assign(project_->cellMaps.size(), false);
    }
    // A picture that is missing is asked for once; the cache records the miss.
    if (!texturesTried_[map]) {
        // An arrived picture moves into textures_, which keeps it for later draws, and its entry
        // is erased. The empty iterator stands in when nothing was asked for, and is not compared
        // then.
        if (auto arrived = arrivals_ ? arrivals_->find(path) : Arrivals::iterator();
            arrivals_ && arrived != arrivals_->end()) {
            texturesTried_[map] = true;
            textures_[map] = std::move(arrived->second);
            arrivals_->erase(arrived);
            return textures_[map].get();
        }
        TextureCache& cache = TextureCache::getInstance();
        // A picture on its way in the background is drawn once it has come, and never decoded here meanwhile; else
        // the draw asks for it there, once. A file that is not there is left to the miss below.
        const bool decoding = cache.isDecoding(path);
        if (!texturesAsked_[map] && (decoding || (cache.drawsDecodeInBackground() && !cache.hasTexture(path) &&
                                                  !FileUtils::getInstance().fullPathForFilename(path).empty()))) {
            texturesAsked_[map] = true;
            // The callback holds this map only weakly. When the player dies or setData drops the
            // map, a late picture finds nobody and touches no freed memory.
            if (!arrivals_) arrivals_ = std::make_shared<Arrivals>();
            cache.addImageAsync(
                path,
                [arrivals = std::weak_ptr(arrivals_), path](Texture2D* texture) {
                    if (auto held = arrivals.lock(); held && texture) (*held)[path] = texture;
                },
                arrivals_);
            return nullptr;
        }
        // Asked for earlier and still decoding, so nothing is drawn. If decoding has stopped and
        // no picture arrived, the draw goes on to addImage below.
        if (decoding) return nullptr;
        texturesTried_[map] = true;
        textures_[map] = cache.addImage(path);
    }
    return textures_[map].get();
}

namespace {

// A cell of a loaded project and its cell map's index; null (recorded) when it is missing.
const AnimeCell* findCell(const AnimeProjectPtr& project, const std::string& dataKey, const std::string& cellMap,
                          const std::string& cellName, int* map) {
    *map = project ? project->cellMapIndex(cellMap) : -1;
    // A cell returned non-null means that the project is set and *map is valid, so callers index
    // cellMaps without another check.
    int index = *map < 0 ? -1 : project->cellIndex(*map, cellName);
    if (index < 0) {
        MissLog::record("cell", cellMap + "/" + cellName, dataKey);
        return nullptr;
    }
    return &project->cells[index];
}

SpriteFrame* frameOfCell(const AnimeCell& cell, Texture2D* texture) {
    // Where the trimmed picture's centre lies from the canvas centre, y up, as sprite frames count it.
    Vec2 offset(cell.trim.x + cell.rect.size.width / 2 - cell.canvas.width / 2,
                cell.canvas.height / 2 - (cell.trim.y + cell.rect.size.height / 2));
    // Canvas 100 by 100, trim 10 and 20, rect 40 by 60: the picture's centre lies at (-20, 0) from
    // the canvas centre.
    return SpriteFrame::create(texture, cell.rect, false, offset, cell.canvas);
}

// A cell's sprite waiting for its picture, which it asks for as long as it lives: gone before the picture comes, it
// leaves the picture to be dropped at the scene change rather than filed for nobody.
class AwaitingSprite : public Sprite {
public:
    static AwaitingSprite* create() { return createWithInit<AwaitingSprite>(); }
    const std::shared_ptr<const void>& life() const { return life_; }

private:
    // Only its lifetime matters, not its value. Weak pointers to it expire when the sprite is
    // destroyed.
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

// The picture a cell is drawn from, filed or filed at once, unless it is on its way in the background.
Texture2D* filedOrAtOnce(const std::string& file) {
    // Null has two meanings, still decoding or failed to load; showCell asks isDecoding to tell
    // them apart.
    TextureCache& cache = TextureCache::getInstance();
    if (Texture2D* filed = cache.getTextureForKey(file)) return filed;
    return cache.isDecoding(file) ? nullptr : cache.addImage(file);
}

// The last ask for a cell of each sprite whose picture is on its way, so that an answer to an earlier ask that
// comes after it, or after a cell shown meanwhile, does not put back an older cell.
std::unordered_map<const Sprite*, uint64_t>& cellsAwaited() {
    // Keyed by address, which a later sprite may come to share. The ask number, not the address
    // alone, decides whether an answer still counts.
    static std::unordered_map<const Sprite*, uint64_t> awaited;
    return awaited;
}

// Shows the cell on the sprite once its picture has come, unless the sprite was given another cell since. A sprite
// made waiting for its picture is what asks for it, and is not kept for it; any other is held until it comes.
void awaitCell(Sprite* sprite, const AnimeCell& cell, const std::string& file, bool keepShown) {
    static uint64_t asks = 0;
    // If ask 7 is followed by ask 8 on one sprite, the answer to 7 finds 8 on file and changes
    // nothing.
    const uint64_t ask = ++asks;
    cellsAwaited()[sprite] = ask;
    auto* awaiting = dynamic_cast<AwaitingSprite*>(sprite);
    // Read before the call: the order in which its arguments are made is the compiler's, and the asker passed last
    // must not be moved away before the answer has learned whose life to watch.
    const std::shared_ptr<const void> life = awaiting ? awaiting->life() : nullptr;
    const std::weak_ptr<const void> alive = life;
    const bool owned = awaiting != nullptr;
    TextureCache::getInstance().addImageAsync(
        file,
        [sprite, held = RefPtr<Sprite>(awaiting ? nullptr : sprite), alive, owned, cell, ask,
         keepShown](Texture2D* texture) {
            // The order matters: the sprite is touched only after the ask is known to be current
            // and a sprite that is not held is known to be alive. The cell was copied into the
            // callback, so the project may be gone by then.
            auto awaited = cellsAwaited().find(sprite);
            if (awaited == cellsAwaited().end() || awaited->second != ask) return;
            cellsAwaited().erase(awaited);
            if (owned && alive.expired()) return;
            if (texture && !(keepShown && sprite->getTexture())) sprite->setSpriteFrame(frameOfCell(cell, texture));
        },
        life);
}

}  // namespace

// Null when the cell is missing, the picture cannot be loaded or it is still decoding. It does not
// wait, so in the last case the caller has to ask again.
SpriteFrame* AnimePlayer::createCellFrame(const std::string& dataKey, const std::string& cellMap,
                                          const std::string& cellName) {
    AnimeProjectPtr project = AnimeDataStore::getInstance().getProject(dataKey);
    int map = -1;
    const AnimeCell* cell = findCell(project, dataKey, cellMap, cellName, &map);
    Texture2D* texture = cell ? filedOrAtOnce(project->cellMaps[map].texture) : nullptr;
    return texture ? frameOfCell(*cell, texture) : nullptr;
}

void AnimePlayer::showCell(Sprite* sprite, const std::string& dataKey, const std::string& cellMap,
                           const std::string& cellName) {
    AnimeProjectPtr project = AnimeDataStore::getInstance().getProject(dataKey);
    int map = -1;
    const AnimeCell* cell = sprite ? findCell(project, dataKey, cellMap, cellName, &map) : nullptr;
    if (!cell) return;
    const std::string& file = project->cellMaps[map].texture;
    if (Texture2D* texture = filedOrAtOnce(file)) {
        // Forgets an ask still under way, whose picture would otherwise replace this cell when it
        // comes.
        cellsAwaited().erase(sprite);
        sprite->setSpriteFrame(frameOfCell(*cell, texture));
    } else if (TextureCache::getInstance().isDecoding(file)) {
        awaitCell(sprite, *cell, file, false);
    }
}

Sprite* AnimePlayer::createCellSprite(const std::string& dataKey, const std::string& cellMap,
                                      const std::string& cellName, const std::string& picture, bool inBackground) {
    AnimeProjectPtr project = AnimeDataStore::getInstance().getProject(dataKey);
    int map = -1;
    const AnimeCell* cell = findCell(project, dataKey, cellMap, cellName, &map);
    if (!cell) return nullptr;
    // A given picture takes the place of the cell map's file, but the cell's rect, trim and canvas
    // still apply to it.
    const std::string& file = picture.empty() ? project->cellMaps[map].texture : picture;
    TextureCache& cache = TextureCache::getInstance();
    // A picture on its way in the background is shown once it has come, never decoded here meanwhile; the sprite
    // takes the cell's canvas till then, so that it lays out as it will show.
    if (!cache.hasTexture(file) && (cache.isDecoding(file) || (inBackground && cache.drawsDecodeInBackground()))) {
        Sprite* sprite = AwaitingSprite::create();
        sprite->setContentSize(cell->canvas);
        // A frame shown on the sprite meanwhile, another digit say, stays.
        awaitCell(sprite, *cell, file, true);
        return sprite;
    }
    // Reached when the picture is already cached or may be decoded here at once. A picture that
    // fails to load gives no sprite.
    Texture2D* texture = cache.addImage(file);
    return texture ? Sprite::createWithSpriteFrame(frameOfCell(*cell, texture)) : nullptr;
}

// Unknown data or an unknown cell map gives an empty string, and no miss is recorded here.
std::string AnimePlayer::cellMapPicture(const std::string& dataKey, const std::string& cellMap) {
    AnimeProjectPtr project = AnimeDataStore::getInstance().getProject(dataKey);
    int map = project ? project->cellMapIndex(cellMap) : -1;
    return map < 0 ? std::string() : project->cellMaps[map].texture;
}

Sprite* AnimePlayer::createCellSprite(const std::string& dataKey, const std::string& cellMap,
                                      const std::string& cellName) {
    // Decodes at once unless the picture is already on its way, in which case the sprite still
    // waits for it.
    return createCellSprite(dataKey, cellMap, cellName, std::string(), false);
}

// --- Nodes on parts -------------------------------------------------------------------------------------

void AnimePlayer::addNodeBelowPart(const std::string& part, Node* node) {
    AnimePartSprite* sprite = getPart(part);
    if (!sprite || !node || !sprite->getParent()) return;
    // The node becomes a sibling of the part, so it does not follow the part's own movement. For
    // part 4, at z-order 9, it goes to 8, above part 3 at 7 when both have the same parent.
    sprite->getParent()->addChild(node, sprite->getLocalZOrder() - 1);
}

void AnimePlayer::removeAllPartChildren(const std::string& part) {
    AnimePartSprite* sprite = getPart(part);
    if (!sprite) return;
    // Child parts and the nested player belong to the layout and stay.
    std::vector<Node*> remove;
    // Gathered first and removed afterwards, because removing changes the very list being walked.
    for (Node* child : sprite->getChildren()) {
        if (child == sprite->nested_ || child == sprite->caption_ || dynamic_cast<AnimePartSprite*>(child)) continue;
        remove.push_back(child);
    }
    for (Node* child : remove) sprite->removeChild(child, true);
}

// An unknown part is recorded as a miss and gives (0, 0), which cannot be told from a real point;
// use hasPart where that matters.
Vec2 AnimePlayer::partToWorld(const std::string& part, const Vec2& point) const {
    AnimePartSprite* sprite = getPart(part);
    return sprite ? sprite->convertToWorldSpace(point) : Vec2();
}

Vec2 AnimePlayer::worldToPart(const std::string& part, const Vec2& world) const {
    AnimePartSprite* sprite = getPart(part);
    return sprite ? sprite->convertToNodeSpace(world) : Vec2();
}

}  // namespace engine
