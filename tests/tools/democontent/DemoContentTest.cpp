#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/font/FixedFont.h"
#include "engine/image/ImageCodec.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/StageData.h"
#include "game/data/CampaignData.h"
#include "game/data/EffectData.h"
#include "game/data/RandomEventData.h"
#include "game/data/TownData.h"
#include "game/data/BulletData.h"
#include "game/data/DecorationData.h"
#include "game/data/EventData.h"
#include "game/data/JobData.h"
#include "game/data/MapEventData.h"
#include "game/data/EmblemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PhotoBonusData.h"
#include "game/menus/SubForm.h"
#include "game/data/ReinforceGroupData.h"
#include "game/data/SpecialEffectData.h"
#include "game/menus/SubForm.h"
#include "game/data/TechnologyData.h"
#include "game/data/TrainingData.h"
#include "game/data/WappenData.h"
#include "game/data/DataTable.h"
#include "game/data/FloorData.h"
#include "game/data/LotData.h"
#include "game/data/ResidentTalkData.h"
#include "game/data/TeamRatingData.h"
#include "game/data/TrialData.h"
// Quests and skills.
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/Generator.h"
#include "tools/democontent/Picture.h"
#include "tools/democontent/Table.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/standin/Seed.h"

namespace {

namespace fs = std::filesystem;
using game::DataTable;
using game::String;

fs::path DataDir() { return testsupport::SourceDir() / "tools" / "democontent" / "data"; }

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Hands every line of `entry` to a record class; the count of records made.
template <class T>
int32_t LoadAll(orvel::JarInflater& jar, const char16_t* entry, std::function<std::shared_ptr<T>(int32_t, const String&)> make) {
  const auto records = DataTable::Load<T>(jar, String(entry), make);
  return records.Length();
}

// A data folder of the committed descriptions, for cases that change one file.
class DemoContentFiles : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(DataDir(), dir_.Path() / "data", fs::copy_options::recursive); }
  fs::path Data() const { return dir_.Path() / "data"; }
  testsupport::TempFolder dir_;
};

TEST(DemoContentTables, EveryLineOfEveryTableLoadsIntoItsRecordClass) {
  // Some records reach the game object while they load; it goes with the test.
  const sys::ScopeGuard reset([] { game::AppData::ResetForTest(); });
  orvel::JarInflater jar(sys::ByteArray::From(democontent::BuildFiles(DataDir()).at("xls.dat")));
  // Each table through the constructor form the boot uses for it.
  auto byLine = [&](auto tag, const char16_t* entry) {
    using T = typename decltype(tag)::type;
    return [&jar, entry] {
      return LoadAll<T>(jar, entry, [](int32_t, const String& l) { return std::make_shared<T>(l); });
    };
  };
  auto byIndex = [&](auto tag, const char16_t* entry) {
    using T = typename decltype(tag)::type;
    return [&jar, entry] {
      return LoadAll<T>(jar, entry, [](int32_t i, const String& l) { return std::make_shared<T>(i, l); });
    };
  };
  const std::map<std::string, std::function<int32_t()>> loaders = {
      {"events.txt", byLine(std::type_identity<game::EventData>{}, u"events.txt")},
      {"airplanes.txt", byLine(std::type_identity<game::AirplaneData>{}, u"airplanes.txt")},
      {"items.txt", byLine(std::type_identity<game::ItemData>{}, u"items.txt")},
      {"creatures.txt", byIndex(std::type_identity<game::CreatureData>{}, u"creatures.txt")},
      {"charas.txt", byIndex(std::type_identity<game::Character>{}, u"charas.txt")},
      {"stages.txt", byIndex(std::type_identity<game::StageData>{}, u"stages.txt")},
      {"parts.txt", byLine(std::type_identity<game::PartsData>{}, u"parts.txt")},
      {"effects.txt", byLine(std::type_identity<game::EffectData>{}, u"effects.txt")},
      {"areas.txt", byLine(std::type_identity<game::AreaData>{}, u"areas.txt")},
      {"randomEvents.txt", byLine(std::type_identity<game::RandomEventData>{}, u"randomEvents.txt")},
      {"towns.txt", byLine(std::type_identity<game::TownData>{}, u"towns.txt")},
      {"campaigns.txt", byLine(std::type_identity<game::CampaignData>{}, u"campaigns.txt")},
      {"bullets.txt", byIndex(std::type_identity<game::BulletData>{}, u"bullets.txt")},
      {"jobs.txt", byIndex(std::type_identity<game::JobData>{}, u"jobs.txt")},
      {"decorations.txt", byLine(std::type_identity<game::DecorationData>{}, u"decorations.txt")},
      {"mapEvents.txt", byLine(std::type_identity<game::MapEventData>{}, u"mapEvents.txt")},
      {"photoBonus.txt", byLine(std::type_identity<game::PhotoBonusData>{}, u"photoBonus.txt")},
      {"wappens.txt", byLine(std::type_identity<game::WappenData>{}, u"wappens.txt")},
      {"technology.txt", byIndex(std::type_identity<game::TechnologyData>{}, u"technology.txt")},
      {"trainings.txt", byIndex(std::type_identity<game::TrainingData>{}, u"trainings.txt")},
      {"emblems.txt", byIndex(std::type_identity<game::EmblemData>{}, u"emblems.txt")},
      {"partsCategories.txt", byLine(std::type_identity<game::PartsCategoryData>{}, u"partsCategories.txt")},
      {"reinforce_groups.txt", byLine(std::type_identity<game::ReinforceGroupData>{}, u"reinforce_groups.txt")},
      {"specialEffects.txt", byLine(std::type_identity<game::SpecialEffectData>{}, u"specialEffects.txt")},
      {"attributes.txt", byIndex(std::type_identity<game::AttributeData>{}, u"attributes.txt")},
      {"resident_talks.txt", byLine(std::type_identity<game::ResidentTalkData>{}, u"resident_talks.txt")},
      {"trials.txt", byLine(std::type_identity<game::TrialData>{}, u"trials.txt")},
      {"floors.txt", byLine(std::type_identity<game::FloorData>{}, u"floors.txt")},
      {"team_ratings.txt", byIndex(std::type_identity<game::TeamRatingData>{}, u"team_ratings.txt")},
      {"lots.txt", byLine(std::type_identity<game::LotData>{}, u"lots.txt")},
      // Quests and skills.
      {"quests.txt", byLine(std::type_identity<game::QuestData>{}, u"quests.txt")},
      {"skills.txt", byLine(std::type_identity<game::SkillData>{}, u"skills.txt")},
  };
  const auto texts = democontent::BuildTables(DataDir());
  for (const democontent::TableSchema& schema : democontent::Schemas()) {
    SCOPED_TRACE(schema.entry);
    if (!schema.records) continue;
    ASSERT_TRUE(loaders.count(schema.entry)) << "a table without a loader in this test";
    const std::string& text = texts.at(schema.entry);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');
    const auto lines = static_cast<int32_t>(std::count(text.begin(), text.end(), '\n') + 1);
    int32_t made = -1;
    EXPECT_NO_THROW(made = loaders.at(schema.entry)());
    EXPECT_EQ(made, lines);
  }
}

