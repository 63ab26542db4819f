// The look check over small drawn screens: letters are drawn as bars of their fill, so that each fixture shows
// the one fault it is about.
#include "Tools/drive/LookCheck.h"

#include <gtest/gtest.h>

#include "Engine/Base/Ref.h"

using namespace engine;
using drive::look::Finding;
using drive::look::Screen;
using drive::look::Text;

namespace {

constexpr int W = 200, H = 120;
const Color3B CREAM{255, 244, 214}, BROWN{107, 83, 63}, WHITE{255, 255, 255}, LIGHT_GREEN{120, 200, 90},
    DARK{90, 58, 42};

class Canvas {
public:
    explicit Canvas(Color3B back) : image_(Image::createBlank(W, H, Color4B(back))) {}
    // Screen points, y up, as the check reads them.
    void fill(const Rect& r, Color3B color) {
        for (int y = int(r.getMinY()); y < int(r.getMaxY()); ++y)
            for (int x = int(r.getMinX()); x < int(r.getMaxX()); ++x) image_->setPixel(x, H - 1 - y, Color4B(color));
    }
    // Upright strokes three pixels wide with gaps, like letters, over `ink`; with a ring, each stroke sits in
    // an outline `ring` pixels wide.
    void letters(const Rect& ink, Color3B color, int ring = 0, Color3B ringColor = DARK) {
        for (float x = ink.getMinX() + float(ring); x + 3 <= ink.getMaxX() - float(ring); x += 10) {
            Rect stroke(x, ink.getMinY() + float(ring), 3, ink.size.height - 2 * float(ring));
            if (ring) {
                fill(Rect(stroke.getMinX() - float(ring), stroke.getMinY() - float(ring),
                          stroke.size.width + 2 * float(ring), stroke.size.height + 2 * float(ring)),
                     ringColor);
            }
            fill(stroke, color);
        }
    }
    const Image& image() const { return *image_; }

private:
    RefPtr<Image> image_;
};

Text text(const std::string& s, Rect ink, Color3B fill, uintptr_t id) {
    Text t;
    t.text = s;
    t.ink = ink;
    t.fill = fill;
    t.sizePx = 24;
    t.lineage = {id, 1};
    return t;
}

Text onPlate(Text t, Rect plate) {
    t.hasPlate = true;
    t.plate = plate;
    t.plateName = "panel";
    return t;
}

std::vector<std::string> kinds(const std::vector<Finding>& found) {
    std::vector<std::string> out;
    for (const Finding& f : found) out.push_back(f.kind + " " + f.subject);
    return out;
}

Screen screenOf(std::vector<Text> texts) {
    Screen s;
    s.visible = Rect(0, 0, W, H);
    s.texts = std::move(texts);
    return s;
}

}  // namespace

TEST(LookCheckTest, ContrastFollowsRelativeLuminance) {
    EXPECT_NEAR(drive::look::contrastRatio(WHITE, Color3B(0, 0, 0)), 21.0, 1e-9);
    EXPECT_NEAR(drive::look::contrastRatio(Color3B(118, 118, 118), WHITE), 4.54, 0.01);
    EXPECT_NEAR(drive::look::contrastRatio(BROWN, CREAM), drive::look::contrastRatio(CREAM, BROWN), 1e-12);
    EXPECT_NEAR(drive::look::contrastRatio(LIGHT_GREEN, LIGHT_GREEN), 1.0, 1e-12);
}

TEST(LookCheckTest, ATextOnItsPlateReadsCleanAndOneStickingOutIsFound) {
    Canvas canvas(CREAM);
    const Rect plate(20, 20, 120, 60);
    canvas.letters(Rect(30, 40, 60, 20), BROWN);
    canvas.letters(Rect(110, 60, 50, 20), BROWN);
    Screen s = screenOf({onPlate(text("在盤上", Rect(30, 40, 60, 20), BROWN, 10), plate),
                         onPlate(text("出界了", Rect(110, 60, 50, 20), BROWN, 11), plate)});
    EXPECT_EQ(kinds(drive::look::checkScreen(s, canvas.image())), std::vector<std::string>{"outside 出界了"});

    // Without a plate the screen holds the text; past its edge is outside too.
    Screen off = screenOf({text("邊上", Rect(170, 10, 40, 20), BROWN, 12)});
    canvas.letters(Rect(170, 10, 30, 20), BROWN);
    EXPECT_EQ(kinds(drive::look::checkScreen(off, canvas.image())), std::vector<std::string>{"outside 邊上"});
}

