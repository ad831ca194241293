// The application's updated event.

#include <algorithm>
#include <mutex>
#include <vector>

#include "framework/app/IApplication.h"

namespace orvel {

namespace {
struct UpdatedHandlers {
  std::mutex mutex;
  std::vector<IApplication::UpdatedHandler> list;
};
UpdatedHandlers& Handlers() {
  static UpdatedHandlers h;
  return h;
}
}  // namespace

void IApplication::AddUpdatedEvent(UpdatedHandler handler) {
  if (handler == nullptr) return;
  std::lock_guard lock(Handlers().mutex);
  auto& list = Handlers().list;
  if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
}

void IApplication::RemoveUpdatedEvent(UpdatedHandler handler) {
  std::lock_guard lock(Handlers().mutex);
  std::erase(Handlers().list, handler);
}

void IApplication::RaiseUpdatedEvent() {
  std::vector<UpdatedHandler> list;
  {
    // Handlers run outside the lock, so one may add or remove handlers.
    std::lock_guard lock(Handlers().mutex);
    list = Handlers().list;
  }
  for (UpdatedHandler h : list) h();
}

}  // namespace orvel