TEST(DemoContentTables, TheTextEntriesSplitAsTheBootSplitsThem) {
  orvel::JarInflater jar(sys::ByteArray::From(democontent::BuildFiles(DataDir()).at("xls.dat")));
  auto text = [&](const char16_t* name) {
    const sys::Array<String> lines = DataTable::Lines(jar, String(name));
    std::string all;
    for (int32_t i = 0; i < lines.Length(); ++i) all += (i ? "\n" : "") + lines[i].ToUtf8();
    return all;
  };
  auto split = [](const std::string& s, char at) {
    std::vector<std::string> parts;
    size_t b = 0;
    for (size_t e; (e = s.find(at, b)) != std::string::npos; b = e + 1) parts.push_back(s.substr(b, e - b));
    parts.push_back(s.substr(b));
    return parts;
  };
  EXPECT_EQ(split(text(u"manual.txt"), '|').size(), 6u);
  EXPECT_EQ(split(text(u"talk.txt"), '|').size(), 9u);
  // A talk record leads with its speaker, alternative, kind and next record.
  for (const std::string& piece : split(text(u"talk.txt"), '|')) {
    const auto fields = split(piece, '\t');
    ASSERT_GE(fields.size(), 5u) << piece;
    for (size_t i = 0; i < 4; ++i) EXPECT_NO_THROW(orvel::JInteger::ParseInt(String::FromUtf8(fields[i]))) << piece;
  }
  // An event message is the event screen's pages split by tabs, each an
  // event picture the content draws (happy to aircraft), "&" and a text.
  const auto messages = split(text(u"evtmsgs.txt"), '|');
  EXPECT_EQ(messages.size(), 2u);
  for (const std::string& message : messages) {
    for (const std::string& page : split(message, '\t')) {
      const size_t amp = page.find('&');
      ASSERT_NE(amp, std::string::npos) << "no event picture before the text: " << page;
      int32_t id = -1;
      EXPECT_NO_THROW(id = orvel::JInteger::ParseInt(String::FromUtf8(page.substr(0, amp)))) << page;
      EXPECT_GE(id, game::SubForm::EVENT_HAPPY) << page;
      EXPECT_LE(id, game::SubForm::EVENT_PLANE) << page;
      EXPECT_GT(page.size(), amp + 1) << "a page without a text: " << page;
    }
  }
  for (const std::string& piece : split(text(u"news.txt"), '|')) {
    const auto fields = split(piece, '\t');
    ASSERT_EQ(fields.size(), 3u) << piece;
    EXPECT_NO_THROW(orvel::JInteger::ParseInt(String::FromUtf8(fields[0])));
  }
  game::EventData::LoadStringTable(String::FromUtf8(text(u"strtbl.txt")));
  ASSERT_EQ(game::EventData::StringTable().Length(), 2);
  EXPECT_EQ(game::EventData::StringTable()[1], String(u"もう一つの文字列"));
  game::EventData::LoadStringTable(String(u""));
  // The language tables have their rows in the English copy alone.
  orvel::JarInflater english(sys::ByteArray::From(democontent::BuildFiles(DataDir()).at("English.lproj/xls.dat")));
  for (const char16_t* name : {u"softkey.txt", u"text.txt"}) {
    EXPECT_EQ(jar.GetData(String(name)).Length(), 0) << "none in the Japanese archive";
    const sys::Array<String> rows = DataTable::Lines(english, String(name));
    ASSERT_GE(rows.Length(), 2);
    // Every row is the Japanese text and its translation, a line each: a
    // line feed inside a text stays written as backslash and "n".
    for (int32_t i = 0; i < rows.Length(); ++i) EXPECT_EQ(split(rows[i].ToUtf8(), '\t').size(), 2u) << rows[i].ToUtf8();
  }
  const sys::Array<String> texts = DataTable::Lines(english, String(u"text.txt"));
  EXPECT_NE(std::find(texts.begin(), texts.end(), String(u"ロードに失敗しました\\n１つ前のデータへ戻しますか？\tLoading failed\\nGo back to the previous save?")),
            texts.end());
}

// The English game's packed text table as Japanese text to translation,
// each written as the table holds it (a line feed as backslash and "n").
std::map<std::string, std::string> PackedTranslations() {
  orvel::JarInflater jar(sys::ByteArray::From(democontent::BuildFiles(DataDir()).at("English.lproj/xls.dat")));
  std::map<std::string, std::string> translations;
  for (const String& row : DataTable::Lines(jar, String(u"text.txt"))) {
    const std::string cells = row.ToUtf8();
    const size_t tab = cells.find('\t');
    if (tab != std::string::npos) translations[cells.substr(0, tab)] = cells.substr(tab + 1);
  }
  return translations;
}

// Each text has a translation of its own, and the markup the screen fills
// or colours by (<0>, <co=...>, </co>, <br>, line feeds) survives in it; a
// colour may be another one, chosen for the ground the English text stands
// on.
void ExpectTranslated(const std::map<std::string, std::string>& translations, const std::vector<std::string>& texts) {
  static const std::regex markup(R"(<[^>]*>|\\n)");
  static const std::regex colour(R"(^<co=[^>]*>$)");
  auto marks = [](const std::string& s) {
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), markup); it != std::sregex_iterator(); ++it) {
      found.insert(std::regex_match(it->str(), colour) ? std::string("<co>") : it->str());
    }
    return found;
  };
  for (const std::string& text : texts) {
    const auto it = translations.find(text);
    ASSERT_NE(it, translations.end()) << text << " has no English row";
    EXPECT_FALSE(it->second.empty()) << text;
    EXPECT_NE(it->second, text) << text << " is left in Japanese";
    EXPECT_EQ(marks(it->second), marks(text)) << text << " -> " << it->second;
  }
}

