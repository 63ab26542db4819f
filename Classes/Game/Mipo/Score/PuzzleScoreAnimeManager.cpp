// The score animation of a move: the deleted pieces' points flying to the total, the bonuses in turn, the
// close that sends the total to the header, and the manager through which the board drives the one in play.
#include "Game/Mipo/Score/PuzzleScoreAnimeManager.h"

#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/TutorialManager.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/Actions.h"
#include "Util/CommonUtil.h"

namespace {

// Points fly to a running total, then any badges follow one at a time, and the close sends the sum
// out as an event. The order of calls is setPlayAnimeLayer, startScoreAnime, then the scores and
// bonuses of the move; without a layer or a current animation those are dropped. Once the complete
// flag is set, callbacks still under way return without changing the total. The manager's pointers
// to the layer and the animation are cleared by the destructors of those nodes.
constexpr float FLIGHT_SECONDS = 0.23333333f;
constexpr int SUM_SE_TAG = 83;
constexpr int LAYER_Z = 2;
constexpr int SINGLE_SCORE_Z = 4;

// Having no tutorial manager counts as no tutorial.
bool tutorialPlaying() {
    TutorialManager* tutorial = TutorialManager::getInstance();
    return tutorial && tutorial->isPlaying();
}

void playSumSE(bool restart) {
    AudioManager::getInstance()->playSE(AudioManager::SE_SCORE_GASSAN, SUM_SE_TAG, restart, false);
}

}  // namespace

// --- One move ------------------------------------------------------------------------------------------------

PuzzleScoreAnime* PuzzleScoreAnime::createWithToPos(const engine::Vec2& totalPosition) {
    return engine::readied(new PuzzleScoreAnime(), &PuzzleScoreAnime::initWithToPos, totalPosition);
}

bool PuzzleScoreAnime::initWithToPos(const engine::Vec2& position) {
    if (!engine::Node::init()) return false;
    totalPosition = position;
    totalCell = ScoreNumberSpriteCell::create();
    if (!totalCell) return false;
    totalCell->setPosition(position);
    addChild(totalCell, TOTAL_Z);
    return true;
}

PuzzleScoreAnime::~PuzzleScoreAnime() {
    // The manager's current pointer would otherwise outlive this node. forget compares first, so a
    // newer animation stays current.
    PuzzleScoreAnimeManager::getInstance()->forget(this);
    pending.clear();
    delayKeys.clear();
}

// Shows one piece's points after delayFrames and flies them to the total. The delay also goes
// along as a key, by which onArrived groups the sounds of pieces deleted together.
void PuzzleScoreAnime::playNormalScore(int score, const engine::Vec2& position, int delayFrames) {
    if (score == 0 || complete) return;
    CommonUtil::DelayFrame(
        this,
        [this, score, position, delayFrames] {
            // Checked again because the move may have closed during the delay.
            if (complete) return;
            ScoreNumberSpriteCell* popup = ScoreNumberSpriteCell::create();
            if (!popup) return;
            // pending holds the pop-ups already shown and not yet arrived. onArrived uses it to
            // tell the last one when no piece count was given.
            pending.emplace_back(popup);
            popup->setPosition(position);
            addChild(popup, POPUP_Z);
            popup->PlayScore(ScoreNumberSpriteCell::SCORE_NORMAL, score,
                             [this, score, delayFrames](ScoreNumberSpriteCell* shown) {
                                 if (complete) return;
                                 // onArrived drops the pending reference, but the parent still
                                 // holds the pop-up until RemoveSelf ends the sequence.
                                 shown->runAction(engine::Sequence::create(
                                     engine::MoveTo::create(FLIGHT_SECONDS, totalPosition),
                                     engine::CallFunc::create(
                                         [this, shown, score, delayFrames] { onArrived(shown, score, delayFrames); }),
                                     engine::RemoveSelf::create()));
                             });
        },
        delayFrames);
}

