/*
 * Checks how pack and template text is read and turned into records. Header lines give title,
 * code, version and scale, data rows fill the numbered records that the template declared, and
 * then whole references and MID formulas are resolved between records. The tests on the static
 * parsers need no storage, while those built on PackTest package a template first, because a load
 * without one throws. Several tests also pin down that a failed load changes nothing and that
 * loading null data returns to the defaults.
 */
#include "tests/framework/lang/LanguagePackFixture.h"

#include "framework/lang/Language.h"

using namespace orvel;
using namespace langtest;

namespace {

// Records 1 to 9 of the text table, 12 with a <po> tag; 20 sits past the
// first 512-slot step only when the table grows.
constexpr std::string_view kTemplate =
    "1,text,0-1,Hello\n"
    "2,text,1-1,World\n"
    "3,text,2-1,abcdef\n"
    "5,text,3-1,five\n"
    "6,text,4-1,six\n"
    "7,text,5-1,seven\n"
    "8,text,6-1,eight\n"
    "9,text,7-1,nine\n"
    "12,text,8-1,<po=c>tagged</po>\n"
    "600,text,9-1,far\n";

}  // namespace

TEST(LanguagePackTitle, CodesGiveTheirTitles) {
  // Codes are compared without regard to case. Of the English codes here only the bare one and the
  // US one have a title. For Chinese, CN and SG share the simplified title, HK has its own, and
  // the bare code and TW take the traditional one. A code without a title gives null, not an empty
  // string.
  const std::pair<String, String> cases[] = {
      {u"ja-JP", u"日本語"},         {u"en", u"English"},          {u"EN-us", u"English"},
      {u"en-GB", String()},          {u"zh-CN", u"中文(简体)"},    {u"zh-sg", u"中文(简体)"},
      {u"zh-HK", u"中文(香港繁體)"}, {u"zh", u"中文(繁體)"},       {u"zh-TW", u"中文(繁體)"},
      {u"ko-KR", u"한국어"},         {u"fr", String()},            {String(), String()},
  };
  for (const auto& [code, title] : cases) {
    EXPECT_EQ(LanguagePack::GetTitle(code), title) << (code.IsNull() ? "null" : code.ToUtf8());
  }
}

TEST(LanguagePackInfo, HeaderEndsAtFirstDataRow) {
  // The input mixes a byte order mark, all three line endings, an upper-case key and blanks around
  // the fields. Characters that do not belong in a code are dropped, so fr_FR! becomes frFR, and
  // the version is cut down to its number while the appli text is kept whole. The first row
  // starting with # ends the header, so the later title is ignored.
  const auto info = LanguagePack::GetLanguagePackInfo(BytesOf(
      "\xEF\xBB\xBF\"@Title\",\"My pack\"\r\n"
      "\"@language\",\"fr_FR!\"\r\n"
      " \"@version\" , \"v2.11 - Do not change\"\r\n"
      "\"@appli\",\"106 - Do not change\"\r"
      "\"@scale\",\"80%\"\n"
      "\"@author\",\"someone\"\n"
      "\"#00001\",\"x\"\n"
      "\"@title\",\"after data\"\n"));
  EXPECT_EQ(info.Title, u"My pack");
  EXPECT_EQ(info.Code, u"frFR");
  EXPECT_EQ(info.Version, u"2.11");
  EXPECT_EQ(info.Appli, u"106 - Do not change");
  EXPECT_EQ(info.Scale, u"80%");
  EXPECT_EQ(info.Author, u"Quenvale");

  const auto korean = LanguagePack::GetLanguagePackInfo(BytesOf("@language,ko\n@title,mine\n"));
  // A code that has a title of its own overrides the header's title; fr above has none, so "My
  // pack" was kept.
  EXPECT_EQ(korean.Title, u"한국어");
  const auto empty = LanguagePack::GetLanguagePackInfo(ByteArray());
  EXPECT_TRUE(empty.Title.IsNull());
  EXPECT_TRUE(empty.Author.IsNull());
}

