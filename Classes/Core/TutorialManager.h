// Which tutorial step is current and which tutorial was started: starting, advancing, skipping and forcing
// steps, the start and completion logs, and the questions that windows and the board ask while a tutorial
// runs. Showing a step is the UI's work; it calls this.
#pragma once

#include <memory>

#include "Core/EventManager.h"

class TutorialMast;

class TutorialManager {
public:
    // The tutorials and steps the code names.
    enum TutorialId : int {
        // The friend dialog's, the all-area mission list's and the great-flag areas' first showings; the skip of
        // all tutorials skips these three with the first tutorials.
        TUTORIAL_FRIEND = 101,
        TUTORIAL_MISSION = 201,
        TUTORIAL_GREAT_FLAG = 301,
        // The garden's first visit; the piece screens show the garden only once it is done.
        GARDEN_TUTORIAL_ID = 401,
        // The room backgrounds' tutorial, after the garden's first room.
        TUTORIAL_ROOM = 501,
        // The dojo's own tutorial; on a dojo map the guide character plays for no other.
        DOJO_TUTORIAL_ID = 601,
        // The gift box's step that points at the gift to take.
        TUTORIAL_GIFT_GET = 2501,
        TUTORIAL_FIRST = 10101,
        // The map's first tutorial, which opens the gift box, and the step logged once its gift is taken.
        TUTORIAL_MAP_FIRST = 10301,
        TUTORIAL_MAP_GIFT = 10303,
        // The step the skip of the first tutorials always lands on, and the map's first after the gift.
        FORCED_TUTORIAL_ID = 10305,
        // The pieces tutorial, which draws the first gacha.
        TUTORIAL_PIECES = 70301,
        TUTORIAL_PIECES_AFTER_GACHA = 70401,
        MIPO_DETAIL_TUTORIAL_ID = 70407,
        LEVEL_UP_TUTORIAL_ID = 70502,
        TUTORIAL_PIECES_HELD = 80101,
        // The lottery's tutorial and its next step; a player who completed the next step but not the first has the
        // first logged when the player's data loads.
        TUTORIAL_LOTTERY = 90301,
        TUTORIAL_LOTTERY_NEXT = 90302,
        // The daily mission opens with this one; the area-mission button slides from one area to the next after
        // the other.
        TUTORIAL_DAILY_MISSION = 180101,
        TUTORIAL_MISSION_SLIDE = 190101,
        TUTORIAL_MAP_SCROLL = 200301,
        TUTORIAL_UNLOCK_DIALOG = 201101,
        TUTORIAL_TITLE = 250301,
        TUTORIAL_ACCOUNT = 300301,
    };
    // A tutorial of this trigger starts with a puzzle; the stage result reports its completion.
    static constexpr int TRIGGER_PUZZLE = 2;
    // Record types of the tutorial log.
    static constexpr int LOG_STARTED = 1;
    static constexpr int LOG_COMPLETED = 2;

    static TutorialManager* getInstance();
    virtual ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    void startTutorial(int tutorialId);
    void advanceTutorial();
    void skipTutorial(bool raiseEnd);
    void forcedTutorial();

    bool isPlaying() const { return current_ != nullptr; }
    bool isPlaying(int tutorialId) const { return current_ && startedId_ == tutorialId; }
    bool isMatrixTapable() const;
    bool isMatrixMipoSelectable() const;
    bool isPlayingMipoDetailTutorial() const;
    bool isPlayingLevelUpTutorial() const;
    bool isPlayingStageInfoBeforeItem(long index) const;
    bool isPlayingStageInfoAfterItem() const;
    bool isPlayingMyMipoExpandTutorial() const;
    static bool isAutoSkipTutorial(int tutorialId);
    static bool isVisibleSkipButton(int tutorialId);

    // The running step, or null; it stays valid until the step changes, whatever happens to the tables.
    TutorialMast* getCurrentTutorial() { return current_.get(); }
    int getStartedTutorialId() const { return startedId_; }
    // Drops the running step, for a new start of the app whose tutorial table is built again.
    void forgetCurrent();

private:
    TutorialManager();
    // The id of the current step's first step in the normal table; 0 when it has none.
    int currentStartIdInNormalTable() const;
    void complete();

    // Takes a copy of the step's row, or none for null.
    void setCurrent(const TutorialMast* step);

    // A copy: the tutorial tables are built anew when the masters load again and when an event's steps are
    // copied in, which would leave a pointer into them dangling.
    std::unique_ptr<TutorialMast> current_;
    int startedId_ = 0;
    EventManager events_;
};
