// The road of a draw: the price, the sale and currency checks, the confirmation, the purchase, the opening and
// the result dialogs, and the end that draws again or returns the window to rest.
#include "Core/AudioManager.h"
#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ServerResultCode.h"
#include "Core/TutorialManager.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Gacha/GachaDialogs.h"
#include "Feature/Gacha/GachaResultDialogs.h"
#include "Feature/Gacha/GachaSerialResultDialog.h"
#include "Feature/Gacha/GachaWnd.h"
#include "Feature/Shop/CoinShopDialog.h"
#include "Feature/Shop/RubyShopDialog.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "UI/CommonDialog.h"
#include "Util/CommonUtil.h"

namespace {

// Takes a draw from the tap to its end: doResourceCheck settles price and currency and opens the
// confirmation, one of three request methods locks taps and buys, and the answer starts a roll
// whose end opens the results. gachaResultFinish then either goes back to doResourceCheck for
// another draw or ends the chain through finishBoxChain. The player's consecutiveGachaCount counts
// the repeats and returns to 0 when the player cancels or cannot pay. Request and dialog callbacks
// hold the window by RefPtr, roll callbacks through weakSelf. A ten-draw reads its pieces from
// gachaSerialDataList, a single or box draw from the answer.
GachaInfo* gachas() {
    return GameManager::getInstance()->getGachaInfo();
}

PlayerData* player() {
    return GameManager::getInstance()->getMyPlayerData();
}

// Throws for an unknown id, so callers must pass a gacha that has a master row.
int machineOf(int gachaId) {
    const GachaMast* gacha = gachas()->getGachaMast(gachaId);
    if (!gacha) throw std::out_of_range("gacha " + std::to_string(gachaId));
    return gacha->gachaType;
}

// Message and title are keys of localized strings, in that order; a null callback is used where
// nothing follows the closing.
void showMessage(const char* message, const char* title, BaseWnd::ResultCallback callback) {
    CommonDialog::showMessageDialog(getLocalizedString(message), getLocalizedString(title), CommonDialog::TYPE_CLOSE,
                                    std::move(callback));
}

}  // namespace

// Opens the confirmation if the draw can be paid, otherwise the shop for the missing currency. It
// is also the way back in for a repeated draw. A gacha without a price ends here silently.
void GachaWnd::doResourceCheck(int gachaId, bool serial, bool gachaPoint) {
    const int kind = machineOf(gachaId);
    const CommodityMast* commodity = pickGachaCommodity(gachaId, gachaPoint);
    if (!commodity) return;
    // The sale as the machine was showing it, and the sale as it stands now. Boxes share price
    // type 0 with the ruby draws but have a sale of their own, so they are tested first; a price
    // that is neither type 0 nor 10 has no sale and leaves both false.
    bool before = false, now = false;
    if (commodity->priceType == 0 && kind == int(EGachaType::BOX)) {
        before = isBoxSaleShown;
        now = getIsBoxGachaOpenSaleEvent();
    } else if (commodity->priceType == 0) {
        before = isRubySaleShown;
        now = getIsRubyGachaOpenSaleEvent();
    } else if (commodity->priceType == 10) {
        before = isCoinSaleShown;
        now = getIsCoinGachaOpenSaleEvent();
    }
    // Copied out because the callbacks run after dialogs have closed; they carry plain values and
    // not the commodity pointer.
    const int commodityId = commodity->commodityId;
    const int priceType = commodity->priceType;
    engine::RefPtr<GachaWnd> self(this);
    // Both sale states go to the check, and the draw itself carries discount = before, the sale
    // the player was looking at.
    GachaSaleEventChecker::doProcWithEventCheck(
        this, before, now, [self, gachaId, serial, kind, commodityId, priceType, discount = before] {
            if (GameManager::getInstance()->getCommodityInfo()->checkBuyGacha(commodityId, discount, serial)) {
                BaseWnd* confirm =
                    kind == int(EGachaType::BOX)
                        ? static_cast<BaseWnd*>(BoxGachaConfirmDialog::createWithCommodity(commodityId, discount))
                        : GachaConfirmDialog::createWithCommodity(commodityId, discount, serial);
                self->openDialog(
                    confirm,
                    [self, gachaId, serial, kind, commodityId, discount](EResultCode code) {
                        // A changed shop closes this window with the same code, so that its opener
                        // learns of it too.
                        if (code == RESULT_SHOP_CHANGED) {
                            self->close(RESULT_SHOP_CHANGED);
                        } else if (code == RESULT_CANCEL) {
                            player()->consecutiveGachaCount = 0;
                        } else if (code == RESULT_OK) {
                            // Checked again because the balance may have changed while the
                            // confirmation stood open.
                            if (!GameManager::getInstance()->getCommodityInfo()->checkBuyGacha(commodityId, discount,
                                                                                               serial)) {
                                // Starting over leads to the shop if the draw still cannot be
                                // paid. The point flag is worked out from the commodity, so a
                                // point draw stays a point draw.
                                self->doResourceCheck(gachaId, serial, commodityId == COMMODITY_GACHA_POINT_DRAW);
                            } else if (kind == int(EGachaType::BOX)) {
                                // The machine is tested before serial, so a box draw goes to the
                                // box request whatever the flag says.
                                self->reqBuyBoxGacha(gachaId, commodityId, discount);
                            } else if (serial) {
                                self->reqBuySerialGacha(gachaId, commodityId, discount);
                            } else {
                                self->reqBuyGacha(gachaId, commodityId, discount);
                            }
                        }
                    },
                    self->getZOrderForOpenShopDialog(), self->getDstForOpenShopDialog());
                return;
            }
            // The player cannot pay, so the chain of repeats is over. Price type 0 leads to the
            // ruby shop and 10 to the coin shop; anything else is a lack of gacha points, which
            // has a notice and no shop.
            player()->consecutiveGachaCount = 0;
            if (priceType == 0) {
                self->openShopDialog([] { return static_cast<BaseDialog*>(RubyShopDialog::create()); }, nullptr, false);
            } else if (priceType == 10) {
                self->openShopDialog([] { return static_cast<BaseDialog*>(CoinShopDialog::create()); }, nullptr, false);
            } else {
                self->openDialog(GachaPointLackDialog::create(), nullptr, 0);
            }
        });
}

