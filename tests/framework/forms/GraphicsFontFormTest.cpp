// The text-image generator: the colour test, the stair-step search, the
// conversion of the code colours, and a whole run from the queued text to
// the written image and hash file, read back by GraphicsFont.

#include "framework/forms/GraphicsFontForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/PackagedAssets.h"
#include "engine/device/DataFolders.h"
#include "engine/host/Engine.h"
#include "framework/app/Dialog.h"
#include "framework/graphics/GraphicsFont.h"
#include "framework/graphics/Image.h"
#include "framework/runtime/math/Graph.h"
#include "tests/framework/forms/ScreenFixture.h"

namespace formstest {
namespace {

using Pixels = GraphicsFontForm::Pixels;

// Checks the text-image generator from two sides: its pixel functions on small hand-made captures,
// and the whole screen driven frame by frame. In a whole run, Create queues a text, one frame
// opens the form, the next asks for a screenshot, presenting writes that screenshot, and a further
// frame converts and deletes it. Calls to Frame and Show therefore have to alternate in that
// order. The fixture points the project data and the packaged assets at one temporary folder, so
// the image just written can be looked up again.
const engine::Color kBack{0, 0, 1, 1};
// Red is the code for the body of the text. Convert replaces it with the fill colours and takes
// the alpha from the amount of red.
const engine::Color kFill{1, 0, 0, 1};

// A W by H capture of background with the given pixels set.
struct Capture {
  int32_t width, height;
  Pixels pixels;
  Capture(int32_t w, int32_t h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), kBack) {}
  // Pixels lie row by row, so in a capture 4 wide the pixel (2, 2) has index 2 * 4 + 2 = 10. The
  // position must lie inside the capture, as the index is not checked.
  void Set(int32_t x, int32_t y, const engine::Color& c) { pixels[static_cast<size_t>(y * width + x)] = c; }
};

// Reads a block of one by one pixel and returns its single element by value, so the result does
// not depend on the array.
engine::Color PixelOf(Image& image, int32_t x, int32_t y) {
  return image.GetPixels(x, y, 1, 1, Array<engine::Color>(), 0)[0];
}

// Keeps title, text and size fixed, so that only the colours differ between cases. The default
// shadow has alpha 0 and adds no rows to the image, and the default outline list is empty.
GraphicsFont::Data Fill(std::vector<engine::Color> fills, IntArray easing = IntArray(),
                        engine::Color shadow = {0, 0, 0, 0}, std::vector<engine::Color> outlines = {}) {
  return GraphicsFont::Data(u"t", u"t", 12, 0, std::move(fills), easing, shadow, std::move(outlines));
}

TEST(GraphicsFontFormPixels, PixelsAreAlikeWhenEachChannelIsWithinTheLimit) {
  struct Case {
    engine::Color a, b;
    int32_t max;
    bool alike;
  };
  // The limit counts in steps of 1/255 and is exclusive: a difference of 49 passes a limit of 50,
  // a difference of 50 does not. The first row also differs in alpha by the full range and is
  // still alike, so alpha takes no part. In the last row 0.5 is about 127 steps, over the limit of
  // 100.
  const Case cases[] = {
      {{0, 0, 0, 1}, {49.0f / 255, 0, 0, 0}, 50, true},
      {{0, 0, 0, 1}, {50.0f / 255, 0, 0, 1}, 50, false},
      {{0, 0, 0, 1}, {0, 0, 60.0f / 255, 1}, 100, true},
      {{1, 1, 1, 1}, {1, 0.5f, 1, 1}, 100, false},
  };
  for (const Case& c : cases) EXPECT_EQ(GraphicsFontForm::CheckPixel(c.a, c.b, c.max), c.alike) << c.max;
}

TEST(GraphicsFontFormPixels, OnlyRepeatedStairStepsAreMarked) {
  const engine::Color a{1, 0, 0, 1}, b{0, 0, 1, 1};
  Pixels plain(12, a);
  std::vector<bool> none;
  GraphicsFontForm::AntiAliasing(plain, none);
  EXPECT_EQ(std::count(none.begin(), none.end(), true), 0) << "a flat line has no steps";

  // Twelve pixels with the pattern a, a, b repeated four times, which gives a period of 3.
  Pixels steps;
  for (int i = 0; i < 4; ++i) steps.insert(steps.end(), {a, a, b});
  std::vector<bool> marks;
  GraphicsFontForm::AntiAliasing(steps, marks);
  // The vector goes in empty and has to come back with one mark per pixel; the indexing below
  // relies on that.
  ASSERT_EQ(marks.size(), steps.size());
  EXPECT_FALSE(marks[0]) << "the first period only sets the pattern";
  EXPECT_FALSE(marks[1]);
  // Indices 3 to 8 are the second and third periods. Index 2 and the last period, 9 to 11, are
  // left open here.
  for (int i = 3; i <= 8; ++i) EXPECT_TRUE(marks[static_cast<size_t>(i)]) << i;
}

TEST(GraphicsFontFormPixels, TheCodeColoursBecomeTheTextsColours) {
  testsupport::TestApplication app;
  // Rows 1 to 4 of column 1 are the body; (2, 2) is half covered.
  Capture cap(4, 8);
  for (int32_t y = 1; y <= 4; ++y) cap.Set(1, y, kFill);
  // Halfway between the red fill and the blue background, as the smoothed edge of a glyph would
  // be.
  cap.Set(2, 2, {0.5f, 0, 0.5f, 1});
  const engine::Color top{1, 1, 0, 1}, mid{0, 1, 0, 1}, low{0, 0, 1, 1};

  const auto flat = GraphicsFontForm::Convert(Fill({top}), cap.pixels, cap.width, cap.height);
  ASSERT_NE(flat, nullptr);
  // The visible pixels lie in columns 1 and 2 and rows 1 to 4, so the result is 2 by 4 and every
  // position shifts by one: capture (2, 2) is read as (1, 1) below.
  EXPECT_EQ(flat->GetWidth(), 2) << "trimmed to the visible columns";
  EXPECT_EQ(flat->GetHeight(), 4);
  for (int32_t y = 0; y < 4; ++y) {
    const engine::Color c = PixelOf(*flat, 0, y);
    EXPECT_EQ(c.g, 1.0f) << "one fill colour is flat, row " << y;
    EXPECT_EQ(c.a, 1.0f);
  }
  // The tolerance of 1/255 allows one step of an 8-bit channel.
  EXPECT_NEAR(PixelOf(*flat, 1, 1).a, 0.5f, 1.0f / 255) << "a fill pixel keeps its red coverage as alpha";

  const auto three = GraphicsFontForm::Convert(Fill({top, mid, low}, IntArray{60}), cap.pixels, cap.width, cap.height);
  ASSERT_NE(three, nullptr);
  // h = 4, upper part 2 rows: row 1 of the body is frame 1 of 2 from top
  // to mid; row 3 is frame 1 of 2 from mid to low, with the same easing.
  EXPECT_NEAR(PixelOf(*three, 0, 1).r, Graph::Easing(1.0f, 0.0f, 2.0f, 1.0f, 60.0f), 1.0f / 255);
  // Blue is 0 in mid and 1 in low, so the ends are swapped against the red check above, while
  // frame, length and easing stay the same.
  EXPECT_NEAR(PixelOf(*three, 0, 3).b, Graph::Easing(0.0f, 1.0f, 2.0f, 1.0f, 60.0f), 1.0f / 255);
  EXPECT_EQ(PixelOf(*three, 0, 0).r, 1.0f) << "the first row is the first colour";

  const engine::Color shade{0.2f, 0.2f, 0.2f, 1};
  const auto shadowed = GraphicsFontForm::Convert(Fill({top}, IntArray(), shade), cap.pixels, cap.width, cap.height);
  ASSERT_NE(shadowed, nullptr);
  // The body covers capture rows 1 to 4 and the shadow adds rows 5 and 6, hence 6 rows after
  // trimming. Row 5 of the image is capture row 6, where only shadow is left.
  EXPECT_EQ(shadowed->GetHeight(), 6) << "the shadow reaches two rows below the body";
  const engine::Color below = PixelOf(*shadowed, 0, 5);
  EXPECT_NEAR(below.r, 0.2f, 1.0f / 255);
  EXPECT_EQ(below.a, 1.0f);
  EXPECT_EQ(PixelOf(*shadowed, 0, 0).g, 1.0f) << "the text covers its own shadow";

  const Capture empty(4, 4);
  // With no visible pixel there is no area to trim to, so callers must expect null instead of an
  // empty image.
  EXPECT_EQ(GraphicsFontForm::Convert(Fill({top}), empty.pixels, 4, 4), nullptr) << "nothing visible";
}

TEST(GraphicsFontFormPixels, OutlinesTakeTheBlackAndWhiteCodes) {
  testsupport::TestApplication app;
  Capture cap(3, 3);
  cap.Set(0, 1, {0, 0, 0, 1});  // outer outline
  cap.Set(1, 1, kFill);
  cap.Set(2, 1, {1, 1, 1, 1});  // inner outline
  const engine::Color outer{0, 0, 1, 1}, inner{0, 1, 0, 1};
  // The order of the outline list matters: the first colour replaces black, the second replaces
  // white.
  const auto image = GraphicsFontForm::Convert(Fill({kFill}, IntArray(), {0, 0, 0, 0}, {outer, inner}), cap.pixels,
                                               3, 3);
  ASSERT_NE(image, nullptr);
  // Outline pixels count as visible, so no column is trimmed. The rows above and below are
  // background and fall away, which is why the checks read row 0.
  ASSERT_EQ(image->GetWidth(), 3);
  EXPECT_EQ(PixelOf(*image, 0, 0).b, 1.0f) << "black is the outer outline";
  EXPECT_EQ(PixelOf(*image, 1, 0).r, 1.0f) << "red is the fill";
  EXPECT_EQ(PixelOf(*image, 2, 0).g, 1.0f) << "white is the inner outline";
}

class GraphicsFontFormTest : public ScreenFixture {
 protected:
  void SetUp() override {
    engine::DataFolders::SetProjectDataPath(world_.temp_.Path());
    // The old root must be read before the next statement replaces it; TearDown puts it back.
    savedRoot_ = engine::PackagedAssets::GetRoot();
    // The packaged files are the ones the generator writes.
    engine::PackagedAssets::SetRoot(world_.temp_.Path() / "Resources");
    savedEditor_ = Config::OMBRA_EDITOR.load();
    Config::OMBRA_EDITOR = true;
    GraphicsFont::ResetForTest();
  }
  // Root, data folder and editor flag are shared by the whole process, so they are put back here
  // for the tests that follow.
  void TearDown() override {
    GraphicsFont::ResetForTest();
    Config::OMBRA_EDITOR = savedEditor_;
    engine::PackagedAssets::SetRoot(savedRoot_);
    engine::DataFolders::ResetForTest();
  }
  // Paints the stack, keeps the PNG and presents the frame (which serves
  // the screenshot requests).
  std::filesystem::path Show(const std::string& name) {
    const auto path = Render(name);
    const auto& screen = engine::RenderDevice::Instance().GetScreen();
    // The view points at the screen's own pixels, four bytes each, so a row takes width * 4 bytes.
    // Painting alone would leave a requested screenshot unserved.
    engine::Engine::Present(engine::FrameView{screen->GetWidth(), screen->GetHeight(), screen->GetWidth() * 4,
                                              reinterpret_cast<const uint8_t*>(screen->Data()), true});
    return path;
  }
  // A file that cannot be opened gives an empty string, so a missing file shows up as a failed
  // comparison and not as an exception.
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path savedRoot_;
  bool savedEditor_ = false;
};

TEST_F(GraphicsFontFormTest, AQueuedTextIsDrawnCapturedConvertedAndWrittenWithItsHash) {
  GuiDialogs dialogs(true);
  const auto data = std::make_shared<GraphicsFont::Data>(
      u"title", u"テスト", 24, 1, std::vector<engine::Color>{{1, 1, 0.3f, 1}, {1, 0.5f, 0, 1}}, IntArray{50},
      engine::Color{0, 0, 0, 0.8f}, std::vector<engine::Color>{{0.2f, 0.1f, 0, 1}, {1, 1, 1, 1}});
  GraphicsFont::Create(data, false);
  ASSERT_EQ(GraphicsFont::GetTaskList().size(), 1u);
  Frame();
  // The test never pushes this form: the queued text alone brings it up during the frame before.
  auto form = std::dynamic_pointer_cast<GraphicsFontForm>(fm_.GetTopForm());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetFrame(), 1);
  Show("graphics_font_form");
  const auto& rect = form->GetCaptureRect();
  EXPECT_EQ(rect.X, 10);
  EXPECT_EQ(rect.Height, 24 + 20) << "the used size and the margins";
  EXPECT_GT(rect.Width, 21 + 1);
  Frame();  // asks for the screenshot of the next presented frame
  Show("graphics_font_form_capture");
  // Has to be checked before the next frame, which converts the screenshot and deletes it.
  ASSERT_TRUE(std::filesystem::exists(GraphicsFontForm::TempPath()));
  Frame();  // processes it
  EXPECT_TRUE(GraphicsFont::GetTaskList().empty());
  EXPECT_FALSE(std::filesystem::exists(GraphicsFontForm::TempPath())) << "the screenshot is deleted";
  const auto folder = GraphicsFontForm::OutputFolder();
  ASSERT_TRUE(std::filesystem::exists(folder / "title.png"));
  // The hash file holds the hash code as plain decimal text. Search is given the same number
  // further down to tell whether the image is up to date.
  EXPECT_EQ(ReadText(folder / "title_hash.txt"), std::to_string(data->GetHashCode()));
  ASSERT_NE(data->GetImage(), nullptr);
  EXPECT_GT(data->GetImage()->GetWidth(), 40);
  ASSERT_NE(Dialog::Current(), nullptr);
  EXPECT_EQ(Dialog::Current()->GetText(), String(u"グラフィックフォントを作成しました"));
  EXPECT_EQ(Dialog::Current()->GetTitle(), String(u"OK"));

