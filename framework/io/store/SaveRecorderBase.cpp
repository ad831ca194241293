/*
 * Keeps the most recently built recorder in one atomic pointer that constructor, destructor and
 * getter share without a lock.
 */
#include "framework/io/store/SaveRecorderBase.h"

#include <atomic>

namespace orvel {

namespace {
std::atomic<SaveRecorderBase*> g_objectInstance{nullptr};
}

SaveRecorderBase::SaveRecorderBase() { g_objectInstance.store(this); }

SaveRecorderBase::~SaveRecorderBase() {
  SaveRecorderBase* self = this;
  // Clears the pointer only while it still names this recorder, so destroying an older one leaves
  // a newer one registered.
  g_objectInstance.compare_exchange_strong(self, nullptr);
}

SaveRecorderBase* SaveRecorderBase::GetInstance() { return g_objectInstance.load(); }

}  // namespace orvel
