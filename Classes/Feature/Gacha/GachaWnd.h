// The gacha window: the pobbin, mipogami and box machines as pages turned sideways, each with its draw buttons,
// prices and counters, the pickup of featured pieces, and the whole road of a draw from the tap through the
// confirmation, the server's answer and the opening animation to the result dialogs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "Data/Info/GachaInfo.h"
#include "UI/BaseWnd.h"
#include "UI/SaleEventChecker.h"
#include "Util/WeakRef.h"

class CommodityMast;
class GachaSerialData;
class HttpData;
class MipoMast;
class UiAnime;

// How many slots the current box gacha holds: its last lineup order.
int boxSlotCount();
// The box draw's result slots fitted to a box of `slots` pieces: five or fewer take one row of the two.
void fitBoxSlots(UiAnime* roll, int slots);
// The box machine's page fitted to a box of `slots` pieces: five or fewer stand in a box one row shorter, with
// the bonus line and the count brought up under it.
void fitBoxPage(UiAnime* page, int slots);

class GachaWnd : public BaseWnd, public GachaSaleEventChecker {
public:
    static constexpr float PAGE_FLIP_X_THRESHOLD = 100.0f;
    // The state a box slot is drawn in.
    enum BOX_ANIME { BOX_ANIME_ACT = 0, BOX_ANIME_GOT = 1, BOX_ANIME_WAIT = 2 };
    static const std::string BOX_MIPO_ACT;
    static const std::string BOX_MIPO_GOT;
    static const std::string BOX_MIPO_WAIT;

    static GachaWnd* create();
    ~GachaWnd() override;
    bool init() override;
    virtual bool initWithGachaType(const EGachaType& type);
    void onEnter() override;
    void opened() override;
    bool checkHasWnd() const override;
    int getZOrderForOpenShopDialog() const override;
    engine::Node* getDstForOpenShopDialog() const override;
    void setUpButtonTutorial(int stepId) override;
    UiPart* getTutorialFocusPart(int stepId, int& anime) override;

    // --- Machines, prices and page flips (GachaWndMachine.cpp) ------------------------------------------
    void openGacha(const EGachaType& type);
    void setLayout(UiAnime* player, const EGachaType& type);
    void updateGachaSaleShowing(UiAnime* player, const EGachaType& type);
    void updateMipogamiGacha(UiAnime* player);
    void updatePobbinGacha(UiAnime* player);
    void updateGachaPoint(UiAnime* player);
    void initGachaButton(UiAnime* player, const std::string& part, int gachaId);
    void initSaleGachaButton(UiAnime* player, const std::string& part, int gachaId);
    void initSerialGachaButton(UiAnime* player, const std::string& part, int gachaId);
    void initSaleSerialGachaButton(UiAnime* player, const std::string& part, int gachaId);
    void initBoxGachaButton(UiAnime* player, const std::string& part, int gachaId);
    void initSaleBoxGachaButton(UiAnime* player, const std::string& part, int gachaId);
    // The price of one draw of the gacha: its point price, else its first-draw price until it was drawn once.
    static CommodityMast* pickGachaCommodity(int gachaId, bool useGachaPoints);
    void changeGacha(const EGachaType& type, const std::string& outMotion, const std::string& inMotion);
    void changeMipogamiRightGacha();
    void changeMipogamiLeftGacha();
    void changePobbinGacha();
    void changeKujiGacha();
    // The page order pobbin, mipogami, box: whether a page lies after or before the one shown. The box page
    // follows only while its gacha is on.
    bool hasNextPage() const;
    bool hasPrevPage() const;
    // The horizontal distance of a swipe on the swipe area: start x minus current x.
    void onSwipeMoved(float distance);

    // --- The box machine (GachaWndBox.cpp) --------------------------------------------------------------
    void updateBoxGacha(UiAnime* player);
    void setBoxIcon(UiAnime* slotListPlayer);
    void updateBoxMipo(UiAnime* slotListPlayer, int mipoId, int order, const BOX_ANIME& anime);

    // --- Pickup and banner (GachaWndPickup.cpp) ---------------------------------------------------------
    void makeOpenBannerPopupDialogButton();
    void updateGachaSaleBanner();
    void setDefaultBanner();
    void setBanner();
    void playPickupLoop();
    void playPickup(UiAnime* player, const std::string& motion, int startFrame, int endFrame, int loops,
                    const std::function<void()>& callback);
    void clearBannerMipoLoopList();
    void rebuildPickup(int type);

