#include "framework/lang/Language.h"
#include "tests/framework/lang/LanguagePackFixture.h"

using namespace orvel;
using namespace langtest;

namespace {

class BuiltinTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    Template("1,text,0-1,Hello\n");
    LanguagePack::Hooks().currentLanguage = [] { return Language::ENGLISH; };
  }
  // Loads a pack of `code` and builds the dictionary for it.
  void Build(const std::string& code) {
    Load("@language," + code + "\n");
    BuiltinLanguage::MakeBuiltInMultiLangTable();
  }
  static std::string Lookup(const String& text) {
    String to;
    const bool found = BuiltinLanguage::TranslateBuiltInMultiLangText(text, to);
    return (found ? "" : "<miss>") + to.ToUtf8();
  }
  void BuiltinPack(std::vector<jarpack::JarEntry> entries) {
    PackageBytes("OrvelLibrary.resource.langpack.bytes", Archive(entries));
  }
};

}  // namespace

TEST_F(BuiltinTest, ColumnsByLanguageCode) {
  struct Case {
    const char* code;
    String text;
    const char* want;
  };
  const Case cases[] = {
      {"ko-KR", u"広告まで <0>秒", "광고까지 <0>초"},
      {"ko-KR", u"データ受信", "Recieve Data"},
      {"th", u"ﾊｲｽｺｱ", "คะแนนสูงสุด"},
      {"zh-CN", u"ﾊｲｽｺｱ", "纪录"},
      {"zh-HK", u"ﾊｲｽｺｱ", "最高得分"},
      {"fr-FR", u"ﾊｲｽｺｱ", "High Score"},
      {"en-US", u"広告まで <0>秒", "Ad in <0> sec."},
      {"ja-JP", u"ﾊｲｽｺｱ", "<miss>ﾊｲｽｺｱ"},
      {"ko-KR", u"知らない", "<miss>知らない"},
      {"en", u"ロードに失敗しました\n１つ前のデータへ戻しますか？", "Load failed. Return to previous data?"},
      {"en", u"ロードに失敗しました\r\n１つ前のデータへ戻しますか？", "Load failed. Return to previous data?"},
  };
  for (const auto& c : cases) {
    Build(c.code);
    EXPECT_EQ(Lookup(c.text), c.want) << c.code << " " << c.text.ToUtf8();
  }
}

TEST_F(BuiltinTest, BuiltinPackEntriesOverrideTheTable) {
  BuiltinPack({Entry("ja.csv", "\xEF\xBB\xBF\"1\",\"ﾊｲｽｺｱ\"\n\"2\",\"新しい, 文\"\n\"3\",\"ja only\""),
               Entry("en.csv", "\"1\",\"High Score\"\n\"2\",\"New, text\""),
               Entry("fr.csv", "\"1\",\"Meilleur score\"\n\"2\",\"\"Nouveau\", texte\"\n\"9\",\"orphan\""),
               Entry("zh-tw.csv", "\"1\",\"tw\""), Entry("zh.csv", "\"1\",\"zh\"")});
  Build("fr-FR");
  EXPECT_EQ(Lookup(String(u"ﾊｲｽｺｱ")), "Meilleur score");
  EXPECT_EQ(Lookup(String(u"新しい, 文")), "Nouveau\", texte");

  const auto en = BuiltinLanguage::GetBuiltInLanguagePack(String(u"FR"), false);
  EXPECT_EQ(en.size(), 2u);
  EXPECT_EQ(String(en.at(u"New, text")).ToUtf8(), "Nouveau\", texte");
  EXPECT_TRUE(BuiltinLanguage::GetBuiltInLanguagePack(String(u"de"), true).empty());

  // zh-HK reads "zh-hk.csv", then the part before "-"; "zh" alone reads
  // "zh-tw.csv".
  Build("zh-HK");
  EXPECT_EQ(Lookup(String(u"ﾊｲｽｺｱ")), "zh");
  EXPECT_EQ(String(BuiltinLanguage::GetBuiltInLanguagePack(String(u"zh"), true).at(u"ﾊｲｽｺｱ")).ToUtf8(), "tw");
}

TEST_F(BuiltinTest, DamagedBuiltinPackRaises) {
  for (const char* ja : {"\"1\",\"a\"\nno comma", "\"x\",\"a\""}) {
    BuiltinPack({Entry("ja.csv", ja), Entry("ko.csv", "\"1\",\"b\"")});
    EXPECT_THROW(Build("ko"), sys::Exception) << ja;
  }
}

TEST_F(BuiltinTest, DictionaryFollowsTheLanguageCode) {
  Build("ko-KR");
  EXPECT_EQ(BuiltinLanguage::BuiltInMultiLangCode(), u"ko-KR");
  Load("@language,zh-CN\n");
  EXPECT_EQ(Lookup(String(u"広告まで <0>秒")), "广告播放前 <0>秒");
  EXPECT_EQ(BuiltinLanguage::BuiltInMultiLangCode(), u"zh-CN");
}

TEST(BuiltinTables, RowsAsTheFrameworkWritesThem) {
  BuiltinLanguage::ResetForTest();
  const auto translate = BuiltinLanguage::BUILTIN_TRANSLATE_TABLE();
  const auto soft = BuiltinLanguage::BUILTIN_SOFTLABEL_TABLE();
  EXPECT_EQ(soft->size(), 93u);
  EXPECT_EQ(translate->size(), 270u);
  auto english = [&](const BuiltinLanguage::Rows& rows, const String& ja) {
    for (const auto& r : rows) {
      if (r[0] == ja) return r[1].ToUtf8();
    }
    return std::string("<none>");
  };
  EXPECT_EQ(english(*translate, u"円"), "\\");
  EXPECT_EQ(english(*translate, u"設定します"), "");
  EXPECT_EQ(english(*translate, u"<0>さん\nを削除しますか?"), "Delete<br><0>?");
  EXPECT_EQ(english(*translate, u"システムの都合上 / | < > \\ は使えません").find('\\') != std::string::npos, true);
  EXPECT_EQ(english(*soft, u"復元"), "Restore");
  EXPECT_EQ(english(*soft, u"決定"), "Confirm");
  for (const auto& row : BuiltinLanguage::BUILTIN_MULTI_LANG_TABLE()) EXPECT_GE(row.size(), 2u);
}
