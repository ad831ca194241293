// The pilot's wire forms: the upload form round trip and its refusals, the
// challenge info text in both directions and its refusals.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Item.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::Character;
using orvel::StreamUtil;

// Builds a pilot record, turns it into the binary upload form or the comma-separated challenge
// text, reads that into a fresh record and compares the two. The fixture fills the job, skill and
// item tables first, because the readers check ids against them and turn an item id into a shared
// stack. Accepted input comes mostly from the game's own writers by way of Example, while refused
// upload forms come from Form, which writes the same layout by hand. SetUp runs anew for each
// test, so a test may replace or extend the tables.
constexpr int32_t kJobs = 3;
constexpr int32_t kSkills = 20;
constexpr int32_t kItems = 50;
constexpr int32_t kHeadItem = 40;

// Three jobs, twenty skills, and an item table of fifty ids of which 40 and
// 41 hold records and 40 has a stack of quality 0 (the one a reader shares).
class PilotForms : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    game::AppData& app = App();
    app.jobData_ = sys::Array<std::shared_ptr<game::JobData>>(kJobs);
    for (int32_t i = 0; i < kJobs; ++i) {
      app.jobData_[i] = std::make_shared<game::JobData>();
      app.jobData_[i]->id_ = i;
    }
    app.skillData_ = sys::Array<std::shared_ptr<game::SkillData>>(kSkills);
    for (int32_t i = 0; i < kSkills; ++i) {
      app.skillData_[i] = std::make_shared<game::SkillData>();
      app.skillData_[i]->id_ = i;
    }
    app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(kItems);
    // The other 48 slots stay null, so an id such as 3 lies inside the table and still has no
    // record.
    for (const int32_t id : {kHeadItem, kHeadItem + 1}) {
      app.itemData_[id] = std::make_shared<game::ItemData>();
      app.itemData_[id]->id_ = id;
      app.itemData_[id]->category_ = game::ItemData::CATEGORY_HEAD;
    }
    app.itemIndexTable_ = sys::Array<game::IntArray>(kItems);
    // The row turns a quality into an index of items_: quality 0 gives index 0, which is stock_.
    // Nothing stands at 1 and 2, so looking up the uploader's quality 2 would not lead to stock_.
    app.itemIndexTable_[kHeadItem] = game::IntArray{0, 1, 2};
    stock_ = std::make_shared<game::Item>(app.itemData_[kHeadItem], 0);
    app.items_ = {stock_};
    Int(game::AppData::SAVEI_SAVEDATA_VERSION) = 16;
    // Example sets no emblems, yet the round trip expects 6 and 7, so the writer has to take them
    // from these save integers.
    Int(game::AppData::SAVEI_BODY_EMBELM) = 6;
    Int(game::AppData::SAVEI_WING_EMBELM) = 7;
  }

  // The example pilot: Pilot, gender 1, head 7, job 2, level 30, skills 5
  // at 3 and 12 at 1 equipped, and a head item 40 of quality 2.
  std::shared_ptr<Character> Example() {
    auto c = std::make_shared<Character>(-1);
    c->name_ = orvel::String(u"Pilot");
    c->omit_ = orvel::String(u"Pi");
    c->gender_ = 1;
    c->head_ = 7;
    c->job_ = 2;
    c->jobRank_[0] = 3;
    c->jobRank_[2] = 1;
    c->level_ = 30;
    // Too large for 32 bits, so a writer or reader that narrows the experience fails the round
    // trip.
    c->exp_ = 5'000'000'000LL;
    // The three arrays differ at the same index (12, 2 and 102 at index 2), so mixing them up
    // shows in the comparison.
    for (int32_t i = 0; i < Character::STATUS_END; ++i) {
      c->status_[i] = static_cast<int16_t>(10 + i);
      c->trainingStatus_[i] = static_cast<int16_t>(i);
      c->powerupStatus_[i] = 100 + i;
    }
    c->energy_ = 33;
    c->skillLevel_[5] = 3;
    c->skillLevelMax_[5] = 4;
    c->skillLevel_[12] = 1;
    c->skillLevelMax_[12] = 1;
    // A maximum without a level must be sent too, so the writer cannot choose its entries by level
    // alone.
    c->skillLevelMax_[19] = 2;
    c->equipSkill_[0] = 5;
    c->equipSkill_[1] = 12;
    c->equips_[1] = std::make_shared<game::Item>(App().itemData_[kHeadItem], 2);
    return c;
  }

  static game::ByteArray Upload(const Character& c) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    c.SerializeUpload(os);
    return os->ToByteArray();
  }
  static orvel::InputStreamPtr Reader(const game::ByteArray& bytes) {
    return std::make_shared<orvel::ByteArrayInputStream>(bytes);
  }

  std::shared_ptr<game::Item> stock_;
};

