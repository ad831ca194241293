/*
 * Drives text drawing down the path where the platform turns each string into an image, with a
 * recording device answering in the platform's place. SetUp leaves editor mode, clears the
 * class-wide texture list, installs one handler for the plain and the bold method and pushes the
 * font-texture flag on the shared context. The tests then draw through that context and compare
 * three views of the result: the calls the device recorded, the texture list and the lit pixels.
 * Because the list outlives a fixture, it is cleared both before and after a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Image.h"
#include "framework/runtime/lang/JString.h"
#include "tests/framework/graphics/TextFixture.h"
#include "tests/support/RecordingAndroid.h"

namespace graphicstest {
namespace {

constexpr const char* kUtility = "orvel.android.plugin.Utility";

// The frame context with the font-texture flag on and a device whose
// plug-in renders every text as a 4 x 2 block of the asked colour.
class FontTextureTest : public ScreenTextFixture {
 protected:
  void SetUp() override {
    ScreenTextFixture::SetUp();
    // The phone build on a device (the text fixture starts in the editor).
    Config::OMBRA_EDITOR = false;
    Graphics::ResetFontTexturesForTest();
    // The answer's layout is width and height as big-endian 32-bit integers, then 4 x 2 = 8 pixels
    // of four bytes, highest byte first. Colour 0xFF00FF00 is therefore appended eight times as FF
    // 00 FF 00, that is alpha, red, green, blue.
    const auto block = [](const orvel::JavaArgs& args) -> orvel::JavaValue {
      const auto color = static_cast<uint32_t>(std::get<int32_t>(args.at(1)));
      std::vector<uint8_t> bytes = {0, 0, 0, 4, 0, 0, 0, 2};
      for (int i = 0; i < 8; ++i) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(color >> shift));
      }
      return ByteArray::From(bytes);
    };
    device_->Handle(kUtility, "makeFontTexture", block);
    device_->Handle(kUtility, "makeFontTextureBold", block);
    g.PushFontTexture(true);
  }
  void TearDown() override {
    Graphics::ResetFontTexturesForTest();
    ScreenTextFixture::TearDown();
  }
  size_t Rendered(const char* member = "makeFontTexture") const { return device_->CountOf(member); }

  testsupport::ScopedAndroid device_;
};

// The rendered column is a running total, so an unchanged number means the cached texture was
// used. 0x80FF0000 and 0xFFFF0000 differ in alpha alone and share one texture; a new red value or
// a new text costs another call.
TEST_F(FontTextureTest, OneTextureIsRenderedPerTextSizeAndColourButNotPerAlpha) {
  struct Step {
    const char* label;
    int32_t color;
    const char16_t* text;
    size_t rendered;  // textures rendered so far
  };
  const Step steps[] = {
      {"first draw", static_cast<int32_t>(0xFFFF0000u), u"あ", 1},
      {"the same again", static_cast<int32_t>(0xFFFF0000u), u"あ", 1},
      {"only the alpha differs", static_cast<int32_t>(0x80FF0000u), u"あ", 1},
      {"the red differs", static_cast<int32_t>(0xFF800000u), u"あ", 2},
      {"another text", static_cast<int32_t>(0xFF800000u), u"い", 3},
  };
  for (const Step& s : steps) {
    g.DrawString(s.text, 10, 10, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, s.color);
    EXPECT_EQ(Rendered(), s.rendered) << s.label;
  }
  EXPECT_EQ(Graphics::GetFontTextureList().size(), 3u);
  EXPECT_EQ(Graphics::GetFontTextureList().front().Text, String(u"い")) << "the most recent first";
  const auto first = device_->CallsOf("makeFontTexture").at(0);
  // 0xFFFF0000 reads as -65536 once it is a signed 32-bit integer.
  EXPECT_EQ(testsupport::ArgsText(first.args), "\"あ\",-65536,12") << "text, ARGB colour, the pixel size";
}

TEST_F(FontTextureTest, TheTextIsDrawnAsThePlatformsImageInsteadOfAGlyphLabel) {
  const int32_t before = StringsDrawn();
  g.DrawString(u"A", 20, 30, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, static_cast<int32_t>(0xFF00FF00u));
  EXPECT_EQ(StringsDrawn(), before + 1);
  const auto box = LitBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->left, 20);
  // The box edges are inclusive: 4 pixels from x 20 end at 20 + 4 - 1 = 23, and 2 rows differ by
  // 1.
  EXPECT_EQ(box->right, 23) << "the image's 4 pixels";
  EXPECT_EQ(box->bottom - box->top, 1) << "the image's 2 rows";
  EXPECT_EQ(Pixel(21, box->top).g, 255);
  EXPECT_EQ(Pixel(21, box->top).r, 0) << "the platform's pixels, not white glyphs";

  ClearScreen();
  // From here the device answers with an empty value. The single record expected below is the one
  // left by "A", so "B" added none.
  device_->Answer(kUtility, "makeFontTexture", orvel::JavaValue{});
  g.DrawString(u"B", 20, 30);
  EXPECT_FALSE(LitBox().has_value()) << "no image from the platform draws nothing";
  EXPECT_EQ(Graphics::GetFontTextureList().size(), 1u) << "and caches nothing";
}

TEST_F(FontTextureTest, TheBoldTextureCarriesTheOutlineAtTheContextsScaleAndSitsOutlineWidthUpLeft) {
  Graphics::SetOutlineWidth(2);
  Graphics::SetOutlineQuality(1);
  // The outline settings belong to the class and not to the context, so the guard puts them back
  // even when an ASSERT leaves the test early.
  const auto restore = sys::ScopeGuard([] {
    Graphics::SetOutlineWidth(1);
    Graphics::SetOutlineQuality(0);
  });
  g.SetFontTextureBold(true);
  g.DrawString(u"A", 20, 30, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, Graphics::WHITE);
  ASSERT_EQ(Rendered("makeFontTextureBold"), 1u);
  EXPECT_EQ(Rendered(), 0u);
  // White, 0xFFFFFFFF, is -1 as a signed integer; the last two arguments are the outline width 2
  // and quality 1 set above.
  EXPECT_EQ(testsupport::ArgsText(device_->CallsOf("makeFontTextureBold").at(0).args), "\"A\",-1,12,2,1");
  const auto box = LitBox();
  ASSERT_TRUE(box.has_value());
  // The bold image starts the outline width further left: 20 - 2 = 18.
  EXPECT_EQ(box->left, 18);
  g.SetFontTextureBold(false);
  g.DrawString(u"A", 20, 30, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, Graphics::WHITE);
  EXPECT_EQ(Rendered(), 1u) << "the plain and the bold texture are cached apart";
}

TEST_F(FontTextureTest, IdleTexturesExpireAfterFortyFramesAndAFullCacheEvictsOnlyAnIdleLast) {
  app_->SetTotalFrames(100);
  g.DrawString(u"old", 0, 0);
  app_->SetTotalFrames(140);
  Graphics::RemoveExpiredFontTextures();
  EXPECT_EQ(Graphics::GetFontTextureList().size(), 1u) << "40 idle frames keep it";
  app_->SetTotalFrames(141);
  Graphics::RemoveExpiredFontTextures();
  EXPECT_TRUE(Graphics::GetFontTextureList().empty()) << "41 remove it";

  struct Case {
    const char* label;
    int32_t lastUse;  // of the oldest record; the miss comes at frame 200
    size_t after;
  };
  // One old record and 100 new ones make 101 before the final miss. At frame 200 a record last
  // used at 195 is 5 frames idle and stays, giving 102; one used at 194 is 6 frames idle and makes
  // room, giving 101.
  const Case cases[] = {{"last record 5 frames idle", 195, 102}, {"last record 6 frames idle", 194, 101}};
  for (const Case& c : cases) {
    Graphics::ResetFontTexturesForTest();
    app_->SetTotalFrames(c.lastUse);
    g.DrawString(u"oldest", 0, 0);
    app_->SetTotalFrames(200);
    // Each number is a different text and so a record of its own, used at frame 200. In the second
    // case the last record is already 6 frames idle here, yet the list still grows from 100 to
    // 101, so eviction has to wait for a longer list.
    for (int32_t i = 0; i < 100; ++i) g.DrawString(JString::ValueOf(i), 0, 0);
    ASSERT_EQ(Graphics::GetFontTextureList().size(), 101u) << c.label;
    g.DrawString(u"new", 0, 0);
    EXPECT_EQ(Graphics::GetFontTextureList().size(), c.after) << c.label;
    EXPECT_EQ(Graphics::GetFontTextureList().front().Text, String(u"new")) << c.label;
  }
}

}  // namespace
}  // namespace graphicstest
