// The save and upload records of owned parts and their slots: byte layouts,
// round trips, what the readers refill and repair, the refusal of bad upload
// records and of values their fields cannot hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "tests/support/ByteStreams.h"
#include "tests/support/game/PartsKit.h"

namespace gametest {
namespace {

using game::ByteArray;
using game::Parts;
using game::PartsData;

class PartsRecordTest : public PartsWorld {
 protected:
  void SetUp() override {
    PartsWorld::SetUp();
    AddEffect(4, PartsData::SPECK_SPEED);
    material_ = AddMaterial(12, 0, "10,0,4");
  }

  // A weapon with a filled slot, a special effect, a level and experience.
  std::shared_ptr<Parts> Rich() {
    auto p = std::make_shared<Parts>(AddModel(PartsRow().Set(4, "1")));
    p->SetQuality(1);
    p->SetAttribute(2, true);
    p->SetAttribute(3);
    p->level_ = 12;
    p->exp_ = 345;
    p->useNum_ = 2;
    p->SetReinforceSlot(0, material_, 2);
    p->specialEffects_ = sys::Array<game::IntArray>{game::IntArray{4, 15, 1, 0}};
    return p;
  }

  static ByteArray Save(const Parts& p) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    p.Serialize(os);
    return os->ToByteArray();
  }
  static ByteArray Upload(const Parts& p) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    p.SerializeUpload(os);
    return os->ToByteArray();
  }
  static Parts Load(const ByteArray& bytes) {
    Parts p;
    p.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
    return p;
  }
  static Parts LoadUpload(const ByteArray& bytes) {
    Parts p;
    p.DeserializeUpload(std::make_shared<orvel::ByteArrayInputStream>(bytes));
    return p;
  }
  // The bytes with the int at offset replaced.
  static ByteArray WithInt(ByteArray bytes, int32_t offset, int32_t v) {
    ByteArray out(bytes.Length());
    for (int32_t i = 0; i < bytes.Length(); ++i) out[i] = bytes[i];
    for (int32_t k = 0; k < 4; ++k) out[offset + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (24 - 8 * k));
    return out;
  }
  static ByteArray WithByte(const ByteArray& bytes, int32_t offset, uint8_t v) {
    ByteArray out(bytes.Length());
    for (int32_t i = 0; i < bytes.Length(); ++i) out[i] = bytes[i];
    out[offset] = v;
    return out;
  }

  std::shared_ptr<game::ItemData> material_;
};

// Offsets in the upload record: model 0, magazine 4, quality 5, attribute 6,
// level 7, bonus specks 8, slots from 80 (slot 0 holds one row: 12 bytes).
constexpr int32_t kUploadSlots = 8 + 18 * 4;
constexpr int32_t kUploadEffects = kUploadSlots + 12 + 3 * 7;

