// The animation player: a node that plays one motion of a loaded project ("pack/motion") and shows
// each part of the pack as a part sprite, an engine node that can carry engine children.
//
// Time is counted in frames of the motion's own rate. A finite play ends holding exactly its last
// frame and then calls the end callback, after every user-data key up to that frame has been
// reported, even keys on frames that a long update skipped. Callbacks never run inside `play`.
//
// Instance parts carry a nested player that plays a motion of the same project. The parent restarts
// it at each of its instance keys until the game drives it itself (plays, pauses or sets its frame).
//
// Whatever is asked for and is not in the data (part, motion, label, cell) is answered with none or
// nothing, and recorded once in the miss log.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Anime/AnimeData.h"
#include "Engine/Anime/AnimeTimeline.h"
#include "Engine/Base/Ref.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/Renderer.h"

namespace engine {

class AnimePlayer;
class Label;
class Sprite;
class SpriteFrame;
class Texture2D;

class AnimePartSprite : public Node {
public:
    // The game gives part sprites state of its own (buttons) by making them of a subclass.
    using Factory = std::function<AnimePartSprite*()>;
    static void setFactory(Factory factory);
    static AnimePartSprite* create();
    bool init() override { return Node::init(); }

    AnimePlayer* getOwner() const { return owner_; }
    int getPartIndex() const { return index_; }
    const std::string& getPartName() const;
    const AnimePart* getPartData() const;
    // The nested player of an instance part (or one the game made on the part), else null.
    AnimePlayer* getNestedPlayer() const { return nested_; }

    // The part's state at the current frame, overrides applied.
    const AnimePartState& getState() const { return state_; }
    bool isPartVisible() const { return state_.visible; }
    int getCell() const { return state_.cell; }
    Size getPartSize() const { return state_.size; }
    float getBoundingRadius() const { return state_.radius; }
    // The origin of the part's picture within it, (0, 0) bottom left; centre without a cell.
    Vec2 getPivot() const;

    // The caption of a text part, a child of this sprite; null for other parts.
    Label* getCaption() const { return caption_; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

    AnimePartSprite() = default;
    ~AnimePartSprite() override;

private:
    friend class AnimePlayer;
    void drawSliced(Renderer& renderer, const AffineTransform& world, Texture2D* texture, const AnimeCell& cell,
                    float slice, Color4B color, BlendMode blend);
    AnimePlayer* owner_ = nullptr;  // the owner holds this sprite
    int index_ = -1;
    AnimePlayer* nested_ = nullptr;  // a child of this sprite
    Label* caption_ = nullptr;       // a child of this sprite
    bool drivenByParent_ = true;
    int lastInstanceKey_ = -2;
    AnimePartState state_;
};

class AnimePlayer : public Node {
public:
    using Factory = std::function<AnimePlayer*()>;
    // Nested players are made through this, so they are of the game's player class too.
    static void setFactory(Factory factory);

    static AnimePlayer* create();
    // A player of the project loaded under `dataKey`; a player without data when it is not loaded.
    static AnimePlayer* create(const std::string& dataKey);
    bool init() override;
    ~AnimePlayer() override;

    // Switches to a loaded project; false, and a recorded miss, when it is not loaded. The player
    // keeps its share of the data, so it goes on when the project is removed from the store.
    bool setData(const std::string& dataKey);
    const std::string& getDataKey() const { return dataKey_; }
    AnimeProjectPtr getProject() const { return project_; }

    // --- Playing ---------------------------------------------------------------------------------------
    // Loops: 0 endless, n plays n times. The start frame applies to the first pass; later passes
    // start at the range's first frame. The wait delays the start by whole frames and draws nothing.
    // An empty name stops and draws nothing. A missing motion draws nothing and, when finite, ends
    // 30 frames later like a motion would, so that whatever waits for it goes on.
    void play(const std::string& packSlashMotion, int loops = 0, int startFrame = 0, int waitFrames = 0);
    // Frames `first` to `last`, both included; `last` -1 means the motion's last frame.
    void playRange(const std::string& packSlashMotion, int first, int last, int loops = 1, int startFrame = -1,
                   int waitFrames = 0);
    // From the first frame of one label to the first frame of another. Nothing happens, and false is
    // returned, when either label is missing.
    bool playLabels(const std::string& packSlashMotion, const std::string& fromLabel, const std::string& toLabel,
                    int loops = 1, int waitFrames = 0);
    // Stops and draws nothing; no end callback.
    void stop();

