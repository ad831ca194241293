/*
 * Turns the segments of a page view into one path and passes it to the framework's tracker as a
 * one-element array.
 */
#include "game/core/AnalyticsTracker.h"

#include "framework/service/AnalyticsTracker.h"

namespace game {

void AnalyticsTracker::TrackPageView(bool packageName, const orvel::StringArray& p) {
  TrackPageViewId(packageName, PROPERTY_ID.Get(), p);
}

void AnalyticsTracker::TrackPageViewId(bool packageName, const orvel::String& id, const orvel::StringArray& p) {
  std::u16string path;
  for (int32_t i = 0; !p.IsNull() && i < p.Length(); ++i) {
    if (i > 0) path += u'/';
    // A null segment still keeps its slash: a, null, b gives a//b.
    if (!p[i].IsNull()) path.append(p[i].View());
  }
  orvel::analytics::AnalyticsTracker::TrackPageView(packageName, id, orvel::StringArray{orvel::String(path)});
}

}  // namespace game
