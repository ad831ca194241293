#pragma once
// An application-level event carried from the application component and the
// canvas to the form stack (FormManagerBase::ProcessEvent).

#include <cstdint>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

enum class AppEventType : int32_t { Hidden = 0, Sleep = 1, Browser = 2, Exit = 3, Resume = 4 };

struct AppEvent {
  AppEvent(AppEventType type, std::vector<sys::ObjectPtr> args) : Type(type), Args(std::move(args)) {}
  AppEventType Type;
  std::vector<sys::ObjectPtr> Args;  // empty when the event has none
};

}  // namespace orvel