  // The written image is found, up to date, and drawn on a screen.
  const int32_t width = data->GetImage()->GetWidth();
  // Forgets the state of the run first, so that the lookup has to work from what was written.
  GraphicsFont::ResetForTest();
  const auto found = GraphicsFont::Search(u"title", data->GetHashCode());
  ASSERT_NE(found, nullptr);
  ASSERT_NE(found->GetImage(), nullptr);
  EXPECT_EQ(found->GetImage()->GetWidth(), width);
  // The same call queued one task at the start. Now the hash matches the written one and the queue
  // stays empty.
  GraphicsFont::Create(data, false);
  EXPECT_TRUE(GraphicsFont::GetTaskList().empty()) << "nothing to do for an up-to-date text";

  engine::RenderDevice::Instance().Clear(true, true, {0.3f, 0.4f, 0.6f, 1}, true);
  Graphics::InitGUIGroup();
  Canvas& canvas = Canvas::GetInstance();
  Graphics* g = canvas.BeginPaint();
  ASSERT_NE(g, nullptr);
  // At 200 percent the 480 by 270 rectangle covers 960 by 540 pixels, and the text centred at
  // (240, 135) lands on pixel (480, 270).
  g->Scale(200);
  g->FillRect(0, 0, 480, 270, static_cast<int32_t>(0xFF4060A0u));
  EXPECT_TRUE(GraphicsFont::Draw(*g, u"title", 240, 135, -1, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE));
  canvas.EndPaint();
  Graphics::EndGUIGroup();
  const auto& screen = engine::RenderDevice::Instance().GetScreen();
  // If the variable is set, the picture is kept in that folder for viewing; otherwise it goes to
  // the temporary one.
  const char* keep = std::getenv("SKYBASE_SCREEN_PNG_DIR");
  const std::filesystem::path dir = keep ? std::filesystem::path(keep) : world_.temp_.Path();
  engine::WritePng((dir / "graphics_font_drawn.png").string(),
                   engine::FrameView{screen->GetWidth(), screen->GetHeight(), screen->GetWidth() * 4,
                                     reinterpret_cast<const uint8_t*>(screen->Data()), true});
  // Row 270, column 480 is the scaled centre. It must differ from the background 4060A0 in at
  // least one channel.
  const auto centre = screen->Data()[static_cast<size_t>(270) * static_cast<size_t>(screen->GetWidth()) + 480];
  EXPECT_FALSE(centre.r == 0x40 && centre.g == 0x60 && centre.b == 0xA0) << "the text covers the centre";
}