// A player of the English game reads the information menu (the main menu's
// entry and its rows), the trait book and the system menu's notice of a
// friend screen that cannot open in English: each text has a row with a
// translation of its own.
TEST(DemoContentTables, TheInformationMenuAndTheTraitBookAreTranslated) {
  using game::SubForm;
  const auto translations = PackedTranslations();
  std::vector<std::string> texts;
  for (const int32_t menu : {SubForm::MENU_TEAM, SubForm::MENU_TEAM_INFO, SubForm::MENU_BELONGINGS,
                             SubForm::MENU_AIRPLANE_BOOK, SubForm::MENU_SE_BOOK, SubForm::MENU_CREATURE_BOOK}) {
    texts.push_back(SubForm::MENU_STR[menu].ToUtf8());
  }
  texts.emplace_back("ゲーム中に発見した特性の一覧");
  texts.emplace_back("この機能はまだ使えません");
  ExpectTranslated(translations, texts);
}

struct ScreenTexts {
  const char* screen;
  std::vector<std::string> texts;
};

// The English game draws the tool, compose, album, storage, arena, lobby,
// trial, contact, rating and ceremony screens in English: every text those
// screens look up has a row of its own.
TEST(DemoContentTables, TheToolArenaLobbyAndCeremonyScreensAreTranslated) {
  const ScreenTexts cases[] = {
      {"pilot gear and tools",
       {"パイロットの装備", "所持", "<0>個", "[装備を外す]", "装備可能な<0>がありません", "<0>を外します",
        "積み込む道具を選ぶ", "<0>種類", "[外す]", "携帯出来る道具がありません"}},
      {"skills and items in use",
       {"どれを使いますか？", "効果時間", "範囲", "<0>ﾀｰﾝ", "このスキルは常に有効です", "フィールドでは使えません",
        "戦闘中は使えません", "タッチして使用します", "使用するｱｲﾃﾑを選びましょう", "時間", "所有", "タッチで使用します",
        "あと <co=60,100,200><0></co>掛かります", "アイテムの使用", "時間を延長する", "完了まで <0> 必要", "すぐ出来ます",
        "使う<0>", "ｽﾀﾐﾅの回復速度がｱｯﾌﾟ!!"}},
      {"compose", {"合成素材を選びましょう", "合成可能な素材がありません", "合成を開始する", "費用", "合成実行"}},
      {"books and album",
       {"インゴット", "強化の卵", "能力ｱｯﾌﾟの種", "機体図鑑", "モンスター図鑑 索引", "偵察度",
        "合計 <co=30,30,30><0></co> pt", "未撮影", "偵察カメラで撮影しましょう!!",
        "偵察度 <co=60,100,200><0></co> ptで特別報酬!!", "全ての報酬を獲得しました!!", "アルバム",
        "偵察度でﾀﾞﾒｰｼﾞ･ﾄﾞﾛｯﾌﾟ率ｱｯﾌﾟ!!", "<0>にて"}},
      {"aircraft storage",
       {"機体預かり所", "<0>機", "かさばる機体お預かりします", "格納庫に収まりません。", "預かりきれません。", "？？？"}},
      {"arena",
       {"闘技場", "対戦を申し込まれました", "対戦相手を選びましょう!!", "相手のデータに問題があります…",
        "相手が見つかりませんでした…", "ｽﾀﾐﾅ消費", "勝利報酬", "受けて立つ", "このチームと戦う", "他を探す",
        "お手柔らかに", "ふふふ…", "勝負だ!!", "勝利", "敗北", "闘技場の情報", "対戦記録", "ランキング", "対戦する",
        "自分から", "相手から", "闘技場のルール", "了解"}},
      {"joint operations and invitations",
       {"協力を要請中", "<co=0,255,255><0></co>と共同作戦を取ります!!", "「戻る」で協力要請中のまま戻れます",
        "<0>ﾁｰﾑがあなたの協力を求めています", "助けを求めているﾁｰﾑはありません", "紹介ﾎﾞｰﾅｽｷｬﾝﾍﾟｰﾝ", "起動された人数",
        "<0>人", "私をタッチ", "初の紹介ｱﾄﾞﾚｽ発行で…", "<0>人目が起動すると…", "このｷｬﾝﾍﾟｰﾝはあと<0>日で終了します",
        "紹介アドレスを発行する"}},
      {"medal trial",
       {"メダルGETへの道", "最終日に<0>枚もらえるよ。", "キミにクリアできるかな？", "<0>日目", "？？？？",
        "報酬は最終日に貰えます", "全部ｸﾘｱで <0> GET!!", "メダルGETへの道 結果", "合計", "枚", "受け取る"}},
      {"contact and battle rating",
       {"他のチームと接触しました", "<0>回", "<0>体", "<0>位", "チームのフレンド数", "<0>件", "今回の評価を送信しましょう",
        "申請してみる", "戦績評価", "機体図鑑 索引", "<0> / <1>種類", "タッチで詳細を確認します", "この機体は未発見です",
        "カードの上書き", "どのカードへ上書きしますか？", "タッチで実行します"}},
      {"town growth and awards",
       {"撃破数", "発展度", "掘り出し物が追加されました!!", "<0>が発展しました",
        "<co=0070FF><0> <1></co><br>獲得しました!!", "<co=0070FF><0></co><br>獲得しました!!", "勲章情報", "『 <0> 』",
        "受賞歴", "勲章の授与式", "<co=3c64c8><0></co>を\\n受賞しました!!"}},
      {"aircraft types", {"戦闘機", "攻撃機", "爆撃機", "ﾏﾙﾁﾛｰﾙ", "戦闘ﾍﾘ", "貨物機", "電子戦"}},
  };
  const auto translations = PackedTranslations();
  for (const ScreenTexts& c : cases) {
    SCOPED_TRACE(c.screen);
    ExpectTranslated(translations, c.texts);
  }
}

