// The banner carousel over the machines and the pickup of featured pieces on the machine on show.
#include "Core/GameManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Platform/FileUtils.h"
#include "Feature/Gacha/GachaWnd.h"
#include "Feature/Notice/BannerDialogs.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Platform/CommonPlatform.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Fills the banner frame from the notice data and plays a loop of featured pieces on the machine
// on show. The number of loop entries decides between the default banner, one fixed banner and a
// rotation, and bannerPath keeps the current path so that a tap can find its link. rebuildPickup()
// copies lineup rows into bannerMipoLoopList; playPickupLoop() takes one row at a time and hands
// it to playPickup(). End callbacks chain fade-in, wait and fade-out back to playPickupLoop(), so
// the list has to be built before the loop is started.
constexpr const char* PICKUP = "anm_gacha_pickup:wait_1";
constexpr const char* BANNER = "layout_news_s:news_s_1";
constexpr const char* BANNER_ALIGN = "ui_dummy_systemfont_3";

NoticeInfo* notices() {
    return GameManager::getInstance()->getNoticeInfo();
}

// A banner whose picture has not been downloaded keeps the frame's own words.
void showBanner(UiAnime* frame, const std::string& url, const std::string& path) {
    if (!frame || path.empty() || !engine::FileUtils::getInstance().isFileExist(path)) return;
    CommonUtil::setShopBanner(frame, url, path, BANNER_ALIGN);
}

}  // namespace

void GachaWnd::makeOpenBannerPopupDialogButton() {
    if (UiPart* banner = player_->makeButton("button_dummy_banner", [this](UiPart*) {
            if (!isTapable()) return;
            // bannerPath is read at the tap, not when the button is made, so one button serves
            // whichever banner is current by then.
            if (BannerData* data = notices()->getBannerDataFromBannerPath(bannerPath)) {
                openDialog(BannerPopupDialog::createWithLink(data->popUpUrl, data->linkUrl, data->bannerText,
                                                             data->bannerType),
                           nullptr, 0);
            }
            if (isDefaultBanner) {
                openDialog(BannerPopupDialog::createWithLink(
                               CommonPlatform::getTmpDirectoryPath() + "bn_other_gachaget_news_l.png", "", "", 0),
                           nullptr, 0);
            }
        }))
        buttons_.push_back(banner);
}

void GachaWnd::updateGachaSaleBanner() {
    player_->setPartVisible("ui_banner_shop_dummy", true);
    const size_t count = notices()->gachaBannerLoopDataList.size();
    if (count == 1) {
        if (GachaBannerLoopData* entry = notices()->getGachaBannerLoopData()) {
            showBanner(player_->playerOfPart(BANNER), entry->getBannerUrl(), entry->getBannerPath());
            bannerPath = entry->getBannerPath();
        }
        isDefaultBanner = false;
    } else if (count > 1) {
        // Each call moves the rotation on by one, so calling this method again with several
        // entries shows the next banner.
        setBanner();
    } else {
        setDefaultBanner();
    }
}

void GachaWnd::setDefaultBanner() {
    isDefaultBanner = true;
    GachaBannerData* banner = notices()->getDefaultGachaBannerData();
    showBanner(player_->playerOfPart(BANNER), banner->getBannerUrl(), banner->getBannerPath());
    bannerPath = banner->getBannerPath();
}

void GachaWnd::setBanner() {
    if (GachaBannerLoopData* entry = notices()->getGachaBannerLoopData(bannerIndex)) {
        if (UiAnime* frame = player_->playerOfPart(BANNER))
            CommonUtil::setShopBannerWithFade(
                frame, entry->getBannerUrl(), entry->getBannerPath(),
                [] { EventManager::dispatch("event_UpdateGachaWndBanner"); }, BANNER_ALIGN);
        bannerPath = entry->getBannerPath();
    }
    // The index moves even when no entry came back, so an empty entry can't hold up the rotation.
    // With three entries it goes 0, 1, 2 and then 3 % 3 = 0; the zero check keeps an empty list
    // from dividing by zero.
    ++bannerIndex;
    const int count = int(notices()->gachaBannerLoopDataList.size());
    if (count != 0) bannerIndex %= count;
    isDefaultBanner = false;
}

