#include "framework/service/OrvelClub.h"

#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"

namespace orvel {

String OrvelClub::CLASS_NAME() { return PACKAGE_NAME + u".Main"; }

String OrvelClub::LOBI_CLASS_NAME() { return PACKAGE_NAME + u".LobiMain"; }

String OrvelClub::SITE_URL() {
  return Config::PORTAL_ANDROID_PAGE + (Language::Japanese() ? u"orvelclub/guide.html" : u"orvelclub/guide_en.html");
}

bool OrvelClub::FinishActivity() { return OrvelPlugin::CloseOrvelClub(); }

}  // namespace orvel
