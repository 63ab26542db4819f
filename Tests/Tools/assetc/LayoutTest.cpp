/*
 * Compiles small layout texts against an atlas written to a temporary folder and checks the
 * project that comes out. The fixture makes that package before each test and removes it
 * afterwards; its compile() takes a text through LayoutSource and compileLayout. The tests then
 * ask animePartState for a part at a frame, so nothing has to be played. Others check the place
 * and wording of errors, how includes are found, and the pixels of one rendered frame. Most texts
 * begin with the shared KIT, so its line count and cell names are part of what they expect.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Anime/AnimeFile.h"
#include "Engine/Anime/AnimeTimeline.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/RenderDevice.h"
#include "Tools/assetc/Command.h"
#include "Tools/assetc/LayoutCompiler.h"
#include "Tools/assetc/LayoutRender.h"
#include "Tools/assetc/SpriteSheet.h"

using namespace engine;

namespace {

// A package with one atlas, "kit/t": a red 20 x 10 cell "red" and a green 8 x 8 cell "green".
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("layout_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "kit");
        // The pixels are painted where the sheet below says the cells are: red from (1, 1), green
        // from (1, 14). The two are kept in step by hand, so moving a cell means changing both.
        RefPtr<Image> image = Image::createBlank(32, 32);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) image->setPixel(1 + x, 1 + y, {255, 0, 0, 255});
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) image->setPixel(1 + x, 14 + y, {0, 255, 0, 255});
        ASSERT_TRUE(image->saveToFile((dir_ / "kit/t.png").string()));
        assetc::SpriteSheet sheet;
        sheet.textureFileName = "t.png";
        sheet.width = sheet.height = 32;
        sheet.frames.push_back({"red.png", {1, 1, 20, 10}, {0, 0, 20, 10}, 20, 10, false});
        sheet.frames.push_back({"green.png", {1, 14, 8, 8}, {0, 0, 8, 8}, 8, 8, false});
        assetc::writeFile((dir_ / "kit/t.plist").string(), assetc::writeSheet(sheet));
    }
    void TearDown() override {
        AutoreleasePool::shared().drain();
        std::filesystem::remove_all(dir_);
    }

    // The text goes in under the name screen.layout, which errors report, and cell maps are looked
    // up from the package folder. A mistake in the text leaves here as a SourceError.
    AnimeProject compile(const std::string& text) {
        assetc::LayoutSource source(dir_.string());
        source.addText("screen.layout", text);
        return assetc::compileLayout(source.lines(), dir_.string());
    }
    std::filesystem::path dir_;
};

const char* const KIT = R"(cellmap kit kit/t
template looks name cell
  pack btn_$name
    part face cell kit/$cell
    part _hit_area null x=-10 y=-5 sx=20 sy=10 w=1 h=1
    motion looks frames=4
      label normal 0
      label tap 1
      key face scale 0=1~hold 1=0.9~hold 2=1
)";

}  // namespace

TEST_F(LayoutTest, TemplatesRepeatsAndArithmeticExpandIntoTheProject) {
    AnimeProject p = compile(std::string(KIT) + R"(
use looks ok red
pack dlg
  part root null scale=2
    repeat i 1 3
      part line_$i null y={100 - $i * 20}
    part ok instance btn_ok/looks hold x=-40
  part caption text "確定 OK" size=30 color=#ff8000
  part title text "標題" size=40 bold outline=4
  part note text "說明" size=24 outline=2 outline_color=#102030
  part panel cell kit/green slice=3 w=60 h=40
  motion open frames=10 fps=60 canvas=750x1334
    label opened 9
    key root alpha 0=0~out 9=255
    hide line_3 0 5
    show line_3 8
    play ok 4 start=1 loops=2
    data 7 part=line_2 int=5 text="cue"
    data 2 rect=1,2,3,4
)");
    const AnimePack* dlg = p.pack("dlg");
    ASSERT_TRUE(dlg);
    // Children follow their parent, in the order they were written.
    std::vector<std::string> names;
    for (const AnimePart& part : dlg->parts) names.push_back(part.name);
    // The part numbers used below follow this order: root 0, line_1 to line_3 1 to 3, ok 4,
    // caption 5, title 6, note 7, panel 8. A part inserted in the layout shifts those after it.
    EXPECT_EQ(names, (std::vector<std::string>{"root", "line_1", "line_2", "line_3", "ok", "caption", "title", "note",
                                               "panel"}));
    EXPECT_EQ(dlg->parts[4].parent, 0);
    EXPECT_EQ(dlg->parts[5].kind, AnimePartKind::Text);
    EXPECT_EQ(dlg->parts[5].text, "確定 OK");
    EXPECT_FALSE(dlg->parts[5].bold);
    EXPECT_EQ(dlg->parts[5].outline, 0);
    // An outline is the art's outline brown unless the part names its colour.
    EXPECT_TRUE(dlg->parts[6].bold);
    EXPECT_EQ(dlg->parts[6].outline, 4);
    EXPECT_EQ(dlg->parts[6].outlineColor, (Color3B{0x5a, 0x3a, 0x2a}));
    EXPECT_FALSE(dlg->parts[7].bold);
    EXPECT_EQ(dlg->parts[7].outline, 2);
    EXPECT_EQ(dlg->parts[7].outlineColor, (Color3B{0x10, 0x20, 0x30}));
    EXPECT_EQ(dlg->parts[8].slice, 3);

    const AnimeMotion* open = p.motion("dlg/open");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->fps, 60);
    EXPECT_EQ(open->labelFrame("opened"), 9);
    AnimePartState line2 = animePartState(p, *open, 2, 0);
    // From y={100 - $i * 20} with i = 2: 100 - 40 = 60.
    EXPECT_EQ(line2.position.y, 60);
    EXPECT_EQ(animePartState(p, *open, 0, 0).scale, Vec2(2, 2));  // base values hold in every motion
    // A hide lasts until the next show, so line_3 is still hidden on frame 6 and comes back on 8.
    EXPECT_FALSE(animePartState(p, *open, 3, 6).visible);
    EXPECT_TRUE(animePartState(p, *open, 3, 8).visible);
    AnimePartState ok = animePartState(p, *open, 4, 5);
    // On frame 5 the play given on frame 4 is in force; instanceKey is the frame it was given on,
    // not the frame asked for.
    EXPECT_EQ(ok.instanceKey, 4);
    EXPECT_EQ(ok.instanceStart, 1);
    EXPECT_EQ(ok.instanceLoops, 2);
    AnimePartState caption = animePartState(p, *open, 5, 0);
    EXPECT_EQ(caption.color, (Color3B{255, 128, 0}));
    EXPECT_EQ(animePartState(p, *open, 8, 0).size, Size(60, 40));
    ASSERT_EQ(open->userData.size(), 2u);
    // The data lines were written as 7 then 2 but are kept in frame order, so frame 2 comes first.
    EXPECT_EQ(open->userData[0].frame, 2);
    EXPECT_TRUE(open->userData[0].hasRect);
    EXPECT_EQ(open->userData[1].part, 2);
    EXPECT_EQ(open->userData[1].text, "cue");

    const AnimeCell& red = p.cells[animePartState(p, *p.motion("btn_ok/looks"), 0, 0).cell];
    EXPECT_EQ(red.name, "red");
    EXPECT_EQ(red.rect, Rect(1, 1, 20, 10));
    EXPECT_EQ(p.cellMaps[0].texture, "kit/t.png");
    // A second map of the same atlas with the names the game asks for.
    AnimeProject named = compile("cellmap ui_num kit/t prefix=ui_num_\n");
    EXPECT_GE(named.cellIndex(0, "ui_num_green"), 0);
    EXPECT_EQ(named.cellIndex(0, "green"), -1);
    // "green" loses "gr" and gains "ui_", which makes ui_een; "red" does not begin with "gr", so
    // it only gains the prefix.
    AnimeProject renamed = compile("cellmap n kit/t strip=gr prefix=ui_\n");
    EXPECT_GE(renamed.cellIndex(0, "ui_een"), 0);
    EXPECT_GE(renamed.cellIndex(0, "ui_red"), 0);
    // What is compiled is a whole project the player reads back.
    std::vector<uint8_t> bytes = writeAnimeProject(p);
    std::string error;
    EXPECT_TRUE(readAnimeProject(bytes.data(), bytes.size(), error)) << error;
}

// A chest that opens at frame 6: the closed one is hidden, the open one (hidden until then) shown, and a
// lid that changes its cell; before frame 6 each keeps what its part line gave it.
TEST_F(LayoutTest, ShowHideAndCellActFromTheirFrameOn) {
    // Parts are numbered closed 0, open 1, lid 2, spot 3. The null part spot has no cell, so it
    // reads -1 until its key on frame 3 gives it one.
    AnimeProject p = compile(std::string(KIT) + R"(
pack chest
  part closed cell kit/red
  part open cell kit/green hidden
  part lid cell kit/red
  part spot null
  motion open frames=10
    hide closed 6
    show open 6
    cell lid 6=kit/green
    cell spot 3=kit/red
  motion shut frames=4
    hide open 0
    show closed
)");
    const AnimeMotion* open = p.motion("chest/open");
    const AnimeMotion* shut = p.motion("chest/shut");
    ASSERT_TRUE(open && shut);
    const int red = p.cellIndex(0, "red"), green = p.cellIndex(0, "green");
    // Changes in the open motion are checked on the frame before and on the frame itself: closed
    // is visible on 5 and hidden on 6.
    struct Case {
        const AnimeMotion* motion;
        int part, frame;
        bool visible;
        int cell;
    } cases[] = {
        {open, 0, 0, true, red},    {open, 0, 5, true, red},   {open, 0, 6, false, red}, {open, 1, 0, false, green},
        {open, 1, 5, false, green}, {open, 1, 6, true, green}, {open, 2, 0, true, red},  {open, 2, 5, true, red},
        {open, 2, 6, true, green},  {open, 3, 2, true, -1},    {open, 3, 3, true, red},  {shut, 1, 0, false, green},
        {shut, 0, 3, true, red},
    };
    for (const Case& c : cases) {
        AnimePartState state = animePartState(p, *c.motion, c.part, c.frame);
        EXPECT_EQ(state.visible, c.visible) << c.motion->name << " part " << c.part << " frame " << c.frame;
        EXPECT_EQ(state.cell, c.cell) << c.motion->name << " part " << c.part << " frame " << c.frame;
    }
}

TEST_F(LayoutTest, EveryMistakeNamesItsFileAndLine) {
    struct Case {
        // Added after KIT. Limits are tried one step beyond: frames=4 has frames 0 to 3, so a key
        // on 4 fails, and outline=17 is over the limit of 16.
        const char* text;
        const char* place;
        const char* message;
    } cases[] = {
        {"pack a\n  prat x null\n", "screen.layout:11", "'prat' is not expected here"},
        {"pack a\n\tpart x null\n", "screen.layout:11", "indent with spaces"},
        {"use nothing\n", "screen.layout:10", "unknown template 'nothing'"},
        {"use looks ok\n", "screen.layout:10", "needs a value for 'cell'"},
        {"use looks ok blue\n", "screen.layout:4", "has no cell 'blue' (in a template used at screen.layout:10)"},
        {"pack a\n  part x cell nomap/red\n", "screen.layout:11", "unknown cell map 'nomap'"},
        {"pack a\n  part x null\n  motion m frames=4\n    key x y 4=1\n", "screen.layout:13",
         "frame 4 is outside motion 'm'"},
        {"pack a\n  part x null\n  motion m frames=4\n    key y x 0=1\n", "screen.layout:13", "has no part 'y'"},
        {"pack a\n  part x null\n  motion m frames=4\n    key x x 0=1\n    key x x 0=2\n", "screen.layout:14",
         "two x keys on frame 0"},
        {"pack a\n  part x text \"open\n", "screen.layout:11", "quote is not closed"},
        {"pack a\n  part x null y={1/0}\n", "screen.layout:11", "division by zero"},
        {"pack a\n  part x instance b/none\n", "screen.layout:11", "plays 'b/none', which is not defined"},
        {"pack a\n  part x text \"hi\"\n", "screen.layout:11", "needs size=N"},
        {"pack a\n  part x null bold\n", "screen.layout:11", "bold is for text parts"},
        {"pack a\n  part x cell kit/red outline=3\n", "screen.layout:11", "outline is for text parts"},
        {"pack a\n  part x text \"hi\" size=20 outline=17\n", "screen.layout:11", "outline is 0 to 16 points"},
        {"pack a\n  part x text \"hi\" size=20 outline=2.5\n", "screen.layout:11", "not a whole number"},
        {"pack a\n  part x text \"hi\" size=20 outline_color=brown\n", "screen.layout:11", "#rrggbb"},
        {"pack a\n  part x null\n  part x cell kit/red\n", "screen.layout:12", "already declared differently"},
        {"pack a\n  motion m frames=2\n  motion m frames=3\n", "screen.layout:12", "already defined differently"},
        {"pack a\n  part x null $y\n", "screen.layout:11", "unknown name '$y'"},
        {"include \"missing.lt\"\n", "screen.layout:10", "cannot find the included file"},
        {"cellmap other kit/none\n", "screen.layout:10", "there is no atlas sheet"},
        {"pack a\n  part x null\n  motion m frames=2\n    key x y 0=1~wobble\n", "screen.layout:13",
         "unknown ease 'wobble'"},
    };
    for (const Case& c : cases) {
        std::string text = std::string(KIT) + c.text;
        try {
            compile(text);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "compiled: " << c.text;
        } catch (const assetc::SourceError& e) {
            std::string place = e.file() + ":" + std::to_string(e.line());
            EXPECT_EQ(place, c.place) << c.text << " -> " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(LayoutTest, IncludesComeOnceFromBesideTheFileOrTheRoot) {
    assetc::writeFile((dir_ / "kit.lt").string(), KIT);
    std::filesystem::create_directories(dir_ / "ui");
    // kit.lt lies in the package root and not in ui, so it has to be found through the root. The
    // repeated include must not bring a second copy of its definitions.
    assetc::writeFile((dir_ / "ui/a.layout").string(), "include \"kit.lt\"\ninclude \"kit.lt\"\nuse looks a red\n");
    assetc::writeFile((dir_ / "ui/b.layout").string(), "include \"kit.lt\"\nuse looks b green\n");
    AnimeProject p = assetc::compileLayoutFolder((dir_ / "ui").string(), dir_.string(), dir_.string());
    // Both files of the folder end up in one project, each with the pack its own use line made.
    EXPECT_TRUE(p.motion("btn_a/looks"));
    EXPECT_TRUE(p.motion("btn_b/looks"));
}

TEST_F(LayoutTest, RendersAnyFrameWithoutPlayingUpToIt) {
    if (!RenderDevice::shared()) GTEST_SKIP() << "no display for a renderer on this machine";
    // The cell map names its texture relative to the package, so this folder must be on the search
    // path for kit/t.png to be found.
    FileUtils::getInstance().addSearchPath(dir_.string(), true);
    auto project = std::make_shared<AnimeProject>(compile(std::string(KIT) + R"(
pack a
  part mover cell kit/red
  part box cell kit/green slice=2 w=16 h=16 x=-30 y=-20
  motion m frames=11 canvas=100x60
    key mover x 0=-40 10=40
    label middle 5
)"));
    assetc::LayoutRenderRequest request;
    request.motion = "a/m";
    // The label stands on frame 5, halfway between the keys on 0 and 10, so the mover's x is -40 +
    // 80 * 5 / 10 = 0.
    request.label = "middle";
    RefPtr<Image> image = assetc::renderLayout(project, "layout_test", request);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->getWidth(), 100);
    // Image rows are counted from the top and layout y from the bottom: in this 60-high picture y
    // = 10 reads row 49.
    auto at = [&](int x, int y) { return image->getPixel(x, image->getHeight() - 1 - y); };
    // At frame 5 the red cell (20 x 10) is centred on the picture's centre.
    EXPECT_EQ(at(50, 30).r, 255);
    // The red cell covers x from 40 to 60, so 41 is just inside its left edge and 38 is clear
    // background.
    EXPECT_EQ(at(41, 30).r, 255);
    EXPECT_EQ(at(38, 30).a, 0);
    // The sliced green cell is stretched to 16 x 16 around (20, 10).
    EXPECT_EQ(at(20, 10).g, 255);
    // The offset (-30, -20) from the centre (50, 30) gives (20, 10), and 16 pixels a side cover x
    // 12 to 28 and y 2 to 18. So (13, 3) lies in the 2-pixel corner slice and (10, 10) outside the
    // cell.
    EXPECT_EQ(at(13, 3).g, 255);
    EXPECT_EQ(at(10, 10).a, 0);

    request.label = "nowhere";
    // An unknown label is refused instead of falling back to some other frame.
    EXPECT_THROW(assetc::renderLayout(project, "layout_test", request), std::runtime_error);
}
