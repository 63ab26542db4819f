// Each test program that links the notice windows shows the server client's notices as the game does: the
// windows' own are installed once, before any test, and every reset of the client's services keeps them.
#include <gtest/gtest.h>

#include "Feature/Notice/NetNotices.h"

namespace {

class NetNoticesInstalled : public testing::Environment {
    void SetUp() override { NetNotices::install(); }
};

const bool registered = [] {
    testing::AddGlobalTestEnvironment(new NetNoticesInstalled);
    return true;
}();

}  // namespace
