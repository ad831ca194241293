// Speed of the coin-log report that begins every game save
// (OrvelService::OnSaveGameBegin) over a medal wallet whose change log holds
// 1,000 and 10,000 entries: the log's changes paired with their times, the
// daily totals made and written (offline, so nothing leaves the machine).
// 1,000 is what the wallet keeps once its entries are reported; 10,000 is a
// wallet that has played long offline, where nothing counts as reported.
// The entries are ten minutes apart, so a Tokyo day merges 144 of them.
//
// The peer is the wallet's own record at the same size (CoinManager::
// WriteGame), which the same save writes: the report should cost no more
// than storing the log it reads.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/sys/Clock.h"
#include "framework/service/OrvelBase.h"
#include "game/online/CoinManager.h"
#include "game/online/OrvelService.h"

namespace {

using game::MyCoin;

constexpr int64_t kStart = 1772290800000;  // 2026-03-01 00:00 in Tokyo
constexpr int32_t kStepMillis = 10 * 60 * 1000;

// The hub offline over a wallet of n log entries, alternately earned and
// spent, each with its time.
MyCoin& WalletOf(int32_t n) {
  static std::shared_ptr<sys::VirtualClock> clock = [] {
    auto c = std::make_shared<sys::VirtualClock>(kStart);
    sys::Clock::Install(c);
    orvel::OrvelBase::SetOfflineMode(true);
    return c;
  }();
  game::OrvelService::GetInstance();
  MyCoin& wallet = MyCoin::GetInstance();
  if (static_cast<int32_t>(wallet.GetLog().size()) == n) return wallet;
  wallet.NewGame(0);
  wallet.COIN_MAX = -1;
  clock->Set(kStart);
  for (int32_t i = 0; i < n; ++i) {
    clock->Set(kStart + int64_t{i} * kStepMillis);
    if (i % 3 == 2) {
      wallet.UseCoin(2, MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
    } else {
      wallet.AddCoin(5, MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
    }
  }
  return wallet;
}

// A wallet short of its entries would time a smaller report.
bool Filled(benchmark::State& state, const MyCoin& wallet) {
  if (static_cast<int64_t>(wallet.GetLog().size()) == state.range(0)) return true;
  state.SkipWithError("the wallet does not hold the log entries asked for");
  return false;
}

void BM_OnSaveGameBegin(benchmark::State& state) {
  MyCoin& wallet = WalletOf(static_cast<int32_t>(state.range(0)));
  if (!Filled(state, wallet)) return;
  game::OrvelService& hub = game::OrvelService::GetInstance();
  for (auto _ : state) {
    // Every save finds the whole log unreported.
    orvel::OrvelBase::SetLastCoinTime(0);
    hub.OnSaveGameBegin();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OnSaveGameBegin)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_OnSaveGameBegin_PeerWalletRecord(benchmark::State& state) {
  MyCoin& wallet = WalletOf(static_cast<int32_t>(state.range(0)));
  if (!Filled(state, wallet)) return;
  int64_t bytes = 0;
  for (auto _ : state) {
    const orvel::ByteArray record = wallet.WriteGame();
    bytes = record.Length();
    benchmark::DoNotOptimize(record);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["record_bytes"] = benchmark::Counter(static_cast<double>(bytes));
}
BENCHMARK(BM_OnSaveGameBegin_PeerWalletRecord)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
