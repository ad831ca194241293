#include "game/online/MigrationData.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/app/IApplication.h"
#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/CRC64.h"
#include "framework/io/store/RecordStore.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"

namespace game {

namespace {

using orvel::IllegalFileException;
using orvel::RecordStore;
using orvel::StreamUtil;

constexpr int32_t RECORDS = 2;
constexpr int32_t CRC_SIZE = orvel::CRC64::SIZE;

// The data of a stored form whose checksum matches; which names the record.
ByteArray DataOf(const ByteArray& stored, const char16_t* which) {
  if (stored.Length() < CRC_SIZE) throw IllegalFileException(String(which) + u": shorter than its checksum");
  uint64_t crc = 0;
  for (int32_t i = 0; i < CRC_SIZE; ++i) crc = (crc << 8) | stored[i];
  ByteArray data(stored.Length() - CRC_SIZE);
  if (data.Length() > 0) std::memcpy(data.Data(), stored.Data() + CRC_SIZE, static_cast<size_t>(data.Length()));
  if (static_cast<int64_t>(crc) != orvel::CRC64::GetValue(data)) {
    throw IllegalFileException(String(which) + u": checksum does not match");
  }
  return data;
}

// The data loads into its typed save record.
void CheckLoads(const std::shared_ptr<orvel::Property>& record, const ByteArray& data, const char16_t* which) {
  if (data.Length() == 0) throw IllegalFileException(String(which) + u": empty");
  try {
    record->Load(data);
  } catch (const std::exception&) {
    throw IllegalFileException(String(which) + u": not a save record");
  }
}

}  // namespace

ByteArray MigrationData::Stored(const ByteArray& data) {
  const ByteArray body = data.IsNull() ? ByteArray(0) : data;
  ByteArray out(body.Length() + CRC_SIZE);
  const auto crc = static_cast<uint64_t>(orvel::CRC64::GetValue(body));
  for (int32_t i = 0; i < CRC_SIZE; ++i) out[i] = static_cast<uint8_t>(crc >> (8 * (CRC_SIZE - 1 - i)));
  if (body.Length() > 0) std::memcpy(out.Data() + CRC_SIZE, body.Data(), static_cast<size_t>(body.Length()));
  return out;
}

ByteArray MigrationData::Make(const Records& records) {
  const auto out = std::make_shared<orvel::ByteArrayOutputStream>();
  for (const ByteArray& data : records) StreamUtil::Write(out, data.IsNull() ? ByteArray() : Stored(data), true);
  return out->ToByteArray();
}

ByteArray MigrationData::Make() {
  const auto store = RecordStore::OpenRecordStore(AppData::RS_SYSTEM);
  Records records;
  const int32_t ids[RECORDS] = {AppData::RSSYS_SYSSAVE, AppData::RSSYS_SAVE1};
  // Without a game save there is nothing to send, whatever the system save
  // holds; the empty place a first start makes holds no game yet.
  if (!store->ExistRecord(ids[1])) throw NothingToSend();
  records[1] = store->ReadRecord(ids[1]);
  if (records[1].IsNull() || records[1].Length() == 0) throw NothingToSend();
  if (!store->ExistRecord(ids[0])) throw IllegalFileException(u"no system save");
  records[0] = store->ReadRecord(ids[0]);
  // What the other device would refuse is not sent.
  Check({Stored(records[0]), Stored(records[1])});
  return Make(records);
}

std::vector<ByteArray> MigrationData::ReadPieces(const ByteArray& payload) {
  std::vector<ByteArray> pieces;
  if (payload.IsNull()) return pieces;
  const auto in = std::make_shared<orvel::ByteArrayInputStream>(payload);
  while (in->Available() > 0) pieces.push_back(StreamUtil::Read(in, true));
  return pieces;
}

MigrationData::Records MigrationData::Check(const std::vector<ByteArray>& pieces) {
  if (static_cast<int32_t>(pieces.size()) != RECORDS) {
    throw IllegalFileException(u"transfer data holds " + orvel::JString::ValueOf(static_cast<int32_t>(pieces.size())) +
                               u" pieces, not 2");
  }
  if (pieces[0].IsNull()) throw IllegalFileException(u"system save: missing");
  if (pieces[1].IsNull()) throw IllegalFileException(u"game save: missing");
  Records records{DataOf(pieces[0], u"system save"), DataOf(pieces[1], u"game save")};
  CheckLoads(AppData::NewSystemSave(), records[0], u"system save");
  CheckLoads(AppData::NewGameSave(), records[1], u"game save");
  // A record can be a well-formed save whose fields no game holds: it is
  // read the way a continue reads it, on the UI thread, where loads run.
  const ByteArray game = records[1];
  try {
    orvel::IApplication::RunOnUiThread([game] { AppData::GetInstance().CheckGameSave(game); }, true);
  } catch (const std::exception& e) {
    throw IllegalFileException(u"game save: does not load: " + String::FromUtf8(e.what() ? e.what() : ""));
  }
  return records;
}

void MigrationData::Write(const Records& records) {
  WriteWithCopies({{AppData::RSSYS_SYSSAVE, records[0]}, {AppData::RSSYS_SAVE1, records[1]}});
}

void MigrationData::WriteWithCopies(const std::vector<std::pair<int32_t, ByteArray>>& records) {
  // The data the records bring for a record number, or null.
  const auto dataOf = [&records](int32_t id) -> const ByteArray* {
    const auto it = std::find_if(records.begin(), records.end(), [id](const auto& r) { return r.first == id; });
    return it == records.end() ? nullptr : &it->second;
  };
  // Each save with its mirror, which takes the new data, its backup (the
  // game before), which goes unless the records bring their own, and its
  // preference copy.
  struct Copies {
    int32_t record, mirror, backup;
    const char16_t* preference;
  };
  static constexpr Copies SAVES[] = {
      {AppData::RSSYS_SYSSAVE, AppData::RSSYS_SYSSAVE_MIRROR, AppData::RSSYS_SYSSAVE_BACKUP, u"sys"},
      {AppData::RSSYS_SAVE1, AppData::RSSYS_SAVE_MIRROR, AppData::RSSYS_SAVE_BACKUP, u"save"},
  };
  std::vector<std::pair<int32_t, ByteArray>> writes = records;
  std::vector<int32_t> removals;
  for (const Copies& save : SAVES) {
    const ByteArray* data = dataOf(save.record);
    if (!data) continue;
    if (!dataOf(save.mirror)) writes.emplace_back(save.mirror, *data);
    if (!dataOf(save.backup)) removals.push_back(save.backup);
  }
  RecordStore::OpenRecordStore(AppData::RS_SYSTEM)->WriteRecordSet(writes, removals);
  // The preference copies are the last fallbacks of a start: they follow
  // the records, so that none of them holds the game from before.
  for (const Copies& save : SAVES) {
    const ByteArray* data = dataOf(save.record);
    if (!data) continue;
    try {
      orvel::OrvelPlugin::PutPreference(save.preference, *data);
    } catch (const std::exception& e) {
      orvel::Log::Info(String(u"a preference copy of the new game was not written"), e);
    }
  }
}

}  // namespace game
