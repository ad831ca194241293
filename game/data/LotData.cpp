/*
 * Reads a lottery from its table row, keeps the counts of the player's draws and works out what
 * the next draw costs. Load fills the fixed fields, while NewGame resets the counts and the free
 * draw that Serialize and Deserialize carry through a save. Point costs rise with pointCount_, and
 * tickets are looked up in the item table by fixed ids.
 */
#include "game/data/LotData.h"

#include <vector>

#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/data/ItemData.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

namespace {

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

// Blank text shrinks to an empty string. The second argument of Substring is a length, hence end -
// begin.
String Trimmed(const String& piece) {
  int32_t begin = 0;
  int32_t end = piece.Length();
  while (begin < end && piece[begin] <= u' ') ++begin;
  while (end > begin && piece[end - 1] <= u' ') --end;
  return piece.Substring(begin, end - begin);
}

}  // namespace

LotData::LotData(const String& src) { Load(src); }

void LotData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"lottery");
  id_ = Int(c[0]);
  name_ = c[1];
  type_ = Int(c[2]);
  rare_ = Int(c[3]);
  medal_ = Int(c[4]);
  explain_ = ExplainLines(c[5]);
  flag_ = Int(c[6]);
}

StringArray LotData::ExplainLines(const String& text) {
  // Only pieces empty before trimming are dropped: a blank between two
  // marks stays as an empty line.
  const StringArray pieces = orvel::StringUtil::Split(text, u"<br>", false, false, false);
  std::vector<String> lines;
  for (const String& piece : pieces) {
    // "a<br><br>b" gives two lines, while "a<br> <br>b" gives three with an empty one between.
    if (!piece.IsNull() && piece.Length() > 0) lines.push_back(Trimmed(piece));
  }
  StringArray out(static_cast<int32_t>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) out[static_cast<int32_t>(i)] = lines[i];
  return out;
}

void LotData::NewGame() {
  totalCount_ = 0;
  pointCount_ = 0;
  // Follows the flag, so a new game also takes back a free draw left from the game before.
  free_ = Check(FLAG_ONE_FREE);
}

void LotData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteInt(os, totalCount_);
  StreamUtil::WriteInt(os, pointCount_);
  StreamUtil::WriteBoolean(os, free_);
}

void LotData::Deserialize(const orvel::InputStreamPtr& stream) {
  // The version comes from the state being read, so its save block must be there before the
  // lotteries are read. Without one, the data is taken to hold the free-draw byte.
  const auto& save = AppData::GetInstance().ReadingState().save_;
  Deserialize(stream, save ? save->ints[AppData::SAVEI_SAVEDATA_VERSION] : VERSION_NO_FREE + 1);
}

void LotData::Deserialize(const orvel::InputStreamPtr& stream, int32_t saveVersion) {
  totalCount_ = StreamUtil::ReadInt(stream);
  pointCount_ = StreamUtil::ReadInt(stream);
  // Reading the byte from an older save would take one that belongs to the data after it. free_
  // then keeps the value it had.
  if (saveVersion > VERSION_NO_FREE) free_ = StreamUtil::ReadBoolean(stream);
}

int32_t LotData::GetPointCost() const {
  switch (id_) {
    case ID_ITEM:
      // Whole division raises the cost by one point every third count: 4 for counts 0 to 2, 5 from
      // 3. The aircraft lottery goes 8, 11, 14.
      return pointCount_ / 3 + 4;
    case ID_PLANE:
      return pointCount_ * 3 + 8;
    default:
      return -1;
  }
}

std::shared_ptr<ItemData> LotData::GetTicket() const {
  int32_t item = -1;
  if (id_ == ID_PARTS) item = ITEM_PARTS_TICKET;
  if (id_ == ID_PLANE_DX) item = ITEM_PLANE_TICKET;
  const auto& items = AppData::GetInstance().itemData_;
  // The item and plane lotteries leave item at -1 and so have no ticket.
  if (item < 0 || items.IsNull() || item >= items.Length()) return nullptr;
  return items[item];
}

}  // namespace game
