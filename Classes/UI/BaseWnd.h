// A window: a layer that plays one layout and opens, waits, reopens and closes by playing labelled ranges
// of it ("open" to "opened", "close" to "closed"). It closes exactly once; the first code wins and the
// opener's callback receives it after the close animation, when the window leaves its parent.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Core/ResultCode.h"
#include "UI/UIBaseLayer.h"
#include "Util/WeakRef.h"

class AnnounceData;
class BaseDialog;
class GachaLineupMast;
class HttpData;
class MapHeaderUI;
class TutorialTextMast;
class UiAnime;

class BaseWnd : public UIBaseLayer {
public:
    using ResultCallback = std::function<void(EResultCode)>;

    bool init() override;
    virtual bool initWithCode(ECreateCode code);

    void initPlayer(const std::string& dataKey, const std::string& pack, const std::string& motion);
    // The close part, when named, becomes a one-shot button that closes with 0.
    void initPlayer(const std::string& dataKey, const std::string& pack, const std::string& motion,
                    const std::string& closeButton);

    virtual void open(ResultCallback callback);
    // A window taken down with its scene drops the callback it would have answered: the callback may hold the
    // window that opened it, which holds this one.
    void cleanup() override;
    virtual void reOpen();
    virtual void reOpen(const std::string& start, const std::string& end);
    void wait();
    void wait(const std::string& start, const std::string& end);
    virtual void close(EResultCode code);
    virtual void closeIfTapable(EResultCode code);
    virtual void setTapable(bool tapable) { tapable_ = tapable; }
    bool isTapable() const { return tapable_; }
    bool isClosing() const { return closing_; }
    EResultCode getResultCode() const { return resultCode_; }
    ECreateCode getCreateCode() const { return createCode_; }

    virtual void setAndroidBackKeyDisable(bool disable) { backKeyDisabled_ = disable; }
    virtual bool getAndroidBackKeyDisable() const { return backKeyDisabled_; }
    virtual std::string getOpenStartLabelName() const { return "open"; }
    virtual std::string getOpenEndLabelName() const { return "opened"; }
    virtual std::string getCloseStartLabelName() const { return "close"; }
    virtual std::string getCloseEndLabelName() const { return "closed"; }
    // True when a window lies over this one.
    virtual bool checkHasWnd() const { return checkHasWndInChildren(this); }
    virtual void onAndroidBackKeyReleased() { close(RESULT_CANCEL); }
    virtual bool ignoreTutorialCheckOnAndroidBackKey() const { return false; }
    virtual bool enableToastOnAndroidBackKey() const { return true; }
    // Where shops opened over this window go: the z-order and the node (none for the window itself).
    virtual int getZOrderForOpenShopDialog() const { return 2; }
    virtual engine::Node* getDstForOpenShopDialog() const { return nullptr; }

    virtual void playEndCallback(engine::AnimePlayer* player);
    virtual void opened();
    virtual void closed() {}
    virtual void wndCallback();
    virtual void setEnabledAllButtonAction(bool on);

    // A child window: this window waits hidden and shows again when the child closes.
    void openDialog(BaseWnd* dialog, ResultCallback callback, int z, engine::Node* parent = nullptr);
    void openDialogToFront(BaseWnd* dialog, ResultCallback callback);
    void openDialogToFrontIfTapable(BaseWnd* dialog, ResultCallback callback);
    void openDialogToFrontIfTapable(const std::function<BaseWnd*()>& factory, ResultCallback callback);
    int getOpenedDialogCount() const { return openDialogCount_; }
    int getOpenedDialogCountAllChildren() const;
    static bool checkHasWndInChildren(const engine::Node* node);

    // Asks whether to end the game, and ends it on OK (the map and title windows' back key).
    static void confirmAndApplicationEnd();

    void update(float dt) override;
    std::vector<UiPart*>& getButtons() { return buttons_; }

    // --- The currency header and the shops (BaseWndShop.cpp) ---------------------------------------------
    // Shops opened anywhere in a window tree go on one stack on its root window, so they never pile up and one
    // whose content changed while it was open is simply opened again.
    using ShopFactory = std::function<BaseDialog*()>;
    // The header on the given player, whose plus buttons open the clover, coin and ruby shops.
    void makeMapHeader(UiAnime* player);
    // The header with its own layout and no plus-button handling.
    void makeMapHeader();
    void removeMapHeader();
    MapHeaderUI* getMapHeader() const { return mapHeader_; }
    // Nothing opens over the ruby shop, and only with overShop may a shop open over another.
    void openShopDialog(const ShopFactory& factory, ResultCallback callback, bool overShop);
    void addShopDialog(BaseDialog* dialog);
    void removeFrontShopDialog();
    BaseDialog* getShopDialog() const;
    void setShopDialogsAllowed(bool allowed) { shopDialogsAllowed_ = allowed; }
    // The outermost window above this one, climbing window by window; this window when none is.
    BaseWnd* getRootWnd();
    const BaseWnd* getRootWnd() const;
    // A buy answer whose shop changed or was suspended ends in its notice; any other reaches the handler.
    void receiveBuyAnyHandler(HttpData* answer, const std::function<void(HttpData*)>& handler,
                              const std::function<void()>& shopChanged);
    // With a changed shop the busy overlay closes and the window closes with 10, to be opened again fresh.
    void receiveBuyAnyHandler(HttpData* answer, const std::function<void(HttpData*)>& handler);
    // The system result codes of a changed shop, of a suspended ruby shop and of a suspended pack sale.
    static bool isShopChangedCode(int code);
    // A shop dialog tells whether it is the ruby shop, over which nothing opens.
    virtual bool isRubyShopDialog() const { return false; }

