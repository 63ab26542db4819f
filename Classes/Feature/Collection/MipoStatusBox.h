// The panel under a companion slot: the companion's name and score with its score-up badge, a level-up
// button and a garden button. The collection window's status view mode shows or hides every panel at once.
#pragma once

#include <memory>

#include "Core/EventManager.h"
#include "Engine/Core/Node.h"

namespace engine {
class Label;
}
class Mipo;
class NumberSpriteCell;
class UiAnime;
class UiPart;

class MipoStatusBox {
public:
    class StatusBase : public engine::Node {};

    class StatusLvScore : public StatusBase {
    public:
        static StatusLvScore* createWithPlayer(UiAnime* player);
        virtual bool initWithPlayer(UiAnime* player);
        ~StatusLvScore() override = default;
        virtual void setMipo(Mipo* mipo);
        virtual void unsetMipo();
        virtual void setBtnEnabled(bool enabled);
        void setVisible(bool visible) override;
        Mipo* getMipo() const { return mipo; }

    private:
        void remakeNameLabel(const std::string& name, int fontSize);

        UiAnime* player = nullptr;
        engine::Label* nameLabel = nullptr;
        NumberSpriteCell* scoreCell = nullptr;
        NumberSpriteCell* doubleScoreCell = nullptr;
        NumberSpriteCell* doubleScoreCell4 = nullptr;
        NumberSpriteCell* festScoreCell = nullptr;
        NumberSpriteCell* festScoreCell4 = nullptr;
        Mipo* mipo = nullptr;
        UiPart* scoreUpButton = nullptr;
        UiPart* gardenButton = nullptr;
        UiPart* gardenCheckButton = nullptr;
    };

    void setBox(UiAnime* player);
    void reloadStatus();
    void setMipo(Mipo* mipo);
    void unsetMipo();
    StatusLvScore* getLvScore() const { return lvScore; }
    Mipo* getMipo() const { return mipo; }

private:
    UiAnime* boxPlayer = nullptr;
    StatusLvScore* lvScore = nullptr;  // a child of boxPlayer
    Mipo* mipo = nullptr;
    EventManager listeners;
};