TEST(LanguagePackTemplate, RecordsPositionsAndContinuations) {
  LangPackRecordTable records;
  const auto files = LanguagePack::ReadTemplate(String(u"3,Text,12-1&40-2 ,a,b\n,ignored,x,more\nshort,line\n"
                                                       u" 700 ,lib.language,0-0,OK\n"),
                                                records);
  // The table grows in steps of 512 slots, so number 700 needs 1024. Only the first three commas
  // separate, which leaves a,b as one source text, and the row with too few fields is skipped.
  ASSERT_EQ(records.size(), 1024u);
  ASSERT_TRUE(records[3]);
  EXPECT_EQ(records[3]->File, u"text");
  ASSERT_EQ(records[3]->Positions.size(), 2u);
  EXPECT_EQ(records[3]->Positions[1].Line, 40);
  EXPECT_EQ(records[3]->Positions[1].Segment, 2);
  ASSERT_EQ(records[3]->From.size(), 2u);
  EXPECT_EQ(records[3]->From[0], u"a,b");
  EXPECT_EQ(records[3]->From[1], u"more");
  EXPECT_EQ(files.at(u"lib.language").front()->Id, 700);

  // The bad rows are a number that is not numeric, a position without its segment, a broken second
  // position, a negative number and one far too large. Each must throw and not be skipped like a
  // short row.
  for (const char16_t* bad : {u"x,text,0-1,a\n", u"1,text,0-,a\n", u"1,text,0-1&z,a\n", u"-1,text,0-1,a\n",
                              u"99999999,text,0-1,a\n"}) {
    EXPECT_THROW(LanguagePack::ReadTemplate(String(bad), records), sys::Exception) << String(bad).ToUtf8();
  }
}

TEST_F(PackTest, RowsQuotesAndTags) {
  Template(kTemplate);
  // Quotes count only when they open the field: the blank before "spaced" makes its quotes part of
  // the text. Record 4 is not in the template, so its row is dropped together with its
  // continuation. The #x row is ignored without ending record 3, which therefore takes the
  // continuation that follows.
  Load("\"@language\",\"ko\"\n"
       "\"#00001\",\"say \"\"hi\"\"\"\n"
       "\"#2\", \"spaced\"\n"
       ",\"second\"\n"
       "#4,empty slot\n"
       ",lost continuation\n"
       "#+3 ,three\n"
       "#x,not a number\n"
       ",continues three\n"
       "#12,plain\n"
       "#5,<po=c><po=c>twice\n"
       "other,ignored\n"
       "no comma\n");
  EXPECT_EQ(To(1), (std::vector<std::string>{"say \"hi\""}));
  EXPECT_EQ(To(2), (std::vector<std::string>{" \"spaced\"", "second"}));
  EXPECT_EQ(To(3), (std::vector<std::string>{"three", "continues three"}));
  EXPECT_EQ(To(12), (std::vector<std::string>{"<po=c>plain</po>"}));
  EXPECT_EQ(To(5), (std::vector<std::string>{"<po=c><po=c>twice"}));
  EXPECT_EQ(To(6), std::vector<std::string>{});
  EXPECT_EQ(LanguagePack::Code(), u"ko");
  // Without a title line the title stays English; an empty title line gives the code instead, as
  // HeaderOnlyPackAndScaleValues shows.
  EXPECT_EQ(LanguagePack::Title(), u"English");
}

TEST_F(PackTest, MainTextWinsOverPartialText) {
  Template(kTemplate);
  // The choice is made per record, not per entry: the main text's single entry also displaces the
  // partial text's continuation p2.
  LanguagePack::LoadLanguagePack(BytesOf("#1,main\n"), BytesOf("#1,partial\n,p2\n#2,only partial\n"));
  EXPECT_EQ(To(1), std::vector<std::string>{"main"});
  EXPECT_EQ(To(2), std::vector<std::string>{"only partial"});
}

