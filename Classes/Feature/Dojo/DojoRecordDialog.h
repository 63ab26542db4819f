// A dojo season's certificate: the dan reached with its belt, stamp and frame, the season, the player's
// picture and name. The certificate dialog also writes it as "DojoRecord.png", which it saves or shares. The
// record list shows the newest and the best certificate as two cards, every season with its dan, and leads to
// the season before's ranking.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Data/Info/DojoInfo.h"
#include "UI/BaseDialog.h"
#include "UI/UiListBaseDialog.h"

class DojoRecordDialog : public NoTutorialBaseDialog {
public:
    static constexpr int PICTURE_SIZE = 750;
    static constexpr const char* FILE_NAME = "DojoRecord.png";
    static constexpr const char* MOTION = "dlg_dojo_certificate";

    // None for no record.
    static DojoRecordDialog* createWithData(const DojoRecordData* record);
    static DojoRecordDialog* createWithData2(const DojoInfo::DojoSeasonFinishResult& result);
    virtual bool initWithData(const DojoRecordData* record);
    virtual bool initWithData2(const DojoInfo::DojoSeasonFinishResult& result);
    virtual UiAnime* getLayout();

    std::string getSsbpPath() override { return "ui/ui_menu_dojo.ssbp"; }
    std::string getDataKey() override { return "ui_menu_dojo"; }
    std::string getSsaeName() override { return "anm_dlg_dojo_certificate"; }
    std::string getMotionName() override { return MOTION; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;

    // Fills a certificate layout; the season's number comes from the event, "1" without its master.
    static void setDojoRecord(UiAnime* player, int dojoLevel, const std::string& eventId, int pictureId,
                              const std::string& userName);
    void initButton();
    bool makeImage(int dojoLevel, const std::string& eventId, int pictureId, const std::string& userName);
    void saveImage(std::function<void()> then, bool showMessage);

private:
    DojoRecordDialog() = default;
    bool build(int dojoLevel, const std::string& eventId, int pictureId, const std::string& userName);
};

class DojoRecordlistDialog : public UiListBaseDialog {
public:
    static DojoRecordlistDialog* create();
    // The rows on screen; the records belong to the dojo store.
    static std::vector<DojoRecordData*>& sharedRows();
    ~DojoRecordlistDialog() override;
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_menu_dojo.ssbp"; }
    std::string getDataKey() override { return "ui_menu_dojo"; }
    std::string getSsaeName() override { return "anm_dlg_dojo_recordlist"; }
    std::string getMotionName() override { return "dlg_dojo_recordlist"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

private:
    // One of the two cards: the record's level (1 without one), season and name, the player's current picture,
    // and its button opening that record's certificate.
    void setCard(const std::string& card, const DojoRecordData* record, const std::string& button);
};
