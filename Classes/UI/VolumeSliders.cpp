// The volume sliders hooked to a dialog's layout: each sets and keeps its volume and fills its gauge, and the
// music slider gives way to a note while another app plays.
#include "UI/VolumeSliders.h"

#include "Core/AudioManager.h"
#include "Core/ConfigData.h"
#include "Platform/CommonPlatform.h"
#include "UI/GaugeSprite.h"
#include "UI/UiAnime.h"

namespace {

constexpr const char* MUSIC_SLIDER = "slider:slider_1";
constexpr const char* EFFECT_SLIDER = "slider:slider_2";

GaugeSprite* attachGauge(UiAnime* layout, const std::string& dataKey, const std::string& slider, float volume) {
    UiAnime* track = layout->playerOfPart(slider);
    UiPart* place = track ? track->getNullPartSprite("guage") : nullptr;
    if (!place) return nullptr;
    GaugeSprite* gauge = GaugeSprite::createWithCell(dataKey, "ui_common", "ui_soundguage", "ui_soundguage_mask");
    if (!gauge) return nullptr;
    // The gauge grows from the track's left end, where its null part stands.
    gauge->setPositionX(gauge->getMask()->getContentSize().width / 2);
    place->addChild(gauge);
    gauge->setGauge(volume);
    return gauge;
}

}  // namespace

void VolumeSliders::attach(UiAnime* layout, const std::string& dataKey) {
    ConfigData* config = ConfigData::getInstance();
    const float bgm = config->getBgmVolume(), se = config->getSeVolume();
    layout->makeSlider(MUSIC_SLIDER, bgm, [this](float value, bool) {
        AudioManager* audio = AudioManager::getInstance();
        audio->setBgmVolume(value);
        audio->updateBgmVolume();
        ConfigData::getInstance()->setBgmVolume(value);
        if (bgmGauge_) bgmGauge_->setGauge(value);
    });
    layout->makeSlider(EFFECT_SLIDER, se, [this](float value, bool) {
        AudioManager* audio = AudioManager::getInstance();
        audio->setSeVolume(value);
        audio->updateSeVolume();
        ConfigData::getInstance()->setSeVolume(value);
        if (seGauge_) seGauge_->setGauge(value);
    });
    bgmGauge_ = attachGauge(layout, dataKey, MUSIC_SLIDER, bgm);
    seGauge_ = attachGauge(layout, dataKey, EFFECT_SLIDER, se);
    const bool otherMusic = CommonPlatform::isOtherMusicActive();
    layout->setPartVisible(MUSIC_SLIDER, !otherMusic);
    layout->setPartVisible("ui_txt_bgm_other", otherMusic);
}