// A new player's first day in the English game: the plane dealer's sale
// row, purchase card and question, the new plane's window, the field's and
// the battle's command box with its prompts, the damage report and a
// creature's cry, the battle's and the exploration's results, the
// secretary's contract, the login notice's bonus and a pick-up on the base:
// every text those screens look up has a row of its own.
TEST(DemoContentTables, TheScreensOfTheFirstDayAreTranslated) {
  const ScreenTexts cases[] = {
      {"plane dealer",
       {"<0>/<1>機", "タッチで売却する飛行機を選びます", "どの機体を購入しますか？", "積載力", "耐久度", "速度", "射撃",
        "機動", "防御", "<0>を\\n<1>で購入します", "新しい飛行機"}},
      {"command box",
       {"いどう", "チーム", "退却", "スキル", "離脱", "戦闘", "待機", "道具", "タッチして完了", "<0>はどうする？", "残弾"}},
      {"battle", {"<0>に<co=255,0,0><1></co>のダメージ", "<0>に <co=255,0,0><1></co>のダメージ", "ホギャー!!"}},
      {"results",
       {"戦闘に勝利しました！", "探検結果", "ｸﾘｱ!!", "救助", "ｸﾘｱ時間", "知名度", "ｸﾘｱ報酬", "<0> ﾀｰﾝ"}},
      {"base",
       {"秘書契約を交わします", "買取強化ｷｬﾝﾍﾟｰﾝ中!!\\n不要なお荷物お売り下さい", "商品セール中!!\\nお求めやすい価格でご提供",
        "ｽﾀﾐﾅ回復ｱｯﾌﾟ!!\\nｽﾀﾐﾅがｸﾞﾝｸﾞﾝ回復中", "経験値ｱｯﾌﾟ!!\\nﾚﾍﾞﾙｱｯﾌﾟを狙いましょう！",
        "ﾄﾞﾛｯﾌﾟ率ｱｯﾌﾟ!!\\n敵を倒した時に\\nアイテムが落ちやすく\\nなっています。", "金運ｱｯﾌﾟ!!\\n手に入るお金が増えるかも…",
        "ｽｷﾙ習得ﾁｬﾝｽ!!\\n少ないﾏｲﾙﾎﾟｲﾝﾄで\\nｽｷﾙを習得出来ます", "\\n・・・・・・・・・・",
        "『<co=60,100,200><0></co> <1>個』を取得"}},
  };
  const auto translations = PackedTranslations();
  for (const ScreenTexts& c : cases) {
    SCOPED_TRACE(c.screen);
    ExpectTranslated(translations, c.texts);
  }
  // The login notice's date and bonus line are filled with the weekday's
  // Japanese name, which no row can translate (its key ends in a space,
  // which a description trims): their English rows leave it out and keep
  // the colour.
  const struct {
    std::string text;
    std::string weekday;  // the mark the weekday's name fills
  } notices[] = {{"<co=60,100,200><0>月<1>日(<2>)</co>", "<2>"}, {"<co=60,100,200>〜 <0>曜日ﾎﾞｰﾅｽ 〜</co>", "<0>"}};
  for (const auto& [text, weekday] : notices) {
    SCOPED_TRACE(text);
    const auto it = translations.find(text);
    ASSERT_NE(it, translations.end());
    const std::string& english = it->second;
    EXPECT_TRUE(std::all_of(english.begin(), english.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
        << english;
    EXPECT_EQ(english.find(weekday), std::string::npos) << english;
    EXPECT_EQ(english.rfind("<co=60,100,200>", 0), 0u) << english;
    EXPECT_NE(english.find("</co>"), std::string::npos) << english;
  }
}

// The English game draws the floor information, the sortie preparation and
// the field and stage choice in English, and the lunch card's state fits
// the small card the cook stands beside (five half-width letters).
TEST(DemoContentTables, TheFloorSortieAndFieldScreensAreTranslated) {
  const ScreenTexts cases[] = {
      {"floor information", {"<0> その<1>", "機体の情報を見る", "持ち物を見る"}},
      {"sortie preparation",
       {"搭乗可能な飛行機が\\n残っていません", "兵器を装備していない機体が\\nありますが、出発しますか？", "操縦者の選択",
        "搭乗する", "準備中"}},
      {"field and stage choice",
       {"どこに行きますか？", "手持ちのカード", "エリアを選んでください", "探索率", "最短ｸﾘｱ", "未", "出発費用",
        "次へ進む"}},
  };
  const auto translations = PackedTranslations();
  for (const ScreenTexts& c : cases) {
    SCOPED_TRACE(c.screen);
    ExpectTranslated(translations, c.texts);
  }
  ASSERT_TRUE(translations.count("準備中"));
  EXPECT_LE(translations.at("準備中").size(), 5u) << translations.at("準備中");
}

// The English game draws the data transfer (the title's window, the lock's
// code box and the transfer screen), the ranking screens and the offer
// wall's reports in English; the title's ranking box names each ranking in
// a cell of 50 points (ten half-width letters).
TEST(DemoContentTables, TheTransferRankingAndOfferWallScreensAreTranslated) {
  const ScreenTexts cases[] = {
      {"transfer window",
       {"<co=60,100,200>◆ ゲームデータの移行方法 ◆</co>", "ゲームデータを送る", "ゲームデータを受け取る",
        "ゲームデータの移行を始めます", "データ移行を中止します", "ﾃﾞｰﾀｺｰﾄﾞ", "ﾃﾞｰﾀｺｰﾄﾞを入力して下さい",
        "データの移行が完了しました。\\nアプリを再起動します", "異なるプラットフォーム"}},
      {"locked device",
       {"移行先の端末を起動して、\\nﾃﾞｰﾀｺｰﾄﾞを入力してください。\\n\\nﾃﾞｰﾀｺｰﾄﾞ『<co=255,255,0><0></co>』",
        "データの移行が完了しました。\\nこちらのアプリは削除して下さい。\\nﾃﾞｰﾀｺｰﾄﾞ『<0>』"}},
      {"account-linked transfer",
       {"データ受信", "ｺｰﾄﾞ入力",
        "最終更新[<0>]<br>オルベルアカウントに紐づいたデータが見つかりました。<br>このデータで復元しますか?", "読込中"}},
      {"ranking",
       {"ﾌﾟﾚｲﾎﾟｲﾝﾄ", "新大陸", "Netランキング <0>/<1>", "現在のﾌﾟﾚｲﾎﾟｲﾝﾄ", "新大陸の到達度", "ｽｺｱ", "ﾗﾝｸ",
        "自分の順位を表示", "ランキングを表示", "0Pは登録できません。", "ﾗﾝｸ0は登録できません。", "通信中",
        "いつのﾗﾝｷﾝｸﾞ", "を見ますか？", "今日", "最近1週間", "最近1ヶ月", "歴代", "<0>のランキング", "<0>位　", "順位",
        "<0>位/<1>位"}},
      {"offer wall",
       {"Tapjoyの機能をご利用する際には\\n追跡型広告制限を解除し、アプリを再起動してください。\\n設定アプリ > "
        "プライバシー > 広告 > 追跡型広告制限",
        "報告", "ルミナﾒﾀﾞﾙ", "アイテムが無事に\\n届きました", "カレンシーセールが\\n始まりました！",
        "この後、オファーウォールが表示されるよ"}},
  };
  const auto translations = PackedTranslations();
  for (const ScreenTexts& c : cases) {
    SCOPED_TRACE(c.screen);
    ExpectTranslated(translations, c.texts);
  }
  for (const char* name : {"ﾌﾟﾚｲﾎﾟｲﾝﾄ", "新大陸"}) {
    ASSERT_TRUE(translations.count(name)) << name;
    EXPECT_LE(translations.at(name).size(), 10u) << translations.at(name);
  }
}

TEST(DemoContentTables, TheFixedAttributeAndTrialIdsExist) {
  orvel::JarInflater jar(sys::ByteArray::From(democontent::BuildFiles(DataDir()).at("xls.dat")));
  const auto attributes = DataTable::Load<game::AttributeData>(
      jar, u"attributes.txt", [](int32_t i, const String& l) { return std::make_shared<game::AttributeData>(i, l); });
  ASSERT_EQ(attributes.Length(), game::AttributeData::ID_FORTRESS + 1);
  EXPECT_EQ(attributes[game::AttributeData::ID_FIRE]->contrary_, game::AttributeData::ID_WATER);
  const auto trials =
      DataTable::Load<game::TrialData>(jar, u"trials.txt", [](int32_t, const String& l) { return std::make_shared<game::TrialData>(l); });
  ASSERT_EQ(trials.Length(), game::TrialData::ID_PHOTO + 1);
  for (int32_t i = 0; i < trials.Length(); ++i) EXPECT_EQ(trials[i]->id_, i);
  const auto categories = DataTable::Load<game::PartsCategoryData>(
      jar, u"partsCategories.txt", [](int32_t, const String& l) { return std::make_shared<game::PartsCategoryData>(l); });
  std::set<int32_t> ids;
  for (int32_t i = 0; i < categories.Length(); ++i) ids.insert(categories[i]->id_);
  for (int32_t id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 21, 22, 23, 24}) EXPECT_TRUE(ids.count(id)) << "category " << id;
  const auto wappens = DataTable::Load<game::WappenData>(
      jar, u"wappens.txt", [](int32_t, const String& l) { return std::make_shared<game::WappenData>(l); });
  const auto randomEvents = DataTable::Load<game::RandomEventData>(
      jar, u"randomEvents.txt", [](int32_t, const String& l) { return std::make_shared<game::RandomEventData>(l); });
  bool has50 = false;
  for (int32_t i = 0; i < randomEvents.Length(); ++i) has50 = has50 || randomEvents[i]->id_ == 50;
  EXPECT_TRUE(has50);
  ASSERT_EQ(wappens.Length(), 2);
  EXPECT_EQ(wappens[0]->id_, 0);
  EXPECT_EQ(wappens[1]->id_, 1);
}

TEST(DemoContentTables, AValueHoldingTheRowSeparatorIsRefused) {
  const democontent::TableSchema* manual = democontent::FindSchema("manual.txt");
  ASSERT_NE(manual, nullptr);
  try {
    democontent::RenderTable(*manual, democontent::ParseRows("- text: a\n- text: b|c\n", "m"), "m");
    ADD_FAILURE() << "accepted";
  } catch (const democontent::DescriptionError& e) {
    EXPECT_EQ(e.Line(), 2);
  }
  EXPECT_EQ(democontent::RenderTable(*manual, democontent::ParseRows("- text: a\n- text: b\n", "m"), "m"), "a|b");
}

TEST(DemoContentTables, EveryColumnNameIsUniqueInItsTable) {
  for (const democontent::TableSchema& schema : democontent::Schemas()) {
    std::set<std::string> names;
    for (const democontent::Column& c : schema.columns) EXPECT_TRUE(names.insert(c.name).second) << schema.entry << " " << c.name;
  }
}

struct FixedIds {
  const char* entry;
  const char* column;
  std::vector<int32_t> values;
};

// The ids and values the game names by number are in the tables.
TEST(DemoContentTables, TheIdsTheGameNamesExist) {
  std::vector<int32_t> categories;
  for (int32_t i = 0; i < 20; ++i) categories.push_back(i);
  const FixedIds cases[] = {
      {"airplanes.txt", "id", {5, 127}},
      {"items.txt", "id", {0, 5, 10, 20, 69, 130, 131, 202, 491, 643, 644, 647, 648}},
      {"items.txt", "category", categories},
      {"parts.txt", "id", {930}},
      {"creatures.txt", "id", {258}},
      {"creatures.txt", "strength", {4, 5, 6, 7, 8, 9, 10}},
      {"resident_talks.txt", "id", {0}},
      {"randomEvents.txt", "id", {50}},
      {"events.txt", "id", {100, 166, 315, 343, 525, 552, 553, 567, 571, 580, 581, 618, 619, 620}},
      // Quests and skills.
      {"skills.txt", "id", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 120, 153}},
      {"quests.txt", "questType", {0, 1, 2, 3, 4}},
  };
  const auto texts = democontent::BuildTables(DataDir());
  for (const FixedIds& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + c.column);
    const democontent::TableSchema* schema = democontent::FindSchema(c.entry);
    ASSERT_NE(schema, nullptr);
    size_t column = 0;
    while (column < schema->columns.size() && schema->columns[column].name != c.column) ++column;
    ASSERT_LT(column, schema->columns.size());
    std::set<int32_t> present;
    std::istringstream lines(texts.at(c.entry));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream cells(line);
      std::string cell;
      for (size_t i = 0; i <= column; ++i) std::getline(cells, cell, '\t');
      present.insert(std::stoi(cell));
    }
    for (int32_t v : c.values) EXPECT_TRUE(present.count(v)) << v;
  }
  // The squadron leader is line 8 of the pilots.
  const std::string& pilots = texts.at("charas.txt");
  EXPECT_GE(std::count(pilots.begin(), pilots.end(), '\n'), 8);
}

