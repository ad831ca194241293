// The battle hand's block of the game save: a count and {type, value} per
// card. Properties: any bytes read without an error; the hand holds at most
// 16 cards, no more than the bytes after the count carry, each of a known
// type with a value of 1 to 5; written back it is 4 + 8 bytes per card and
// reads back into the same hand.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/battle/command/Card.h"
#include "game/core/rules/SaveBlocks.h"

namespace {

struct Hand {
  std::vector<std::shared_ptr<game::Card>> cards_;
};

Hand Read(const orvel::ByteArray& bytes) {
  game::BlockReader io(std::make_shared<orvel::ByteArrayInputStream>(bytes), 16);
  Hand hand;
  game::saveblocks::Cards(io, hand);
  return hand;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  Hand hand;
  try {
    hand = Read(bytes);
  } catch (const sys::Exception&) {
    // Only a block too short for its count may fail.
    if (size >= 4) std::abort();
    return 0;
  }
  const size_t n = hand.cards_.size();
  if (n > game::saveblocks::HAND_MAX || n > (size - 4) / 8) std::abort();
  for (const auto& card : hand.cards_) {
    if (!card || card->type_ < 0 || card->type_ >= game::Card::TYPE_END || card->value_ < 1 ||
        card->value_ > game::Card::VALUEMAX) {
      std::abort();
    }
  }
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  game::BlockWriter out(os, 16);
  game::saveblocks::Cards(out, hand);
  const orvel::ByteArray written = os->ToByteArray();
  if (static_cast<size_t>(written.Length()) != 4 + 8 * n) std::abort();
  const Hand again = Read(written);
  if (again.cards_.size() != n) std::abort();
  for (size_t i = 0; i < n; ++i) {
    if (again.cards_[i]->type_ != hand.cards_[i]->type_ || again.cards_[i]->value_ != hand.cards_[i]->value_) {
      std::abort();
    }
  }
  return 0;
}
