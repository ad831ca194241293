// The aircraft save record and the plane upload code: which fields each
// state and save version holds, the rebuilt durability of old saves, the
// parking place, and upload codes from other players refused whole.

#include <gtest/gtest.h>

#include "engine/sys/Exception.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/data/SpecialEffectData.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {
namespace {

using game::AirplaneData;
using game::AppData;
using orvel::ByteArray;
using Plane = game::Airplane;

// Byte offsets in the record of a plane named "Model".
constexpr int32_t OFFSET_DAMAGE_COUNT = 34;  // fields 9 and 10
// Counted for a five-letter name; a longer one moves this and each later offset. A lost plane has
// no sort number, so what follows here starts four bytes earlier in its record.
constexpr int32_t OFFSET_SORT = 50;
// With one special effect (16 bytes) and one scorch mark (6 bytes).
constexpr int32_t LENGTH_LOST = 180;

// Planes go out through Record or Upload and come back through Load or DeserializeUpload. The
// tests cut or patch the bytes in between at fixed offsets, so a change to the record layout means
// changing the offsets here too.
class AirplaneRecord : public AircraftWorld {
 protected:
  void SetUp() override {
    AircraftWorld::SetUp();
    Int(AppData::SAVEI_SAVEDATA_VERSION) = 16;
    // Full durability 200: (100 x 1.4 + 120 x 0.5) x 100 / 100.
    model_ = AddModel(1, [](AirplaneData& m) {
      m.speck_[AirplaneData::SPECK_AP] = 100;
      m.speck_[AirplaneData::SPECK_DEFENSE] = 120;
      m.speck_[AirplaneData::SPECK_STRENGTH] = 100;
      m.speck_[AirplaneData::SPECK_SPEED] = 50;
    });
  }

  // Gives the stored fields values that differ from a fresh plane's, so a field lost on the way
  // shows. The effect is id 2, value 15, percent flag 1; the mark is index 3, frame 1, x -20, y
  // 300, where 300 needs more than a byte.
  Plane NewPlane() {
    Plane plane(model_);
    plane.id_ = 7;
    plane.level_ = 12;
    plane.exp_ = 33;
    plane.sort_ = 4;
    plane.specialEffects_.push_back({2, 15, 1, 0});
    plane.scorchingModel_ = 1;
    plane.scorchingList_.push_back({3, 1, -20, 300});
    return plane;
  }

  static ByteArray Record(const Plane& plane) {
    return Bytes([&](const orvel::OutputStreamPtr& os) { plane.Serialize(os); });
  }
  static ByteArray Upload(const Plane& plane) {
    return Bytes([&](const orvel::OutputStreamPtr& os) { plane.SerializeUpload(os); });
  }
  // Copies the bytes into a vector so that two records are compared by content.
  static std::vector<uint8_t> Vec(const ByteArray& bytes) { return {bytes.begin(), bytes.end()}; }
  // bytes without [from, from + count).
  static ByteArray Cut(const ByteArray& bytes, int32_t from, int32_t count) {
    // The range must lie inside the array: the result is sized for exactly count bytes fewer, and
    // a range past the end would drop fewer and write beyond it. A count of 0 drops nothing and
    // gives a copy with its own bytes.
    ByteArray out(bytes.Length() - count);
    for (int32_t i = 0, j = 0; i < bytes.Length(); ++i) {
      if (i < from || i >= from + count) out[j++] = bytes[i];
    }
    return out;
  }
  Plane Load(const ByteArray& bytes, int32_t version) {
    // The reader picks the layout by this global number, so it must be set before Deserialize. It
    // stays set afterwards, for the rest of the test or until the next Load.
    Int(AppData::SAVEI_SAVEDATA_VERSION) = version;
    Plane plane;
    plane.Deserialize(Reader(bytes));
    return plane;
  }
  // Puts a blank effect record at index id, since the table is looked up by id. A table that is
  // too short is rebuilt longer: id 2 on an empty one gives length 3 with null at 0 and 1. Entries
  // already there are kept, except the one at id.
  void AddEffectRecord(int32_t id) {
    auto record = std::make_shared<game::SpecialEffectData>();
    record->id_ = id;
    auto& table = App().specialEffectData_;
    sys::Array<std::shared_ptr<game::SpecialEffectData>> grown(std::max(table.Length(), id + 1));
    for (int32_t i = 0; i < table.Length(); ++i) grown[i] = table[i];
    grown[id] = record;
    table = grown;
  }
  // The single text that a refused upload code must carry, whichever field was bad.
  static orvel::String Refusal() { return orvel::Language::LT(u"機体のﾃﾞｰﾀｺｰﾄﾞが不正", orvel::String()); }

