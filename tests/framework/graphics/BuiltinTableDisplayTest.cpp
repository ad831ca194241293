// The diagnostic view of the built-in translation table: which rows each
// line shows, in Japanese only. Its colour has alpha 0, so nothing shows on
// the screen; the texts are seen through the font textures, which a device
// whose plug-in renders every text as a small block makes in drawing order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/lang/Language.h"
#include "tests/framework/graphics/TextFixture.h"
#include "tests/support/RecordingAndroid.h"

namespace graphicstest {
namespace {

class BuiltinTableDisplayTest : public ScreenTextFixture {
 protected:
  void SetUp() override {
    ScreenTextFixture::SetUp();
    Config::OMBRA_EDITOR = false;  // the phone build on a device
    Graphics::ResetFontTexturesForTest();
    device_->Handle("orvel.android.plugin.Utility", "makeFontTexture", [](const orvel::JavaArgs&) -> orvel::JavaValue {
      return ByteArray::From(std::vector<uint8_t>{0, 0, 0, 1, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF});
    });
    g.PushFontTexture(true);
    // Sources "1" to "5" in rows 0 to 4.
    pack_->builtIn = TextRows(5);
    for (int32_t i = 0; i < 5; ++i) {
      pack_->builtIn[i] = StringArray(2);
      pack_->builtIn[i][0] = String(std::u16string(1, static_cast<char16_t>(u'1' + i)));
      pack_->builtIn[i][1] = String(u"en");
    }
  }
  void TearDown() override {
    Graphics::ResetFontTexturesForTest();
    ScreenTextFixture::TearDown();
  }
  // The texts drawn by one call, in order (each text once: a repeated text
  // comes from the cache).
  std::string Drawn(int32_t viewH, int32_t frame) {
    Graphics::ResetFontTexturesForTest();
    const size_t before = device_->CountOf("makeFontTexture");
    Language::DrawDisplay_BUILTIN_TRANSLATE_TABLE(g, 200, viewH, frame);
    std::string texts;
    const auto calls = device_->CallsOf("makeFontTexture");
    for (size_t i = before; i < calls.size(); ++i) texts += std::get<String>(calls[i].args.at(0)).ToUtf8();
    return texts;
  }

  testsupport::ScopedAndroid device_;
};

TEST_F(BuiltinTableDisplayTest, LinesShowTwoRowsEachFromTheFramesRowOnAndWrap) {
  UseCode(u"ja-JP");
  ASSERT_TRUE(Language::Japanese());
  struct Case {
    const char* label;
    int32_t viewH, frame;
    const char* texts;
    int32_t strings;
  };
  const Case cases[] = {
      {"two lines from row (1 x 2 x 2) mod 5 = 4", 35, 1, "5123", 4},
      {"three lines from row 0 wrap to row 0", 36, 0, "12345", 6},
      {"one line from row (7 x 1 x 2) mod 5 = 4, then row 0", 12, 7, "51", 2},
      {"a view below one line draws nothing", 11, 3, "", 0},
  };
  for (const Case& c : cases) {
    const int32_t before = StringsDrawn();
    EXPECT_EQ(Drawn(c.viewH, c.frame), c.texts) << c.label;
    EXPECT_EQ(StringsDrawn() - before, c.strings) << c.label;
    EXPECT_EQ(static_cast<uint32_t>(g.GetColor()), 0x00FFFFFFu) << c.label;
  }
  EXPECT_EQ(Lit(), 0) << "alpha 0 shows nothing";
}

TEST_F(BuiltinTableDisplayTest, OtherLanguagesOnlyLog) {
  UseCode(u"en-US");
  ASSERT_FALSE(Language::Japanese());
  g.SetColor(Graphics::BLACK);
  const int32_t before = StringsDrawn();
  Config::PRINT = true;
  testsupport::ConsoleCapture console;
  EXPECT_EQ(Drawn(120, 0), "");
  Config::PRINT = false;
  EXPECT_EQ(StringsDrawn(), before);
  EXPECT_EQ(g.GetColor(), Graphics::BLACK);
  EXPECT_TRUE(console.Contains(String(u"DrawDisplay_BUILTIN_TRANSLATE_TABLE    [not japanese]")));
}

}  // namespace
}  // namespace graphicstest