// Adds an arrived pop-up's points and decides what follows: nothing more, the close, or a count-up
// that leads on to the bonuses.
void PuzzleScoreAnime::onArrived(ScoreNumberSpriteCell* popup, int score, int delayKey) {
    if (complete) return;
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [popup](const engine::RefPtr<ScoreNumberSpriteCell>& p) { return p.get() == popup; }),
                  pending.end());
    const int before = arrived;
    arrived = before + 1;
    // The badge starts at 1, so the first arrival changes nothing and the second sets it to 2.
    if (mipokoroCell && before > 0 && pieceCount > 0) mipokoroCell->ModifyMipokoroBonus(before + 1);
    bool late = false, all = pending.empty();
    if (pieceCount > 0) {
        // With a count of 5, the fifth arrival is the last and a sixth is late. The late one still
        // adds its points but returns below, so the bonus round isn't started twice.
        late = pieceCount < arrived;
        all = arrived >= pieceCount;
    }
    total += score;
    if (late) return;
    // With no bonus to wait for, the close shows the final total itself, so the count-up in
    // between is skipped.
    if (all && !mipokoroCell && drumValue == 0 && !comboCell) {
        doComplete(ScoreNumberSpriteCell::SCORE_ALL_SMALL);
        return;
    }
    playNormalScoreSumSE(delayKey);
    // A total of 99 still shows in the plain style; from 100 it uses the adding style.
    const auto type = total < 100 ? ScoreNumberSpriteCell::SCORE_NORMAL : ScoreNumberSpriteCell::SCORE_ADD;
    totalCell->PlayScore(type, total, 1, [this, all](ScoreNumberSpriteCell*) {
        if (all) checkBonusScore();
    });
}

void PuzzleScoreAnime::playNormalScoreSumSE(int delayKey) {
    // insert reports true for the first arrival with a given delay: delays 0, 0 and 4 give true,
    // false and true, so restart is asked for once per group.
    const bool first = delayKeys.insert(delayKey).second;
    playSumSE(first);
}

// Puts a new badge in a slot, taking out the one before. bonusPosition is shared by the three
// kinds, so it holds the place of the latest badge. On failure the slot is left null.
ScoreNumberSpriteCell* PuzzleScoreAnime::placeBadge(ScoreNumberSpriteCell*& slot, const engine::Vec2& position) {
    bonusPosition = position;
    if (slot) slot->removeFromParent();
    slot = ScoreNumberSpriteCell::create();
    if (!slot) return nullptr;
    slot->setPosition(position);
    addChild(slot, BADGE_Z);
    return slot;
}

void PuzzleScoreAnime::playMipokoroBonus(int count, int bonus, const engine::Vec2& position) {
    // Set before the badge is made, because arrivals are counted against it even when there is no
    // badge.
    pieceCount = count;
    mipokoroBonus = bonus;
    if (!placeBadge(mipokoroCell, position)) return;
    mipokoroCell->PlayMipokoroBonus(count);
    mipokoroCell->ModifyMipokoroBonus(1);
}

void PuzzleScoreAnime::playDrumBonus(int value, const engine::Vec2& position) {
    // A percentage on top of the total: 50 makes it one and a half times as large.
    drumValue = value;
    if (placeBadge(drumCell, position)) drumCell->PlayDrumBonus(value);
}

void PuzzleScoreAnime::playComboBonus(int count, int bonus, const engine::Vec2& position) {
    comboBonus = bonus;
    if (placeBadge(comboCell, position)) comboCell->PlayComboBonus(count);
}

// Flies a badge away, then applies its bonus. badge must be a member slot, never a local, because
// the callback keeps a reference to it after this call has returned.
void PuzzleScoreAnime::flyBadge(ScoreNumberSpriteCell*& badge, const engine::Vec2& to,
                                const std::function<void()>& apply) {
    ScoreNumberSpriteCell* flying = badge;
    badge->runAction(engine::Sequence::create(engine::MoveTo::create(FLIGHT_SECONDS, to),
                                              engine::CallFunc::create([this, flying, &badge, apply] {
                                                  if (complete) return;
                                                  // The slot is emptied only if it still holds this
                                                  // badge, so one placed during the flight is kept.
                                                  // This comes before onNextBonus, which looks at the
                                                  // slots to see what is left.
                                                  if (badge == flying) badge = nullptr;
                                                  apply();
                                                  onNextBonus();
                                              }),
                                              engine::RemoveSelf::create()));
}

