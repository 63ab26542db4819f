// The collection window for scripts: a drag that first holds still (the collection starts a piece's drag only
// after a held press), and probes of the companions in the room, the book and spread shown and the formation flag,
// the room in use and an owned piece's level, score and skill count.
#include <sstream>

#include "Core/GameManager.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Core/Scene.h"
#include "Feature/Collection/MipoListWnd.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/Registry.h"

namespace drive {

namespace {

// Number of moves, one a frame, that a held drag is cut into. At 12 a drag from x 100 to x 220
// travels 10 points a frame.
constexpr int HOLD_DRAG_STEPS = 12;

// Searches the running scene again at each call, so no probe keeps a pointer to a window that has
// closed since. With no such window the line fails here, and callers can use the reference
// unchecked.
MipoListWnd& collection(Driver& d) {
    MipoListWnd* wnd = findNodeOf<MipoListWnd>(d.scene());
    if (!wnd) throw Failure("no collection window is open");
    return *wnd;
}

const VerbRegistrar holdDrag{{"hold-drag", "hold-drag FROM TO SECONDS",
                              "Presses a part or point, holds it still, then drags to the other and lets go", 3, 3,
                              [](Driver& d, const Line& l) {
                                  // Both ends are resolved before the finger goes down. A part
                                  // that moves once it is held therefore doesn't shift the target,
                                  // and a misspelt second part fails the line with no touch begun.
                                  const engine::Vec2 from = d.pointOf(l.args[0]);
                                  const engine::Vec2 to = d.pointOf(l.args[1]);
                                  d.press(from);
                                  d.waitSeconds(numberArg(l.args[2], "SECONDS"));
                                  // Counts from 1 to the full number of steps, so the last move
                                  // has the factor 1 and lies exactly on the target a frame before
                                  // the finger lifts. The cast to float keeps the division from
                                  // giving 0 for every step but the last.
                                  for (int i = 1; i <= HOLD_DRAG_STEPS; ++i) {
                                      d.moveTo(from + (to - from) * (float(i) / HOLD_DRAG_STEPS));
                                      d.step(1);
                                  }
                                  d.release(to);
                                  d.step(1);
                              }}};

const ProbeRegistrar companions{{"mplist-companions", "The piece ids in the collection's companion slots, as 1,2,3",
                                 false, [](Driver& d, const std::string&) {
                                     std::ostringstream out;
                                     const char* sep = "";
                                     // The separator is empty only before the first id, so one
                                     // companion reads as 5 and an empty list as an empty text.
                                     for (int id : collection(d).getMyMipoManager().getMyMipoIdList()) {
                                         out << sep << id;
                                         sep = ",";
                                     }
                                     return out.str();
                                 }}};

const ProbeRegistrar bookMode{
    {"mplist-book", "The collection's book: 0 pieces, 1 rooms", false,
     [](Driver& d, const std::string&) { return std::to_string(collection(d).getBookMode()); }}};

const ProbeRegistrar changed{
    {"mplist-changed", "1 while the collection's formation waits to be sent", false,
     [](Driver& d, const std::string&) { return std::to_string(collection(d).isFormationChanged() ? 1 : 0); }}};

const ProbeRegistrar page{{"mplist-page", "The spread the collection's book shows, from 1 (0 for an empty book)", false,
                           [](Driver& d, const std::string&) {
                               MipoListWnd& wnd = collection(d);
                               // The page is kept apart for each book: mode 0 reads the pieces'
                               // page, and any other mode reads the rooms' page.
                               return std::to_string(wnd.getBookMode() == 0 ? wnd.getBookPage(0) : wnd.getBookPage(1));
                           }}};

const ProbeRegistrar room{
    {"mplist-room", "The room in use (0 the default room)", false, [](Driver&, const std::string&) {
         // Comes from the gardening record and not from the window, so this probe works with no
         // collection open.
         return std::to_string(GameManager::getInstance()->getGardeningInfo()->getSettingBackgroundId());
     }}};

// An owned piece's record, or a failure naming the piece.
const PlayerMipoData& ownedPiece(const std::string& arg) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // A missing player and a missing piece both end in the same failure. The reference returned is
    // to the game's own record, so the probes read it at once and keep nothing.
    const PlayerMipoData* piece = player ? player->getPlayerMipoData(intArg(arg, "MIPO_ID")) : nullptr;
    if (!piece) throw Failure("the player owns no piece " + arg);
    return *piece;
}

const ProbeRegistrar pieceLevel{
    {"piece-level", "An owned piece's level: piece-level[5]", true,
     [](Driver&, const std::string& arg) { return std::to_string(ownedPiece(arg).level); }}};

const ProbeRegistrar pieceSkill{
    {"piece-skill", "An owned piece's skill count: piece-skill[5]", true,
     [](Driver&, const std::string& arg) { return std::to_string(ownedPiece(arg).skillLevel); }}};

const ProbeRegistrar pieceScore{
    {"piece-score", "The score a piece brings into a stage, score-ups counted: piece-score[5]", true,
     [](Driver&, const std::string& arg) {
         // Called only for its failure: past this line the player exists and owns the piece, so
         // the score below is not asked for a piece that isn't there.
         ownedPiece(arg);
         return std::to_string(GameManager::getInstance()->getMyPlayerData()->getMipoScore(intArg(arg, "MIPO_ID")));
     }}};

}  // namespace

}  // namespace drive