TEST_F(GraphicsFontFormTest, WithNothingQueuedTheScreenClosesAtOnce) {
  // Compared with afterwards instead of null, so a dialog that was already current does not
  // disturb the case.
  const auto before = Dialog::Current();
  fm_.Push(std::make_shared<GraphicsFontForm>());
  Frame();
  Frame();
  EXPECT_EQ(std::dynamic_pointer_cast<GraphicsFontForm>(fm_.GetTopForm()), nullptr);
  EXPECT_EQ(Dialog::Current(), before) << "no report without texts";
}

TEST_F(GraphicsFontFormTest, ACaptureThatNeverAppearsSkipsItsTextAndWritesNothing) {
  const auto data = std::make_shared<GraphicsFont::Data>(u"lost", u"A", 12, 0, IntArray(), IntArray(), 0, IntArray());
  GraphicsFont::Create(data, false);
  // Frame on its own never presents, so the requested screenshot is never written. The four extra
  // frames leave room for opening, asking and giving up around the longest wait.
  for (int i = 0; i < GraphicsFontForm::CAPTURE_WAIT_MAX + 4; ++i) Frame();  // no frame is presented
  // A text that fails still leaves the queue, so it cannot block the ones behind it.
  EXPECT_TRUE(GraphicsFont::GetTaskList().empty());
  EXPECT_FALSE(std::filesystem::exists(GraphicsFontForm::OutputFolder() / "lost.png"));
}

}  // namespace
}  // namespace formstest
namespace formstest {
namespace {
TEST(GraphicsFontFormNames, OnlyNamesInsideTheFolderAreWritten) {
  // The name becomes a path below the output folder. A subfolder such as menu/title is accepted,
  // while rooted paths, empty segments, parent steps, drive prefixes and backslashes are refused.
  struct Case {
    const char16_t* file;
    bool ok;
  } cases[] = {{u"title", true},   {u"menu/title", true}, {u"", false},      {u"/etc/title", false},
               {u"a//b", false},   {u"a/../b", false},    {u"C:title", false}, {u"a\\b", false}};
  for (const Case& c : cases) EXPECT_EQ(GraphicsFontForm::IsFileName(c.file), c.ok) << String(c.file);
}
}  // namespace
}  // namespace formstest
