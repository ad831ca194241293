#pragma once
// A lottery of "lots.txt": what it draws, what a draw costs in medals or
// points, and the player's draws so far.
//
// Columns: 0 id, 1 name, 2 type, 3 rarity class, 4 medal cost, 5 explanation
// (lines cut at "<br>"), 6 flag.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using StringArray = sys::Array<String>;

class ItemData;

class LotData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 7;

  static constexpr int32_t TYPE_ITEM = 0;
  static constexpr int32_t TYPE_AIRPLANE = 1;

  static constexpr int32_t ID_ITEM = 0;
  static constexpr int32_t ID_PLANE = 1;
  static constexpr int32_t ID_PARTS = 2;
  static constexpr int32_t ID_PLANE_DX = 3;

  // One free draw at the start.
  static constexpr int32_t FLAG_ONE_FREE = 1;

  // The ticket items of the parts and deluxe aircraft lotteries.
  static constexpr int32_t ITEM_PARTS_TICKET = 130;
  static constexpr int32_t ITEM_PLANE_TICKET = 131;
  // Saves of this version and below hold no free-draw byte.
  static constexpr int32_t VERSION_NO_FREE = 2;

  LotData() = default;
  explicit LotData(const String& src);

  // A row of fewer than 7 cells raises IllegalFileException.
  void Load(const String& src);

  void NewGame() override;
  void Serialize(const orvel::OutputStreamPtr& os) override;
  // Reads the state of a save of the game save's version.
  void Deserialize(const orvel::InputStreamPtr& stream) override;
  void Deserialize(const orvel::InputStreamPtr& stream, int32_t saveVersion);

  int32_t GetMedalCost() const { return medal_; }
  // Points a draw costs; -1 for a lottery not drawn with points.
  int32_t GetPointCost() const;
  // Draws in one go.
  int32_t GetMaxCount() const { return type_ == TYPE_AIRPLANE ? 3 : 5; }
  // The ticket item of the lottery, or null.
  std::shared_ptr<ItemData> GetTicket() const;
  // The pieces of text between "<br>" marks, empty pieces dropped, each
  // trimmed of units of 32 and below.
  static StringArray ExplainLines(const String& text);

  String name_;
  int32_t type_ = TYPE_ITEM;
  int32_t rare_ = 0;
  int32_t medal_ = 0;
  StringArray explain_ = StringArray(0);

  int32_t totalCount_ = 0;
  int32_t pointCount_ = 0;
  bool free_ = false;
};

using LotDataPtr = std::shared_ptr<LotData>;

}  // namespace game