// The pop-up of a lunch learned in play shows a lunch: the items hold a
// lunch besides the friend ticket, and its icon is a picture of its own in
// the common pack's item icon bank, unlike every other frame there.
TEST(DemoContentTables, ALunchHasAnIconOfItsOwn) {
  const sys::ScopeGuard reset([] { game::AppData::ResetForTest(); });
  orvel::JarInflater jar(sys::ByteArray::From(democontent::BuildFiles(DataDir()).at("xls.dat")));
  const auto items = DataTable::Load<game::ItemData>(
      jar, String(u"items.txt"), [](int32_t, const String& l) { return std::make_shared<game::ItemData>(l); });
  const auto icons = democontent::BankPictures(DataDir(), "com").at(game::AppData::RESCOM_ICON);
  int32_t lunches = 0;
  for (int32_t i = 0; i < items.Length(); ++i) {
    const auto& item = items[i];
    if (!item || item->category_ != game::ItemData::CATEGORY_LUNCH || item->id_ == game::ItemData::ID_FREE_FRIEND) {
      continue;
    }
    ++lunches;
    SCOPED_TRACE(item->id_);
    ASSERT_GE(item->icon_, 0);
    ASSERT_LT(static_cast<size_t>(item->icon_), icons.size());
    for (size_t f = 0; f < icons.size(); ++f) {
      if (static_cast<int32_t>(f) != item->icon_) {
        EXPECT_NE(icons[f].rgba, icons[static_cast<size_t>(item->icon_)].rgba) << f;
      }
    }
  }
  EXPECT_GT(lunches, 0);
}

