// Quest records: a line of "quests.txt" (first byte 0), a record's saved
// state (1) or a quest's save record (2) against a table of one fixed and
// one random record. Properties: damage gives the system's errors only; a
// line that loads gives its texts and a state that writes and reads back to
// the same bytes; a quest record that reads is written back to the same
// bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/QuestData.h"
#include "game/model/Quest.h"

namespace {

// Record 0 a rescue quest, record 1 a random collect template.
const char kRescue[] = "0\tSave <2>\t0,-1\t1,2\t0\t4\t5\t0\t-1\t0\t2,4\t1,2\t-1\t0\t-1\t0\t\t4,-1\t-1\t-1\t0\t0\t"
                       "30,1\t\t0\t\t\t2\t0\t\t\t\t\t\t\t\t\t\t0";
const char kTemplate[] = "1\tFind <0>\t0,5\t0,3\t0\t0\t12,3\t1\t-1\t0\t\t\t-1\t0\t-1\t0\t\t\t-1\t-1\t0\t0\t"
                         "\t\t0\t\t\t2\t0\t\t\t\t\t\t\t\t\t\t0";

template <class T>
game::ByteArray Write(T& record) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  record.Serialize(os);
  return os->ToByteArray();
}

std::shared_ptr<orvel::ByteArrayInputStream> In(const game::ByteArray& bytes) {
  return std::make_shared<orvel::ByteArrayInputStream>(bytes);
}

void Line(const orvel::String& line) {
  try {
    game::QuestData record(line);
    record.NewGame();
    record.GetName();
    record.GetExplain();
    const game::ByteArray state = Write<game::BaseData>(record);
    game::QuestData copy;
    copy.Deserialize(In(state));
    if (!SequenceEqual(Write<game::BaseData>(copy), state)) std::abort();
  } catch (const sys::Exception&) {
    // damaged lines
  }
}

void State(const game::ByteArray& bytes) {
  game::QuestData record;
  try {
    record.Deserialize(In(bytes));
  } catch (const sys::Exception&) {
    return;
  }
  const game::ByteArray written = Write<game::BaseData>(record);
  game::QuestData copy;
  copy.Deserialize(In(written));
  if (!SequenceEqual(Write<game::BaseData>(copy), written)) std::abort();
}

void Saved(const game::ByteArray& bytes) {
  game::AppData& app = game::AppData::GetInstance();
  if (app.questData_.Length() != 2) {
    app.questData_ = sys::Array<std::shared_ptr<game::QuestData>>{
        std::make_shared<game::QuestData>(orvel::String::FromUtf8(kRescue)),
        std::make_shared<game::QuestData>(orvel::String::FromUtf8(kTemplate))};
  }
  game::Quest quest;
  try {
    quest.Deserialize(In(bytes));
  } catch (const sys::Exception&) {
    return;
  }
  const game::ByteArray written = Write(quest);
  game::Quest copy;
  copy.Deserialize(In(written));
  if (!SequenceEqual(Write(copy), written)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto rest = std::span<const uint8_t>(data + 1, size - 1);
  if (data[0] == 0) {
    Line(orvel::String::FromUtf8(std::string(rest.begin(), rest.end())));
  } else if (data[0] == 1) {
    State(game::ByteArray::From(rest));
  } else {
    Saved(game::ByteArray::From(rest));
  }
  return 0;
}