    // The line-up rows of the running gachas that the predicate keeps, in the line-ups' order.
    using GachaLineupPredicate = std::function<bool(const GachaLineupMast&)>;
    static void findGachaLineupList(std::vector<GachaLineupMast*>& list, const GachaLineupPredicate& keep);
    static void addGachaLineupList(std::vector<GachaLineupMast*>& list, const GachaLineupPredicate& keep);

protected:
    void playRange(const std::string& start, const std::string& end);
    void onKeyReleasedHandler(engine::KeyCode key, engine::Event* event);
    // Once a second while the window is updated.
    virtual void checkMaintenanceNotice();

public:
    // A countdown notice over the window for a minute step (60, 30, 5, 3, 1), once per step.
    virtual void playMaintenanceNotice(int step, int64_t remaining);

    // --- The announcement ticker (BaseWndAnnounce.cpp) ---------------------------------------------------
    // Starts the next waiting line when fewer than four show and the newest is far enough in; once a second.
    void controllShowAnnounce();
    // One line sliding over the window; none while the window takes no taps.
    UiAnime* playAnnounce(AnnounceData* message);
    // Queues a sale line for each sale, pack sale and limited line-up ending about one, two or three hours on.
    void checkSaleAnnounce();
    // The hour step (1 to 3) of a time left to an end, 0 outside the ten-minute windows around the hours.
    static int saleAnnounceHours(int64_t left);
    static constexpr int ANNOUNCE_MAX_SHOWN = 4;
    static constexpr int ANNOUNCE_NEXT_FRAME = 50;
    static constexpr int ANNOUNCE_LINE_GAP = 60;
    UiAnime* getMaintenanceTicker() const { return maintenanceTicker_; }

    // The notice due with `remaining` ms to an announced maintenance: its minutes, 0 for none, or -1 when
    // the announcement is ten minutes past and is to be cleared.
    static int maintenanceNoticeMinutes(int64_t remaining);

    // --- Tutorial presentation (BaseWndTutorial.cpp) ----------------------------------------------------
    // The hand over the focus hole.
    enum EFocusGuide { FOCUS_GUIDE_NONE = 0, FOCUS_GUIDE_TAP = 1, FOCUS_GUIDE_TAP_MIRRORED = 2, FOCUS_GUIDE_HOLD = 3 };
    // The hole's size around a guided part: wide (2 x 1.1), middle (1.5 x 1), small (1 x 1); any other kind
    // covers the whole screen.
    enum EFocusAnime { FOCUS_ANIME_WIDE = 0, FOCUS_ANIME_MIDDLE = 1, FOCUS_ANIME_SMALL = 2 };
    static constexpr const char* FOCUS_PLAYER_NAME = "nameFocusPlayer";
    static constexpr const char* MIPOGAMI_PLAYER_NAME = "nameMipogamiPlayer";
    static void focusScale(int kind, float& scaleX, float& scaleY);

    // The mask over the dialog layer with a hole at a point of the layer's space; at most one at a time.
    static void playFocus(const engine::Vec2& position, float scaleX, float scaleY, int guide);
    static void stopFocus();
    static bool isPlayingFocus();
    static void playFocusGuide(int guide, int waitFrames);

    void playButtonGuide(int number);
    void enabledButtonForTutorial(int number);
    UiPart* getTutorialFocusPart(int number);
    virtual void setUpButtonTutorial(int number) {}
    // The part a guide number points at and the focus kind of its hole.
    virtual UiPart* getTutorialFocusPart(int number, int& kind) { return nullptr; }
    virtual UiPart* getButtonForTutorial(int number) { return getTutorialFocusPart(number); }
    virtual void buttonTutorialCallback(int stepType);
    virtual void playDragGuide(int type) {}
    virtual void playMatrixGuide(int tutorialId) {}
    // The point (in the dialog layer's space) and the hole's scale for a group of board cells.
    virtual bool setUpMatrixGuide(int tutorialId, engine::Vec2& position, engine::Vec2& scale, int group) {
        return false;
    }

    void startTutorial(int tutorialId);
    virtual void playTutorial(int tutorialId);
    void playMipogamiTutorial(int tutorialId, int seq);
    void stopMipogamiTutorial();

protected:
    std::vector<UiPart*> buttons_;  // part sprites of the layout player, which keeps them

private:
    // Lines this window shows leave the ticker with it, so no other window reads their players.
    void forgetAnnouncements();
    void playTalkStep(int tutorialId);
    void onTalkClosed(int tutorialId, EResultCode code);
    void playBoardGuide(int tutorialId, int type);
    void advanceAndPlayNext(int tutorialId);

    EventManager::Handle tutorialEndListener_ = nullptr;
    EventManager::Handle playTutorialListener_ = nullptr;
    const TutorialTextMast* currentBalloon_ = nullptr;
    UiAnime* maintenanceTicker_ = nullptr;  // a child while a notice shows
    float seconds_ = 0;
    bool backKeyDisabled_ = false;
    bool closing_ = false;
    EResultCode resultCode_ = RESULT_OK;
    ECreateCode createCode_ = 0;
    int openDialogCount_ = 0;
    bool tapable_ = false;
    ResultCallback resultCallback_;
    MapHeaderUI* mapHeader_ = nullptr;  // a child while shown
    bool shopDialogsAllowed_ = true;
    std::vector<engine::RefPtr<BaseWnd>> shopDialogs_;  // dialogs, kept on the root window only
    WeakRefSource weakSource_;                          // last, so that it is gone before any member is
};
