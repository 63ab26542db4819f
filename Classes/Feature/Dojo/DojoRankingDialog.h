// The dojo level rankings: the running season's, from the dojo window's footer, and the season before's, from
// the past certificates. One row per ranked player with the rank badge or number, picture, name, title,
// partner pieces, dan text and belt; the own row is lit and comes first among equal ranks, and a row's picture
// opens the player's profile. The rows are those of the last dojo answer; the dialogs send no request.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/UiListBaseDialog.h"

class DojoRankingData;
class FriendData;

class DojoRankingBaseDialog : public UiListBaseDialog {
public:
    ~DojoRankingBaseDialog() override;
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_menu_dojo.ssbp"; }
    std::string getDataKey() override { return "ui_menu_dojo"; }
    std::string getSsaeName() override { return "anm_dlg_dojo_ranking"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // The rows on screen, in the order shown; they point into the dojo store's ranking.
    virtual std::vector<DojoRankingData*>& rows() = 0;
    // The profile filed with a row, or none.
    virtual FriendData* playerOf(const std::string& playerId) const = 0;

    // Own row first among equal ranks.
    static void sortRows(std::vector<DojoRankingData*>& rows);

protected:
    virtual const std::vector<std::unique_ptr<DojoRankingData>>& sourceRows() const = 0;
    // The season named in the title, relative to the running one.
    virtual int seasonOffset() const = 0;
    virtual void decorate(UiAnime*) {}
};

class DojoRankingDialog : public DojoRankingBaseDialog {
public:
    static constexpr int SHOWN_RANKS = 10;
    static DojoRankingDialog* create();
    ~DojoRankingDialog() override { sharedRows().clear(); }
    static std::vector<DojoRankingData*>& sharedRows();
    std::string getMotionName() override { return "dlg_dojo_ranking"; }
    std::vector<DojoRankingData*>& rows() override { return sharedRows(); }
    FriendData* playerOf(const std::string& playerId) const override;

protected:
    const std::vector<std::unique_ptr<DojoRankingData>>& sourceRows() const override;
    int seasonOffset() const override { return 0; }
    void decorate(UiAnime* page) override;
};

class PastDojoRankingDialog : public DojoRankingBaseDialog {
public:
    static PastDojoRankingDialog* create();
    ~PastDojoRankingDialog() override { sharedRows().clear(); }
    static std::vector<DojoRankingData*>& sharedRows();
    std::string getMotionName() override { return "dlg_dojo_ranking_past"; }
    std::vector<DojoRankingData*>& rows() override { return sharedRows(); }
    FriendData* playerOf(const std::string& playerId) const override;

protected:
    const std::vector<std::unique_ptr<DojoRankingData>>& sourceRows() const override;
    int seasonOffset() const override { return -1; }
};
