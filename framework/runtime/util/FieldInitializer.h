#pragma once
// Snapshots of field values, taken and later put back, so that state kept in
// fields (above all static fields) can be returned to an earlier point. Three
// scopes: the instance fields of one object, the static fields of one type,
// and the static fields of every type of the application's own module
// (ReflectionUtil::GetEntryModule). Each scope toggles: its first Execute
// takes the snapshot, every later one restores it.
//
// C++ has no reflection: the fields are those registered for the type in
// ReflectionUtil (StaticField, Field), in registration order. A field
// registered through a const variable is read-only and never touched.
//
// Covered kinds: the 8-, 16-, 32- and 64-bit integers, signed and unsigned,
// bool, float, double, sys::String, and sys::Array of each of these twelve.
// A field of another kind is covered only when it held no object (a null
// shared_ptr, array or pointer) at the snapshot; the restore makes it null
// again, first disposing the object it then holds when that object's type is
// registered with DisposeOnReset (the resource manager registers itself).
// Other numbers (char16_t,
// long long) and non-null objects are skipped.
//
// A restore that changes fields logs "[RESTORE FIELDS]  <type> (<n>)" and one
// line per field through Log::Info.
//
// Nothing locks: call it on one thread while nothing else touches the fields.

#include <any>
#include <map>
#include <typeinfo>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/runtime/util/ReflectionUtil.h"

namespace orvel {

class FieldInitializer {
 public:
  // A type as the registry describes it.
  using Type = std::shared_ptr<const ReflectedType>;

  // One saved field.
  class Data {
   public:
    // Takes the field's name and declared type; an array of a covered kind is
    // copied element by element (texts shared), so later changes of the
    // field's array do not reach the snapshot.
    Data(const ReflectedType::Accessor& fi, std::any saved);

    String name;
    FieldType type;
    std::any value;  // empty: none
  };

  FieldInitializer() = default;

  template <class O>
    requires(!std::is_same_v<std::remove_const_t<O>, ReflectedType>)
  static void Execute(const std::shared_ptr<O>& obj) {
    if (!obj) return;
    if (IsBackupFields(obj)) {
      RestoreFields(obj);
    } else {
      BackupFields(obj);
    }
  }
  static void Execute(const Type& type);
  static void ExecuteAll();

  // A newer snapshot of the same object or type replaces the older.
  template <class O>
    requires(!std::is_same_v<std::remove_const_t<O>, ReflectedType>)
  static void BackupFields(const std::shared_ptr<O>& obj) {
    if (!obj) return;
    backupObject(objectRef(obj));
  }
  static void BackupFields(const Type& type);
  static void BackupAllFields();

  template <class O>
    requires(!std::is_same_v<std::remove_const_t<O>, ReflectedType>)
  static void RestoreFields(const std::shared_ptr<O>& obj) {
    if (!obj) return;
    restoreObject(objectRef(obj));
  }
  static void RestoreFields(const Type& type);
  static void RestoreAllFields();

  template <class O>
    requires(!std::is_same_v<std::remove_const_t<O>, ReflectedType>)
  static bool IsBackupFields(const std::shared_ptr<O>& obj) {
    return obj != nullptr && hasObject(ReflectionUtil::InstanceOf(obj));
  }
  static bool IsBackupFields(const Type& type);
  static bool IsBackupAllFields();

  // Forgets every snapshot (tests). The registered disposals stay.
  static void ResetForTest();

  // A restore that makes a std::shared_ptr<T> field null first calls Dispose()
  // on the object the field holds. A type registers itself once, from its own
  // source file, so that this class needs to know nothing above it.
  template <class T>
  static void DisposeOnReset() {
    registerDisposal(typeid(std::shared_ptr<T>), [](const std::any& current) {
      if (const auto& held = std::any_cast<const std::shared_ptr<T>&>(current)) held->Dispose();
    });
  }

 private:
  struct ObjectRef {
    std::shared_ptr<const void> keep;  // the snapshot holds its object, as a map keyed by it does
    void* self;
    Type type;
  };
  template <class O>
  static ObjectRef objectRef(const std::shared_ptr<O>& obj) {
    return ObjectRef{std::shared_ptr<const void>(obj), ReflectionUtil::InstanceOf(obj), ReflectionUtil::GetType(obj)};
  }
  static void backupObject(const ObjectRef& obj);
  static void restoreObject(const ObjectRef& obj);
  static bool hasObject(const void* self);
  // The field type's disposal replaces any earlier one of that type.
  static void registerDisposal(const std::type_info& fieldType, void (*dispose)(const std::any& current));
};

}  // namespace orvel
