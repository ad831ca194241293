// Quest records: the table line with its inherited texts, the level rule,
// the appearance test, the texts' arguments, the state changes and the
// saved state.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/app/Config.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/model/Quest.h"
#include "tests/support/game/QuestKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::QuestData;
using orvel::String;

// Feeds rows made by QuestRow to the QuestData constructor and follows the records through a new
// game, the appearance test, posting, completion and a save round trip. The plain tests need only
// a row, while those on QuestRecord rely on the stage, area, item, creature and character that
// QuestWorld puts into App(). Records are not independent of each other when read: a row with
// empty texts borrows from the row read before it, so the order of construction matters. The
// language, the debug switch and the app's flags are shared as well, so tests set them before use.
std::string Utf8(const String& s) { return s.IsNull() ? "<null>" : s.ToUtf8(); }

TEST(QuestData, ReadsItsColumnsAndTakesEmptyTextsFromThePreviousLineOfItsType) {
  // Column 17 is split into entries at "&" and into values at the commas, so "4,-1&5,-1" gives two
  // entries and boss_[1][0] is 5. Column 38 is a set of bits, and 9 is 8 + 1.
  QuestData first(QuestRow().Set(6, "12,3").Set(25, "0,2").Set(17, "4,-1&5,-1").Set(38, "9").Line());
  EXPECT_EQ(first.id_, 3);
  EXPECT_EQ(first.questType_, QuestData::QUESTTYPE_COLLECT);
  EXPECT_EQ(first.questData_.ToVector(), (std::vector<int32_t>{12, 3}));
  EXPECT_EQ(first.boss_.Length(), 2);
  EXPECT_EQ(first.boss_[1][0], 5);
  EXPECT_EQ(first.client_, 2);
  EXPECT_EQ(first.flag_, 9);
  EXPECT_TRUE(first.Check(QuestData::FLAG_IMPORTANT));
  // A technology level asked is a term.
  EXPECT_TRUE(first.isAppearTerm_);

  // The second row leaves name (column 1) and explanation (column 26) empty. Under type 0, the
  // type of the row before it, it takes over both texts with their placeholders still unfilled;
  // under type 3 it stays empty.
  struct Case {
    const char* what;
    const char* type;
    const char* name;
    const char* explain;
  } cases[] = {{"same type, empty cells", "0", "Find <0>", "Bring <1>."},
               {"another type keeps its empty cells", "3", "", ""}};
  for (const Case& c : cases) {
    // This record is not looked at again. Reading it is what matters, because it leaves the texts
    // that the next constructor call can inherit, and it must be read anew for each case.
    QuestData before(QuestRow().Line());
    QuestData next(QuestRow().Set(0, "4").Set(1, "").Set(26, "").Set(5, c.type).Line());
    EXPECT_EQ(Utf8(next.name_), c.name) << c.what;
    EXPECT_EQ(Utf8(next.explain_), c.explain) << c.what;
    EXPECT_FALSE(next.isAppearTerm_) << c.what;
  }
  // The line just read counts, whatever its id.
  QuestData other(QuestRow().Set(0, "90").Set(1, "Other").Line());
  // Id 1 follows id 90 here, so inheriting "Other" shows that reading order decides and not the
  // order of the ids.
  QuestData inherits(QuestRow().Set(0, "1").Set(1, "").Line());
  EXPECT_EQ(Utf8(inherits.name_), "Other");
}

TEST(QuestData, BadLinesFailNamingTheQuest) {
  EXPECT_THROW(QuestData(QuestRow().Drop(1).Line()), orvel::IllegalFileException);
  // Columns 2 and 3 each hold a rule of exactly two numbers, so none, one and three are all
  // refused. With two columns that makes six bad rows.
  for (const char* rule : {"", "1", "1,2,3"}) {
    for (size_t column : {size_t{2}, size_t{3}}) {
      // A plain EXPECT_THROW would not show the message. The catch checks that it names the quest
      // by the id in its row, which is 3 unless a test sets column 0.
      try {
        QuestData record(QuestRow().Set(column, rule).Line());
        ADD_FAILURE() << "rule '" << rule << "' in column " << column << " was read";
      } catch (const orvel::IllegalFileException& e) {
        EXPECT_NE(Utf8(e.Message()).find("quest 3"), std::string::npos) << Utf8(e.Message());
      }
    }
  }
}

