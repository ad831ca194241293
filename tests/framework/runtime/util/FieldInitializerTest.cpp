/*
 * Tests how FieldInitializer takes a snapshot of registered static or instance fields and later
 * writes the saved values back. The fixture registers sample types with ReflectionUtil, sets their
 * fields to known values and captures the console. A test then takes a backup, changes fields
 * directly, restores, and checks both the fields and the text report. Registration has to come
 * before a backup, since types are looked up by name. The sample fields are process-wide statics,
 * so their values are set again and the snapshots cleared for each test.
 */
#include "framework/runtime/util/FieldInitializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "framework/app/Config.h"
#include "framework/io/resource/ResourceManager.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

// No test passes this type to DisposeOnReset, so it stands for an object that a restore merely
// drops.
struct Thing {
  int32_t id = 0;
};

// A type whose objects are disposed when a restore resets their field.
struct Disposable {
  int32_t disposals = 0;
  // Counting, rather than setting a flag, lets a test tell one disposal from two.
  void Dispose() { ++disposals; }
};

// A game class with state in static fields.
struct GameState {
  static inline int32_t count = 3;
  // NaN compares unequal to itself, so a restore sees this field as changed even when nobody wrote
  // to it. Tests that need an exact or an empty report store 0.5 here before the backup.
  static inline double nan = std::numeric_limits<double>::quiet_NaN();
  static inline String name;
  static inline Array<int32_t> numbers;
  // Null after Reset, whereas heldThing holds an object by then. The pair covers both cases of a
  // snapshot of an object field.
  static inline std::shared_ptr<Thing> lateThing;
  static inline std::shared_ptr<Thing> heldThing;
  static inline std::shared_ptr<ResourceManager> manager;
  static inline std::shared_ptr<Disposable> disposable;
  static inline void* handle = nullptr;
  // char16_t is a type of its own in C++, not an alias of uint16_t, so this field falls outside
  // the integer kinds in Kinds.
  static inline char16_t letter = u'x';
  // Where int64_t is an alias of long, long long is a separate type of the same size, which puts
  // this field outside the covered 64-bit kind.
  static inline long long wide = 1;
  // Registered like the others although it can't be written; a restore has to pass over it.
  static inline const int32_t fixed = 7;

  // Sets the values the tests count on, which differ from the initialisers for name, numbers and
  // heldThing. numbers gets a new array on each call, so elements that one test changes in place
  // don't reach the next.
  static void Reset() {
    count = 3;
    nan = std::numeric_limits<double>::quiet_NaN();
    name = u"before";
    numbers = Array<int32_t>{1, 2, 3};
    lateThing = nullptr;
    heldThing = std::make_shared<Thing>();
    manager = nullptr;
    disposable = nullptr;
    handle = nullptr;
    letter = u'x';
    wide = 1;
  }
};

// One static field of each covered kind.
struct Kinds {
  static inline int8_t i8;
  static inline uint8_t u8;
  static inline int16_t i16;
  static inline uint16_t u16;
  static inline int32_t i32;
  static inline uint32_t u32;
  static inline int64_t i64;
  static inline uint64_t u64;
  static inline bool flag;
  static inline float f32;
  static inline double f64;
  static inline String text;
  static inline Array<int8_t> ai8;
  static inline Array<uint8_t> au8;
  static inline Array<int16_t> ai16;
  static inline Array<uint16_t> au16;
  static inline Array<int32_t> ai32;
  static inline Array<uint32_t> au32;
  static inline Array<int64_t> ai64;
  static inline Array<uint64_t> au64;
  static inline Array<bool> aflag;
  static inline Array<float> af32;
  static inline Array<double> af64;
  static inline Array<String> atext;

