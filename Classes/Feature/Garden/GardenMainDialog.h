// The garden of one piece: its name and picture over a scrollable map on which the piece's tree is drawn as
// flowerbeds joined by roads, trunk going down and each line's later steps branching to the right. A
// flowerbed shows its reward and whether it is done, open or locked; tapping one that is not done asks
// whether to garden it, and the gardening runs its effect on the flowerbed and shows its result. The return
// and forward buttons close the garden for the previous or next piece's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Core/EventManager.h"
#include "Engine/Core/Layer.h"
#include "Engine/UI/ScrollView.h"
#include "Feature/Collection/PagingDialog.h"
#include "UI/BaseDialog.h"

class GardeningTreeMast;
class UiAnime;

class GardenScrollLayer : public engine::Layer, public engine::ScrollViewDelegate {
public:
    static GardenScrollLayer* createWithMipoId(int mipoId);
    bool initWithMipoId(int mipoId);
    ~GardenScrollLayer() override = default;
    void scrollViewDidScroll(engine::ScrollView*) override {}

    void setFlowerbed();
    void gardeningEffect(int mipoId, int lineNo, int stepNo, std::function<void()> onEnd);
    void hideFlowerbed(int lineNo, int stepNo);
    const GardeningTreeMast* getGardeningTreeMast(int mipoId, int lineNo, int stepNo) const;
    engine::ScrollView* makeScrollView();
    engine::ScrollView* getScrollView() const { return scrollView; }

private:
    void addFlowerbed(int lineNo, int stepNo, const GardeningTreeMast& row);
    void showReward(UiAnime* bed, const GardeningTreeMast& row, bool done);

    int mipoId = 0;
    engine::ScrollView* scrollView = nullptr;
    engine::Node* roadsLayer = nullptr;
    engine::Node* flowersLayer = nullptr;
};

class GardenMainDialog : public PagingDialog<BaseDialog> {
public:
    static GardenMainDialog* createWithMipoId(int mipoId, int openKind);
    static GardenMainDialog* createWithMipoId(int mipoId, int lineNo, int stepNo);
    bool initWithMipoId(int mipoId, int openKind);
    bool initWithMipoId(int mipoId, int lineNo, int stepNo);
    ~GardenMainDialog() override = default;

    // Takes taps once open, and opens the step it was asked for.
    void opened() override;
    UiPart* getTutorialFocusPart(int number, int& kind) override;
    UiPart* getButtonForTutorial(int number) override;
    std::string getSsbpPath() override { return "ui/ui_garden.ssbp"; }
    std::string getDataKey() override { return "ui_garden"; }
    std::string getSsaeName() override { return "anm_garden_main_new"; }
    std::string getMotionName() override { return "garden_main"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    void playDialogSE(bool open) override;

    void confirmGarden(int mipoId, int lineNo, int stepNo);
    void returnOperation();
    int getMipoId() const { return mipoId; }

private:
    void runGardening(int mipoId, int lineNo, int stepNo);
    void showResult(int mipoId, int lineNo, int stepNo);
    void resultClosed(int commodityId);

    int mipoId = 0;
    int lineNo = 0;
    int stepNo = 0;
    GardenScrollLayer* scrollLayer = nullptr;
    EventManager listeners;
};