class QuestRecord : public QuestWorld {};

TEST_F(QuestRecord, NewGameSetsTheLevelFromItsRule) {
  // The rule's first number picks the method and the second is its operand. On stage 5, with base
  // level 7, "2,150" gives 7 * 150 / 100 = 10 with the fraction dropped, "1,-20" gives -13 and is
  // raised to 1, and "0,4" is simply 4. An unknown method such as 9 leaves the base level. A
  // collect quest has no stage and starts from 0, so "1,3" gives 3 and "2,150" gives 0, raised to
  // 1.
  struct Case {
    const char* rule;
    const char* type;
    int32_t level;
  } cases[] = {{"2,150", "1", 10}, {"1,-20", "1", 1},  {"1,3", "1", 10}, {"0,4", "1", 4},
               {"9,5", "1", 7},    {"2,150", "0", 1}, {"1,3", "0", 3}};
  for (const Case& c : cases) {
    QuestData record(QuestRow().Set(3, c.rule).Set(5, c.type).Set(6, "5").Line());
    record.NewGame();
    EXPECT_EQ(record.level_, c.level) << c.rule << " type " << c.type;
    EXPECT_EQ(record.state_, QuestData::STATE_UNFINDED);
    EXPECT_EQ(record.completeDate_, -1);
    EXPECT_EQ(record.completeClient_, -1);
  }
  // Bit 1 of the flag column makes a new game start the record as found instead of not found.
  QuestData found(QuestRow().Set(38, "1").Line());
  found.NewGame();
  EXPECT_EQ(found.state_, QuestData::STATE_FINDED);
}

TEST_F(QuestRecord, CompletionIsDatedOnceAndTheStateIsSavedAndRead) {
  QuestData record(QuestRow().Line());
  record.NewGame();
  record.ChangeState(QuestData::STATE_COMPLETED);
  EXPECT_EQ(record.completeDate_, kStart);
  // The clock moves on a minute before the second change, so a date written again would read
  // kStart + 60000 and fail the check.
  clock_->Advance(kMinute);
  record.ChangeState(QuestData::STATE_COMPLETED);
  EXPECT_EQ(record.completeDate_, kStart);
  // Four different byte values make the byte order visible in the saved record, and the negative
  // length below checks that the sign survives.
  record.completeClient_ = 0x01020304;
  record.rePostBeginTime_ = 5;
  record.rePostTimeLength_ = -2;

  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  record.Serialize(os);
  const orvel::ByteArray bytes = os->ToByteArray();
  // One byte of state, eight of completion date and four of client make 13, and the two repost
  // times fill the other 16. Saved games depend on this layout, so a field added, removed or
  // resized changes the format.
  ASSERT_EQ(bytes.Length(), 29);
  EXPECT_EQ(bytes[0], 3);
  // The client starts at offset 9, after the state and the date, with its highest byte first.
  EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 9, bytes.begin() + 13)), (std::vector<uint8_t>{1, 2, 3, 4}));

  QuestData read(QuestRow().Line());
  read.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  EXPECT_EQ(read.state_, QuestData::STATE_COMPLETED);
  EXPECT_EQ(read.completeDate_, kStart);
  EXPECT_EQ(read.completeClient_, 0x01020304);
  EXPECT_EQ(read.rePostBeginTime_, 5);
  EXPECT_EQ(read.rePostTimeLength_, -2);
  // A cut record is damage.
  EXPECT_THROW(read.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(orvel::ByteArray{3, 0, 0})),
               std::exception);
}

