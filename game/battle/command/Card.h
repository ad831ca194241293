#pragma once
// A command card of the battle hand: its kind and its strength. Only the
// type and the value are saved (two int32, in the game save's card block);
// places, turn-over, discard, visibility and combo start afresh.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace orvel {
class Graphics;
}  // namespace orvel

namespace game {

class FieldUnit;

class Card {
 public:
  static constexpr int32_t WIDTH = 33;
  static constexpr int32_t HEIGHT = 50;
  static constexpr int32_t TYPE_ATTACK = 0;
  static constexpr int32_t TYPE_SKILL = 1;
  static constexpr int32_t TYPE_HEAL = 2;
  static constexpr int32_t TYPE_TROUBLE = 3;
  static constexpr int32_t TYPE_END = 4;
  static constexpr int32_t VALUEMAX = 5;
  // The field pack's banks of a card: the face (a frame per type) and the
  // value digit (frame value - 1).
  static constexpr int32_t RESFIELD_CARD = 45;
  static constexpr int32_t RESFIELD_CARDBACK = 46;
  static constexpr int32_t RESFIELD_CARDNUM = 47;
  // The aura mark of a skill card whose player has an aura, and the effect
  // pack's burst of a discarded card.
  static constexpr int32_t RESFIELD_SB_AURA = 55;
  static constexpr int32_t RESEFFECT_DISCARD = 40;

  Card() = default;
  Card(int32_t type, int32_t value) : type_(type), value_(value) {}

  // Type, then value.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  void Deserialize(const orvel::InputStreamPtr& stream);

  // A plain card picture for lists, its top left at (x, y): the face of the
  // type and the digit of number at (x + 17, y + 4). A pack without the
  // banks draws nothing.
  static void DrawCard(orvel::Graphics& g, int32_t x, int32_t y, int32_t type, int32_t number);
  // The card at its place plus the offset (kept in paintX_, paintY_ also
  // when hidden): the back, turning away up to open_ 50, the face turning
  // in up to 100, then the face with its digit, losing its lower part and
  // fading over 6 steps of a discard while a burst plays. unit: who would
  // play it (a skill card shows its pilot's aura mark), or none.
  void Draw(orvel::Graphics& g, int32_t ofsX, int32_t ofsY) { Draw(g, ofsX, ofsY, nullptr); }
  void Draw(orvel::Graphics& g, int32_t ofsX, int32_t ofsY, const std::shared_ptr<FieldUnit>& unit);

  int32_t type_ = TYPE_ATTACK;
  // 1 to VALUEMAX in a dealt card; 0 in a card made empty.
  int32_t value_ = 0;
  // The place in the hand, relative to the hand's origin, and where the card
  // was drawn last.
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t paintX_ = 0;
  int32_t paintY_ = 0;
  // 0 to 50 the back turning away, 51 to 99 the face turning in, 100 open.
  int32_t open_ = 100;
  // -1, or the step of the discard animation.
  int32_t removeFrame_ = -1;
  bool visible_ = true;

  // --- combos ---
  // The combo the card continues; 0 none. Raises the attack and hit power.
  int32_t comboLevel_ = 0;
};

}  // namespace game
