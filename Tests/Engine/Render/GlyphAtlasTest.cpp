#include "Engine/Render/GlyphAtlas.h"

#include "RenderTestSupport.h"

using namespace engine;

namespace {

FontStyle gameFont(int size) {
    FontStyle style;
    style.path = enginetest::gameFontFolder() + "fonts/FangZheng.otf";
    style.size = size;
    return style;
}

}  // namespace

TEST(GlyphAtlas, RendersEachLetterOnceAndRingsItWithItsOutline) {
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    FontStyle style = gameFont(30);
    ASSERT_TRUE(atlas.hasFont(style));
    const Glyph* plain = atlas.getGlyph(style, U'A');
    ASSERT_TRUE(plain && plain->page);
    EXPECT_EQ(atlas.getGlyph(style, U'A'), plain) << "cached";
    EXPECT_GT(plain->advance, 10);
    EXPECT_GT(plain->rect.size.height, 15);
    const Glyph* ringed = atlas.getGlyph(style, U'A', 3);
    ASSERT_TRUE(ringed && ringed->page);
    EXPECT_NEAR(ringed->rect.size.width, plain->rect.size.width + 6, 2);
    EXPECT_NEAR(ringed->offset.x, plain->offset.x - 3, 1);

    const Glyph* han = atlas.getGlyph(style, U'\u9ede');  // a traditional character
    ASSERT_TRUE(han && han->page);
    EXPECT_NEAR(han->advance, 30, 1) << "full width";
    const Glyph* blank = atlas.getGlyph(style, U' ');
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->page, nullptr);
    EXPECT_GT(blank->advance, 0);

    FontMetrics metrics = atlas.getMetrics(style);
    EXPECT_GT(metrics.lineSkip, 30);
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_LT(metrics.descent, 0);
}

TEST(GlyphAtlas, AMissingFontGivesNoLettersAndOneLogLine) {
    FontStyle style = gameFont(20);
    style.path = "/nonexistent/font.otf";
    enginetest::LogCapture logs;
    EXPECT_FALSE(GlyphAtlas::getInstance().hasFont(style));
    EXPECT_EQ(GlyphAtlas::getInstance().getGlyph(style, U'A'), nullptr);
    EXPECT_EQ(logs.lines.size(), 1u);
}
