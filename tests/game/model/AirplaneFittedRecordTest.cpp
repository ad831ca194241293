// The aircraft save record and plane upload code of a plane with fitted
// parts and weapons: each slot's part record travels inside the plane's, and
// a bad part record refuses the whole upload code.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/data/AttributeData.h"
#include "game/data/SpecialEffectData.h"
#include "tests/support/ByteStreams.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {
namespace {

using game::AirplaneData;
using game::AppData;
using game::PartsData;
using orvel::ByteArray;
using Plane = game::Airplane;

// In the upload code of a plane named "Model" with one special effect: the
// first slot flag, then the first part's upload record.
constexpr int32_t UPLOAD_SLOTS = 141;
constexpr int32_t UPLOAD_PART = UPLOAD_SLOTS + 1;

class FittedRecords : public AircraftWorld {
 protected:
  void SetUp() override {
    AircraftWorld::SetUp();
    Int(AppData::SAVEI_SAVEDATA_VERSION) = 16;
    auto attack = std::make_shared<game::AttributeData>();
    attack->id_ = 0;
    attack->flag_ = game::AttributeData::FLAG_ATTACK;
    App().attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>{attack};
    auto effect = std::make_shared<game::SpecialEffectData>();
    effect->id_ = 0;
    App().specialEffectData_ = sys::Array<std::shared_ptr<game::SpecialEffectData>>{effect};
    model_ = AddModel(1, [](AirplaneData& m) {
      m.speck_[AirplaneData::SPECK_AP] = 100;
      m.speck_[AirplaneData::SPECK_STRENGTH] = 100;
      m.speck_[AirplaneData::SPECK_PAYLOAD] = 500;
    });
    armor_ = AddPartModel(10, 3, false);
    missile_ = AddPartModel(20, 22, true);
    missile_->speck_[PartsData::SPECK_COUNT] = 4;
    missile_->speck_[PartsData::SPECK_WEIGHT] = 10;
  }

  // Armour in part slot 2, a levelled weapon with three pieces in weapon
  // slot 1, one special effect.
  Plane Fitted() {
    Plane plane(model_);
    plane.id_ = 3;
    plane.specialEffects_.push_back({0, 5, 0, 0});
    auto armor = NewPart(armor_);
    armor->bonusSpeck_[PartsData::SPECK_HP] = 7;
    armor->specialEffects_ = sys::Array<game::IntArray>{game::IntArray{0, 9, 1, 0}};
    plane.parts_[0][2] = armor;
    auto missile = NewPart(missile_);
    missile->level_ = 5;
    missile->exp_ = 40;
    missile->useMax_ = missile->useNum_ = 3;
    plane.parts_[Plane::PARTS_ARMS][1] = missile;
    return plane;
  }

  static ByteArray Record(const Plane& plane) {
    return Bytes([&](const orvel::OutputStreamPtr& os) { plane.Serialize(os); });
  }
  static ByteArray Upload(const Plane& plane) {
    return Bytes([&](const orvel::OutputStreamPtr& os) { plane.SerializeUpload(os); });
  }
  static std::vector<uint8_t> Vec(const ByteArray& bytes) { return {bytes.begin(), bytes.end()}; }
  static void ExpectSameSlots(const Plane& back, const Plane& plane) {
    for (int32_t row = 0; row < 2; ++row) {
      for (int32_t slot = 0; slot < plane.parts_[row].Length(); ++slot) {
        const auto& want = plane.parts_[row][slot];
        const auto& got = back.parts_[row][slot];
        ASSERT_EQ(got == nullptr, want == nullptr) << row << "/" << slot;
        if (!want) continue;
        EXPECT_NE(got, want) << "a part object of its own";
        EXPECT_EQ(got->modelId_, want->modelId_);
        EXPECT_EQ(got->level_, want->level_);
        EXPECT_EQ(got->GetUseMax(), want->GetUseMax());
      }
    }
  }

