/*
 * Checks how the text lists of a resource pack become numbered slots, and how a localised list is
 * laid over its base list. A line may name its id before a tab; the others are numbered by the
 * rule of the function that reads them. The merge table feeds its results back through Number,
 * which proves that the merged text still gives each entry its proper id. The fixture at the end
 * runs the same merge on packaged files, and has to put the static language settings back after
 * each test.
 */
#include "framework/io/resource/ResourceList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/framework/io/resource/JarFixture.h"
#include "framework/lang/Language.h"

namespace resourcetest {
namespace {

StringArray Lines(const std::vector<const char*>& lines) {
  std::vector<String> out;
  for (const char* l : lines) out.push_back(String(l));
  return StringArray::From(out);
}

// Plain strings let whole lists be compared in one expectation and printed readably when they
// differ.
std::vector<std::string> Utf8(const StringArray& lines) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < lines.Length(); ++i) out.push_back(lines[i].ToUtf8());
  return out;
}

// In the mixed case "a" takes id 0, the ids 70000 and -1 are dropped without using up a number,
// "b" has its own 5, and "c" gets the smallest free id, 1. The length is the largest kept id plus
// one, here 6, and 0 for an empty list.
TEST(ResourceList, NumberKeepsTheLinesWithIdsInRange) {
  struct Case {
    const char* name;
    std::vector<const char*> lines;
    std::vector<std::string> bodies;
    std::vector<int32_t> ids;
    int32_t length;
  };
  const Case cases[] = {
      {"no lines", {}, {}, {}, 0},
      {"blank lines hold their slots", {"", "a"}, {"", "a"}, {0, 1}, 2},
      {"out-of-range ids are dropped",
       {"a", "70000\tbig", "-1\tneg", "5\tb", "c"},
       {"a", "b", "c"},
       {0, 5, 1},
       6},
      {"the largest id is kept", {"65535\tlast"}, {"last"}, {65535}, 65536},
  };
  for (const Case& c : cases) {
    const ResourceList::Numbered n = ResourceList::Number(Lines(c.lines));
    EXPECT_EQ(Utf8(n.bodies), c.bodies) << c.name;
    EXPECT_EQ(n.ids, c.ids) << c.name;
    EXPECT_EQ(n.length, c.length) << c.name;
  }
}

// The body of every id a pack gives the lines of a list (blank bodies left out).
std::map<int32_t, std::string> Slots(const StringArray& lines) {
  const ResourceList::Numbered n = ResourceList::Number(lines);
  std::map<int32_t, std::string> out;
  // The bodies and ids run in parallel, entry k of one belonging to entry k of the other. A blank
  // body is skipped because it reserves an id without naming a file.
  for (size_t k = 0; k < n.ids.size(); ++k) {
    const std::string body = n.bodies[static_cast<int32_t>(k)].ToUtf8();
    if (!body.empty()) out[n.ids[k]] = body;
  }
  return out;
}

// Localised entries win, and base entries fill the ids that are blank or absent. An added base
// line is written with its id, as in "3\td.png", because its place in the merged list need not
// match its number: with "3\tx" localised, base "a" lands second but must stay id 0.
TEST(ResourceList, MergeKeepsTheIdOfEveryLocalisedAndBaseEntry) {
  using Ids = std::map<int32_t, std::string>;
  struct Case {
    const char* name;
    std::vector<const char*> localised;
    std::vector<const char*> base;
    std::vector<std::string> merged;
    // Left empty where the merged list holds an id that is not a number, so that it cannot be
    // numbered again.
    Ids ids;  // what the pack makes of the merged list
  };
  const Case cases[] = {
      {"a blank localised line takes the base line of its id",
       {"a_ja.png", "", "c_ja.png"},
       {"a.png", "b.png", "c.png", "d.png"},
       {"a_ja.png", "b.png", "c_ja.png", "3\td.png"},
       {{0, "a_ja.png"}, {1, "b.png"}, {2, "c_ja.png"}, {3, "d.png"}}},
      {"a shorter localised list", {"a", "b"}, {"A", "B", "C"}, {"a", "b", "2\tC"}, {{0, "a"}, {1, "b"}, {2, "C"}}},
      {"an explicit id covers its slot",
       {"3\tx"},
       {"a", "b", "c", "d", "e"},
       {"3\tx", "0\ta", "1\tb", "2\tc", "4\te"},
       {{0, "a"}, {1, "b"}, {2, "c"}, {3, "x"}, {4, "e"}}},
      {"a line without an id takes the smallest free id",
       {"5\tx", "y"},
       {"5\tX", "Y", "Z"},
       {"5\tx", "y", "1\tZ"},
       {{0, "y"}, {1, "Z"}, {5, "x"}}},
      {"a blank line with an id is filled with its id", {"a", "1\t\tnote"}, {"A", "B"}, {"a", "1\tB"}, {{0, "a"}, {1, "B"}}},
      {"a blank base line adds nothing", {"", "b"}, {"", "B", "C"}, {"", "b", "2\tC"}, {{1, "b"}, {2, "C"}}},
      {"localised lines stay as they are, base lines are trimmed",
       {"  a  "},
       {"A", " B "},
       {"  a  ", "1\tB"},
       {{0, "a"}, {1, "B"}}},
      {"an out-of-range localised line takes no id",
       {"70000\tbad", "a"},
       {"A", "B"},
       {"70000\tbad", "a", "1\tB"},
       {{0, "a"}, {1, "B"}}},
      {"an out-of-range base line is left out", {"a"}, {"70000\tbad", "A", "B"}, {"a", "1\tB"}, {{0, "a"}, {1, "B"}}},
      {"of two base lines naming one id the later counts",
       {"a"},
       {"A", "2\tC", "2\tD"},
       {"a", "2\tD"},
       {{0, "a"}, {2, "D"}}},
      {"an id that does not parse keeps the localised list", {"a"}, {"A", "B", "x\tC"}, {"a"}, {{0, "a"}}},
      {"a localised id that does not parse keeps it too", {"x\ta", "b"}, {"A"}, {"x\ta", "b"}, {}},
  };
  for (const Case& c : cases) {
    const StringArray merged = ResourceList::MergeLanguageList(Lines(c.localised), Lines(c.base));
    EXPECT_EQ(Utf8(merged), c.merged) << c.name;
    // Numbering such a list would fail on its id, so the comparison of the text above is the whole
    // check.
    if (c.ids.empty()) continue;  // the merged list does not parse
    EXPECT_EQ(Slots(merged), c.ids) << c.name;
  }
}

