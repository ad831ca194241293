// TextLayout: the ruby dictionary and the placement of reading characters
// over the laid-out blocks.

#include <algorithm>
#include <map>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {
namespace {

// Dictionary words by their first character, in the order added.
std::map<char16_t, std::vector<TextLayout::Ruby>>& rubyTable() {
  // Built on first use and shared by all layouts. Changing it does not alter readings already
  // placed; these change when makeTextRubies runs again.
  static std::map<char16_t, std::vector<TextLayout::Ruby>> table;
  return table;
}

TextLayout::Ruby fromMacro(const TextLayout::MacroRuby& m) {
  return {String(m.src_), m.src_, m.rubyAry_};
}

// The text without blanks at either end.
String trim(const String& s) {
  const std::u16string_view v = s.View();
  // Takes every character up to the space, control characters included, so a carriage return left
  // by the split at newlines goes too. U+3000 is the ideographic space.
  auto blank = [](char16_t c) { return c <= u' ' || c == u'\u3000'; };
  size_t b = 0, e = v.size();
  while (b < e && blank(v[b])) ++b;
  while (e > b && blank(v[e - 1])) --e;
  // For a text of blanks both ends meet and the result is empty.
  return String(v.substr(b, e - b));
}

}  // namespace

void TextLayout::AddRuby(const String& word, const String& ruby) {
  const String w = trim(word);
  const String r = trim(ruby);
  if (w.IsEmpty()) throw sys::ArgumentException(u"ルビの対象が空です");
  Ruby entry{w, std::u16string(w.View()), StringUtil::Split(r, u"/")};
  if (entry.ruby_.Length() > 1 && entry.ruby_.Length() != w.Length()) {
    Log::Info(u"ルビの数が不一致:" + w + u"|" + r, nullptr);
  }
  // The emptiness test above makes w[0] valid. A word added twice is kept twice, and CheckRuby
  // finds the earlier one.
  rubyTable()[w[0]].push_back(std::move(entry));
}

void TextLayout::AddRuby(const String& source) {
  if (source.IsNull()) return;
  const StringArray lines = StringUtil::Split(source, u"\n");
  for (int32_t i = 0; i < lines.Length(); ++i) {
    const String line = trim(lines[i]);
    if (line.IsEmpty()) continue;
    const StringArray parts = StringUtil::Split(line, u"|");
    if (parts.Length() < 2) {
      Log::Info(u"ルビの解析失敗:" + line, nullptr);
      continue;
    }
    // Anything after a second "|" is ignored. A line with nothing before the "|" raises the
    // exception of the other overload; the lines before it stay added and the rest are not read.
    AddRuby(parts[0], parts[1]);
  }
}

void TextLayout::ClearRuby() { rubyTable().clear(); }

