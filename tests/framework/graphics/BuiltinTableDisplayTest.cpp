// The diagnostic view of the built-in translation table: two strings a
// line in Japanese, nothing for a short view or in other languages.
#include <gtest/gtest.h>

#include "framework/lang/Language.h"
#include "tests/framework/graphics/TextFixture.h"

namespace graphicstest {
namespace {

class BuiltinTableDisplayTest : public ScreenTextFixture {
 protected:
  void SetUp() override {
    ScreenTextFixture::SetUp();
    pack_->builtIn = TextRows(5);
    for (int32_t i = 0; i < 5; ++i) {
      pack_->builtIn[i] = StringArray(2);
      pack_->builtIn[i][0] = String(std::u16string(static_cast<std::size_t>(i + 1), u'A'));
      pack_->builtIn[i][1] = String(u"en");
    }
  }
};

TEST_F(BuiltinTableDisplayTest, LinesShowTwoRowsEachFromTheFramesRowAndWrap) {
  UseCode(u"ja-JP");
  ASSERT_TRUE(Language::Japanese());
  const int32_t before = StringsDrawn();
  // Two lines (35 / 12).
  Language::DrawDisplay_BUILTIN_TRANSLATE_TABLE(g, 200, 35, 1);
  EXPECT_EQ(StringsDrawn() - before, 4);
  EXPECT_EQ(static_cast<uint32_t>(g.GetColor()), 0x00FFFFFFu);
  // The colour's alpha is 0: the view draws nothing visible on this device.
  EXPECT_EQ(Lit(), 0);
  // A frame far past the table's end still finds its rows.
  Language::DrawDisplay_BUILTIN_TRANSLATE_TABLE(g, 200, 120, 1000003);
  EXPECT_EQ(StringsDrawn() - before, 4 + 20) << "120 / 12 = 10 lines of two";
}

TEST_F(BuiltinTableDisplayTest, ShortViewsAndOtherLanguagesDrawNothing) {
  UseCode(u"ja-JP");
  const int32_t before = StringsDrawn();
  Language::DrawDisplay_BUILTIN_TRANSLATE_TABLE(g, 200, 11, 0);
  EXPECT_EQ(StringsDrawn(), before);

  UseCode(u"en-US");
  ASSERT_FALSE(Language::Japanese());
  g.SetColor(Graphics::BLACK);
  Config::PRINT = true;
  testsupport::ConsoleCapture console;
  Language::DrawDisplay_BUILTIN_TRANSLATE_TABLE(g, 200, 120, 0);
  Config::PRINT = false;
  EXPECT_EQ(StringsDrawn(), before);
  EXPECT_EQ(g.GetColor(), Graphics::BLACK);
  EXPECT_TRUE(console.Contains(String(u"DrawDisplay_BUILTIN_TRANSLATE_TABLE    [not japanese]")));
}

}  // namespace
}  // namespace graphicstest
