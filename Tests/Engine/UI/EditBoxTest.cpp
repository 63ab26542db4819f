/*
 * Drives an edit box with simulated taps and typed text and checks its text, its editing state and
 * the calls its delegate gets. The fixture puts the box in a running scene on a headless view; a
 * tap gives it the keyboard, and text then reaches it through TextInput, which knows only its
 * current target. The director, the search paths and that target are shared by the whole process,
 * so the fixture resets or restores what it changed. The last test needs no tap: it draws boxes
 * into a texture and looks at the pixels.
 */
#include "Engine/UI/EditBox.h"

#include <gtest/gtest.h>

#include "../Render/RenderTestSupport.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/RenderTexture.h"

using namespace engine;

namespace {

// Keeps the callbacks as strings in order of arrival, so that one comparison checks both their
// sequence and the text they carried.
struct Recorder : EditBoxDelegate {
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox* box) override { calls.push_back("end:" + box->getText()); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
};

// A running scene with one box at (100, 100), 200 x 40, and taps through the real dispatcher.
class EditBoxTest : public testing::Test {
protected:
    void SetUp() override {
        // Saved before the font folder replaces them, since later tests in the process use the
        // same FileUtils instance.
        saved_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({enginetest::gameFontFolder()});
        Director* director = Director::getInstance();
        // The frame and the design are the same size, so tap coordinates need no scaling.
        director->setView(std::make_unique<HeadlessView>(Size(400, 300)));
        director->getView()->setDesignResolutionSize(400, 300, ResolutionPolicy::ShowAll);
        scene_ = Scene::create();
        box_ = EditBox::create(Size(200, 40));
        box_->setPosition(100, 100);
        box_->setFontSize(24);
        box_->setDelegate(&recorder_);
        scene_->addChild(box_);
        director->runWithScene(scene_);
        director->stepFrame(1.f / 60, false);
    }
    void TearDown() override {
        // The box was given a plain pointer to recorder_, which is a fixture member and so still
        // alive during the reset.
        Director::getInstance()->reset();
        FileUtils::getInstance().setSearchPaths(saved_);
    }
    void tap(float x, float y) {
        View* view = Director::getInstance()->getView();
        view->touchBeganAt(0, Vec2(x, y));
        view->touchEndedAt(0, Vec2(x, y));
    }

    std::vector<std::string> saved_;
    Scene* scene_ = nullptr;
    EditBox* box_ = nullptr;
    Recorder recorder_;
};

}  // namespace

TEST_F(EditBoxTest, TapFocusesTypingChangesReturnEnds) {
    tap(100, 100);
    ASSERT_TRUE(box_->isEditing());
    EXPECT_EQ(TextInput::getTarget(), box_);
    TextInput::insertText("ab");
    TextInput::insertText("\u9ede");
    // Has to take off a whole character: the last one is three bytes in UTF-8, and the text must
    // come back as "ab".
    TextInput::deleteBackward();
    TextInput::confirm();
    EXPECT_FALSE(box_->isEditing());
    EXPECT_EQ(TextInput::getTarget(), nullptr);
    std::vector<std::string> expected = {"begin", "changed:ab", "changed:ab\u9ede", "changed:ab", "return", "end:ab"};
    EXPECT_EQ(recorder_.calls, expected);

    // A tap elsewhere ends the editing too; typing then goes nowhere.
    tap(100, 100);
    tap(350, 250);
    EXPECT_FALSE(box_->isEditing());
    TextInput::insertText("zz");
    EXPECT_EQ(box_->getText(), "ab");
}

