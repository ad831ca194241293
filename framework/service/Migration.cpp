#include "framework/service/Migration.h"

#include <utility>

#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {
std::mutex g_instanceLock;
std::shared_ptr<Migration>& Registered() {
  static std::shared_ptr<Migration> migration;
  return migration;
}
}  // namespace

const Property::PropertyArray Migration::defMigSaveP_(MIGSAVEP_END);
const IntArray Migration::defMigSaveI_{100, -1, 0};
const LongArray Migration::defMigSaveL_(MIGSAVEL_END);
const StringArray Migration::defMigSaveS_{String(u"")};
const Array<ByteArray> Migration::defMigSaveB_(MIGSAVEB_END);

Migration::Migration() : migSave_(NewRecord()) {}

Property Migration::NewRecord() {
  return Property(defMigSaveP_, defMigSaveI_, defMigSaveL_, defMigSaveS_, defMigSaveB_);
}

Migration& Migration::GetInstance() {
  std::lock_guard lock(g_instanceLock);
  if (!Registered()) Registered() = std::make_shared<Migration>();
  return *Registered();
}

void Migration::SetInstance(std::shared_ptr<Migration> migration) {
  std::lock_guard lock(g_instanceLock);
  Registered() = std::move(migration);
}

ByteArray Migration::Write() {
  OrvelBase& service = OrvelBase::GetInstance();
  if (!service.Check(FLAG_MIGRATION_SYSTEM_SAVE_DATA)) service.On(FLAG_MIGRATION_SYSTEM_SAVE_DATA);
  std::lock_guard lock(lock_);
  migSave_.ints[MIGSAVEI_MIGRATION_VER] = MIGRATION_VERSION;
  return migSave_.ToByteArray();
}

void Migration::Load(const ByteArray& data) {
  Property record = NewRecord();
  if (!data.IsNull()) record.Load(data);
  if (record.strs[MIGSAVES_MIGRATION_CODE].IsNull()) record.strs[MIGSAVES_MIGRATION_CODE] = String(u"");
  std::lock_guard lock(lock_);
  migSave_ = std::move(record);
}

int32_t Migration::GetInt(int32_t slot) const {
  std::lock_guard lock(lock_);
  return migSave_.ints[slot];
}

void Migration::SetInt(int32_t slot, int32_t value) {
  std::lock_guard lock(lock_);
  migSave_.ints[slot] = value;
}

String Migration::GetCode() const {
  std::lock_guard lock(lock_);
  return migSave_.strs[MIGSAVES_MIGRATION_CODE];
}

void Migration::SetCode(const String& code) {
  std::lock_guard lock(lock_);
  migSave_.strs[MIGSAVES_MIGRATION_CODE] = code.IsNull() ? String(u"") : code;
}

bool Migration::IsMigrationStarted() {
  const int32_t state = GetInstance().GetInt(MIGSAVEI_MIGRATION_STATE);
  return state == 0 || state == 1;
}

}  // namespace orvel
