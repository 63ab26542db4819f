// A piece received outside a draw, or powered up: a piece already at its highest skill level turns into rubies
// or coins with a message, a new one is announced, and a skill gain plays its animation before the skill
// dialogs. The callback hears the code of the chain's last dialog, once.
#include <stdexcept>
#include <utility>

#include "Core/AudioManager.h"
#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Mast/CommodityMast.h"
#include "Data/Mast/MipoMast.h"
#include "Data/Mast/MipoSkillGrowthMast.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Feature/Gacha/GachaResultDialogs.h"
#include "UI/BaseDialog.h"
#include "UI/BaseWnd.h"
#include "UI/CommonDialog.h"
#include "Util/CommonUtil.h"

namespace {

// A piece of this delivery converts into rubies; any other into coins.
constexpr int DELIVER_RUBY = 2;

using Callback = CommonUtil::ResultCallback;

const MipoMast& mipoMast(int mipoId) {
    const MipoMast* mast = MipoInfo::getInstance()->getMipoMast(mipoId);
    if (!mast) throw std::out_of_range("map::at");
    return *mast;
}

int skillLevelOf(int mipoId) {
    const PlayerMipoData* record = GameManager::getInstance()->getMyPlayerData()->getPlayerMipoData(mipoId);
    return record ? record->skillLevel : 0;
}

void playSkillSe() {
    AudioManager::getInstance()->playSE(AudioManager::SE_OTOMOLVUP);
}

// Opens a result dialog in front of the window, or on the dialog layer where the power-up plays.
using Opener = std::function<void(BaseWnd* dialog, Callback done)>;

// The window stands while its dialogs do, as for any dialog it opens.
Opener inFrontOf(BaseWnd* window) {
    return [window](BaseWnd* dialog, Callback done) { window->openDialogToFront(dialog, std::move(done)); };
}

// The power-up and its dialogs stand outside the window, which they keep until the chain has ended.
Opener onDialogLayer(BaseWnd* window) {
    return [keep = engine::RefPtr<BaseWnd>(window)](BaseWnd* dialog, Callback done) {
        keep->openDialog(dialog, std::move(done), 0, BaseDialog::getDialogLayer());
    };
}

// Opens the dialog the gacha screens make for the piece; without one the chain goes on as if it had closed.
void openResult(const std::function<BaseWnd*(int)>& make, int mipoId, const Opener& open, Callback done) {
    BaseWnd* dialog = make ? make(mipoId) : nullptr;
    if (!dialog) {
        done(RESULT_OK);
        return;
    }
    open(dialog, std::move(done));
}

// The skill dialogs after the animation: the active skill's first when it grew, then the rolling skill's.
std::function<void()> skillDialogs(int mipoId, bool activeGrew, Opener open, Callback callback) {
    return [mipoId, activeGrew, open = std::move(open), callback = std::move(callback)] {
        const CommonUtil::GetMipoDialogs& dialogs = CommonUtil::getMipoDialogs();
        auto rolling = [mipoId, open, callback, make = dialogs.rollingSkill](EResultCode) {
            playSkillSe();
            openResult(make, mipoId, open, callback);
        };
        if (!activeGrew) {
            rolling(RESULT_OK);
            return;
        }
        playSkillSe();
        openResult(dialogs.activeSkill, mipoId, open, rolling);
    };
}

// The title keeps the gacha screens' and the pieces' projects loaded; a flow reached without it loads them.
void loadResultProjects() {
    engine::AnimeDataStore& projects = engine::AnimeDataStore::getInstance();
    for (const auto& [key, file] : {std::pair{"ui_mplist", "ui/ui_mplist.ssbp"}, std::pair{"ch_all", "ch/ch_all.ssbp"},
                                    std::pair{"ch_puzzle", "ch/ch_puzzle.ssbp"}}) {
        if (!projects.isLoaded(key)) projects.addData(file);
    }
}

}  // namespace