TEST(LookCheckTest, TextsCutByTheirBoundsAreClipped) {
    Canvas canvas(CREAM);
    canvas.letters(Rect(10, 10, 80, 20), BROWN);
    Text t = text("很長的一句話", Rect(10, 10, 80, 20), BROWN, 10);
    t.bounded = true;
    t.bounds = Rect(10, 10, 60, 20);
    t.boundsName = "its label's box";
    EXPECT_EQ(kinds(drive::look::checkScreen(screenOf({t}), canvas.image())),
              std::vector<std::string>{"clipped 很長的一句話"});
    t.bounds = Rect(5, 5, 100, 30);
    EXPECT_TRUE(drive::look::checkScreen(screenOf({t}), canvas.image()).empty());
}

TEST(LookCheckTest, OverlapsAreFoundUnlessOneStandsInsideTheOther) {
    Canvas canvas(CREAM);
    canvas.letters(Rect(20, 20, 60, 20), BROWN);
    canvas.letters(Rect(50, 30, 60, 20), BROWN);
    Text a = text("金幣", Rect(20, 20, 60, 20), BROWN, 10), b = text("數量", Rect(50, 30, 60, 20), BROWN, 11);
    drive::look::Button button{"btn_ok", Rect(100, 40, 60, 40), {20, 1}};
    Screen s = screenOf({a, b});
    s.buttons = {button};
    EXPECT_EQ(kinds(drive::look::checkScreen(s, canvas.image())),
              (std::vector<std::string>{"overlap 金幣 | 數量", "overlap 數量 | [btn_ok]"}));

    // A caption laid on its button, and a text inside another, may cover it.
    b.lineage = {11, 20, 1};
    a.lineage = {10, 11, 20, 1};
    s = screenOf({a, b});
    s.buttons = {button};
    EXPECT_TRUE(drive::look::checkScreen(s, canvas.image()).empty());

    // Edges that only touch are no overlap.
    Screen touching =
        screenOf({text("左", Rect(20, 20, 30, 20), BROWN, 10), text("右", Rect(49, 20, 30, 20), BROWN, 11)});
    EXPECT_TRUE(drive::look::checkScreen(touching, canvas.image()).empty());
}

TEST(LookCheckTest, ContrastIsMeasuredAgainstWhatIsDrawnNextToTheLetters) {
    struct Case {
        const char* what;
        Color3B back, fill;
        int ring;
        bool bold;
        float size;
        bool found;
    };
    const Case cases[] = {
        {"brown on cream", CREAM, BROWN, 0, false, 24, false},
        {"white on light green", LIGHT_GREEN, WHITE, 0, false, 36, true},
        {"white on light green, bold and large, still under 3:1", LIGHT_GREEN, WHITE, 0, true, 36, true},
        {"white in a dark outline on light green", LIGHT_GREEN, WHITE, 3, true, 36, false},
        {"white on its own colour", WHITE, WHITE, 0, false, 24, true},
        // 3.5:1: enough for bold letters over 24 px, not for others.
        {"grey-blue, bold over 24 px", Color3B(110, 140, 180), WHITE, 0, true, 30, false},
        {"grey-blue, bold at 24 px", Color3B(110, 140, 180), WHITE, 0, true, 24, true},
        {"grey-blue, regular", Color3B(110, 140, 180), WHITE, 0, false, 30, true},
    };
    for (const Case& c : cases) {
        Canvas canvas(c.back);
        const Rect ink(30, 40, 80, 24);
        canvas.letters(ink, c.fill, c.ring);
        Text t = onPlate(text("文字", ink, c.fill, 10), Rect(0, 0, W, H));
        t.bold = c.bold;
        t.sizePx = c.size;
        std::vector<Finding> found = drive::look::checkScreen(screenOf({t}), canvas.image());
        EXPECT_EQ(kinds(found), c.found ? std::vector<std::string>{"contrast 文字"} : std::vector<std::string>{})
            << c.what << " measures " << drive::look::measuredContrast(t, canvas.image());
    }
}

TEST(LookCheckTest, ACoveredTextTakesNoPartInContrastOrOverlaps) {
    Canvas canvas(CREAM);
    // Drawn over by a panel of another colour: none of its fill shows.
    canvas.fill(Rect(10, 10, 120, 60), DARK);
    canvas.letters(Rect(60, 30, 40, 20), WHITE);
    Screen s =
        screenOf({text("被蓋住", Rect(20, 20, 60, 20), BROWN, 10), text("上面", Rect(60, 30, 40, 20), WHITE, 11)});
    EXPECT_LT(drive::look::measuredContrast(s.texts[0], canvas.image()), 0);
    EXPECT_TRUE(drive::look::checkScreen(s, canvas.image()).empty());
}

