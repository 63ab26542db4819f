// What a rolling-lottery result looks like: the object a piece picks up on the map, the item icon and the
// text of the result dialog, and the dialog itself, one per piece, that the map opens after the lottery.
#pragma once

#include <string>
#include <vector>

#include "Data/Info/PlayerInfo.h"
#include "Engine/Render/Label.h"
#include "UI/BaseDialog.h"

class RollingUtil {
public:
    static constexpr const char* CELL_MAP = "ui_rolling";
    static constexpr int MAX_LINES = 5;
    // Raised when a tap sends the map's draw, and when that lottery has shown its last result or was refused.
    static constexpr const char* STARTED_EVENT = "event_RollingStarted";
    static constexpr const char* ENDED_EVENT = "event_RollingEnded";

    // The object's cell in "ui_rolling", or "" for an ordinary item, which has none.
    static std::string GetRollingItemPath(const RollingResult& result);
    // A decoy object for a map slot without a piece: coin, letter or item.
    static std::string GetRollingItemPath();
    // A piece without a master has no letter for its score-up item.
    static bool IsScoreupLetter(const RollingResult& result);
    static void ChangeItemIconForRollingResult(UiAnime* player, const char* part, int commodityId);
    // The result's text on "systemfont_1" to "systemfont_5", a line each; later lines are dropped.
    static std::vector<engine::Label*> SetResultLabel(UiAnime* player, int commodityId, int countOrId, int paramId);
    static std::string resultText(int commodityId, int countOrId, int paramId);
};

class MipokorogashiResultDialog : public NoTutorialBaseDialog {
public:
    enum EResultType : int { RARE = 0, LETTER = 1, NORMAL = 2, LETTER_2 = 3, OTHER = 4, EVENT = 5, GARDEN = 6 };

    // None when the draw holds no result of that index.
    static MipokorogashiResultDialog* createWithIndex(int index);
    static EResultType resultTypeOf(const RollingResult& result, bool rare);

    void closed() override;
    std::string getSsbpPath() override { return "ui/ui_rolling.ssbp"; }
    std::string getDataKey() override { return "ui_rolling"; }
    std::string getSsaeName() override { return "anm_dlg_rolling"; }
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    bool initWithIndex(int index);

private:
    int resultType = 0;
};