// The values of a fixed-ids row: "n" and "a-b" split by commas.
std::vector<int32_t> FixedValues(const std::string& text) {
  std::vector<int32_t> values;
  std::istringstream in(text);
  for (std::string piece; std::getline(in, piece, ',');) {
    const auto dash = piece.find('-', 1);
    const int32_t first = std::stoi(piece.substr(0, dash));
    const int32_t last = dash == std::string::npos ? first : std::stoi(piece.substr(dash + 1));
    for (int32_t v = first; v <= last; ++v) values.push_back(v);
  }
  return values;
}

// The ids and values the game names by number, listed beside the
// generator, are in the tables.
TEST(DemoContentTables, TheIdsListedBesideTheGeneratorExist) {
  const fs::path list = DataDir() / "fixed_ids.txt";
  const auto rows = democontent::ParseRows(ReadFile(list), list.string());
  ASSERT_FALSE(rows.empty());
  const auto texts = democontent::BuildTables(DataDir());
  for (const democontent::Row& row : rows) {
    const std::string entry = democontent::FindCell(row, "table")->value;
    const std::string column = democontent::FindCell(row, "column")->value;
    SCOPED_TRACE(entry + " " + column);
    const democontent::TableSchema* schema = democontent::FindSchema(entry);
    ASSERT_NE(schema, nullptr);
    std::set<int32_t> present;
    if (column == "line") {
      const std::string& text = texts.at(entry);
      const auto lines = static_cast<int32_t>(std::count(text.begin(), text.end(), '\n') + 1);
      for (int32_t i = 0; i < lines; ++i) present.insert(i);
    } else {
      for (const std::string& cell : democontent::ColumnValues(*schema, texts.at(entry), column)) {
        present.insert(std::stoi(cell));
      }
    }
    const auto values = FixedValues(democontent::FindCell(row, "values")->value);
    ASSERT_FALSE(values.empty());
    for (int32_t v : values) EXPECT_TRUE(present.count(v)) << v;
  }
}

TEST(DemoContentTables, RowsSetColumnsByNameAndTheRestKeepTheirDefaults) {
  democontent::TableSchema schema{"t.txt", {{"a", "1"}, {"b", "x"}, {"c", ""}}};
  const auto rows = democontent::ParseRows("- c: 炎\n  a: 7\n-\n- b:  two words \n", "t");
  EXPECT_EQ(democontent::RenderTable(schema, rows, "t"), "7\tx\t炎\n1\tx\t\n1\ttwo words\t");
}

struct BadCase {
  const char* what;
  const char* text;
  int32_t line;
};

