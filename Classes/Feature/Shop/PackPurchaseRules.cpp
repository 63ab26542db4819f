// The order of the pack offers, which are on sale now and shown, and the purchases a sale has left.
#include "Feature/Shop/PackPurchaseRules.h"

#include <algorithm>
#include <optional>

#include "Data/Info/PackSaleData.h"

namespace packlist {

bool before(const Offer& a, const Offer& b) {
    if (a.beginner != b.beginner) return a.beginner;
    // Offers without a sale are never listed; they go last so that the order stays strict.
    if (!a.sale || !b.sale) return a.sale && !b.sale;
    const bool aLimited = a.sale->getLimitCount() >= 1, bLimited = b.sale->getLimitCount() >= 1;
    if (aLimited != bLimited) return aLimited;
    return a.sale->getEndDate() > b.sale->getEndDate();
}

void sortOffers(std::vector<Offer>& offers) {
    std::stable_sort(offers.begin(), offers.end(), before);
}

bool isSoldOut(const PackSaleData& sale) {
    return sale.getLimitCount() >= 1 && sale.getBuyCount() >= sale.getLimitCount();
}

bool isOnSale(const PackSaleData* sale, int64_t now) {
    return sale && !isSoldOut(*sale) && sale->getStartDate() <= now && now <= sale->getEndDate();
}

int purchasesLeft(const PackSaleData& sale) {
    return std::min(sale.getLimitCount() - sale.getBuyCount(), sale.getLimitCount());
}

std::vector<int> shownIds(const std::vector<Offer>& sorted, int64_t now,
                          const std::function<std::vector<int>(int purchaseId)>& contentOrders) {
    std::vector<int> ids;
    std::vector<std::optional<int>> singleOrders;  // per shown row: the order of its only content
    for (const Offer& offer : sorted) {
        if (!isOnSale(offer.sale, now)) continue;
        const std::vector<int> orders = contentOrders ? contentOrders(offer.purchaseId) : std::vector<int>();
        const int key = orders.size() == 1 ? orders.front() : 0;
        size_t at = ids.size();
        for (size_t i = 0; i < ids.size(); ++i) {
            if (singleOrders[i] && *singleOrders[i] > key) {
                at = i;
                break;
            }
        }
        ids.insert(ids.begin() + long(at), offer.purchaseId);
        singleOrders.insert(singleOrders.begin() + long(at),
                            orders.size() == 1 ? std::optional<int>(orders.front()) : std::nullopt);
    }
    return ids;
}

}  // namespace packlist
