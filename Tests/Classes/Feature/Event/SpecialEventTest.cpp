// The campaign logo's address: the code from the opening link may name one file of the logo folder, nothing else.
#include <gtest/gtest.h>

#include "Feature/Event/SpecialEventDialogs.h"

namespace {

TEST(SpecialEventLogo, OnlyAPlainCodeNamesALogo) {
    const std::string base = "https://cdn.example/resource/";
    struct Case {
        const char* code;
        const char* url;  // empty: nothing is fetched
    } cases[] = {
        {"mipo_spring", "https://cdn.example/resource/etc/spget/zhtw/mipo_spring.png"},
        {"Spring-2026.v2", "https://cdn.example/resource/etc/spget/zhtw/Spring-2026.v2.png"},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"../../secret", ""},
        {"a/b", ""},
        {"a\\b", ""},
        {"a%2Fb", ""},
        {"a?b=1", ""},
        {"a#b", ""},
        {"a b", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(specialevent::logoUrl(base, "zhtw", c.code), c.url) << c.code;
    EXPECT_EQ(specialevent::logoUrl("", "zhtw", "mipo_spring"), "");
    // A NUL inside the code is not cut off at it.
    EXPECT_FALSE(specialevent::isPlainCode(std::string("ok\0/..", 6)));
}

}  // namespace
