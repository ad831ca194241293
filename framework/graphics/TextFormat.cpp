/*
 * Splits the format at its commas into overrides, which the getters then apply to the caller's own
 * values. A part that is empty or absent leaves that value unchanged, and parts after the fourth
 * are ignored.
 */
#include "framework/graphics/TextFormat.h"

#include "framework/runtime/lang/JFloat.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

TextFormat& TextFormat::Create(const String& format) {
  static TextFormat shared;
  shared.Init(format);
  return shared;
}

void TextFormat::Init(const String& format) {
  // Create reuses one instance, so values of the previous format must go first.
  font_ = -1;
  x_.reset();
  y_.reset();
  anchor_ = -1;
  if (format.IsNull()) return;
  const StringArray parts = StringUtil::Split(format, u",");
  for (int32_t i = 0; i < parts.Length() && i < 4; ++i) {
    const String part = parts[i];
    if (part.IsEmpty()) continue;
    if (i == 0) {
      font_ = JInteger::ParseInt(part);
    } else if (i == 3) {
      anchor_ = JInteger::ParseInt(part);
    } else {
      int32_t op = OP_SET;
      switch (part[0]) {
        case u'+': op = OP_ADD; break;
        case u'-': op = OP_SUB; break;
        case u'*': op = OP_MUL; break;
        case u'/': op = OP_DIV; break;
        default: break;
      }
      const String number = op == OP_SET ? part : part.Substring(1);
      // The cast cuts toward zero: "+1.25" is stored as 12 and adds 1.2. A leading minus is taken
      // as the operator, so "-20" subtracts 20.
      const std::array<int32_t, 2> value{op, static_cast<int32_t>(JFloat::ParseFloat(number) * 10)};
      (i == 1 ? x_ : y_) = value;
    }
  }
}

float TextFormat::apply(const Coordinate& c, float basis) {
  if (!c) return basis;
  const float r = static_cast<float>((*c)[1]) / 10;
  switch ((*c)[0]) {
    case OP_ADD: return basis + r;
    case OP_SUB: return basis - r;
    case OP_MUL: return r * basis;
    // A zero divisor gives 0, as integer division does here.
    case OP_DIV: return r == 0 ? 0.0f : basis / r;
    default: return r;
  }
}

int32_t TextFormat::GetAnchor(int32_t anchor) const {
  if (anchor_ == -1) return anchor;
  // The low three bits and the 0x70 bits are replaced separately: format anchor 2 turns 17 into
  // 18, keeping the 16.
  if ((anchor_ & 7) != 0) anchor &= ~7;
  if ((anchor_ & 0x70) != 0) anchor &= ~0x70;
  return anchor | anchor_;
}

}  // namespace orvel
