#include "game/online/LoginForm.h"

#include <sys/random.h>

#include <array>
#include <cstdint>

#include "engine/prefs/PreferenceStore.h"

namespace game {

namespace {

// Fills bytes from the kernel's secure random source.
void SecureRandom(std::span<uint8_t> bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw sys::InvalidOperationException(u"no secure random source");
    }
    filled += static_cast<std::size_t>(n);
  }
}

}  // namespace

String LoginForm::GetKey() { return engine::PreferenceStore::GetString(PREF_KEY, u""); }

void LoginForm::SetKey() {
  std::array<uint8_t, 6> bytes{};
  SecureRandom(bytes);
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  std::u16string key;
  for (uint8_t b : bytes) {
    key += kHex[b >> 4];
    key += kHex[b & 0xF];
  }
  engine::PreferenceStore::SetString(PREF_KEY, String(key));
}

}  // namespace game
