#include "framework/platform/util/Dialog.h"

#include "framework/app/IApplication.h"

namespace orvel::native::util {

StringArray Dialog::ShowOmbraDialog(const std::vector<String>& args) { return ShowOmbraDialog(OnClosed(), args); }

StringArray Dialog::ShowOmbraDialog(const OnClosed& /*onClosed*/, const std::vector<String>& /*args*/) {
  StringArray answer;
  // The editor's game-view window cannot be found in this build, so no
  // program is started and none is answered, as the editor does without it.
  IApplication::RunOnUiThread([&] { answer = StringArray(); }, true);
  return answer;
}

}  // namespace orvel::native::util
