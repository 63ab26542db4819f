// Screens for the engine's own scenarios, each on a fresh scene: an animation pack from the package, a long
// table of texts, and a picture seen through a round mask.
#include <cmath>

#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/ClippingNode.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LayerColor.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/TableView.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/Registry.h"

namespace drive {

namespace {

// The floor the engine screens stand on, so that a picture never shows bare black.
engine::Node* gameLayer(Driver& d) {
    // A fresh scene each time means that a screen opened earlier in the script does not stay below
    // the new one.
    engine::Scene* scene = d.freshScene();
    engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* layer = engine::Node::create();
    layer->setName("game");
    scene->addChild(layer, 0);
    // Order -1 draws the floor behind whatever the callers add at the default order.
    layer->addChild(engine::LayerColor::create(engine::Color4B(250, 236, 210, 255), win.width, win.height), -1);
    return layer;
}

engine::Label* text(const std::string& caption, float size, engine::Color4B colour) {
    engine::Label* label = engine::Label::createWithTTF(caption, engine::Label::GAME_FONT, size);
    label->setTextColor(colour);
    return label;
}

constexpr engine::Color4B INK{74, 52, 40, 255};

// Rows of 120 points with a number and a text, in alternating colours.
class TableScreen : public engine::Node, public engine::TableViewDataSource {
public:
    using Node::init;
    // The row count is stored before reloadData, because the table asks this object for its count,
    // sizes and cells as it loads. The table has this object as its data source and is also its
    // child, so the two come and go together.
    bool init(int rows) {
        if (!Node::init()) return false;
        rows_ = rows;
        engine::Size win = engine::Director::getInstance()->getWinSize();
        table_ = engine::TableView::create(this, {640, 960});
        table_->setName("table");
        table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        // Centres the 640 x 960 table: on a 750 x 1334 screen its lower left corner is at (55,
        // 187). At 120 points a row, eight rows fill its height.
        table_->setPosition((win.width - 640) / 2, (win.height - 960) / 2);
        addChild(table_);
        table_->reloadData();
        engine::Label* title = text("表格：" + std::to_string(rows) + " 行", 44, INK);
        title->setName("title");
        title->setPosition(win.width / 2, win.height - 100);
        addChild(title);
        return true;
    }
    engine::Size cellSizeForTable(engine::TableView*) override { return {640, 120}; }
    // Cells are reused as the table scrolls. A new cell gets its two children once, under the
    // names back and caption; whatever depends on the row is set after the if, for new and reused
    // cells alike. Set inside the if, it would go on showing an earlier row.
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override {
        engine::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = engine::TableViewCell::create();
            // 620 x 108 at (10, 6) within a 640 x 120 cell leaves 10 points at each side and 6
            // above and below, so neighbouring rows stand 12 points apart.
            auto* back = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 620, 108);
            back->setPosition(10, 6);
            back->setName("back");
            cell->addChild(back);
            engine::Label* label = text("", 40, INK);
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(40, 60);
            label->setName("caption");
            cell->addChild(label);
        }
        // The index starts at 0, while the caption and the node name count from 1: index 0 gives
        // the pale back and row_1, index 1 the darker back and row_2.
        bool odd = idx % 2 == 1;
        static_cast<engine::LayerColor*>(cell->getChildByName("back"))
            ->setColor(odd ? engine::Color3B(255, 214, 170) : engine::Color3B(255, 250, 240));
        static_cast<engine::Label*>(cell->getChildByName("caption"))
            ->setString("第 " + std::to_string(idx + 1) + " 行　蜜波蜜波");
        cell->setName("row_" + std::to_string(idx + 1));
        return cell;
    }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return rows_; }

private:
    engine::TableView* table_ = nullptr;
    int rows_ = 0;
};

// A disc of full alpha with a soft-free edge, for the stencil.
engine::Image* disc(int size) {
    engine::Image* image = engine::Image::createBlank(size, size);
    float r = size / 2.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres, hence the half, which keeps the disc
            // symmetric: with size 256 the radius is 128 and columns 0 and 255 lie at -127.5 and
            // 127.5. The corner pixel gives 32512.5, over 16384, and stays blank; pixel (127, 0)
            // gives 16256.5 and is set.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            if (dx * dx + dy * dy <= r * r) image->setPixel(x, y, engine::Color4B(255, 255, 255, 255));
        }
    }
    return image;
}

// Ten equal bands from the bottom up, so the five colours come round twice. With a height of 600 a
// band is 60 high; band 7 takes colour 2 and starts at 420.
engine::Node* stripes(float width, float height) {
    auto* node = engine::Node::create();
    node->setContentSize({width, height});
    const engine::Color4B colours[] = {
        {255, 120, 110, 255}, {255, 200, 90, 255}, {120, 200, 130, 255}, {110, 170, 240, 255}, {180, 130, 220, 255}};
    float band = height / 10;
    for (int i = 0; i < 10; ++i) {
        auto* layer = engine::LayerColor::create(colours[i % 5], width, band);
        layer->setPosition(0, i * band);
        node->addChild(layer);
    }
    return node;
}

