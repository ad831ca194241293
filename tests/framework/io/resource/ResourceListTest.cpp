#include "framework/io/resource/ResourceList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/io/resource/JarFixture.h"
#include "framework/lang/Language.h"

namespace orvel::jartest {
namespace {

StringArray Lines(const std::vector<const char*>& lines) {
  std::vector<String> out;
  for (const char* l : lines) out.push_back(String(l));
  return StringArray::From(out);
}

std::vector<std::string> Utf8(const StringArray& lines) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < lines.Length(); ++i) out.push_back(lines[i].ToUtf8());
  return out;
}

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

TEST(ResourceList, MergeAppendsTheBaseLinesTheLocalisedListDoesNotCover) {
  struct Case {
    const char* name;
    std::vector<const char*> localised;
    std::vector<const char*> base;
    std::vector<std::string> merged;
  };
  const Case cases[] = {
      {"a shorter localised list", {"a", "b"}, {"A", "B", "C"}, {"a", "b", "C"}},
      {"an explicit id covers its slot", {"3\tx"}, {"a", "b", "c", "d", "e"}, {"3\tx", "a", "b", "c", "e"}},
      {"a line without an id follows the one before", {"5\tx", "y"}, {"5\tX", "Y", "Z"}, {"5\tx", "y", "Z"}},
      {"blank lines take no number", {"", "a"}, {"A", "B"}, {"", "a", "B"}},
      {"localised lines stay as they are, base lines are trimmed", {"  a  "}, {"A", " B "}, {"  a  ", "B"}},
      {"an out-of-range localised id restarts the numbering", {"70000\tbad", "a"}, {"A", "B"}, {"70000\tbad", "a", "B"}},
      {"an out-of-range base line is left out", {"a"}, {"70000\tbad", "A", "B"}, {"a", "B"}},
      {"numbering past the largest id skips the line", {"65535\tlast", "next"}, {"A"}, {"65535\tlast", "next", "A"}},
      {"an id that does not parse ends the merge", {"a"}, {"A", "B", "x\tC", "D"}, {"a", "B"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(ResourceList::MergeLanguageList(Lines(c.localised), Lines(c.base))), c.merged) << c.name;
  }
}

TEST(ResourceList, RunningWalkNumbersEveryKeptLine) {
  const StringArray lines = Lines({" a ", "", "4\tb", "c", "70000\tbad", "d", "x"});
  std::vector<std::string> seen;
  std::vector<int32_t> numbers;
  ResourceList::Walk(lines, ResourceList::Numbering::Running,
                     [&](const String& line, const ResourceList::ListLine& split, int32_t number) {
                       seen.push_back(line.ToUtf8() + "|" + split.body.ToUtf8());
                       numbers.push_back(number);
                     });
  EXPECT_EQ(seen, (std::vector<std::string>{"a|a", "4\tb|b", "c|c", "d|d", "x|x"}));
  EXPECT_EQ(numbers, (std::vector<int32_t>{0, 4, 5, 0, 1}));
}

// A folder pack whose list has a localised variant in a language folder.
class ResourceListReadTest : public storetest::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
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
  EXPECT_EQ(Utf8(ResourceList::Read(jar, u"img.inf")), (std::vector<std::string>{"a", "", "B", "C"}));
  EXPECT_TRUE(Language::UseResourceLanguage()) << "the base list is read with the switch off, then it is on again";
}

TEST_F(ResourceListReadTest, WithoutLanguagePacksTheListIsReadTrimmed) {
  Language::SetLangPackFolders(StringArray());
  JarInflater jar(String(u"title"));
  EXPECT_EQ(Utf8(ResourceList::Read(jar, u"img.inf")), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(ResourceList::Read(jar, u"missing.inf").Length() == 0);
}

}  // namespace
}  // namespace orvel::jartest
