#pragma once
// The game's notification manager: it schedules no local notifications of
// its own and does nothing more with delivered values. Push is enabled,
// once, in the constructor, when the offer-wall SDK's settings carry an
// Android push key that is not blank; the off-device SDK has no settings,
// so push stays off there.

#include <memory>

#include "framework/service/NotifyManager.h"

namespace game {

class MyNotify : public orvel::NotifyManager {
 public:
  static MyNotify& GetInstance();
  // Tests only: forgets the manager; the game's hub, bound to it, is made
  // again.
  static void ResetForTest();

  // Reads the push key of the installed offer-wall SDK's settings.
  MyNotify();

  void OnNotify() override {}
  void OnReceiveValue() override {}

 private:
  static std::unique_ptr<MyNotify>& slot();
};

}  // namespace game
