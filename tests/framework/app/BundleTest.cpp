/*
 * Checks how a Bundle turns a launch text into key and value pairs and how they are read back. The
 * text is cut into tokens by GetBundleString, which is tested alone for its token and next index;
 * the other tests look at the finished pairs and at the typed getters with their defaults and
 * exceptions.
 */
#include "framework/app/Bundle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orvel {
namespace {

std::map<std::string, std::string> Pairs(const Bundle& b) {
  std::map<std::string, std::string> out;
  for (const String& k : b.Keys()) out[k.ToUtf8()] = b.GetString(k).ToUtf8();
  return out;
}

// Tokens pair up in order, and a run of blanks, commas and equals signs separates like a single
// one. A later value replaces an earlier one (k=1 k=2 gives 2), and a last key without a value is
// dropped. Only a quote that starts a token groups text, so a"b keeps its quote; an empty quoted
// text is a real value, and an unclosed one runs to the end.
TEST(BundleTest, LaunchTextsBecomePairs) {
  struct Case {
    const char16_t* text;
    std::map<std::string, std::string> pairs;
  } cases[] = {
      {u"a=1,b=2", {{"a", "1"}, {"b", "2"}}},
      {u"a 1 b 2", {{"a", "1"}, {"b", "2"}}},
      {u"a = 1 , b = 2", {{"a", "1"}, {"b", "2"}}},
      {u"a=1,,,b=2", {{"a", "1"}, {"b", "2"}}},
      {u"a\u30001\u3000b\u30002", {{"a", "1"}, {"b", "2"}}},
      {u"k=1 k=2", {{"k", "2"}}},
      {u"msg=\"hello, world\" n=3", {{"msg", "hello, world"}, {"n", "3"}}},
      {u"q=\"say \\\"hi\\\"\" z=1", {{"q", "say \"hi\""}, {"z", "1"}}},
      {u"path=C:\\\\dir", {{"path", "C:\\dir"}}},
      {u"x=a\"b", {{"x", "a\"b"}}},
      {u"e=\"\" f=1", {{"e", ""}, {"f", "1"}}},
      {u"", {}},
      {u"   ,,= ", {}},
      {u"a=1 , ", {{"a", "1"}}},
      {u"a=1 last", {{"a", "1"}}},
      {u"a=\"open", {{"a", "open"}}},
      {u"\"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Pairs(Bundle(c.text)), c.pairs) << String(c.text);
  EXPECT_TRUE(Bundle(String()).IsEmpty());
}

// The result is the index to go on from, or -1 when no further token follows, even if blanks do
// ("ab "). After a plain token the separator is skipped, so "ab cd" gives 3; after a quoted one
// the index stands right behind the closing quote, so "x y" with its quotes gives 5.
TEST(BundleTest, TheReaderStopsAtTheEndOfTheText) {
  struct Case {
    const char16_t* text;
    int32_t index;
    int32_t next;
    const char16_t* token;
  } cases[] = {{u"ab cd", 0, 3, u"ab"}, {u"ab cd", 3, -1, u"cd"}, {u"ab", 0, -1, u"ab"},
               {u"ab ", 0, -1, u"ab"},  {u"ab  ", 3, -1, nullptr}, {u"", 0, -1, nullptr},
               {u"ab", 5, -1, nullptr},  {u"\"x y\" z", 0, 5, u"x y"}};
  for (const Case& c : cases) {
    // Starts filled so that a read without a token must be seen to empty it.
    String token(u"stale");
    EXPECT_EQ(Bundle::GetBundleString(c.text, c.index, token), c.next) << String(c.text) << " @" << c.index;
    EXPECT_EQ(token, c.token ? String(c.token) : String()) << String(c.text) << " @" << c.index;
  }
}

TEST(BundleTest, TypedReadsAndTheirDefaults) {
  const Bundle b(u"n=12 big=12345678901 f=1.5 word=five");
  EXPECT_EQ(b.GetInt(u"n"), 12);
  // 12345678901 does not fit into 32 bits, so this fails if the value passes through an int.
  EXPECT_EQ(b.GetLong(u"big"), 12345678901);
  EXPECT_FLOAT_EQ(b.GetFloat(u"f"), 1.5f);
  EXPECT_EQ(b.GetInt(u"word", 7), 7);
  EXPECT_EQ(b.GetLong(u"word", 7), 7);
  EXPECT_FLOAT_EQ(b.GetFloat(u"word", 2.5f), 2.5f);
  EXPECT_EQ(b.GetString(u"none", u"d"), String(u"d"));
  EXPECT_TRUE(b.ContainsKey(u"word"));
  // Without a default, a word that is no number throws; with one, as above, the default is
  // returned. A missing key is different: GetString takes its default, but GetInt and GetLong
  // throw even when given one.
  EXPECT_THROW(b.GetInt(u"word"), std::exception);
  EXPECT_THROW(b.GetString(u"none"), sys::KeyNotFoundException);
  EXPECT_THROW(b.GetInt(u"none", 7), sys::KeyNotFoundException) << "a missing key is no default";
  EXPECT_THROW(b.GetLong(u"none", 7), sys::KeyNotFoundException);
}

}  // namespace
}  // namespace orvel
