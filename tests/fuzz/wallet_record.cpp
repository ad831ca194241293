// Reads arbitrary bytes as the medal wallet's record of the game save.
// Properties: damage gives the system's errors only and leaves the wallet as
// it was; a record that reads is written no longer than its texts allow
// (an invalid UTF-8 byte may become three), and what is written reads back
// to the same bytes; a wallet of sets none of which is negative spends in
// full exactly when its balance covers the spend, and never below zero.
//
// Input: the first byte is the spend tried on what was read; the rest is the
// record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "game/online/CoinManager.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

bool Same(const orvel::ByteArray& a, const orvel::ByteArray& b) {
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 20)) return 0;
  // One day for every input, so that expiry reads the same twice.
  static const bool setUp = [] {
    sys::Clock::Install(std::make_shared<sys::VirtualClock>(1772290800000));
    orvel::Config::DEBUG = false;
    return true;
  }();
  (void)setUp;
  const int32_t spend = data[0];
  orvel::ByteArray bytes(static_cast<int32_t>(size - 1));
  for (size_t i = 1; i < size; ++i) bytes[static_cast<int32_t>(i - 1)] = data[i];

  game::MyCoin::ResetForTest();
  game::MyCoin& wallet = game::MyCoin::GetInstance();
  wallet.NewGame(0);
  const orvel::ByteArray before = wallet.WriteGame();
  try {
    wallet.LoadGame(bytes);
  } catch (const std::exception&) {
    fuzz::Check(Same(wallet.WriteGame(), before));
    return 0;
  }
  const orvel::ByteArray written = wallet.WriteGame();
  fuzz::Check(written.Length() <= 3 * bytes.Length() + 16);
  game::MyCoin::ResetForTest();
  game::MyCoin& again = game::MyCoin::GetInstance();
  again.LoadGame(written);
  fuzz::Check(Same(again.WriteGame(), written));

  int64_t usable = 0;
  bool plain = true;
  for (const game::CoinSet& set : again.GetCoinList()) {
    if (set.Num < 0) plain = false;
    if (!set.Expiration) usable += set.Num;
  }
  if (plain && usable <= INT32_MAX) {
    const bool all = again.UseCoin(spend, -1, sys::Array<int32_t>());
    fuzz::Check(all == (usable >= spend));
    fuzz::Check(again.GetCoin() == (all ? usable - spend : 0));
  }
  game::MyCoin::ResetForTest();
  return 0;
}