std::optional<TextLayout::Ruby> TextLayout::CheckRuby(int32_t textBlockIndex, int32_t charaIndex) {
  if (textBlockIndex < 0 || static_cast<size_t>(textBlockIndex) >= textBlocks_.size()) return std::nullopt;
  const TextBlock& block = *textBlocks_[static_cast<size_t>(textBlockIndex)];
  // Tag rubies are indexed by position in the whole text, so the block's start is added.
  const int32_t index = block.start_ + charaIndex;
  for (auto it = macroRubiesTemp_.begin(); it != macroRubiesTemp_.end(); ++it) {
    if (it->index_ == index) {
      Ruby r = fromMacro(*it);
      // Taking it out hands a tag ruby over once from this list. The copy must come before the
      // erase, and returning at once avoids using the invalid iterator.
      macroRubiesTemp_.erase(it);
      return r;
    }
  }
  if (!rubyEnable_) return std::nullopt;
  // With dictionary ruby enabled, the full list still answers for a tag ruby that was already
  // taken from the pending one.
  for (const MacroRuby& m : macroRubies_) {
    if (m.index_ == index) return fromMacro(m);
  }
  const std::u16string_view text = block.text_.View();
  if (charaIndex < 0 || static_cast<size_t>(charaIndex) >= text.size()) return std::nullopt;
  const auto list = rubyTable().find(text[static_cast<size_t>(charaIndex)]);
  if (list == rubyTable().end()) return std::nullopt;
  const TextBlock* next = static_cast<size_t>(textBlockIndex) + 1 < textBlocks_.size()
                              ? textBlocks_[static_cast<size_t>(textBlockIndex) + 1].get()
                              : nullptr;
  // The first matching entry wins, not the longest, so the order of adding decides between words
  // that begin alike.
  for (const Ruby& entry : list->second) {
    // The word may run on into the next block, once.
    std::u16string_view source = text.substr(static_cast<size_t>(charaIndex));
    bool crossed = false;
    size_t at = 0;
    bool match = true;
    for (char16_t c : entry.charas_) {
      if (at >= source.size()) {
        // Fails when a second block end is reached or when the next block holds no text, as with a
        // picture.
        if (crossed || next == nullptr || next->text_.Length() < 1) {
          match = false;
          break;
        }
        // For the word "ABC" with "AB" ending this block, the comparison goes on at the first
        // character of the next block and matches if that is "C".
        crossed = true;
        source = next->text_.View();
        at = 0;
      }
      if (source[at] != c) {
        match = false;
        break;
      }
      ++at;
    }
    if (match) return entry;
  }
  return std::nullopt;
}

void TextLayout::placeRuby(TextBlock& block, const Font& font, float left, const std::u16string& base,
                           std::u16string_view reading, int32_t pitchMin) {
  // The pitch below divides by the number of reading characters.
  if (reading.empty()) return;
  Font measure;
  measure.Copy(font);
  const float f = static_cast<float>(measure.StringWidth(String(base))) * 0.97f;
  const auto n = static_cast<float>(reading.size());
  // Spreads the reading evenly over the base but not closer than pitchMin. Over a base of f =
  // 46.56 with pitchMin 9, two characters get a pitch of 23.28; eight would get 5.82 and are set 9
  // apart, sticking out equally on both sides.
  const float pitch = std::max(f / n, static_cast<float>(pitchMin));
  for (size_t k = 0; k < reading.size(); ++k) {
    // These are character centres, from which drawBlock subtracts half the width. In the case of
    // two characters they lie at 11.64 and 34.92 from left.
    const float x = left + f / 2 - pitch * (n - 1) / 2 + static_cast<float>(k) * pitch;
    block.textRubies_.push_back({String(std::u16string(1, reading[k])), x, block.y_});
  }
}

