// The text switches of Graphics.

#include <vector>

#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/OmbraUtil.h"

namespace orvel {
namespace {

struct AutoTextLayoutStack {
  std::vector<bool> values;  // slots beyond the count stay for reuse
  int32_t count = 0;
};

AutoTextLayoutStack& threadStack() {
  thread_local AutoTextLayoutStack stack;
  return stack;
}

}  // namespace

void Graphics::PushAutoTextLayout(bool enable) {
  AutoTextLayoutStack& s = threadStack();
  if (static_cast<size_t>(s.count) < s.values.size()) {
    s.values[static_cast<size_t>(s.count)] = enable;
  } else {
    s.values.push_back(enable);
  }
  ++s.count;
}

bool Graphics::PopAutoTextLayout() {
  AutoTextLayoutStack& s = threadStack();
  if (s.count == 0) return autoTextLayout_;
  --s.count;
  return s.values[static_cast<size_t>(s.count)];
}

bool Graphics::PeekAutoTextLayout() {
  const AutoTextLayoutStack& s = threadStack();
  return s.count == 0 ? autoTextLayout_ : static_cast<bool>(s.values[static_cast<size_t>(s.count - 1)]);
}

void Graphics::SetEnableFontOffsetOmbra6(bool enable) {
  const bool value = enable && OmbraUtil::CheckOmbraVersion(u"6000.0.0");
  if (value == enableFontOffsetOmbra6_) return;
  enableFontOffsetOmbra6_ = value;
  if (value && Config::PRINT.load()) {
    Log::Info(u"SetEnableFontOffsetOmbra6(" + JString::ValueOf(value) + u")", nullptr);
  }
}

}  // namespace orvel