// A machine with no draws left today says so and sends nothing; a tutorial draws anyway.
static bool outOfDraws(const GachaWnd& wnd) {
    if (TutorialManager::getInstance()->isPlaying()) return false;
    // Only the pobbin and mipogami pages have a counter. A box passes here, and its end is told by
    // the server's answer instead.
    return (wnd.getGachaType() == EGachaType::POBBIN && wnd.getPobbinCount() <= 0) ||
           (wnd.getGachaType() == EGachaType::MIPOGAMI && wnd.getMipogamiCount() <= 0);
}

// The counter is tested before taps are locked, so the early return leaves the window usable.
void GachaWnd::reqBuyGacha(int gachaId, int commodityId, bool discount) {
    if (outOfDraws(*this)) {
        showMessage("LS_TEXT_GACHA_COUNT_INFO", "LS_TEXT_GACHA_COUNT_TITLE", nullptr);
        return;
    }
    setTapable(false);
    engine::RefPtr<GachaWnd> self(this);
    HttpInfo::getInstance()->reqBuyGacha(
        [self, gachaId, commodityId](HttpData* answer) {
            // The shared handler sees the answer first, and onSingleAnswer works only on what it
            // passes on.
            self->receiveBuyAnyHandler(answer, [self, gachaId, commodityId](HttpData* data) {
                self->onSingleAnswer(data, gachaId, commodityId);
            });
        },
        gachaId, commodityId, discount);
}

// The answer has the same two fields for either machine, so gachaType decides which counter they
// belong to. If one is missing, the old counter stays instead of dropping to 0. The answer must
// have its data.
void GachaWnd::refreshCounters(HttpData* answer) {
    const rapidjson::Value& json = *answer->_receivedData;
    if (!json.IsObject() || !json.HasMember("count") || !json.HasMember("max")) return;
    const int count = JsonUtil::ExtractInt(json, "count", 0);
    const int max = JsonUtil::ExtractInt(json, "max", 0);
    if (gachaType == EGachaType::MIPOGAMI) {
        mipogamiCount = count;
        mipogamiMax = max;
        updateMipogamiGacha(nullptr);
    } else if (gachaType == EGachaType::POBBIN) {
        pobbinCount = count;
        pobbinMax = max;
        updatePobbinGacha(nullptr);
    }
}

