// Profiler: the debug table drawn over the screen.

#include <algorithm>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/lang/JRuntime.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Profiler.h"

namespace orvel {

void Profiler::Draw(Graphics& g, float x, float y, float width, float height) {
  // The drawing itself is not measured.
  Record* open = stacks_.empty() ? nullptr : stacks_.back();
  // Remembers whether the innermost timer was ticking, so that one already stopped stays stopped
  // afterwards. When this is true, open is not null, which the guard below relies on.
  const bool wasRunning = open != nullptr && open->timer_.running;
  if (open != nullptr) open->timer_.Stop();
  const bool wasEnabled = enabled_;
  enabled_ = false;
  // Declared before popFont, so on leaving the method the font is popped first and the flag and
  // timer are put back last.
  const auto restore = sys::ScopeGuard([&] {
    enabled_ = wasEnabled;
    if (wasRunning) open->timer_.Start();
  });
  // enabled_ is already false here, so the saved flag has to choose the colour.
  const int32_t textColor = wasEnabled ? Graphics::WHITE : Graphics::GetColorOfRGB(230, 230, 230);
  g.FillRect(x, y, width, height, Graphics::GetColorOfRGB(0, 0, 0, 128));
  const auto rows = static_cast<float>(logs_.size());
  IApplication* app = IApplication::GetCurrentApp();
  const float ratio = app != nullptr ? app->GetScaleRatio(false) : 100.0f;
  // A row takes 10 units of a, with one extra row for the title, and the application's scale caps
  // the result. With 10 rows, height 220 and ratio 200, both limits give 2: the font is 18, a row
  // is 20 high, and 11 rows fill 220.
  const float a = std::min(height / (rows * 10 + 10), ratio / 100);
  const int32_t fontSize = sys::ToInt(a * 9);
  g.PushFont(fontSize);
  const auto popFont = sys::ScopeGuard([&] { g.PopFont(); });
  int32_t nameWidth = 0;
  for (const Row& row : logs_) nameWidth = std::max(nameWidth, g.StringWidth(row[1]));
  // Leaves room for the 30 pixel gap and a time such as 000.00 ms: at width 300 and a time 60
  // wide, names get at most 210.
  nameWidth = std::min(nameWidth, sys::ToInt(width) - g.StringWidth(u"000.00 ms") - 30);
  String title = String::FromUtf8(mode_ == Modes::Normal ? "Normal" : mode_ == Modes::Unit ? "Unit" : "Flat");
  if (!wasEnabled) title = title + u" [stop]";
  g.DrawString(title, 10, y + 1, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, Graphics::GetColorOfRGB(255, 128, 255));
  JRuntime& runtime = JRuntime::GetRuntime();
  const String memory = JString::ValueOf(runtime.FreeMemory() / 1024) + u"/" +
                        JString::ValueOf(runtime.TotalMemory() / 1024) + u" kb";
  g.DrawString(memory, x + width, y + 1, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP, Graphics::WHITE);
  const int32_t aInt = sys::ToInt(a);
  const int32_t rowHeight = fontSize + aInt;
  float top = y + 1 + static_cast<float>(rowHeight);
  for (size_t i = 0; i < logs_.size(); ++i) {
    const Row& row = logs_[i];
    if (i % 2 == 0) {
      // The strip starts aInt / 2 above the text and ends as far below it; clearing the lowest bit
      // keeps both margins equal when aInt is odd (3 gives 1 and 1).
      g.FillRect(x, top - static_cast<float>(aInt / 2), width, static_cast<float>(fontSize + (aInt & ~1)),
                 Graphics::GetColorOfRGB(0, 0, 0, 64));
    }
    int32_t color = textColor;
    if (row[0].IsEmpty() && mode_ == Modes::Normal) color = Graphics::GetColorOfRGB(0, 255, 255);
    if (row[0].IsEmpty() && mode_ == Modes::Unit) color = Graphics::GetColorOfRGB(255, 255, 0);
    g.DrawString(row[1], 10, top, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, color);
    g.DrawString(row[2], static_cast<float>(nameWidth + 30), top, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, color);
    top += static_cast<float>(rowHeight);
  }
}

}  // namespace orvel
