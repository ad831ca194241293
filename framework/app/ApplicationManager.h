#pragma once
// The applications of one installed package: the root application and the
// contained applications, each a module known by its name. The running
// module, the boot arguments, each module's record-file scrambling key and
// the bracket around calls into a contained module (its file folder, its
// record stores and its key) are kept here. All static.
//
// Modules are registered by name (RegisterModule) with factories of their
// plug-in objects; a name nobody registered is a module that cannot be
// loaded. The engine host runs one application component for its whole
// life, so a boot into a contained module stops at the look-up of its main
// class; a boot back to the root application with no contained module run
// before only records the boot.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "framework/runtime/lang/Base.h"

namespace orvel {

struct FieldType;

enum class BootFlags : int32_t { Default = 1, AdMob = 4, BackToRoot = 32 };

constexpr BootFlags operator|(BootFlags a, BootFlags b) {
  return static_cast<BootFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

struct BootFlagsExtension {
  // Every bit of flag is set in source.
  static bool HasFlag(BootFlags source, BootFlags flag) {
    return (static_cast<int32_t>(source) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
  }
};

// A contained module's services for the root application.
class IContainerPlugin {
 public:
  virtual ~IContainerPlugin() = default;
  virtual std::map<String, std::shared_ptr<sys::Object>> GetGamePlayData(const StringArray& args) = 0;
  // The module's record-file scrambling key.
  virtual ByteArray GetEncryptionKey() = 0;
};

// The root application's shared coin purse.
class IRootPlugin {
 public:
  virtual ~IRootPlugin() = default;
  virtual int32_t GetCoin() = 0;
  virtual bool CheckCoin(int32_t num) = 0;
  virtual bool UseCoin(int32_t num) = 0;
};

class ApplicationManager {
 public:
  ApplicationManager() = delete;

  // The root module's name.
  static constexpr const char16_t* ROOT_ASSEMBLY = u"Assembly-Vestra";

  // What a module offers; a factory left empty means the module has no such
  // class. A factory makes a fresh object on every call.
  struct Module {
    std::function<std::shared_ptr<IContainerPlugin>()> ContainerPlugin;
    std::function<std::shared_ptr<IRootPlugin>()> RootPlugin;
  };
  static void RegisterModule(const String& assemblyName, Module module);

  static void Boot(const String& assemblyName, BootFlags bootFlags) { Boot(assemblyName, 0, bootFlags); }
  // Switches applications on the UI thread (waiting); an empty or null name
  // returns to the root application.
  static void Boot(const String& assemblyName, int32_t arg, BootFlags bootFlags);

  // The contained game's play data; null without a container plug-in.
  static std::shared_ptr<std::map<String, std::shared_ptr<sys::Object>>> GetGamePlayData(const String& assemblyName,
                                                                                         const StringArray& args);
  // Record store 0 of a contained module: an int32 count, then each record
  // behind an int32 length. Null without a container plug-in.
  static ByteArray ReadSystemRecord(const String& assemblyName);
  // Writes such a payload back into record store 0 of the module.
  static void WriteSystemRecord(const String& assemblyName, const ByteArray& data);

  // Calls func with the root plug-in (null when the root module has none)
  // in the root application's folder, on the UI thread, waiting.
  template <class T>
  static T InvokeRootPlugin(const std::function<T(IRootPlugin*)>& func) {
    T result{};
    invokeRoot(func ? std::function<void(IRootPlugin*)>([&](IRootPlugin* p) { result = func(p); })
                    : std::function<void(IRootPlugin*)>());
    return result;
  }

  static void RegisterEncryptionKey(const String& assemblyName);
  static void RegisterEncryptionKey(const String& assemblyName, const ByteArray& key);
  static ByteArray GetEncryptionKey(const String& assemblyName);
  // The first registered name whose key has the same bytes; null when none.
  static String SearchKeyAssembly(const ByteArray& key);

  // The bracket around a call into a contained module: its folder, record
  // stores and scrambling key, put back by EndAssemblyCall. Null (and no
  // bracket) without a container plug-in.
  static std::shared_ptr<IContainerPlugin> BeginContainerPlugin(const String& assemblyName);
  static void EndAssemblyCall();
  static std::shared_ptr<IContainerPlugin> GetContainerPlugin(const String& assemblyName);
  static std::shared_ptr<IRootPlugin> GetRootPlugin();

  // The static state of a module's registered types (ReflectionUtil): every
  // static field that can be set, by type short name and field name. A null
  // or empty module is the root module. A back-up replaces an earlier one.
  static void BackupStaticFields(const String& module);
  static bool CheckBackupedStaticFields(const String& module);
  // Sets every backed-up field of the module's types to a copy of its
  // value; a field that cannot be set is logged and skipped.
  static void RestoreStaticFields(const String& module);
  // An array copied element by element (nested arrays too); any other
  // value shared.
  static std::any CopyValue(const std::any& value, const FieldType& type);

  // Stops all sounds and disposes every live resource manager, then every
  // live image, each from the last made to the first.
  static void ReleaseAllResource();
  static void ResetBootFlag();

  // No contained module runs.
  static bool IsRootApplication();
  // The running module's name: ROOT_ASSEMBLY while the root application runs.
  static String currentAssemblyName();
  static String GetCurrentAssemblyName() { return currentAssemblyName(); }
  // Marks the named module as running (empty or null: the root application).
  static void SetCurrentAssemblyName(const String& assemblyName);
  static int32_t BootArg();
  static BootFlags BootFlag();

  // Forgets the modules, keys, boot state and the running module.
  static void ResetForTest();

 private:
  static void invokeRoot(const std::function<void(IRootPlugin*)>& func);
};

}  // namespace orvel