  // A plane of random fields with random parts fitted in about two slots of
  // three, each part of random level, bonus, slot row and special effect.
  Plane RandomPlane(std::mt19937& rng) {
    const auto between = [&rng](int32_t lo, int32_t hi) {
      return lo + static_cast<int32_t>(rng() % static_cast<uint32_t>(hi - lo + 1));
    };
    Plane plane(model_);
    plane.id_ = between(0, 1000);
    plane.level_ = between(1, 50);
    plane.exp_ = between(0, 100000);
    const int32_t effects = between(0, 3);
    for (int32_t i = 0; i < effects; ++i) plane.specialEffects_.push_back({0, between(-500, 500), between(0, 1), 0});
    for (auto& row : plane.parts_) {
      for (auto& slot : row) {
        if (between(0, 2) == 0) continue;
        auto part = NewPart(between(0, 1) == 0 ? armor_ : missile_);
        part->level_ = between(1, game::Parts::LEVEL_MAX);
        part->exp_ = between(0, 5000);
        part->bonusSpeck_[between(0, PartsData::SPECK_END - 1)] = between(-300, 300);
        part->reinforceSlot_[static_cast<size_t>(between(0, 3))].specks_ =
            game::Parts::IntTable{game::Parts::IntArray{between(0, PartsData::SPECK_END - 1), between(-40, 40)}};
        if (between(0, 1) == 0) part->specialEffects_ = sys::Array<game::IntArray>{game::IntArray{0, between(-90, 90), between(0, 1), 0}};
        part->useNum_ = part->useMax_ = std::clamp(part->GetSpeck(PartsData::SPECK_COUNT), 0, 127);
        slot = part;
      }
    }
    const int32_t marks = between(0, 4);
    for (int32_t k = 0; k < marks; ++k) plane.scorchingList_.push_back({k, 1, between(-300, 300), k});
    return plane;
  }

  std::shared_ptr<AirplaneData> model_;
  std::shared_ptr<PartsData> armor_, missile_;
};

TEST_F(FittedRecords, FittedPartsRoundTripInsideTheSaveRecord) {
  const Plane plane = Fitted();
  const ByteArray bytes = Record(plane);
  Plane back;
  back.Deserialize(Reader(bytes));
  EXPECT_EQ(Vec(Record(back)), Vec(bytes));
  ExpectSameSlots(back, plane);
  EXPECT_EQ(back.parts_[0][2]->bonusSpeck_[PartsData::SPECK_HP], 7);
  EXPECT_EQ(back.parts_[Plane::PARTS_ARMS][1]->exp_, 40);
  // The weapon's load counts in the weight read back.
  EXPECT_EQ(back.GetWeightArms(), 30);
}

TEST_F(FittedRecords, FittedPartsRoundTripInsideTheUploadCode) {
  const Plane plane = Fitted();
  const ByteArray bytes = Upload(plane);
  EXPECT_EQ(bytes[UPLOAD_SLOTS], 0);  // part slot 0 is empty
  Plane back;
  back.DeserializeUpload(Reader(bytes));
  EXPECT_EQ(Vec(Upload(back)), Vec(bytes));
  ExpectSameSlots(back, plane);
  EXPECT_EQ(back.parts_[0][2]->specialEffects_.Length(), 1);
  // The magazines are the records', without a balancing pass.
  EXPECT_EQ(back.parts_[Plane::PARTS_ARMS][1]->GetUseMax(), 3);
}

TEST_F(FittedRecords, ABadPartRecordRefusesTheWholeUploadCode) {
  Plane source = Fitted();
  source.parts_[0][2] = nullptr;
  source.parts_[0][0] = NewPart(armor_);  // the first part record right after its flag
  const ByteArray good = Upload(source);
  ASSERT_EQ(good[UPLOAD_SLOTS], 1);
  const auto with = [&good](int32_t at, std::initializer_list<uint8_t> patch) {
    ByteArray bytes(good.Length());
    for (int32_t i = 0; i < good.Length(); ++i) bytes[i] = good[i];
    int32_t i = at;
    for (const uint8_t b : patch) bytes[i++] = b;
    return bytes;
  };
  // A part upload record: model int, magazine, quality, attribute, level.
  const struct {
    const char* what;
    ByteArray bytes;
  } cases[] = {
      {"unknown part model", with(UPLOAD_PART, {0, 0, 0, 99})},
      {"magazine of an uncounted part", with(UPLOAD_PART + 4, {2})},
      {"unknown attribute", with(UPLOAD_PART + 6, {5})},
      {"part level 0", with(UPLOAD_PART + 7, {0})},
      // A bonus speck of the part (the first one, after the 8-byte head)
      // far beyond what the game makes: its sum would leave 32 bits.
      {"part bonus speck 0x7FFFFFFF", with(UPLOAD_PART + 8, {0x7F, 0xFF, 0xFF, 0xFF})},
      {"part bonus speck INT_MIN", with(UPLOAD_PART + 8, {0x80, 0, 0, 0})},
  };
  const orvel::String refusal = orvel::Language::LT(u"機体のﾃﾞｰﾀｺｰﾄﾞが不正", orvel::String());
  for (const auto& c : cases) {
    Plane plane = Fitted();
    try {
      plane.DeserializeUpload(Reader(c.bytes));
      ADD_FAILURE() << c.what << " accepted";
    } catch (const sys::Exception& e) {
      EXPECT_EQ(e.Message(), refusal) << c.what;
    }
    EXPECT_EQ(plane.id_, 3) << c.what << ": the plane is left as it was";
    EXPECT_NE(plane.parts_[0][2], nullptr) << c.what;
  }
  Plane plane;
  EXPECT_NO_THROW(plane.DeserializeUpload(Reader(good)));
  EXPECT_EQ(plane.parts_[0][0]->modelId_, 10);
}

// The plane's specks add its parts' specks times their magazines: values
// that pass an int between them give the int's end, never a wrapped sum.
TEST_F(FittedRecords, PlaneSpecksSaturateWhereTheirPartsSumBeyondAnInt) {
  Plane plane = Fitted();
  const auto& missile = plane.parts_[Plane::PARTS_ARMS][1];
  missile->bonusSpeck_[PartsData::SPECK_WEIGHT] = 1000000000;  // times three pieces
  EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_WEIGHT, true), INT32_MAX);
  EXPECT_TRUE(plane.IsWeightOver(true));
  EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_WEIGHT, false), 1);  // the armour alone
  missile->bonusSpeck_[PartsData::SPECK_WEIGHT] = 0;
  EXPECT_EQ(plane.GetWeightArms(), 30);
}

