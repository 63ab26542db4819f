// Banner pictures and their date texts on a dialog layout, the timed fade of a banner carousel, and the end
// date of a dialog.
#include "Core/GameManager.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Base/Ref.h"
#include "Engine/Core/ActionInstant.h"
#include "Engine/Core/ActionInterval.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Sprite.h"
#include "UI/LoadModalWnd.h"
#include "UI/PartTextStyle.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* HOLDER = "ui_banner_shop_dummy";
constexpr const char* DATE_PART = "ui_systemfont_date";
constexpr const char* ALIGN_PART = "ui_dummy_systemfont_1";
constexpr const char* EXPIRE_MARK = "ui_txt_news_expire";
constexpr float FADE_IN = 0.5f;
constexpr float SHOWN = 5.5f;

engine::Node* child(engine::Node* node, const char* name) {
    return node ? node->getChildByName(name) : nullptr;
}

// A date in white on the date part, aligned as the pivot of the measure part lies.
void whiteText(UiAnime* player, const char* alignPart, int fontSize, const std::string& text) {
    PartTextStyle style;
    style.initPivotX(player, alignPart);
    style.fontSize = fontSize;
    style.fontColor = engine::Color3B(255, 255, 255);
    style.setTTFText(player, DATE_PART, text);
}

// A fetched picture that cannot be shown goes, so that the next showing fetches it again: a file on disk is never
// fetched twice. A picture from anywhere else is not ours to remove.
void forgetUnreadableDownload(const std::string& path) {
    const std::string downloads = GameManager::getTmpDirectoryPath();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (path.size() > downloads.size() && path.compare(0, downloads.size(), downloads) == 0 && files.isFileExist(path))
        files.removeFile(path);
}

}  // namespace

bool CommonUtil::setShopBanner(UiAnime* player, const std::string&, const std::string& path, const char* alignPart) {
    engine::AnimePartSprite* holder = player->getPart(HOLDER);
    if (!holder) return true;
    if (engine::Node* old = holder->getChildByName("banner")) {
        old->removeFromParentAndCleanup(true);
        holder->stopAllActions();
    }
    if (engine::Node* label = child(player->getPart(DATE_PART), "ttflabel")) label->removeFromParentAndCleanup(true);
    engine::Sprite* picture = engine::Sprite::create(path);
    holder->setCascadeOpacityEnabled(true);
    if (picture)
        holder->addChild(picture, 0, "banner");
    else
        forgetUnreadableDownload(path);
    const BannerData* banner = NoticeInfo::getInstance()->getBannerDataFromBannerPath(path);
    if (banner == nullptr) {
        player->setPartVisible(EXPIRE_MARK, false);
        return picture != nullptr;
    }
    if (!banner->bannerText.empty()) whiteText(player, alignPart ? alignPart : ALIGN_PART, 20, banner->bannerText);
    // A banner in its last day carries the expiry mark.
    const int64_t left = banner->indexEndDate - GameManager::getInstance()->getRealCurrentTimeInMillisec();
    player->setPartVisible(EXPIRE_MARK, static_cast<int>(left / 86'400'000) <= 0);
    return picture != nullptr;
}

void CommonUtil::setShopBannerWithFade(UiAnime* player, const std::string& url, const std::string& path,
                                       std::function<void()> end, const char* alignPart) {
    engine::AnimePartSprite* holder = player->getPart(HOLDER);
    if (!holder) {
        if (end) end();
        return;
    }
    setShopBanner(player, url, path, alignPart);
    // The steps hold their own references: a later call may remove (and so free) the label while this
    // sequence, which showed no picture and so was not stopped, still runs.
    engine::RefPtr<engine::Node> picture(holder->getChildByName("banner"));
    engine::RefPtr<engine::Node> label(child(player->getPart(DATE_PART), "ttflabel"));
    auto show = engine::CallFunc::create([picture, label] {
        for (engine::Node* node : {picture.get(), label.get()}) {
            if (!node) continue;
            node->setOpacity(0);
            node->runAction(engine::FadeIn::create(FADE_IN));
        }
    });
    auto finish = engine::CallFunc::create([picture, label, end = std::move(end)] {
        for (engine::Node* node : {picture.get(), label.get()}) {
            if (node && node->getParent()) node->removeFromParentAndCleanup(true);
        }
        if (end) end();
    });
    holder->runAction(engine::Sequence::create(show, engine::DelayTime::create(SHOWN), finish));
}

void CommonUtil::setSaleShopBanner(UiAnime* player, const int& saleTarget, bool hide, const char* alignPart) {
    if (!player) return;
    const SaleEventData* sale = GameInfo::getInstance()->getOpenSaleEventData(saleTarget);
    if (!sale || hide) {
        player->setPartVisible(HOLDER, false);
        return;
    }
    const std::string url = sale->getBannerUrl();
    const std::string path = urlToPath(url);
    const std::string align = alignPart ? alignPart : "";
    LoadModalWnd::open();
    // The shop may close before the picture arrives; the layout is kept until then.
    engine::RefPtr<UiAnime> keep(player);
    downloadFile(url, [keep, url, path, align](bool ok) {
        LoadModalWnd::close();
        if (ok) setShopBanner(keep.get(), url, path, align.empty() ? nullptr : align.c_str());
    });
}

void CommonUtil::setEndDateToDialog(UiAnime* player, const int64_t& endMs) {
    whiteText(player, ALIGN_PART, 28, getEndDateText(endMs));
}