    // The motion name alone, without its pack, also after the motion ended; empty when stopped.
    const std::string& getMotionName() const { return motionName_; }
    const std::string& getPackName() const { return packName_; }
    bool hasMotion(const std::string& packSlashMotion) const;
    const AnimeMotion* getMotion() const { return motion_; }
    // True from `play` until a finite motion has ended; a paused motion is still playing.
    bool isPlaying() const { return playing_; }
    bool isEnded() const { return ended_; }

    // Pause holds the current frame; a paused player shows that frame again on every update. (The
    // node's own pause and resume stop and start its updates, listeners and actions.)
    void pauseAnime();
    void resumeAnime();
    // Sets the frame and resumes.
    void resumeAnimeAt(int frame);
    bool isAnimePaused() const { return paused_; }
    // Shows `frame` from the next update on (an update by 0 shows it at once).
    void setFrame(int frame);
    int getFrame() const { return frame_; }
    int getFrameCount() const { return motion_ ? motion_->frameCount : 0; }
    int getLastFrame() const { return last_; }
    int getFps() const { return motion_ ? motion_->fps : 0; }
    // The first frame of a label in the current motion, or -1 (recorded as a miss).
    int getLabelFrame(const std::string& label) const;
    bool hasLabel(const std::string& label) const;
    Size getCanvasSize() const { return motion_ ? motion_->canvas : Size(); }
    // Mirrors the whole player left to right.
    void setFlipX(bool flip);

    void update(float dt) override;
    // Removing with clean-up cancels the motion's callbacks without firing them; attached again, the
    // player goes on updating.
    void cleanup() override;
    void onEnter() override;

    // --- Callbacks -------------------------------------------------------------------------------------
    using EndCallback = std::function<void(AnimePlayer*)>;
    // One slot, kept across `play`; an empty function clears it.
    void setEndCallback(EndCallback callback) { endCallback_ = std::move(callback); }
    // Ends the motion where it stands and calls the end callback at once.
    void forceEnd();

    using UserDataCallback = std::function<void(AnimePlayer*, const AnimeUserData&, const std::string& partName)>;
    void setUserDataCallback(UserDataCallback callback) { userDataCallback_ = std::move(callback); }

    // --- Parts -----------------------------------------------------------------------------------------
    int getPartCount() const { return int(parts_.size()); }
    // A name not found is tried again with every ":" as "_". -1 (recorded) when neither is there.
    int getPartIndex(const std::string& name) const;
    bool hasPart(const std::string& name) const;
    // Null (recorded) when missing.
    AnimePartSprite* getPart(const std::string& name) const;
    AnimePartSprite* getPartAt(int index) const;
    // The nested player of a part; with `create`, one is made for any part that has none, with this
    // player's data and no motion.
    AnimePlayer* getNestedPlayer(const std::string& part, bool create = false);
    AnimePlayer* getParentPlayer() const { return parentPlayer_; }

    // Overrides kept by this player and applied on every frame until reset.
    void setPartVisible(const std::string& part, bool visible);
    // Shows a cell of a cell map on the part; false (recorded) when the cell or part is missing.
    bool setPartCell(const std::string& part, const std::string& cellMap, const std::string& cell);
    // The part draws nothing of its own; its children still draw.
    void setPartNoCell(const std::string& part);
    void setPartOffset(const std::string& part, const Vec2& offset);
    // Stands in for the keyed (or cell's) width and height; a sliced part stretches to it.
    void setPartSize(const std::string& part, const Size& size);
    // Back to the keyed (or cell's) width and height.
    void clearPartSize(const std::string& part);
    // Multiplied into the part's keyed colour.
    void setPartColor(const std::string& part, const Color3B& color);
    void resetPartCells();
    void resetPartVisibility();
    void resetAllParts();

    // Draws the cells of a cell map from another texture, for this player only.
    bool setCellMapTexture(const std::string& cellMap, Texture2D* texture);
    void clearCellMapTextures();
    // By the cell map's texture path.
    using TextureOverrides = std::unordered_map<std::string, RefPtr<Texture2D>>;
    const TextureOverrides& getCellMapTextures() const { return textureOverrides_; }
    // Replaces every override at once, with another player's for instance.
    void setCellMapTextures(const TextureOverrides& overrides);

    // An engine node drawn just below the part, in the part's parent space.
    void addNodeBelowPart(const std::string& part, Node* node);
    void removeAllPartChildren(const std::string& part);
    // A point of a part (in its own space) to the world, and back.
    Vec2 partToWorld(const std::string& part, const Vec2& point = Vec2()) const;
    Vec2 worldToPart(const std::string& part, const Vec2& world) const;