void GachaWnd::clearBannerMipoLoopList() {
    // Destroys the copied rows. pickupLineup points at one of them, so it must not be read again
    // until playPickupLoop() has set it anew.
    bannerMipoLoopList.clear();
}

void GachaWnd::rebuildPickup(int type) {
    GachaInfo* gachas = GameManager::getInstance()->getGachaInfo();
    MipoInfo* mipos = GameManager::getInstance()->getMipoInfo();
    // With -1 no single gacha is chosen, and ours() below lets every row through.
    const int gachaId = type > 0 ? gachas->getActiveGachaID(type) : -1;
    // The running motion is cut off from its callback first; otherwise its end would carry the old
    // loop on over the new list.
    if (UiAnime* shown = getMachinePlayer(gachaType))
        if (engine::AnimePlayer* pickup = shown->getNestedPlayer(PICKUP)) pickup->setEndCallback(nullptr);
    clearBannerMipoLoopList();
    auto ours = [gachaId](const GachaLineupMast& row) { return gachaId == -1 || row.gachaId == gachaId; };
    auto grade3 = [mipos](const GachaLineupMast& row) {
        const MipoMast* mast = mipos->getMipoMast(row.mipoId);
        return mast && mast->mipoGrade == 3;
    };
    // The rows are copied, so the loop doesn't depend on how long the gacha data keeps its own. A
    // piece that stands in several matching rows is added once for each.
    auto append = [this, gachas](const std::function<bool(const GachaLineupMast&)>& keep) {
        for (const auto& lineup : gachas->getGachaLineupDataList())
            for (const auto& row : lineup->lineup)
                if (keep(*row)) bannerMipoLoopList.push_back(std::make_unique<GachaLineupMast>(*row));
    };
    // Fever pieces lead, then event pieces, then new ones.
    for (int badge : {3, 2, 1}) append([&](const GachaLineupMast& row) { return ours(row) && row.badgeFlg == badge; });
    // The fallbacks apply only while the list is still empty: grade 3 rows first, then the rows of
    // this gacha whatever their badge. One badged row is enough to keep both out.
    if (bannerMipoLoopList.empty()) append([&](const GachaLineupMast& row) { return ours(row) && grade3(row); });
    if (bannerMipoLoopList.empty()) append([&](const GachaLineupMast& row) { return row.gachaId == gachaId; });
    pickupIndex = 0;
    for (const auto& lineup : gachas->getGachaLineupDataList()) {
        for (const auto& row : lineup->lineup) {
            // Pieces are marked as displayed here, when the list is built, not when they appear in
            // the loop. Without a chosen gacha these are the grade 3 rows, otherwise the gacha's
            // rows with badge 1.
            const bool seenNow = gachaId == -1 ? grade3(*row) : row->gachaId == gachaId && row->badgeFlg == 1;
            if (seenNow && !UserDefaultKey::isAlreadyDisplayedGachaMipo(row->mipoId))
                UserDefaultKey::displayNewlyGachaMipo(row->mipoId);
        }
    }
    std::vector<GachaLineupMast*> events;
    findGachaLineupList(events, [](const GachaLineupMast& row) { return row.badgeFlg == 2; });
    hasEventLineup = !events.empty();
}

void GachaWnd::playPickupLoop() {
    if (bannerMipoLoopList.empty()) return;
    if (pickupIndex >= int(bannerMipoLoopList.size())) pickupIndex = 0;
    pickupLineup = bannerMipoLoopList[size_t(pickupIndex)].get();
    pickupMipoMast = GameManager::getInstance()->getMipoInfo()->getMipoMast(pickupLineup->mipoId);
    // The index moves on before the motion starts, so the callback at its end finds the next
    // piece; two pieces give 0, 1, 0 and so on.
    pickupIndex = (pickupIndex + 1) % int(bannerMipoLoopList.size());
    UiAnime* machine = getMachinePlayer(gachaType);
    if (!machine) return;
    engine::RefPtr<GachaWnd> self(this);
    playPickup(machine, "anm_gacha_pickup/fadein", 0, 14, 1, [self, machine] {
        // A lone piece has nothing to change to, so it stays in its wait motion with no fade-out
        // to follow.
        if (self->bannerMipoLoopList.size() < 2) {
            self->playPickup(machine, "anm_gacha_pickup/wait", 0, 59, 0, nullptr);
            return;
        }
        self->playPickup(machine, "anm_gacha_pickup/wait", 0, 59, 5, [self, machine] {
            self->playPickup(machine, "anm_gacha_pickup/fadeout", 0, 14, 1, [self] { self->playPickupLoop(); });
        });
    });
}

