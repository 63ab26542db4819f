// The example list of a day's rewards with its get buttons, and the example dialog of three tabbed pages.
#include "UI/ExampleDialogs.h"
#include "Engine/Base/Readied.h"
#include "Util/TextLook.h"

namespace {

// The room an empty list keeps for its notice, in rows.
constexpr int EMPTY_ROWS = 2;

}  // namespace

// Runs again for a row whenever the list rebuilds it, so both button parts are set each time and
// exactly one of them shows.
void ExampleRewardSource::playerSetting(UiAnime* player, ssize_t index) {
    const ExampleReward& reward = rewards_[size_t(index)];
    player->setPartCell("icon", "ui_common_parts", reward.icon);
    player->setSystemText("systemfont_1", reward.name, 30, text_look::INK, engine::TextHAlignment::LEFT);
    player->setSystemText("systemfont_2", "× " + std::to_string(reward.amount), 26, text_look::INK,
                          engine::TextHAlignment::LEFT);
    player->setPartVisible("button_get", !reward.taken);
    player->setPartVisible("button_done", reward.taken);
}

ExampleListDialog* ExampleListDialog::create(std::vector<ExampleReward>& rewards) {
    auto* dialog = new ExampleListDialog(rewards);
    // A failed init gives up the object here and returns null, so callers must check. On success
    // the dialog is autoreleased, and whoever wants to keep it has to retain it.
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

std::vector<ExampleReward> ExampleListDialog::sampleRewards(int count) {
    const char* icons[] = {"ui_icon_coin", "ui_icon_ruby", "ui_icon_clover", "ui_icon_gacha_point"};
    const char* names[] = {"金幣", "紅寶石", "幸運草", "扭蛋點數"};
    std::vector<ExampleReward> rewards;
    // A negative count would turn into a huge size_t in reserve, so it is skipped; the loop then
    // doesn't run either and the result is empty.
    if (count > 0) rewards.reserve(size_t(count));
    // Icons and names repeat every four days while the amount keeps growing: i = 4 gives the coin
    // again, as day 5 with 500.
    for (int i = 0; i < count; ++i)
        rewards.push_back(
            {icons[i % 4], std::string(names[i % 4]) + "（第" + std::to_string(i + 1) + "天）", (i + 1) * 100});
    return rewards;
}

ListLayer* ExampleListDialog::makeListLayer() {
    UiAnime* panel = player_->playerOfPart("dlg_list:dlg_list_1");
    ListLayer* list =
        createListLayer(this, new ExampleRewardSource(rewards_), engine::ScrollView::Direction::Vertical, panel);
    if (!list) return nullptr;
    // A short list, or an empty one with its notice, takes a panel of its rows.
    fitListPanelToRows(list, player_, EMPTY_ROWS, {{panel, {"panel"}, {}, {"empty_text"}}});
    scrollBar_ = ScrollBarView::createWithView(list, ScrollBarView::VERTICAL_TRACK);
    // Decided once, when the list is built. Touches only mark rewards as taken and never remove
    // them, so the notice stays right afterwards.
    panel->setPartVisible("empty_text", rewards_.empty());
    return list;
}

// ListLayer calls this when a touch ends inside a row. The cast relies on the rows coming from
// _ListDataSource, which creates ListViewCell objects.
void ExampleListDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    auto* row = static_cast<ListViewCell*>(cell);
    // Recorded before updateData, which resets the cells and so clears tappedButton. A tap beside
    // the button is recorded with an empty name.
    touches.push_back({cell->getIdx(), row->tappedButton});
    if (row->tappedButton == "button_get") {
        rewards_[size_t(cell->getIdx())].taken = true;
        // Rebuilds the rows, so playerSetting runs again and swaps the get button for the done
        // part.
        list_->updateData();
    }
}

bool ExampleTabDialog::initWithCode(ECreateCode code) {
    if (!BaseTabDialog::initWithCode(code)) return false;
    // Must come before createTab, because makePage hands this player to each page.
    setTabPlayer(player_->playerOfPart("dlg_tab:dlg_tab_1"));
    createTab();
    return true;
}

// The index is ignored here, so the three pages are alike; an override can use it to tell them
// apart.
TabSubLayer* ExampleTabDialog::makePage(int) {
    return engine::readied(new TabSubLayer(), &TabSubLayer::initWithPlayer, getTabPlayer());
}

void ExampleTabDialog::createTab() {
    for (int i = 1; i <= 3; ++i) makeTab("tab_" + std::to_string(i), "page_" + std::to_string(i), makePage(i));
    changeTab("tab_2");
}
