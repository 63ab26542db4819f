// The pack offers list: its order (strict, also for products without a sale), which sales are listed, the
// limit badge's count and where single-content packs stand among the rows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Data/Info/PackSaleData.h"
#include "Feature/Shop/PackPurchaseRules.h"

namespace {

// The second argument of set is fixed at 0, so cases differ only in sale window, purchase count
// and limit. A limit of 0 means unlimited.
PackSaleData sale(int64_t start, int64_t end, int bought, int limit) {
    PackSaleData data;
    data.set("pack", 0, start, end, bought, limit);
    return data;
}

}  // namespace

TEST(PackPurchaseRules, TheOrderIsStrictAndPutsOffersWithoutASaleLast) {
    // Offers keep pointers to these sales, so the sales must outlive the vector.
    const PackSaleData beginner = sale(0, 50, 0, 0), limitedSoon = sale(0, 100, 0, 3), limitedLate = sale(0, 200, 0, 3),
                       unlimited = sale(0, 300, 0, 0);
    std::vector<packlist::Offer> offers = {
        {1, true, &beginner},     {2, false, nullptr},    {3, false, &limitedSoon},
        {4, false, &limitedLate}, {5, false, &unlimited}, {6, true, nullptr},
    };
    // Every pair is tried, including the two offers with a null sale: nothing may precede itself,
    // and two offers may not each precede the other, as standard sorting requires.
    for (const auto& a : offers) {
        EXPECT_FALSE(packlist::before(a, a)) << a.purchaseId;
        for (const auto& b : offers)
            EXPECT_FALSE(packlist::before(a, b) && packlist::before(b, a)) << a.purchaseId << " " << b.purchaseId;
    }
    packlist::sortOffers(offers);
    std::vector<int> order;
    order.reserve(offers.size());
    for (const auto& offer : offers) order.push_back(offer.purchaseId);
    // Flagged offers lead, even 6 with its null sale. Then limited sales precede the unlimited
    // one, the later end first: 4 ends at 200, 3 at 100. Offer 5 follows despite ending at 300,
    // and 2 has neither flag nor sale.
    EXPECT_EQ(order, (std::vector<int>{1, 6, 4, 3, 5, 2}));
}

TEST(PackPurchaseRules, OnlyOpenSalesThatAreNotSoldOutAreListed) {
    constexpr int64_t NOW = 10'000;
    // The two results are separate because a sale outside its window is unlisted without being
    // sold out.
    struct Case {
        PackSaleData sale;
        bool soldOut;
        bool listed;
    };
    const Case cases[] = {
        {sale(0, 20'000, 3, 3), true, false},         // bought as often as the limit allows
        {sale(0, 20'000, 2, 3), false, true},         // one left
        {sale(0, 20'000, 9, 0), false, true},         // no limit: never sold out
        {sale(NOW + 1, 20'000, 0, 0), false, false},  // not started yet
        {sale(0, NOW - 1, 0, 0), false, false},       // ended a millisecond ago
        {sale(NOW, NOW, 0, 1), false, true},          // both ends count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(packlist::isSoldOut(c.sale), c.soldOut) << c.sale.getStartDate() << " " << c.sale.getEndDate();
        EXPECT_EQ(packlist::isOnSale(&c.sale, NOW), c.listed) << c.sale.getStartDate() << " " << c.sale.getEndDate();
    }
    EXPECT_FALSE(packlist::isOnSale(nullptr, NOW));
    // 5 allowed minus 2 bought leaves 3.
    EXPECT_EQ(packlist::purchasesLeft(sale(0, 1, 2, 5)), 3);
    EXPECT_EQ(packlist::purchasesLeft(sale(0, 1, 0, 1)), 1);
}

TEST(PackPurchaseRules, SingleContentPacksStandBeforeTheFirstRowOfAGreaterOrder) {
    const PackSaleData open = sale(0, 100, 0, 0), soldOut = sale(0, 100, 1, 1);
    // Only pack 2 has several contents. Pack 5 has the lowest order, 0, but is sold out and must
    // not appear.
    const std::map<int, std::vector<int>> contents = {{1, {5}}, {2, {1, 2}}, {3, {3}}, {4, {9}}, {5, {0}}};
    const std::vector<packlist::Offer> sorted = {
        {1, false, &open}, {2, false, &open}, {3, false, &open}, {5, false, &soldOut}, {4, false, &open}};
    auto orders = [&contents](int id) { return contents.at(id); };
    // The single-content packs 3, 1 and 4 come out by their orders 3, 5 and 9, although 1 was
    // sorted first.
    EXPECT_EQ(packlist::shownIds(sorted, 50, orders), (std::vector<int>{2, 3, 1, 4}));
    // The sales end at 100, so at 101 none is left.
    EXPECT_TRUE(packlist::shownIds(sorted, 101, orders).empty());
}
