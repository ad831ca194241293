// Lines of the aircraft, pilot and item tables and the saved state of their
// records. The first byte picks the table; the text up to the first line
// break is the table line, the bytes after it a state record. Properties: a
// bad line or a damaged state gives the system's errors only, never an
// over-read, a crash or a huge allocation; a record's state reads back into
// a fresh record of the same line and writes the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"

namespace {

void World() {
  game::AppData& app = game::AppData::GetInstance();
  if (app.save_) return;
  app.sysSave_.reset();
  app.save_ = game::AppData::NewGameSave();
  app.save_->ints[game::AppData::SAVEI_SAVEDATA_VERSION] = 16;
}

orvel::ByteArray State(game::BaseData& record) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  record.Serialize(os);
  return os->ToByteArray();
}

void Read(game::BaseData& record, const orvel::ByteArray& bytes) {
  record.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
}

bool Same(const orvel::ByteArray& a, const orvel::ByteArray& b) {
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The state of a record written and read back into a fresh record of the
// same line must write the same bytes; the system's refusal to write a
// state is no finding.
void RoundTrip(game::BaseData& record, const std::function<std::shared_ptr<game::BaseData>()>& fresh) {
  orvel::ByteArray bytes;
  try {
    bytes = State(record);
  } catch (const sys::Exception&) {
    return;
  }
  const auto copy = fresh();
  Read(*copy, bytes);
  if (!Same(State(*copy), bytes)) std::abort();
}

void Check(const std::function<std::shared_ptr<game::BaseData>()>& make, const orvel::ByteArray& state) {
  std::shared_ptr<game::BaseData> record;
  try {
    record = make();
  } catch (const sys::Exception&) {
    return;  // bad lines
  }
  RoundTrip(*record, make);
  const auto damaged = make();
  try {
    Read(*damaged, state);
  } catch (const sys::Exception&) {
    return;  // damaged states
  }
  RoundTrip(*damaged, make);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  World();
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t cut = rest.find('\n');
  const orvel::String line = orvel::String::FromUtf8(rest.substr(0, cut));
  const std::string stateText = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
  const auto state = orvel::ByteArray::From(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(stateText.data()), stateText.size()));
  switch (data[0] % 3) {
    case 0:
      Check([&line] { return std::make_shared<game::AirplaneData>(line); }, state);
      break;
    case 1:
      Check([&line] { return std::make_shared<game::Character>(3, line); }, state);
      break;
    default:
      Check([&line] { return std::make_shared<game::ItemData>(line); }, state);
      break;
  }
  return 0;
}