// An upload form written field by field, so a case can set any field to a
// value no writer of the game produces.
struct Form {
  // The defaults together make a form the reader accepts, so a refusal can be put down to the one
  // field a case changed.
  int32_t version = 16;
  int32_t code = 3;
  std::u16string name = u"Rival";
  std::u16string omit = u"Ri";
  int32_t gender = 0;
  int32_t job = 1;
  int32_t status = 12;
  int8_t skillCount = 1;
  int16_t skillId = 4;
  int16_t equipSkill = 4;
  int32_t item = -1;
  int32_t head = 2;
  int32_t level = 9;
  int64_t exp = 77;
  int32_t powerup = 2;
  int32_t energy = 20;
  bool cut = false;  // leave out the emblems

  // The order of the writes is the format. Nothing in the stream names a field, so moving one line
  // makes the reader take later values for the wrong fields.
  game::ByteArray Bytes() const {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    StreamUtil::WriteInt(os, version);
    StreamUtil::WriteInt(os, code);
    StreamUtil::WriteString(os, orvel::String(name.c_str()));
    StreamUtil::WriteString(os, orvel::String(omit.c_str()));
    StreamUtil::WriteInt(os, gender);
    StreamUtil::WriteInt(os, head);
    StreamUtil::WriteInt(os, job);
    for (int32_t i = 0; i < kJobs; ++i) StreamUtil::WriteShort(os, static_cast<int16_t>(i));
    StreamUtil::WriteInt(os, level);
    StreamUtil::WriteLong(os, exp);
    for (int32_t i = 0; i < Character::STATUS_END; ++i) {
      // Written as full ints although the record holds a status in 16 bits, so 40000 reaches the
      // reader as it is instead of wrapping to -25536.
      StreamUtil::WriteInt(os, status);
      StreamUtil::WriteInt(os, 1);
      StreamUtil::WriteInt(os, powerup);
    }
    StreamUtil::WriteInt(os, energy);
    StreamUtil::WriteByte(os, skillCount);
    // A negative count still goes out as its byte, but no entries follow it.
    for (int32_t i = 0; i < (skillCount > 0 ? skillCount : 0); ++i) {
      StreamUtil::WriteShort(os, skillId);
      StreamUtil::WriteByte(os, int8_t{2});
      StreamUtil::WriteByte(os, int8_t{3});
    }
    StreamUtil::WriteShort(os, equipSkill);
    for (int32_t i = 1; i < Character::EQUIPSKILL_MAX; ++i) StreamUtil::WriteShort(os, int16_t{-1});
    StreamUtil::WriteInt(os, -1);
    // The item under test goes into the second of the four equipment slots, the one Example fills
    // as well.
    StreamUtil::WriteInt(os, item);
    StreamUtil::WriteInt(os, -1);
    StreamUtil::WriteInt(os, -1);
    if (!cut) {
      StreamUtil::WriteInt(os, 1);
      StreamUtil::WriteInt(os, 2);
    }
    return os->ToByteArray();
  }
};

