/*
 * Decides whether a form is a main window by negating Config::FRAMEWORK.
 */
#include "framework/app/Config.h"
#include "framework/forms/FormBase.h"

namespace orvel {

bool FormBase::CheckMainWindow() const { return !Config::FRAMEWORK.load(); }

}  // namespace orvel
