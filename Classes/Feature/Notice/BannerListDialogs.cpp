// The rows of the banner lists and their taps.
#include "Feature/Notice/BannerListDialogs.h"

#include <unordered_map>

#include "Data/Info/NoticeInfo.h"
#include "Engine/Base/Readied.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Sprite.h"
#include "Platform/CommonPlatform.h"
#include "UI/ListLayer.h"
#include "UI/LoadModalWnd.h"
#include "UI/UiListBaseDialog.h"
#include "Util/CommonUtil.h"

namespace {

// The lists the data sources and the taps share; the news index reads the notice data's own list.
const std::vector<BannerData*>* indexList = nullptr;
// Refilled by RecommendDialog::initIndexView. The rows and the taps index this same copy, so a row
// number means the same banner to both. It holds plain pointers and does not own the banners.
std::vector<BannerData*> recommendList;

// A sprite of a downloaded picture; a file that is no picture is deleted so that the next download starts fresh.
engine::Sprite* pictureOf(const std::string& path) {
    // Null for an empty path, a missing file or an unreadable picture; the row is then shown
    // without one.
    if (path.empty()) return nullptr;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(path)) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(path);
    if (!sprite) files.removeFile(path);
    return sprite;
}

// Serves both lists, chosen by `recommend`. The list is looked up on each call instead of being
// kept, so a refilled list is seen at once.
class BannerListDataSource : public ListDataSource {
public:
    explicit BannerListDataSource(bool recommend) : recommend(recommend) {}
    ssize_t numberOfCellsInTableView(engine::TableView*) override {
        const std::vector<BannerData*>* list = recommend ? &recommendList : indexList;
        // indexList is null until the news index has been set up, which counts as no rows.
        return list ? ssize_t(list->size()) : 0;
    }
    engine::Size cellSizeForTable(engine::TableView*) override {
        return recommend ? engine::Size(600, 200) : engine::Size(600, 150);
    }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t index) override {
        auto* cell = dynamic_cast<ListViewCell*>(table->dequeueCell());
        if (cell) {
            // A reused cell still carries the tapped button and the children of its former row;
            // left in place, they would lie under the new ones.
            cell->tappedButton.clear();
            cell->removeAllChildren();
        } else {
            cell = ListViewCell::create(dynamic_cast<ListLayer*>(table));
            cell->setCascadeOpacityEnabled(true);
        }
        engine::Size size = cellSizeForTable(table);
        cell->setContentSize(size);
        const std::vector<BannerData*>* list = recommend ? &recommendList : indexList;
        // The list may have become shorter since the table counted it. An index out of range, a
        // negative one included once cast, or a null entry gives an empty cell.
        BannerData* banner = list && size_t(index) < list->size() ? (*list)[size_t(index)] : nullptr;
        if (!banner) return cell;
        if (recommend) {
            UiAnime* player = UiAnime::create("ui_recommend");
            player->play("set_recommend/set_banner", 1);
            // Ten above the middle of the row: (300, 110) in a row of 600 by 200.
            player->setPosition(size.width / 2, size.height / 2 + 10);
            cell->addChild(player);
            if (engine::Sprite* picture = pictureOf(banner->bannerPath)) {
                picture->setAnchorPoint(engine::Vec2(0, 0));
                // With the anchor at the bottom left, moving back by half the size centres the
                // picture on the player: 560 by 160 goes to (-280, -80).
                picture->setPosition(-picture->getContentSize().width / 2, -picture->getContentSize().height / 2);
                player->addChild(picture);
            }
            return cell;
        }
        UiAnime* player = UiAnime::create("ui_menu_main");
        player->play("set_banner/set_banner", 1);
        player->setPosition(size.width / 2, size.height / 2);
        cell->addChild(player);
        if (engine::Sprite* picture = pictureOf(banner->bannerPath)) {
            picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            player->addChildNode("ui_news_s", picture);
        }
        // The date text is left out for maintenance news and for a banner without text.
        if (banner->bannerUrl.find("ui_maintenance_news") == std::string::npos && !banner->bannerText.empty()) {
            player->setSystemText("ui_systemfont_date", banner->bannerText, 20, {255, 255, 255});
        }
        return cell;
    }

private:
    bool recommend;
};

std::string lastSegment(const std::string& url) {
    size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

}  // namespace

// --- The news index -----------------------------------------------------------------------------------------

BannerIndexDialog* BannerIndexDialog::create() {
    return engine::readied(new BannerIndexDialog(), &BannerIndexDialog::init);
}

