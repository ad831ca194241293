#pragma once
// The game's page-view tracker: its page views go to the framework's
// tracker under the deployment's property id. The application still tells
// it when it goes to the background, where a tracker would hand over its
// queued hits; nothing is queued in this build.

#include "framework/app/Config.h"
#include "framework/runtime/lang/Base.h"

namespace game {

class AnalyticsTracker {
 public:
  AnalyticsTracker() = delete;

  // The analytics property of the deployment (a setting; empty unless the
  // deployment names one).
  static inline orvel::ConfigText PROPERTY_ID{u""};

  // A page view under PROPERTY_ID.
  static void TrackPageView(bool packageName, const orvel::StringArray& p);
  // The segments of p joined with "/" into one page path, handed with the
  // id to the framework's tracker.
  static void TrackPageViewId(bool packageName, const orvel::String& id, const orvel::StringArray& p);

  // Called when the application is suspended; nothing is queued to send.
  static void DispatchPageView() {}
};

}  // namespace game
