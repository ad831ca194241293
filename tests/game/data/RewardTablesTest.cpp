// The small reward and flavour tables: rating classes, daily trials, photo
// bonuses, random field events, wappens and the residents' talk lines.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/app/Config.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/CreatureData.h"
#include "game/data/EventData.h"
#include "game/data/PhotoBonusData.h"
#include "game/data/RandomEventData.h"
#include "game/data/ResidentTalkData.h"
#include "game/data/TeamRatingData.h"
#include "game/data/TrialData.h"
#include "game/data/WappenData.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::IllegalFileException;

// Reads small table records from hand-made rows and checks their columns, their refusal of bad
// rows, their new-game state and the exact bytes they save. The row builders give a valid row, and
// a test replaces just the cells it is about. StateBytes and ReadState carry a record's state into
// a second record built from a row, since the saved bytes hold state and not table columns. Tests
// on a GameWorld fixture also use App(), whose save and tables must be filled before the records
// consult them. Build type and language are global and must be chosen before a wappen is
// constructed.
std::vector<int32_t> V(const game::IntArray& a) {
  std::vector<int32_t> out;
  // A null array comes out as an empty list, because the null test stands before Length() in the
  // loop condition.
  for (int32_t i = 0; !a.IsNull() && i < a.Length(); ++i) out.push_back(a[i]);
  return out;
}

// Unlike V, this has no null test, so pass it an array that has been set. Empty strings are kept,
// which lets tests check their positions.
std::vector<std::string> Texts(const sys::Array<orvel::String>& a) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < a.Length(); ++i) out.push_back(a[i].ToUtf8());
  return out;
}

// Writes a record's state and reads it into a fresh record of the class.
template <class T>
orvel::ByteArray StateBytes(T& record) {
  // Nothing is added around what Serialize writes, so the lengths and offsets checked in the tests
  // are those of the record itself.
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  record.Serialize(os);
  return os->ToByteArray();
}

// The record must already be built from a row. Tests pass a fresh one, so any state found in it
// afterwards came from the bytes.
template <class T>
void ReadState(T& record, const orvel::ByteArray& bytes) {
  record.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
}

// Columns count from 0, so Set(4, "1") on this row changes the last cell, its flags. The row has
// no id, and the constructor takes it as a separate argument.
RowKit TeamRatingRow() { return RowKit({"Rookies", "", "", "", "0"}); }
RowKit TrialRow() { return RowKit({"2", "Explore", "3,-1", "10,-1", "Go <0>", "", "0"}); }
RowKit PhotoBonusRow() { return RowKit({"4", "50", "130", "2", "", "0"}); }
RowKit RandomEventRow() { return RowKit({"0", "Thunder", "7", "3", "20", "1", "2", "A bolt!", "", "18"}); }
RowKit WappenRow() {
  return RowKit({"0", "Gold", "gold", "12", "3,5", "10", "20", "15", "-1", "<0> a day, <1>% compose, <2>% exp", "x",
                 "0"});
}
RowKit ResidentTalkRow() { return RowKit({"3", "1", "2", "5", "", "Hello|  there", "0"}); }

TEST(TeamRatingData, ReadsClassNamePrizesAndScripts) {
  const game::TeamRatingData plain(4, TeamRatingRow().Line());
  EXPECT_EQ(plain.id_, 4);
  EXPECT_EQ(plain.name_.ToUtf8(), "Rookies");
  EXPECT_EQ(plain.prizeItems_.Length(), 0);
  // "&" separates prizes and a comma separates element from count. 50331653 is (3 << 24) | 5, so
  // the parser must keep more than the low 24 bits.
  const game::TeamRatingData rich(0, TeamRatingRow().Set(1, "-1,1&50331653,2").Set(3, "34,5").Set(4, "1").Line());
  ASSERT_EQ(rich.prizeItems_.Length(), 2);
  EXPECT_EQ(V(rich.prizeItems_[1]), (std::vector<int32_t>{50331653, 2}));
  ASSERT_EQ(rich.clearScript_.Length(), 1);
  EXPECT_EQ(V(rich.clearScript_[0]), (std::vector<int32_t>{34, 5}));
  EXPECT_TRUE(rich.Check(game::BaseData::FLAG_INIT_FIND));
  // A prize without its count, and a short row, fail the line.
  EXPECT_THROW(game::TeamRatingData(0, TeamRatingRow().Set(1, "7").Line()), IllegalFileException);
  EXPECT_THROW(game::TeamRatingData(0, TeamRatingRow().Drop(1).Line()), IllegalFileException);
}