// The sold-out code differs between the box and the other machines, so the caller names it. On
// true the caller must stop, since there is no draw to show.
bool GachaWnd::answerRefused(HttpData* answer, int soldOutCode) {
    engine::RefPtr<GachaWnd> self(this);
    if (answer->_systemResultCode == SERVER_GACHA_OUT_OF_TERM) {
        // Taps stay locked here because closing the message closes the window as well.
        showMessage("LS_MSG_NOT_GACHA_TERM", "LS_TEXT_NOT_GACHA_TERM",
                    [self](EResultCode) { self->close(RESULT_SHOP_CHANGED); });
        return true;
    }
    if (answer->_systemResultCode == soldOutCode) {
        showMessage("LS_MSG_COMPLETE_GACHA", "LS_TEXT_MAINTENANCE", nullptr);
        // The window stays open after this message, so the lock set by the request has to be
        // lifted.
        setTapable(true);
        return true;
    }
    return false;
}

// Books a single draw, rebuilds the buttons and starts the roll.
void GachaWnd::onSingleAnswer(HttpData* answer, int gachaId, int commodityId) {
    if (answerRefused(answer, SERVER_GACHA_SOLD_OUT)) return;
    // Counted before the buttons are rebuilt, because the price they show depends on whether the
    // gacha was drawn before. A gacha not yet in the map starts from 0 and becomes 1.
    player()->gachaCountMap[gachaId] += 1;
    // The next draw of this gacha costs its normal price, whatever paid this one: the machine shows it from now on.
    if (UiAnime* machine = getMachinePlayer(gachaType)) {
        // In the tutorial the pobbin button is left alone; setUpButtonTutorial renews it when the
        // result dialog closes.
        if (gachaType == EGachaType::POBBIN && getIsCompletedGachaTutorial()) {
            initSaleGachaButton(machine, "button_gacha_pobbin_1-sale", gachaId);
            initGachaButton(machine, "button_gacha_pobbin_1", gachaId);
        } else if (gachaType == EGachaType::MIPOGAMI) {
            initSaleGachaButton(machine, "button_gacha_mipogami_1-sale", gachaId);
            initGachaButton(machine, "button_gacha_mipogami_1", gachaId);
            initSaleSerialGachaButton(machine, "button_gacha_mipogami_10-sale", gachaId);
            initSerialGachaButton(machine, "button_gacha_mipogami_10", gachaId);
        }
    }
    const int mipoId = JsonUtil::ExtractInt(*answer->_receivedData, "mipoId", 0);
    playRollGacha(gachaId, mipoId, [weak = weakSelf(), gachaId, mipoId, commodityId] {
        engine::RefPtr<GachaWnd> self = weak.lock();
        if (!self) return;
        // Read when the roll ends. Without a record the skill level counts as 1, which makes
        // dispGachaResultDialog show the piece as new.
        const PlayerMipoData* piece = player()->getPlayerMipoData(mipoId);
        const int skill = piece ? piece->skillLevel : 1;
        const bool boost = piece && piece->boostTargetFlag;
        self->dispGachaResultDialog(
            gachaId, false, mipoId, skill, boost, [self, gachaId, commodityId](EResultCode code) {
                // The paying commodity tells whether this was a point draw, so that drawing again
                // uses points again.
                self->gachaResultFinish(code, gachaId, false, commodityId == COMMODITY_GACHA_POINT_DRAW);
            });
    });
    // This runs while the roll is still playing. The roll's callback has its own copies of the ids
    // and does not touch the answer.
    refreshCounters(answer);
}