  std::shared_ptr<AirplaneData> model_;
};

TEST_F(AirplaneRecord, EachStateWritesItsFieldsAndReadsBackByteExact) {
  const struct {
    // A lost plane takes 180 bytes. A normal one adds the sort number, 184. A falling one adds two
    // ints and a 64-bit time, 200.
    int32_t state, length;
  } cases[] = {{Plane::STATE_LOST, LENGTH_LOST}, {Plane::STATE_NORMAL, LENGTH_LOST + 4},
               {Plane::STATE_FALL, LENGTH_LOST + 4 + 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Plane plane = NewPlane();
    plane.state_ = c.state;
    // The fall fields are set in all three states on purpose: only a falling plane may store them,
    // so the others must read back -1 and 0.
    plane.fallField_ = 5;
    plane.fallStage_ = 6;
    // Larger than 32 bits hold, so a time written as an int would not come back the same.
    plane.fallTime_ = 123456789012;
    plane.durability_ = 150;
    plane.SetQuality(2);
    const ByteArray bytes = Record(plane);
    EXPECT_EQ(bytes.Length(), c.length);
    Plane back = Load(bytes, 16);
    EXPECT_EQ(Vec(Record(back)), Vec(bytes));
    EXPECT_EQ(back.id_, 7);
    EXPECT_EQ(back.name_, orvel::String(u"Model"));
    EXPECT_EQ(back.durability_, 150);
    EXPECT_EQ(back.bonusSpeck_, plane.bonusSpeck_);
    EXPECT_EQ(back.specialEffects_, plane.specialEffects_);
    EXPECT_EQ(back.scorchingList_, plane.scorchingList_);
    // A lost plane's 4 is not written, and the reader leaves -1, the mark of no sort number.
    EXPECT_EQ(back.sort_, c.state == Plane::STATE_LOST ? -1 : 4);
    EXPECT_EQ(back.fallTime_, c.state == Plane::STATE_FALL ? 123456789012 : 0);
    EXPECT_EQ(back.fallField_, c.state == Plane::STATE_FALL ? 5 : -1);
  }
}

TEST_F(AirplaneRecord, OldSavesRebuildTheMaximumDurabilityFromTheShootDowns) {
  const struct {
    // The plane's full durability is 200, and shoot-downs lower the rebuilt maximum. The flag
    // softens the loss: after 3 it is 140 instead of 120, after 10 it is 60 instead of 10.
    int32_t shootDowns;
    bool durabilityUp;
    int32_t max;
  } cases[] = {{3, false, 120}, {3, true, 140}, {10, false, 10}, {10, true, 60}, {0, false, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shootDowns << " shoot-downs, up " << c.durabilityUp);
    // The flag lives in the shared game data and must be set either way, or a case would inherit
    // it from the one before.
    if (c.durabilityUp) {
      App().On(AppData::FLAG_DURABILITY_UP);
    } else {
      App().Off(AppData::FLAG_DURABILITY_UP);
    }
    Plane plane = NewPlane();
    plane.shootDownCount_ = c.shootDowns;
    plane.durability_ = 200;
    // Version 7 has neither the durability fields nor the sort number.
    const ByteArray v16 = Record(plane);
    // The later field is cut first. Taking out the eight bytes at 34 first would move the sort
    // number from 50 to 42, and the second cut would hit the wrong bytes. From the second case on
    // the save version is still 7 from the last Load, so the cuts also need a writer that gives
    // the full layout whatever that number is.
    const ByteArray v7 = Cut(Cut(v16, OFFSET_SORT, 4), OFFSET_DAMAGE_COUNT, 8);
    Plane back = Load(v7, 7);
    EXPECT_EQ(back.durabilityMax_, c.max);
    // The old record has no count of its own for this, so the reader takes it from the
    // shoot-downs.
    EXPECT_EQ(back.shootDownDamageCount_, c.shootDowns);
    EXPECT_EQ(back.durability_, c.shootDowns > 0 ? c.max : 200);  // cut down to the maximum
    EXPECT_EQ(back.sort_, -1);
  }
}

TEST_F(AirplaneRecord, VersionNineHasNoSortNumber) {
  Plane plane = NewPlane();
  Plane back = Load(Cut(Record(plane), OFFSET_SORT, 4), 9);
  EXPECT_EQ(back.sort_, -1);
  EXPECT_EQ(back.level_, 12);
  EXPECT_EQ(back.specialEffects_, plane.specialEffects_);
}

TEST_F(AirplaneRecord, TheParkingPlaceIsTheFloorCellOr255) {
  // The two place bytes follow the sort number and 22 bonus specks of four bytes: 50 + 4 + 88 =
  // 142.
  const int32_t parking = OFFSET_SORT + 4 + 22 * 4;
  Plane plane = NewPlane();
  ByteArray bytes = Record(plane);
  EXPECT_EQ(bytes[parking], 255);
  EXPECT_EQ(bytes[parking + 1], 255);
  EXPECT_TRUE(Load(bytes, 16).hangar_.expired());

  AddFloor(0, 0, 1);
  // Row 2 and column 1 differ, so a reader or writer that swaps the two bytes is caught.
  const auto floor = AddFloor(2, 1, 1);
  plane.hangar_ = floor;
  bytes = Record(plane);
  EXPECT_EQ(bytes[parking], 1);  // column, then row
  EXPECT_EQ(bytes[parking + 1], 2);
  EXPECT_EQ(Load(bytes, 16).hangar_.lock(), floor);

  // The bytes are the floor's own cell, as the floor keeps it.
  const auto moved = std::make_shared<game::HangarFloor>();
  moved->xi_ = 0;
  moved->yi_ = 7;
  plane.hangar_ = moved;
  EXPECT_EQ(Record(plane)[parking], 0);
  EXPECT_EQ(Record(plane)[parking + 1], 7);
  // A floor that is gone parks nothing.
  plane.hangar_.reset();
  EXPECT_EQ(Record(plane)[parking], 255);
  // A cell beyond the byte (255 is the mark of no place) stops the writer.
  for (const auto& [xi, yi] : {std::pair{255, 0}, std::pair{0, 255}, std::pair{-1, 0}}) {
    moved->xi_ = xi;
    moved->yi_ = yi;
    plane.hangar_ = moved;
    EXPECT_THROW(Record(plane), sys::InvalidOperationException) << xi << "," << yi;
  }

  bytes[parking + 1] = 9;  // a row the hangar does not have
  EXPECT_THROW(Load(bytes, 16), orvel::IllegalFileException);
}

TEST_F(AirplaneRecord, DurabilityAboveTheMaximumIsCutOnLoading) {
  Plane plane = NewPlane();
  plane.durability_ = 999;
  EXPECT_EQ(Load(Record(plane), 16).durability_, 200);
  plane.shootDownCount_ = 1;
  // Loading cuts to the maximum stored in the record, 90, even though the model's full durability
  // is 200.
  plane.durabilityMax_ = 90;
  EXPECT_EQ(Load(Record(plane), 16).durability_, 90);
}

TEST_F(AirplaneRecord, DamagedSaveRecordsFailClearly) {
  Plane plane = NewPlane();
  ByteArray bytes = Record(plane);
  // The model id is a big-endian int in bytes 5 to 8, so changing its last byte turns 1 into 99,
  // an id with no model.
  bytes[8] = 99;  // model id 99
  EXPECT_THROW(Load(bytes, 16), orvel::IllegalFileException);
  const ByteArray whole = Record(plane);
  const int32_t effects = OFFSET_SORT + 4 + 22 * 4 + 2;
  ByteArray huge = Cut(whole, 0, 0);  // a copy: arrays share their bytes
  // The count's top byte: 1 becomes 0x7F000001. The reader must refuse it as a bad record, not run
  // on to the end of the stream.
  huge[effects] = 0x7F;  // about two billion special effects
  EXPECT_THROW(Load(huge, 16), orvel::IllegalFileException);
  // A record that merely stops early gives the end-of-stream error, unlike one that holds
  // impossible values.
  EXPECT_THROW(Load(Cut(whole, whole.Length() - 3, 3), 16), sys::EndOfStreamException);
  // Values a speck sum takes, far beyond what the game makes; the level
  // (two ints before the sort number) is one of them.
  for (const int32_t at : {OFFSET_SORT - 8, OFFSET_SORT + 4, effects + 4 + 4}) {
    ByteArray spoilt = Cut(whole, 0, 0);
    spoilt[at] = 0x7F;
    try {
      Load(spoilt, 16);
      ADD_FAILURE() << at << " accepted";
    } catch (const orvel::IllegalFileException& e) {
      EXPECT_NE(e.Message().IndexOf(orvel::String(u"aircraft record")), -1) << e.Message().ToUtf8();
    }
  }
}

TEST_F(AirplaneRecord, TheColourIsCheckedAgainstThePictureTable) {
  const auto plain = AddModel(2, [](AirplaneData& m) { m.colorPattern_ = AirplaneData::COLORPAT_NONE; });
  const auto painted = AddModel(3, [](AirplaneData& m) { m.color_ = 4; });
  constexpr int32_t OFFSET_COLOUR = 18;
  const struct {
    // A negative colour is refused even for a model without a pattern, where 5 is quietly turned
    // into 0. With a pattern, 0 to COLOR_END - 1 are taken.
    int32_t colour;
    bool patterned;
    int32_t loaded;  // -1: refused
  } cases[] = {
      {-1, true, -1},
      {AirplaneData::COLOR_END, true, -1},
      {0x7FFFFFFF, true, -1},
      {INT32_MIN, false, -1},
      {0, true, 0},
      {AirplaneData::COLOR_END - 1, true, AirplaneData::COLOR_END - 1},
      {5, false, 0},  // a model without a colour pattern is always colour 0
  };
  for (const auto& c : cases) {
    Plane plane = NewPlane();
    plane.Init(c.patterned ? painted : plain, 0);
    ByteArray bytes = Record(plane);
    for (int32_t i = 0; i < 4; ++i) {
      // Written high byte first, as the record stores ints: the shifts are 24, 16, 8 and 0, so 5
      // gives 0, 0, 0, 5. The unsigned cast keeps the shift of negative colours well defined.
      bytes[OFFSET_COLOUR + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.colour) >> (24 - 8 * i));
    }
    if (c.loaded < 0) {
      try {
        Load(bytes, 16);
        ADD_FAILURE() << c.colour << " accepted";
      } catch (const orvel::IllegalFileException& e) {
        EXPECT_NE(e.Message().IndexOf(orvel::String(u"colour")), -1) << e.Message().ToUtf8();
      }
    } else {
      EXPECT_EQ(Load(bytes, 16).color_, c.loaded) << c.colour;
    }
  }
  // In an upload -1 asks for the model's colour.
  Plane shared = NewPlane();
  shared.Init(painted, 0);
  shared.color_ = -1;
  Plane back;
  back.DeserializeUpload(Reader(Upload(shared)));
  EXPECT_EQ(back.color_, 4);
}

TEST_F(AirplaneRecord, SpecksSaturateInsteadOfWrapping) {
  AddEffectRecord(2);
  App().specialEffectData_[2]->airplaneSpeck_ = AirplaneData::SPECK_SPEED;
  Plane plane = NewPlane();  // its effect 2 raises SPEED by 15 %
  // The model's own 50 already takes this sum past the int range, before the 15 percent is added.
  plane.bonusSpeck_[AirplaneData::SPECK_SPEED] = INT32_MAX;
  EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_SPEED, true), INT32_MAX);
  // Here the sum fits, at INT32_MIN + 50; it is the 15 percent on top that passes the lower end.
  plane.bonusSpeck_[AirplaneData::SPECK_SPEED] = INT32_MIN;
  EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_SPEED, true), INT32_MIN);
  plane.bonusSpeck_[AirplaneData::SPECK_SPEED] = 50;
  EXPECT_EQ(plane.GetSpeckMax(AirplaneData::SPECK_SPEED, true), 115);  // (50 + 50) x 1.15
}