// Running numbering goes on from the last explicit id: "a" is 0, "b" names 4 and "c" follows with
// 5. The out-of-range line is not reported, and the line after it starts again at 0. Blank lines
// are not reported either, but the indices still count them, so they point into the input list.
TEST(ResourceList, RunningWalkNumbersEveryKeptLine) {
  const StringArray lines = Lines({" a ", "", "4\tb", "c", "70000\tbad", "d", "x"});
  std::vector<std::string> seen;
  std::vector<int32_t> numbers;
  std::vector<int32_t> indices;
  ResourceList::Walk(lines, ResourceList::Numbering::Running,
                     [&](int32_t index, const String& line, const ResourceList::ListLine& split, int32_t number) {
                       seen.push_back(line.ToUtf8() + "|" + split.body.ToUtf8());
                       numbers.push_back(number);
                       indices.push_back(index);
                     });
  EXPECT_EQ(seen, (std::vector<std::string>{"a|a", "4\tb|b", "c|c", "d|d", "x|x"}));
  EXPECT_EQ(numbers, (std::vector<int32_t>{0, 4, 5, 0, 1}));
  EXPECT_EQ(indices, (std::vector<int32_t>{0, 2, 3, 5, 6}));
}

// A folder pack whose list has a localised variant in a language folder.
class ResourceListReadTest : public storetest::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The language settings are static and outlive a test, so TearDown needs the earlier values.
    savedFolders_ = Language::LangPackFolders();
    savedUse_ = Language::UseResourceLanguage();
    Package("Data/title/img.txt", VectorOf("A\nB\nC"));
    Package("Data/title/fr/img.txt", VectorOf(" a \n"));
  }
  void TearDown() override {
    Language::SetLangPackFolders(savedFolders_);
    Language::SetUseResourceLanguage(savedUse_);
    StoreTest::TearDown();
  }
  StringArray savedFolders_;
  bool savedUse_ = false;
};

TEST_F(ResourceListReadTest, WithLanguagePacksTheLocalisedListIsMergedWithTheBaseList) {
  Language::SetLangPackFolders(Lines({"fr"}));
  Language::SetUseResourceLanguage(true);
  JarInflater jar(String(u"title"));
  // The localised file ends with a line break: its blank last line takes id
  // 1, which the base line of id 1 fills.
  EXPECT_EQ(Utf8(ResourceList::Read(jar, u"img.inf")), (std::vector<std::string>{"a", "B", "2\tC"}));
  EXPECT_TRUE(Language::UseResourceLanguage()) << "the base list is read with the switch off, then it is on again";
}

TEST_F(ResourceListReadTest, WithoutLanguagePacksTheListIsReadTrimmed) {
  // With no language folders set, the base list is returned as it is, without added ids.
  Language::SetLangPackFolders(StringArray());
  JarInflater jar(String(u"title"));
  EXPECT_EQ(Utf8(ResourceList::Read(jar, u"img.inf")), (std::vector<std::string>{"A", "B", "C"}));
  // A missing list reads as an empty one and raises nothing.
  EXPECT_TRUE(ResourceList::Read(jar, u"missing.inf").Length() == 0);
}

}  // namespace
}  // namespace resourcetest
