#pragma once
// The stand-in for the plug-in's dialogs while the game runs inside the
// engine's editor: there it would start the editor's external dialog
// program beside the game-view window. This build has no editor windows to
// place it by, so in the editor, as outside it, nothing is started and the
// answer is none; on the device the plug-in's own dialogs are used instead.

#include <functional>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel::native::util {

class Dialog {
 public:
  Dialog() = delete;

  // Called with none when the external dialog program exits.
  using OnClosed = std::function<void(const StringArray& results)>;

  // `args`: a kind word ("dialog", "ime", "lang", "web") and the values to
  // show. Runs on the UI thread while the caller waits.
  static StringArray ShowOmbraDialog(const std::vector<String>& args);
  static StringArray ShowOmbraDialog(const OnClosed& onClosed, const std::vector<String>& args);
};

}  // namespace orvel::native::util
