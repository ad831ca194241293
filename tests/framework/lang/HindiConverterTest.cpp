#include "framework/lang/HindiConverter.h"

#include <optional>

#include "tests/framework/lang/LanguagePackFixture.h"
#include "tests/support/TestApplication.h"

using namespace orvel;
using namespace langtest;

namespace {

class HindiTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    HindiConverter::ResetForTest();
    Template("1,text,0-1,x\n");
    Load("@language,hi\n");
  }
  void TearDown() override {
    HindiConverter::ResetForTest();
    PackTest::TearDown();
  }
};

}  // namespace

TEST_F(HindiTest, GlyphTextsOfTheFont) {
  struct Case {
    const char* label;
    String in;
    String want;
  };
  const Case cases[] = {
      {"short i before its consonant", u"\u0915\u093F", u"\u00E7\u00B7\u00A4"},
      {"short i before the whole half-letter cluster", u"\u0915\u094D\u0915\u093F", u"\u00E7\u0136\u00B7\u00A4"},
      {"a reph at the start stays", u"\u0930\u094D\u0915", u"\u00DA\u0115\u00F7\u00B7\u00A4"},
      {"kra keeps its half letter for the pair table", u"\u0915\u094D\u0930", u"\u013F"},
      // The half-letter step runs before the pair table, whose own kta pair
      // then finds nothing.
      {"kta: half ka, then the glyph of ta", u"\u0915\u094D\u0924", u"\u0136\u00CC"},
      {"ta", u"\u0924", u"\u00CC"},
      {"a blank between letters stays", u"\u0915 \u0915", u"\u00B7\u00A4 \u00B7\u00A4"},
      {"shifted stored glyphs", u"\u0930\u0941", u"\u010C\u0141"},
      {"a short i at the very start ends the conversion", u"\u093F\u0915", u"\u093F\u0915"},
  };
  for (const auto& c : cases) EXPECT_EQ(HindiConverter::UnicodeToChanakya(c.in), c.want) << c.label;

  // karma: the reph moves after ma.
  EXPECT_TRUE(HindiConverter::UnicodeToChanakya(String(u"\u0915\u0930\u094D\u092E")).Contains(String(u"\u092E\u00FC")));
}

// The cache keeps a text while it is converted at least once in 20 frames;
// entries go at the first miss of a frame 21 or more frames after their
// last use.
TEST_F(HindiTest, CachedTextsExpireTwentyOneFramesAfterTheirLastUse) {
  testsupport::TestApplication app;
  const String ka(u"\u0915"), kha(u"\u0916"), ra(u"\u0930"), aa(u"\u0906");
  const auto at = [&](int32_t frame, const String& text) {
    app.SetTotalFrames(frame);
    HindiConverter::UnicodeToChanakya(text);
    return HindiConverter::CacheSize();
  };
  EXPECT_EQ(at(100, ka), 1);
  EXPECT_EQ(at(101, ka), 1) << "a hit adds nothing";
  EXPECT_EQ(at(121, kha), 2) << "ka was last used 20 frames ago: it stays";
  EXPECT_EQ(at(122, ra), 2) << "ka, 21 frames old, goes at this miss";
  EXPECT_EQ(at(122, ka), 3) << "ka is converted again";
  // A hit renews an entry; a hit never prunes.
  EXPECT_EQ(at(140, ra), 3);
  EXPECT_EQ(at(160, kha), 3) << "no miss since frame 122: nothing pruned";
  EXPECT_EQ(at(160, aa), 3) << "ka (frame 122) goes; ra (140) and kha (160) stay";
  EXPECT_EQ(at(161, ka), 3) << "ra is 21 frames old at this miss: kha, aa and ka";
  // A text whose conversion stops at a malformed sequence is not kept.
  EXPECT_EQ(at(161, String(u"\u093F\u0915")), 3);
}

TEST_F(HindiTest, OnlyForHindiWithTheSwitchOn) {
  const String text(u"\u0915\u093F");
  HindiConverter::SetUnicodeToChanakyaEnable(false);
  EXPECT_EQ(HindiConverter::UnicodeToChanakya(text), text);
  HindiConverter::SetUnicodeToChanakyaEnable(true);
  Load("@language,hi-IN\n");
  EXPECT_FALSE(HindiConverter::CheckHindi());
  EXPECT_EQ(HindiConverter::UnicodeToChanakya(text), text);
  EXPECT_TRUE(HindiConverter::UnicodeToChanakya(String()).IsNull());
}

TEST(HindiHelpers, LatinLettersInsideHindi) {
  EXPECT_EQ(HindiConverter::ExtractAlphabet(String(u"\u0915\u093F 123")), u"123");
  EXPECT_TRUE(HindiConverter::ExtractAlphabet(String(u"\u0915\u093F")).IsNull());
  EXPECT_TRUE(HindiConverter::IsAlphabetOnly(String(u"Abc 12")));
  EXPECT_TRUE(HindiConverter::IsAlphabetOnly(String(u"")));
  EXPECT_FALSE(HindiConverter::IsAlphabetOnly(String(u"A\u0915")));
  EXPECT_EQ(HindiConverter::conv(String(u"@A}~")), u"\u0100\u0101\u013D~");
  EXPECT_EQ(HindiConverter::ReplaceOnce(String(u"abab"), 1, String(u"ab"), String(u"X")), u"abX");
  EXPECT_EQ(HindiConverter::ReplaceOnce(String(u"abab"), 3, String(u"ab"), String(u"X")), u"abab");
}