TEST_F(PackTest, HeaderOnlyPackAndScaleValues) {
  Template(kTemplate);
  // The value -1 stands for auto, and text that is not a number falls back to 100.
  const std::pair<const char*, int> cases[] = {{"80%", 80}, {"80", 80}, {"auto", -1}, {"AUTO", -1}, {"big", 100}};
  for (const auto& [value, scale] : cases) {
    Load(std::string("@scale,") + value + "\n@language,ZH-hk\n@title,\n");
    EXPECT_EQ(LanguagePack::Scale(), scale) << value;
  }
  EXPECT_EQ(To(1), std::vector<std::string>{});
  EXPECT_EQ(LanguagePack::Code(), u"zh-HK");
  EXPECT_EQ(LanguagePack::Title(), u"zh-HK");
  const StringArray folders = LanguagePack::GetLanguagePackFolders();
  ASSERT_EQ(folders.Length(), 3);
  EXPECT_EQ(folders[0], u"zh-HK");
  EXPECT_EQ(folders[1], u"zh-TW");
  EXPECT_EQ(folders[2], u"zh");
  EXPECT_EQ(Language::LangPackFolders().Length(), 3);
}

TEST(LanguagePackCode, NormalisedAndFolders) {
  // Only the form of two parts joined by a hyphen is normalised; ptbr and a-b-c pass unchanged.
  // Folders run from the full code to the bare language, and Chinese regions get CN or TW in
  // between, so zh-MO tries zh-TW before zh.
  const std::tuple<String, String, std::vector<std::u16string>> cases[] = {
      {u"pt-br", u"pt-BR", {u"pt-BR", u"pt"}},
      {u"ptbr", u"ptbr", {u"ptbr"}},
      {u"zh-sg", u"zh-SG", {u"zh-SG", u"zh-CN", u"zh"}},
      {u"ZH-mo", u"zh-MO", {u"zh-MO", u"zh-TW", u"zh"}},
      {u"a-b-c", u"a-b-c", {u"a-b-c", u"a"}},
      {u"", u"", {}},
  };
  for (const auto& [code, normal, folders] : cases) {
    EXPECT_EQ(LanguagePack::NormalizeCode(code), normal) << code.ToUtf8();
    const StringArray got = LanguagePack::FoldersOf(normal);
    std::vector<std::u16string> list;
    // The empty code gives a null array, which must not be iterated.
    if (got) {
      for (const auto& f : got) list.push_back(f.Units());
    }
    EXPECT_EQ(list, folders) << code.ToUtf8();
  }
}

TEST_F(PackTest, WholeReferencesResolveAndCyclesEnd) {
  Template(kTemplate);
  // Record 5 reaches record 9 through record 7. Records 2 and 6 point at each other and record 3
  // at itself, so they keep the text as written. Record 12 takes over the entry of record 9
  // without the tag from its own source.
  Load("#5,=#7\n"
       "#7,=#9\n"
       "#9,nine!\n"
       "#1,= #8 \n"
       "#2,=#6\n"
       "#6,=#2\n"
       "#3,=#3\n"
       "#12,=#9\n");
  EXPECT_EQ(To(5), std::vector<std::string>{"nine!"});
  EXPECT_EQ(To(7), std::vector<std::string>{"nine!"});
  EXPECT_EQ(To(1), std::vector<std::string>{});  // record 8 has no translation
  EXPECT_EQ(To(2), std::vector<std::string>{"=#6"});
  EXPECT_EQ(To(6), std::vector<std::string>{"=#2"});
  EXPECT_EQ(To(3), std::vector<std::string>{"=#3"});
  EXPECT_EQ(To(12), std::vector<std::string>{"nine!"});
}