TEST_F(AirplaneRecord, TooManyScorchMarksForTheirByteFailBeforeAnyByteIsWritten) {
  Plane plane = NewPlane();
  // The count must fit a signed byte, so 127 marks are the most a record can hold.
  plane.scorchingList_.assign(128, Plane::Scorch{0, 0, 0, 0});
  for (const bool upload : {false, true}) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    try {
      if (upload) {
        plane.SerializeUpload(os);
      } else {
        plane.Serialize(os);
      }
      ADD_FAILURE() << "written, upload " << upload;
    } catch (const sys::InvalidOperationException& e) {
      const char16_t* record = upload ? u"plane upload code" : u"aircraft record";
      EXPECT_NE(e.Message().IndexOf(orvel::String(record)), -1) << e.Message().ToUtf8();
    }
    // An empty stream shows that the count is checked before writing starts, so a failed save
    // leaves no half record behind.
    EXPECT_EQ(os->Size(), 0) << upload;
  }
  plane.scorchingList_.resize(127);
  EXPECT_EQ(Load(Record(plane), 16).scorchingList_.size(), 127u);
}

TEST_F(AirplaneRecord, AScorchMarkFieldBeyondItsByteOrShortStopsTheWriter) {
  const struct {
    // Index and frame must fit a signed byte, x and y a signed short. Each case goes one step past
    // an end, with the other three fields valid.
    Plane::Scorch mark;
    const char* field;
  } cases[] = {{{128, 0, 0, 0}, "index"}, {{0, -129, 0, 0}, "frame"}, {{0, 0, 32768, 0}, "x"},
               {{0, 0, 0, -32769}, "y"}};
  for (const auto& c : cases) {
    Plane plane = NewPlane();
    // Added behind the mark NewPlane made, so the error must name mark 1, counted from 0.
    plane.scorchingList_.push_back(c.mark);
    for (const bool upload : {false, true}) {
      auto os = std::make_shared<orvel::ByteArrayOutputStream>();
      try {
        if (upload) {
          plane.SerializeUpload(os);
        } else {
          plane.Serialize(os);
        }
        ADD_FAILURE() << c.field << " written, upload " << upload;
      } catch (const sys::InvalidOperationException& e) {
        const std::string message = e.Message().ToUtf8();
        EXPECT_NE(message.find(upload ? "plane upload code" : "aircraft record"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("scorch mark 1 ") + c.field), std::string::npos) << message;
      }
      EXPECT_EQ(os->Size(), 0) << c.field;
    }
  }
  // The ends of each field are written and read back.
  Plane plane = NewPlane();
  plane.scorchingList_ = {{127, -128, 32767, -32768}};
  EXPECT_EQ(Load(Record(plane), 16).scorchingList_, plane.scorchingList_);
}

