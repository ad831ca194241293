#pragma once
// The game's notification manager: it schedules no local notifications of
// its own and does nothing more with delivered values. Push is enabled only
// when the offer-wall SDK's settings carry an Android push key; that SDK is
// not on this machine, so push stays off here.

#include <memory>

#include "framework/service/NotifyManager.h"

namespace game {

class MyNotify : public orvel::NotifyManager {
 public:
  static MyNotify& GetInstance();
  // Tests only: forgets the manager; the game's hub, bound to it, is made
  // again.
  static void ResetForTest();

  // `pushKey`: the offer-wall SDK's Android push key (null: no SDK
  // settings); push is enabled when it is not empty after trimming.
  explicit MyNotify(const orvel::String& pushKey);

  void OnNotify() override {}
  void OnReceiveValue() override {}

 private:
  static std::unique_ptr<MyNotify>& slot();
};

}  // namespace game
