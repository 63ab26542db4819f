// A season's dojo certificate, drawn into a picture to save or share, and the past certificates: the last and
// the best, a list of every season's dan, and the way to the last season's ranking.
#include "Feature/Dojo/DojoRecordDialog.h"

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Readied.h"
#include "Feature/Dojo/DojoParts.h"
#include "Feature/Dojo/DojoRankingDialog.h"
#include "Feature/Profile/SharePicture.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Draws dojo certificates on screen, into a picture file and on the two cards of the record list,
// with setCertificateLook as the shared drawing step. Both ways to create a DojoRecordDialog end
// in build, which fills the visible layout, adds the buttons and then renders a separate player
// into the file. The record list copies record pointers from DojoInfo into a static vector, from
// which its data source reads count and contents. Its cards open the certificate of their record,
// and a further button leads to the last season's ranking.
constexpr int SEASON_FONT_SIZE = 36;
constexpr int NAME_FONT_SIZE = 33;
constexpr int ROW_FONT_SIZE = 32;
constexpr int PAST_BUTTON_FONT_SIZE = 22;
constexpr float CELL_WIDTH = 580;
constexpr float CELL_HEIGHT = 90;
constexpr const char* PAST_RANKING_BUTTON = "button_footer_dojorank_past";

// Gives null when the player or the part is missing. The drawing helpers accept null, so a layout
// that lacks a part loses only that piece.
UiAnime* nestedOf(UiAnime* player, const std::string& part) {
    return player && player->hasPart(part) ? player->playerOfPart(part) : nullptr;
}

// The certificate's level, belt, picture, stamp and frame.
void setCertificateLook(UiAnime* player, int dojoLevel, int pictureId) {
    // The certificate variant and not showLevel: for level 0 it shows the first-dan text, where
    // showLevel would show the entry text.
    dojoparts::showCertificateLevel(player, dojoLevel);
    CommonUtil::setDojoBelt(player, dojoLevel);
    dojoparts::showOwnPicture(player, pictureId);
    CommonUtil::setCertificateStamp(player, dojoLevel);
    CommonUtil::setCertificate(player, dojoLevel);
}

// Has no pointer to the dialog and reads the static vector instead, so the rows must be in place
// before the table asks for its count.
class DojoRecordlistDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return {CELL_WIDTH, CELL_HEIGHT}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override {
        return ssize_t(DojoRecordlistDialog::sharedRows().size());
    }
    std::string getDataKey() override { return dojoparts::DATA_KEY; }
    std::string getAnmName(ssize_t) override { return "set_dojo_record_past/set_dojo_record_past"; }
    void playerSetting(UiAnime* row, ssize_t index) override {
        const auto& rows = DojoRecordlistDialog::sharedRows();
        // Covers an index outside the vector, so the record below is read only for an existing
        // row.
        if (!row || index < 0 || size_t(index) >= rows.size()) return;
        const DojoRecordData* record = rows[size_t(index)];
        dojoparts::addLabel(row, "systemfont_season", dojoparts::seasonText(record->getEventId()), ROW_FONT_SIZE,
                            dojoparts::LIST_COLOR);
        dojoparts::addLabel(row, "systemfont_dojo-rank", dojoparts::danText(record->getDojoLevel()), ROW_FONT_SIZE,
                            dojoparts::LIST_COLOR);
    }
};

}  // namespace

// ---- The certificate ----

DojoRecordDialog* DojoRecordDialog::createWithData(const DojoRecordData* record) {
    // Tested before the dialog is allocated, so a missing record gives a plain null. initWithData
    // repeats the test because it can be called on its own.
    if (!record) return nullptr;
    return engine::readied(new DojoRecordDialog(), &DojoRecordDialog::initWithData, record);
}

DojoRecordDialog* DojoRecordDialog::createWithData2(const DojoInfo::DojoSeasonFinishResult& result) {
    return engine::readied(new DojoRecordDialog(), &DojoRecordDialog::initWithData2, result);
}

void DojoRecordDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, dojoparts::CLOSE_BUTTON, RESULT_CANCEL});
}

UiAnime* DojoRecordDialog::getLayout() {
    return nestedOf(player_, MOTION);
}

bool DojoRecordDialog::initWithData(const DojoRecordData* record) {
    if (!record) return false;
    return build(record->getDojoLevel(), record->getEventId(), record->getPictureId(), record->getUserName());
}

bool DojoRecordDialog::initWithData2(const DojoInfo::DojoSeasonFinishResult& result) {
    // Only the season-finish path plays this effect; a certificate opened from a record goes
    // straight to build.
    AudioManager::getInstance()->playSE(AudioManager::SE_156);
    return build(result.dojoLevel, result.eventId, result.pictureId, result.userName);
}

bool DojoRecordDialog::build(int dojoLevel, const std::string& eventId, int pictureId, const std::string& userName) {
    // The base init has to come first, because getLayout below looks for the certificate inside
    // player_.
    BaseDialog::init();
    setDojoRecord(getLayout(), dojoLevel, eventId, pictureId, userName);
    initButton();
    // The result is not looked at: the certificate stays on screen even when its picture could not
    // be made.
    makeImage(dojoLevel, eventId, pictureId, userName);
    return true;
}

void DojoRecordDialog::setDojoRecord(UiAnime* player, int dojoLevel, const std::string& eventId, int pictureId,
                                     const std::string& userName) {
    // A missing layout arrives here as null from getLayout, and the dialog then goes on without
    // the certificate's contents.
    if (!player) return;
    setCertificateLook(player, dojoLevel, pictureId);
    dojoparts::addLabel(player, "systemfont_round", dojoparts::seasonText(eventId), SEASON_FONT_SIZE,
                        dojoparts::PAPER_COLOR);
    dojoparts::addLabel(player, "systemfont_name", userName, NAME_FONT_SIZE, dojoparts::PAPER_COLOR);
}

void DojoRecordDialog::initButton() {
    // The buttons, the rendering and saveImage share FILE_NAME; if one of them used another name,
    // the buttons would no longer act on the picture made here.
    share_picture::makeButtons(this, FILE_NAME);
}

bool DojoRecordDialog::makeImage(int dojoLevel, const std::string& eventId, int pictureId,
                                 const std::string& userName) {
    // A second player is filled with the same values, so the picture holds only the certificate,
    // without the dialog's buttons, and the visible layout is not touched.
    UiAnime* picture = UiAnime::create(getDataKey());
    if (!picture) return false;
    picture->play(std::string(MOTION) + "/" + MOTION, 1, 0);
    setDojoRecord(picture, dojoLevel, eventId, pictureId, userName);
    // The same size is passed for width and height, so the picture is square.
    return share_picture::render(this, picture, PICTURE_SIZE, PICTURE_SIZE, FILE_NAME);
}

void DojoRecordDialog::saveImage(std::function<void()> then, bool showMessage) {
    share_picture::save(this, FILE_NAME, std::move(then), showMessage);
}

// ---- The record list ----

DojoRecordlistDialog* DojoRecordlistDialog::create() {
    return engine::createWithInit<DojoRecordlistDialog>();
}

// Holds plain pointers to records that DojoInfo owns. Being static, the vector outlives each
// dialog, and init fills it anew.
std::vector<DojoRecordData*>& DojoRecordlistDialog::sharedRows() {
    static std::vector<DojoRecordData*> rows;
    return rows;
}

DojoRecordlistDialog::~DojoRecordlistDialog() = default;

void DojoRecordlistDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, dojoparts::CLOSE_BUTTON, RESULT_CANCEL});
}

ListLayer* DojoRecordlistDialog::makeListLayer() {
    UiAnime* page = nestedOf(player_, "dlg_dojo_recordlist");
    // With no page there is no list, and init skips the panel, the scroll bar and the reload.
    if (!page) return nullptr;
    return createListLayer(this, new DojoRecordlistDataSource(), engine::ScrollView::Direction::Vertical, page);
}

