// A campaign link's outcome: the piece it gave under the campaign's logo, fetched by language, or its end notice.
#include "Feature/Event/SpecialEventDialogs.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/EventData.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Sprite.h"
#include "UI/LoadModalWnd.h"
#include "Util/CommonUtil.h"

namespace {

// Opens the two outcomes of a campaign link and decorates them with the campaign's logo. Each init
// builds the base dialog first, finds its part in the layout and passes that part's player to
// setBanner, which builds the address through logoUrl and downloads the picture. The logo arrives
// in a callback after init has returned, so a dialog can be on screen without it.
constexpr const char* CLOSE_BUTTON = "button_common:close2_1";
constexpr const char* LOGO_PART = "ui_qr_logo";

// Fetches the campaign's logo and shows it in the player's logo part; a file that is no picture is deleted.
void setBanner(UiAnime* player) {
    GameManager* manager = GameManager::getInstance();
    const std::string url =
        specialevent::logoUrl(manager->getSpecialEventBannerUrl(),
                              LocalizedManager::getLanguageCode(LocalizedManager::getInstance()->getCurrentLanguage()),
                              manager->getSpecialEventCode());
    // An empty address means no logo may be fetched; leaving before the modal opens keeps open and
    // close paired.
    if (url.empty()) return;
    const std::string path = CommonUtil::urlToPath(url);
    LoadModalWnd::open();
    // The dialog may close before the logo arrives; its layout is kept until then.
    engine::RefPtr<UiAnime> keep(player);
    CommonUtil::downloadFile(url, [keep, path](bool ok) {
        // Closed ahead of every early return, so a failed download also takes the waiting window
        // away.
        LoadModalWnd::close();
        if (!ok || !keep->hasPart(LOGO_PART)) return;
        UiPart* holder = keep->getNullPartSprite(LOGO_PART);
        if (!holder) return;
        // Lets the logo, added as a child, fade together with its holder.
        holder->setCascadeOpacityEnabled(true);
        if (engine::Sprite* logo = engine::Sprite::create(path)) {
            holder->addChild(logo, 0);
            return;
        }
        engine::FileUtils& files = engine::FileUtils::getInstance();
        if (files.isFileExist(path)) files.removeFile(path);
    });
}

}  // namespace

bool specialevent::isPlainCode(const std::string& code) {
    // The character test below accepts dots, so the two directory names are ruled out by
    // themselves: "a.b" passes, ".." stops here and "a/b" fails on the slash.
    if (code.empty() || code == "." || code == "..") return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

std::string specialevent::logoUrl(const std::string& bannerUrl, const std::string& languageCode,
                                  const std::string& code) {
    if (bannerUrl.empty() || !isPlainCode(code)) return "";
    // No slash is put after bannerUrl, so it has to end with one. Language "en" and code "spring"
    // append etc/spget/en/spring.png.
    return bannerUrl + "etc/spget/" + languageCode + "/" + code + ".png";
}

void SpecialEventGetDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({nullptr, CLOSE_BUTTON, RESULT_OK});
}

bool SpecialEventGetDialog::init() {
    if (!BaseDialog::init()) return false;
    const auto& rewards = GameManager::getInstance()->getSpecialEventRewardList();
    // Just the first reward is looked at. When it is no piece the dialog still opens, as the
    // layout has it and without a logo.
    if (rewards.empty() || rewards.front()->getCommodityId() != COMMODITY_PIECE ||
        !player_->hasPart("qr_scan_complete"))
        return true;
    const int pieceId = rewards.front()->getParamId();
    UiAnime* piece = player_->playerOfPart("qr_scan_complete");
    if (!piece) return true;
    // Without a texture the layout's dummy picture stays, and the name and logo are still set.
    if (engine::Texture2D* texture = ResourcesManager::getInstance()->getMipoTexture(pieceId, false))
        piece->changeCellMapTexture("ch_dummy", texture);
    if (piece->hasPart("qr_mipo_name")) {
        CommonUtil::setMipoName(piece->playerOfPart("qr_mipo_name"),
                                GameManager::getInstance()->getMipoInfo()->getMipoMast(pieceId),
                                "ui_dummy_systemfont_1");
    }
    setBanner(piece);
    return true;
}

void SpecialEventEndDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({nullptr, CLOSE_BUTTON, RESULT_OK});
}

bool SpecialEventEndDialog::init() {
    if (!BaseDialog::init()) return false;
    if (player_->hasPart("qr_scan_end")) setBanner(player_->playerOfPart("qr_scan_end"));
    return true;
}