TEST_F(PartsRecordTest, AnEmptySlotIsSevenBytes) {
  const Parts::ReinforceSlot slot(Parts::ReinforceSlot::TYPE_SUB);
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  slot.Serialize(os);
  EXPECT_EQ(testsupport::VectorOf(os->ToByteArray()), (std::vector<uint8_t>{1, 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST_F(PartsRecordTest, SaveRecordsRoundTripByteExact) {
  const auto p = Rich();
  p->useNum_ = p->useMax_;  // a part loads with a full magazine
  const ByteArray bytes = Save(*p);
  EXPECT_EQ(bytes.Length(), 4 + 5 + 8 + 18 * 4 + 12 + 3 * 7 + 4 + 16);
  const Parts back = Load(bytes);
  EXPECT_EQ(testsupport::VectorOf(Save(back)), testsupport::VectorOf(bytes));
  EXPECT_EQ(back.level_, 12);
  EXPECT_EQ(back.exp_, 345);
  EXPECT_EQ(back.attribute_, 3);
  EXPECT_EQ(back.defaultAttribute_, 2);
  EXPECT_EQ(back.reinforceSlot_[0].itemId_, 12);
  EXPECT_EQ(back.reinforceSlot_[0].quality_, 2);
  EXPECT_EQ(Ints(back.reinforceSlot_[0].specks_[0]), (std::vector<int32_t>{PartsData::SPECK_OFFENSE, 6}));
  EXPECT_EQ(back.GetSpeck(PartsData::SPECK_OFFENSE), p->GetSpeck(PartsData::SPECK_OFFENSE));
}

// The reader fills a fresh part's own arrays; an array that another holder
// shares keeps its values, and the empty tables fresh parts start with stay
// empty whatever the parts read before them hold.
TEST_F(PartsRecordTest, ReadingAPartChangesNoArrayAnotherHolderKeeps) {
  const auto rich = Rich();
  rich->bonusSpeck_[PartsData::SPECK_SPEED] = 41;
  rich->useNum_ = rich->useMax_;
  const ByteArray bytes = Save(*rich);
  struct Case {
    const char* name;
    bool fresh;       // read into a freshly constructed part, else into a used one
    bool holdBonus;   // the bonus array handed to another holder first
  };
  for (const Case c : {Case{"fresh", true, false}, Case{"fresh, bonus held", true, true},
                       Case{"used", false, false}, Case{"used, bonus held", false, true}}) {
    SCOPED_TRACE(c.name);
    Parts p;
    if (!c.fresh) {
      p = Load(Save(*Rich()));
      p.bonusSpeck_[PartsData::SPECK_HP] = 9;
    }
    Parts::IntArray held;
    std::vector<int32_t> before;
    if (c.holdBonus) {
      held = p.bonusSpeck_;
      before = Ints(held);
    }
    p.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
    EXPECT_EQ(testsupport::VectorOf(Save(p)), testsupport::VectorOf(bytes));
    EXPECT_EQ(p.bonusSpeck_[PartsData::SPECK_SPEED], 41);
    if (c.holdBonus) {
      EXPECT_EQ(Ints(held), before);
      EXPECT_FALSE(ReferenceEquals(held, p.bonusSpeck_));
    }
    const Parts next;
    for (const auto& slot : next.reinforceSlot_) EXPECT_EQ(slot.specks_.Length(), 0);
    EXPECT_EQ(next.specialEffects_.Length(), 0);
  }
}

TEST_F(PartsRecordTest, ASavedMagazineLoadsRefilled) {
  auto p = Rich();
  p->useNum_ = 2;
  const ByteArray bytes = Save(*p);
  const Parts full = Load(bytes);
  EXPECT_EQ(full.useNum_, 6);
  EXPECT_EQ(full.useMax_, 6);
  // A model whose capacity fell since caps the magazine.
  App().partsData_[5]->speck_[PartsData::SPECK_COUNT] = 4;
  const Parts capped = Load(bytes);
  EXPECT_EQ(capped.useNum_, 4);
  EXPECT_EQ(capped.useMax_, 4);
  // A stored magazine of none, or a negative one, stays empty whatever the
  // capacity (the byte after the model id and the pieces left).
  for (const uint8_t stored : {uint8_t{0}, uint8_t{0xFB}}) {
    const Parts empty = Load(WithByte(bytes, 5, stored));
    EXPECT_EQ(empty.useNum_, 0) << int{stored};
    EXPECT_EQ(empty.useMax_, 0) << int{stored};
  }
  // A damaged capacity bonus (the count speck's int after the 17-byte head)
  // leaves an empty magazine that saves again, never a count its byte loses.
  App().partsData_[5]->speck_[PartsData::SPECK_COUNT] = 6;
  const Parts damaged = Load(WithInt(bytes, 17 + 4 * PartsData::SPECK_COUNT, -300));
  EXPECT_EQ(damaged.useNum_, 0);
  EXPECT_EQ(damaged.useMax_, 0);
  EXPECT_NO_THROW(Save(damaged));
}

TEST_F(PartsRecordTest, SavedAttributesThatAreNoLongerAttacksFallBack) {
  const ByteArray bytes = Save(*Rich());
  App().attributeData_[3]->flag_ = 0;
  App().attributeData_[2]->flag_ = 0;
  const Parts p = Load(bytes);
  EXPECT_EQ(p.attribute_, 0);
  EXPECT_EQ(p.defaultAttribute_, 0);
  // A model without an attribute falls back to 0 as well; 1 stays its own.
  for (const auto& [model, fallback] : {std::pair{"-1", 0}, std::pair{"1", 1}}) {
    App().partsData_[5]->attribute_ = std::stoi(model);
    EXPECT_EQ(Load(WithByte(bytes, 7, 9)).attribute_, fallback) << model;
  }
}

TEST_F(PartsRecordTest, DamagedSaveRecordsFail) {
  const ByteArray bytes = Save(*Rich());
  ByteArray cut(bytes.Length() - 3);
  for (int32_t i = 0; i < cut.Length(); ++i) cut[i] = bytes[i];
  EXPECT_THROW(Load(cut), sys::Exception);
  EXPECT_THROW(Load(WithInt(bytes, bytes.Length() - 20, 100000000)), orvel::IllegalFileException);
  EXPECT_THROW(Load(WithInt(bytes, bytes.Length() - 20, -1)), orvel::IllegalFileException);
  EXPECT_THROW(Load(WithInt(bytes, 0, 77)), orvel::IllegalFileException);
}

// Parts of random field values (a seed table) come back from their save
// records byte-exact, and a record reads alike from memory and from a
// stream that gives a byte a read: the same part or the same error and the
// same bytes left, for every cut of the record and for damaged bytes.
TEST_F(PartsRecordTest, RecordsOfRandomPartsReadAlikeFromMemoryAndByteByByte) {
  // What a read gave: the part saved again, or the error's type and text;
  // then the bytes left unread.
  const auto outcome = [](const orvel::InputStreamPtr& s) {
    std::string got;
    try {
      Parts p;
      p.Deserialize(s);
      for (const uint8_t b : testsupport::VectorOf(Save(p))) got += std::to_string(b) + ",";
    } catch (const std::exception& e) {
      got = std::string(typeid(e).name()) + ": " + e.what();
    }
    return std::make_pair(got, s->Remaining());
  };
  for (const uint32_t seed : {5u, 19u, 2025u}) {
    std::mt19937 rng(seed);
    const auto between = [&rng](int32_t lo, int32_t hi) {
      return lo + static_cast<int32_t>(rng() % static_cast<uint32_t>(hi - lo + 1));
    };
    for (int32_t variant = 0; variant < 4; ++variant) {
      auto p = Rich();
      p->level_ = between(1, Parts::LEVEL_MAX);
      p->exp_ = between(-100000, 100000);
      for (auto& slot : p->reinforceSlot_) {
        slot.itemId_ = between(-32768, 32767);
        slot.quality_ = between(-128, 127);
        slot.bonus_ = between(-32768, 32767);
        slot.specks_ = game::IntTable(between(0, variant));
        for (int32_t i = 0; i < slot.specks_.Length(); ++i) {
          slot.specks_[i] = game::IntArray{between(0, PartsData::SPECK_END - 1), between(-50000, 50000)};
        }
      }
      for (int32_t i = 0; i < PartsData::SPECK_END; ++i) p->bonusSpeck_[i] = between(-50000, 50000);
      p->specialEffects_ = sys::Array<game::IntArray>(variant);
      for (int32_t i = 0; i < variant; ++i) {
        p->specialEffects_[i] = game::IntArray{4, between(-50000, 50000), between(0, 1), between(0, 1)};
      }
      p->useNum_ = p->useMax_ = std::clamp(p->GetSpeck(PartsData::SPECK_COUNT), 0, 127);
      const ByteArray bytes = Save(*p);
      EXPECT_EQ(testsupport::VectorOf(Save(Load(bytes))), testsupport::VectorOf(bytes))
          << "seed " << seed << ", variant " << variant;

      std::vector<ByteArray> inputs = testsupport::PrefixesOf(bytes);
      for (int32_t k = 0; k < 24; ++k) {
        ByteArray damaged = bytes.Clone();
        damaged[between(0, bytes.Length() - 1)] = static_cast<uint8_t>(rng());
        inputs.push_back(damaged);
      }
      for (const ByteArray& input : inputs) {
        EXPECT_EQ(outcome(std::make_shared<orvel::ByteArrayInputStream>(input)),
                  outcome(std::make_shared<testsupport::ByteByByteInput>(input)))
            << "seed " << seed << ", variant " << variant << ", " << input.Length() << " bytes";
      }
    }
  }
}

// An upload record (a good one, every cut of it and damaged copies, a
// seed table) reads alike from memory and byte by byte: the same part or
// the same refusal, and the same bytes left.
TEST_F(PartsRecordTest, UploadRecordsReadAlikeFromMemoryAndByteByByte) {
  const auto outcome = [](const orvel::InputStreamPtr& s) {
    std::string got;
    try {
      Parts p;
      p.DeserializeUpload(s);
      for (const uint8_t b : testsupport::VectorOf(Upload(p))) got += std::to_string(b) + ",";
    } catch (const std::exception& e) {
      got = std::string(typeid(e).name()) + ": " + e.what();
    }
    return std::make_pair(got, s->Remaining());
  };
  auto p = Rich();
  p->level_ = 40;
  p->bonusSpeck_[PartsData::SPECK_OFFENSE] = 9;
  const ByteArray bytes = Upload(*p);
  for (const uint32_t seed : {7u, 64u}) {
    std::mt19937 rng(seed);
    std::vector<ByteArray> inputs = testsupport::PrefixesOf(bytes);
    for (const ByteArray& damaged : testsupport::OneByteDamaged(bytes, 32, rng)) inputs.push_back(damaged);
    for (const ByteArray& input : inputs) {
      EXPECT_EQ(outcome(std::make_shared<orvel::ByteArrayInputStream>(input)),
                outcome(std::make_shared<testsupport::ByteByByteInput>(input)))
          << "seed " << seed << ", " << input.Length() << " bytes";
    }
  }
}

TEST_F(PartsRecordTest, UploadRecordsCarryTheSendersValues) {
  auto p = Rich();
  p->level_ = 99;
  p->bonusSpeck_[PartsData::SPECK_OFFENSE] = 9;
  p->SetUseMax(5);
  const ByteArray bytes = Upload(*p);
  EXPECT_EQ(bytes.Length(), kUploadEffects + 4 + 16);
  EXPECT_EQ(bytes[7], 99);
  const Parts back = LoadUpload(bytes);
  EXPECT_EQ(testsupport::VectorOf(Upload(back)), testsupport::VectorOf(bytes));
  EXPECT_EQ(back.level_, 99);
  EXPECT_EQ(back.quality_, 1);
  EXPECT_EQ(back.bonusSpeck_[PartsData::SPECK_OFFENSE], 9);
  EXPECT_EQ(back.useNum_, 5);
  EXPECT_EQ(back.attribute_, 3);
  EXPECT_EQ(back.defaultAttribute_, 0);
  EXPECT_EQ(back.exp_, 0);
}

TEST_F(PartsRecordTest, BadUploadRecordsAreRefusedWhole) {
  const ByteArray good = Upload(*Rich());
  ASSERT_NO_THROW(LoadUpload(good));
  const struct {
    const char* name;
    ByteArray bytes;
  } cases[] = {
      {"unknown model", WithInt(good, 0, 77)},
      {"negative model", WithInt(good, 0, -1)},
      {"magazine over capacity", WithByte(good, 4, 7)},
      {"negative magazine", WithByte(good, 4, 0xFF)},
      {"unknown attribute", WithByte(good, 6, 9)},
      {"level 0", WithByte(good, 7, 0)},
      {"level 100", WithByte(good, 7, 100)},
      {"slot type", WithByte(good, kUploadSlots, 2)},
      {"unknown item", WithByte(good, kUploadSlots + 2, 99)},
      {"item quality", WithByte(good, kUploadSlots + 3, 3)},
      {"speck rows past the end", WithByte(good, kUploadSlots + 6, 120)},
      {"negative speck rows", WithByte(good, kUploadSlots + 6, 0x80)},
      {"speck id", WithByte(good, kUploadSlots + 7, 18)},
      {"unknown effect", WithInt(good, kUploadEffects + 4, 5)},
      {"multiplier flag 2", WithInt(good, kUploadEffects + 4 + 8, 2)},
      {"negative fixed flag", WithInt(good, kUploadEffects + 4 + 12, -1)},
      {"effects past the end", WithInt(good, kUploadEffects, 2)},
      {"huge effect count", WithInt(good, kUploadEffects, 0x7FFFFFFF)},
  };
  for (const auto& c : cases) EXPECT_THROW(LoadUpload(c.bytes), orvel::IllegalFileException) << c.name;
}

// Upload records come from other players: values no part of the game can
// carry, which would take the part's speck sums past an int, are refused.
TEST_F(PartsRecordTest, UploadValuesBeyondWhatTheGameMakesAreRefused) {
  const ByteArray good = Upload(*Rich());
  const int32_t shot = 8 + 4 * PartsData::SPECK_SHOT;
  const struct {
    const char* name;
    ByteArray bytes;
  } cases[] = {
      {"bonus speck 0x7FFFFFFF", WithInt(good, 8 + 4 * PartsData::SPECK_SPEED, INT32_MAX)},
      {"bonus speck INT_MIN", WithInt(good, 8, INT32_MIN)},
      {"bonus speck one past the range", WithInt(good, shot, Parts::RECORD_VALUE_MAX + 1)},
      {"slot speck value", WithInt(good, kUploadSlots + 8, INT32_MAX)},
      {"special-effect value", WithInt(good, kUploadEffects + 4 + 4, INT32_MIN)},
      {"slot bonus 80", WithByte(good, kUploadSlots + 5, 80)},
      {"slot bonus -80", WithByte(WithByte(good, kUploadSlots + 4, 0xFF), kUploadSlots + 5, 0xB0)},
  };
  for (const auto& c : cases) {
    try {
      LoadUpload(c.bytes);
      ADD_FAILURE() << c.name << " accepted";
    } catch (const orvel::IllegalFileException& e) {
      EXPECT_NE(e.Message().ToUtf8().find("part upload record"), std::string::npos) << e.Message().ToUtf8();
    }
  }
  // The ends of the ranges are taken.
  const int32_t edge = Parts::RECORD_VALUE_MAX - App().partsData_[5]->GetSpeck(PartsData::SPECK_SHOT);
  EXPECT_EQ(LoadUpload(WithInt(good, shot, edge)).GetSpeck(PartsData::SPECK_SHOT), Parts::RECORD_VALUE_MAX);
  EXPECT_EQ(LoadUpload(WithByte(WithByte(good, kUploadSlots + 4, 0xFF), kUploadSlots + 5, 0xC4))
                .reinforceSlot_[0]
                .bonus_,
            -60);
}

TEST_F(PartsRecordTest, UploadRowsAndSumsBeyondWhatTheGameMakesAreRefused) {
  // A slot holds at most the five rows one material gives.
  for (const int32_t n : {Parts::REINFORCE_ROWS_MAX, Parts::REINFORCE_ROWS_MAX + 1}) {
    auto p = Rich();
    game::IntTable rows(n);
    for (int32_t i = 0; i < n; ++i) rows[i] = game::IntArray{PartsData::SPECK_HP, 1};
    p->reinforceSlot_[2].specks_ = rows;
    const ByteArray bytes = Upload(*p);
    if (n > Parts::REINFORCE_ROWS_MAX) {
      EXPECT_THROW(LoadUpload(bytes), orvel::IllegalFileException) << n;
    } else {
      EXPECT_EQ(LoadUpload(bytes).reinforceSlot_[2].specks_.Length(), n);
    }
  }
  // Each value in range, their sum on one speck beyond it.
  for (const int32_t n : {2, 3}) {
    auto p = Rich();
    p->specialEffects_ = sys::Array<game::IntArray>(n);
    for (int32_t i = 0; i < n; ++i) p->specialEffects_[i] = game::IntArray{4, 400000, 0, 0};
    const ByteArray bytes = Upload(*p);
    if (n == 3) {
      EXPECT_THROW(LoadUpload(bytes), orvel::IllegalFileException);
    } else {
      EXPECT_EQ(LoadUpload(bytes).GetSpeck(PartsData::SPECK_SPEED), 800000);
    }
  }
}

TEST_F(PartsRecordTest, SavedValuesBeyondWhatTheGameMakesFailTheLoad) {
  const ByteArray bytes = Save(*Rich());
  // Offsets: the level 9, bonus specks 17, slot 0's row value 97, the
  // effect's value 130.
  for (const auto& [at, value] : {std::pair{9, INT32_MIN}, std::pair{9, 0}, std::pair{9, game::Parts::LEVEL_MAX + 1},
                                  std::pair{17 + 4 * PartsData::SPECK_SPEED, INT32_MAX}, std::pair{97, INT32_MIN},
                                  std::pair{130, INT32_MAX}}) {
    try {
      Load(WithInt(bytes, at, value));
      ADD_FAILURE() << at << " accepted";
    } catch (const orvel::IllegalFileException& e) {
      EXPECT_NE(e.Message().ToUtf8().find("part save record"), std::string::npos) << e.Message().ToUtf8();
    }
  }
}

// A part's speck sums its model, bonuses, slots and effects: a sum past an
// int gives the int's end, never a wrapped value of the other sign.
TEST_F(PartsRecordTest, SpecksSaturateInsteadOfWrapping) {
  auto p = Rich();
  p->bonusSpeck_[PartsData::SPECK_SPEED] = INT32_MAX;  // with 15 % more from its effect
  EXPECT_EQ(p->GetSpeck(PartsData::SPECK_SPEED), INT32_MAX);
  p->bonusSpeck_[PartsData::SPECK_SHOT] = INT32_MIN;
  p->reinforceSlot_[0].specks_ = game::IntTable{game::IntArray{PartsData::SPECK_SHOT, -1000}};
  EXPECT_EQ(p->GetSpeck(PartsData::SPECK_SHOT), INT32_MIN);
  p->reinforceSlot_[0].specks_ = game::IntTable{game::IntArray{PartsData::SPECK_OFFENSE, INT32_MAX},
                                                game::IntArray{PartsData::SPECK_OFFENSE, INT32_MAX}};
  EXPECT_EQ(p->GetSpeck(PartsData::SPECK_OFFENSE), INT32_MAX);
}

// The slot record counts its speck rows in one byte: 127 rows are the most
// it holds. A save record of that many comes back whole; the upload reader
// takes no more rows than a reinforcement table can yield.
TEST_F(PartsRecordTest, ASlotOfTheMostRowsItsByteCountsComesBackFromTheSave) {
  const auto p = Rich();
  game::IntTable rows(127);
  for (int32_t i = 0; i < rows.Length(); ++i) rows[i] = game::IntArray{PartsData::SPECK_HP, i};
  p->reinforceSlot_[3].specks_ = rows;
  const Parts back = Load(Save(*p));
  ASSERT_EQ(back.reinforceSlot_[3].specks_.Length(), 127);
  EXPECT_EQ(back.reinforceSlot_[3].specks_[126][1], 126);
  EXPECT_THROW(LoadUpload(Upload(*p)), orvel::IllegalFileException);
}

TEST_F(PartsRecordTest, ValuesTooBigForTheirFieldsStopTheWriter) {
  const auto p = Rich();
  const auto check = [](const std::function<void(const orvel::OutputStreamPtr&)>& write, const char* record) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    try {
      write(os);
      ADD_FAILURE() << record << ": written";
    } catch (const sys::InvalidOperationException& e) {
      EXPECT_NE(e.Message().ToUtf8().find(record), std::string::npos) << e.Message().ToUtf8();
    }
    EXPECT_EQ(os->ToByteArray().Length(), 0) << record;
  };
  p->useMax_ = 200;
  check([&](const orvel::OutputStreamPtr& os) { p->Serialize(os); }, "part save record");
  check([&](const orvel::OutputStreamPtr& os) { p->SerializeUpload(os); }, "part upload record");
  p->useMax_ = 6;
  p->level_ = 128;
  check([&](const orvel::OutputStreamPtr& os) { p->SerializeUpload(os); }, "part upload record");
  EXPECT_NO_THROW(Save(*p));
  game::IntTable rows(128);
  for (int32_t i = 0; i < rows.Length(); ++i) rows[i] = game::IntArray{PartsData::SPECK_HP, 1};
  p->reinforceSlot_[3].specks_ = rows;
  check([&](const orvel::OutputStreamPtr& os) { p->Serialize(os); }, "part save record");
  check([&](const orvel::OutputStreamPtr& os) { p->reinforceSlot_[3].Serialize(os); }, "reinforcement slot");
}

}  // namespace
}  // namespace gametest
