#pragma once
// The application component: the one object the engine calls. The host calls
// it on its UI thread (the thread that runs the host), in this order:
//
//   OnComponentCreate, OnComponentStart                 once, before the first frame
//   per frame: OnFrameUpdate, OnAfterFrame, OnPreRender,
//              OnGuiEvent for the frame's pointer event (if any),
//              OnGuiEvent with the repaint event
//   OnFocusChange, OnPauseChange                        at a frame boundary, before
//                                                       the frame's update
//   OnQuit                                              once, when the loop ends
//
// A callback that throws is logged with its text and the loop goes on, as the
// engine does with a failing component.

#include <cstdint>

namespace engine {

enum class GuiEventType : int32_t { MouseDown, MouseDrag, MouseUp, Repaint };

// One immediate-mode GUI event. Pointer positions are in screen pixels with the
// origin at the top left (y grows downwards), as GUI code sees them.
struct GuiEvent {
  GuiEventType type = GuiEventType::Repaint;
  float x = 0, y = 0;
  int32_t button = 0;     // 0 left (or a touch), 1 right, 2 middle
  bool fromTouch = false;  // the event was made from a touch, not the mouse
  bool IsPointer() const { return type != GuiEventType::Repaint; }
};

class Component {
 public:
  virtual ~Component() = default;
  virtual void OnComponentCreate() {}
  virtual void OnComponentStart() {}
  virtual void OnFrameUpdate() {}
  virtual void OnAfterFrame() {}
  virtual void OnPreRender() {}
  virtual void OnGuiEvent(const GuiEvent& event) {}
  virtual void OnFocusChange(bool focused) {}
  virtual void OnPauseChange(bool paused) {}
  virtual void OnQuit() {}
};

}  // namespace engine