  // Derives every field from one small number. Set(1) gives i8 = -1, i32 = -100000, flag = true,
  // f32 = 1.5 and text "k"; Set(2) gives -2, -200000, false, 2.5 and "kk". Between these two, all
  // 24 fields differ. Odd numbers share flag and aflag, so Set(3) leaves those two as Set(1) does.
  // Keep v between 1 and 15: at 16 the shift for u64 pushes out the single set bit and gives 0.
  static void Set(int v) {
    i8 = static_cast<int8_t>(-v);
    u8 = static_cast<uint8_t>(v);
    i16 = static_cast<int16_t>(-v * 100);
    u16 = static_cast<uint16_t>(v * 100);
    i32 = -v * 100000;
    u32 = static_cast<uint32_t>(v) * 100000u;
    // Unary minus binds tighter than the shift, so 1 gives -1099511627776, a value that wouldn't
    // survive a pass through 32 bits.
    i64 = -int64_t{v} << 40;
    u64 = uint64_t(v) << 60;
    flag = v % 2 == 1;
    f32 = static_cast<float>(v) + 0.5f;
    f64 = v + 0.25;
    text = String(std::u16string(static_cast<std::size_t>(v), u'k'));
    ai8 = {static_cast<int8_t>(v)};
    au8 = {static_cast<uint8_t>(v)};
    ai16 = {static_cast<int16_t>(v)};
    au16 = {static_cast<uint16_t>(v)};
    ai32 = {v};
    au32 = {static_cast<uint32_t>(v)};
    ai64 = {int64_t{v}};
    au64 = {static_cast<uint64_t>(v)};
    aflag = {v % 2 == 1};
    af32 = {static_cast<float>(v)};
    af64 = {static_cast<double>(v)};
    atext = {text};
  }
  // Mirrors Set formula by formula, so a new field has to be added to both and to RegisterAll. It
  // reads element 0 of each array and therefore needs arrays that aren't null or empty. Comparing
  // the floating-point fields with == is exact here, because small numbers plus a half or a
  // quarter have exact binary forms.
  static bool Is(int v) {
    return i8 == static_cast<int8_t>(-v) && u8 == static_cast<uint8_t>(v) && i16 == static_cast<int16_t>(-v * 100) &&
           u16 == static_cast<uint16_t>(v * 100) && i32 == -v * 100000 && u32 == static_cast<uint32_t>(v) * 100000u &&
           i64 == (-int64_t{v} << 40) && u64 == (uint64_t(v) << 60) && flag == (v % 2 == 1) &&
           f32 == static_cast<float>(v) + 0.5f && f64 == v + 0.25 && text.Length() == v && ai8[0] == v &&
           au8[0] == v && ai16[0] == v && au16[0] == v && ai32[0] == v && au32[0] == static_cast<uint32_t>(v) &&
           ai64[0] == v && au64[0] == static_cast<uint64_t>(v) && aflag[0] == (v % 2 == 1) &&
           af32[0] == static_cast<float>(v) && af64[0] == v && atext[0] == text;
  }
};

// A framework class: not in the application's module.
struct FrameworkState {
  static inline int32_t level = 1;
};

// A class whose instance fields are covered.
struct Unit {
  int32_t hp = 10;
  String label = u"unit";
  Array<float> speeds = Array<float>{1.0f};
};

