// The formation share picture: the companions in the chosen room, drawn into a picture to save or share.
#include "Feature/Profile/MipoShareDialog.h"

#include "Feature/Profile/ProfileDialogs.h"
#include "Feature/Profile/SharePicture.h"
#include "UI/UiAnime.h"

// Fills the same scene twice through fillScene: once in the dialog's own layout for the screen,
// and once in a fresh player that is rendered into the picture file. init does both in that order,
// so screen and picture show the same room and companions. saveImage works on the file name that
// makeImage renders under, so the picture has to be made first.
MipoShareDialog* MipoShareDialog::create() {
    return engine::createWithInit<MipoShareDialog>();
}

MipoShareDialog::~MipoShareDialog() = default;

UiAnime* MipoShareDialog::getLayout() {
    return player_ && player_->hasPart("anm_mipo_share_img") ? player_->playerOfPart("anm_mipo_share_img") : nullptr;
}

bool MipoShareDialog::init() {
    if (!BaseDialog::init()) return false;
    if (UiAnime* layout = getLayout()) {
        if (UiAnime* scene = layout->hasPart(SCENE) ? layout->playerOfPart(SCENE) : nullptr) fillScene(scene);
    }
    share_picture::makeButtons(this, FILE_NAME);
    makeImage();
    return true;
}

void MipoShareDialog::fillScene(UiAnime* scene) {
    setRoomBg(scene);
    setMyMipo(scene);
    scene->update(0);
}

void MipoShareDialog::setRoomBg(UiAnime* player) {
    ProfileBaseDialog::showGardenRoom(player, fallbackRoomTexture);
}

void MipoShareDialog::setMyMipo(UiAnime* player) {
    ProfileBaseDialog::showGardenCompanions(player);
}

bool MipoShareDialog::makeImage() {
    // A player of its own, because the picture is rendered at 750 by 750 apart from the layout on
    // screen.
    UiAnime* picture = UiAnime::create(getDataKey());
    if (!picture) return false;
    picture->play("anm_mipo_share_img/anm_mipo_share", 1, 0);
    if (UiAnime* scene = picture->hasPart(SCENE) ? picture->playerOfPart(SCENE) : nullptr) fillScene(scene);
    return share_picture::render(this, picture, SIZE, SIZE, FILE_NAME);
}

void MipoShareDialog::saveImage(std::function<void()> then, bool showMessage) {
    share_picture::save(this, FILE_NAME, std::move(then), showMessage);
}
