// Talk records: the input as UTF-8 is the talk table, one record a line,
// each made into a talk window with placeholder arguments. Properties: a
// record gives a window or one of the system's errors; a window speaks
// as a real speaker (never -1), speaks as a creature whenever its speaker
// is one and the record asked for a person or a fighter, has the record's
// fields from the fifth on as its pages and shows its first page.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "framework/graphics/TextLayout.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"

namespace {

// A table bounded to what one input can mean.
constexpr int32_t kMaxRecords = 16;

void Check(const game::SubForm& talk, const orvel::String& filled) {
  const auto fields = orvel::StringUtil::Split(filled, u"\t", false, false, false);
  if (talk.humanCharaIndex_ == -1) std::abort();
  if (talk.textAry_.Length() != fields.Length() - 4) std::abort();
  for (int32_t i = 0; i < talk.textAry_.Length(); ++i) {
    if (talk.textAry_[i] != fields[4 + i]) std::abort();
  }
  if (talk.textIdx_ != 0 || !talk.textLay_) std::abort();
  if (talk.humanCharaIndex_ >= 10000 &&
      (talk.talkType_ == game::SubForm::TALKTYPE_HUMAN || talk.talkType_ == game::SubForm::TALKTYPE_FIGHTER)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = game::AppData::GetInstance();
  static const bool ready = (app.save_ = game::AppData::NewGameSave(), true);
  static_cast<void>(ready);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto lines = orvel::StringUtil::Split(orvel::String::FromUtf8(text), u"\n", false, false, false);
  if (lines.Length() > kMaxRecords) return 0;
  app.talks_ = lines;
  const orvel::String arg(u"7\tpage");
  for (int32_t i = 0; i < lines.Length(); ++i) {
    std::shared_ptr<game::SubForm> talk;
    try {
      talk = game::SubForm::MakeTalkForm(i, arg);
    } catch (const std::exception&) {
      continue;  // the system's error for a record it cannot read
    }
    Check(*talk, app.Replace(lines[i], arg));
  }
  return 0;
}
