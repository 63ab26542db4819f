// The game's animation player: the engine's player with the operations every screen uses to turn parts
// of a layout into buttons, check buttons and sliders, and to put badges, gauges, texts and nodes on
// parts. Nested players and part sprites are of the game's classes too, once `install` has run (every
// `create` here runs it).
#pragma once

#include <functional>
#include <string>

#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Render/Label.h"
#include "UI/UiPart.h"

class AnimeMenu;
class NumberSprite;

class UiAnime : public engine::AnimePlayer {
public:
    // Makes the engine create nested players and part sprites of the game's classes.
    static void install();
    static UiAnime* create();
    static UiAnime* create(const std::string& dataKey);
    bool init() override;

    // --- Buttons -----------------------------------------------------------------------------------
    // Only a player's first button decides whether its menu swallows touches.
    UiPart* makeButton(const std::string& part, UiPart::Callback tap, bool swallow = true, bool oneShot = false,
                       UiPart::Callback select = nullptr, UiPart::Callback unselect = nullptr);
    void makeCheckButton(const std::string& onPart, const std::string& offPart, bool initiallyOn,
                         const std::function<void(bool)>& callback, bool swallow = true, bool oneShot = false);
    void checkButton(const std::string& onPart, const std::string& offPart, bool on);
    using SliderCallback = std::function<void(float fraction, bool dragging)>;
    // A track length of 0 is the x scale of the slider's "_hit_area".
    UiPart* makeSlider(const std::string& part, const std::string& knob, float length, float initial,
                       const SliderCallback& callback);
    UiPart* makeSlider(const std::string& part, float initial, const SliderCallback& callback) {
        return makeSlider(part, "button", 0, initial, callback);
    }
    UiPart* enabledButton(const std::string& part, bool enabled);
    UiPart* enabledButtonForce(const std::string& part, bool enabled);
    void enabledButtonTapEvent(const std::string& part, bool on);
    UiPart* setButtonFrame(const std::string& part, int frame);
    UiPart* setButtonFrameWithLabelName(const std::string& part, const std::string& label);
    // Puts one cell on the looks of a button animation.
    void setButtonCell(const std::string& cellMap, const std::string& cell);
    void clearButton();
    // Forgets every button, the pressed one too.
    void clearButtonForce();
    void removeButtonAll();
    AnimeMenu* getMenu() const { return menu_; }

    virtual float getSliderValue() const { return sliderValue_; }
    virtual void setSliderValue(float value) { sliderValue_ = value; }
    // 0 is silent.
    virtual int getButtonSe() const { return buttonSe_; }
    virtual void setButtonSe(int se) { buttonSe_ = se; }

    // --- Badges, gauges, texts ---------------------------------------------------------------------
    void setBadge(int count, const engine::Color3B& color);
    void setBadge(const std::string& part, int count, const engine::Color3B& color, bool visible);
    void setGauge(int percent);
    void setGauge(const std::string& part, int percent);
    engine::Label* setSystemText(const std::string& part, const std::string& text, float fontSize,
                                 const engine::Color3B& color,
                                 engine::TextHAlignment h = engine::TextHAlignment::CENTER,
                                 engine::TextVAlignment v = engine::TextVAlignment::CENTER);
    engine::Label* setTTFText(const std::string& part, const std::string& text, const std::string& fontFile,
                              float fontSize, const engine::Color3B& color,
                              engine::TextHAlignment h = engine::TextHAlignment::CENTER,
                              engine::TextVAlignment v = engine::TextVAlignment::CENTER);
    void clearSystemText(const std::string& part);
    void clearTTFText(const std::string& part);

    // --- Numbers on parts (a digit sprite named "number" on the part; see UiAnimeNumber.cpp) ---------
    void setNumber(const std::string& part, int number, int numType, int hAlign, unsigned options, int spare,
                   int minDigits);
    void setNumber(const std::string& part, int number, int decimalValue, int numType, int hAlign, unsigned options,
                   int spare, int minDigits);
    void setNumberDenom(const std::string& part, int numerator, int denominator, int numType, int hAlign);
    void setMillisec(const std::string& part, int64_t milliseconds, int numType, int hAlign, unsigned options);
    NumberSprite* getNumberSprite(const std::string& part) const;

    // --- Nodes on parts ----------------------------------------------------------------------------
    void addChildNode(const std::string& part, engine::Node* node, int z = 0);
    void addChildNodeByName(const std::string& part, engine::Node* node, int z, const std::string& name);
    void removeAllChildNode(const std::string& part);
    void removeChildNodeByName(const std::string& part, const std::string& name);
    // The part's nested player, made on demand.
    UiAnime* playerOfPart(const std::string& part);
    UiPart* spriteOfPart(const std::string& part) const;
    void changeNullPart(const std::string& part);
    UiPart* getNullPartSprite(const std::string& part);

    // --- Colours and textures ----------------------------------------------------------------------
    void setPartColor(const std::string& part, int r, int g, int b);
    void setPartColorClear(const std::string& part) { setPartColor(part, 255, 255, 255); }
    void changeCellMapTexture(const std::string& cellMap, engine::Texture2D* texture);
    void changeAllPlayerCellMapTexture(const std::string& cellMap, engine::Texture2D* texture);
    void applyCellMapTexture(const TextureOverrides& overrides);

    UiAnime() = default;
    ~UiAnime() override;

private:
    AnimeMenu* menu_ = nullptr;  // a child of this player
    float sliderValue_ = 0;
    int buttonSe_ = int(1);
};
