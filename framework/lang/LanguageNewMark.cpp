#include "framework/io/resource/Orvellib.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguageState.h"

namespace orvel {

using detail::LangState;

void Language::DrawNewLanguage(Graphics& g, int32_t x, int32_t y, int32_t yFrame, int32_t sebFrame) {
  if (LangState().newState.load() != LANGUAGENEW_STATE_DISP) return;
  const int32_t frame = (LangState().newFrame.load() + 1) % 16;
  LangState().newFrame.store(frame);
  if (sebFrame == -1) sebFrame = frame;
  if (yFrame == -1) yFrame = frame;
  Orvellib::DrawNewText(g, static_cast<float>(x) - 0.5f, static_cast<float>(y + 16 - yFrame / 8), sebFrame, 0.75f);
}

}  // namespace orvel
