#pragma once
// Sharing a text, a link and an optional image through Android's share
// chooser (OrvelPlugin::ShowShareChooser), for screens. Texts are translated
// and "<br>" becomes a line feed; a share with an image waits until the
// image file exists.
//
// A share with an image is a routine hosted by a ShareBehaviour named
// "SNSShare", stepped at the end of every frame (the application's Updated
// event, raised once per frame update): at the first frame end it looks for
// the file, then at every frame end until it is there, and one frame end
// later it opens the chooser and ends. It has no time limit: an image that
// never appears keeps it waiting. Share, ShareText and ShareScreenshot2 run
// on the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel::util {

class SNSShareUtil {
 public:
  SNSShareUtil() = delete;

  using OnCaptureCompleted = std::function<void()>;

  // The host of one share routine; it ends (IsDestroyed) once the chooser
  // has been opened.
  class ShareBehaviour {
   public:
    enum class Steps : int32_t { Start, WaitImage, Ready };
    static constexpr const char16_t* NAME = u"SNSShare";

    ShareBehaviour(String text, String url, String imagePath)
        : text_(std::move(text)), url_(std::move(url)), imagePath_(std::move(imagePath)) {}
    // One frame end of the routine.
    void OnFrameEnd();
    String Name() const { return String(NAME); }
    Steps Step() const { return step_; }
    bool IsDestroyed() const { return destroyed_; }
    const String& ImagePath() const { return imagePath_; }

   private:
    String text_;
    String url_;
    String imagePath_;
    Steps step_ = Steps::Start;
    bool destroyed_ = false;
  };

  // A text and a link, no image.
  static void ShareText(const String& text, const String& url);
  // A text, a link and an optional image file (none: the chooser opens at
  // once).
  static void Share(const String& text, const String& url, const String& imagePath);
  // The discontinued screenshot share: logs that it is not available and
  // calls `method` back on the UI thread 2000 ms later; nothing is shared.
  static void ShareScreenshot(const String& text, const String& url, OnCaptureCompleted method);
  // Captures the current touch surface full screen and shares the first
  // saved picture with the text and link; `method` runs when the capture
  // completes.
  static void ShareScreenshot2(const String& text, const String& url, OnCaptureCompleted method);
  // One entry: the canvas's width, ":", its height, ",_share_screenshot".
  static StringArray GetCaptureTables();
  // Where a captured picture is shared from: the persistent data path up to
  // its first "/Android", "/quenvale/" and the first saved file's name.
  // None when there is no file or the data path has no "/Android" (not an
  // Android external data folder).
  static String ScreenshotPath(const String& persistentDataPath, const StringArray& files);

  // The share routines still running.
  static std::vector<std::shared_ptr<ShareBehaviour>> Running();
  static void ResetForTest();
};

}  // namespace orvel::util
