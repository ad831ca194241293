// Switching between the root application and contained modules, and the
// bracket around calls into a module.

#include "framework/app/ApplicationManager.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/OrvelException.h"
#include "framework/runtime/util/ReflectionUtil.h"

namespace orvel {

namespace {

struct State {
  std::mutex mutex;
  std::map<String, ApplicationManager::Module> modules;
  bool contained = false;
  String currentName{ApplicationManager::ROOT_ASSEMBLY};
  int32_t bootArg = 0;
  BootFlags bootFlag = static_cast<BootFlags>(0);
  std::shared_ptr<IRootPlugin> rootPlugin;
  String rootFolderBackup{u""};
  // In registration order, so SearchKeyAssembly answers the first match.
  std::vector<std::pair<String, ByteArray>> keys;
  // Module -> type short name -> field name -> value.
  std::map<String, std::map<String, std::map<String, std::any>>> backups;
};

String ModuleName(const String& module) {
  return String::IsNullOrEmpty(module) ? String(ApplicationManager::ROOT_ASSEMBLY) : module;
}

State& S() {
  static State s;
  return s;
}

bool IsBlank(const String& s) {
  if (s.IsNull()) return true;
  return std::all_of(s.View().begin(), s.View().end(), [](char16_t c) { return c <= u' '; });
}

bool SameBytes(const ByteArray& a, const ByteArray& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

std::optional<ApplicationManager::Module> FindModule(const String& name) {
  std::lock_guard lock(S().mutex);
  const auto it = S().modules.find(name);
  if (it == S().modules.end()) return std::nullopt;
  return it->second;
}

String Format(const char16_t* text, const String& name) {
  std::u16string out(text);
  for (std::size_t at = out.find(u"{0}"); at != std::u16string::npos; at = out.find(u"{0}", at + name.Length())) {
    out.replace(at, 3, name.Units());
  }
  return String(std::move(out));
}

// The registered keys, in registration order.
std::vector<std::pair<String, ByteArray>> Keys() {
  std::lock_guard lock(S().mutex);
  return S().keys;
}

}  // namespace

void ApplicationManager::RegisterModule(const String& assemblyName, Module module) {
  std::lock_guard lock(S().mutex);
  S().modules[assemblyName] = std::move(module);
}

void ApplicationManager::Boot(const String& assemblyName, int32_t arg, BootFlags bootFlags) {
  IApplication::RunOnUiThread(
      [&] {
        const bool toRoot = String::IsNullOrEmpty(assemblyName);
        if (toRoot) bootFlags = bootFlags | BootFlags::BackToRoot;
        {
          std::lock_guard lock(S().mutex);
          S().bootArg = arg;
          S().bootFlag = bootFlags;
        }
        if (toRoot) {
          // Only a contained module that ran could be left; none ran, so the
          // root component stays.
          return;
        }
        if (!FindModule(assemblyName)) {
          throw OrvelException(u"「" + assemblyName + u"」のDLLが見つかりません。");
        }
        // A module's main class would take the place of the application
        // component; the engine host keeps its one component.
        throw OrvelException(u"「" + assemblyName + u"」の Main クラスが見つかりません。");
      },
      true);
}

std::shared_ptr<IContainerPlugin> ApplicationManager::GetContainerPlugin(const String& assemblyName) {
  const auto module = FindModule(assemblyName);
  if (!module) {
    Log::Error(Format(u"[ApplicationManager.GetContainerPlugin] アセンブリ {0} の読み込みに失敗しました。", assemblyName),
               nullptr);
    return nullptr;
  }
  if (!module->ContainerPlugin) {
    Log::Error(
        Format(u"[ApplicationManager.GetContainerPlugin] {0} に IContainerPlugin を実装したクラスが見つかりません。",
               assemblyName),
        nullptr);
    return nullptr;
  }
  auto plugin = module->ContainerPlugin();
  if (!plugin) {
    Log::Error(Format(u"[ApplicationManager.GetContainerPlugin] {0} のコンテナプラグインメソッドの呼び出しに失敗しました。\r\n"
                      u"{0} のコンテナプラグインクラスの生成に失敗しました。",
                      assemblyName),
               nullptr);
  }
  return plugin;
}

std::shared_ptr<IRootPlugin> ApplicationManager::GetRootPlugin() {
  {
    std::lock_guard lock(S().mutex);
    if (S().rootPlugin) return S().rootPlugin;
  }
  const String root(ROOT_ASSEMBLY);
  const auto module = FindModule(root);
  if (!module) {
    Log::Error(Format(u"[ApplicationManager.GetRootPlugin] アセンブリ {0} の読み込みに失敗しました。", root), nullptr);
    return nullptr;
  }
  if (!module->RootPlugin) {
    Log::Error(Format(u"[ApplicationManager.GetRootPlugin] {0} に IRootPlugin を実装したクラスが見つかりません。", root),
               nullptr);
    return nullptr;
  }
  auto plugin = module->RootPlugin();
  if (!plugin) {
    Log::Error(Format(u"[ApplicationManager.GetRootPlugin] {0} のルートプラグインメソッドの呼び出しに失敗しました。\r\n"
                      u"{0} のルートプラグインクラスの生成に失敗しました。",
                      root),
               nullptr);
    return nullptr;
  }
  std::lock_guard lock(S().mutex);
  S().rootPlugin = plugin;
  return plugin;
}

std::shared_ptr<IContainerPlugin> ApplicationManager::BeginContainerPlugin(const String& assemblyName) {
  auto plugin = GetContainerPlugin(assemblyName);
  if (!plugin) return nullptr;
  {
    std::lock_guard lock(S().mutex);
    S().rootFolderBackup = Config::ROOT_FOLDER.Get();
  }
  const bool root = IsBlank(assemblyName) || assemblyName == String(ROOT_ASSEMBLY);
  Config::ROOT_FOLDER.Set(root ? String(u"") : assemblyName + u"/");
  RecordStore::Setup();
  ByteArray key = GetEncryptionKey(assemblyName);
  if (key.IsNull()) {
    // The bracket is not open when the key cannot be had.
    auto restoring = sys::ScopeFailGuard([] {
      Config::ROOT_FOLDER.Set(S().rootFolderBackup);
      RecordStore::Setup();
    });
    key = plugin->GetEncryptionKey();
  }
  Encrypter::PushEncryptionKey(key);
  return plugin;
}

void ApplicationManager::EndAssemblyCall() {
  String folder;
  {
    std::lock_guard lock(S().mutex);
    folder = S().rootFolderBackup;
  }
  Config::ROOT_FOLDER.Set(folder);
  RecordStore::Setup();
  Encrypter::PopEncryptionKey();
}

std::shared_ptr<std::map<String, std::shared_ptr<sys::Object>>> ApplicationManager::GetGamePlayData(
    const String& assemblyName, const StringArray& args) {
  std::shared_ptr<std::map<String, std::shared_ptr<sys::Object>>> result;
  IApplication::RunOnUiThread(
      [&] {
        const auto plugin = BeginContainerPlugin(assemblyName);
        if (!plugin) return;
        sys::ScopeGuard end([] { EndAssemblyCall(); });
        result = std::make_shared<std::map<String, std::shared_ptr<sys::Object>>>(plugin->GetGamePlayData(args));
      },
      true);
  return result;
}

ByteArray ApplicationManager::ReadSystemRecord(const String& assemblyName) {
  ByteArray result;
  IApplication::RunOnUiThread(
      [&] {
        if (!BeginContainerPlugin(assemblyName)) return;
        sys::ScopeGuard end([] { EndAssemblyCall(); });
        RecordStorePtr store = RecordStore::OpenRecordStore(0, assemblyName, GetEncryptionKey(assemblyName));
        sys::ScopeGuard close([&store] { store->CloseRecordStore(); });
        const auto out = std::make_shared<ByteArrayOutputStream>();
        const int32_t count = store->GetNumRecords();
        StreamUtil::WriteInt(out, count);
        for (int32_t id = 0; id < count; ++id) {
          ByteArray data;
          try {
            if (!store->ExistRecord(id)) throw IllegalFileException(u"record " + JString::ValueOf(id) + u" is missing");
            data = store->ReadRecord(id);
          } catch (const IllegalFileException&) {
            bool read = false;
            for (const auto& [name, key] : Keys()) {
              try {
                RecordStorePtr other = RecordStore::OpenRecordStore(0, assemblyName, key);
                if (!other->ExistRecord(id)) continue;
                data = other->ReadRecord(id);
              } catch (const IllegalFileException&) {
                continue;
              }
              // This key reads the store from here on.
              store = RecordStore::OpenRecordStore(0, assemblyName, key);
              Log::Info(u"[ApplicationManager.ReadSystemRecord] " + assemblyName + u"「" + name +
                            u"」の暗号化キーが適用されていました。",
                        nullptr);
              read = true;
              break;
            }
            if (!read) throw;
          }
          StreamUtil::Write(out, data, true);
        }
        result = out->ToByteArray();
      },
      true);
  return result;
}

void ApplicationManager::WriteSystemRecord(const String& assemblyName, const ByteArray& data) {
  IApplication::RunOnUiThread(
      [&] {
        if (!BeginContainerPlugin(assemblyName)) return;
        sys::ScopeGuard end([] { EndAssemblyCall(); });
        const auto in = std::make_shared<ByteArrayInputStream>(data);
        const int32_t count = StreamUtil::ReadInt(in);
        if (count < 0) throw IllegalFileException(u"negative record count");
        // Every record is read before one is written, so a cut payload
        // leaves the store as it was.
        std::vector<ByteArray> records;
        for (int32_t i = 0; i < count; ++i) records.push_back(StreamUtil::Read(in, true));
        RecordStorePtr store = RecordStore::OpenRecordStore(0, assemblyName, GetEncryptionKey(assemblyName));
        sys::ScopeGuard close([&store] { store->CloseRecordStore(); });
        for (int32_t i = 0; i < count; ++i) store->WriteRecord(i, records[static_cast<std::size_t>(i)]);
      },
      true);
}

void ApplicationManager::invokeRoot(const std::function<void(IRootPlugin*)>& func) {
  IApplication::RunOnUiThread(
      [&] {
        if (!func) throw sys::ArgumentNullException(u"func");
        const String folder = Config::ROOT_FOLDER.Get();
        Encrypter::BackupKey();
        sys::ScopeGuard restore([&folder] {
          Config::ROOT_FOLDER.Set(folder);
          RecordStore::Setup();
          Encrypter::RestoreKey();
        });
        Config::ROOT_FOLDER.Set(u"");
        RecordStore::Setup();
        const auto plugin = GetRootPlugin();
        func(plugin.get());
      },
      true);
}

void ApplicationManager::RegisterEncryptionKey(const String& assemblyName) {
  if (IsBlank(assemblyName) || !GetEncryptionKey(assemblyName).IsNull()) return;
  const auto plugin = GetContainerPlugin(assemblyName);
  if (!plugin) return;
  Encrypter::BackupKey();
  sys::ScopeGuard restore([] { Encrypter::RestoreKey(); });
  RegisterEncryptionKey(assemblyName, plugin->GetEncryptionKey());
}

void ApplicationManager::RegisterEncryptionKey(const String& assemblyName, const ByteArray& key) {
  if (IsBlank(assemblyName) || !GetEncryptionKey(assemblyName).IsNull()) return;
  if (!GetContainerPlugin(assemblyName)) return;
  std::lock_guard lock(S().mutex);
  S().keys.emplace_back(assemblyName, key);
}

ByteArray ApplicationManager::GetEncryptionKey(const String& assemblyName) {
  std::lock_guard lock(S().mutex);
  for (const auto& [name, key] : S().keys) {
    if (name == assemblyName) return key;
  }
  return ByteArray();
}

String ApplicationManager::SearchKeyAssembly(const ByteArray& key) {
  std::lock_guard lock(S().mutex);
  for (const auto& [name, k] : S().keys) {
    if (SameBytes(k, key)) return name;
  }
  return String();
}

std::any ApplicationManager::CopyValue(const std::any& value, const FieldType& type) {
  return type.copy != nullptr ? type.copy(value) : value;
}

void ApplicationManager::BackupStaticFields(const String& module) {
  const String name = ModuleName(module);
  std::map<String, std::map<String, std::any>> types;
  for (const auto& type : ReflectionUtil::GetTypes(name)) {
    // A later type of the same short name replaces an earlier one.
    auto& fields = types[type->ShortName()];
    fields.clear();
    for (const auto& field : type->Fields()) {
      if (!field.isStatic || !field.set) continue;
      try {
        fields[field.name] = CopyValue(field.get(nullptr), field.type);
      } catch (const std::exception& e) {
        Log::Error(u"[ApplicationManager.BackupStaticFields] " + type->FullName() + u"." + field.name, &e);
      }
    }
  }
  std::lock_guard lock(S().mutex);
  S().backups[name] = std::move(types);
}

bool ApplicationManager::CheckBackupedStaticFields(const String& module) {
  std::lock_guard lock(S().mutex);
  return S().backups.count(ModuleName(module)) != 0;
}

void ApplicationManager::RestoreStaticFields(const String& module) {
  const String name = ModuleName(module);
  std::map<String, std::map<String, std::any>> types;
  {
    std::lock_guard lock(S().mutex);
    const auto it = S().backups.find(name);
    if (it == S().backups.end()) return;
    types = it->second;
  }
  for (const auto& type : ReflectionUtil::GetTypes(name)) {
    const auto saved = types.find(type->ShortName());
    if (saved == types.end()) continue;
    for (const auto& field : type->Fields()) {
      if (!field.isStatic || !field.set) continue;
      const auto value = saved->second.find(field.name);
      if (value == saved->second.end()) continue;
      try {
        field.set(nullptr, CopyValue(value->second, field.type));
      } catch (const std::exception& e) {
        Log::Error(u"[ApplicationManager.RestoreStaticFields] " + type->FullName() + u"." + field.name, &e);
      }
    }
  }
}

void ApplicationManager::ReleaseAllResource() {
  if (const auto player = SoundPlayer::GetInstance()) player->StopAll();
  const auto managers = ResourceManager::All();
  for (auto it = managers.rbegin(); it != managers.rend(); ++it) (*it)->Dispose();
  // A disposal may end other images, so each one is looked up again before
  // it is disposed.
  const std::vector<Image*> images = Image::All();
  for (auto it = images.rbegin(); it != images.rend(); ++it) {
    const std::vector<Image*> live = Image::All();
    if (std::find(live.begin(), live.end(), *it) != live.end()) (*it)->Dispose();
  }
}

void ApplicationManager::ResetBootFlag() {
  std::lock_guard lock(S().mutex);
  S().bootFlag = BootFlags::Default;
}

bool ApplicationManager::IsRootApplication() {
  std::lock_guard lock(S().mutex);
  return !S().contained;
}

String ApplicationManager::currentAssemblyName() {
  std::lock_guard lock(S().mutex);
  return S().currentName;
}

void ApplicationManager::SetCurrentAssemblyName(const String& assemblyName) {
  std::lock_guard lock(S().mutex);
  S().contained = !String::IsNullOrEmpty(assemblyName);
  S().currentName = S().contained ? assemblyName : String(ROOT_ASSEMBLY);
}

int32_t ApplicationManager::BootArg() {
  std::lock_guard lock(S().mutex);
  return S().bootArg;
}

BootFlags ApplicationManager::BootFlag() {
  std::lock_guard lock(S().mutex);
  return S().bootFlag;
}

void ApplicationManager::ResetForTest() {
  std::lock_guard lock(S().mutex);
  S().modules.clear();
  S().contained = false;
  S().currentName = String(ROOT_ASSEMBLY);
  S().bootArg = 0;
  S().bootFlag = static_cast<BootFlags>(0);
  S().rootPlugin.reset();
  S().rootFolderBackup = String(u"");
  S().keys.clear();
  S().backups.clear();
}

}  // namespace orvel