// Shows one piece. Level 1 gets the dialog for a new piece; a higher level gets the level-up, then
// the active skill if it rose, then the rolling skill. The callback is handed on to the last
// dialog of the chain, or called early with RESULT_GACHA_SKIP_ALL.
void GachaWnd::dispGachaResultDialog(int gachaId, bool series, int mipoId, int skillLevel, bool boostTarget,
                                     const ResultCallback& callback) {
    AudioManager::getInstance()->playSE(AudioManager::SE_MIPOMIPOGET);
    const EGachaType type = EGachaType(machineOf(gachaId));
    PlayerMipoData* piece = player()->getPlayerMipoData(mipoId);
    // A piece the player has no record of also goes this way, whatever its level, since there is
    // nothing to level up.
    if (skillLevel <= 1 || !piece) {
        if (piece) piece->boostTargetFlag = boostTarget;
        openDialogToFront(GachaResultNewDialog::createWithVariables(type, piece, mipoId, series), callback);
        return;
    }
    const MipoMast* mast = GameManager::getInstance()->getMipoInfo()->getMipoMast(mipoId);
    if (!mast) throw std::out_of_range("piece " + std::to_string(mipoId));
    MipoInfo* mipos = GameManager::getInstance()->getMipoInfo();
    // The skill level is at least 2 here, so the row before it is level 1 or higher. If level 5
    // has active level 3 and level 4 has 2, the active skill rose; equal levels or a missing row
    // count as no rise.
    const MipoSkillGrowthMast* cur = mipos->getMipoSkillGrowthMast(mast->activeSkillGrowthId, skillLevel);
    const MipoSkillGrowthMast* prev = mipos->getMipoSkillGrowthMast(mast->activeSkillGrowthId, skillLevel - 1);
    const bool activeRose = cur && prev && cur->level > prev->level;
    engine::RefPtr<GachaWnd> self(this);
    // The last step of the chain, shared by the path with the active skill dialog and the one
    // without. It copies the callback, because it runs after this method has returned.
    auto rolling = [self, type, mipoId, skillLevel, series, callback] {
        AudioManager::getInstance()->playSE(AudioManager::SE_OTOMOLVUP);
        self->openDialogToFront(GachaResultRollingSkillDialog::createWithVariables(type, mipoId, skillLevel, series),
                                callback);
    };
    GachaResultDialog::playSkillLevelUp(
        this, type, mipoId, skillLevel, series,
        [self, type, mipoId, skillLevel, series, callback, rolling, activeRose](EResultCode code) {
            // Skipping all drops the remaining dialogs, but the caller still gets the code, which
            // a ten-draw needs to go on to its grid.
            if (code == RESULT_GACHA_SKIP_ALL) {
                if (callback) callback(code);
                return;
            }
            if (!activeRose) {
                rolling();
                return;
            }
            AudioManager::getInstance()->playSE(AudioManager::SE_OTOMOLVUP);
            // Whatever closes this dialog, other than skipping all, leads on to the rolling skill.
            self->openDialogToFront(GachaResultActiveSkillDialog::createWithVariables(type, mipoId, skillLevel, series),
                                    [callback, rolling](EResultCode active) {
                                        if (active == RESULT_GACHA_SKIP_ALL) {
                                            if (callback) callback(active);
                                        } else {
                                            rolling();
                                        }
                                    });
        });
}

// The period is tested before the code, so a gacha that ended during the draw closes the window
// even if the player asked for another.
void GachaWnd::gachaResultFinish(EResultCode code, int gachaId, bool serial, bool gachaPoint) {
    engine::RefPtr<GachaWnd> self(this);
    if (!gachas()->isGachaValid(gachaId)) {
        showMessage("LS_MSG_NOT_GACHA_TERM", "LS_TEXT_NOT_GACHA_TERM",
                    [self](EResultCode) { self->close(RESULT_SHOP_CHANGED); });
        return;
    }
    updateGachaSaleShowing(getMachinePlayer(gachaType), gachaType);
    // OK means draw again: the count goes from 0 to 1 on the first repeat, and the price and
    // currency are checked afresh.
    if (code == RESULT_OK) {
        player()->consecutiveGachaCount += 1;
        doResourceCheck(gachaId, serial, gachaPoint);
    } else if (code == RESULT_CANCEL) {
        finishBoxChain();
    }
}

// Ends a chain on any machine, not just the box. The bonus dialog comes first only if a bonus is
// waiting and the box has nothing left to draw; otherwise the window goes straight back to its
// pickup loop.
void GachaWnd::finishBoxChain() {
    if (gachas()->getBoxGachaRewardCommodityId() == COMMODITY_NONE || gachas()->isPlayBoxGacha()) {
        player()->consecutiveGachaCount = 0;
        playPickupLoop();
        return;
    }
    engine::RefPtr<GachaWnd> self(this);
    openBoxBonus([self] {
        player()->consecutiveGachaCount = 0;
        self->playPickupLoop();
    });
}

