/*
 * Draws two things for the language code: a mark that shows while the new-language state is DISP,
 * animated by a counter in the shared state, and a two-column listing of the built-in translation
 * table, paged by the caller's frame number.
 */
#include "engine/sys/IntMath.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguageState.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

using detail::LangState;

void Language::DrawNewLanguage(Graphics& g, int32_t x, int32_t y, int32_t yFrame, int32_t sebFrame) {
  if (LangState().newState.load() != LANGUAGENEW_STATE_DISP) return;
  const int32_t frame = (LangState().newFrame.load() + 1) % 16;
  LangState().newFrame.store(frame);
  // A -1 takes the shared 16-step counter. In the y position its eighth is 0 or 1, so the mark
  // shifts by one unit.
  if (sebFrame == -1) sebFrame = frame;
  if (yFrame == -1) yFrame = frame;
  Orvellib::DrawNewText(g, static_cast<float>(x) - 0.5f, static_cast<float>(y + 16 - yFrame / 8), sebFrame, 0.75f);
}

void Language::DrawDisplay_BUILTIN_TRANSLATE_TABLE(Graphics& g, int32_t viewW, int32_t viewH, int32_t frame) {
  if (!Japanese()) {
    if (Config::PRINT.load()) Log::Println(String(u"DrawDisplay_BUILTIN_TRANSLATE_TABLE    [not japanese]"));
    return;
  }
  g.SetColor(255, 255, 255, 0);
  if (viewH < 12) return;
  const TextRows rows = detail::Hooks()->BuiltInTranslateTable();
  const int32_t count = rows.IsNull() ? 0 : rows.Length();
  if (count == 0) return;
  const auto source = [&](int32_t row) {
    const StringArray& cells = rows[row];
    return cells.IsNull() || cells.Length() == 0 || cells[0].IsNull() ? String(u"") : cells[0];
  };
  const int32_t lines = viewH / 12;
  // A frame starts two cells per line further on than the last: height 120 gives 10 lines, so
  // frame 3 in a table of 50 starts at 60 mod 50 = 10.
  int32_t row = sys::Mod(frame * lines * 2, count);
  if (row < 0) row += count;
  for (int32_t i = 0; i < lines; ++i) {
    const auto y = static_cast<float>(i * 12);
    g.DrawString(source(row), 0, y);
    row = (row + 1) % count;
    g.DrawString(source(row), static_cast<float>(viewW / 2), y);
    row = (row + 1) % count;
  }
}

}  // namespace orvel
