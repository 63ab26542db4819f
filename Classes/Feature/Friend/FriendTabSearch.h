// The friend dialog's first page: the players the server recommends, or the player found for the friend
// code typed into its box. Each row offers a friend offer, or accept and refuse when that player already
// sent one. One search page exists at a time: its rows are kept at file level with its data source.
#pragma once

#include <string>

#include "Data/Info/SimplePlayerData.h"
#include "Engine/UI/EditBox.h"
#include "UI/BaseTabDialog.h"
#include "UI/ScrollBarView.h"

class FriendTabSearch : public TabSubLayer, public engine::EditBoxDelegate, public engine::TableViewDelegate {
public:
    static FriendTabSearch* createWithPlayer(UiAnime* pagePlayer);
    FriendTabSearch();
    ~FriendTabSearch() override;
    bool initWithPlayer(UiAnime* pagePlayer) override;
    void updateData() override;

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    ListLayer* getPageList() const override { return list; }

    void friendOffer(const SimplePlayerData* player, const int& rowIndex);
    void replyFriendOffer(const std::string& playerId, const bool& accept);

private:
    void search();
    void clearSearch();
    void makeEditBox();
    // The application button of the row at that index, when the row is on screen.
    void disableOfferButton(int rowIndex);

    engine::EditBox* editBox = nullptr;
    std::string searchText;
    ListLayer* list = nullptr;
    ScrollBarView* scrollBar = nullptr;
    bool searchMode = false;
};
