/*
 * Builds a game save from the fixture's fields: the version, money, flag and event numbers go into
 * the property's own arrays, and the rest is written as byte blocks, each from a stream of its
 * own. The values carry no tags, so their order and width are the format, and one value of the
 * wrong width shifts what follows it in the block. The version field is both stored in the save
 * and used to choose the layout, which keeps the two in step.
 */
#include "tests/support/game/SaveFixture.h"

namespace gametest {

void SaveFixture::WritePilotRest(const Os& os, bool member) {
  S::WriteBoolean(os, false);
  S::WriteInt(os, -1);
  S::WriteInt(os, 1);
  S::WriteLong(os, int64_t{0});
  for (int32_t i = 0; i < 16; ++i) S::WriteInt(os, 0);
  S::WriteInt(os, 0);
  S::WriteLong(os, int64_t{0});
  S::WriteInt(os, -1);
  for (int32_t i = 0; i < 4; ++i) S::WriteShort(os, int16_t{-1});
  S::WriteByte(os, uint8_t{0});
  for (int32_t i = 0; i < 4; ++i) S::WriteShort(os, int16_t{-1});
  // Only members carry the tail below; writing it for another state would push the next
  // character's values out of place.
  if (!member) return;
  // 255 is the byte form of -1, written here for "none".
  S::WriteByte(os, uint8_t{255});
  S::WriteByte(os, uint8_t{255});
  S::WriteInt(os, -1);
  S::WriteInt(os, 0);
  S::WriteInt(os, 16);
  S::WriteByte(os, uint8_t{0});
  for (int32_t i = 0; i < 4; ++i) S::WriteByte(os, int8_t{-1});
  S::WriteByte(os, uint8_t{0});
  S::WriteShort(os, int16_t{0});
}

orvel::ByteArray SaveFixture::Write() const {
  auto p = A::NewGameSave();
  p->ints[A::SAVEI_SAVEDATA_VERSION] = version;
  p->lngs[A::SAVEL_MONEY] = money;
  p->lngs[A::SAVEL_FLAG] = flag;
  p->pros[A::SAVEP_EVENT_NUM]->ints = orvel::IntArray(static_cast<int32_t>(eventNum.size()));
  for (size_t i = 0; i < eventNum.size(); ++i) p->pros[0]->ints[static_cast<int32_t>(i)] = eventNum[i];
  auto& bins = p->bins;
  // Runs fill on a fresh stream and stores its bytes under the block's index. A second put for the
  // same block replaces the first instead of adding to it.
  auto put = [&](int32_t block, auto&& fill) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    fill(os);
    bins[block] = os->ToByteArray();
  };
  auto ints = [](const Os& os, std::initializer_list<int32_t> values) {
    for (int32_t v : values) S::WriteInt(os, v);
  };
  auto idList = [](const Os& os, const std::vector<int32_t>& ids) {
    S::WriteInt(os, static_cast<int32_t>(ids.size()));
    for (int32_t id : ids) S::WriteInt(os, id);
  };
  // These blocks start as a single zero. The parts and items blocks are put again further down
  // with the fixture's own lists, which count zero themselves when empty.
  for (int32_t b : {A::SAVEB_CHALLENGE_STAGES, A::SAVEB_CHALLENGE_EVENTS, A::SAVEB_POPUP_BUFFER, A::SAVEB_PARTS,
                    A::SAVEB_DELAY_EVENTS, A::SAVEB_QUESTLIST, A::SAVEB_EFFECTS, A::SAVEB_CARD, A::SAVEB_SHOP,
                    A::SAVEB_MERCENARY_LOG, A::SAVEB_HELPER_LOG, A::SAVEB_ITEMS, A::SAVEB_OVERFLOWS,
                    A::SAVEB_ADV_INVENTORY, A::SAVEB_STRTBLE}) {
    put(b, [&](const Os& os) { ints(os, {0}); });
  }
  put(A::SAVEB_CHALLENGE_INFO, [&](const Os& os) {
    ints(os, {0, 0, 0, 0, 0, 0});
    S::WriteBoolean(os, false);
    S::WriteBoolean(os, false);
  });
  put(A::SAVEB_CHARAS, [&](const Os& os) {
    S::WriteInt(os, static_cast<int32_t>(charaStates.size()));
    for (int32_t state : charaStates) {
      // A negative state writes just the false flag. A removed character writes its type and state
      // but no record. States of -1 and member thus give false, then true, type, state, the pilot
      // record and the member tail.
      S::WriteBoolean(os, state >= 0);
      if (state < 0) continue;
      S::WriteByte(os, static_cast<uint8_t>(game::Character::TYPE_NPC_PILOT));
      S::WriteByte(os, static_cast<uint8_t>(state));
      if (state != game::Character::STATE_REMOVE) WritePilotRest(os, state == game::Character::STATE_MEMBER);
    }
  });
  put(A::SAVEB_MEMBERS, [&](const Os& os) { idList(os, members); });
  // Each aircraft of model 0 named "P" in planeColour, undamaged and not
  // parked.
  auto planeList = [&](const Os& os, const std::vector<int32_t>& ids) {
    S::WriteInt(os, static_cast<int32_t>(ids.size()));
    for (int32_t id : ids) {
      // The list is told by its address, so planeList must be given planeIds itself, not a copy.
      // An aircraft in the salvage or trunk list stays unfitted even if it has the same id as the
      // first aircraft.
      const bool first = &ids == &planeIds && id == ids.front();
      S::WriteByte(os, uint8_t{0});
      ints(os, {id, 0});
      S::WriteString(os, orvel::String(u"P"));
      ints(os, {planeColour, 0, 5, 0});
      // Two values joined the layout at version 8 and one more at version 10: a version 6 aircraft
      // has neither addition, a version 10 one has both.
      if (version >= 8) ints(os, {0, 5});
      ints(os, {1, 0});
      if (version >= 10) ints(os, {-1});
      for (int32_t i = 0; i < 22; ++i) S::WriteInt(os, 0);
      S::WriteByte(os, uint8_t{255});
      S::WriteByte(os, uint8_t{255});
      ints(os, {0});
      for (int32_t i = 0; i < 9; ++i) {
        const orvel::ByteArray* record = nullptr;
        // Each of the nine slots writes a flag, followed by the record if one is fitted. When
        // fittedParts names a slot twice the later entry wins, and a slot outside 0 to 8 is never
        // written.
        for (const auto& [slot, bytes] : fittedParts) {
          if (first && slot == i) record = &bytes;
        }
        S::WriteBoolean(os, record != nullptr);
        if (record) os->Write(*record);
      }
      ints(os, {-1});
      S::WriteByte(os, uint8_t{0});
    }
  };
  put(A::SAVEB_AIRPLANES, [&](const Os& os) {
    planeList(os, planeIds);
    planeList(os, salvageIds);
    // Up to version 12 the block ends after the salvage list, so trunkIds has no effect there.
    if (version > 12) planeList(os, trunkIds);
  });
  put(A::SAVEB_RECORD, [&](const Os& os) {
    for (int32_t i = 0; i < 28; ++i) S::WriteLong(os, int64_t{0});
  });
  put(A::SAVEB_RECRUIT, [&](const Os& os) { S::WriteBoolean(os, false); });
  put(A::SAVEB_FUKIDASHI, [&](const Os& os) { ints(os, {1, 5}); });
  put(A::SAVEB_TEAM, [&](const Os& os) {
    // Version 16 stores four pilots and four aircraft, earlier ones three of each, leaving out the
    // last entry of both arrays. With the three team ids that makes 11 values against 9.
    const int32_t k = version > 15 ? 4 : 3;
    for (int32_t i = 0; i < k; ++i) S::WriteInt(os, pilots[static_cast<size_t>(i)]);
    for (int32_t i = 0; i < k; ++i) S::WriteInt(os, planes[static_cast<size_t>(i)]);
    for (int32_t id : team) S::WriteInt(os, id);
  });
  put(A::SAVEB_RESEARCH_BONUS, [&](const Os& os) {
    S::WriteByte(os, uint8_t{7});
    for (int32_t i = 0; i < 7; ++i) S::WriteInt(os, 0);
    S::WriteByte(os, uint8_t{0});
  });
  put(A::SAVEB_ROOM_OBJECTS, [&](const Os& os) { S::WriteByte(os, uint8_t{0}); });
  put(A::SAVEB_PUPIL_LOGIN, [&](const Os& os) { ints(os, {0, 0, 0, 0, 0, 0}); });
  put(A::SAVEB_PUPILS, [&](const Os& os) {
    // The count is one byte, so the list must stay within 255 pupils.
    S::WriteByte(os, static_cast<uint8_t>(pupils.size()));
    for (int32_t id : pupils) S::WriteInt(os, id);
  });
  put(A::SAVEB_PLAYPOINT, [&](const Os& os) {
    for (int32_t i = 0; i < 9; ++i) S::WriteLong(os, int64_t{0});
    ints(os, {-1, 0, -1, 0});
    S::WriteLong(os, int64_t{0});
  });
  put(A::SAVEB_CHECKSCRIPT, [&](const Os& os) { ints(os, {3, 1, 2, 3, 4, 5, 6, 7}); });
  // Owned parts and item stacks.
  put(A::SAVEB_PARTS, [&](const Os& os) {
    S::WriteInt(os, static_cast<int32_t>(partRecords.size()));
    for (const auto& record : partRecords) os->Write(record);
  });
  put(A::SAVEB_ITEMS, [&](const Os& os) {
    S::WriteInt(os, static_cast<int32_t>(items.size()));
    for (const auto& [id, quality, stock] : items) {
      S::WriteInt(os, id);
      S::WriteByte(os, static_cast<uint8_t>(quality));
      // The old one-byte stock keeps values up to 255; a stock of 300 would be stored as 44.
      if (version < 15) {
        S::WriteByte(os, static_cast<uint8_t>(stock));
      } else {
        S::WriteInt(os, stock);
      }
    }
  });
  // Overrides come last so that they win over the blocks above; a test can swap in a cut or odd
  // block and keep the others well formed.
  for (const auto& [block, bytes] : overrides) bins[block] = bytes;
  return p->ToByteArray();
}

}  // namespace gametest
