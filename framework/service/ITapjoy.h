#pragma once
// The offer wall as the service client sees it: the client asks it to move
// the advertising SDK's currency into the local balance when a game starts
// or is loaded.

namespace orvel {

class ITapjoy {
 public:
  virtual ~ITapjoy() = default;
  // Asks the SDK for the player's currency balance; its answer moves into
  // the local balance.
  virtual void CallBalance() = 0;
};

}  // namespace orvel
