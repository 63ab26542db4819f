// The update offer (asked once a day) or demand with its store page, the maintenance notice and the review
// request.
#include "Feature/Notice/UpdateDialog.h"

#include <cstdlib>

#include "Core/GameManager.h"
#include "Core/UserDefaultKey.h"
#include "Engine/Base/Readied.h"
#include "Engine/Platform/UserDefault.h"
#include "Platform/CommonPlatform.h"
#include "UI/UiAnime.h"

namespace {

// The string is built on first use, so setDefaultStorePage() can write through the returned
// reference however early it is called.
std::string& defaultStorePage() {
    static std::string url = "https://store.invalid/app/mipomipo";
    return url;
}

}  // namespace

UpdateDialog* UpdateDialog::create() {
    return engine::createWithInit<UpdateDialog>();
}

UpdateAskDialog* UpdateAskDialog::create() {
    return engine::createWithInit<UpdateAskDialog>();
}

// Works out the address on each call, so one the server sends while the dialog is open still
// counts at the press. An empty address falls back to the default page.
std::string UpdateDialog::storePageUrl() {
    const std::string sent = GameManager::getInstance()->GetClientDownloadUrl();
    return sent.empty() ? defaultStorePage() : sent;
}

void UpdateDialog::setDefaultStorePage(const std::string& url) {
    defaultStorePage() = url;
}

// UpdateAskDialog inherits this init, and the virtual getLayoutName() leads it to its own layout,
// dlg_update_ask_1. Without a layout init still succeeds, only the update button is left out.
bool UpdateDialog::init() {
    if (!BaseDialog::init()) return false;
    UiAnime* layout = player_->playerOfPart(getLayoutName());
    if (!layout) return true;
    if (UiPart* button = layout->makeButton("button_common:ok_1", [this](UiPart*) {
            close(RESULT_OK);
            CommonPlatform::openUrl(storePageUrl());
        }))
        buttons_.push_back(button);
    return true;
}

void GameManager::updateAskDialog() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const int64_t next = std::strtoll(store->getStringForKey(UserDefaultKey::UPDATE_ASK_KEY, "0").c_str(), nullptr, 10);
    // The stored value is in seconds and the clock in milliseconds. With 1000 stored, 1000500 ms
    // gives 1000 and returns, while 1001000 ms gives 1001 and asks. The default "0" lets the first
    // run through.
    if (next >= GameManager::getInstance()->getRealCurrentTimeInMillisec() / 1000) return;
    // Written before the dialog opens, so the day counts as asked whatever the player answers.
    store->setStringForKey(UserDefaultKey::UPDATE_ASK_KEY, UserDefaultKey::getTomorrowStringInSec());
    BaseDialog::openDialog(UpdateAskDialog::create(), nullptr, 0);
}

// --- Maintenance ----------------------------------------------------------------------------------------

MaintenanceDialog* MaintenanceDialog::create() {
    return engine::createWithInit<MaintenanceDialog>();
}

bool MaintenanceDialog::init() {
    if (!BaseDialog::init()) return false;
    // The news button presses like one and does nothing: the close button is the way out.
    if (UiAnime* layout = player_->playerOfPart(getLayoutName())) layout->makeButton("button_all:opt_news_1", nullptr);
    return true;
}

// --- Review ---------------------------------------------------------------------------------------------

bool ReviewGuideDialog::initWithUrl(const std::string& url) {
    url_ = url;
    // Matches the unticked state that the check button starts in below.
    doNotShow_ = false;
    if (!BaseDialog::init()) return false;
    UiAnime* page = player_->playerOfPart("dlg_review:dlg_review_1");
    if (!page) return true;
    page->makeCheckButton("button_common:check_1", "button_common:check_empty_1", false,
                          [this](bool on) { doNotShow_ = on; });
    if (UiPart* button = page->makeButton("button_all:review_1", [this](UiPart*) {
            close(RESULT_OK);
            CommonPlatform::openUrl(url_);
        }))
        buttons_.push_back(button);
    return true;
}

// Does not look at how the dialog was closed. An unticked box stores false and so replaces an
// earlier true; true under DISPLAY_KEY means the box was ticked.
void ReviewGuideDialog::closed() {
    engine::UserDefault::getInstance()->setBoolForKey(DISPLAY_KEY, doNotShow_);
}