// The bonus is cleared when its dialog closes, so a later finishBoxChain does not open it a second
// time. The callback may be null, as onBoxPaidBack passes it.
void GachaWnd::openBoxBonus(const std::function<void()>& after) {
    openDialogToFront(BoxGachaGetRewardDialog::create(), [after](EResultCode) {
        gachas()->clearBoxGachaBonusReward();
        if (after) after();
    });
}

// --- Ten at once ---------------------------------------------------------------------------------------------

void GachaWnd::reqBuySerialGacha(int gachaId, int commodityId, bool discount) {
    if (outOfDraws(*this)) {
        showMessage("LS_TEXT_GACHA_COUNT_INFO", "LS_TEXT_GACHA_COUNT_TITLE", nullptr);
        return;
    }
    setTapable(false);
    engine::RefPtr<GachaWnd> self(this);
    HttpInfo::getInstance()->reqBuySerialGacha(
        [self, gachaId](HttpData* answer) {
            self->receiveBuyAnyHandler(answer, [self, gachaId](HttpData* data) {
                if (self->answerRefused(data, SERVER_GACHA_SOLD_OUT)) return;
                // Counters are brought up to date before the roll, while the answer is at hand;
                // the roll's callback takes only the gacha id.
                self->refreshCounters(data);
                self->setTapable(false);
                self->playRollSerialGacha(0, [weak = self->weakSelf(), gachaId](bool skippedAll) {
                    engine::RefPtr<GachaWnd> self = weak.lock();
                    if (!self) return;
                    // Skipping during the opening passes over the single results and goes straight
                    // to the grid.
                    if (skippedAll)
                        self->openSerialGrid(gachaId);
                    else
                        self->openSerialGachaResultDialog(gachaId);
                });
            });
        },
        gachaId, commodityId, discount, 0);
}

// The common end of a ten-draw: a skip, the last single result and an empty answer all lead here.
// Finishing with serial true and gachaPoint false makes a repeat another ten-draw that is not paid
// in points.
void GachaWnd::openSerialGrid(int gachaId) {
    engine::RefPtr<GachaWnd> self(this);
    openDialogToFront(GachaSerialResultDialog::create(),
                      [self, gachaId](EResultCode code) { self->gachaResultFinish(code, gachaId, true, false); });
}

void GachaWnd::openSerialGachaResultDialog(int gachaId) {
    const auto& results = gachas()->gachaSerialDataList;
    // The rolls of the ten results hold this, so it holds the window weakly.
    auto grid = [weak = weakSelf(), gachaId] {
        if (engine::RefPtr<GachaWnd> self = weak.lock()) self->openSerialGrid(gachaId);
    };
    // An empty answer still ends in the grid, which shows no piece, so the window is never left untapable.
    if (results.empty()) {
        grid();
        return;
    }
    // Starts the walk at the first result; the grid is what follows the last one.
    openSerialGachaResultDialog(gachaId, results.front().get(), grid);
}

void GachaWnd::openSerialGachaResultDialog(int gachaId, const GachaSerialData* result,
                                           const std::function<void()>& done) {
    const auto& results = gachas()->gachaSerialDataList;
    // The result is found by its address, not its piece, because the same piece can come up twice
    // in one draw. A result that is not in the list goes straight to done.
    for (size_t i = 0; i < results.size(); ++i) {
        if (results[i].get() == result) {
            showSerialResultAt(gachaId, i, done);
            return;
        }
    }
    if (done) done();
}