TEST(TrialData, ReadsCountAndMedalRanges) {
  // A range may be written with one number, and the missing upper end is then stored as -1: "5"
  // becomes {5, -1}, the same form that "3,-1" gives directly.
  struct Case {
    const char* counts;
    const char* medals;
    std::vector<int32_t> wantCounts, wantMedals;
  };
  for (const Case& c : std::vector<Case>{{"3,-1", "10,-1", {3, -1}, {10, -1}},
                                         {"2,6", "10,30", {2, 6}, {10, 30}},
                                         {"5", "7", {5, -1}, {7, -1}}}) {
    SCOPED_TRACE(c.counts);
    const game::TrialData t(TrialRow().Set(2, c.counts).Set(3, c.medals).Line());
    EXPECT_EQ(V(t.counts_), c.wantCounts);
    EXPECT_EQ(V(t.medals_), c.wantMedals);
  }
  const game::TrialData t(TrialRow().Set(6, "1").Line());
  EXPECT_EQ(t.id_, game::TrialData::ID_NEW_WORLD);
  EXPECT_EQ(Texts(t.explains_), (std::vector<std::string>{"Go <0>", ""}));
  EXPECT_TRUE(t.Check(game::TrialData::FLAG_DUPLI_NG));
  // The daily draw reads both ends of both ranges and draws below the span.
  for (const char* counts : {"", "1,2,3", "6,2"}) {
    SCOPED_TRACE(counts);
    EXPECT_THROW(game::TrialData(TrialRow().Set(2, counts).Line()), IllegalFileException);
  }
  EXPECT_THROW(game::TrialData(TrialRow().Set(3, "").Line()), IllegalFileException);
}

TEST(PhotoBonusData, ReadsItsRowAndSavesTheStateAsOneByte) {
  game::PhotoBonusData bonus(PhotoBonusRow().Set(4, "8,1&6,2").Line());
  EXPECT_EQ(bonus.id_, 4);
  EXPECT_EQ(bonus.pointRatio_, 50);
  EXPECT_EQ(bonus.item_, 130);
  EXPECT_EQ(bonus.itemNum_, 2);
  EXPECT_EQ(bonus.script_.Length(), 2);
  bonus.ChangeState(game::PhotoBonusData::STATE_COMPLETE);
  const orvel::ByteArray bytes = StateBytes(bonus);
  ASSERT_EQ(bytes.Length(), 1);
  // The single byte is the state's own number, 2 for a completed bonus, so renumbering the states
  // would change the meaning of existing saves.
  EXPECT_EQ(bytes[0], 2);
  // This row has no script, unlike the one saved from, which does not matter because only the
  // state travels.
  game::PhotoBonusData back(PhotoBonusRow().Line());
  ReadState(back, bytes);
  EXPECT_EQ(back.state_, game::PhotoBonusData::STATE_COMPLETE);
  back.NewGame();
  EXPECT_EQ(back.state_, game::PhotoBonusData::STATE_UNFINDED);
}

// A fixture of its own, because the points of a bonus are worked out from the creature table and
// compared with a number in the game save.
class PhotoBonusPoints : public GameWorld {
 protected:
  // A creature whose highest photo points are 5 x strength + 5 (rarity 0).
  static std::shared_ptr<game::CreatureData> Creature(int32_t strength, int32_t flag) {
    auto c = std::make_shared<game::CreatureData>();
    c->strength_ = strength;
    c->flag_ = flag;
    return c;
  }
};