TEST(LookCheckTest, RawKeysAndLatinWordsAreFoundOnChineseScreens) {
    struct Case {
        std::string text;
        std::vector<std::string> parts;
        std::string found;
    };
    const Case cases[] = {
        {"LS_MSG_DATA_LINK", {}, "key"},
        {"ui_btn_ok", {}, "key"},
        {"caption", {"caption", "face"}, "key"},
        {"START", {}, "latin"},
        {"START 3", {}, "latin"},
        {"A", {}, "latin"},
        // Terms written in Latin letters as they stand, and codes.
        {"好友 ID", {}, ""},
        {"建議在 Wi-Fi 環境下", {}, ""},
        {"K2JW8Z", {}, ""},
        {"Lv 3", {}, ""},
        {"x1.5", {}, ""},
        {"1,200", {}, ""},
        {"確定", {"caption"}, ""},
        {"_", {}, ""},
    };
    for (const Case& c : cases) {
        Canvas canvas(CREAM);
        canvas.letters(Rect(10, 10, 60, 20), BROWN);
        canvas.letters(Rect(100, 80, 60, 20), BROWN);
        Text t = onPlate(text(c.text, Rect(10, 10, 60, 20), BROWN, 10), Rect(0, 0, W, H));
        t.partNames = c.parts;
        Text chinese = onPlate(text("關卡", Rect(100, 80, 60, 20), BROWN, 11), Rect(0, 0, W, H));
        std::vector<std::string> got = kinds(drive::look::checkScreen(screenOf({t, chinese}), canvas.image()));
        EXPECT_EQ(got, c.found.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.found + " " + c.text})
            << c.text;
        // Without a Chinese text on the screen, Latin is what the screen is written in.
        EXPECT_TRUE(drive::look::checkScreen(screenOf({t}), canvas.image()).empty()) << c.text;
    }
}

TEST(LookCheckTest, LettersUnderSeventeenPointsAreFoundAtEveryScreenWidth) {
    struct Case {
        const char* what;
        float size, pixelsPerPoint;
        int ring;
        bool found;
    };
    const Case cases[] = {
        {"a caption at 17 points", 17, 1, 0, false},
        {"a caption at 15 points", 15, 1, 0, true},
        // A dark outline lifts the contrast but not the size.
        {"an outlined caption at 15 points", 15, 1, 2, true},
        // On a screen 1080 wide a point is 1.44 pixels: 23 pixels there are 16 points, 25 over 17.
        {"23 pixels on a wide screen", 23, 1.44f, 0, true},
        {"25 pixels on a wide screen", 25, 1.44f, 0, false},
    };
    for (const Case& c : cases) {
        Canvas canvas(CREAM);
        const Rect ink(30, 40, 80, 24);
        canvas.letters(ink, BROWN, c.ring);
        Text t = onPlate(text("謝謝", ink, BROWN, 10), Rect(0, 0, W, H));
        t.sizePx = c.size;
        Screen s = screenOf({t});
        s.pixelsPerPoint = c.pixelsPerPoint;
        EXPECT_EQ(kinds(drive::look::checkScreen(s, canvas.image())),
                  c.found ? std::vector<std::string>{"small 謝謝"} : std::vector<std::string>{})
            << c.what;
    }
    // A text out of sight is not read for its size.
    Canvas covered(DARK);
    Text hidden = onPlate(text("謝謝", Rect(30, 40, 80, 24), BROWN, 10), Rect(0, 0, W, H));
    hidden.sizePx = 12;
    EXPECT_TRUE(drive::look::checkScreen(screenOf({hidden}), covered.image()).empty());
}

TEST(LookCheckTest, TheLargeTextContrastIsReadInPointsOnWideScreens) {
    // 3.5:1 is enough for bold letters over 24 points: 30 pixels are that on a 750-wide screen, not on a
    // 1080-wide one, where they are under 21 points.
    Canvas canvas(Color3B(110, 140, 180));
    const Rect ink(30, 40, 80, 24);
    canvas.letters(ink, WHITE);
    Text t = onPlate(text("標題", ink, WHITE, 10), Rect(0, 0, W, H));
    t.bold = true;
    t.sizePx = 30;
    Screen s = screenOf({t});
    EXPECT_TRUE(drive::look::checkScreen(s, canvas.image()).empty());
    s.pixelsPerPoint = 1.44f;
    t.sizePx = 30;
    EXPECT_EQ(kinds(drive::look::checkScreen(s, canvas.image())), std::vector<std::string>{"contrast 標題"});
    s.texts[0].sizePx = 36;
    EXPECT_TRUE(drive::look::checkScreen(s, canvas.image()).empty());
}