    // An engine sprite showing a named cell of a loaded project; null (recorded) when it is missing. When the cell's
    // picture is on its way in the background, the sprite shows it once it has come; the sprite is what asks for it,
    // so that a sprite gone by the scene change has it dropped there.
    static Sprite* createCellSprite(const std::string& dataKey, const std::string& cellMap, const std::string& cell);
    // The same drawn from `picture`, a file laid out as the cell map's own (a piece's texture on the blank piece's
    // cells), or the cell map's own when empty; null when the cell is missing or the picture could not be read.
    // `inBackground`: a picture not yet loaded is taken in the background when draws do so (the game), and shown
    // once it has come.
    static Sprite* createCellSprite(const std::string& dataKey, const std::string& cellMap, const std::string& cell,
                                    const std::string& picture, bool inBackground);
    // The same cell as a frame, to put on an existing sprite; null also while the cell's picture is on its way in
    // the background, which is never decoded here meanwhile.
    static SpriteFrame* createCellFrame(const std::string& dataKey, const std::string& cellMap,
                                        const std::string& cell);
    // Puts the cell on an existing sprite: at once when its picture is filed or can be read now, else once it has
    // come in the background, unless the sprite is given another cell by then. The sprite shows what it showed
    // till then.
    static void showCell(Sprite* sprite, const std::string& dataKey, const std::string& cellMap,
                         const std::string& cell);
    // The picture a cell map of a loaded project is drawn from, for asking for it ahead; empty when there is none.
    static std::string cellMapPicture(const std::string& dataKey, const std::string& cellMap);

    // The texture of a cell map as this player draws it (its override, else the atlas picture).
    Texture2D* textureForCellMap(int map);

    AnimePlayer() = default;

private:
    friend class AnimePartSprite;
    struct Override {
        std::optional<bool> visible;
        std::optional<int> cell;  // -1 for none
        std::optional<Size> size;
        Vec2 offset;
        Color3B color;
        bool empty() const { return !visible && !cell && !size && offset == Vec2() && color == Color3B(); }
    };

    int findPart(const std::string& name, bool record) const;
    void start(const std::string& name, int first, int last, int loops, int startFrame, int waitFrames,
               double elapsed = 0);
    void buildParts(const AnimePack* pack);
    void clearParts();
    void applyFrame();
    void driveNested(AnimePartSprite& sprite, const AnimePartState& keyed, bool restarted);
    void fireUserData(int from, int to, unsigned generation);
    bool finish(unsigned generation);
    // The game took this nested player over: its parent no longer restarts it.
    void detachFromParent();
    std::string where() const;

    std::string dataKey_;
    AnimeProjectPtr project_;
    const AnimePack* pack_ = nullptr;
    const AnimeMotion* motion_ = nullptr;
    std::string packName_, motionName_;

    Node* root_ = nullptr;  // holds the part sprites; mirrored by flipping it
    std::vector<RefPtr<AnimePartSprite>> parts_;
    std::vector<Override> overrides_;
    TextureOverrides textureOverrides_;
    std::vector<RefPtr<Texture2D>> textures_;  // by cell map, loaded on first draw
    std::vector<bool> texturesTried_;
    std::vector<bool> texturesAsked_;  // in the background, by a draw
    // Pictures asked for in the background, by file, from the moment they are filed until a draw takes them, so that
    // no sweep between the two drops them. The asks hold it weakly, as their asker: one may answer after the player is
    // gone, and a scene change drops those still waiting.
    using Arrivals = std::unordered_map<std::string, RefPtr<Texture2D>>;
    std::shared_ptr<Arrivals> arrivals_;  // made at the first ask

    unsigned generation_ = 0;  // bumped by every play, so a callback can tell it was replaced
    bool playing_ = false, ended_ = false, paused_ = false, missing_ = false;
    bool restarted_ = false;  // the next frame shown starts a pass
    int first_ = 0, last_ = 0, loops_ = 1, pass_ = 0;
    int frame_ = 0;
    int appliedFrame_ = -1;  // the frame the part sprites show
    bool dirty_ = true;
    double position_ = 0;  // in frames, from the start of the motion
    double wait_ = 0;      // frames left before the start
    int nextUserData_ = 0;
    float speed_ = 1;
    bool cleanedUp_ = false;

    EndCallback endCallback_;
    UserDataCallback userDataCallback_;

    AnimePlayer* parentPlayer_ = nullptr;  // set on nested players
    AnimePartSprite* ownerPart_ = nullptr;
};

}  // namespace engine