// Shows one result and calls itself with the next index when its dialogs close. With ten results
// the indexes run from 0 to 9, and the call with 10 runs done.
void GachaWnd::showSerialResultAt(int gachaId, size_t index, const std::function<void()>& done) {
    const auto& results = gachas()->gachaSerialDataList;
    if (index >= results.size()) {
        if (done) done();
        return;
    }
    const GachaSerialData& result = *results[index];
    // Copied now, so that the callbacks below do not depend on the list's entry while the roll
    // plays.
    const int mipoId = result.getMipoId();
    const int skill = result.getSkillLevel();
    const bool boost = result.getBoostTargetFlag();
    setTapable(false);
    playRollGetMipo(mipoId, [weak = weakSelf(), gachaId, index, done, mipoId, skill, boost](bool skippedAll) {
        engine::RefPtr<GachaWnd> self = weak.lock();
        if (!self) return;
        if (skippedAll) {
            // A skip does not go through done; it opens the same grid directly, and the walk
            // stops.
            self->openSerialGrid(gachaId);
            return;
        }
        self->dispGachaResultDialog(gachaId, true, mipoId, skill, boost,
                                    [self, gachaId, index, done](EResultCode code) {
                                        if (code == RESULT_GACHA_SKIP_ALL) {
                                            self->openSerialGrid(gachaId);
                                            return;
                                        }
                                        // Locked again between two results, so that nothing on the
                                        // machine can be tapped before the next roll begins.
                                        self->setTapable(false);
                                        self->showSerialResultAt(gachaId, index + 1, done);
                                    });
    });
}

// --- The box -------------------------------------------------------------------------------------------------

void GachaWnd::reqBuyBoxGacha(int gachaId, int commodityId, bool discount) {
    // No counter is tested here; a finished box is reported by the server with its own code.
    setTapable(false);
    engine::RefPtr<GachaWnd> self(this);
    HttpInfo::getInstance()->reqBuyBoxGacha(
        [self, gachaId](HttpData* answer) {
            self->receiveBuyAnyHandler(answer, [self, gachaId](HttpData* data) {
                if (self->answerRefused(data, SERVER_BOX_GACHA_COMPLETE)) return;
                const int order = JsonUtil::ExtractInt(*data->_receivedData, "order", 0);
                const int mipoId = JsonUtil::ExtractInt(*data->_receivedData, "mipoId", 0);
                // Recorded before the roll, so that the page redrawn at the roll's end already
                // shows the new state of the slot.
                gachas()->updateBoxGachaData(gachaId, mipoId, order, 1);
                self->playRollBoxGacha(gachaId, order, [weak = self->weakSelf(), gachaId, mipoId] {
                    engine::RefPtr<GachaWnd> self = weak.lock();
                    if (!self) return;
                    self->updateBoxGacha(nullptr);
                    // Rubies given back replace the result dialog: the piece brought no new level
                    // to show.
                    if (player()->returnRuby != 0) {
                        self->onBoxPaidBack(mipoId);
                        return;
                    }
                    const PlayerMipoData* piece = player()->getPlayerMipoData(mipoId);
                    self->dispGachaResultDialog(
                        gachaId, false, mipoId, piece ? piece->skillLevel : 1, piece && piece->boostTargetFlag,
                        [self, gachaId](EResultCode code) { self->gachaResultFinish(code, gachaId, false, false); });
                });
            });
        },
        gachaId, commodityId, discount);
}

// A copy past the top skill level came back as the rubies the server names, whatever the piece's own currency.
// This ends the draw like a closed result: the buttons follow the box, which may be sold out now, and the chain
// ends.
void GachaWnd::onBoxPaidBack(int mipoId) {
    engine::RefPtr<GachaWnd> self(this);
    const MipoMast* mast = GameManager::getInstance()->getMipoInfo()->getMipoMast(mipoId);
    // The localized format must take a text, a text and a whole number in this order: the piece's
    // name, the word for rubies and the amount.
    const std::string message =
        printed(getLocalizedString("LS_MSG_FORMAT_SKILL_LEVEL_MAX").c_str(), mast ? mast->mipoName.c_str() : "",
                getLocalizedString("LS_TEXT_RUBY").c_str(), player()->returnRuby);
    CommonDialog* notice = CommonDialog::createWithMessage(message, getLocalizedString("LS_TEXT_SKILL_LEVEL_MAX"),
                                                           CommonDialog::TYPE_CLOSE);
    openDialogToFront(notice, [self](EResultCode) {
        // Reset once told, or the next box draw would take this branch as well and skip its
        // result.
        player()->returnRuby = 0;
        self->updateGachaSaleShowing(self->getMachinePlayer(self->gachaType), self->gachaType);
        player()->consecutiveGachaCount = 0;
        if (gachas()->getBoxGachaRewardCommodityId() != COMMODITY_NONE) {
            self->openBoxBonus(nullptr);
        } else {
            // With no bonus dialog to follow, the lock set by the request ends here.
            self->setTapable(true);
        }
    });
}