bool DojoRecordlistDialog::init() {
    DojoInfo* dojo = DojoInfo::getInstance();
    // The rows keep the order the records had before the two look-ups below sort them.
    auto& rows = sharedRows();
    // Emptied first, or a second opening would list each season twice. The filling comes before
    // the base init so that a table set up there already finds its rows.
    rows.clear();
    for (const auto& record : dojo->dojoRecordDataList) rows.push_back(record.get());
    if (!UiListBaseDialog::init()) return false;
    // Sorting the store moves the smart pointers and not the records, so the plain pointers in
    // rows stay valid and keep their earlier order. Either look-up may give null, which setCard
    // handles.
    const DojoRecordData* newest = dojo->getPreDojoRecordData();
    const DojoRecordData* best = dojo->getBestDojoRecordData();
    setCard("certificate_last", newest, "button_dummy_certificate_1");
    setCard("certificate_best", best, "button_dummy_certificate_2");

    UiAnime* past = nestedOf(player_, PAST_RANKING_BUTTON);
    // On the blue button, under its caption, in the caption's own white.
    text_look::onPlate(dojoparts::addLabel(past, "systemfont_round",
                                           dojoparts::seasonText(newest ? newest->getEventId() : ""),
                                           PAST_BUTTON_FONT_SIZE, dojoparts::LIST_COLOR));
    if (player_ && player_->hasPart(PAST_RANKING_BUTTON)) {
        UiPart* button = player_->makeButton(PAST_RANKING_BUTTON, [this](UiPart*) {
            openDialogToFrontIfTapable([] { return static_cast<BaseWnd*>(PastDojoRankingDialog::create()); }, nullptr);
        });
        // Buttons made here join buttons_ by hand, since they do not come from getButtonSettings;
        // a null one is left out.
        if (button) buttons_.push_back(button);
    }
    if (list_) {
        // A player of few seasons has a panel of their rows.
        fitListPanelToRows(list_, player_, 1, {{player_, {"panel"}, {}, {}}});
        // Comes after the panel was fitted, so the scroll bar and the reload work with the list in
        // its final shape.
        scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
        list_->reloadData();
    }
    if (scrollBar_) scrollBar_->refresh();
    return true;
}

void DojoRecordlistDialog::setCard(const std::string& card, const DojoRecordData* record, const std::string& button) {
    UiAnime* player = nestedOf(player_, card);
    if (player) {
        // Without a record the card is still drawn, as a first-dan certificate with an empty name,
        // so a player with no finished season sees a filled layout.
        const int level = record ? record->getDojoLevel() : 1;
        // The card shows the picture the player uses now, while the certificate opened from it
        // uses the picture id stored in the record, so the two can differ.
        setCertificateLook(player, level, GameManager::getInstance()->getMyPlayerData()->pictureId);
        dojoparts::addLabel(player, "systemfont_round", dojoparts::seasonText(record ? record->getEventId() : ""),
                            SEASON_FONT_SIZE, dojoparts::PAPER_COLOR);
        dojoparts::addLabel(player, "systemfont_name", record ? record->getUserName() : "", NAME_FONT_SIZE,
                            dojoparts::PAPER_COLOR);
    }
    // This check stands after the drawing on purpose of order: an empty card is shown but gets no
    // button, so the tap handler below never holds a null record.
    if (!record || !player_ || !player_->hasPart(button)) return;
    // The handler runs later, at the tap, and keeps the plain pointer; the record has to stay in
    // DojoInfo as long as this dialog is open.
    UiPart* part = player_->makeButton(button, [this, record](UiPart*) {
        openDialogToFrontIfTapable([record] { return static_cast<BaseWnd*>(DojoRecordDialog::createWithData(record)); },
                                   nullptr);
    });
    if (part) buttons_.push_back(part);
}
