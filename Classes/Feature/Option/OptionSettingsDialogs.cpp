// The sound volume sliders, the notification switches and the language choice behind the options menu.
#include "Feature/Option/OptionSettingsDialogs.h"

#include "Core/AudioManager.h"
#include "Core/ConfigData.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/NoticeInfo.h"
#include "Platform/CommonPlatform.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/GaugeSprite.h"
#include "UI/UiServices.h"

namespace {

// The two parts of switch `n` (from 1), lying on top of each other.
std::string onPart(int n) {
    // Numbers start at 1, so onPart(2) is "button_push:push_on_2". The push and language dialogs
    // both use these names, each within its own layout.
    return "button_push:push_on_" + std::to_string(n);
}
std::string offPart(int n) {
    return "button_push:push_off_" + std::to_string(n);
}

}  // namespace

// --- Sound -----------------------------------------------------------------------------------------------

OptionSoundDialog* OptionSoundDialog::create() {
    return engine::createWithInit<OptionSoundDialog>();
}

// A missing layout leaves the dialog without sliders but does not make init fail.
bool OptionSoundDialog::init() {
    if (!BaseDialog::init()) return false;
    UiAnime* layout = player_ ? player_->playerOfPart(LAYOUT) : nullptr;
    if (!layout) return true;
    sliders.attach(layout, getDataKey());
    return true;
}

void OptionSoundDialog::closed() {
    ConfigData::getInstance()->save();
}

// --- Notifications ---------------------------------------------------------------------------------------

OptionPushDialog* OptionPushDialog::create() {
    return engine::createWithInit<OptionPushDialog>();
}

// Builds the switches from a table of starting state and setter. A tap changes ConfigData at once;
// the file is written in closed().
bool OptionPushDialog::init() {
    if (!BaseDialog::init()) return false;
    UiAnime* layout = player_ ? player_->playerOfPart(LAYOUT) : nullptr;
    if (!layout) return true;
    ConfigData* config = ConfigData::getInstance();
    struct Switch {
        bool on;
        void (ConfigData::*set)(bool);
    };
    // The order is the numbering in the layout: remote push is switch 1, local push 2 and local
    // manner 3.
    const Switch switches[] = {{config->getRemotePush(), &ConfigData::setRemotePush},
                               {config->getLocalPush(), &ConfigData::setLocalPush},
                               {config->getLocalManner(), &ConfigData::setLocalManner}};
    int n = 1;
    for (const Switch& row : switches) {
        // Copied out because the tap callback outlives this function, while the table and row do
        // not.
        const auto set = row.set;
        if (layout->hasPart(onPart(n)) && layout->hasPart(offPart(n))) {
            layout->makeCheckButton(
                onPart(n), offPart(n), row.on, [set](bool on) { (ConfigData::getInstance()->*set)(on); }, true, false);
        }
        // Counts even when a switch was skipped, so a layout without number 2 still ties the third
        // row to number 3.
        ++n;
    }
    return true;
}

void OptionPushDialog::closed() {
    ConfigData::getInstance()->save();
}

// --- Language --------------------------------------------------------------------------------------------

OptionLanguageDialog* OptionLanguageDialog::create() {
    return engine::createWithInit<OptionLanguageDialog>();
}

// Stored 0 means no choice of the player's own. With 0 stored and LocalizedManager giving 2 the
// result is 2; with 3 stored it is 3.
int OptionLanguageDialog::effectiveLangId() {
    const int stored = ConfigData::getInstance()->getLangId();
    return stored != 0 ? stored : LocalizedManager::getLangId();
}

bool OptionLanguageDialog::init() {
    if (!BaseDialog::init()) return false;
    // Kept as the baseline for onOk(), since a tap on a switch changes the stored id right away.
    langAtOpening = effectiveLangId();
    UiAnime* layout = player_ ? player_->playerOfPart(LAYOUT) : nullptr;
    if (!layout) return true;
    for (int k = 0; k < LANGUAGES; ++k) {
        if (!layout->hasPart(onPart(k + 1)) || !layout->hasPart(offPart(k + 1))) continue;
        // Language ids are the loop index plus one. If the dialog opens with id 2, the switch for
        // k = 1 starts on and the others off.
        layout->makeCheckButton(
            onPart(k + 1), offPart(k + 1), langAtOpening == k + 1, [this, k](bool on) { onSwitch(k, on); }, true,
            false);
    }
    if (layout->hasPart("button_common:ok_1")) {
        UiPart* ok = layout->makeButton(
            "button_common:ok_1",
            [this](UiPart*) {
                // onOk() turns tapping off while its question is open, and this test is what makes
                // a second press do nothing.
                if (isTapable()) onOk();
            },
            true, false);
        if (ok) buttons_.push_back(ok);
    }
    return true;
}

// Keeps at most one language on and stores the choice at once: index 2 switched on stores 3,
// switched off stores 0.
void OptionLanguageDialog::onSwitch(int index, bool on) {
    // Tapping the chosen language again leaves none chosen: the device's language then stands.
    ConfigData::getInstance()->setLangId(on ? index + 1 : 0);
    // Switching off needs no more work, as the other switches are already off.
    if (!on) return;
    UiAnime* layout = player_->playerOfPart(LAYOUT);
    for (int k = 0; k < LANGUAGES; ++k) {
        if (k != index) layout->checkButton(onPart(k + 1), offPart(k + 1), false);
    }
}

// Compares the languages in effect, not the stored ids. If the dialog opened with 0 stored and the
// device's id is 1, picking language 1 changes nothing and closes without a question.
void OptionLanguageDialog::onOk() {
    if (effectiveLangId() == langAtOpening) {
        changed = false;
        close(RESULT_OK);
        return;
    }
    engine::Node* layer = getDialogLayer();
    AskTitleBackDialog* ask = AskTitleBackDialog::create();
    // Leaves before tapping is turned off, so the dialog stays usable if the question cannot be
    // shown.
    if (!layer || !ask) return;
    layer->addChild(ask);
    // The question lies over the dialog layer, not over this dialog, so a second OK must not ask again.
    setTapable(false);
    // Holds this dialog for as long as the question's callback may still need it.
    engine::RefPtr<OptionLanguageDialog> self(this);
    ask->open([self](EResultCode code) {
        if (code != RESULT_OK) {
            // On cancel the dialog stays open and takes taps again, so the player can choose
            // another language or press OK once more.
            self->setTapable(true);
            return;
        }
        // Must be set before close(), because closed() reads it to decide whether to reload.
        self->changed = true;
        ConfigData::getInstance()->save();
        self->close(RESULT_OK);
    });
}

// Does nothing unless the change was confirmed. Otherwise it drops the temporary directory and the
// banner data first and only then changes scene, so the title starts again without them.
void OptionLanguageDialog::closed() {
    if (!changed) return;
    GameManager* game = GameManager::getInstance();
    game->deleteTmpDirectory();
    NoticeInfo::getInstance()->clearBannerData();
    UiServices::get().flow.changeScene(ClearTextureCacheScene::SCENE_TITLE_RELOAD, 0);
}

AskTitleBackDialog* AskTitleBackDialog::create() {
    return engine::createWithInit<AskTitleBackDialog>();
}