TEST(DemoContentTables, ABadDescriptionNamesItsFileAndLine) {
  const BadCase cases[] = {
      {"unknown column", "- name: a\n  colour: red\n", 2},
      {"column twice", "- name: a\n\n  name: b\n", 3},
      {"cell before a row", "# c\n  name: a\n", 2},
      {"no colon", "- name: a\n  icon 3\n", 2},
      {"a tab", "- name: a\n  explain: x\ty\n", 2},
      {"unindented cell", "- name: a\nicon: 3\n", 2},
      {"empty column name", "- : 3\n", 1},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempFolder dir;
    fs::copy(DataDir(), dir.Path() / "data", fs::copy_options::recursive);
    const fs::path file = dir.Path() / "data" / "tables" / "attributes.txt";
    WriteFile(file, c.text);
    try {
      democontent::BuildTables(dir.Path() / "data");
      ADD_FAILURE() << "accepted";
    } catch (const democontent::DescriptionError& e) {
      EXPECT_EQ(e.File(), file.string());
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(std::string(e.what()).rfind(file.string() + ":" + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
  }
}

TEST_F(DemoContentFiles, ATableWithoutADescriptionOrADescriptionOfNoTableFails) {
  fs::remove(Data() / "tables" / "lots.txt");
  EXPECT_THROW(democontent::BuildTables(Data()), std::runtime_error);
  WriteFile(Data() / "tables" / "lots.txt", "- id: 0\n");
  WriteFile(Data() / "tables" / "lotz.txt", "- id: 0\n");
  try {
    democontent::BuildTables(Data());
    ADD_FAILURE() << "accepted";
  } catch (const democontent::DescriptionError& e) {
    EXPECT_EQ(e.File(), (Data() / "tables" / "lotz.txt").string());
  }
}

// The English copy of a table: each English row gives the cells it
// translates over the row it stands for, the other cells stay the
// Japanese row's; a row count or an id that does not match the table's, or
// a cell of no column, fails naming the English file and the line.
TEST_F(DemoContentFiles, TheEnglishRowsLieOverTheTablesRowsOneForOne) {
  WriteFile(Data() / "tables" / "lots.txt",
            "- id: 3\n  name: くじ\n  rare: 2\n  explain: 当たり\n- id: 4\n  name: 福引\n");
  const fs::path english = Data() / "english" / "lots.txt";
  WriteFile(english, "- id: 3\n  name: Lot\n- explain: Prize\n");
  EXPECT_EQ(democontent::BuildTables(Data()).at("lots.txt"), "3\tくじ\t0\t2\t0\t当たり\t0\n4\t福引\t0\t0\t0\t\t0");
  EXPECT_EQ(democontent::BuildEnglishTables(Data()).at("lots.txt"),
            "3\tLot\t0\t2\t0\t当たり\t0\n4\t福引\t0\t0\t0\tPrize\t0");

  const BadCase cases[] = {
      {"a row short", "- name: Lot\n", 1},
      {"a row over", "- name: Lot\n- name: Draw\n- name: More\n", 3},
      {"another row's id", "- id: 4\n  name: Draw\n- id: 3\n", 1},
      {"a wrong id on the second row", "- name: Lot\n-\n  id: 9\n", 3},
      {"a cell of no column", "- name: Lot\n- title: Draw\n", 2},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(english, c.text);
    try {
      democontent::BuildEnglishTables(Data());
      ADD_FAILURE() << "accepted";
    } catch (const democontent::DescriptionError& e) {
      EXPECT_EQ(e.File(), english.string());
      EXPECT_EQ(e.Line(), c.line) << e.what();
    }
  }
}

TEST_F(DemoContentFiles, TwoRunsGiveIdenticalBytesAndADescriptionFeedsTheArchive) {
  const fs::path a = dir_.Path() / "a";
  const fs::path b = dir_.Path() / "b";
  democontent::WritePack(democontent::BuildPack(Data()), a);
  democontent::WritePack(democontent::BuildPack(Data()), b);
  std::map<std::string, std::string> first;
  for (const auto& f : fs::recursive_directory_iterator(a)) {
    if (f.is_regular_file()) first[fs::relative(f.path(), a).string()] = ReadFile(f.path());
  }
  std::map<std::string, std::string> second;
  for (const auto& f : fs::recursive_directory_iterator(b)) {
    if (f.is_regular_file()) second[fs::relative(f.path(), b).string()] = ReadFile(f.path());
  }
  ASSERT_TRUE(first.count("Data/xls.dat"));
  EXPECT_EQ(first, second);

  WriteFile(Data() / "tables" / "lots.txt", "- id: 0\n  name: 別のくじ\n");
  const democontent::Pack changed = democontent::BuildPack(Data());
  EXPECT_NE(std::string(changed.at("Data/xls.dat").begin(), changed.at("Data/xls.dat").end()), first.at("Data/xls.dat"));
}

TEST_F(DemoContentFiles, TheCommandReportsABadDescriptionWithItsPlace) {
  std::ostringstream err;
  EXPECT_EQ(democontent::Run({Data().string()}, err), 1);
  WriteFile(Data() / "images.txt", "- name: x.png\n  width: 4\n  height: 0\n");
  err.str("");
  EXPECT_EQ(democontent::Run({Data().string(), (dir_.Path() / "out").string()}, err), 2);
  EXPECT_NE(err.str().find((Data() / "images.txt").string() + ":3: "), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(dir_.Path() / "out" / "Data" / "xls.dat"));
}

// The build's check: the mark changes only when a listed output is missing
// (or the list or the mark is), so a deleted output is made again.
TEST_F(DemoContentFiles, TheCheckRewritesItsMarkOnlyWhenAListedFileIsMissing) {
  const fs::path out = dir_.Path() / "out";
  const fs::path list = dir_.Path() / "pack.files";
  const fs::path mark = dir_.Path() / "pack.check";
  std::ostringstream err;
  auto check = [&] { return democontent::Run({"--check", out.string(), list.string(), mark.string()}, err); };
  // Before the first pack: no list, so the mark is made.
  ASSERT_EQ(check(), 0);
  ASSERT_TRUE(fs::exists(mark));
  ASSERT_EQ(democontent::Run({Data().string(), out.string(), list.string()}, err), 0) << err.str();
  const democontent::Pack pack = democontent::BuildPack(Data());
  std::vector<std::string> listed;
  std::istringstream lines(ReadFile(list));
  for (std::string line; std::getline(lines, line);) listed.push_back(line);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : pack) names.push_back(name);
  // The command writes the stand-in's seed, line-up, news and language
  // packs beside the pack's files.
  names.push_back(std::string(standin::seed::kFileName));
  names.push_back(democontent::kStandinLineupFile);
  democontent::Pack served;
  democontent::AddServiceContent(Data(), served);
  for (const auto& [name, bytes] : served) names.push_back(name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(listed, names);
  EXPECT_TRUE(fs::is_regular_file(out / standin::seed::kFileName));
  EXPECT_TRUE(fs::is_regular_file(out / democontent::kStandinLineupFile));
  EXPECT_TRUE(democontent::MissingFiles(out, list).empty());

  // A whole pack: the mark is left as it is.
  WriteFile(mark, "as it was");
  const auto stamp = fs::last_write_time(mark);
  ASSERT_EQ(check(), 0);
  EXPECT_EQ(ReadFile(mark), "as it was");
  EXPECT_EQ(fs::last_write_time(mark), stamp);
  // Any output deleted, a clip or an archive: the mark names it.
  for (const char* gone : {"Data/sound/jingle.ogg", "Data/banner.dat"}) {
    SCOPED_TRACE(gone);
    ASSERT_TRUE(pack.count(gone));
    WriteFile(mark, "as it was");
    fs::remove(out / gone);
    EXPECT_EQ(democontent::MissingFiles(out, list), std::vector<std::string>{gone});
    ASSERT_EQ(check(), 0);
    EXPECT_NE(ReadFile(mark).find(std::string("missing ") + gone), std::string::npos) << ReadFile(mark);
    democontent::WritePack(pack, out);
  }
  // A deleted mark is made again.
  fs::remove(mark);
  ASSERT_EQ(check(), 0);
  EXPECT_TRUE(fs::exists(mark));
  EXPECT_EQ(democontent::Run({"--check", out.string(), list.string()}, err), 1);
}

TEST_F(DemoContentFiles, APictureNameMustStayInsideItsFolder) {
  for (const char* name : {"../x.png", "a/b.png", ".."}) {
    SCOPED_TRACE(name);
    WriteFile(Data() / "images.txt",
              std::string("- name: ") + name + "\n  width: 4\n  height: 4\n");
    EXPECT_THROW(democontent::BuildPack(Data()), democontent::DescriptionError);
  }
}

// The stand-in's news and packs: a cell that would split the news list, a
// banner name that leaves its folder and a pack without its language fail
// with their file and line; the demo's own give a Japanese and an English
// list of the same pictures.
TEST_F(DemoContentFiles, TheServedNewsAndPacksAreCheckedWhereTheyStand) {
  democontent::Pack served;
  democontent::AddServiceContent(Data(), served);
  const auto text = [&](const std::string& name) {
    const auto& bytes = served.at(name);
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string japanese = text("standin_news/news_jaJP.txt");
  const std::string english = text("standin_news/news.txt");
  EXPECT_EQ(std::count(japanese.begin(), japanese.end(), '|'), std::count(english.begin(), english.end(), '|'));
  EXPECT_EQ(japanese.substr(0, japanese.find('#')), english.substr(0, english.find('#')));
  EXPECT_TRUE(served.count("standin_news/res/" + japanese.substr(0, japanese.find('#'))));
  EXPECT_TRUE(served.count("standin_langpacks/demo_en.csv"));

  const std::string entry = "- picture: a.png\n  look: 0\n  intro: x\n  banner_intro: y\n  intro_en: x\n"
                            "  banner_intro_en: y\n  url: https://example.com/a\n";
  struct Case {
    const char* what;
    std::string news;
    std::string pack;
    std::string where;  // the file and line the error names
  } cases[] = {
      {"a | in a text", std::regex_replace(entry, std::regex("intro: x"), "intro: x|y"), "@language,en\n", "news.txt:3:"},
      {"a # in the link", std::regex_replace(entry, std::regex("/a\n"), "/a#b\n"), "@language,en\n", "news.txt:7:"},
      {"a way out", std::regex_replace(entry, std::regex("a.png"), "../a.png"), "@language,en\n", "news.txt:1:"},
      {"no banner look", std::regex_replace(entry, std::regex("look: 0"), "look: 9"), "@language,en\n", "news.txt:2:"},
      {"a pack without its language", entry, "@title,Nothing\n", "demo_en.csv:1:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(Data() / "news.txt", c.news);
    WriteFile(Data() / "langpacks" / "demo_en.csv", c.pack);
    democontent::Pack pack;
    try {
      democontent::AddServiceContent(Data(), pack);
      ADD_FAILURE() << "taken";
    } catch (const democontent::DescriptionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
}

TEST(DemoContentPictures, APlaceholderIsOutlinedAndLabelledInTheFixedFont) {
  const democontent::Picture p = democontent::Placeholder("title", 7, 80, 40);
  const auto png = p.Png();
  const engine::DecodedImage back = engine::DecodeImage(png, 4096);
  ASSERT_EQ(back.width, 80);
  ASSERT_EQ(back.height, 40);
  auto at = [&](int32_t x, int32_t y) {
    const size_t i = (static_cast<size_t>(y) * 80 + static_cast<size_t>(x)) * 4;
    return democontent::Rgba{back.rgba[i], back.rgba[i + 1], back.rgba[i + 2], back.rgba[i + 3]};
  };
  for (auto [x, y] : {std::pair{0, 0}, {79, 0}, {0, 39}, {79, 39}, {40, 0}}) {
    EXPECT_EQ(at(x, y).r, 255);
    EXPECT_EQ(at(x, y).b, 255);
  }
  // The label "title:7" is 7 cells wide, centred: its glyph pixels are
  // black, and nothing outside its cells is.
  const int32_t left = (80 - 7 * engine::FixedFont::CELL_WIDTH) / 2;
  const int32_t top = (40 - engine::FixedFont::CELL_HEIGHT) / 2;
  int32_t inked = 0;
  for (int32_t y = 1; y < 39; ++y) {
    for (int32_t x = 1; x < 79; ++x) {
      const democontent::Rgba c = at(x, y);
      const bool black = c.r == 0 && c.g == 0 && c.b == 0;
      const bool inLabel = x >= left && x < left + 7 * engine::FixedFont::CELL_WIDTH && y >= top &&
                           y < top + engine::FixedFont::CELL_HEIGHT;
      if (black) {
        EXPECT_TRUE(inLabel) << x << "," << y;
        ++inked;
      }
    }
  }
  EXPECT_GT(inked, 7 * 5);
  // Another pack or index is another colour.
  EXPECT_NE(democontent::Placeholder("title", 8, 80, 40).Png(), png);
}

TEST(DemoContentPictures, FillsAndGradientsClipToTheCanvas) {
  democontent::Picture p(4, 3);
  p.Gradient({0, 0, 0, 255}, {200, 100, 0, 255});
  EXPECT_EQ(p.At(0, 0).r, 0);
  EXPECT_EQ(p.At(3, 1).r, 100);
  EXPECT_EQ(p.At(2, 2).g, 100);
  p.Fill(-5, -5, 6, 6, {9, 9, 9, 255});
  EXPECT_EQ(p.At(0, 0).r, 9);
  EXPECT_EQ(p.At(1, 0).r, 0);
  EXPECT_THROW(p.At(4, 0), std::out_of_range);
  EXPECT_THROW(democontent::Picture(0, 3), std::invalid_argument);
}

// No screen draws the pictures below "images": each is the neutral frame
// at the size its description gives.
TEST(DemoContentPictures, EveryDescribedPictureIsTheNeutralFrameAtItsSize) {
  const democontent::Pack pack = democontent::BuildPack(DataDir());
  const std::map<std::string, std::pair<int32_t, int32_t>> sizes = {{"images/title_0.png", {240, 320}},
                                                                     {"images/icon_0.png", {32, 32}}};
  for (const auto& [name, size] : sizes) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(pack.count(name));
    const engine::DecodedImage img = engine::DecodeImage(pack.at(name), 4096);
    ASSERT_EQ(img.width, size.first);
    ASSERT_EQ(img.height, size.second);
    democontent::art::Canvas neutral(size.first, size.second);
    democontent::art::DrawNeutral(neutral);
    EXPECT_EQ(img.rgba, neutral.Rgba8());
  }
}

}  // namespace
