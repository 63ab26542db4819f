// The revival events that run now, up to three rows opened from the map's revival button: each event's head
// picture, how much of it the player has completed as a gauge and a percentage, and its piece and title
// rewards with a badge on those earned. A row switches the map to that event.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "UI/BaseDialog.h"

class EventData;

namespace revival {

// done × 100 / total in whole numbers, 0 when there is nothing to count.
int percentOf(int done, int total);

}  // namespace revival

class EventRevivalDialog : public BaseDialog {
public:
    struct IconRewardData {
        int commodityId = 0;
        int paramId = 0;
        bool cleared = false;
    };

    static EventRevivalDialog* create();
    static void showMessageDialog(ResultCallback callback);
    ~EventRevivalDialog() override;

    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_event_revival.ssbp"; }
    std::string getDataKey() override { return "ui_event_revival"; }
    std::string getSsaeName() override { return "anm_dlg_event_revival"; }
    std::string getMotionName() override { return "dlg_event_revival"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;

    static bool isValidEventData(const EventData* eventData);
    static bool isValidEventId(const std::string& eventId);
    void setList();
    void addIconRewardData(int commodityId, int paramId, bool cleared);
    void clearIconRewardDataList();

    // The ids of the last player-event-information request, kept for the whole run.
    static std::vector<std::string>& requestedIds();

private:
    EventRevivalDialog() = default;
    void onTapRow(const std::string& eventId);
    // Shrinks the panel to `rows` of its rows, with the end date under them.
    void fitToRows(UiAnime* content, int rows);
    void fillRow(UiAnime* row, const std::string& eventId);

    std::vector<std::string> eventIds;
    std::vector<std::unique_ptr<IconRewardData>> icons;
    // The listed events' sheets, whose pictures the rows show.
    HeldSheets sheets_;
};
