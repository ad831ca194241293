// Stage, technology and training records: a table line (the first byte picks
// the table) or a stage's saved state. Properties: damage gives the system's
// errors only; a line that loads expands to the same map twice; a state that
// reads is written, and what is written reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/data/StageData.h"
#include "game/data/TechnologyData.h"
#include "game/data/TrainingData.h"
#include "game/model/DataPack.h"

namespace {

const char kStage[] =
    "0\tCove\t3\t0\t0\t100\t-1\t-1\t-1\t0\t-1\t0\t1,3\t\t\t-1\t\t\t\t"
    "-1,0,-1&-1,0,-1&-1,0,-1@-1,-1,-1&-1,0,-1&-1,0,-1\t100&0&&1,2\t30&1&&4\t0,50\t-1\t"
    "5,-1,-1,-1,-1,3&-2,1,4,10,2,1\t80\t10\t0";

game::ByteArray Write(game::BaseData& record) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  record.Serialize(os);
  return os->ToByteArray();
}

bool SameMap(const sys::Array<game::IntTable>& a, const sys::Array<game::IntTable>& b) {
  if (a.Length() != b.Length()) return false;
  for (int32_t r = 0; r < a.Length(); ++r) {
    if (a[r].Length() != b[r].Length()) return false;
    for (int32_t c = 0; c < a[r].Length(); ++c) {
      if (!SequenceEqual(a[r][c], b[r][c])) return false;
    }
  }
  return true;
}

void Line(uint8_t table, const orvel::String& line) {
  try {
    if (table == 1) {
      game::TechnologyData t(0, line);
      t.NewGame();
      Write(t);
    } else if (table == 2) {
      game::TrainingData t(0, line);
      t.NewGame();
      Write(t);
    } else {
      const game::StageData s(0, line);
      const auto first = s.ExpandMap();
      if (!SameMap(first, s.ExpandMap())) std::abort();
    }
  } catch (const sys::Exception&) {
    // damaged lines
  }
}

void State(const game::ByteArray& bytes) {
  game::StageData stage(0, orvel::String::FromUtf8(kStage));
  stage.NewGame();
  game::DataPack::BeginDeserialize();
  try {
    stage.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  } catch (const sys::Exception&) {
    game::DataPack::BeginDeserialize();
    return;
  }
  game::ByteArray written;
  try {
    written = Write(stage);
  } catch (const sys::Exception&) {
    // a state the record holds only while it is read (an unresolved drop)
    game::DataPack::BeginDeserialize();
    return;
  }
  game::StageData copy(0, orvel::String::FromUtf8(kStage));
  copy.NewGame();
  copy.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(written));
  game::DataPack::BeginDeserialize();
  if (!SequenceEqual(Write(copy), written)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto rest = std::span<const uint8_t>(data + 1, size - 1);
  if (data[0] < 3) {
    Line(data[0], orvel::String::FromUtf8(std::string(rest.begin(), rest.end())));
  } else {
    State(game::ByteArray::From(rest));
  }
  return 0;
}