TEST_F(AirplaneRecord, UploadCodeCarriesWhatAnotherPlayerSees) {
  // The upload reader refuses an effect id that has no record, so the plane's effect 2 needs one
  // before its code can be read.
  AddEffectRecord(2);
  Plane plane = NewPlane();
  plane.SetQuality(2);
  plane.bonusSpeck_[AirplaneData::SPECK_SPEED] = 77;  // not what the quality table gives
  plane.durability_ = 50;
  plane.shootDownCount_ = 2;
  const ByteArray bytes = Upload(plane);
  EXPECT_EQ(orvel::StreamUtil::ReadInt(Reader(bytes)), 16);
  Plane back;
  back.DeserializeUpload(Reader(bytes));
  EXPECT_EQ(back.quality_, 2);
  EXPECT_EQ(back.bonusSpeck_, plane.bonusSpeck_);
  EXPECT_EQ(back.level_, 12);
  EXPECT_EQ(back.specialEffects_, plane.specialEffects_);
  EXPECT_EQ(back.scorchingList_, plane.scorchingList_);
  // Left as Init made it: never registered, undamaged, no history.
  EXPECT_EQ(back.id_, -1);
  EXPECT_EQ(back.exp_, 0);
  EXPECT_EQ(back.shootDownCount_, 0);
  // The source plane had 50 left; damage is not part of the code, so the reader gives the full
  // 200.
  EXPECT_EQ(back.durability_, 200);
  EXPECT_EQ(back.sort_, -1);
  // The code begins with the current save version, so that must be 16 for the two codes to match
  // byte for byte.
  Int(AppData::SAVEI_SAVEDATA_VERSION) = 16;
  EXPECT_EQ(Vec(Upload(back)), Vec(bytes));
}

