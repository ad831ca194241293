#include "game/core/GamePad.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JString.h"

namespace game {

namespace {

struct StringHash {
  std::size_t operator()(const String& s) const {
    return s.IsNull() ? 0 : std::hash<std::u16string_view>()(s.View());
  }
};

std::unordered_map<String, std::shared_ptr<const GamePad::Label>, StringHash>& Labels() {
  static std::unordered_map<String, std::shared_ptr<const GamePad::Label>, StringHash> labels;
  return labels;
}

std::vector<String> SplitAt(const String& s, char16_t sep) {
  std::vector<String> out;
  int32_t from = 0;
  for (;;) {
    const int32_t at = s.IndexOf(sep, from);
    if (at < 0) {
      out.push_back(s.Substring(from));
      return out;
    }
    out.push_back(s.Substring(from, at - from));
    from = at + 1;
  }
}

// One colour channel: decimal digits naming 0 to 255.
int32_t ParseChannel(const String& s) {
  if (s.Length() == 0 || s.Length() > 3) throw sys::FormatException(u"colour channel");
  int32_t v = 0;
  for (int32_t i = 0; i < s.Length(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') throw sys::FormatException(u"colour channel");
    v = v * 10 + (s[i] - u'0');
  }
  if (v > 255) throw sys::FormatException(u"colour channel");
  return v;
}

// "r,g,b" or "r,g,b,a" to 0xAARRGGBB; an empty part is no colour.
int32_t ParseColor(const String& s) {
  if (s.Length() == 0) return 0;
  const std::vector<String> c = SplitAt(s, u',');
  if (c.size() != 3 && c.size() != 4) throw sys::FormatException(u"colour");
  const uint32_t a = c.size() == 4 ? static_cast<uint32_t>(ParseChannel(c[3])) : 255u;
  const uint32_t rgb = static_cast<uint32_t>(ParseChannel(c[0])) << 16 |
                       static_cast<uint32_t>(ParseChannel(c[1])) << 8 | static_cast<uint32_t>(ParseChannel(c[2]));
  return static_cast<int32_t>(a << 24 | rgb);
}

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

bool EqualsIgnoreCase(const String& a, const String& b) {
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

const std::array<String, GamePad::ID_END> GamePad::LABELS{
    String(), String(), String(), String(), String(), String(),
    String(u"debug|200,0,0"), String(u"skip||0,255,0,64"), String(u"dialog||0,255,0,64"), String(u"hittest"),
    String(u"slow|128,0,128|0,255,0,64"), String(), String(u"layout"), String(), String(u"captcha"),
    String(u"hide"), String(u"text"), String(), String()};

const std::array<String, 2> GamePad::FILENAMES{String(u"keypad01.png"), String(u"keypad02.png")};

const std::array<String, 3> GamePad::WEB_NAMES{String(u"ｻｲﾄ"), String(u"site"), String(u"web")};

std::shared_ptr<const GamePad::Label> GamePad::GetLabel(const String& label) {
  auto& labels = Labels();
  if (const auto it = labels.find(label); it != labels.end()) return it->second;
  const std::vector<String> parts = SplitAt(label, u'|');
  auto parsed = std::make_shared<Label>();
  parsed->parts = sys::Array<String>(static_cast<int32_t>(parts.size()));
  for (std::size_t i = 0; i < parts.size(); ++i) parsed->parts[static_cast<int32_t>(i)] = parts[i];
  const int32_t comma = parts[0].IndexOf(u',');
  parsed->text = comma < 0 ? parts[0] : parts[0].Substring(0, comma);
  if (parts.size() > 1) parsed->color = ParseColor(parts[1]);
  if (parts.size() > 2) parsed->bgColor = ParseColor(parts[2]);
  labels.emplace(label, parsed);
  return parsed;
}

String GamePad::GetOptionPageLabel(int32_t page, int32_t pageMax) {
  return orvel::JString::ValueOf(page + 1) + u" / " + orvel::JString::ValueOf(pageMax) +
         u"|255,255,255|200,0,0,128";
}

bool GamePad::IsWebLabel(const String& label) {
  if (label.IsNull()) return false;
  return std::any_of(WEB_NAMES.begin(), WEB_NAMES.end(), [&](const String& n) { return EqualsIgnoreCase(label, n); });
}

std::array<float, 3> GamePad::GetDivisionArea(float left, float right, float padding, int32_t index, int32_t max) {
  if (max <= 1) return {left, right, left + (right - left) * 0.5f};
  index = std::min(index, max - 1);
  const float a = (right - left - static_cast<float>(max - 1) * padding) / static_cast<float>(max);
  const float o = (a + padding) * static_cast<float>(index);
  const float partLeft = left + static_cast<float>(static_cast<int32_t>(o + 0.1f));
  const float partRight = left + static_cast<float>(static_cast<int32_t>(a + o + 0.1f));
  return {partLeft, partRight, partLeft + (partRight - partLeft) * 0.5f};
}

std::array<int32_t, GamePad::DEBUG_BUTTONS> GamePad::GetDebugButtons(int32_t optionPage, bool ptw) {
  std::array<int32_t, DEBUG_BUTTONS> slots{};
  slots.fill(-1);
  slots[0] = ID_OPTION;
  if (optionPage == 0) {
    if (!ptw) {
      slots[1] = ID_HITTEST;
      slots[2] = ID_LAYOUT;
      slots[3] = ID_DEBUG;
      slots[6] = ID_HIDE;
    }
    slots[4] = ID_SKIP;
    slots[5] = ID_SLOW;
  } else if (optionPage == 1) {
    if (!ptw) {
      slots[1] = ID_CAPTCHA;
      slots[5] = ID_TEXTRECT;
      slots[6] = ID_PAD_ON;
    }
    slots[2] = ID_PAUSE;
    slots[4] = ID_SKIP;
  }
  return slots;
}

int32_t GamePad::GetDebugButtonValue(int32_t id) {
  switch (id) {
    case ID_DEBUG:
      return orvel::Canvas::KEY_0;
    case ID_SKIP:
      return orvel::Canvas::KEY_4;
    case ID_SLOW:
      return orvel::Canvas::KEY_ASTERISK;
    default:
      return 0;
  }
}

void GamePad::ResetForTest() { Labels().clear(); }

}  // namespace game