void GachaWnd::playPickup(UiAnime* player, const std::string& motion, int startFrame, int endFrame, int loops,
                          const std::function<void()>& callback) {
    if (!pickupMipoMast) {
        player->setPartVisible(PICKUP, false);
        return;
    }
    player->setPartVisible(PICKUP, true);
    auto* inner = dynamic_cast<UiAnime*>(player->getNestedPlayer(PICKUP));
    if (!inner) return;
    // The old name goes before the new one is added, also when a motion is cut short by a restart.
    auto clearLabels = [](UiAnime* pickup) {
        if (UiAnime* plate = pickup->playerOfPart("gacha_name:gacha_name_1")) {
            plate->removeChildNodeByName("systemfont_name_1", "name");
            plate->removeChildNodeByName("systemfont_name_2", "production");
        }
    };
    clearLabels(inner);
    if (callback) {
        // The callback is captured by value because it runs after this call has returned. The
        // labels go before it runs, since it may call playPickup() and add new ones.
        inner->setEndCallback([clearLabels, callback](engine::AnimePlayer* ended) {
            clearLabels(static_cast<UiAnime*>(ended));
            callback();
        });
    } else {
        // Drops the step left by an earlier motion, which would otherwise run again when this one
        // ends.
        inner->setEndCallback(nullptr);
    }
    inner->playRange(motion, startFrame, endFrame, loops);
    const int badge = pickupLineup ? pickupLineup->badgeFlg : 0;
    if (engine::AnimePlayer* placeholder = inner->getNestedPlayer("anm_mplist_ch:wait_gacha_1"))
        placeholder->setVisible(false);
    // A fever piece, badge 3, shows the event badge as well as its own; badge 0 shows none of the
    // three.
    inner->setPartVisible("ui_badge_event_2", badge == 2 || badge == 3);
    inner->setPartVisible("ui_badge_new_2", badge == 1);
    inner->setPartVisible("ui_badge_fever_mplist", badge == 3);
    // Each phase adds the piece anew under this name, so the one from the phase before has to go
    // first or they would pile up.
    inner->removeChildNodeByName("anm_mplist_ch:wait_gacha_1", "mipo");
    if (Mipo* piece = Mipo::createWithMipoIdForImageOnly(pickupMipoMast->mipoId)) {
        inner->addChildNodeByName("anm_mplist_ch:wait_gacha_1", piece, 0, "mipo");
        piece->playMplistAnime(MipoBase::ANIME_MPLIST_WAIT_GACHA, true, nullptr);
    }
    if (UiAnime* plate = inner->playerOfPart("gacha_name:gacha_name_1")) {
        const int size = CommonUtil::checkFontSize(plate, pickupMipoMast->mipoName, 30, "ui_dummy_systemfont_name1");
        plate->addChildNodeByName(
            "systemfont_name_1",
            CommonUtil::MakeLabel(pickupMipoMast->mipoName, {0.5f, 0.5f}, float(size), text_look::INK), 0, "name");
        plate->addChildNodeByName(
            "systemfont_name_2",
            CommonUtil::MakeLabel(pickupMipoMast->productionName, {0.5f, 0.5f}, 16, text_look::INK), 0, "production");
    }
    // The part numbers run opposite to the flag: 2 lights ui_badge_gacha_1 and 1 lights
    // ui_badge_gacha_2; other values light neither.
    inner->setPartVisible("ui_badge_gacha_1", pickupMipoMast->deliverFlag == 2);
    inner->setPartVisible("ui_badge_gacha_2", pickupMipoMast->deliverFlag == 1);
}
