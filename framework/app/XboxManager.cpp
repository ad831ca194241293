/*
 * Raises the stop flag on quit unless running in the editor.
 */
#include "framework/app/XboxManager.h"

#include "framework/app/Config.h"

namespace orvel {

void XboxManager::Finish() {
  if (!Config::OMBRA_EDITOR.load()) stopExecution_.store(true);
}

}  // namespace orvel
