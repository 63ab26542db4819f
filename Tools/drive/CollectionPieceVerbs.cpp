// The collection's piece dialogs opened over the running game, by the piece's id: what the collection
// window and the gacha open when their buttons are tapped.
#include <string>

#include "Feature/Collection/MplistBgDetailDialog.h"
#include "Feature/Collection/MplistDetailDialogs.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Registry.h"

namespace drive {

namespace {

BaseDialog* pieceDialog(const std::string& kind, int mipoId) {
    if (kind == "owned") return MplistDetailDialog::createWithMipoId(mipoId, 0);
    if (kind == "ungained") return MplistUnGainedDetailDialog::createWithMipoId(mipoId, 0);
    if (kind == "drawn") return MplistGachaAfterDetailDialog::createWithMipoId(mipoId);
    if (kind == "story") return MplistOriginDetailDialog::createWithMipoId(mipoId);
    if (kind == "room") return MplistBgDetailDialog::createWithMipoId(mipoId, 0);
    throw Failure("open-piece knows owned, ungained, drawn, story and room");
}

const VerbRegistrar verbs[] = {
    VerbRegistrar{
        {"open-piece", "open-piece owned|ungained|drawn|story|room MIPO_ID",
         "Opens a piece's detail, its story or its room over the running game, as the collection and the gacha do", 2,
         2,
         [](Driver& d, const Line& l) {
             BaseDialog* dialog = pieceDialog(l.args[0], int(numberArg(l.args[1], "MIPO_ID")));
             if (!dialog) throw Failure("no dialog for piece " + l.args[1]);
             BaseDialog::openDialog(dialog, nullptr);
             d.step(1);
         }}},
};

}  // namespace

}  // namespace drive
