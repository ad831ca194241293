// Pre-rendered text images: the data's colours, key text and hash, the
// look-up in the language's packaged folder with its hash check, the
// editor's queueing and the half-size drawing.

#include "framework/graphics/GraphicsFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/PackagedAssets.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/forms/GraphicsFontForm.h"
#include "framework/graphics/Image.h"
#include "framework/runtime/util/OmbraUtil.h"
#include "tests/framework/graphics/TextFixture.h"
#include "tests/support/TestSupport.h"

namespace graphicstest {
namespace {

// PNG bytes of a width by height block of one colour.
std::vector<uint8_t> Png(int32_t width, int32_t height, engine::Color32 color) {
  // A real texture is encoded, so the look-up under test decodes a genuine PNG and not a prepared
  // byte string.
  auto texture = std::make_shared<engine::Texture2D>(width, height);
  texture->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(width) * static_cast<size_t>(height), color));
  const ByteArray png = OmbraUtil::EncodeToPNG(texture);
  return std::vector<uint8_t>(png.begin(), png.end());
}

// GraphicsFont keeps its found images and its task list at class level, so they are reset on both
// sides of a test; otherwise an image found by one test would be served to the next.
class GraphicsFontTest : public ScreenTextFixture {
 protected:
  void SetUp() override {
    ScreenTextFixture::SetUp();
    GraphicsFont::ResetForTest();
  }
  void TearDown() override {
    GraphicsFont::ResetForTest();
    ScreenTextFixture::TearDown();
  }
  // A packaged file below a folder of its own.
  static void WritePackaged(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path path = engine::PackagedAssets::GetRoot() / "Data" / name;
    // The names passed in contain the language folder, which need not exist yet.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the PNG bytes from being altered by newline translation.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Writes an opaque red image into the folder of the language current at the time of the call, so
  // a test that switches language must write first. An empty hash leaves out the _hash.txt file
  // altogether.
  void WriteText(const std::string& file, int32_t width, int32_t height, const std::string& hash = "") {
    const std::string folder = GraphicsFont::GetFolder().ToUtf8() + "/";
    WritePackaged(folder + file + ".png", Png(width, height, {255, 0, 0, 255}));
    if (!hash.empty()) WritePackaged(folder + file + "_hash.txt", std::vector<uint8_t>(hash.begin(), hash.end()));
  }
};

TEST_F(GraphicsFontTest, DataReadsItsColoursFromWordsAndTexts) {
  const GraphicsFont::Data plain;
  ASSERT_EQ(plain.FontColors.size(), 1u);
  EXPECT_EQ(plain.FontColors[0].a, 1.0f);
  EXPECT_TRUE(plain.OutlineColors.empty());
  EXPECT_EQ(plain.FontSize, 12);
  EXPECT_EQ(plain.GetLangCode(), String(u"ja-jp")) << "the language code in lower case";
  EXPECT_EQ(GraphicsFont::GetFolder(), String(u"graphics_font/ja-jp"));

  // The integer form takes ARGB words: 0x800000FF becomes blue 1 with alpha 128/255.
  const GraphicsFont::Data words(u"title.png", u"タイトル", 16, 1,
                                 IntArray{static_cast<int32_t>(0xFFFF0000u), static_cast<int32_t>(0x800000FFu)},
                                 IntArray(), static_cast<int32_t>(0xFF000000u), IntArray());
  EXPECT_EQ(words.File, String(u"title")) << "cut before the first dot";
  ASSERT_EQ(words.FontColors.size(), 2u);
  EXPECT_EQ(words.FontColors[1].b, 1.0f);
  EXPECT_NEAR(words.FontColors[1].a, 128.0f / 255, 1e-6);
  EXPECT_TRUE(words.OutlineColors.empty()) << "a null outline array is empty";

  // The text form separates colours with a bar and their 0 to 255 parts with commas, in the order
  // red, green, blue and an optional alpha. Blanks around the easing numbers are accepted, so " 10
  // , -20" yields 10 and -20.
  const GraphicsFont::Data texts(u"t", u"x", 12, 0, u"255,0,0|0,0,255,128", u" 10 , -20", u"0,0,0,255", u"");
  ASSERT_EQ(texts.FontColors.size(), 2u);
  EXPECT_EQ(texts.FontColors[0].r, 1.0f);
  EXPECT_EQ(texts.FontColors[0].a, 1.0f) << "alpha 1 when absent";
  EXPECT_NEAR(texts.FontColors[1].a, 128.0f / 255, 1e-6);
  ASSERT_EQ(texts.FontColorEasing.Length(), 2);
  EXPECT_EQ(texts.FontColorEasing[1], -20);
  EXPECT_EQ(texts.ShadowColor.a, 1.0f);
  EXPECT_TRUE(texts.OutlineColors.empty());
}

// A default String and an empty text count as no colour and give alpha 0, whereas text that is
// present but malformed, with too few parts or a word for a number, throws.
TEST_F(GraphicsFontTest, ColoursAndIntegersParseOrFailClearly) {
  const engine::Color none = GraphicsFont::GetColor(String());
  EXPECT_EQ(none.a, 0.0f);
  EXPECT_EQ(GraphicsFont::GetColor(u"").a, 0.0f);
  EXPECT_TRUE(GraphicsFont::GetInts(String()).IsNull());
  EXPECT_THROW(GraphicsFont::GetColor(u"255,0"), sys::FormatException);
  EXPECT_THROW(GraphicsFont::GetColor(u"red,0,0"), sys::FormatException);
  EXPECT_THROW(GraphicsFont::GetInts(u"1,x"), sys::FormatException);
}

TEST_F(GraphicsFontTest, TheKeyTextNamesEveryDecorationAndItsHashIsStable) {
  const GraphicsFont::Data data(u"f", u"A", 14, 2,
                                IntArray{static_cast<int32_t>(0xFFFF0000u)}, IntArray{30},
                                static_cast<int32_t>(0x00000000u), IntArray{static_cast<int32_t>(0xFF000000u)});
  // The key does not follow the constructor's order: after file, text and the two sizes comes the
  // shadow colour, then font colours, easing and outline colours. The hash is taken over this
  // text, so reordering it or changing the number format would make stored hash files count as
  // outdated.
  EXPECT_EQ(data.GetKeyText(), String(u"f,A,14,2,RGBA(0.000, 0.000, 0.000, 0.000),RGBA(1.000, 0.000, 0.000, 1.000),"
                                      u"30,RGBA(0.000, 0.000, 0.000, 1.000)"));
  // Each step multiplies by 31 and adds the next character: 97 * 31 + 98 = 3105 for "ab". Hash
  // files hold results of this function, so it has to give the same value in every run.
  EXPECT_EQ(GraphicsFont::StableHash(u"ab"), 97 * 31 + 98);
  EXPECT_EQ(GraphicsFont::StableHash(u""), 0);
  EXPECT_EQ(data.GetHashCode(), GraphicsFont::StableHash(data.GetKeyText()));
  GraphicsFont::Data bolder = data;
  bolder.WideSize = 3;
  EXPECT_NE(bolder.GetHashCode(), data.GetHashCode());
}

TEST_F(GraphicsFontTest, TheLookUpLoadsOnceAndChecksTheHashFile) {
  EXPECT_EQ(GraphicsFont::Search(u"none"), nullptr);
  // The blank and the newline around the number are deliberate; the search with 12345 below has to
  // match in spite of them.
  WriteText("title", 8, 4, " 12345\n");
  const auto found = GraphicsFont::Search(u"title");
  ASSERT_NE(found, nullptr);
  ASSERT_NE(found->GetImage(), nullptr);
  EXPECT_EQ(found->GetImage()->GetWidth(), 8);
  EXPECT_EQ(GraphicsFont::Search(u"title"), found) << "kept";

  // Dropping the kept image makes the next searches read the files again, this time with a hash to
  // compare.
  GraphicsFont::ResetForTest();
  EXPECT_EQ(GraphicsFont::Search(u"title", 999), nullptr) << "another hash";
  // The refused search just before must not block this one: the right hash still finds the image.
  const auto checked = GraphicsFont::Search(u"title", 12345);
  ASSERT_NE(checked, nullptr);
  EXPECT_EQ(checked->GetHashCode(), 12345) << "the stored hash";
  EXPECT_EQ(GraphicsFont::Search(u"title", 0), checked) << "0 checks nothing";

  WriteText("broken", 8, 4, "not a number");
  // A search without a hash would not look at the file; the non-zero 7 forces the comparison.
  EXPECT_EQ(GraphicsFont::Search(u"broken", 7), nullptr) << "a damaged hash file is an outdated image";
}

TEST_F(GraphicsFontTest, AnotherLanguageDropsTheCachedImage) {
  WriteText("title", 8, 4);
  const auto ja = GraphicsFont::Search(u"title");
  ASSERT_NE(ja, nullptr);
  UseCode(u"en");
  EXPECT_EQ(GraphicsFont::GetFolder(), String(u"graphics_font/en"));
  // This failed search is also the step that notices the new language and drops the images of the
  // old one.
  EXPECT_EQ(GraphicsFont::Search(u"title"), nullptr) << "nothing in the English folder";
  // The test's pointer keeps the object alive but not its image, so code that holds a result
  // across a language change must expect a null image.
  EXPECT_EQ(ja->GetImage(), nullptr) << "the stale image is released";
}

TEST_F(GraphicsFontTest, DrawingShowsTheImageAtHalfSizeOrShrunkToTheWidth) {
  WriteText("title", 8, 4);
  struct Case {
    const char* label;
    float widthMax;
    int32_t anchor;
    int32_t left, top, right, bottom;  // lit box, inclusive
  };
  // The 8 x 4 image is drawn 4 x 2. From the top-left anchor at 10, 10 it covers x 10 to 13 and y
  // 10 to 11; from the right-bottom anchor it starts at 10 - 4 = 6 and 10 - 2 = 8. A maximum of -1
  // sets no limit, while 2 narrows the lit columns to 10 and 11.
  const Case cases[] = {
      {"half size at the top-left anchor", -1, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, 10, 10, 13, 11},
      {"right-bottom anchor", -1, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM, 6, 8, 9, 9},
      {"shrunk to 2 wide, kept on the half-size line", 2, Graphics::ANCHOR_LEFT, 10, 10, 11, 11},
  };
  for (const Case& c : cases) {
    // Without clearing, the lit box would span the earlier cases too.
    ClearScreen();
    ASSERT_TRUE(GraphicsFont::Draw(g, u"title", 10, 10, c.widthMax, c.anchor)) << c.label;
    const auto box = LitBox();
    ASSERT_TRUE(box.has_value()) << c.label;
    EXPECT_EQ(box->left, c.left) << c.label;
    EXPECT_EQ(box->top, c.top) << c.label;
    EXPECT_EQ(box->right, c.right) << c.label;
    EXPECT_EQ(box->bottom, c.bottom) << c.label;
  }
  EXPECT_FALSE(GraphicsFont::Draw(g, u"missing", 0, 0, -1, 17));
}

TEST_F(GraphicsFontTest, TheEditorQueuesMissingOrOutdatedTextsForTheGenerator) {
  FormManagerBase fm;
  // Queueing depends on this scale, as the part at 100 further down shows.
  app_->SetScaleRatio(200);
  const auto data = std::make_shared<GraphicsFont::Data>(u"title", u"A", 12, 0, IntArray(), IntArray(), 0, IntArray());
  // The stored hash is the data's own, so the first Create finds a current image and queues
  // nothing.
  WriteText("title", 8, 4, std::to_string(data->GetHashCode()));
  GraphicsFont::Create(data, false);
  EXPECT_TRUE(GraphicsFont::GetTaskList().empty()) << "up to date";

  // The second argument enforces the queueing although image and hash still match.
  GraphicsFont::Create(data, true);
  ASSERT_EQ(GraphicsFont::GetTaskList().size(), 1u) << "enforced";
  // The generator form becomes the top form only when the manager executes.
  fm.Execute();
  EXPECT_NE(std::dynamic_pointer_cast<GraphicsFontForm>(fm.GetTopForm()), nullptr);
  const auto other = std::make_shared<GraphicsFont::Data>(u"other", u"B", 12, 0, IntArray(), IntArray(), 0, IntArray());
  // No file was written for this text, so it is queued without being enforced. The open generator
  // is reused: two tasks, but still one form.
  GraphicsFont::Create(other, false);
  EXPECT_EQ(GraphicsFont::GetTaskList().size(), 2u);
  EXPECT_EQ(fm.GetForms().size(), 1u) << "the generator on top takes the text";

  GraphicsFont::ResetForTest();
  app_->SetScaleRatio(100);
  testsupport::ConsoleCapture console;
  // Printing is switched on just for this call so that the message can be captured, and the former
  // value is put back before the checks.
  const bool print = Config::PRINT.exchange(true);
  GraphicsFont::Create(other, false);
  Config::PRINT = print;
  EXPECT_TRUE(GraphicsFont::GetTaskList().empty()) << "only at a scale of 200";
  EXPECT_TRUE(console.Contains(u"[GraphicsFont.Create] 画面の横幅を 480 にしてください。"));

  // With the scale at 200 again and the text enforced, the editor flag is the one condition left
  // that can keep the list empty.
  Config::OMBRA_EDITOR = false;
  app_->SetScaleRatio(200);
  GraphicsFont::Create(other, true);
  EXPECT_TRUE(GraphicsFont::GetTaskList().empty()) << "outside the editor nothing";
}

}  // namespace
}  // namespace graphicstest
