// The collection: the piece book and the room book under the room where the chosen companions stand, with
// the page slider, the currency header and the buttons for auto-pick, saved formations, the profile card,
// the share picture, the garden storage, sorting and switching books. Leaving sends the formation and the
// room to the server and closes once the answer is in.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "Engine/Base/Types.h"
#include "Feature/Collection/MyMipoManager.h"
#include "UI/BaseWnd.h"

namespace engine {
class Event;
class Texture2D;
class Touch;
}  // namespace engine
class BgListBook;
class Mipo;
class MipoBackgroundData;
class MipoBase;
class MipoMast;
class MplistBook;
class NumberSpriteCell;

class MipoListWnd : public BaseWnd {
public:
    static MipoListWnd* create();
    MipoListWnd();
    ~MipoListWnd() override;
    bool init() override;

    // --- Building, pages and leaving (MipoListWnd.cpp) --------------------------------------------------
    void updateBackgroundDataList();
    void setPage(int page, bool moveKnob);
    void setSliderValue(int page);
    void gotoPageRapid(int page);
    void setBadgeIconNew();
    void closeProc(EResultCode code);
    void setMyMipoDataToServer(const std::function<void()>& completion);
    void changeRoomBg();
    void reloadWnd();
    void reloadList();
    void unloadRoomBgTexture() {}
    void changeBook();

    bool checkHasWnd() const override;
    void onAndroidBackKeyReleased() override { closeProc(RESULT_OK); }
    int getZOrderForOpenShopDialog() const override;
    engine::Node* getDstForOpenShopDialog() const override;
    void opened() override;
    void closed() override;
    void setEnabledAllButtonAction(bool enabled) override;

    // --- Sorting (MipoListWndSort.cpp) ------------------------------------------------------------------
    void sortMipo(int kind);
    void sortBg(int kind);
    void sortList();
    void setSortMipoText(int kind);
    void setSortBgText(int kind);
    void setSortText();
    void openSortDialog();

    // --- Dialogs, events and tutorials (MipoListWndDialogs.cpp) ------------------------------------------
    void openMipoDetailDialog(int mipoId, int openKind);
    void openBgDetailDialog(int mipoId, int openKind);
    void openGardenMainDialog(int mipoId, int openKind, int lineNo, int stepNo);
    void openMipoLevelUpConfirmDialog(int mipoId);
    void setUpButtonTutorial(int stepId) override;
    UiPart* getButtonForTutorial(int stepId) override;
    UiPart* getTutorialFocusPart(int stepId, int& focusAnime) override;
    void buttonTutorialCallback(int stepId) override;
    // Ends a piece drag as if the finger had been lifted (the app left the foreground).
    void endMipoDrag();
    // The next (step 1) or previous (step -1) delivered piece of the list after mipoId; 0 when none.
    int neighbourDeliveredMipo(int mipoId, int step) const;

    // --- The companion area and drags (MipoListWndOtomo.cpp) --------------------------------------------
    void makeOtomoArea();
    Mipo* makeMyMipoImg(int mipoId);
    Mipo* makeMipoImg(int mipoId);
    void onMipoTapped(MipoBase* mipo);
    void onMipoTouchBegan(Mipo* mipo, engine::Touch* touch, engine::Event* event);
    void onMipoTouchMoved(Mipo* mipo, engine::Touch* touch, engine::Event* event);
    void onMipoTouchEnded(Mipo* mipo, engine::Touch* touch, engine::Event* event);
    void onMyMipoTapped(MipoBase* mipo);
    void onMyMipoTouchBegan(Mipo* mipo, engine::Touch* touch, engine::Event* event);
    void onMyMipoTouchMoved(Mipo* mipo, engine::Touch* touch, engine::Event* event);
    void onMyMipoTouchEnded(Mipo* mipo, engine::Touch* touch, engine::Event* event);
    void onBgTouchBegan(int bgId, engine::Touch* touch, engine::Event* event);
    void onBgTouchMoved(int bgId, engine::Touch* touch, engine::Event* event);
    void onBgTouchEnded(int bgId, engine::Touch* touch, engine::Event* event);
    void playDragGuide(int step) override;

    // --- Read by the books and dialogs ---------------------------------------------------------------------
    MyMipoManager& getMyMipoManager() { return myMipoManager; }
    const std::vector<MipoMast*>& getMipoList() const { return mipoList; }
    const std::vector<MipoBackgroundData*>& getBgList() const { return bgList; }
    const std::map<int, bool>& getMipoShownMap() const { return mipoShownMap; }
    const std::map<int, bool>& getBgShownMap() const { return bgShownMap; }
    int getBookMode() const { return bookMode; }
    int getPageCount(int mode) const { return pageCounts.at(mode); }
    // The spread (from 1) the book of that mode shows; 0 when it has none.
    int getBookPage(int mode) const;
    bool isFormationChanged() const { return formationChanged; }
    BgListBook* getRoomBook() const { return bgListBook; }

    // --- Saved formations (MipoListWndSave.cpp) ---------------------------------------------------------
    void openSaveList(bool save);
    void returnToOpenFormation();
    // Each of the player's companion slots takes the piece of that id (none for 0).
    static void setMyMipoSlots(const std::array<int, 3>& ids);

private:
    void makeButtons();
    void makeSlider();
    void onSlider(float fraction);
    void registerListeners();
    void registerAppListeners();
    void openGardenStorage();
    void showPageCountOnKnob();
    void onMplistViewTapped(bool on);
    bool pieceDragAllowed() const;
    // A press that may become a tap, a page turn or, held long enough, a drag.
    void startTouch(engine::Touch* touch);
    void endDragCommon(Mipo* touched);

    engine::Texture2D* roomBgTexture = nullptr;
    int bookMode = 0;
    int mipoSortId = 0;
    int bgSortId = 0;
    bool hasNewBg = false, hasNewMipo = false;
    std::vector<MipoMast*> mipoList;
    std::vector<MipoBackgroundData*> bgList;
    std::array<int, 3> openMyMipoIds{};
    Mipo* dragImage = nullptr;
    bool formationChanged = false;
    MyMipoManager myMipoManager;
    engine::Vec2 touchStartPos;
    bool touchMoved = false, dragPending = false;
    bool tapEnabled = true, mipoDragEnabled = true, bgDragEnabled = true;
    UiAnime* otomoAreaPlayer = nullptr;
    int otomoFormationId = 0;
    std::vector<UiPart*> otomoButtons;
    UiAnime* mipoBookPlayer = nullptr;
    UiAnime* bgBookPlayer = nullptr;
    MplistBook* mplistBook = nullptr;
    BgListBook* bgListBook = nullptr;
    UiAnime* sliderPlayer = nullptr;
    NumberSpriteCell* pageNumCell = nullptr;
    std::array<int, 2> pageCounts{};
    std::map<int, bool> mipoShownMap;
    std::map<int, bool> bgShownMap;
    int64_t touchStartTime = 0;
    Mipo* draggedMipo = nullptr;
    std::function<void()> dragEndAction;
    int openBgId = 0;
    int touchedBgId = -1;
    UiAnime* bgDragImage = nullptr;
    bool otomoAreaBuilt = false;
    HeldSheets medalSheet;
};