TEST_F(PhotoBonusPoints, AreAShareOfThePhotoPointsOfTheCreaturesShown) {
  AppData& app = App();
  app.save_ = AppData::NewGameSave();
  // 1000 points shown; the hidden creature's do not count.
  app.creatureData_ = {Creature(99, 0), nullptr, Creature(99, 0), Creature(500, game::CreatureData::FLAG_HIDE)};
  auto half = std::make_shared<game::PhotoBonusData>(PhotoBonusRow().Line());
  auto all = std::make_shared<game::PhotoBonusData>(PhotoBonusRow().Set(1, "100").Line());
  app.photoBonusData_ = {half, nullptr, all};
  // This has to run before UpdatePhotoBonus, because it sets the thresholds: 50% of 1000 is 500
  // and 100% is 1000.
  app.SetPhotoBonusPoints();
  EXPECT_EQ(half->points_, 500);
  EXPECT_EQ(all->points_, 1000);

  // One point below the threshold and then exactly on it: the bonus is found at 500, not only
  // above it.
  app.save_->ints[AppData::SAVEI_PHOTO_POINTS] = 499;
  app.UpdatePhotoBonus();
  EXPECT_EQ(half->state_, game::PhotoBonusData::STATE_UNFINDED);
  app.save_->ints[AppData::SAVEI_PHOTO_POINTS] = 500;
  app.UpdatePhotoBonus();
  EXPECT_EQ(half->state_, game::PhotoBonusData::STATE_FINDED);
  EXPECT_EQ(all->state_, game::PhotoBonusData::STATE_UNFINDED);
  // A collected bonus stays collected.
  half->ChangeState(game::PhotoBonusData::STATE_COMPLETE);
  // The points still reach the threshold here, so the update must look at the state first or it
  // would turn the completed bonus back into a found one.
  app.UpdatePhotoBonus();
  EXPECT_EQ(half->state_, game::PhotoBonusData::STATE_COMPLETE);
}

TEST(RandomEventData, KeepsBothMessagesInColumnOrder) {
  const game::RandomEventData thunder(RandomEventRow().Line());
  EXPECT_EQ(thunder.id_, game::RandomEventData::ID_THUNDER);
  EXPECT_EQ(thunder.name_.ToUtf8(), "Thunder");
  EXPECT_EQ(thunder.enchant_, 7);
  EXPECT_EQ(thunder.attribute_, 3);
  EXPECT_EQ(thunder.value_, 20);
  EXPECT_EQ(thunder.statusBoxType_, 1);
  EXPECT_EQ(thunder.statusBoxEffect_, 2);
  EXPECT_EQ(Texts(thunder.comments_), (std::vector<std::string>{"A bolt!", ""}));
  // The flag cell is 18, which is bits 16 and 2 together.
  EXPECT_TRUE(thunder.Check(game::RandomEventData::FLAG_BAD | game::RandomEventData::FLAG_DAMAGE));
  EXPECT_FALSE(thunder.Check(game::RandomEventData::FLAG_TARGET_SELECT));
  // An empty first message keeps its place, so the second stays at index 1 and code that picks a
  // message by index gets the right one.
  const game::RandomEventData none(RandomEventRow().Set(0, "50").Set(7, "").Set(8, "Calm skies").Line());
  EXPECT_EQ(none.id_, game::RandomEventData::ID_NONE);
  EXPECT_EQ(Texts(none.comments_), (std::vector<std::string>{"", "Calm skies"}));
  EXPECT_THROW(game::RandomEventData(RandomEventRow().Drop(1).Line()), IllegalFileException);
}

TEST(RandomEventData, FindsOnceAndSavesStateAndNewMark) {
  game::RandomEventData event(RandomEventRow().Line());
  event.NewGame();
  EXPECT_EQ(event.state_, game::BaseData::STATE_UNFINDED);
  EXPECT_FALSE(event.new_);
  event.ChangeState(game::BaseData::STATE_FINDED);
  EXPECT_TRUE(event.new_);
  // Cleared by hand so that the next call can show whether finding an already found event sets the
  // mark again.
  event.new_ = false;
  // Only the step out of "not found" marks it new.
  event.ChangeState(game::BaseData::STATE_FINDED);
  EXPECT_FALSE(event.new_);
  event.ChangeState(game::RandomEventData::STATE_FINISH);
  event.new_ = true;
  const orvel::ByteArray bytes = StateBytes(event);
  // The state comes first, then the new mark as 0 or 1. Setting the mark by hand above makes both
  // bytes differ from zero.
  EXPECT_EQ(V(game::IntArray{bytes[0], bytes[1]}), (std::vector<int32_t>{2, 1}));
  game::RandomEventData back(RandomEventRow().Line());
  ReadState(back, bytes);
  EXPECT_EQ(back.state_, game::RandomEventData::STATE_FINISH);
  EXPECT_TRUE(back.new_);

  // With the initial flag set, a new game passes through the same step out of "not found", so the
  // event starts both found and marked new.
  game::RandomEventData initial(RandomEventRow().Set(9, "1").Line());
  initial.NewGame();
  EXPECT_EQ(initial.state_, game::BaseData::STATE_FINDED);
  EXPECT_TRUE(initial.new_);
}

