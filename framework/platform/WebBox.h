#pragma once
// A web page shown over the game, placed over a rectangle of a touch surface.
// Three back ends, chosen by the flags: none, the browser's custom tab
// (opens over the game, cannot be placed or hidden); Old, the plug-in's
// embedded web view; Gree, a web-view component of a separately built
// plug-in, placed by margins, with load, error and page-message callbacks.
//
// This build has neither the Android side nor the web-view component: the
// plug-ins give their off-device answers, a Gree box has no component (it is
// never visible and a Back disposes it), and a load through a plug-in
// counts as done at once.
//
// A page message "jump@<link>" opens the link outside the game through
// Canvas::OpenBrowser, which opens only web and market links.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/type/Rect.h"

namespace orvel {

class Graphics;
class SurfaceBase;

enum class WebBoxFlags : int32_t { None = 0, Old = 1, Gree = 2 };

struct WebBoxFlagsExtension {
  static bool HasFlag(WebBoxFlags source, WebBoxFlags flag) {
    return (static_cast<int32_t>(source) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
  }
};

// The custom tab of the Android side; off the device its view cannot be
// made (Create answers false) and it is always visible.
class WebBoxPlugin {
 public:
  WebBoxPlugin() = delete;
  static bool Create() { return false; }
  static void SetViewRect(int32_t, int32_t, int32_t, int32_t) {}
  static void LoadUrl(const String&) {}
  static void Dispose() {}
  static bool Visible() { return true; }
  static void SetVisible(bool) {}
  static void SetJavaScriptEnabled(bool) {}
  static void OpenAuthWebView(const String&) {}
};

// The plug-in's embedded web view; off the device nothing is shown, Create
// answers false and the view is never visible.
class WebBoxPluginOld {
 public:
  WebBoxPluginOld() = delete;
  static bool Create() { return false; }
  static void SetViewRect(int32_t, int32_t, int32_t, int32_t) {}
  static void LoadUrl(const String&) {}
  static void Dispose() {}
  static bool Visible() { return false; }
  static void SetVisible(bool) {}
  static void SetJavaScriptEnabled(bool) {}
  static void OpenAuthWebView(const String&) {}
};

class WebBox : public std::enable_shared_from_this<WebBox> {
 public:
  enum class LoadingStates : int32_t { None = 0, Loading = 1, Success = 2, Failure = 3 };
  using OnWebViewClosed = std::function<void()>;
  using OnLoadSuccessDelegate = std::function<void(const String& url)>;
  using OnLoadFailureDelegate = std::function<void(const String& url)>;
  using OnMessageDelegate = std::function<void(const String& msg)>;

  static constexpr const char16_t* GREE_NAME = u"WebViewObject";

  // Receives the Android side's close message ("OnWebViewClose") for the
  // no-flag and Old boxes.
  class WebBoxBehaviour {
   public:
    OnWebViewClosed Callback;
    WebBox* Box = nullptr;  // the box that owns this behaviour
    void OnWebViewClose(const String& message);
  };

  WebBox(OnWebViewClosed callback, int32_t flag);
  virtual ~WebBox() = default;
  WebBox(const WebBox&) = delete;
  WebBox& operator=(const WebBox&) = delete;

  // A box whose plug-in view could be made; null otherwise. The flags reach
  // the box.
  static std::shared_ptr<WebBox> Create(OnWebViewClosed callback, int32_t flag);

  static bool IsOld(int32_t flag) { return (flag & 1) != 0; }
  static bool IsGree(int32_t flag) { return (flag & 2) != 0; }
  bool IsGree() const { return IsGree(flag_); }
  int32_t Flag() const { return flag_; }

  void SetViewRect(SurfaceBase* surface, int32_t x, int32_t y, int32_t width, int32_t height);
  // With g, the position is moved by its origin; with a surface, scaled by
  // its ratio (in percent) and moved by its position. The result is in
  // screen pixels.
  void SetViewRect(Graphics* g, SurfaceBase* surface, int32_t x, int32_t y, int32_t width, int32_t height);

  // Loads the address, every "http://" in it made "https://".
  void LoadUrl(const String& url);
  void SetVisible(bool visible);
  bool Visible();
  // Goes back a page when the view can; otherwise disposes the box.
  void Back();
  virtual void Dispose();
  bool IsDispose() const { return disposed_; }
  void SetJavaScriptEnabled(bool enabled);
  static void OpenAuthWebView(const String& url, int32_t flag);

  // The component's load and page-message events.
  void OnLoaded(const String& s);
  void OnError(const String& s);
  void OnJS(const String& s);

  WebBoxBehaviour* Behaviour() { return behaviour_.get(); }

  Rect DisplayRect;
  SurfaceBase* DisplaySurface = nullptr;
  String Url;
  bool Visibility = false;
  bool Fullscreen = true;
  bool InvisibleLoading = false;
  bool ShowProgress = false;
  LoadingStates LoadingState = LoadingStates::None;
  OnLoadSuccessDelegate OnLoadSuccess;
  OnLoadFailureDelegate OnLoadFailure;
  OnMessageDelegate OnMessage;

  // Boxes known to the back-key routing, by key.
  static std::vector<std::pair<int32_t, std::shared_ptr<WebBox>>> WebList();
  // The last listed box that is Fullscreen, uses Gree and is not disposed.
  static std::shared_ptr<WebBox> FindBackTarget();
  static void ResetForTest();

 private:
  void updateMargins();
  void unlist();

  std::unique_ptr<WebBoxBehaviour> behaviour_;
  int32_t flag_ = 0;
  bool disposed_ = false;
};

}  // namespace orvel