TEST_F(QuestRecord, AppearsOnlyWhenTheBoardUpdatesAndItsTermsOrStageAllowIt) {
  // Terms and stage are alternative ways in. A term that holds lets the quest appear even on an
  // unplaced stage, and a term that fails blocks it. Without terms, adventure and escort need a
  // stage number other than 0, while a rescue looks at the area's state instead. A stopped board
  // or the withdrawn flag (4) overrules everything else.
  struct Case {
    const char* what;
    bool update;
    const char* type;
    const char* flag;
    const char* guildRank;
    int32_t stageNo;
    int32_t areaState;
    bool appears;
  } cases[] = {
      {"a collect quest without terms", true, "0", "0", "0", 1, 1, true},
      {"the board is not updating", false, "0", "0", "0", 1, 1, false},
      {"withdrawn", true, "0", "4", "0", 1, 1, false},
      {"withdrawn with terms that hold", true, "0", "4", "2", 1, 1, false},
      {"a guild rank not reached", true, "0", "0", "3", 1, 1, false},
      {"a guild rank reached", true, "0", "0", "2", 1, 1, true},
      {"terms hold on an unplaced stage", true, "1", "0", "2", 0, 0, true},
      {"an adventure on a placed stage", true, "1", "0", "0", 1, 1, true},
      {"an adventure on an unplaced stage", true, "1", "0", "0", 0, 1, false},
      {"an escort on an unplaced stage", true, "2", "0", "0", 0, 1, false},
      {"a rescue in a found area", true, "4", "0", "0", 0, 1, true},
      {"a rescue in an area not found", true, "4", "0", "0", 1, 0, false},
  };
  for (const Case& c : cases) {
    AppData& app = App();
    // The app outlives each pass of the loop, so the flag has to be switched off as well as on, or
    // a case would inherit it from the one before.
    if (c.update) {
      app.On(AppData::FLAG_QUEST_UPDATE);
    } else {
      app.Off(AppData::FLAG_QUEST_UPDATE);
    }
    stage_->stageNo_ = c.stageNo;
    app.areaData_[0]->state_ = c.areaState;
    // The guild has rank 2, so a row asking for 2 passes, one asking for 3 fails, and 0 asks for
    // nothing.
    app.save_->ints[AppData::SAVEI_RANK] = 2;
    QuestData record(QuestRow().Set(5, c.type).Set(6, "5").Set(38, c.flag).Set(24, c.guildRank).Line());
    EXPECT_EQ(record.CheckAppearTerm(), c.appears) << c.what;
  }
  // A record with a timing is tested by its own scan only.
  QuestData timed(QuestRow().Set(28, "2").Line());
  // The last case above left the board updating, so the false result comes from the timing in
  // column 28 and not from a stopped board.
  EXPECT_FALSE(timed.CheckAppearTerm());
}

TEST_F(QuestRecord, AFoundRecordIsPostedUnlessItIsATemplateOrWaitsForTheRandomHours) {
  AppData& app = App();
  app.On(AppData::FLAG_QUEST_UPDATE);
  struct Case {
    const char* what;
    int id;
    const char* random;
    const char* postRandom;
    size_t posted;
  } cases[] = {{"fixed", 20, "0", "0", 1}, {"random template", 21, "1", "0", 0}, {"random hours", 22, "0", "1", 0}};
  for (const Case& c : cases) {
    // Posting appends to this shared list, so it is emptied for each case to make its size count
    // one record only.
    app.questList_.clear();
    auto record = AddQuest(QuestRow().Set(0, std::to_string(c.id)).Set(7, c.random).Set(9, c.postRandom));
    // CheckTerm answers whether the record was found, not whether it was posted, so it is true in
    // all three cases. The list and the state tell them apart: a posted record moves on to
    // STATE_POST, the others stay at STATE_FINDED.
    EXPECT_TRUE(record->CheckTerm()) << c.what;
    EXPECT_EQ(app.questList_.size(), c.posted) << c.what;
    EXPECT_EQ(record->state_, c.posted ? QuestData::STATE_POST : QuestData::STATE_FINDED) << c.what;
  }
}