// Hands over the address of each field, so a restore writes to the same storage the tests read.
// GameState lists even the fields that a restore must skip, which shows that they are passed over
// for their kind or for being const, not for being absent. The expected report names count, name
// and numbers in the order used here.
void RegisterAll() {
  ReflectionUtil::Register(ReflectedType(u"Game", u"Game.GameState")
                               .StaticField(u"count", &GameState::count)
                               .StaticField(u"nan", &GameState::nan)
                               .StaticField(u"name", &GameState::name)
                               .StaticField(u"numbers", &GameState::numbers)
                               .StaticField(u"lateThing", &GameState::lateThing)
                               .StaticField(u"heldThing", &GameState::heldThing)
                               .StaticField(u"manager", &GameState::manager)
                               .StaticField(u"disposable", &GameState::disposable)
                               .StaticField(u"handle", &GameState::handle)
                               .StaticField(u"letter", &GameState::letter)
                               .StaticField(u"wide", &GameState::wide)
                               .StaticField(u"fixed", &GameState::fixed));
  ReflectionUtil::Register(ReflectedType(u"Game", u"Game.Kinds")
                               .StaticField(u"i8", &Kinds::i8)
                               .StaticField(u"u8", &Kinds::u8)
                               .StaticField(u"i16", &Kinds::i16)
                               .StaticField(u"u16", &Kinds::u16)
                               .StaticField(u"i32", &Kinds::i32)
                               .StaticField(u"u32", &Kinds::u32)
                               .StaticField(u"i64", &Kinds::i64)
                               .StaticField(u"u64", &Kinds::u64)
                               .StaticField(u"flag", &Kinds::flag)
                               .StaticField(u"f32", &Kinds::f32)
                               .StaticField(u"f64", &Kinds::f64)
                               .StaticField(u"text", &Kinds::text)
                               .StaticField(u"ai8", &Kinds::ai8)
                               .StaticField(u"au8", &Kinds::au8)
                               .StaticField(u"ai16", &Kinds::ai16)
                               .StaticField(u"au16", &Kinds::au16)
                               .StaticField(u"ai32", &Kinds::ai32)
                               .StaticField(u"au32", &Kinds::au32)
                               .StaticField(u"ai64", &Kinds::ai64)
                               .StaticField(u"au64", &Kinds::au64)
                               .StaticField(u"aflag", &Kinds::aflag)
                               .StaticField(u"af32", &Kinds::af32)
                               .StaticField(u"af64", &Kinds::af64)
                               .StaticField(u"atext", &Kinds::atext));
  // The module differs from that of the other types; this alone sets FrameworkState apart for
  // ExecuteAll.
  ReflectionUtil::Register(
      ReflectedType(u"Orvel", u"Orvel.FrameworkState").StaticField(u"level", &FrameworkState::level));
  ReflectionUtil::Register(ReflectedType(u"Game", u"Game.Unit")
                               .Field(u"hp", &Unit::hp)
                               .Field(u"label", &Unit::label)
                               .Field(u"speeds", &Unit::speeds));
  // Makes Game the application's module, the one whose types ExecuteAll covers.
  ReflectionUtil::SetEntryModule(u"Game");
}

class FieldInitializerTest : public ::testing::Test {
 protected:
  // Both registries are cleared before RegisterAll, so a test starts with fresh registrations and
  // no snapshot. The field values must be in place before the test body runs, because a backup
  // keeps whatever the fields hold at that moment. PRINT is switched on since the reports are read
  // back from the console.
  void SetUp() override {
    savedPrint_ = Config::PRINT.load();
    Config::PRINT.store(true);
    ReflectionUtil::ResetForTest();
    FieldInitializer::ResetForTest();
    RegisterAll();
    GameState::Reset();
    Kinds::Set(1);
    FrameworkState::level = 1;
  }
  // Without the last call the statics could keep objects alive after the test, and handle could
  // keep the address of a local variable that is gone. Kinds holds plain values and is filled
  // again by SetUp.
  void TearDown() override {
    Config::PRINT.store(savedPrint_);
    FieldInitializer::ResetForTest();
    ReflectionUtil::ResetForTest();
    GameState::Reset();
  }

  // Looks the type up on each call instead of keeping it, because the registrations are replaced
  // for every test.
  static FieldInitializer::Type Game() { return ReflectionUtil::GetType(u"Game.GameState"); }

  // The restore reports, one entry each.
  std::vector<String> Reports() const {
    std::vector<String> reports;
    for (const auto& line : console_.Lines()) {
      // A report is one console entry with line feeds inside, so its first words are enough to
      // pick it out, and the number of entries is the number of reports written.
      if (line.StartsWith(u"[RESTORE FIELDS]")) reports.push_back(line);
    }
    return reports;
  }

  bool savedPrint_ = true;
  // Being a member, it captures from before SetUp until after TearDown.
  testsupport::ConsoleCapture console_;
};

// The first Execute finds no snapshot and takes one; later calls find it and restore.
TEST_F(FieldInitializerTest, ExecuteOfATypeSavesThenRestoresTheSameSnapshot) {
  EXPECT_FALSE(FieldInitializer::IsBackupFields(Game()));
  FieldInitializer::Execute(Game());
  EXPECT_TRUE(FieldInitializer::IsBackupFields(Game()));
  EXPECT_EQ(GameState::count, 3);  // the snapshot writes nothing

  // Two rounds show that a restore keeps the snapshot as it was: 5 goes back to 3, and so does 7
  // afterwards.
  for (int32_t changed : {5, 7}) {
    GameState::count = changed;
    FieldInitializer::Execute(Game());
    EXPECT_EQ(GameState::count, 3) << changed;
  }
  // An explicit backup replaces the snapshot.
  GameState::count = 9;
  FieldInitializer::BackupFields(Game());
  GameState::count = 1;
  FieldInitializer::RestoreFields(Game());
  EXPECT_EQ(GameState::count, 9);
}

