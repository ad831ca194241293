// Trial events: their record, their record lookup and explanation; the
// delayed-event record's edges of the argument list and the inline script.

#include <gtest/gtest.h>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/TrialData.h"
#include "game/model/DelayEvent.h"
#include "game/model/TrialEvent.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::DelayEvent;
using game::TrialEvent;
using orvel::String;

template <class T>
orvel::ByteArray Write(const T& record) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  record.Serialize(os);
  return os->ToByteArray();
}

template <class T>
T Read(const orvel::ByteArray& bytes) {
  // The record starts from its default values, so a field that Serialize leaves out shows its
  // default after the read.
  T record;
  record.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  return record;
}

class TrialEventTest : public ScriptWorld {
 protected:
  // Trial record 2 with the two explanations.
  void Explains(const char16_t* first, const char16_t* second) {
    // The table has three slots and only slot 2 is filled, which leaves an empty slot below it for
    // the lookup test. A null second text becomes a default String, a separate case from an empty
    // one.
    auto data = std::make_shared<game::TrialData>();
    data->id_ = 2;
    data->explains_ = sys::Array<String>{String(first), second ? String(second) : String()};
    App().trialData_ = sys::Array<std::shared_ptr<game::TrialData>>(3);
    App().trialData_[2] = data;
  }
};

TEST_F(TrialEventTest, TheRecordKeepsEverythingButTheDaysView) {
  TrialEvent t;
  t.id_ = 4;
  t.achieve_ = true;
  t.medal_ = 30;
  t.terms_ = 6;
  t.count_ = 5;
  t.day_ = 6;
  t.new_ = true;
  t.read_ = true;
  const orvel::ByteArray bytes = Write(t);
  // The id takes 4 bytes, the achieved flag 1, medal, terms, count and day 4 each, and the new
  // flag 1: 22 in all. The read flag has no byte, so it comes back false.
  EXPECT_EQ(bytes.Length(), 4 + 1 + 4 * 4 + 1);
  const TrialEvent back = Read<TrialEvent>(bytes);
  EXPECT_EQ(back.id_, 4);
  EXPECT_TRUE(back.achieve_);
  EXPECT_EQ(back.medal_, 30);
  EXPECT_EQ(back.terms_, 6);
  EXPECT_EQ(back.count_, 5);
  EXPECT_EQ(back.day_, 6);
  EXPECT_TRUE(back.new_);
  EXPECT_FALSE(back.read_);
}

TEST_F(TrialEventTest, ExplainFillsWhatIsLeftOrTheGoalOnceAchieved) {
  struct Case {
    const char16_t* second;
    int32_t terms;
    int32_t count;
    bool achieve;
    const char16_t* want;
  };
  // An open trial shows terms less count, 3 - 1 = 2, and an achieved one the full 3. The first
  // text is used for the trial of a single term, and also when the second text is empty or null.
  for (const Case& c : {Case{u"あと<0>回", 3, 1, false, u"あと2回"}, Case{u"あと<0>回", 3, 3, true, u"あと3回"},
                        Case{u"あと<0>回", 1, 0, false, u"一回1"}, Case{u"", 3, 1, false, u"一回2"},
                        Case{nullptr, 3, 0, false, u"一回3"}}) {
    Explains(u"一回<0>", c.second);
    TrialEvent t;
    t.id_ = 2;
    t.terms_ = c.terms;
    t.count_ = c.count;
    t.achieve_ = c.achieve;
    EXPECT_EQ(t.GetExplain(), String(c.want)) << c.terms << " " << c.count;
  }
}

TEST_F(TrialEventTest, ATrialOfNoRecordHasNoDataAndAnEmptyExplanation) {
  Explains(u"x", u"y");
  // Ids -1 and 3 lie just outside the table of three, while 0 is inside it but holds no record;
  // all must give null.
  for (int32_t id : {-1, 0, 3}) {
    TrialEvent t;
    t.id_ = id;
    EXPECT_EQ(t.GetData(), nullptr) << id;
    EXPECT_EQ(t.GetExplain(), String(u"")) << id;
  }
  TrialEvent t;
  t.id_ = 2;
  EXPECT_EQ(t.GetData(), App().trialData_[2]);
}

TEST_F(TrialEventTest, DelayedEventWithoutIntArgumentsReadsBackAnEmptyArray) {
  const DelayEvent back = Read<DelayEvent>(Write(DelayEvent()));
  // The array must be a real one of length 0, not null, so that code can ask for its length after
  // loading.
  EXPECT_FALSE(back.argi_.IsNull());
  EXPECT_EQ(back.argi_.Length(), 0);
  EXPECT_EQ(back.delayId_, -1);
  EXPECT_EQ(back.hour_, -1);
  EXPECT_EQ(back.chara_, -1);
}

TEST_F(TrialEventTest, AnInlineScriptOf127RowsOf127NumbersStillSaves) {
  game::IntTable rows(127);
  for (int32_t i = 0; i < rows.Length(); ++i) {
    rows[i] = game::IntArray(127);
    // The last number of each row is the row's own index, so a row that was cut short or misplaced
    // would be noticed.
    rows[i][126] = i;
  }
  const DelayEvent e(rows, 3, 0, -1, -1, String(u"a"), game::IntArray{1});
  // A delay id of -1 marks the event as carrying its script inline; the checks on the rows below
  // depend on that.
  ASSERT_EQ(e.delayId_, -1);
  const DelayEvent back = Read<DelayEvent>(Write(e));
  ASSERT_EQ(back.script_.Length(), 127);
  EXPECT_EQ(back.script_[126].Length(), 127);
  EXPECT_EQ(back.script_[126][126], 126);
  EXPECT_EQ(back.line_, 3);
}

}  // namespace
}  // namespace gametest
