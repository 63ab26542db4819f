// The friend dialog's offer pages: the offers the player sent, each with a withdraw button, and the offers
// the player received, each with accept and refuse. Their rows point into the friend store, which the dialog
// refills from the offer list; one page of each kind exists at a time.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "Data/Info/SimplePlayerData.h"
#include "UI/BaseTabDialog.h"
#include "UI/ScrollBarView.h"

// Answers a received offer: the friendship or the refusal notice, the new friend row, the offer gone; then
// `refreshSender` redraws the page that sent it and the approval page hears its refresh event. Refused with
// the friend limit or for a withdrawn offer, the offer stays.
void replyFriendOffer(const std::string& playerId, bool accept, const std::function<void()>& refreshSender);

// What the two pages share: a list at "anc_list_item", its scroll bar and the empty notice.
class FriendOfferPage : public TabSubLayer, public engine::TableViewDelegate {
public:
    bool initWithPlayer(UiAnime* pagePlayer) override;
    void updateData() override;
    void updateList(bool reload);
    void scrollViewDidScroll(engine::ScrollView* view) override;
    ListLayer* getPageList() const override { return list; }

protected:
    virtual _ListDataSource* makeSource() = 0;
    // Refills the class's own row list; returns the number of rows.
    virtual size_t fillRows() = 0;

    ListLayer* list = nullptr;
    ScrollBarView* scrollBar = nullptr;
};

class FriendTabOffer : public FriendOfferPage {
public:
    static FriendTabOffer* createWithPlayer(UiAnime* pagePlayer);
    ~FriendTabOffer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

protected:
    _ListDataSource* makeSource() override;
    size_t fillRows() override;

private:
    void stopOffer(const std::string& playerId);
};

class FriendTabOffered : public FriendOfferPage {
public:
    static FriendTabOffered* createWithPlayer(UiAnime* pagePlayer);
    ~FriendTabOffered() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void replyFriendOffer(const std::string& playerId, const bool& accept);

protected:
    _ListDataSource* makeSource() override;
    size_t fillRows() override;
};

// The companions and title medals on the rows come from sheets that the map does not load; the medals' sheet is
// held by `sheets`, the screen's.
void loadPieceProject(HeldSheets& sheets);
// The player's picture and title medal on a row or panel of the friend screens.
void showFriendPicture(UiAnime* row, const SimplePlayerData* player);
// The player's name in the row's name part, in a read-only box of that width.
void showFriendName(UiAnime* row, const std::string& name, float width);
// A name centred on its plate in a part of the panel, cut at the plate's width (or the given one).
void showPlateName(UiAnime* panel, const std::string& part, const std::string& name, int size, float width = 0);
// A flag count on a row; a count of 0 hides its number and the parts drawn with it.
void showFlagCount(UiAnime* row, const char* numberPart, int count, std::initializer_list<const char*> withIt);
// Asks whether to refuse the player's offer and runs the refusal only on OK.
void askRefuseOffer(const SimplePlayerData* player, std::function<void()> refuse);
// The row of a player summary shared by the friend pages: picture, name, title and companions.
void fillFriendRow(UiAnime* row, const SimplePlayerData* player);
