#include "game/model/ArenaLog.h"

#include <algorithm>
#include <vector>

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/ClockTime.h"

namespace game {

int64_t ArenaLog::GetRevangeRemainTime() const {
  if (decision_) return 0;
  const int64_t end = timestamp_ + REVANGE_HOUR * 3600000;
  return std::max<int64_t>(end - orvel::ClockTime::GetTime(), 0);
}

namespace {
int32_t NumberOr0(const orvel::String& s) {
  try {
    return orvel::JInteger::ParseInt(s);
  } catch (const std::exception&) {
    return 0;
  }
}
}  // namespace

void ArenaLog::UnpackInfo() {
  teamName_ = orvel::String(u"");
  teamRank_ = score_ = 0;
  members_ = sys::Array<orvel::String>(0);
  if (vsInfo_.IsNull()) return;
  const std::u16string text(vsInfo_.View());
  std::vector<std::u16string> parts;
  for (size_t from = 0;;) {
    const size_t bar = text.find(u'|', from);
    parts.push_back(text.substr(from, bar == std::u16string::npos ? std::u16string::npos : bar - from));
    if (bar == std::u16string::npos) break;
    from = bar + 1;
  }
  const std::u16string& head = parts.front();
  const size_t c2 = head.rfind(u',');
  const size_t c1 = c2 == std::u16string::npos || c2 == 0 ? std::u16string::npos : head.rfind(u',', c2 - 1);
  if (c1 == std::u16string::npos) {
    teamName_ = orvel::String(head);
  } else {
    teamName_ = orvel::String(head.substr(0, c1));
    teamRank_ = NumberOr0(orvel::String(head.substr(c1 + 1, c2 - c1 - 1)));
    score_ = std::clamp(NumberOr0(orvel::String(head.substr(c2 + 1))), 0, 5000);
  }
  members_ = sys::Array<orvel::String>(static_cast<int32_t>(parts.size() - 1));
  for (size_t i = 1; i < parts.size(); ++i) members_[static_cast<int32_t>(i - 1)] = orvel::String(parts[i]);
}

}  // namespace game