TEST_F(QuestRecord, TextsAreFilledFromTheArgumentsOfTheirType) {
  // Arguments are joined by tabs, and their position matches the placeholder number, so a missing
  // value must still leave its tab. An unknown item gives a lone tab, and an adventure without a
  // boss ends in one. Column 6 changes meaning with the type: item and count, stage, or amount of
  // money.
  struct Case {
    const char* what;
    const char* type;
    const char* data;
    const char* bossLeader;
    bool debug;
    std::string argument;
  } cases[] = {
      {"collect", "0", "12,3", "-1", false, "Ore\t3個"},
      {"collect of an unknown item", "0", "40,3", "-1", false, "\t"},
      {"adventure", "1", "5", "9", false, "Bay\tCove\tWyrm"},
      {"adventure without a boss", "1", "5", "-1", false, "Bay\tCove\t"},
      {"adventure without a boss, development build", "1", "5", "-1", true, "Bay\tCove\t(ボス未設定)"},
      {"escort", "2", "5", "-1", false, "Bay\tCove"},
      {"invest", "3", "1500", "-1", false, Utf8(game::MyFormBase::YEN(1500))},
      {"rescue", "4", "5", "-1", false, "Bay\tCove\tAnn"},
      {"unknown type", "7", "5", "-1", false, ""},
  };
  // The count's suffix depends on the language, so it is fixed before any argument is built.
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  for (const Case& c : cases) {
    orvel::Config::DEBUG = c.debug;
    QuestData record(QuestRow().Set(5, c.type).Set(6, c.data).Set(18, c.bossLeader).Line());
    EXPECT_EQ(Utf8(record.GetScriptArgument()), c.argument) << c.what;
  }
  orvel::Config::DEBUG = false;
  // The arguments are "Ore", then "3個". The name uses <0> and the explanation uses <1>, so each
  // text picks out its own part.
  QuestData record(QuestRow().Line());
  EXPECT_EQ(Utf8(record.GetName()), "Find Ore");
  EXPECT_EQ(Utf8(record.GetExplain()), "Bring 3個.");
  // A template's texts are raw.
  QuestData templ(QuestRow().Set(7, "1").Line());
  EXPECT_EQ(Utf8(templ.GetName()), "Find <0>");
  orvel::Language::SetPriorityLanguage(-1);
}

TEST_F(QuestRecord, ItemCountTextsFollowTheLanguageAndTheItem) {
  // This is the record in the app's table itself, and each case overwrites its category, flag and
  // unit so that nothing carries over.
  auto item = App().itemData_[kItem];
  struct Case {
    const char* what;
    int32_t language;
    int32_t category;
    int32_t flag;
    const char* unit;
    int64_t num;
    // The yen text is worked out while the table is built, before the loop sets a language, so YEN
    // must give the same text then as under Japanese.
    std::string text;
  } cases[] = {
      {"Japanese, no unit", orvel::Language::JAPANESE, game::ItemData::CATEGORY_MATERIAL, 0, "", 3, "3個"},
      {"Japanese, a unit", orvel::Language::JAPANESE, game::ItemData::CATEGORY_MATERIAL, 0, "本", 3, "3本"},
      {"Japanese, grouped", orvel::Language::JAPANESE, game::ItemData::CATEGORY_MATERIAL,
       game::ItemData::FLAG_FIG, "", 12345, "12,345個"},
      {"English", orvel::Language::ENGLISH, game::ItemData::CATEGORY_MATERIAL, 0, "本", 3, "x3"},
      {"money", orvel::Language::JAPANESE, game::ItemData::CATEGORY_GOLD, 0, "", 500,
       Utf8(game::MyFormBase::YEN(500))},
  };
  for (const Case& c : cases) {
    orvel::Language::SetPriorityLanguage(c.language);
    item->category_ = c.category;
    // With the grouping flag, 12345 becomes "12,345". The unit only matters in Japanese, where an
    // empty one falls back to "個"; English writes "x3" even when the item has a unit.
    item->flag_ = c.flag;
    item->unit_ = String::FromUtf8(c.unit);
    EXPECT_EQ(Utf8(item->GetNumText(c.num)), c.text) << c.what;
  }
  orvel::Language::SetPriorityLanguage(-1);
}

}  // namespace
}  // namespace gametest
