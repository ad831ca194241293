/*
 * Checks the tools that produce pack text: one rewrites a finished pack into a shorter one, the
 * other writes a fillable pack from a template or from the loaded pack. The optimiser works on
 * plain text and hands its results back through output parameters, while the template maker also
 * stores its output in the data folder. Because an archive pack is picked by the current locale,
 * the fixture clears the emulated language and resets the locale around each test.
 */
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/LanguagePackTools.h"
#include "framework/runtime/lang/JLocale.h"
#include "tests/framework/lang/LanguagePackFixture.h"

using namespace orvel;
using namespace langtest;

namespace {

class ToolsTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    engine::PreferenceStore::SetString(String(u"LANGUAGE_EMULATION"), String(u""));
    // Follows the preference change, so a locale worked out under an earlier setting is not
    // carried into the test.
    JLocale::ResetForTest();
  }
  void TearDown() override {
    JLocale::ResetForTest();
    PackTest::TearDown();
  }
  // Splits at each line feed and keeps empty rows, so a trailing line feed would show up as an
  // extra empty row in the comparisons.
  static std::vector<std::string> Rows(const String& text) {
    std::vector<std::string> rows;
    std::string s = text.ToUtf8();
    std::size_t start = 0;
    for (;;) {
      const std::size_t lf = s.find('\n', start);
      rows.push_back(s.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
      if (lf == std::string::npos) break;
      start = lf + 1;
    }
    return rows;
  }
};

// Ends without a line feed, so each user adds one before its first data row.
constexpr std::string_view kHeader = "\"@title\",\"English\"\n\"@language\",\"en-US\"";

}  // namespace

TEST(NameElementTest, StemAndFooter) {
  // The footer is the longest tail of digits, Roman numeral signs, plus and minus: A-1+ splits
  // into A and -1+. A name made only of digits has an empty stem, and joining both parts gives the
  // source back.
  const std::tuple<String, std::string, std::string> cases[] = {
      {u"零戦21", "零戦", "21"}, {u"艦Ⅲ", "艦", "Ⅲ"}, {u"A-1+", "A", "-1+"}, {u"123", "", "123"}, {u"name", "name", ""},
  };
  for (const auto& [src, text, footer] : cases) {
    const NameElement e(String(u"1"), src);
    EXPECT_EQ(e.Text.ToUtf8(), text) << src.ToUtf8();
    EXPECT_EQ(e.Footer.ToUtf8(), footer) << src.ToUtf8();
    EXPECT_EQ(e.ToString(), src);
  }
}

TEST_F(ToolsTest, NumberedVariantsBecomeFormulas) {
  const String tmpl(u"1,item,0-1,零戦21\n2,item,1-1,零戦52\n3,item,2-1,零戦\n4,item,3-1,123\n5,item,4-1,124\n");
  const String pack(std::string(kHeader) +
                    "\n\"#00001\",\"Zero 21\"\n\"#00002\",\"Zero 52\"\n\"#00003\",\"Zero\"\n\"#00004\",\"123\"\n"
                    "\"#00005\",\"124\"");
  String footer, original, copy;
  // Records 1 and 2 share the stem 零戦, so the second is written as the first minus its
  // two-character number plus its own: "Zero 21" loses 21 and gains 52. Records 4 and 5 consist
  // only of digits, have no stem in common and stay plain text.
  LanguagePackTools::OptimizeLanguagePack(pack, tmpl, footer, original, copy, true);
  EXPECT_EQ(Rows(original), (std::vector<std::string>{"\"@title\",\"English\"", "\"@language\",\"en-US\"",
                                                      "\"#00001\",\"Zero 21\"", "\"#00002\",\"=MID(#00001,1,-2)&'52'\"",
                                                      "\"#00003\",\"=MID(#00001,1,-2)&''\"", "\"#00004\",\"123\"",
                                                      "\"#00005\",\"124\""}));
  EXPECT_EQ(copy, u"");
  EXPECT_TRUE(footer.IsNull());

  // The optimised text loads back to the same wordings.
  Template(tmpl.ToUtf8());
  Load(original.ToUtf8());
  EXPECT_EQ(To(2), std::vector<std::string>{"Zero 52"});
  EXPECT_EQ(To(3), std::vector<std::string>{"Zero "});

  // A pack that has a header but no data rows is refused.
  EXPECT_THROW(LanguagePackTools::OptimizeLanguagePack(String(std::string(kHeader)), tmpl, footer, original, copy, false),
               sys::Exception);
}