    // --- The draw (GachaWndDraw.cpp) ---------------------------------------------------------------------
    void doResourceCheck(int gachaId, bool serial, bool gachaPoint);
    void reqBuyGacha(int gachaId, int commodityId, bool discount);
    void reqBuySerialGacha(int gachaId, int commodityId, bool discount);
    void reqBuyBoxGacha(int gachaId, int commodityId, bool discount);
    void dispGachaResultDialog(int gachaId, bool series, int mipoId, int skillLevel, bool boostTarget,
                               const ResultCallback& callback);
    void openSerialGachaResultDialog(int gachaId);
    void openSerialGachaResultDialog(int gachaId, const GachaSerialData* result, const std::function<void()>& done);
    void gachaResultFinish(EResultCode code, int gachaId, bool serial, bool gachaPoint);

    // --- Roll animations (GachaWndRoll.cpp) -------------------------------------------------------------
    void playRollGacha(int gachaId, int mipoId, const std::function<void()>& completion);
    void playRollSerialGacha(int unused, const std::function<void(bool)>& completion);
    void playRollGetMipo(int mipoId, const std::function<void(bool)>& completion);
    void playRollBoxGacha(int gachaId, int order, const std::function<void()>& completion);
    void makeSkipPlayer(UiAnime* rollPlayer, const std::function<void(UiAnime*)>& callback);
    // The still machines, which stand aside while a roll draws its own.
    void showMachines(bool shown);

    EGachaType getGachaType() const { return gachaType; }
    UiAnime* getMachinePlayer(EGachaType type) const;
    bool getIsPageChanging() const { return isPageChanging; }
    int getPobbinCount() const { return pobbinCount; }
    int getMipogamiCount() const { return mipogamiCount; }

private:
    // The draws left and their most, in dark digits on a machine's counter.
    static void showCounter(UiAnime* machine, int left, int most);
    void makeDrawButton(UiAnime* machine, const std::string& part, bool serial, bool gachaPoint);
    void makeArrowButton(UiAnime* machine, const std::string& part, const std::function<void()>& flip);
    void showHeaderTexts(const EGachaType& type);
    void openSerialGrid(int gachaId);
    void showSerialResultAt(int gachaId, size_t index, const std::function<void()>& done);
    // The period ended or nothing is left to draw: told, and true.
    bool answerRefused(HttpData* answer, int soldOutCode);
    void onSingleAnswer(HttpData* answer, int gachaId, int commodityId);
    void refreshCounters(HttpData* answer);
    void finishBoxChain();
    void onBoxPaidBack(int mipoId);
    void openBoxBonus(const std::function<void()>& after);
    UiAnime* createRollPlayer();
    void showDrawnPiece(UiAnime* rollPlayer, int mipoId);
    // A roll shows its pieces well into its opening, and their results after it: the pictures of both are asked
    // for as it starts, and held until the next roll's, so that the frame that shows one decodes none.
    void askForDrawnPieces(const std::vector<int>& mipoIds);
    // A skip straight after the roll starts shows the results while their pictures may still be on their way: it
    // takes effect once they have come, so that the frame that shows them decodes none again.
    void afterDrawnPieces(std::function<void()> then) const;
    void makeSkipAllButton(UiAnime* rollPlayer, const std::shared_ptr<std::function<void(bool)>>& completion);
    // What a roll's callbacks hold: the roll is this window's child, so a RefPtr there would keep the window.
    WeakRef<GachaWnd> weakSelf() { return {this, weakSource_}; }

    EGachaType gachaType = EGachaType::NONE;
    std::map<EGachaType, engine::RefPtr<UiAnime>> machinePlayers;
    MipoMast* pickupMipoMast = nullptr;
    GachaLineupMast* pickupLineup = nullptr;
    int pickupIndex = 0;
    std::vector<std::unique_ptr<GachaLineupMast>> bannerMipoLoopList;
    bool isRubySaleShown = false;
    bool isCoinSaleShown = false;
    bool isBoxSaleShown = false;
    bool hasEventLineup = false;
    int bannerIndex = 0;
    std::string bannerPath;
    bool isDefaultBanner = false;
    std::map<std::string, int> buttonGachaIds;
    bool isPageChanging = false;
    bool isFlickArmed = false;
    int pobbinCount = 0;
    int pobbinMax = 0;
    int mipogamiCount = 0;
    int mipogamiMax = 0;
    ResourcesManager::PictureHold drawnPictures_;
    std::vector<std::string> drawnPictureFiles_;
    WeakRefSource weakSource_;  // last, so that it is gone before any member is
};
