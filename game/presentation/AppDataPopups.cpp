// Popup messages: short notices in a balloon that slide in at the bottom
// left, stack upward, stay a moment and slide out, counted in update frames.

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;

namespace {

// Keeps popups in popupMessages_ in the order they were added, with index 0 lowest on screen.
// UpdatePopupMessage first runs down a message's wait, then advances its start count until it is
// erased; popupHeight turns that count into a height, from which drawing and measuring both work.
// The numbers of a message live in ints under the PMSGINT_ indexes.
constexpr int32_t TEXT_COLOR = static_cast<int32_t>(0xFF0C0C0Bu);  // (12, 12, 11)

// Key -1 matches every message when updating and drawing.
bool KeyMatches(int32_t key, int32_t messageKey) { return key == -1 || key == messageKey; }

}  // namespace

// A text already queued is not added twice. Its start count only drops to the new one if that is
// lower, so a message at 40 added again with start 0 slides in afresh; its old id, key, length and
// wait stay.
void AppDataDrawing::AddPopupMessage(int32_t id, const String& msg, int32_t key, int32_t start, int32_t length, int32_t wait,
                              bool isAnimation, int32_t character, const IntArray& arg) {
  const String text = msg.IsNull() ? String(u"") : msg;
  for (PopupMessage& m : popupMessages_) {
    if (m.layout->GetText() == text) {
      m.ints[PMSGINT_START] = std::min(m.ints[PMSGINT_START], start);
      return;
    }
  }
  PopupMessage m;
  m.layout = std::make_shared<orvel::TextLayout>();
  m.layout->SetColor(TEXT_COLOR);
  m.layout->SetText(text);
  m.layout->Flush();
  // The order of these values must follow the PMSGINT_ indexes. A length of -1 selects POPLENGTH.
  m.ints = {start, id, length == -1 ? POPLENGTH : length, key, wait, isAnimation ? 1 : 0, character};
  m.arg = arg;
  popupMessages_.push_back(std::move(m));
}

void AppDataDrawing::RemovePopupMessages(int32_t key) {
  // The key is compared exactly here: -1 removes only messages stored with -1, not all of them.
  std::erase_if(popupMessages_, [key](const PopupMessage& m) { return m.ints[PMSGINT_KEY] == key; });
}

void AppDataDrawing::UpdatePopupMessage(int32_t key) {
  // Walking backward lets an erase shift only entries that were already handled.
  for (size_t i = popupMessages_.size(); i-- > 0;) {
    auto& n = popupMessages_[i].ints;
    if (!KeyMatches(key, n[PMSGINT_KEY])) continue;
    n[PMSGINT_WAIT] -= 1;
    // The call that brings the wait to 0 already advances the start count.
    if (n[PMSGINT_WAIT] > 0) continue;
    n[PMSGINT_START] += 1;
    // Erased at length + 17, the count at which the closing slide reaches height 0.
    if (n[PMSGINT_START] > n[PMSGINT_LENGTH] + 16) {
      popupMessages_.erase(popupMessages_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

int32_t AppDataDrawing::popupHeight(size_t index, int32_t b) const {
  const auto& n = popupMessages_[index].ints;
  if (n[PMSGINT_IS_ANIMATION] == 0) return b;
  const int32_t s = n[PMSGINT_START];
  const int32_t l = n[PMSGINT_LENGTH];
  if (s <= POPSPEED) return b * s / POPSPEED;
  if (s <= l + 8) return b;
  // With length 100 the full height holds through 108; 109 gives b * 8 / POPSPEED, 116 gives b /
  // POPSPEED and 117 gives 0.
  return b * (l + 17 - s) / POPSPEED;
}

// Counts messages of every key whose wait is over. Three at full height give 21 + 20 + 20 = 61.
int32_t AppDataDrawing::GetPopupMessageHeight() const {
  int32_t total = 0;
  for (size_t i = 0; i < popupMessages_.size(); ++i) {
    if (popupMessages_[i].ints[PMSGINT_WAIT] >= 1) continue;
    // The messages above the first count one pixel more than the stack
    // gives them.
    total += popupHeight(i, i == 0 ? 21 : 20);
  }
  return total;
}

void AppDataDrawing::DrawPopupMessage(Graphics& g, int32_t bottom, bool, int32_t key) {
  std::vector<int32_t> heights(popupMessages_.size(), 0);
  auto visible = [&](const PopupMessage& m) {
    return m.ints[PMSGINT_WAIT] < 1 && KeyMatches(key, m.ints[PMSGINT_KEY]);
  };
  // The first loop lifts bottom to the top of the stack, and the second walks back down with the
  // same heights. From 200 with heights 21, 19 and 19 it rises to 141, then draws at 141, 160 and
  // 179.
  for (size_t i = 0; i < popupMessages_.size(); ++i) {
    if (!visible(popupMessages_[i])) continue;
    heights[i] = popupHeight(i, i == 0 ? 21 : 19);
    // A negative start count gives an animated message a negative height, which must not push the
    // stack down.
    bottom -= std::max(heights[i], 0);
  }
  if (popupMessages_.empty()) return;
  orvel::ResourceManager& set = presentation::SetAt(resGame_);
  orvel::Seb& bank = presentation::BankAt(set, RESGAME_NOTICE);
  for (size_t i = popupMessages_.size(); i-- > 0;) {
    const PopupMessage& m = popupMessages_[i];
    if (!visible(m) || heights[i] <= 0) continue;
    const int32_t style = m.ints[PMSGINT_ID];
    bank.DrawFrame(g, 0, static_cast<float>(bottom), set.img, style, -1);
    m.layout->Draw(g, static_cast<float>(style == POPUP_PRIZE ? 33 : 8), static_cast<float>(bottom + 6));
    const int32_t chara = m.ints[PMSGINT_CHARACTER];
    if (style == POPUP_CHARA && chara >= 0 && !characters_.IsNull() && chara < characters_.Length() &&
        characters_[chara] && characters_[chara]->talk_ != -1) {
      DrawResident(g, 227, bottom + 21, RESRESIDENT_BUSTUP, 0, *characters_[chara], -1);
    }
    bottom += heights[i];
  }
}

void AppDataDrawing::DrawPopupMessage(Graphics& g, int32_t id, const String& text, int32_t bottom) {
  // Draws one notice without the queue. The top lies 21 above bottom and the text 6 below that,
  // matching a full-height first message.
  presentation::BankAt(resGame_, RESGAME_NOTICE)
      .DrawFrame(g, 0, static_cast<float>(bottom - 21), presentation::SetAt(resCom_).img, id, -1);
  g.SetColor(30, 30, 30);
  g.DrawString2(text, 6, static_cast<float>(bottom - 15));
}

// Searches from the newest entry, with an exact key. The pointer must not be kept across adding or
// removing messages, which can move or destroy the entry.
const AppData::PopupMessage* AppDataDrawing::GetPopupMessage(int32_t key) const {
  for (size_t i = popupMessages_.size(); i-- > 0;) {
    if (popupMessages_[i].ints[PMSGINT_KEY] == key) return &popupMessages_[i];
  }
  return nullptr;
}

const AppData::PopupScript* AppDataDrawing::GetPopupScript(int32_t key) const {
  for (size_t i = popupScriptBuffer_.size(); i-- > 0;) {
    if (popupScriptBuffer_[i].info[2] == key) return &popupScriptBuffer_[i];
  }
  return nullptr;
}

}  // namespace game