// A member of the base dialog, defined here because the list and its data source are local to
// these rows. RecommendDialog overrides it with a list of its own.
void BannerBaseDialog::initIndexView() {
    // The index has no page of its own, so this names the temporary folder, which holds the pictures once any
    // came.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string path = CommonPlatform::getTmpDirectoryPath() + lastSegment(pageUrl);
    // With neither a file nor a folder of that name no list is made, and indexList keeps its
    // former value.
    if (!files.isFileExist(path) && !files.isDirectoryExist(path)) return;
    // Points at the notice data's own list, not at a copy, so a refresh there also changes what
    // the rows and taps read.
    indexList = &NoticeInfo::getInstance()->indexBannerDataList;
    listLayer =
        createListLayer(this, new BannerListDataSource(false), engine::ScrollView::Direction::Vertical, layoutPart());
    if (!listLayer) return;
    listLayer->setBounceable(false);
    // A few banners take a panel of their height, with the close button under them.
    fitListPanelToRows(listLayer, layoutPart(), player_, 1, {}, {"button_common:close"});
}

void BannerBaseDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    size_t index = size_t(cell->getIdx());
    // The row may be older than the list, so the index and the entry are checked again before use.
    if (!indexList || index >= indexList->size() || !(*indexList)[index]) return;
    const BannerData& banner = *(*indexList)[index];
    // What the page needs is copied: the list may be refreshed before the next step.
    std::string popUp = banner.popUpUrl, link = banner.linkUrl, text = banner.bannerText;
    int type = banner.bannerType;
    engine::RefPtr<BannerBaseDialog> self(this);
    // A delay of 0 opens the page from the scheduler instead of inside the table's own touch
    // handling. The reference keeps this dialog alive until then.
    scheduleOnce(
        [self, popUp, link, text, type](float) {
            self->openDialogToFront(BannerPopupDialog::createWithLink(popUp, link, text, type), nullptr);
        },
        0, "open_banner");
}

// --- The recommendations ------------------------------------------------------------------------------------

RecommendDialog* RecommendDialog::create() {
    return engine::readied(new RecommendDialog(), &RecommendDialog::init);
}

RecommendDialog::~RecommendDialog() = default;

bool RecommendDialog::init() {
    // Drops the banners of an earlier opening, so nothing reads them before initIndexView fills
    // the list again.
    recommendList.clear();
    return BannerBaseDialog::init();
}

// Maps each address to the file it is saved as. An address shared by several banners is one entry,
// and the last banner's path wins.
std::unordered_map<std::string, std::string> RecommendDialog::downloadMap(const std::vector<BannerData*>& banners) {
    // Recommend banners have no pop-up page: an empty URL would name the temporary folder itself.
    std::unordered_map<std::string, std::string> pictures;
    for (const BannerData* banner : banners) {
        if (!banner->bannerUrl.empty()) pictures[banner->bannerUrl] = banner->bannerPath;
        if (!banner->popUpUrl.empty()) pictures[banner->popUpUrl] = banner->popUpPath;
    }
    return pictures;
}

void RecommendDialog::initIndexView() {
    // Must be filled before the download map and the data source, which both read it.
    recommendList = NoticeInfo::getInstance()->getValidRecommendBannerList();
    std::unordered_map<std::string, std::string> pictures = downloadMap(recommendList);
    LoadModalWnd::open();
    engine::RefPtr<RecommendDialog> self(this);
    // The list is made only once the download ends, because the rows read their pictures from disk
    // as they are built. The result flag is ignored: after a failure the list still appears, with
    // pictures missing where files are.
    CommonUtil::downloadFile(
        pictures,
        [self](bool) {
            self->listLayer = self->createListLayer(self.get(), new BannerListDataSource(true),
                                                    engine::ScrollView::Direction::Vertical, self->layoutPart());
            if (self->listLayer) {
                self->listLayer->setBounceable(false);
                // One or two recommendations take a panel of their height.
                fitListPanelToRows(self->listLayer, self->layoutPart(), self->getPlayer(), 1);
            }
            // Closed whether or not a list was made, or the loading window would stay over the
            // dialog.
            LoadModalWnd::close();
        },
        true);
}

void RecommendDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!isTapable()) return;
    // Locked for one second before the row is checked, so a tap on an empty row also starts the
    // lock. The timer lifts it again on every path.
    setTapable(false);
    engine::RefPtr<RecommendDialog> self(this);
    scheduleOnce([self](float) { self->setTapable(true); }, 1.0f, "tap_lock");
    size_t index = size_t(cell->getIdx());
    if (index >= recommendList.size() || !recommendList[index]) return;
    // The tags are filled into a copy, so the banner keeps its tagged link and each tap puts in
    // current values. If the user key cannot be read, nothing opens.
    std::string link = recommendList[index]->linkUrl;
    if (replaceUrlTag(link)) openURL(link);
}