CommonUtil::GetMipoDialogs CommonUtil::GetMipoDialogs::gachaResults() {
    GetMipoDialogs dialogs;
    dialogs.newPiece = [](int mipoId) -> BaseWnd* {
        loadResultProjects();
        return GachaResultNewDialog::createWithMipoIdForGiftbox(mipoId);
    };
    dialogs.activeSkill = [](int mipoId) -> BaseWnd* {
        loadResultProjects();
        return GachaResultActiveSkillDialog::createWithMipoIdForGiftbox(mipoId);
    };
    dialogs.rollingSkill = [](int mipoId) -> BaseWnd* {
        loadResultProjects();
        return GachaResultRollingSkillDialog::createWithMipoIdForGiftbox(mipoId);
    };
    dialogs.playSkillLevelUp = [](BaseWnd* window, int mipoId, int level, bool skipAll, std::function<void()> next) {
        loadResultProjects();
        GachaResultDialog::playSkillLevelUp(window, mipoId, level, skipAll,
                                            [next = std::move(next)](EResultCode) { next(); });
    };
    dialogs.playPowerUp = [](int mipoId, int level, std::function<void()> next) {
        loadResultProjects();
        GachaResultDialog::playPowerUp(mipoId, level, [next = std::move(next)](EResultCode) { next(); });
    };
    return dialogs;
}

CommonUtil::GetMipoDialogs& CommonUtil::getMipoDialogs() {
    static GetMipoDialogs dialogs = GetMipoDialogs::gachaResults();
    return dialogs;
}

bool CommonUtil::isActiveSkillGrown(int mipoId, int skillLevel) {
    const MipoInfo* info = MipoInfo::getInstance();
    const int growthId = mipoMast(mipoId).activeSkillGrowthId;
    const MipoSkillGrowthMast* now = info->getMipoSkillGrowthMast(growthId, skillLevel);
    const MipoSkillGrowthMast* before = info->getMipoSkillGrowthMast(growthId, skillLevel - 1);
    // Without both rows there is nothing to compare: the skill did not visibly grow.
    return now && before && before->level < now->level;
}

void CommonUtil::onGetMipoCommon(BaseWnd* window, int mipoId, ResultCallback callback) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    if (player->isMipoSkillLevelMax(mipoId)) {
        player->addGachaCurrency(mipoId);
        onGetMipoFail(window, mipoId, std::move(callback));
    } else {
        player->incrementMipoSkillLevel(mipoId);
        onGetMipoSucceed(window, mipoId, std::move(callback));
    }
}

void CommonUtil::onGetMipoFail(BaseWnd* window, int mipoId, ResultCallback callback) {
    const MipoMast& mast = mipoMast(mipoId);
    const bool ruby = mast.deliverFlag == DELIVER_RUBY;
    const std::string currency = getLocalizedString(ruby ? "LS_TEXT_RUBY" : "LS_TEXT_COIN");
    const CommodityMast* commodity = GameManager::getInstance()->getCommodityInfo()->getCommodityMast(
        ruby ? COMMODITY_SPARE_COPY_RUBIES : COMMODITY_SPARE_COPY_COINS);
    if (!commodity) throw std::out_of_range("map::at");
    const std::string message = printed(getLocalizedString("LS_MSG_FORMAT_SKILL_LEVEL_MAX").c_str(),
                                        mast.mipoName.c_str(), currency.c_str(), commodity->price);
    CommonDialog* dialog =
        CommonDialog::createWithMessage(message, getLocalizedString("LS_TEXT_SKILL_LEVEL_MAX"), CommonDialog::TYPE(0));
    window->openDialogToFront(dialog, std::move(callback));
}

void CommonUtil::onGetMipoSucceed(BaseWnd* window, int mipoId, ResultCallback callback) {
    const int level = skillLevelOf(mipoId);
    const GetMipoDialogs& dialogs = getMipoDialogs();
    if (level == 1) {
        AudioManager::getInstance()->playSE(AudioManager::SE_MIPOMIPOGET);
        openResult(dialogs.newPiece, mipoId, inFrontOf(window), std::move(callback));
        return;
    }
    std::function<void()> next =
        skillDialogs(mipoId, isActiveSkillGrown(mipoId, level), inFrontOf(window), std::move(callback));
    if (dialogs.playSkillLevelUp) {
        dialogs.playSkillLevelUp(window, mipoId, level, false, std::move(next));
    } else {
        next();
    }
}

void CommonUtil::onPowerupMipoSucceed(BaseWnd* window, int mipoId, ResultCallback callback) {
    GameManager::getInstance()->getMyPlayerData()->incrementMipoSkillLevel(mipoId);
    const int level = skillLevelOf(mipoId);
    const GetMipoDialogs& dialogs = getMipoDialogs();
    std::function<void()> next =
        skillDialogs(mipoId, isActiveSkillGrown(mipoId, level), onDialogLayer(window), std::move(callback));
    if (dialogs.playPowerUp) {
        dialogs.playPowerUp(mipoId, level, std::move(next));
    } else {
        next();
    }
}
