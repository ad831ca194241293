#include "framework/app/Keypad.h"

#include <algorithm>

#include "engine/sys/IntMath.h"
#include "framework/forms/FormBase.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

namespace {
// The left and right soft keys never stay held from one decision to the next.
constexpr int32_t SOFT_KEYS_CLEARED = ~(Keypad::KEY_SOFT1 | Keypad::KEY_SOFT2);

// The last history entry a test of `interval` reads past H(`extra`). From
// KEYBUFFER_SIZE + 2 on the ring only repeats entries already tested, so a
// huge interval neither loops for long nor overflows.
int32_t lastBack(int32_t interval, int32_t extra) {
  const int64_t last = static_cast<int64_t>(interval) + extra;
  return static_cast<int32_t>(std::min<int64_t>(last, Keypad::KEYBUFFER_SIZE + 2));
}
}  // namespace

void Keypad::DecideKeyState() {
  const int32_t work = keyStateWork_;
  const int32_t events = keyEventState_;
  const int32_t old = keyState_;
  const int32_t invalid = keyPulseInvalid_;
  keyPulseInvalid_ = 0;
  keyEventState_ = 0;
  keyBack_ = keyBackWork_;
  keyBackWork_ = false;
  const int32_t now = work | events;
  keyStateWork_ = work & SOFT_KEYS_CLEARED;
  keyState_ = now;
  keyPulse_ = now & ~old & ~invalid;
  keyBuffer_[static_cast<size_t>(keyBufIndex_)] = now;
  keyBufIndex_ = sys::Mod(keyBufIndex_ + 1, KEYBUFFER_SIZE);
  physicalInput_ = physicalInputWork_;
  physicalInputWork_ = false;
}

bool Keypad::CheckKeyPulse(int32_t key) {
  if (key == KEY_BACK) {
    const bool back = keyBack_;
    keyBack_ = false;
    return back;
  }
  const int32_t hit = keyPulse_ & key;
  keyPulse_ &= ~key;
  return hit != 0;
}

bool Keypad::GetKeyPulse(int32_t key) {
  if (key == KEY_BACK) {
    const bool back = keyBack_;
    keyBack_ = false;
    return back;
  }
  return (keyPulse_ & key) != 0;
}

int32_t Keypad::history(int32_t back) const {
  // The ring wraps: from 60 decisions back it reads the newest entries again.
  const int32_t slot = sys::Mod(keyBufIndex_ - sys::Mod(back, KEYBUFFER_SIZE), KEYBUFFER_SIZE);
  return keyBuffer_[static_cast<size_t>(slot < 0 ? slot + KEYBUFFER_SIZE : slot)];
}

bool Keypad::CheckKeyRepeat(int32_t key, int32_t interval) const {
  if (InvalidKeyRepeat()) return CheckKeyState(key);
  if ((history(1) & key) == 0) return false;
  if ((history(2) & key) == 0 || interval < 2) return true;
  for (int32_t k = 3, last = lastBack(interval, 1); k <= last; ++k) {
    const int32_t h = history(k);
    if ((h & key) == 0 || (h & ~key) != 0) return false;
  }
  return true;
}

bool Keypad::CheckKeyDouble(int32_t key, int32_t interval) const {
  if ((history(1) & key) == 0 || (history(2) & key) != 0) return false;
  if (interval < 1) return false;
  for (int32_t k = 3, last = lastBack(interval, 2); k <= last; ++k) {
    const int32_t h = history(k);
    if ((h & ~key) != 0) return false;
    if (h != 0) return true;
  }
  return false;
}

void Keypad::ClearKeyBuffer() {
  keyBuffer_.fill(0);
  keyBufIndex_ = 0;
  keyPulse_ = 0;
  keyEventState_ = 0;
  keyStateWork_ = 0;
  keyState_ = 0;
}

void Keypad::PressWork(int32_t key, bool pulse, bool physical) {
  keyStateWork_ |= key;
  keyEventState_ |= key;
  if (pulse) {
    keyPulseInvalid_ &= ~key;
  } else {
    keyPulseInvalid_ |= key;
  }
  physicalInputWork_ = physical;
}

void Keypad::ReleaseWork(int32_t key, bool physical) {
  keyStateWork_ &= ~key;
  physicalInputWork_ = physical;
}

void Keypad::ClickWork(int32_t key, bool physical) {
  keyEventState_ |= key;
  physicalInputWork_ = physical;
}

void Keypad::ClickImmediate(int32_t key, bool physical) {
  keyPulse_ |= key;
  physicalInput_ = physical;
}

String Keypad::ToString() const {
  String owner;
  if (const auto form = form_.lock()) owner = form->ToString();
  if (owner.IsNull()) owner = String(u"default");
  return String(u"[") + owner + String(u"] ") + JString::ValueOf(keyPulse_);
}

}  // namespace orvel