// The header gives the type's short name and the number of restored fields, here 3. Simple values
// appear as old ⇒ new, while an array shows just its type name. Fields equal to their saved value
// are left out, which is why nan is first given a value that compares equal to itself.
TEST_F(FieldInitializerTest, ReportNamesTheTypeAndEachRestoredField) {
  GameState::nan = 0.5;
  FieldInitializer::BackupFields(Game());
  GameState::count = 5;
  GameState::name = u"after";
  GameState::numbers[0] = 4;
  console_.Clear();
  FieldInitializer::RestoreFields(Game());
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], String(u"[RESTORE FIELDS]  GameState (3)\n"
                               u"Int32           : count                ( 5 ⇒ 3 )\n"
                               u"String          : name                 ( after ⇒ before )\n"
                               u"Int32[]         : numbers              ( System.Int32[] )"));
}

TEST_F(FieldInitializerTest, NothingChangedWritesAndLogsNothing) {
  GameState::nan = 0.5;  // a NaN field is restored every time; keep this one quiet
  // Copying an Array shares its storage, so held still points at the elements that the field had
  // before the restore.
  const Array<int32_t> held = GameState::numbers;
  FieldInitializer::BackupFields(Game());
  console_.Clear();
  FieldInitializer::RestoreFields(Game());
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(GameState::numbers.Data(), held.Data());  // the equal array is not replaced
}

// Checks for two separate copies: one taken into the snapshot, one handed to the field on restore.
// If either were shared, a later write to an element would change the saved values.
TEST_F(FieldInitializerTest, ArrayIsCopiedAtTheSnapshotAndAtEveryRestore) {
  // Shares the field's storage, so the write through it below is a write to the field's own array,
  // although the handle itself is const.
  const Array<int32_t> original = GameState::numbers;
  FieldInitializer::BackupFields(Game());
  original[0] = 9;  // the field's own array changes in place
  FieldInitializer::RestoreFields(Game());
  ASSERT_EQ(GameState::numbers.Length(), 3);
  EXPECT_EQ(GameState::numbers[0], 1);
  EXPECT_NE(GameState::numbers.Data(), original.Data());

  // Changing the restored array must not reach the snapshot.
  GameState::numbers[1] = 8;
  FieldInitializer::RestoreFields(Game());
  EXPECT_EQ(GameState::numbers[1], 2);
}

// An object field that was null at the backup goes back to null. One that held an object isn't
// part of the snapshot, so whatever it holds later stays.
TEST_F(FieldInitializerTest, ObjectFieldsAreResetOnlyWhenTheyHeldNone) {
  const auto held = GameState::heldThing;
  FieldInitializer::BackupFields(Game());
  GameState::lateThing = std::make_shared<Thing>();
  GameState::heldThing = std::make_shared<Thing>();
  const auto replacement = GameState::heldThing;
  int target = 0;
  // The address is never read through; it just has to be something other than null.
  GameState::handle = &target;
  console_.Clear();
  FieldInitializer::RestoreFields(Game());
  EXPECT_EQ(GameState::lateThing, nullptr);
  EXPECT_EQ(GameState::handle, nullptr);
  EXPECT_EQ(GameState::heldThing, replacement);  // never saved, never restored
  const auto reports = Reports();
  ASSERT_FALSE(reports.empty());
  // The type column shows the short name, the value column the full one with dots between the
  // namespaces, spelled as GCC and Clang print an unnamed namespace. The nan field is reported in
  // the same entry, hence Contains and not a comparison of the whole text.
  EXPECT_TRUE(reports[0].Contains(u"Thing           : lateThing            ( orvel.(anonymous namespace).Thing ⇒ null )"))
      << reports[0].ToUtf8();
  EXPECT_FALSE(reports[0].Contains(u"heldThing"));
}