TEST_F(PackTest, FormulasCutAndJoin) {
  Template(kTemplate);
  // Positions count from 1 and negative values count from the end. In "Zero 21", MID(#9,1,-2)
  // drops the last two characters and leaves "Zero " for the joined 52, while a start of -2 gives
  // 21. Pieces join with or without &, and the function name may be lower case.
  Load("#9,Zero 21\n"
       "#1,=MID(#9,1,-2)&'52'\n"
       "#2,=MID(#9, -2)\n"
       "#3,=MID(abc,2,1)MID(#9,1,1)\n"
       "#5,=mid(#9,1,4)&' '&'x'\n"
       "#6,=MID(#8,2)\n"
       "#12,=MID(#9,6)\n");
  EXPECT_EQ(To(1), std::vector<std::string>{"Zero 52"});
  EXPECT_EQ(To(2), std::vector<std::string>{"21"});
  EXPECT_EQ(To(3), std::vector<std::string>{"bZ"});
  EXPECT_EQ(To(5), std::vector<std::string>{"Zero x"});
  EXPECT_EQ(To(6), std::vector<std::string>{"8"});  // no translation: "#8" as written
  // The tag put around the value stays around the formula's result.
  EXPECT_EQ(To(12), std::vector<std::string>{"<po=c>21</po>"});
}

TEST_F(PackTest, FailingLoadKeepsThePreviousPack) {
  Template(kTemplate);
  Load("@language,ko-kr\n@title,Korean\n#1,annyeong\n");
  // Each pack starts with a valid French header, so the checks would notice a header applied
  // before its rows fail. The formulas start past the end of abc, use a non-number, and ask for
  // four of three characters.
  const std::string bad[] = {
      "@language,fr\n#5000,outside the table\n",
      "@language,fr\n#9,abc\n#1,=MID(#9,5)\n",
      "@language,fr\n#9,abc\n#1,=MID(#9,x)\n",
      "@language,fr\n#9,abc\n#1,=MID(#9,1,4)\n",
  };
  for (const auto& pack : bad) {
    EXPECT_THROW(Load(pack), sys::Exception) << pack;
    EXPECT_EQ(LanguagePack::Code(), u"ko-KR") << pack;
    EXPECT_EQ(LanguagePack::Title(), u"Korean") << pack;
    EXPECT_EQ(To(1), std::vector<std::string>{"annyeong"}) << pack;
    EXPECT_EQ(LanguagePack::GetLanguagePackFolders()[0], u"ko-KR");
  }
}

TEST_F(PackTest, GrowingFormulasAreBounded) {
  // Each record doubles the one before: without a bound the 40th would hold
  // a trillion characters.
  std::string tmpl;
  std::string pack = "#1,0123456789\n";
  for (int i = 1; i <= 40; ++i) tmpl += std::to_string(i) + ",text,0-" + std::to_string(i) + ",s\n";
  for (int i = 2; i <= 40; ++i) {
    // MID from 1 without a length copies the whole text, so record 2 holds 20 characters, record 3
    // holds 40, and record n holds 10 times 2 to the power n-1.
    pack += "#" + std::to_string(i) + ",=MID(#" + std::to_string(i - 1) + ",1)MID(#" + std::to_string(i - 1) + ",1)\n";
  }
  Template(tmpl);
  EXPECT_THROW(Load(pack), sys::Exception);
  EXPECT_FALSE(LanguagePack::Loaded());
}

TEST_F(PackTest, MissingTemplateFailsAndNullDataUnloads) {
  EXPECT_THROW(Load("#1,x\n"), sys::Exception);
  EXPECT_FALSE(LanguagePack::Loaded());
  Template(kTemplate);
  // The same kind of load works once the template exists, so the earlier failure is not
  // remembered.
  Load("@language,ko\n#1,x\n");
  EXPECT_TRUE(LanguagePack::Loaded());
  LanguagePack::LoadLanguagePack(ByteArray(), ByteArray());
  EXPECT_FALSE(LanguagePack::Loaded());
  EXPECT_EQ(LanguagePack::Code(), u"en-US");
  EXPECT_EQ(LanguagePack::Title(), u"English");
  EXPECT_TRUE(LanguagePack::GetLanguagePackFolders().IsNull());
}
