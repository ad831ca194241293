/*
 * Numbers identifiers from one shared counter, makes and names the five event identifiers at
 * start-up, and passes events on to the current application's common control. The key-and-value
 * form of DoEvent builds a map and ends in the map form, which drops the event when there is no
 * application or control.
 */
#include "framework/app/CommonControl.h"

#include "framework/app/IApplication.h"

namespace orvel {

// A static inside the function exists from its first use, so the constants below can draw on it
// during start-up.
std::atomic<int32_t>& CommonControl::makeId() {
  static std::atomic<int32_t> last{0};
  return last;
}

Id CommonControl::RegistId() { return Id(++makeId(), TYPE_NAME); }

// Defined in this order in one file, so they are made in this order.
const Id CommonControl::EVT_HIDDEN = CommonControl::RegistId();
const Id CommonControl::EVT_SLEEP = CommonControl::RegistId();
const Id CommonControl::EVT_BROWSER = CommonControl::RegistId();
const Id CommonControl::EVT_EXIT = CommonControl::RegistId();
const Id CommonControl::EVT_RESUME = CommonControl::RegistId();

namespace {
// Must stay below the constants, which have to be made before they are named.
const bool g_named = [] {
  Id::RegistName(CommonControl::EVT_HIDDEN, u"EVT_HIDDEN");
  Id::RegistName(CommonControl::EVT_SLEEP, u"EVT_SLEEP");
  Id::RegistName(CommonControl::EVT_BROWSER, u"EVT_BROWSER");
  Id::RegistName(CommonControl::EVT_EXIT, u"EVT_EXIT");
  Id::RegistName(CommonControl::EVT_RESUME, u"EVT_RESUME");
  return true;
}();
}  // namespace

void CommonControl::DoEvent(const Id& evtId, int32_t value, const Params& param) {
  IApplication* app = IApplication::GetCurrentApp();
  if (!app) return;
  if (auto control = app->GetCommonControl()) control->OnEvent(evtId, value, param);
}

void CommonControl::DoEvent(const Id& evtId, int32_t value, const String& key1, sys::ObjectPtr value1,
                            const String& key2, sys::ObjectPtr value2, const String& key3,
                            sys::ObjectPtr value3) {
  Params param;
  // If two keys are equal, the later value replaces the earlier one.
  if (!key1.IsNull()) param[key1] = std::move(value1);
  if (!key2.IsNull()) param[key2] = std::move(value2);
  if (!key3.IsNull()) param[key3] = std::move(value3);
  DoEvent(evtId, value, param);
}

}  // namespace orvel
