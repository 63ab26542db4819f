// The outcome of a special campaign that a link opened the app with: the piece it gave, under the campaign's
// logo, or the notice that it is over. The logo is fetched per campaign and language when the dialog opens.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

namespace specialevent {
// The campaign code comes from the opening link: only a single plain path segment may name the logo file.
bool isPlainCode(const std::string& code);
// The logo's address under the banner address of the login answer; empty when the code may not name it.
std::string logoUrl(const std::string& bannerUrl, const std::string& languageCode, const std::string& code);
}  // namespace specialevent

class SpecialEventGetDialog : public BaseDialog {
public:
    static SpecialEventGetDialog* create() { return engine::createWithInit<SpecialEventGetDialog>(); }
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_qr.ssbp"; }
    std::string getDataKey() override { return "ui_qr"; }
    std::string getSsaeName() override { return "anm_dlg_qr_complete"; }
    std::string getMotionName() override { return "dlg_qr_complete"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
};

class SpecialEventEndDialog : public BaseDialog {
public:
    static SpecialEventEndDialog* create() { return engine::createWithInit<SpecialEventEndDialog>(); }
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_qr.ssbp"; }
    std::string getDataKey() override { return "ui_qr"; }
    std::string getSsaeName() override { return "anm_dlg_qr_end"; }
    std::string getMotionName() override { return "dlg_qr_end"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
};
