// The coin log: the daily medal totals reported to the studio's service.

#include <algorithm>
#include <memory>

#include "framework/app/ActionReplay.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {
constexpr int64_t kChunk = 1000000000;
constexpr int64_t kEntryMax = 999999999;
// Tokyo keeps UTC+9 all year, so its calendar day is a fixed shift of UTC.
constexpr int64_t kTokyoOffsetMs = 9LL * 3600 * 1000;
constexpr int64_t kDayMs = 24LL * 3600 * 1000;

int64_t TokyoDay(int64_t timeMs) {
  const int64_t t = timeMs + kTokyoOffsetMs;
  return t >= 0 ? t / kDayMs : -((-t + kDayMs - 1) / kDayMs);
}
}  // namespace

std::vector<OrvelBase::CoinLogEntry> OrvelBase::MakeCoinLog(const std::vector<std::pair<int64_t, int64_t>>& log) {
  std::vector<CoinLogEntry> entries;
  const int64_t last = LastCoinTime();
  for (const auto& [time, change] : log) {
    if (change == 0 || time <= last) continue;
    int64_t c = change;
    while (true) {
      const int64_t d = std::clamp(c, -kChunk, kChunk);
      const int64_t gained = d > 0 ? d : 0;
      const int64_t spent = d < 0 ? -d : 0;
      CoinLogEntry* previous = entries.empty() ? nullptr : &entries.back();
      if (previous != nullptr && TokyoDay(previous->time) == TokyoDay(time) && previous->gained + gained <= kEntryMax &&
          previous->spent + spent <= kEntryMax) {
        previous->gained += static_cast<int32_t>(gained);
        previous->spent += static_cast<int32_t>(spent);
      } else {
        entries.push_back({time, static_cast<int32_t>(gained), static_cast<int32_t>(spent)});
      }
      if (c == d) break;
      c -= d;
    }
  }
  return entries;
}

ByteArray OrvelBase::WriteCoinLog(const std::vector<CoinLogEntry>& entries) {
  const auto out = std::make_shared<ByteArrayOutputStream>();
  for (const CoinLogEntry& e : entries) {
    StreamUtil::WriteInt(out, static_cast<int32_t>(e.time / 1000));
    StreamUtil::WriteInt(out, e.gained);
    StreamUtil::WriteInt(out, e.spent);
  }
  return out->ToByteArray();
}

void OrvelBase::SendCoinLog(const std::vector<std::pair<int64_t, int64_t>>& log, bool async) {
  if (log.empty()) return;
  int64_t newest = log.front().first;
  for (const auto& pair : log) newest = std::max(newest, pair.first);
  const std::vector<CoinLogEntry> entries = MakeCoinLog(log);
  if (entries.empty()) return;
  if (ConnectCoinLog(WriteCoinLog(entries), async)) SetLastCoinTime(std::max(newest, LastCoinTime()));
}

bool OrvelBase::ConnectCoinLog(const ByteArray& send, bool async) {
  // Nothing sent is nothing reported: the changes wait for a save online.
  if (OfflineMode()) return false;
  const String userId = GetUserId();
  if (String::IsNullOrEmpty(userId)) return false;
  const bool develop = Config::DEBUG.load() || ActionReplay::Mode.load() != ActionReplay::MODE_OFF;
  const String base = develop ? GetCommonServer() : COINLOG_SERVER.Get();
  const JLocalePtr locale = JLocale::GetDefault();
  const String cgi = base + u"com/cgi/coin.php" + MakeQuery(u"userid", userId) +
                     MakeQuery(u"pkg", OrvelPlugin::GetPackageName()) + MakeQuery(u"c", locale ? locale->GetCountry() : String(u""));
  if (async) {
    ConnectAsync(cgi, send, -1, -1);
  } else {
    Connect(cgi, send);
  }
  return true;
}

}  // namespace orvel
