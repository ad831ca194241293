#pragma once
// The studio's companion club app as the online client sees it: closing
// its screen once it has answered. Its names and guide page stand with the
// plug-in (OrvelPlugin::CLUB_PACKAGE, CLUB_SITE_URL).

namespace orvel {

class OrvelClub {
 public:
  // Closes the club app's screen through the plug-in; true when the plug-in
  // reports it closed (always inside the editor, never off the device).
  static bool FinishActivity();
};

}  // namespace orvel