TEST_F(ToolsTest, ArchivePackOfTheLocaleGivesItsWording) {
  engine::PreferenceStore::SetString(String(u"LANGUAGE_EMULATION"), String(u"ko-KR"));
  JLocale::ResetForTest();
  // Numbers differ between the two sides, so records are matched by their Japanese source: 7 in
  // the archive and 1 in the template are both 一つ. The fr folder must be passed over for the ko-KR
  // locale.
  PackageBytes("language.dat",
               Archive({Entry("ko/pack_kr.csv", "\"@title\",\"Korean\"\n\"@language\",\"ko-KR\"\n\"#00007\",\"hana\"\n"
                                                "\"#00008\",\"=#7\"\n"),
                        Entry("ko/language_pack_template_ja.txt", "7,item,0-1,一つ\n8,item,1-1,一つ\n"),
                        Entry("fr/fr.csv", "\"@language\",\"fr\"\n\"#00007\",\"un\"\n"),
                        Entry("fr/language_pack_template_ja.txt", "7,item,0-1,一つ\n")}));
  const String tmpl(u"1,item,0-1,一つ\n2,item,1-1,二つ\n");
  const String pack(std::string(kHeader) + "\n\"@author\",\"quenvale\"\n\"#00001\",\"one\"\n\"#00002\",\"two\"");
  String footer, original, copy;
  LanguagePackTools::OptimizeLanguagePack(pack, tmpl, footer, original, copy, true);
  EXPECT_EQ(footer, u"kr");
  // Record 1 moves to the copy with the archive's wording, and record 2, which the archive does
  // not know, stays in the original. Both outputs take title and language from the archive pack
  // and have their author emptied, and the footer is the part of the pack's file name after the
  // underscore.
  EXPECT_EQ(Rows(original), (std::vector<std::string>{"\"@title\",\"Korean\"", "\"@language\",\"ko-KR\"",
                                                      "\"@author\",\"\"", "\"#00002\",\"two\""}));
  EXPECT_EQ(Rows(copy), (std::vector<std::string>{"\"@title\",\"Korean\"", "\"@language\",\"ko-KR\"",
                                                  "\"@author\",\"\"", "\"#00001\",\"hana\""}));
}

TEST_F(ToolsTest, TemplateRowsAndHeader) {
  Config::PID = 106;
  PackageText("language_pack_template_ja.txt",
              "1,text,0-1,はい\r\n"
              "2,text,1-1,<po=a><po=b>言う\"です\"</po></po>\r\n"
              "3,text,2-1,<po=a></po>\r\n"
              "4,lib.language,0-0,広告読み込み中\r\n"
              "5,text,3-1,二行\n"
              ",,,続き\n");
  struct Case {
    int version;
    const char* text;
  };
  // The version is an integer in hundredths with two padded digits, so 5 is written as 0.05 and
  // 1203 as 12.03.
  for (const Case c : {Case{211, "2.11"}, Case{5, "0.05"}, Case{1203, "12.03"}}) {
    String file, data;
    LanguagePackTools::MakeLangPackTemplate(true, c.version, file, data);
    const auto rows = Rows(data);
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[4], std::string("\"@version\",\"") + c.text + " - Do not change\"");
    EXPECT_EQ(file, u"output_ja.csv");
  }
  String file, data;
  LanguagePackTools::MakeLangPackTemplate(true, 211, file, data);
  // Nested tags are removed and quotes doubled in record 2. Record 3 holds nothing but a tag and
  // is left out, as is record 4 from lib.language. The second line of record 5 follows as a row
  // without a number.
  EXPECT_EQ(Rows(data), (std::vector<std::string>{
                            "\"@title\",\"日本語\"", "\"@language\",\"ja-JP\"", "\"@scale\",\"auto\"",
                            "\"@appli\",\"106 - Do not change\"", "\"@version\",\"2.11 - Do not change\"",
                            "\"@author\",\"quenvale\"", "\"#00001\",\"はい\"", "\"#00002\",\"言う\"\"です\"\"\"",
                            "\"#00005\",\"二行\"", ",\"続き\""}));
  // The stored file is called text.txt, whatever name is returned for the output.
  EXPECT_EQ(TextOf(Storage::Read(Storage::MEDIA_DATAFOLDER, true, String(u"text.txt"))), data.ToUtf8());
}

TEST_F(ToolsTest, PackBasedTemplateKeepsTheLoadedWording) {
  Template("1,text,0-1,Yes\n2,text,1-1,Say\n,,,more\n3,text,2-1,No\n");
  Load("@language,ko-kr\n@title,Mine\n#1,a\"b\n#2,x\"\"y\n,second\n");
  String file, data;
  LanguagePackTools::MakeLangPackTemplate(false, 211, file, data);
  const auto rows = Rows(data);
  // Six header rows are followed by four data rows. Record 2 takes both entries from the pack, and
  // record 3, which the pack leaves untranslated, falls back to the template's No.
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], "\"@title\",\"Mine\"");
  EXPECT_EQ(rows[1], "\"@language\",\"ko-KR\"");
  EXPECT_EQ(rows[6], "\"#00001\",\"a\"\"b\"");
  // The pair of quotes in the pack row comes out as one pair, not doubled again to four.
  EXPECT_EQ(rows[7], "\"#00002\",\"x\"\"y\"");
  EXPECT_EQ(rows[8], ",\"second\"");
  EXPECT_EQ(rows[9], "\"#00003\",\"No\"");
  EXPECT_EQ(file, u"output_ko_KR.csv");
}