// Takes one badge per call; the count-up in onNextBonus calls back here for the next. The order
// affects the result, as the drum multiplies what came before it: 1000 plus 200 is 1200, a drum
// value of 50 makes 1800, and a combo of 300 is then added whole for 2100.
void PuzzleScoreAnime::checkBonusScore() {
    if (complete) return;
    // A badge placed where the total stands flies down from its own place.
    auto destinationOf = [this](ScoreNumberSpriteCell* badge) {
        return totalPosition == bonusPosition ? badge->getPosition() : totalPosition;
    };
    if (mipokoroCell) {
        const engine::Vec2 destination = destinationOf(mipokoroCell);
        const engine::Vec2 to(destination.x, destination.y - 60);
        flyBadge(mipokoroCell, to, [this] { total += mipokoroBonus; });
    } else if (drumCell) {
        const engine::Vec2 destination = destinationOf(drumCell);
        const engine::Vec2 to(destination.x, destination.y - 120);
        // The cast drops the fraction, so the result is rounded towards zero for positive totals.
        flyBadge(drumCell, to, [this] { total = int((double(drumValue) / 100.0 + 1.0) * double(total)); });
    } else if (comboCell) {
        const engine::Vec2 to(totalPosition.x, totalPosition.y - 120);
        flyBadge(comboCell, to, [this] { total += comboBonus; });
    } else {
        // No badge to fly, for instance when a drum value was set but its badge couldn't be
        // created; the close follows directly.
        onNextBonus();
    }
}

void PuzzleScoreAnime::onNextBonus() {
    if (complete) return;
    // The first badge isn't tested, because checkBonusScore sends it off before the other two.
    if (!drumCell && !comboCell) {
        doComplete(pieceCount < 3 ? ScoreNumberSpriteCell::SCORE_ALL_SMALL : ScoreNumberSpriteCell::SCORE_ALL);
        return;
    }
    playSumSE(true);
    totalCell->PlayScore(ScoreNumberSpriteCell::SCORE_ADD, total, pieceCount,
                         [this](ScoreNumberSpriteCell*) { checkBonusScore(); });
}

// Closes the move once. The flag is set before anything else, so pop-ups and badges still in
// flight can't change the total being sent.
void PuzzleScoreAnime::doComplete(ScoreNumberSpriteCell::EScoreType type) {
    if (complete || !totalCell) return;
    complete = true;
    playSumSE(true);
    totalCell->PlayScore(type, total, pieceCount, [this](ScoreNumberSpriteCell* shown) {
        // Leaving the parent may drop the last reference to this node, so keep holds it until the
        // callback ends.
        engine::RefPtr<PuzzleScoreAnime> keep(this);
        shown->removeFromParent();
        totalCell = nullptr;
        removeFromParent();
    });
    // Sent as the final count-up starts, not when it finishes, so the header doesn't wait for the
    // animation.
    EventManager::dispatchAddScoreEvent(total, 0);
    static const struct {
        int from;
        AudioManager::VC clip;
    } VOICES[] = {{20, AudioManager::VC_AMAZING}, {15, AudioManager::VC_EXCELLENT}, {12, AudioManager::VC_BRAVO},
                  {9, AudioManager::VC_GREAT},    {7, AudioManager::VC_VERY_GOOD},  {3, AudioManager::VC_GOOD}};
    // The rows must stay in falling order, since the first match wins: 13 pieces pass over 20 and
    // 15 and play the row for 12. Below 3 there is no voice.
    for (const auto& row : VOICES) {
        if (pieceCount >= row.from) {
            AudioManager::getInstance()->playVC(row.clip);
            break;
        }
    }
}

// --- The manager -------------------------------------------------------------------------------------------

PuzzleScoreAnimeManager* PuzzleScoreAnimeManager::getInstance() {
    static PuzzleScoreAnimeManager instance;
    return &instance;
}

namespace {

// The score layer: a plain node that the manager forgets when it goes.
class ScoreLayer : public engine::Node {
public:
    ~ScoreLayer() override { PuzzleScoreAnimeManager::getInstance()->forget(this); }
};

}  // namespace

