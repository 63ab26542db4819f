// The music and sound-effect sliders that the options and the pause dialog share: each slider sets its volume
// at once, keeps it in the settings and fills its gauge; while another app plays music the music slider gives
// way to a note. The dialog that shows them writes the settings file when it closes.
#pragma once

#include <string>

class GaugeSprite;
class UiAnime;

class VolumeSliders {
public:
    // Makes the sliders "slider:slider_1" (music) and "slider:slider_2" (effects) on the layout, with gauges
    // drawn from the dialog's project.
    void attach(UiAnime* layout, const std::string& dataKey);

    GaugeSprite* getBgmGauge() const { return bgmGauge_; }
    GaugeSprite* getSeGauge() const { return seGauge_; }

private:
    GaugeSprite* bgmGauge_ = nullptr;  // held by its slider's part
    GaugeSprite* seGauge_ = nullptr;
};