void TextLayout::makeTextRubies() {
  // Cleared before the language test, so readings from an earlier Japanese layout do not remain.
  for (auto& b : textBlocks_) b->textRubies_.clear();
  if (!Language::Japanese() || textBlocks_.empty()) return;
  Graphics::PushAutoTextLayout(false);
  bool localizePushed = false;
  bool replacedFont = false;
  const auto cleanup = sys::ScopeGuard([&] {
    Font::LT_DISABLE_TEXTLAYOUT = false;
    if (replacedFont) Font::PopLocalizeSetting();
    if (localizePushed) Font::PopLocalizeSetting();
    Graphics::PopAutoTextLayout();
    // Runs last, when the readings are placed and the switches are back, and also after a failure.
    computeOverArea();
  });
  if (!localizeFontEnable_) {
    Font::PushLocalizeSetting(false);
    localizePushed = true;
  }
  Font base;
  base.Copy(*font_);
  // Asked after the push above, so the answer respects localizeFontEnable_.
  if (base.IsNeedLocalizeScale()) {
    base.SetSize(base.GetLocalizeScale(), true);
    Font::PushLocalizeSetting(false);
    replacedFont = true;
  }
  if (requestFontSize_ == -1) requestFontSize_ = base.GetHeight();
  Font::LT_DISABLE_TEXTLAYOUT = true;
  Font measure;
  measure.Copy(base);
  measure.AdjustFontSize(scaleRatio_);
  // A 24 high font gives 9, the same height scaledFont gives its ruby.
  const int32_t pitchMin = base.GetHeight() * GetRubyFontScale() / 100;
  auto width = [&measure](std::u16string_view t) { return measure.StringWidth(String(t)); };

  for (size_t bi = 0; bi < textBlocks_.size(); ++bi) {
    TextBlock& block = *textBlocks_[bi];
    if (block.text_.IsEmpty()) continue;
    const std::u16string text(block.text_.View());
    for (int32_t i = 0; i < static_cast<int32_t>(text.size()); ++i) {
      // This call empties the pending tag list as it goes, so a tag ruby is placed once.
      const std::optional<Ruby> r = CheckRuby(static_cast<int32_t>(bi), i);
      // An empty word would also divide by zero in the percentage below.
      if (!r || r->charas_.empty()) continue;
      float d = static_cast<float>(width(std::u16string_view(text).substr(0, static_cast<size_t>(i)))) +
                static_cast<float>(static_cast<int32_t>(block.x_));
      const auto wordLength = static_cast<int32_t>(r->charas_.size());
      // A one-character word with one reading comes here as well.
      if (r->ruby_.Length() == wordLength) {
        // One reading per base character.
        TextBlock* cur = &block;
        size_t next = bi + 1;
        int32_t ci = i;
        for (int32_t j = 0; j < wordLength; ++j) {
          const std::u16string one(1, r->charas_[static_cast<size_t>(j)]);
          const String reading = r->ruby_[j];
          placeRuby(*cur, measure, d, one, reading.View(), pitchMin);
          // Uses the same factor as placeRuby, so the next character's span starts where this one
          // ended.
          d += static_cast<float>(width(one)) * 0.97f;
          // The word may run through several blocks here, restarting at each block's left edge.
          // The test on j keeps the last character from moving on, and readings left without a
          // block are dropped.
          if (++ci >= cur->text_.Length() && j + 1 < wordLength) {
            if (next >= textBlocks_.size()) break;
            cur = textBlocks_[next++].get();
            d = static_cast<float>(static_cast<int32_t>(cur->x_));
            ci = 0;
          }
        }
      } else if (r->ruby_.Length() == 1) {
        const String reading = r->ruby_[0];
        const auto inBlock = static_cast<int32_t>(text.size()) - i;
        // The share of the word from here to the end of the block: three of four characters give
        // 75. At 100 or more the word fits whole.
        const int32_t p = inBlock * 100 / wordLength;
        if (p >= 100 || bi + 1 >= textBlocks_.size()) {
          placeRuby(block, measure, d, r->charas_, reading.View(), pitchMin);
        } else {
          // The word continues in the next block: the reading is shared in
          // proportion, at least one character on this part.
          const auto n = reading.Length();
          // Rounds to the nearest character: a reading of 5 at 50 percent puts 3 here and 2 on the
          // next block. A reading of 1 stays here, and placeRuby ignores the empty remainder.
          const int32_t m = std::min(n, std::max(1, static_cast<int32_t>(static_cast<float>(n * p) / 100 + 0.5f)));
          const std::u16string_view readingView = reading.View();
          placeRuby(block, measure, d, text.substr(static_cast<size_t>(i)), readingView.substr(0, static_cast<size_t>(m)),
                    pitchMin);
          TextBlock& nextBlock = *textBlocks_[bi + 1];
          const std::u16string nextText(nextBlock.text_.View());
          // The number of word characters the next block has to supply, so its part of the reading
          // is centred over those alone.
          const auto rest = static_cast<size_t>(std::max(0, wordLength - inBlock));
          placeRuby(nextBlock, measure, static_cast<float>(static_cast<int32_t>(nextBlock.x_)),
                    nextText.substr(0, std::min(rest, nextText.size())), readingView.substr(static_cast<size_t>(m)),
                    pitchMin);
        }
      }
      // Any other count of readings places nothing.
    }
  }
}

}  // namespace orvel
