// One limited pack sale as the server lists it, with the player's purchases in it.
#pragma once

#include <cstdint>
#include <string>

// A plain record that checks nothing itself. A fresh one has a limit of 0 and so counts as not
// offered until it is filled.
class PackSaleData {
public:
    virtual const std::string& getPackSaleId() const { return packSaleId; }
    virtual void setPackSaleId(const std::string& value) { packSaleId = value; }
    virtual int getPurchaseId() const { return purchaseId; }
    virtual void setPurchaseId(int value) { purchaseId = value; }
    virtual int64_t getStartDate() const { return startDate; }
    virtual void setStartDate(int64_t value) { startDate = value; }
    virtual int64_t getEndDate() const { return endDate; }
    virtual void setEndDate(int64_t value) { endDate = value; }
    virtual int getBuyCount() const { return buyCount; }
    virtual void setBuyCount(int value) { buyCount = value; }
    // Below 1 the sale is not offered.
    virtual int getLimitCount() const { return limitCount; }
    virtual void setLimitCount(int value) { limitCount = value; }
    virtual ~PackSaleData() = default;

    // Fills the record through its virtual setters, so a subclass that overrides one also sees the
    // values that arrive here. Every field is replaced, including the purchases counted so far.
    void set(const std::string& id, int purchase, int64_t start, int64_t end, int bought, int limit) {
        setPackSaleId(id);
        setPurchaseId(purchase);
        setStartDate(start);
        setEndDate(end);
        setBuyCount(bought);
        setLimitCount(limit);
    }

private:
    std::string packSaleId;
    int purchaseId = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
    int buyCount = 0;
    int limitCount = 0;
};

// The player's paid and free balances as the purchase history gives them.
class PurchaseData {
public:
    virtual ~PurchaseData() = default;
    // Replaces all four balances at once; nothing is added to the old ones.
    void set(int paid, int free, int paidCoins, int freeCoins) {
        paidRuby = paid;
        freeRuby = free;
        paidCoin = paidCoins;
        freeCoin = freeCoins;
    }
    // The total is worked out at each call and not stored, so it follows direct changes to the
    // public fields: 300 paid and 50 free rubies give 350.
    int getRuby() const { return paidRuby + freeRuby; }
    int getCoin() const { return paidCoin + freeCoin; }

    int paidRuby = 0;
    int freeRuby = 0;
    int paidCoin = 0;
    int freeCoin = 0;
};
