// Prices on a shop, gacha or stage screen depend on sale campaigns that open and close by time. Just before an
// action, or when such a screen closes, these checkers tell whether a campaign began while the screen was open;
// if so the player is told that the shop was updated and the screen closes with 10, to be opened again fresh.
#pragma once

#include <functional>

class BaseWnd;
class SaleEventData;

class GachaSaleEventChecker {
public:
    virtual ~GachaSaleEventChecker() = default;

    // The gacha tutorial is done, or the player has drawn the first gacha at least once.
    static bool getIsCompletedGachaTutorial();
    static bool getIsRubyGachaOpenSaleEvent();
    static bool getIsCoinGachaOpenSaleEvent();
    static bool getIsBoxGachaOpenSaleEvent();
    static bool getIsGachaPointGachaOpenSaleEvent();
    // The offer-wall event is running.
    static bool getIsOfferSaleEvent();

    // Only a campaign that began since the screen showed its prices stops the action; one that ended does not,
    // and nothing stops an action during a tutorial.
    static void doProcWithEventCheck(BaseWnd* window, bool openBefore, bool openNow,
                                     const std::function<void()>& action);
    static void wndCloseWithEventCheck(BaseWnd* window, bool openBefore, bool openNow);

    // One-button notices; the callback runs when the notice closes, whichever way.
    static void showUpdateMessageDialog(const std::function<void()>& callback);
    static void showSuspendRubyMessageDialog(const std::function<void()>& callback);
    static void showSuspendPackMessageDialog(const std::function<void()>& callback);
};

class EventNewlyInitiatedChecker : public GachaSaleEventChecker {
public:
    // The sale target whose prices the screen shows (SaleEventData::TargetType).
    virtual int getTargetType() = 0;

    // Remembers the campaign open for the screen's target now; called when the screen is built.
    SaleEventData* initSaleEventData();
    SaleEventData* getSaleEventData() const { return saleEventData_; }
    void doProcWithEventCheck(BaseWnd* window, const std::function<void()>& action, bool skipCheck = false);
    void wndCloseWithEventCheck(BaseWnd* window);

private:
    bool isOpenNow();
    // Not owned: the sale list keeps it.
    SaleEventData* saleEventData_ = nullptr;
};
