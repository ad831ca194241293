#pragma once
// A paused script run: the script, the row it resumes at, the base-screen
// frames still to wait (counting only from game hour hour_ when it is not
// -1), the talking character at the pause and the run's arguments.
// delayId_ is the script's stable number (AppData::GetDelayId), -1 when no
// record holds the script.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace game {

using orvel::String;

class DelayEvent {
 public:
  // Nothing yet: for reading.
  DelayEvent() = default;
  // Numbers the script and keeps a copy of argi.
  DelayEvent(const sys::Array<sys::Array<int32_t>>& script, int32_t line, int32_t wait, int32_t hour, int32_t chara,
             const String& args, const sys::Array<int32_t>& argi);

  // An inline script of more than 127 rows or a row of more than 127 ints
  // does not fit its byte counts: writing fails before anything is written.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  // Negative counts, or more than the stream holds, are damage
  // (IllegalFileException).
  void Deserialize(const orvel::InputStreamPtr& stream);

  int32_t delayId_ = -1;
  int32_t line_ = 0;
  int32_t wait_ = 0;
  int32_t hour_ = -1;
  int32_t chara_ = -1;
  sys::Array<sys::Array<int32_t>> script_;
  String args_;
  sys::Array<int32_t> argi_;

 private:
  static constexpr int32_t INLINE_MAX = 127;
};

using DelayEventPtr = std::shared_ptr<DelayEvent>;

}  // namespace game
