// The rules of the pack offers list, over plain data: the order of the offers, which of them are on sale now,
// where a single-content pack stands among the rows, and how many purchases a sale has left.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class PackSaleData;

namespace packlist {

struct Offer {
    int purchaseId = 0;
    bool beginner = false;               // a beginner pack comes before every other kind
    const PackSaleData* sale = nullptr;  // null when the product has no pack sale
};

// A strict order: beginner packs first; then offers without a sale last; then sales with a purchase limit
// before those without; then the sale that ends later first.
bool before(const Offer& a, const Offer& b);
void sortOffers(std::vector<Offer>& offers);

// A sale with a limit of 1 or more that has been bought that often; a sale without a limit never is.
bool isSoldOut(const PackSaleData& sale);
// Listed: the sale exists, is not sold out, has started and has not ended (both ends included).
bool isOnSale(const PackSaleData* sale, int64_t now);
// The limit badge's count: the purchases left, never more than the limit.
int purchasesLeft(const PackSaleData& sale);

// The purchase ids of the rows, from offers in sorted order. A pack of exactly one content is keyed by that
// content's order (others by 0) and stands before the first row already shown whose single content has a
// greater order; `contentOrders` gives the order of each content line of a purchase id.
std::vector<int> shownIds(const std::vector<Offer>& sorted, int64_t now,
                          const std::function<std::vector<int>(int purchaseId)>& contentOrders);

}  // namespace packlist
