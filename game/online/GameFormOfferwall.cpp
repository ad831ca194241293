// The base screen's calls into the offer wall's screens, which stand in
// the online layer above it.

#include "game/base/GameForm.h"
#include "game/online/TapjoyForm.h"

namespace game {

bool GameForm::AcquireOfferwallBalance() { return TapjoyForm::AcquireBalance(); }

void GameForm::ShowFreeMovieScreen() { TapjoyForm::ShowFreeMovie(); }

void GameForm::ShowCurrencySaleNotice(const String& value) { TapjoyForm::ShowCurrencySale(value); }

}  // namespace game