TEST_F(EditBoxTest, LimitsModesFlagsAndReadOnly) {
    struct Case {
        EditBoxInputMode mode;
        EditBoxInputFlag flag;
        int maxLength;
        const char* typed;
        const char* kept;
    };
    // The first row drops the dash, raises the letters and stops at six characters, ABC123. The
    // third drops the line break and counts characters rather than bytes: two ideographs and x
    // make three, though they take seven bytes. A maxLength of 0 sets no limit.
    const Case cases[] = {
        {EditBoxInputMode::ASCII, EditBoxInputFlag::INITIAL_CAPS_ALL_CHARACTERS, 6, "ab-c1234xyz", "ABC123"},
        {EditBoxInputMode::NUMERIC, EditBoxInputFlag::SENSITIVE, 0, "1a2 b3", "123"},
        {EditBoxInputMode::SINGLE_LINE, EditBoxInputFlag::SENSITIVE, 3, "\u9ede\u6578\nxyz", "\u9ede\u6578x"},
        {EditBoxInputMode::ANY, EditBoxInputFlag::LOWERCASE_ALL_CHARACTERS, 0, "AbC", "abc"},
    };
    for (const Case& c : cases) {
        box_->setText("");
        box_->setInputMode(c.mode);
        box_->setInputFlag(c.flag);
        box_->setMaxLength(c.maxLength);
        tap(100, 100);
        for (const char* p = c.typed; *p;) {  // one key at a time, as the window sends them
            // Tells only one-byte and three-byte characters apart, which covers the table above; a
            // typed string with two-byte or four-byte characters would be cut in the wrong places.
            size_t n = (static_cast<unsigned char>(*p) >= 0xE0) ? 3 : 1;
            TextInput::insertText(std::string(p, n));
            p += n;
        }
        EXPECT_EQ(box_->getText(), c.kept) << c.typed;
        box_->closeKeyboard();
    }

    box_->setEnabled(false);
    // The cases above have filled the list, so it is emptied to show that a disabled box does not
    // even report "begin".
    recorder_.calls.clear();
    tap(100, 100);
    EXPECT_FALSE(box_->isEditing());
    EXPECT_TRUE(recorder_.calls.empty());
}

TEST_F(EditBoxTest, CompositionShowsUntilCommittedAndLeavingTheScreenReleasesTheKeyboard) {
    tap(100, 100);
    TextInput::setComposition("zh");
    EXPECT_EQ(box_->getComposition(), "zh");
    EXPECT_EQ(box_->getText(), "");
    TextInput::insertText("\u4e2d");
    EXPECT_EQ(box_->getComposition(), "");
    EXPECT_EQ(box_->getText(), "\u4e2d");

    // Holds a reference across the removal, so that the box can still be asked for its state
    // afterwards.
    RefPtr<EditBox> kept(box_);
    box_->removeFromParent();
    EXPECT_EQ(TextInput::getTarget(), nullptr);
    EXPECT_FALSE(kept->isEditing());
}

// A box of no width, as the game makes for names, shows all of its text; a box with a width clips to it.
TEST_F(EditBoxTest, ABoxOfNoWidthShowsItsWholeText) {
    // Gives the rightmost column with a bright pixel, or -1 when there is none. White text on a
    // black ground lets the red channel alone mark the letters, and as x only grows, the last hit
    // is the rightmost.
    auto litColumns = [](float width) {
        RefPtr<EditBox> box(EditBox::create(Size(width, 40)));
        box->setAnchorPoint(Vec2(0, 0));
        box->setPosition(10, 10);
        box->setFontSize(24);
        box->setFontColor(Color3B(255, 255, 255));
        box->setText("MMMMMM");
        RefPtr<RenderTexture> target = RenderTexture::create(240, 60);
        target->setClearColor(Color4B(0, 0, 0, 255));
        EXPECT_TRUE(target->render(box.get()));
        RefPtr<Image> image(target->newImage());
        int lastLit = -1;
        for (int x = 0; x < image->getWidth(); ++x)
            for (int y = 0; y < image->getHeight(); ++y)
                if (enginetest::pixelAt(*image, x, y).r > 100) lastLit = x;
        return lastLit;
    };
    EXPECT_GT(litColumns(0), 100) << "six letters at 24 reach well past 100";
    EXPECT_LE(litColumns(40), 50) << "a 40-wide box at 10 ends at 50";
}
