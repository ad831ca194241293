// The system save: its reader and writer, the error log and the take data.

#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JTimeZone.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/model/Airplane.h"

namespace game {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

void AppDataSaves::InitSystemSaveData() {
  auto save = NewSystemSave();
  if (!orvel::Language::Japanese()) save->ints[SYSSAVEI_CURRENCY] = 1;
  save->strs[SYSSAVES_TIMEZONE] = orvel::JTimeZone::GetDefault()->GetID();
  if (orvel::Config::MUTE_SE && !platform_.IsNull() && platform_.StartsWith(u"ap")) save->ints[SYSSAVEI_SE_LEVEL] = 0;
  sysSave_ = std::move(save);
}

bool AppDataSaves::LoadSystem(const ByteArray& data) {
  ByteArray bytes = data;
  if (bytes.IsNull()) {
    auto store = orvel::RecordStore::OpenRecordStore(RS_SYSTEM);
    if (store->GetNumRecords() == 0) return false;
    bytes = store->ReadRecord(RSSYS_SYSSAVE);
  }
  // Loaded aside, so a record that fails to load leaves the current save.
  auto previous = sysSave_;
  InitSystemSaveData();
  auto loaded = sysSave_;
  sysSave_ = previous;
  loaded->Load(bytes);
  sysSave_ = loaded;
  ApplyPadSettings();
  return true;
}

void AppDataSaves::OnSaveSystem() {
  const ByteArray bytes = packSystemSave();
  HandOverSystemWrite([bytes] { WriteSystemFiles(bytes); });
}

ByteArray AppDataSaves::packSystemSave() {
  // online service: its record, once the client holds one
  if (orvel::OrvelBase& client = orvel::OrvelBase::GetInstance(); client.IsInit()) {
    sysSave_->bins[SYSSAVEB_ORVEL_SERVICE] = client.Write();
  }
  StorePadSettings();
  return sysSave_->ToByteArray();
}

void AppDataSaves::WriteSystemFiles(const ByteArray& bytes) {
  auto store = orvel::RecordStore::OpenRecordStore(RS_SYSTEM);
  // The backup: the current record, only when it loads.
  // It is kept as the stored file itself, on the disk before the record
  // is replaced.
  try {
    const ByteArray old = store->ReadRecord(RSSYS_SYSSAVE);
    if (orvel::Property::Loads(old.Span())) store->CopyRecord(RSSYS_SYSSAVE, RSSYS_SYSSAVE_BACKUP);
  } catch (const std::exception&) {
    // No backup this time; the save itself goes on.
  }
  // The record, then its mirror, in one write whose folder flush covers both.
  const int32_t records[] = {RSSYS_SYSSAVE, RSSYS_SYSSAVE_MIRROR};
  store->WriteRecords(records, bytes);
  orvel::OrvelPlugin::PutPreference(u"sys", bytes);
}

void AppDataSaves::AddErrorLog(const String& log) {
  if (!sysSave_) return;
  appendErrorLog(log);
  // A failed write is dropped: the text stays in memory for the next save.
  SaveSystem([](const std::exception&) {});
}

void AppDataSaves::appendErrorLog(const String& log) {
  String text = sysSave_->strs[SYSSAVES_ERROR] + log;
  const int32_t length = text.Length();
  if (length > ERROR_LOG_MAX) {
    int32_t start = length - ERROR_LOG_MAX;
    // Never keep the second half of a pair whose first half is cut.
    if (IsLowSurrogate(text[start]) && IsHighSurrogate(text[start - 1])) ++start;
    text = text.Substring(start);
  }
  sysSave_->strs[SYSSAVES_ERROR] = text;
}

namespace {

void LogUnwritten(const std::exception& e) { orvel::Log::Info(String(u"the system save was not written"), e); }

}  // namespace

void AppDataSaves::TrySaveSystem() { SaveSystem(LogUnwritten); }

void AppDataSaves::HandOverTrySaveSystem() { HandOverSystemSave(LogUnwritten); }

void AppDataSaves::InitTakeData() {
  takeEnding_ = false;
  if (!sysSave_ || sysSave_->bins.IsNull()) return;
  const ByteArray& block = sysSave_->bins[SYSSAVEB_TAKEDATA];
  if (block.IsNull() || block.Length() == 0) return;
  takeEnding_ = orvel::StreamUtil::ReadBoolean(std::make_shared<orvel::ByteArrayInputStream>(block));
}

void AppDataSaves::SaveTakeData() {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  orvel::StreamUtil::WriteBoolean(os, takeEnding_);
  sysSave_->bins[SYSSAVEB_TAKEDATA] = os->ToByteArray();
}

void AppDataSaves::UpdateTakeData(bool clear) {
  if (clear && !takeEnding_) {
    takeEnding_ = true;
    SaveTakeData();
  }
}

// --- game save slots ----------------------------------------------------

void AppDataSaves::PatchAirplaneIds(PlayState& state) {
  auto& ints = state.save_->ints;
  for (const auto* list : {&state.airplanes_, &state.salvageAirplanes_, &state.trunkAirplanes_}) {
    for (const AirplanePtr& plane : *list) {
      if (plane->id_ != -1) continue;
      plane->id_ = ints[SAVEI_PLANE_ID];
      ints[SAVEI_PLANE_ID] = ints[SAVEI_PLANE_ID] + 1;
    }
  }
}

}  // namespace game