// NewGame on a wappen searches the app's event and aircraft tables, so these tests need the game
// world.
class WappenRecords : public GameWorld {};

TEST_F(WappenRecords, ReadTheRowAndTranslateTheExplanationsWithTheBonuses) {
  // The build type comes first because the constructor already writes the medal count into the
  // explanation.
  orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
  const game::WappenData gold(WappenRow().Line());
  EXPECT_EQ(gold.name_.ToUtf8(), "Gold");
  EXPECT_EQ(gold.GetPhotoGraphCode().ToUtf8(), "<pic=gold>");
  EXPECT_EQ(gold.image_, 12);
  EXPECT_EQ(gold.compose_, 10);
  EXPECT_EQ(gold.exp_, 20);
  EXPECT_EQ(gold.auraRatio_, 15);
  EXPECT_EQ(gold.GetMedal(), 3);
  // The placeholders are filled in the order medals, compose, experience: <0> is 3 on this build,
  // <1> is 10 and <2> is 20.
  EXPECT_EQ(gold.explains_[0].ToUtf8(), "3 a day, 10% compose, 20% exp");
  EXPECT_EQ(gold.explains_[1].ToUtf8(), "x");
  EXPECT_TRUE(gold.HasGet());
  orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_IPHONE;
  // GetMedal chooses at the time of the call, so the same record now gives the second number of
  // "3,5".
  EXPECT_EQ(gold.GetMedal(), 5);
  // One medal value serves every build.
  EXPECT_EQ(game::WappenData(WappenRow().Set(4, "4").Line()).GetMedal(), 4);
  orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
  EXPECT_THROW(game::WappenData(WappenRow().Set(4, "").Line()), IllegalFileException);
  EXPECT_THROW(game::WappenData(WappenRow().Drop(1).Line()), IllegalFileException);
}

TEST_F(WappenRecords, TakeTheAircraftOfTheLastAircraftGiftOfTheirEvent) {
  AppData& app = App();
  auto first = std::make_shared<game::AirplaneData>();
  auto second = std::make_shared<game::AirplaneData>();
  app.airplaneData_ = {nullptr, first, nullptr, second};
  // Packed elements: kind + 1 in bits 24-27, the model id below.
  const int32_t plane1 = (3 << 24) | 1, plane3 = (3 << 24) | 3, item3 = (1 << 24) | 3;
  // Only the id and the script are filled in, as the search goes by the one and reads the other.
  auto event = [](int32_t id, game::IntTable script) {
    auto e = std::make_shared<game::EventData>();
    e->id_ = id;
    e->execsScript_ = script;
    return e;
  };
  // The events sit at indexes 0 and 1 but have ids 552 and 553, so they have to be found by id.
  // The first script gives aircraft 1, aircraft 3 and then an item: the later aircraft wins and
  // the item after it is ignored. The second script names an aircraft, but in a money command,
  // which does not count.
  app.eventData_ = {event(552, game::IntTable{game::IntArray{game::EventData::SCR_GIFT, plane1},
                                              game::IntArray{game::EventData::SCR_GIFT, plane3},
                                              game::IntArray{game::EventData::SCR_GIFT, item3}}),
                    event(553, game::IntTable{game::IntArray{game::EventData::SCR_MONEY, plane1}})};
  game::WappenData gold(WappenRow().Line());
  gold.NewGame();
  EXPECT_EQ(gold.eventId_, 552);
  EXPECT_EQ(gold.plane_, second);
  // An event without an aircraft gift leaves the wappen without one.
  game::WappenData platinum(WappenRow().Set(0, "1").Line());
  // Given an aircraft beforehand, so that the null afterwards proves NewGame clears an old one
  // when the event has none to give.
  platinum.plane_ = first;
  platinum.NewGame();
  EXPECT_EQ(platinum.eventId_, 553);
  EXPECT_EQ(platinum.plane_, nullptr);
  // A gift of an aircraft model counts as well.
  const int32_t model1 = (6 << 24) | 1;
  // The script is looked up again at each NewGame, so replacing the event is enough to change the
  // result for the same record.
  app.eventData_[1] = event(553, game::IntTable{game::IntArray{game::EventData::SCR_GIFT, model1}});
  platinum.NewGame();
  EXPECT_EQ(platinum.plane_, first);
}