void PuzzleScoreAnimeManager::setPlayAnimeLayer(engine::Node* node) {
    layer = engine::createWithInit<ScoreLayer>();
    if (node) node->addChild(layer);
}

// Called from destructors, so it only compares addresses. An old layer that dies after a new one
// was set matches nothing and leaves the new one in place.
void PuzzleScoreAnimeManager::forget(const engine::Node* node) {
    if (node == layer) layer = nullptr;
    if (node == current) current = nullptr;
}

// A new move takes over current without stopping the animation before it, which runs on to its own
// close but gets no more calls from here.
void PuzzleScoreAnimeManager::startScoreAnime(const engine::Vec2& totalPosition) {
    if (!layer) return;
    PuzzleScoreAnime* anime = PuzzleScoreAnime::createWithToPos(totalPosition);
    if (!anime) return;
    layer->addChild(anime, LAYER_Z);
    current = anime;
}

void PuzzleScoreAnimeManager::playNormalScore(int score, const engine::Vec2& position, int delayFrames) {
    if (tutorialPlaying()) return;
    if (PuzzleScoreAnime* anime = current) anime->playNormalScore(score, position, delayFrames);
}

void PuzzleScoreAnimeManager::playMipokoroBonus(int count, int bonus, const engine::Vec2& position) {
    PuzzleScoreAnime* anime = current;
    // The count must be positive because the animation treats 0 as no count given.
    if (tutorialPlaying() || count <= 0 || bonus <= 0 || !anime || anime->isComplete()) return;
    anime->playMipokoroBonus(count, bonus, position);
}

void PuzzleScoreAnimeManager::playDrumBonus(int value, const engine::Vec2& position) {
    PuzzleScoreAnime* anime = current;
    if (value == 0 || !anime || anime->isComplete()) return;
    anime->playDrumBonus(value, position);
}

void PuzzleScoreAnimeManager::playComboBonus(int count, int bonus, const engine::Vec2& position) {
    PuzzleScoreAnime* anime = current;
    if (!anime || anime->isComplete()) return;
    anime->playComboBonus(count, bonus, position);
}

void PuzzleScoreAnimeManager::forciblyEndCountUp() {
    if (PuzzleScoreAnime* anime = current) anime->forciblyEndCountUp();
}

// Shows a single amount apart from the move's animation. It adds nothing to the running total
// there, so drum and combo bonuses don't touch it.
void PuzzleScoreAnimeManager::playAllsScoreAnime(int amount, const engine::Vec2& position) {
    if (tutorialPlaying()) return;
    if (layer) {
        if (ScoreNumberSpriteCell* popup = ScoreNumberSpriteCell::create()) {
            popup->setPosition(position);
            layer->addChild(popup, SINGLE_SCORE_Z);
            popup->PlayScore(ScoreNumberSpriteCell::SCORE_ALL_SMALL, amount, [](ScoreNumberSpriteCell* shown) {
                engine::RefPtr<ScoreNumberSpriteCell> keep(shown);
                shown->removeFromParent();
            });
        }
    }
    // Outside the layer check, so the amount reaches the score even when no pop-up could be shown.
    // During a tutorial the early return holds it back as well.
    EventManager::dispatchAddScoreEvent(amount, 0);
}

// Without a position the pop-up goes to a fixed place in the layer's coordinates.
void PuzzleScoreAnimeManager::playResidualTapBonus(int amount) {
    playAllsScoreAnime(amount, engine::Vec2(0, 600));
}

void PuzzleScoreAnimeManager::playResidualTapBonus(int amount, const engine::Vec2& position) {
    playAllsScoreAnime(amount, position);
}

void PuzzleScoreAnimeManager::playGoalMipottoMipoBonus(int amount, const engine::Vec2& position) {
    playAllsScoreAnime(amount, position);
}

void PuzzleScoreAnimeManager::playGoalJuicerBonus(int amount, const engine::Vec2& position) {
    playAllsScoreAnime(amount, position);
}

void PuzzleScoreAnimeManager::playOneHandBellScore(int amount, const engine::Vec2& position) {
    playAllsScoreAnime(amount, position);
}