TEST_F(PilotForms, UploadFormRoundTripsIntoANetworkPilot) {
  const auto sent = Example();
  game::ArenaTeam team;
  team.teamName_ = orvel::String(u"Aces");
  team.friendId_ = 4242;
  Character got(-1);
  // A leftover value, so the -1 expected below shows that the read resets the field.
  got.lastPlaneId_ = 9;
  got.DeserializeUpload(Reader(Upload(*sent)), &team);

  EXPECT_EQ(got.type_, Character::TYPE_NETWORK);
  EXPECT_EQ(got.state_, Character::STATE_FINDED);
  EXPECT_EQ(got.name_.ToUtf8(), "Pilot");
  EXPECT_EQ(got.omit_.ToUtf8(), "Pi");
  EXPECT_EQ(got.gender_, 1);
  EXPECT_EQ(got.head_, 7);
  EXPECT_EQ(got.job_, 2);
  for (int32_t i = 0; i < kJobs; ++i) EXPECT_EQ(got.jobRank_[i], sent->jobRank_[i]) << i;
  EXPECT_EQ(got.level_, 30);
  EXPECT_EQ(got.exp_, 5'000'000'000LL);
  for (int32_t i = 0; i < Character::STATUS_END; ++i) {
    EXPECT_EQ(got.status_[i], sent->status_[i]) << i;
    EXPECT_EQ(got.trainingStatus_[i], sent->trainingStatus_[i]) << i;
    EXPECT_EQ(got.powerupStatus_[i], sent->powerupStatus_[i]) << i;
  }
  EXPECT_EQ(got.energy_, 33);
  // Goes over the whole table, so skills the form leaves out must come back as zero.
  for (int32_t i = 0; i < kSkills; ++i) {
    EXPECT_EQ(got.skillLevel_[i], sent->skillLevel_[i]) << i;
    EXPECT_EQ(got.skillLevelMax_[i], sent->skillLevelMax_[i]) << i;
  }
  for (int32_t i = 0; i < Character::EQUIPSKILL_MAX; ++i) EXPECT_EQ(got.equipSkill_[i], sent->equipSkill_[i]) << i;
  // The reader shares the player's stack of quality 0, whatever the
  // uploader's quality was.
  EXPECT_EQ(got.equips_[1], stock_);
  EXPECT_EQ(got.equips_[1]->quality_, 0);
  EXPECT_FALSE(got.equips_[0]);
  EXPECT_EQ(got.bodyEmbelm_, 6);
  EXPECT_EQ(got.wingEmbelm_, 7);
  // Name and id come from the team argument, not from the form: the pilot sent has no team, and
  // the bytes of both still match at the end.
  EXPECT_EQ(got.belongTeam_.ToUtf8(), "Aces");
  EXPECT_EQ(got.belongTeamId_, 4242);
  EXPECT_EQ(got.lastPlaneId_, -1);
  // The same pilot writes the same bytes.
  EXPECT_EQ(Upload(got).ToVector(), Upload(*sent).ToVector());
}

TEST_F(PilotForms, UploadFormWithoutTeamKeepsNone) {
  Character got(-1);
  got.DeserializeUpload(Reader(Form{}.Bytes()), nullptr);
  EXPECT_TRUE(got.belongTeam_.IsNull());
  EXPECT_EQ(got.belongTeamId_, -1);
  EXPECT_EQ(got.skillLevel_[4], 2);
  EXPECT_EQ(got.skillLevelMax_[4], 3);
  EXPECT_EQ(got.bodyEmbelm_, 1);
}

// The reader starts from the new-game state: what the form does not carry
// keeps the values NewGame gives, whatever the record held before.
TEST_F(PilotForms, FieldsOutsideTheFormKeepTheirNewGameValues) {
  Character got(-1);
  got.flag_ = Character::FLAG_MERCENARY_LOCK;  // NewGame takes the lock from the flag
  // The opposite of what the flag says, so true after the read can come only from the new-game
  // step, with the flag still in place.
  got.mercenaryLock_ = false;
  got.failedAcquireBonus_ = 9;
  got.isRoomAppearance_ = true;
  got.unGuestCount_ = 4;
  got.DeserializeUpload(Reader(Form{}.Bytes()), nullptr);
  EXPECT_TRUE(got.mercenaryLock_);
  EXPECT_EQ(got.failedAcquireBonus_, 0);
  EXPECT_FALSE(got.isRoomAppearance_);
  EXPECT_EQ(got.unGuestCount_, 0);
  EXPECT_EQ(got.type_, Character::TYPE_NETWORK);
  EXPECT_EQ(got.state_, Character::STATE_FINDED);
}

// A fresh record is a hireable pilot until it is read; the new-game steps of
// a hireable pilot (the job's skill maxima, the equipment of its level) are
// not the sender's and do not join the pilot read.
TEST_F(PilotForms, AHireablePilotsNewGameStepsAddNothingToTheForm) {
  game::AppData& app = App();
  // Each job teaches skill 9 up to 3, so the result does not hang on which job a record holds when
  // its new-game steps run.
  for (int32_t i = 0; i < kJobs; ++i) app.jobData_[i]->learnSkills_ = game::IntTable{game::IntArray{9, 3}};
  constexpr int32_t kGun = kHeadItem + 2;
  app.itemData_[kGun] = std::make_shared<game::ItemData>();
  app.itemData_[kGun]->id_ = kGun;
  app.itemData_[kGun]->category_ = game::ItemData::CATEGORY_ARMS;
  app.itemData_[kGun]->value_ = 1;
  // Each quality leads to items_[1]. The stack pushed below lands there because SetUp left stock_
  // alone in the list.
  app.itemIndexTable_[kGun] = game::IntArray{1, 1, 1};
  app.items_.push_back(std::make_shared<game::Item>(app.itemData_[kGun], 0));
  app.itemDataTable_ = sys::Array<sys::Array<std::shared_ptr<game::ItemData>>>(game::ItemData::CATEGORY_ARMS + 1);
  app.itemDataTable_[game::ItemData::CATEGORY_ARMS] = sys::Array<std::shared_ptr<game::ItemData>>{app.itemData_[kGun]};
  // The same record's own new game gives both.
  Character hireable(-1);
  hireable.NewGame();
  // Without this proof that the tables give a new pilot the skill and the weapon, their absence
  // from the pilot read would show nothing.
  ASSERT_EQ(hireable.skillLevelMax_[9], 3);
  ASSERT_TRUE(hireable.equips_[Character::EQUIP_ARMS]);

  Character got(-1);
  got.DeserializeUpload(Reader(Form{}.Bytes()), nullptr);
  EXPECT_FALSE(got.equips_[Character::EQUIP_ARMS]);
  EXPECT_EQ(got.skillLevelMax_[9], 0);
  EXPECT_EQ(got.skillLevelMax_[4], 3);
  for (int32_t i = 1; i < Character::EQUIPSKILL_MAX; ++i) EXPECT_EQ(got.equipSkill_[i], -1) << i;
}

TEST_F(PilotForms, WrongUploadCodeNamesVersionAndCode) {
  Form f;
  f.code = 2;
  Character got(-1);
  try {
    // A try block, because the message is checked as well as the type: 16 is the version and 2 the
    // refused code. An exception of another type is not caught here and fails the test.
    got.DeserializeUpload(Reader(f.Bytes()), nullptr);
    FAIL() << "a form of code 2 was read";
  } catch (const orvel::IllegalFileException& e) {
    EXPECT_EQ(e.Message().ToUtf8(), "ｷｬﾗｸﾀのﾃﾞｰﾀｺｰﾄﾞが不正:16,2");
  }
}

TEST_F(PilotForms, UploadFormsNoWriterMakesAreRefused) {
  // Each row changes one field of an accepted form. Table bounds are tried at the first id
  // outside, for example skill 20 where the ids run from 0 to 19.
  const struct {
    const char* what;
    Form form;
  } cases[] = {
      {"skill id past the table", [] { Form f; f.skillId = kSkills; return f; }()},
      {"negative skill id", [] { Form f; f.skillId = -1; return f; }()},
      {"equipped skill past the table", [] { Form f; f.equipSkill = 99; return f; }()},
      {"negative skill count", [] { Form f; f.skillCount = -1; return f; }()},
      {"item past the table", [] { Form f; f.item = kItems; return f; }()},
      {"item without a record", [] { Form f; f.item = 3; return f; }()},
      {"job past the table", [] { Form f; f.job = kJobs; return f; }()},
      {"no job", [] { Form f; f.job = -1; return f; }()},
      {"gender 2", [] { Form f; f.gender = 2; return f; }()},
      {"name too long", [] { Form f; f.name = std::u16string(65, u'x'); return f; }()},
      {"short name too long", [] { Form f; f.omit = std::u16string(65, u'x'); return f; }()},
      {"status past 16 bits", [] { Form f; f.status = 40000; return f; }()},
      {"head below a resident's", [] { Form f; f.head = -2; return f; }()},
      {"head past 16 bits", [] { Form f; f.head = 40000; return f; }()},
      {"level 0", [] { Form f; f.level = 0; return f; }()},
      {"level past 16 bits", [] { Form f; f.level = 40000; return f; }()},
      {"negative experience", [] { Form f; f.exp = -1; return f; }()},
      {"negative power-up", [] { Form f; f.powerup = -1; return f; }()},
      {"power-up past 16 bits", [] { Form f; f.powerup = 40000; return f; }()},
      {"negative energy", [] { Form f; f.energy = -1; return f; }()},
      {"energy above the level's maximum", [] { Form f; f.energy = 35; return f; }()},
  };
  for (const auto& k : cases) {
    Character got(-1);
    EXPECT_THROW(got.DeserializeUpload(Reader(k.form.Bytes()), nullptr), orvel::IllegalFileException) << k.what;
  }
  Form longest;
  longest.name = std::u16string(Character::WIRE_NAME_MAX, u'x');
  Character ok(-1);
  EXPECT_NO_THROW(ok.DeserializeUpload(Reader(longest.Bytes()), nullptr));
  // The edges themselves are taken: a resident's head, the full energy of
  // level 9 (34).
  Form edges;
  edges.head = -1;
  edges.energy = 34;
  edges.powerup = 0;
  edges.exp = 0;
  Character edge(-1);
  ASSERT_NO_THROW(edge.DeserializeUpload(Reader(edges.Bytes()), nullptr));
  EXPECT_EQ(edge.head_, -1);
  EXPECT_EQ(edge.energy_, 34);
  // The values present are valid and the two emblems are absent, so the reader runs off the end
  // and a different exception type comes out than for a bad value.
  Form cut;
  cut.cut = true;
  Character shortForm(-1);
  EXPECT_THROW(shortForm.DeserializeUpload(Reader(cut.Bytes()), nullptr), sys::EndOfStreamException);
}

TEST_F(PilotForms, WriterRefusesMoreSkillsThanTheFormCarries) {
  // Must be replaced before the pilot is built, since the test indexes its skills up to 150 and
  // SetUp provides twenty.
  App().skillData_ = sys::Array<std::shared_ptr<game::SkillData>>(200);
  Character c(-1);
  c.job_ = 0;
  for (int32_t i = 0; i < 127; ++i) c.skillLevelMax_[i] = 1;
  EXPECT_NO_THROW(Upload(c));
  // This is entry 128, with a level but no maximum. The form counts its skills in one signed byte,
  // which ends at 127.
  c.skillLevel_[150] = 1;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  EXPECT_THROW(c.SerializeUpload(os), sys::InvalidOperationException);
  // The refusal comes before the first write, so the stream does not hold half a form.
  EXPECT_EQ(os->ToByteArray().Length(), 0);
}

TEST_F(PilotForms, ChallengeInfoListsTheSlotsOfTheKind) {
  // Name, gender, head, job and level come first, then the skills as id@level and the item ids by
  // slot. An empty slot is written as -1 so the later ones keep their place. The quality of item
  // 40 and the maximum of 4 for skill 5 are not in the text.
  EXPECT_EQ(Example()->ToChallengeInfo().ToUtf8(), "Pilot,1,7,2,30,5@3&12@1,-1&40&-1&-1");
  Character a(-1);
  a.name_ = orvel::String(u"A");
  a.gender_ = 0;
  a.head_ = 3;
  a.job_ = 0;
  // The level was never set, so the 1 is the fresh record's own. This kind lists two skill slots
  // and TYPE_PC four; both list four items.
  EXPECT_EQ(a.ToChallengeInfo().ToUtf8(), "A,0,3,0,1,-1&-1,-1&-1&-1&-1");
  a.type_ = Character::TYPE_PC;
  EXPECT_EQ(a.ToChallengeInfo().ToUtf8(), "A,0,3,0,1,-1&-1&-1&-1,-1&-1&-1&-1");
}

TEST_F(PilotForms, ChallengeInfoReadsBack) {
  Character got(-1);
  got.FromChallengeInfo(Example()->ToChallengeInfo());
  EXPECT_EQ(got.name_.ToUtf8(), "Pilot");
  EXPECT_EQ(got.gender_, 1);
  EXPECT_EQ(got.head_, 7);
  EXPECT_EQ(got.job_, 2);
  EXPECT_EQ(got.level_, 30);
  EXPECT_EQ(got.equipSkill_[0], 5);
  EXPECT_EQ(got.equipSkill_[1], 12);
  EXPECT_EQ(got.skillLevel_[5], 3);
  // The sender's maximum was 4, but the text has one number per skill, which becomes both level
  // and maximum.
  EXPECT_EQ(got.skillLevelMax_[5], 3);
  EXPECT_EQ(got.skillLevelMax_[12], 1);
  EXPECT_EQ(got.equips_[1], stock_);
  EXPECT_FALSE(got.equips_[0]);
  EXPECT_EQ(got.ToChallengeInfo().ToUtf8(), "Pilot,1,7,2,30,5@3&12@1,-1&40&-1&-1");
}

TEST_F(PilotForms, ChallengeInfoLeavesWhatItDoesNotName) {
  Character c(-1);
  c.equipSkill_[0] = 7;
  c.equipSkill_[1] = 8;
  c.equips_[2] = stock_;
  // Five fields are enough: without the two lists, the slots filled above stay as they are. Later
  // calls reuse this record, so each starts from the slots the one before left.
  c.FromChallengeInfo(orvel::String(u"A,0,3,0,1"));
  EXPECT_EQ(c.name_.ToUtf8(), "A");
  EXPECT_EQ(c.head_, 3);
  EXPECT_EQ(c.equipSkill_[0], 7);
  EXPECT_EQ(c.equips_[2], stock_);

  // Empty entries are dropped before the slots are counted; -1 keeps a slot.
  c.FromChallengeInfo(orvel::String(u"A,0,3,0,1,&&5@2"));
  EXPECT_EQ(c.equipSkill_[0], 5);
  EXPECT_EQ(c.skillLevel_[5], 2);
  EXPECT_EQ(c.equipSkill_[1], 8);
  // The -1 uses up slot 0 without clearing it, so 5 stays and 6 goes to slot 1.
  c.FromChallengeInfo(orvel::String(u"A,0,3,0,1,-1&6@1"));
  EXPECT_EQ(c.equipSkill_[0], 5);
  EXPECT_EQ(c.equipSkill_[1], 6);

  // Item ids outside the table leave their slot; blanks are trimmed.
  c.FromChallengeInfo(orvel::String(u"A,0,3,0,1,-1, 40 &-1&999"));
  EXPECT_EQ(c.equips_[0], stock_);
  EXPECT_EQ(c.equips_[2], stock_);
}

TEST_F(PilotForms, ChallengeInfoNoWriterMakesIsRefusedWhole) {
  // A text has five to seven fields, each list at most four entries, and a skill other than -1
  // needs its @level. The rows break these rules or the range of a value.
  const std::u16string cases[] = {
      u"",
      u"A,0,3",
      u"A,0,3,0",
      u"A,0,3,0,1,-1,-1,surplus",
      u"A,0,3,0,1,1@1&2@1&3@1&4@1&5@1",
      u"A,0,3,0,1,-1,1&2&3&4&5",
      u"A,0,3,0,1,5",
      u"A,0,3,0,1,@@",
      u"A,0,3,0,1,99@1",
      u"A,0,3,0,1,5@300",
      u"A,0,3,9,1",
      u"A,7,3,0,1",
      u"A,0,-2,0,1",
      u"A,0,3,0,0",
      u"A,0,3,0,-5",
      std::u16string(Character::WIRE_NAME_MAX + 1, u'x') + u",0,3,0,1",
  };
  for (const std::u16string& text : cases) {
    Character c(-1);
    // Values to lose: the row with 5@300 has good fields up to that point, so finding the name and
    // skill unchanged shows that the text is checked before anything is assigned.
    c.name_ = orvel::String(u"Kept");
    c.equipSkill_[0] = 7;
    EXPECT_THROW(c.FromChallengeInfo(orvel::String(text.c_str())), orvel::IllegalFileException)
        << orvel::String(text.c_str()).ToUtf8();
    EXPECT_EQ(c.name_.ToUtf8(), "Kept");
    EXPECT_EQ(c.equipSkill_[0], 7);
  }
  Character c(-1);
  // Expects the base type, so the test does not fix which exception a field that is not a number
  // raises.
  EXPECT_THROW(c.FromChallengeInfo(orvel::String(u"A,x,3,0,1")), sys::Exception);
}

}  // namespace
}  // namespace gametest