TEST_F(AirplaneRecord, BadUploadCodesAreRefusedWholeWithTheFormatText) {
  AddEffectRecord(2);
  const ByteArray good = Upload(NewPlane());
  const auto with = [&good](int32_t at, std::initializer_list<uint8_t> patch) {
    // Needs bytes of its own: patching a shared array would spoil good for the cases after it.
    ByteArray bytes = Cut(good, 0, 0);
    int32_t i = at;
    for (const uint8_t b : patch) bytes[i++] = b;
    return bytes;
  };
  // Offsets: version 0, code 4, model 8, name 12 (4 + 5), colour 21,
  // quality 25, level 29, specks 33, effect count 121, effect 125.
  const struct {
    // Each row spoils one thing in a code that otherwise reads. The level rows show that 1 to 99
    // is the accepted range. The count 0x1000 asks for 4096 effects of 16 bytes, far more than the
    // code holds.
    const char* what;
    ByteArray bytes;
  } cases[] = {
      {"format code 2", with(4, {0, 0, 0, 2})},
      {"format code 4", with(4, {0, 0, 0, 4})},
      {"unknown model", with(8, {0, 0, 0, 9})},
      {"colour -2", with(21, {0xFF, 0xFF, 0xFF, 0xFE})},
      {"quality 4", with(25, {0, 0, 0, 4})},
      {"level 0", with(29, {0, 0, 0, 0})},
      {"level 100", with(29, {0, 0, 0, 100})},
      {"effects beyond the bytes", with(121, {0, 0, 0x10, 0})},
      {"negative effect count", with(121, {0x80, 0, 0, 0})},
      {"unknown effect", with(125, {0, 0, 0, 3})},
      {"percent flag 2", with(125 + 8, {0, 0, 0, 2})},
      {"bonus speck 0x7FFFFFFF", with(33, {0x7F, 0xFF, 0xFF, 0xFF})},
      {"bonus speck past the range", with(33 + 4, {0, 0x0F, 0x42, 0x41})},  // 1000001
      {"effect value INT_MIN", with(125 + 4, {0x80, 0, 0, 0})},
      {"slot flag 2", with(141, {2})},
      {"cut short", Cut(good, good.Length() - 4, 4)},
      {"empty", ByteArray(0)},
  };
  for (const auto& c : cases) {
    Plane plane = NewPlane();
    try {
      plane.DeserializeUpload(Reader(c.bytes));
      ADD_FAILURE() << c.what << " accepted";
    } catch (const sys::Exception& e) {
      // Running out of bytes must give this text too, so the short and the empty code are caught
      // and reported like a bad value.
      EXPECT_EQ(e.Message(), Refusal()) << c.what;
    }
    EXPECT_EQ(plane.level_, 12) << c.what << ": the plane is left as it was";
    // Reading a code gives a plane id -1, so 7 shows that nothing was taken over before the
    // refusal.
    EXPECT_EQ(plane.id_, 7) << c.what;
  }
  // A name longer than the pilot form's names is refused; the longest is
  // taken.
  for (const int32_t length : {Plane::WIRE_NAME_MAX, Plane::WIRE_NAME_MAX + 1}) {
    Plane named = NewPlane();
    named.name_ = orvel::String(std::u16string(static_cast<size_t>(length), u'n').c_str());
    const ByteArray bytes = Upload(named);
    Plane back = NewPlane();
    if (length > Plane::WIRE_NAME_MAX) {
      EXPECT_THROW(back.DeserializeUpload(Reader(bytes)), sys::FormatException);
      EXPECT_EQ(back.level_, 12);
    } else {
      ASSERT_NO_THROW(back.DeserializeUpload(Reader(bytes)));
      EXPECT_EQ(back.name_.Length(), length);
    }
  }
  // The version in front may hold anything.
  Plane plane;
  // The reader skips over this number and does not choose a layout by it, unlike the save record's
  // reader.
  plane.DeserializeUpload(Reader(with(0, {0xDE, 0xAD, 0xBE, 0xEF})));
  EXPECT_EQ(plane.level_, 12);
}

}  // namespace
}  // namespace gametest