TEST_F(FittedRecords, APartFieldThatDoesNotFitStopsThePlaneBeforeItsFirstByte) {
  const struct {
    const char* what;
    bool upload;
    std::function<void(game::Parts&)> spoil;
  } cases[] = {
      {"save: magazine of 200", false, [](game::Parts& p) { p.useMax_ = 200; }},
      {"upload: magazine of 200", true, [](game::Parts& p) { p.useMax_ = 200; }},
      {"upload: level 128", true, [](game::Parts& p) { p.level_ = 128; }},
  };
  for (const auto& c : cases) {
    Plane plane = Fitted();
    c.spoil(*plane.parts_[Plane::PARTS_ARMS][1]);
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    if (c.upload) {
      EXPECT_THROW(plane.SerializeUpload(os), sys::InvalidOperationException) << c.what;
    } else {
      EXPECT_THROW(plane.Serialize(os), sys::InvalidOperationException) << c.what;
    }
    EXPECT_EQ(os->Size(), 0) << c.what;
  }
}

TEST_F(FittedRecords, APartEffectWithFlagsOtherThanZeroOrOneRefusesTheUploadCode) {
  for (const game::IntArray& effect : {game::IntArray{0, 9, 2, 0}, game::IntArray{0, 9, 0, -1}}) {
    Plane source = Fitted();
    source.parts_[0][2]->specialEffects_ = sys::Array<game::IntArray>{effect};
    const ByteArray bytes = Upload(source);
    Plane plane;
    EXPECT_THROW(plane.DeserializeUpload(Reader(bytes)), sys::Exception) << effect[2] << "," << effect[3];
  }
}

TEST_F(FittedRecords, ADamagedPartRecordFailsTheSaveRecord) {
  ByteArray bytes = Record(Fitted());
  // The last slot is empty and the scorch fields close the record: cut into
  // the weapon's record instead.
  ByteArray cut(bytes.Length() - 20);
  for (int32_t i = 0; i < cut.Length(); ++i) cut[i] = bytes[i];
  Plane plane;
  EXPECT_THROW(plane.Deserialize(Reader(cut)), sys::EndOfStreamException);
}