// The term check runs against a game in progress, so the test puts a game save into App() first.
class ResidentTalks : public GameWorld {};

TEST_F(ResidentTalks, ReadPagesAndAreFoundByAnEmptyTermList) {
  App().save_ = AppData::NewGameSave();
  game::ResidentTalkData talk(ResidentTalkRow().Line());
  EXPECT_EQ(talk.id_, 3);
  EXPECT_EQ(talk.type_, game::ResidentTalkData::TYPE_GIFT);
  EXPECT_EQ(talk.important_, 2);
  EXPECT_EQ(talk.GetTiming(), 5);
  // The text cell is split into pages at "|", and the spaces that open the second page are kept. A
  // text without the sign is a single page.
  EXPECT_EQ(Texts(talk.text_), (std::vector<std::string>{"Hello", "  there"}));
  EXPECT_EQ(Texts(game::ResidentTalkData(ResidentTalkRow().Set(5, "One page").Line()).text_),
            std::vector<std::string>{"One page"});
  // A new game leaves the line not found. As it asks for no terms, the first CheckTerm finds it at
  // once, and CheckNotFind then turns false.
  talk.NewGame();
  EXPECT_TRUE(talk.CheckNotFind());
  EXPECT_TRUE(talk.CheckTerm());
  EXPECT_EQ(talk.state_, game::BaseData::STATE_FINDED);
  EXPECT_FALSE(talk.CheckNotFind());
  EXPECT_THROW(game::ResidentTalkData(ResidentTalkRow().Drop(1).Line()), IllegalFileException);
}

TEST(ResidentTalkData, LineZeroIsFoundAtEveryNewGameAndTheCountIsSaved) {
  game::ResidentTalkData first(ResidentTalkRow().Set(0, "0").Line());
  game::ResidentTalkData other(ResidentTalkRow().Line());
  // State, count and time are all set before NewGame, to separate what it resets from what it
  // keeps: the state goes back, the count and the time stay.
  other.state_ = game::BaseData::STATE_FINDED;
  other.count_ = 7;
  other.lastTalkTime_ = 99;
  first.NewGame();
  other.NewGame();
  EXPECT_EQ(first.state_, game::BaseData::STATE_FINDED);
  EXPECT_EQ(other.state_, game::BaseData::STATE_UNFINDED);
  EXPECT_EQ(other.count_, 7);
  EXPECT_EQ(other.lastTalkTime_, 99);

  other.Find();
  other.count_ = 0x01020304;
  const orvel::ByteArray bytes = StateBytes(other);
  // One byte of state and then the count with its highest byte first. The last talk time is not
  // written, so the record read back still has 0.
  EXPECT_EQ(V(game::IntArray{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]}),
            (std::vector<int32_t>{1, 1, 2, 3, 4}));
  ASSERT_EQ(bytes.Length(), 5);
  game::ResidentTalkData back(ResidentTalkRow().Line());
  ReadState(back, bytes);
  EXPECT_EQ(back.state_, game::BaseData::STATE_FINDED);
  EXPECT_EQ(back.count_, 0x01020304);
  EXPECT_EQ(back.lastTalkTime_, 0);
}

// --- wappen explanations in another language ---
TEST_F(WappenRecords, ATranslatedExplanationTakesEachValueInItsOwnPlaceholder) {
  // Language and text table must be in place before the wappen is built, since its constructor
  // both translates and fills the explanations.
  orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  // The row is found by the original text with its placeholders still in it, so translation has to
  // come before filling. The English text names them in reverse order, which would give wrong
  // numbers if the values were placed by position.
  orvel::Language::SetTextTable(
      orvel::TextRows{orvel::StringArray{u"毎日<0>枚 合成<1>% 経験<2>%", u"<2>% exp, <1>% compose, <0> a day"}});
  const game::WappenData gold(WappenRow().Set(9, "毎日<0>枚 合成<1>% 経験<2>%").Set(10, "毎日<0>枚").Line());
  EXPECT_EQ(gold.explains_[0].ToUtf8(), "20% exp, 10% compose, 3 a day");
  // This text has no row in the table, so it stays in Japanese but still gets its value.
  EXPECT_EQ(gold.explains_[1].ToUtf8(), "毎日3枚");
}
// --- end of wappen explanations in another language ---

}  // namespace
}  // namespace gametest
