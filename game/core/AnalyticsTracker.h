#pragma once
// The game's page-view tracker. This build sends no page views: the
// application still tells it when it goes to the background, where a
// tracker would hand over its queued hits.

namespace game {

class AnalyticsTracker {
 public:
  AnalyticsTracker() = delete;

  // Called when the application is suspended; nothing is queued to send.
  static void DispatchPageView() {}
};

}  // namespace game