// A plane read over one that was not fresh comes back as a fresh read does:
// the slots the record leaves empty are empty, and an array of slots that
// another holder keeps is not filled behind that holder's back.
TEST_F(FittedRecords, ASaveRecordReadOverAUsedPlaneGivesWhatAFreshPlaneGets) {
  const Plane plane = Fitted();
  const ByteArray bytes = Record(plane);
  struct Case {
    const char* name;
    std::function<void(Plane&)> before;
    std::function<void(const Plane&)> after;
  };
  sys::Array<sys::Array<game::PartsPtr>> heldRows;
  sys::Array<game::PartsPtr> heldRow;
  const std::vector<Case> cases = {
      {"fresh", [](Plane&) {}, [](const Plane&) {}},
      {"a part fitted in a slot the record leaves empty",
       [&](Plane& p) { p.parts_[0][0] = NewPart(armor_); },
       [](const Plane& p) { EXPECT_EQ(p.parts_[0][0], nullptr); }},
      {"a weapon fitted in the slot the record fills",
       [&](Plane& p) { p.parts_[Plane::PARTS_ARMS][1] = NewPart(armor_); },
       [&](const Plane& p) { EXPECT_EQ(p.parts_[Plane::PARTS_ARMS][1]->modelId_, missile_->id_); }},
      {"the part row held elsewhere", [&](Plane& p) { heldRow = p.parts_[0]; },
       [&](const Plane&) {
         for (const auto& part : heldRow) EXPECT_EQ(part, nullptr);
       }},
      {"the rows held elsewhere", [&](Plane& p) { heldRows = p.parts_; },
       [&](const Plane&) {
         for (const auto& row : heldRows) {
           for (const auto& part : row) EXPECT_EQ(part, nullptr);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plane back;
    c.before(back);
    back.Deserialize(Reader(bytes));
    EXPECT_EQ(Vec(Record(back)), Vec(bytes));
    ExpectSameSlots(back, plane);
    c.after(back);
  }
}

TEST_F(FittedRecords, RandomPlanesRoundTripIntoFreshAndUsedPlanes) {
  for (const uint32_t seed : {3u, 77u, 4096u}) {
    std::mt19937 rng(seed);
    // The plane read last, reused as the target of the next read.
    Plane used;
    for (int32_t variant = 0; variant < 8; ++variant) {
      const Plane plane = RandomPlane(rng);
      const ByteArray bytes = Record(plane);
      const std::string where = "seed " + std::to_string(seed) + ", variant " + std::to_string(variant);
      Plane fresh;
      fresh.Deserialize(Reader(bytes));
      EXPECT_EQ(Vec(Record(fresh)), Vec(bytes)) << where;
      ExpectSameSlots(fresh, plane);
      used.Deserialize(Reader(bytes));
      EXPECT_EQ(Vec(Record(used)), Vec(bytes)) << where << ", read over the plane before";
      ExpectSameSlots(used, plane);
    }
  }
}

// The save record of a random plane with fitted parts (a seed table) reads
// alike from memory and from a stream that gives a byte a read, read as
// the current layout and as an older one (no durability maximum, no sort
// number): the same plane or the same error, and the same bytes left, for
// every cut of the record and for damaged bytes.
TEST_F(FittedRecords, RecordsReadAlikeFromMemoryAndByteByByte) {
  const auto outcome = [](const orvel::InputStreamPtr& s) {
    std::string got;
    try {
      Plane p;
      p.Deserialize(s);
      for (const uint8_t b : Vec(Record(p))) got += std::to_string(b) + ",";
    } catch (const std::exception& e) {
      got = std::string(typeid(e).name()) + ": " + e.what();
    }
    return std::make_pair(got, s->Remaining());
  };
  const struct {
    int32_t version;
    uint32_t seed;
  } runs[] = {{16, 8u}, {9, 55u}};
  for (const auto& [version, seed] : runs) {
    std::mt19937 rng(seed);
    for (int32_t variant = 0; variant < 3; ++variant) {
      Int(AppData::SAVEI_SAVEDATA_VERSION) = 16;
      Plane plane = RandomPlane(rng);
      plane.state_ = variant == 1 ? Plane::STATE_FALL : Plane::STATE_NORMAL;
      plane.fallTime_ = 0x123456789AB;
      if (variant == 2) plane.name_ = orvel::String(u"隼改");
      const ByteArray bytes = Record(plane);
      Int(AppData::SAVEI_SAVEDATA_VERSION) = version;
      std::vector<ByteArray> inputs = testsupport::PrefixesOf(bytes);
      for (const ByteArray& damaged : testsupport::OneByteDamaged(bytes, 32, rng)) inputs.push_back(damaged);
      for (const ByteArray& input : inputs) {
        EXPECT_EQ(outcome(std::make_shared<orvel::ByteArrayInputStream>(input)),
                  outcome(std::make_shared<testsupport::ByteByByteInput>(input)))
            << "version " << version << ", seed " << seed << ", variant " << variant << ", " << input.Length()
            << " bytes";
      }
    }
  }
}

}  // namespace
}  // namespace gametest