// Nothing is passed to DisposeOnReset here: a ResourceManager is disposed without being registered
// for it.
TEST_F(FieldInitializerTest, ResourceManagerIsDisposedBeforeTheFieldBecomesNone) {
  FieldInitializer::BackupFields(Game());
  // The local pointer keeps the object alive after the field lets go of it, so its state can still
  // be examined.
  auto manager = std::make_shared<ResourceManager>();
  // Parentheses give a length: the table starts with two slots, so a length of 0 at the end can't
  // be its starting state.
  manager->img = Array<std::shared_ptr<Image>>(2);
  GameState::manager = manager;
  FieldInitializer::RestoreFields(Game());
  EXPECT_EQ(GameState::manager, nullptr);
  // Disposal empties the manager's image table.
  EXPECT_EQ(manager->img.Length(), 0);
}

TEST_F(FieldInitializerTest, RegisteredTypeIsDisposedOnceBeforeTheFieldBecomesNone) {
  // Registers the type before the backup and the restore; Dispose is then called when a field of
  // this type is reset to null.
  FieldInitializer::DisposeOnReset<Disposable>();
  FieldInitializer::BackupFields(Game());
  auto held = std::make_shared<Disposable>();
  auto thing = std::make_shared<Thing>();
  GameState::disposable = held;
  GameState::lateThing = thing;
  FieldInitializer::RestoreFields(Game());
  EXPECT_EQ(GameState::disposable, nullptr);
  EXPECT_EQ(held->disposals, 1);
  // A field left null disposes nothing on the next restore.
  FieldInitializer::RestoreFields(Game());
  EXPECT_EQ(held->disposals, 1);
  // An unregistered type is only dropped.
  EXPECT_EQ(GameState::lateThing, nullptr);
  // A count of 1 means that the local pointer is the last owner, so neither the field nor the
  // initializer still holds the object.
  EXPECT_EQ(thing.use_count(), 1);
}

// The comparison of saved and current value fails for NaN, so the field counts as changed in both
// rounds, although it is NaN before and after.
TEST_F(FieldInitializerTest, NotANumberIsRestoredAndReportedEveryTime) {
  FieldInitializer::BackupFields(Game());
  for (int round = 0; round < 2; ++round) {
    // Drops the previous round's report, so that one entry is expected each time.
    console_.Clear();
    FieldInitializer::RestoreFields(Game());
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u) << round;
    EXPECT_TRUE(reports[0].Contains(u"Double          : nan                  ( NaN ⇒ NaN )")) << reports[0].ToUtf8();
    EXPECT_TRUE(std::isnan(GameState::nan));
  }
}

TEST_F(FieldInitializerTest, CharactersOtherNumbersAndConstantsAreNeverTouched) {
  FieldInitializer::BackupFields(Game());
  GameState::letter = u'y';
  GameState::wide = 2;
  GameState::nan = 0.5;
  console_.Clear();
  FieldInitializer::RestoreFields(Game());
  EXPECT_EQ(GameState::letter, u'y');
  EXPECT_EQ(GameState::wide, 2);
  EXPECT_EQ(GameState::fixed, 7);
  // The loop has an entry to check because nan was saved as NaN and is therefore restored in any
  // case.
  for (const auto& report : Reports()) {
    EXPECT_FALSE(report.Contains(u"letter") || report.Contains(u"wide") || report.Contains(u"fixed"));
  }
}

// Goes from Set(1) to Set(2) and back, which changes each field of Kinds, so the header must say
// 24: twelve single values and twelve arrays.
TEST_F(FieldInitializerTest, EveryCoveredKindIsRestored) {
  const auto kinds = ReflectionUtil::GetType(u"Game.Kinds");
  FieldInitializer::BackupFields(kinds);
  Kinds::Set(2);
  // Guards the test itself: if Set(2) had changed nothing, the check after the restore would pass
  // without a restore.
  ASSERT_FALSE(Kinds::Is(1));
  console_.Clear();
  FieldInitializer::RestoreFields(kinds);
  EXPECT_TRUE(Kinds::Is(1));
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  // A sample of the report's lines. Type names and values follow .NET spelling, such as SByte and
  // True, and u64 goes from 2 to the 61st back to 2 to the 60th.
  const struct {
    const char16_t* line;
  } expected[] = {
      {u"[RESTORE FIELDS]  Kinds (24)"},
      {u"SByte           : i8                   ( -2 ⇒ -1 )"},
      {u"UInt64          : u64                  ( 2305843009213693952 ⇒ 1152921504606846976 )"},
      {u"Boolean         : flag                 ( False ⇒ True )"},
      {u"Single          : f32                  ( 2.5 ⇒ 1.5 )"},
      {u"Double          : f64                  ( 2.25 ⇒ 1.25 )"},
      {u"String          : text                 ( kk ⇒ k )"},
      {u"String[]        : atext                ( System.String[] )"},
      {u"Boolean[]       : aflag                ( System.Boolean[] )"},
  };
  for (const auto& e : expected) EXPECT_TRUE(reports[0].Contains(e.line)) << String(e.line).ToUtf8();
}

