/*
 * Tests OmbraUtil's engine release check and its texture helpers. The check compares a requested
 * release with the running one and remembers the answer for each requested text, so a test that
 * pretends to run on another release must clear that memory as well. The texture tests cover PNG
 * encoding and loading, and resizing.
 */
#include "framework/runtime/util/OmbraUtil.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "engine/device/SystemInfo.h"

using namespace orvel;

namespace {

// Runs a test as if on another engine release, with a fresh answer cache.
class OmbraUtilTest : public ::testing::Test {
 protected:
  // The cache has to be cleared along with the change, or an answer worked out for the previous
  // release would be returned.
  void RunOn(const String& version) {
    engine::SystemInfo::SetEngineVersionForTest(version);
    OmbraUtil::ResetForTest();
  }
  // Undoes both changes, so that the test of the real engine's release doesn't see a release set
  // by another test.
  void TearDown() override {
    engine::SystemInfo::SetEngineVersionForTest(String());
    OmbraUtil::ResetForTest();
  }
};

}  // namespace

// Parts are compared as numbers, so 10 is above 9. Letters after the digits and surrounding spaces
// are ignored, and the comparison ends with the shorter text: 2021.3 satisfies 2021.3.11.
TEST_F(OmbraUtilTest, ComparesReleasesPartByPart) {
  struct Case {
    const char* running;
    const char16_t* asked;
    bool atLeast;
  };
  const Case cases[] = {
      {"2021.3.11f1", u"2021.3.11", true},  {"2021.3.11f1", u"2021.3.12", false},
      {"2021.3.11f1", u"2018.1.0", true},   {"2021.3.11f1", u"2022.1", false},
      {"2021.3.11f1", u"2021.3", true},     {"2021.3", u"2021.3.11", true},
      {"2021.3.11f1", u" 2021.4 ", false},  {"2021.3.11f1", u"2021.2.99", true},
      {"2021.3.11f1", u"5.6.4", true},      {"5.6.3p2", u"5.6.4", false},
      {"6000.0.23f1", u"6000.0.0", true},   {"2021.3.11f1", u"6000.0.0", false},
      {"2021.10.0", u"2021.9.0", true},     {"2021.3.11f1", u"2021.3.11b", true},
  };
  for (const Case& c : cases) {
    RunOn(String(c.running));
    EXPECT_EQ(OmbraUtil::CheckOmbraVersion(c.asked), c.atLeast) << c.running << " vs " << String(c.asked).ToUtf8();
  }
}

TEST_F(OmbraUtilTest, TheRealEngineIsRelease2021_3_11) {
  EXPECT_EQ(engine::SystemInfo::EngineVersion(), String(u"2021.3.11f1"));
  EXPECT_TRUE(OmbraUtil::CheckOmbraVersion(u"2018.1.0"));
  EXPECT_FALSE(OmbraUtil::CheckOmbraVersion(u"6000.0.0"));
}

TEST_F(OmbraUtilTest, KeepsTheFirstAnswerForEachText) {
  RunOn(u"2021.3.11f1");
  EXPECT_FALSE(OmbraUtil::CheckOmbraVersion(u"2022.1"));
  // Set directly and not through RunOn, which would clear the cache that this test is about.
  engine::SystemInfo::SetEngineVersionForTest(u"2023.1.0");
  EXPECT_FALSE(OmbraUtil::CheckOmbraVersion(u"2022.1"));  // kept, not compared again
  EXPECT_TRUE(OmbraUtil::CheckOmbraVersion(u"2022.1.0"));  // a new text is compared
}

// Each part must start with a digit, so an empty part at the front, in the middle or at the end is
// refused. 99999999999 is beyond the 32-bit range and gives an overflow instead. The running
// release has to meet the same rule.
TEST_F(OmbraUtilTest, RefusesTextsThatCannotBeCompared) {
  RunOn(u"2021.3.11f1");
  for (const char16_t* bad : {u"", u"abc", u".5", u"2021..3", u"2021."}) {
    EXPECT_THROW(OmbraUtil::CheckOmbraVersion(bad), sys::FormatException) << String(bad).ToUtf8();
  }
  EXPECT_THROW(OmbraUtil::CheckOmbraVersion(u"99999999999.1"), sys::OverflowException);
  RunOn(u"f1");
  EXPECT_THROW(OmbraUtil::CheckOmbraVersion(u"2021.1"), sys::FormatException);
}

TEST_F(OmbraUtilTest, HeapFiguresAreZero) {
  EXPECT_EQ(OmbraUtil::GetRuntimeHeapSize(), 0);
  EXPECT_EQ(OmbraUtil::GetRuntimeUsedSize(), 0);
}

TEST_F(OmbraUtilTest, TexturesRoundTripThroughPng) {
  auto tex = std::make_shared<engine::Texture2D>(3, 2);
  // Opposite corners get different colours, so a flipped or mirrored picture would fail the
  // comparison.
  tex->SetPixel(0, 0, engine::Color(1, 0, 0, 1));
  tex->SetPixel(2, 1, engine::Color(0, 0, 1, 0.5f));
  const ByteArray png = OmbraUtil::EncodeToPNG(tex);
  ASSERT_GT(png.Length(), 8);
  EXPECT_EQ(png[1], 'P');

  // Starts with another size to show that loading resizes the texture to 3 by 2.
  auto loaded = std::make_shared<engine::Texture2D>(1, 1);
  ASSERT_TRUE(OmbraUtil::LoadImage(loaded, png));
  EXPECT_EQ(loaded->GetWidth(), 3);
  EXPECT_EQ(loaded->GetHeight(), 2);
  EXPECT_EQ(loaded->GetPixels32(), tex->GetPixels32());
}

TEST_F(OmbraUtilTest, DamagedPictureLeavesTheTexture) {
  auto tex = std::make_shared<engine::Texture2D>(2, 2);
  // Begins like a PNG signature but breaks off, so the result is false, not an exception.
  EXPECT_FALSE(OmbraUtil::LoadImage(tex, ByteArray{0x89, 'P', 'N', 'G', 1, 2, 3}));
  EXPECT_EQ(tex->GetWidth(), 2);
  EXPECT_THROW(OmbraUtil::LoadImage(nullptr, ByteArray{1}), sys::NullReferenceException);
}

TEST_F(OmbraUtilTest, ResizeGivesNewStorage) {
  auto tex = std::make_shared<engine::Texture2D>(2, 2);
  EXPECT_TRUE(OmbraUtil::Resize(tex, 5, 4));
  EXPECT_EQ(tex->GetWidth(), 5);
  EXPECT_EQ(tex->GetHeight(), 4);
  // Refused sizes, zero or above the limit, return false and leave the 5 by 4 texture as it is.
  EXPECT_FALSE(OmbraUtil::Resize(tex, 0, 4));
  EXPECT_FALSE(OmbraUtil::Resize(tex, engine::kMaxTextureSize + 1, 1));
  EXPECT_EQ(tex->GetWidth(), 5);
}
