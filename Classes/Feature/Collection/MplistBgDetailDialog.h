// One room background in detail: the room picture, the piece it belongs to, its name and whether it is the
// room set now. Its arrows page through the collection's backgrounds by closing with a paging code; the
// window then opens the neighbour, sliding in from the same side.
#pragma once

#include <string>
#include <vector>

#include "Feature/Collection/PagingDialog.h"
#include "UI/BaseDialog.h"

class MplistBgDetailDialog : public PagingDialog<BaseDialog> {
public:
    static MplistBgDetailDialog* createWithMipoId(int mipoId, int openKind);
    bool initWithMipoId(int mipoId, int openKind);
    ~MplistBgDetailDialog() override = default;

    std::string getSsbpPath() override { return "ui/ui_mplist.ssbp"; }
    std::string getDataKey() override { return "ui_mplist"; }
    std::string getSsaeName() override { return "anm_dlg_mplist_bg"; }
    std::string getMotionName() override { return mipoId == 0 ? "dlg_mplist_bg_default" : "dlg_mplist_bg"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    UiAnime* getLayoutPlayer();

    int getMipoId() const { return mipoId; }

private:
    int mipoId = 0;
};