// Unlike object fields, texts and arrays are saved whether or not they are null. A null one must
// come back as null, not as an empty text or array.
TEST_F(FieldInitializerTest, TextsAndArraysThatHeldNoneAreResetToNone) {
  Kinds::text = String();
  Kinds::ai32 = Array<int32_t>();
  const auto kinds = ReflectionUtil::GetType(u"Game.Kinds");
  FieldInitializer::BackupFields(kinds);
  Kinds::text = u"set";
  Kinds::ai32 = Array<int32_t>{4};
  FieldInitializer::RestoreFields(kinds);
  EXPECT_TRUE(Kinds::text.IsNull());
  EXPECT_TRUE(Kinds::ai32.IsNull());
}

// The first ExecuteAll takes snapshots of the entry module's types and later calls restore them,
// as Execute does for one type.
TEST_F(FieldInitializerTest, ExecuteAllCoversTheApplicationModuleOnly) {
  EXPECT_FALSE(FieldInitializer::IsBackupAllFields());
  FieldInitializer::ExecuteAll();
  EXPECT_TRUE(FieldInitializer::IsBackupAllFields());
  EXPECT_TRUE(FieldInitializer::IsBackupFields(Game()));
  EXPECT_TRUE(FieldInitializer::IsBackupFields(ReflectionUtil::GetType(u"Game.Kinds")));
  EXPECT_FALSE(FieldInitializer::IsBackupFields(ReflectionUtil::GetType(u"Orvel.FrameworkState")));

  for (int round = 0; round < 2; ++round) {
    GameState::count = 5;
    Kinds::Set(3);
    FrameworkState::level = 4;
    FieldInitializer::ExecuteAll();
    EXPECT_EQ(GameState::count, 3) << round;
    EXPECT_TRUE(Kinds::Is(1)) << round;
    // Still 4, since a type of another module has no snapshot to restore from.
    EXPECT_EQ(FrameworkState::level, 4) << round;
  }
}

// Snapshots of instance fields belong to one object, not to its type: saving unit leaves other
// without a snapshot, though both are of type Unit.
TEST_F(FieldInitializerTest, InstanceFieldsOfOneObject) {
  auto unit = std::make_shared<Unit>();
  auto other = std::make_shared<Unit>();
  FieldInitializer::Execute(std::shared_ptr<Unit>());  // none: nothing
  EXPECT_FALSE(FieldInitializer::IsBackupFields(std::shared_ptr<Unit>()));

  FieldInitializer::Execute(unit);
  EXPECT_TRUE(FieldInitializer::IsBackupFields(unit));
  EXPECT_FALSE(FieldInitializer::IsBackupFields(other));

  unit->hp = 1;
  unit->label = u"hurt";
  // Changes the array in place, so getting 1.0 back requires that the snapshot has its own copy of
  // the elements.
  unit->speeds[0] = 3.0f;
  other->hp = 2;
  console_.Clear();
  FieldInitializer::Execute(unit);
  EXPECT_EQ(unit->hp, 10);
  EXPECT_EQ(unit->label, String(u"unit"));
  EXPECT_EQ(unit->speeds[0], 1.0f);
  EXPECT_EQ(other->hp, 2);
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].StartsWith(u"[RESTORE FIELDS]  Unit (3)\n")) << reports[0].ToUtf8();

  // Restoring an object without a snapshot does nothing.
  FieldInitializer::RestoreFields(other);
  EXPECT_EQ(other->hp, 2);
}

}  // namespace
}  // namespace orvel
