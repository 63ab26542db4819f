// A dialog that pages through the collection's entries (a piece's detail, a room's detail, a piece's garden):
// it opens and closes by the labels of the way it was entered, and closes with the return or forward code to
// have its opener show the neighbour. Once open, a plain close shrinks away as usual.
#pragma once

#include <string>
#include <utility>

#include "Core/ResultCode.h"
#include "Feature/Collection/MipoListRules.h"
#include "UI/UiAnime.h"

template <class Base>
class PagingDialog : public Base {
public:
    static constexpr EResultCode RESULT_RETURN = EResultCode(103);
    static constexpr EResultCode RESULT_FORWARD = EResultCode(104);

    std::string getOpenStartLabelName() const override { return mplist::pagingLabels(openKind).openStart; }
    std::string getOpenEndLabelName() const override { return mplist::pagingLabels(openKind).openEnd; }
    std::string getCloseStartLabelName() const override { return mplist::pagingLabels(openKind).closeStart; }
    std::string getCloseEndLabelName() const override { return mplist::pagingLabels(openKind).closeEnd; }
    void opened() override {
        openKind = 0;
        Base::opened();
    }

protected:
    // The return and forward arrows on the root player: each notes the side the neighbour comes from and closes
    // with its paging code; with `onlyWhenTapable` they act only while the dialog takes taps.
    void makePagingButtons(bool onlyWhenTapable) {
        const std::pair<const char*, int> arrows[] = {{"button_common_return", 1}, {"button_common_forward", 2}};
        for (const auto& [part, kind] : arrows) {
            UiPart* button = this->player_->makeButton(part, [this, kind = kind, onlyWhenTapable](UiPart*) {
                if (onlyWhenTapable && !this->isTapable()) return;
                openKind = kind;
                this->close(kind == 1 ? RESULT_RETURN : RESULT_FORWARD);
            });
            if (button) this->buttons_.push_back(button);
        }
    }

    int openKind = 0;  // 0 plain, 1 entered from the previous entry, 2 from the next
};
