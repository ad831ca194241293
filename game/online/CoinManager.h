#pragma once
// The medal wallet: sets of medals, set 0 earned in play, each further set
// one pack that may expire. The balance counts every set not expired.

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

struct CoinSet {
  CoinSet() = default;
  CoinSet(int32_t itemId, int32_t num) : ItemId(itemId), Num(num) {}

  int32_t ItemId = -1;
  int32_t Num = 0;
  bool Expiration = false;
};

class CoinManager {
 public:
  virtual ~CoinManager() = default;

  // The sum of the sets that have not expired.
  int32_t GetCoin() const;
  std::vector<CoinSet>& GetCoinList() { return conList_; }

 protected:
  CoinManager() = default;

  std::vector<CoinSet> conList_;
};

// The game's wallet.
class MyCoin : public CoinManager {
 public:
  static MyCoin& GetInstance();
  // Forgets the wallet (tests only).
  static void ResetForTest();

 private:
  MyCoin() = default;
  static std::unique_ptr<MyCoin>& slot();
};

}  // namespace game
