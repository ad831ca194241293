#pragma once
// The studio's companion club app as the online client sees it: its names,
// its guide page and the closing of its screen once it has answered. The
// names are settings whose defaults are the club's own; the plug-in builds
// the club's intent and its installed check from them. The guide page lies
// under the portal's Android page (Config::PORTAL_ANDROID_PAGE), in Japanese
// or English by the current language.

#include "framework/app/Config.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class OrvelClub {
 public:
  OrvelClub() = delete;

  static inline ConfigText APP_NAME{u"オルベルクラブ"};
  static inline ConfigText PACKAGE_NAME{u"net.quenvale.android.orvelclub"};
  // PACKAGE_NAME + ".Main".
  static String CLASS_NAME();
  // PACKAGE_NAME + ".LobiMain": the activity of the chat and ranking pages.
  static String LOBI_CLASS_NAME();
  // PORTAL_ANDROID_PAGE + "orvelclub/guide.html" while the current language
  // is Japanese, else + "orvelclub/guide_en.html".
  static String SITE_URL();

  // Closes the club app's screen through the plug-in; true when the plug-in
  // reports it closed (always inside the editor, never off the device).
  static bool FinishActivity();
};

}  // namespace orvel