void openMask(Driver& d) {
    engine::Node* layer = gameLayer(d);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // One texture serves both stencils, each sprite scaling it to its own size; the reference held
    // here spans both uses.
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithImage(disc(256));

    // Stripes through a disc scaled to 440 points.
    auto* stencil = engine::Sprite::createWithTexture(texture);
    // Enlarges the disc 1.71875 times. The float literal matters: in whole numbers the second
    // scale, 160 / 256, would be 0.
    stencil->setScale(440.f / 256);
    auto* mask = engine::ClippingNode::create(stencil);
    mask->setName("mask");
    mask->setAlphaThreshold(0.5f);
    // On a 1334 high screen the disc is centred at 867 and reaches down to 647, while the panel
    // below spans 187 to 487, so the two do not touch.
    mask->setPosition(win.width / 2, win.height / 2 + 200);
    engine::Node* inside = stripes(600, 600);
    // The stencil stands at the mask's origin, so the 600 x 600 stripes are moved back by half
    // their size to have their middle there. They are larger than the disc and fill it.
    inside->setPosition(-300, -300);
    mask->addChild(inside);
    layer->addChild(mask);

    // The inverted mask keeps all but a disc: a panel with a hole.
    auto* hole = engine::Sprite::createWithTexture(texture);
    hole->setScale(160.f / 256);
    auto* frame = engine::ClippingNode::create(hole);
    frame->setName("hole");
    frame->setInverted(true);
    frame->setAlphaThreshold(0.5f);
    frame->setPosition(win.width / 2, win.height / 2 - 330);
    auto* panel = engine::LayerColor::create(INK, 400, 300);
    panel->setPosition(-200, -150);
    frame->addChild(panel);
    layer->addChild(frame);

    engine::Label* title = text("遮罩：圓形與挖空", 44, INK);
    title->setName("title");
    title->setPosition(win.width / 2, win.height - 120);
    layer->addChild(title);
}

const VerbRegistrar verbs[] = {
    VerbRegistrar{{"open-layout", "open-layout FILE PACK/MOTION [FROM TO]",
                   "Plays a motion of a packaged layout (ui/ui_menu_main.ssbp) once, or between two labels, on an "
                   "empty scene",
                   2, 4,
                   [](Driver& d, const Line& l) {
                       // Loads the file before the scene is replaced, so a wrong file name fails
                       // with the present screen still up. The returned key names the loaded data
                       // for the player and later the node; an empty key means that nothing was
                       // loaded.
                       std::string key = engine::AnimeDataStore::getInstance().addData(l.args[0]);
                       if (key.empty()) throw Failure("cannot load the layout " + l.args[0]);
                       engine::Node* layer = gameLayer(d);
                       engine::AnimePlayer* player = engine::AnimePlayer::create(key);
                       if (!player->hasMotion(l.args[1]))
                           throw Failure("the layout " + l.args[0] + " has no motion " + l.args[1]);
                       engine::Size win = engine::Director::getInstance()->getWinSize();
                       player->setPosition(win.width / 2, win.height / 2);
                       player->setName(key);
                       layer->addChild(player);
                       // The verb admits two to four words. Four play from label to label, two
                       // play the whole motion once, and three, which means a lone FROM, fail
                       // here.
                       if (l.args.size() == 4) {
                           if (!player->playLabels(l.args[1], l.args[2], l.args[3]))
                               throw Failure("the motion " + l.args[1] + " has no labels " + l.args[2] + " and " +
                                             l.args[3]);
                       } else if (l.args.size() == 2) {
                           player->play(l.args[1], 1);
                       } else {
                           throw Failure("give both labels or none");
                       }
                       d.step(1);
                   }}},
    VerbRegistrar{
        {"label", "label PART TEXT [SIZE] [plate]",
         "Writes a text in the game font on the middle of a visible part, as the game captions a part: in ink "
         "on paper, or with `plate` white and bold in the ink's outline, as on a coloured plate",
         2, 4,
         [](Driver& d, const Line& l) {
             std::optional<FoundPart> found = findVisiblePart(d.scene(), l.args[0]);
             if (!found) throw Failure("no visible part \"" + l.args[0] + "\"");
             const bool onPlate = l.args.size() > 3;
             if (onPlate && l.args[3] != "plate") throw Failure("the fourth word can only be plate");
             float size = l.args.size() > 2 ? numberArg(l.args[2], "SIZE") : 32.f;
             engine::Label* caption = text(l.args[1], size, onPlate ? engine::Color4B(255, 255, 255, 255) : INK);
             if (onPlate) {
                 caption->enableBold();
                 caption->enableOutline(INK, 4);
             }
             // The centre is in world coordinates, but a child is placed in its parent's own, so
             // it is converted; this also keeps the text in the middle of a part that is itself
             // moved or scaled.
             caption->setPosition(found->node->convertToNodeSpace(found->centre));
             found->node->addChild(caption, 1);
             d.step(1);
         }}},
    VerbRegistrar{{"open-table", "open-table ROWS", "Shows a table view of ROWS text rows named row_1, row_2, ...", 1,
                   1,
                   [](Driver& d, const Line& l) {
                       int rows = intArg(l.args[0], "ROWS");
                       if (rows < 0) throw Failure("ROWS must not be negative");
                       engine::Node* layer = gameLayer(d);
                       layer->addChild(engine::createWithInit<TableScreen>(rows));
                       d.step(1);
                   }}},
    VerbRegistrar{{"open-mask", "open-mask", "Shows stripes through a round mask and a panel with a round hole", 0, 0,
                   [](Driver& d, const Line&) {
                       openMask(d);
                       d.step(1);
                   }}},
};

}  // namespace

}  // namespace drive
