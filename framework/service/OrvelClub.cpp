#include "framework/service/OrvelClub.h"

#include "framework/platform/OrvelPlugin.h"

namespace orvel {

bool OrvelClub::FinishActivity() { return OrvelPlugin::CloseOrvelClub(); }

}  // namespace orvel
