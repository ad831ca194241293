/*
 * Remembers the settable fields of a type (statics) or of one object and later writes back those
 * whose value has changed, logging what it restored. TakeSnapshot reads fields through their
 * accessors into Data entries; RestoreSnapshot matches entries by name, skips equal values and
 * hands the rest to RestoreField. Covered supplies comparison, copy and text for plain values,
 * strings and arrays of them; fields of other types can only be reset to none. Snapshots live in
 * one State that nothing locks, so calls must not overlap, and a restore without an earlier backup
 * does nothing.
 */
#include "framework/runtime/util/FieldInitializer.h"

#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "framework/runtime/lang/NumberText.h"
#include "framework/runtime/util/ArrayUtil.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {
namespace {

// What the snapshot does with a value of one covered kind.
struct KindOps {
  // Both values present.
  bool (*equal)(const std::any& a, const std::any& b);
  // A copy that shares nothing that can change (arrays are cloned).
  std::any (*copy)(const std::any& a);
  String (*text)(const std::any& a);
};

template <class T>
bool ElementEqual(const T& a, const T& b) {
  // Integers by their bit patterns, floats numerically (NaN is never equal),
  // texts by their characters.
  return a == b;
}

template <class T>
String ScalarText(const T& v) {
  if constexpr (std::is_same_v<T, String>) {
    return v;
  } else if constexpr (std::is_same_v<T, bool>) {
    return String(v ? u"True" : u"False");
  } else if constexpr (std::is_same_v<T, float>) {
    return number_text::FloatText(v);
  } else if constexpr (std::is_same_v<T, double>) {
    return number_text::DoubleText(v);
  } else if constexpr (std::is_same_v<T, uint64_t>) {
    // The signed cast in the last branch would turn 18446744073709551615 into -1.
    return String(std::to_string(v));
  } else {
    return number_text::IntegerText(static_cast<int64_t>(v));
  }
}

template <class T>
KindOps ScalarOps() {
  return KindOps{
      [](const std::any& a, const std::any& b) { return ElementEqual(std::any_cast<const T&>(a), std::any_cast<const T&>(b)); },
      [](const std::any& a) { return a; },
      [](const std::any& a) { return ScalarText(std::any_cast<const T&>(a)); },
  };
}

// The any must hold exactly sys::Array<T>, or any_cast throws; Covered picks the entry by the
// field's own type.
template <class T>
KindOps ArrayOps() {
  using A = sys::Array<T>;
  return KindOps{
      [](const std::any& a, const std::any& b) {
        const A& x = std::any_cast<const A&>(a);
        const A& y = std::any_cast<const A&>(b);
        // Contents decide, not identity: a field that now holds another array with equal slots
        // counts as unchanged.
        if (x.Length() != y.Length()) return false;
        for (int32_t i = 0; i < x.Length(); ++i) {
          if (!ElementEqual(x[i], y[i])) return false;
        }
        return true;
      },
      [](const std::any& a) { return std::any(ArrayUtil::Copy(std::any_cast<const A&>(a))); },
      [](const std::any& a) { return detail::DottedName(a.type()); },
  };
}

// Makes two entries, T and its array, so the twelve calls in Covered give 24.
template <class T>
void AddKind(std::map<std::type_index, KindOps>& kinds) {
  kinds.emplace(std::type_index(typeid(T)), ScalarOps<T>());
  kinds.emplace(std::type_index(typeid(sys::Array<T>)), ArrayOps<T>());
}

// The 24 covered kinds.
const KindOps* Covered(const FieldType& type) {
  // Built once on first use and never changed, so the returned pointers stay valid.
  static const std::map<std::type_index, KindOps> kKinds = [] {
    std::map<std::type_index, KindOps> kinds;
    AddKind<int8_t>(kinds);
    AddKind<uint8_t>(kinds);
    AddKind<int16_t>(kinds);
    AddKind<uint16_t>(kinds);
    AddKind<int32_t>(kinds);
    AddKind<uint32_t>(kinds);
    AddKind<int64_t>(kinds);
    AddKind<uint64_t>(kinds);
    AddKind<bool>(kinds);
    AddKind<float>(kinds);
    AddKind<double>(kinds);
    AddKind<String>(kinds);
    return kinds;
  }();
  auto it = kKinds.find(std::type_index(*type.type));
  return it == kKinds.end() ? nullptr : &it->second;
}

bool IsNone(const FieldType& type, const std::any& value) {
  return !value.has_value() || (!type.primitive && type.isNull != nullptr && type.isNull(value));
}

// None is handled first, because the text functions of the table cast to a value that must be
// there.
String ValueText(const FieldType& type, const std::any& value) {
  if (IsNone(type, value)) return String(u"null");
  if (const KindOps* ops = Covered(type)) return ops->text(value);
  return type.text != nullptr ? type.text(value) : detail::DottedName(value.type());
}

// None equals only none. The test comes first because ops->equal needs two present values: a null
// array against a saved one of 3 slots differs and is restored.
bool SameValue(const FieldType& type, const std::any& current, const std::any& saved) {
  const bool currentNone = IsNone(type, current);
  const bool savedNone = IsNone(type, saved);
  if (currentNone || savedNone) return currentNone && savedNone;
  const KindOps* ops = Covered(type);
  // A field of another type that holds an object was never saved as one, so
  // it is never written back.
  return ops == nullptr || ops->equal(current, saved);
}

using Snapshot = std::vector<FieldInitializer::Data>;

Snapshot TakeSnapshot(const ReflectedType& type, void* self, bool statics) {
  Snapshot snapshot;
  for (const auto& field : type.Fields()) {
    if (field.isStatic != statics || !field.set) continue;  // read-only fields and constants
    std::any value = field.get(self);
    // An uncovered field that holds an object gets no entry, so a restore leaves it alone. If it
    // is null now, it is saved as none and a later object in it is removed on restore.
    if (field.type.primitive || !IsNone(field.type, value)) {
      if (Covered(field.type) == nullptr) continue;
    } else {
      value.reset();  // a field without an object is saved as none, whatever its type
    }
    snapshot.emplace_back(field, std::move(value));
  }
  return snapshot;
}

// The registered disposals by field type (DisposeOnReset). Types register
// during static initialisation, so the table is built on first use.
struct Disposals {
  std::mutex mutex;
  std::unordered_map<std::type_index, void (*)(const std::any&)> byType;
};

Disposals& RegisteredDisposals() {
  static Disposals disposals;
  return disposals;
}

void DisposeHeld(const std::type_info& fieldType, const std::any& current) {
  void (*dispose)(const std::any&) = nullptr;
  {
    auto& disposals = RegisteredDisposals();
    std::lock_guard lock(disposals.mutex);
    const auto found = disposals.byType.find(fieldType);
    if (found != disposals.byType.end()) dispose = found->second;
  }
  // Called after the lock is released, so a disposal may itself register another without a
  // deadlock.
  if (dispose) dispose(current);
}

// Expects a pair that SameValue found different. A saved value that is neither primitive, text nor
// none is then a covered array, since TakeSnapshot drops the other types, so the Covered result
// below is never null.
void RestoreField(const ReflectedType::Accessor& field, void* self, const std::any& current,
                  const FieldInitializer::Data& data) {
  if (field.type.primitive || *field.type.type == typeid(String)) {
    field.set(self, data.value);
    return;
  }
  if (IsNone(field.type, data.value)) {
    if (current.has_value()) DisposeHeld(*field.type.type, current);
    field.set(self, std::any());
    return;
  }
  // A covered array: a fresh copy, so that the snapshot stays as it is for
  // later restores.
  field.set(self, Covered(field.type)->copy(data.value));
}

void RestoreSnapshot(const ReflectedType& type, void* self, bool statics, const Snapshot& snapshot) {
  std::vector<String> lines;
  for (const auto& field : type.Fields()) {
    if (field.isStatic != statics || !field.set) continue;
    for (const auto& data : snapshot) {
      if (data.name != field.name) continue;
      const std::any current = field.get(self);
      if (SameValue(field.type, current, data.value)) continue;
      // The line is put together before RestoreField runs, so the old value is described before
      // any disposal touches it.
      String line = StringUtil::FormatString(field.type.shortName(), 15, u" ", true) + u" : " +
                    StringUtil::FormatString(field.name, 20, u" ", true);
      // The text of an array is only its type name, so the old value is left out. Plain fields
      // show both: an int32 going from 7 back to 3 gives " ( 7 ⇒ 3 )".
      if (field.type.array) {
        line += String(u" ( ") + ValueText(field.type, data.value) + u" )";
      } else {
        line += String(u" ( ") + ValueText(field.type, current) + u" ⇒ " + ValueText(field.type, data.value) + u" )";
      }
      lines.push_back(std::move(line));
      RestoreField(field, self, current, data);
    }
  }
  if (lines.empty()) return;
  String text = String(u"[RESTORE FIELDS]  ") + type.ShortName() + u" (" + number_text::IntegerText(static_cast<int64_t>(lines.size())) +
                u")\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += u"\n";
    text += lines[i];
  }
  Log::Info(text, nullptr);
}

using TypeKey = std::pair<std::u16string, std::u16string>;

// Includes the module, so types with the same full name in two modules keep separate snapshots.
TypeKey KeyOf(const ReflectedType& type) {
  return {std::u16string(type.Module().View()), std::u16string(type.FullName().View())};
}

struct InstanceSnapshot {
  // Shares ownership with the caller's pointer, so that an object kept this way cannot be freed
  // and its address, the map key, taken by another.
  std::shared_ptr<const void> keep;
  Snapshot fields;
};

struct State {
  bool backupAssembly = false;
  std::map<TypeKey, Snapshot> staticFields;
  std::map<const void*, InstanceSnapshot> instanceFields;
};

State& Fields() {
  static State state;
  return state;
}

}  // namespace

FieldInitializer::Data::Data(const ReflectedType::Accessor& fi, std::any saved)
    : name(fi.name), type(fi.type), value(std::move(saved)) {
  // Clones the array. Otherwise a later write to one of its slots would change the saved value
  // too, and the restore would see no difference.
  if (!IsNone(type, value) && type.array) {
    if (const KindOps* ops = Covered(type)) value = ops->copy(value);
  }
}

// The first call for a type saves, each later one restores that same snapshot. A null type does
// nothing on either path.
void FieldInitializer::Execute(const Type& type) {
  if (IsBackupFields(type)) {
    RestoreFields(type);
  } else {
    BackupFields(type);
  }
}

// Goes by the flag of BackupAllFields alone: types saved one by one do not count, and the first
// call here saves them anew.
void FieldInitializer::ExecuteAll() {
  if (Fields().backupAssembly) {
    RestoreAllFields();
  } else {
    BackupAllFields();
  }
}

void FieldInitializer::BackupFields(const Type& type) {
  if (!type) return;
  Fields().staticFields[KeyOf(*type)] = TakeSnapshot(*type, nullptr, true);
}

void FieldInitializer::BackupAllFields() {
  for (const Type& type : ReflectionUtil::GetTypes(ReflectionUtil::GetEntryModule())) BackupFields(type);
  // Set last, so an exception during the loop leaves the next ExecuteAll to back up again.
  Fields().backupAssembly = true;
}

void FieldInitializer::RestoreFields(const Type& type) {
  if (!type) return;
  const auto& statics = Fields().staticFields;
  auto it = statics.find(KeyOf(*type));
  if (it == statics.end()) return;
  RestoreSnapshot(*type, nullptr, true, it->second);
}

// Does not look at the flag; types without a snapshot are passed over in RestoreFields.
void FieldInitializer::RestoreAllFields() {
  for (const Type& type : ReflectionUtil::GetTypes(ReflectionUtil::GetEntryModule())) RestoreFields(type);
}

bool FieldInitializer::IsBackupFields(const Type& type) {
  return type != nullptr && Fields().staticFields.contains(KeyOf(*type));
}

bool FieldInitializer::IsBackupAllFields() { return Fields().backupAssembly; }

// Leaves the registered disposals in place: types add them during static initialisation and would
// not do so again.
void FieldInitializer::ResetForTest() {
  auto& state = Fields();
  state.backupAssembly = false;
  state.staticFields.clear();
  state.instanceFields.clear();
}

// A second registration for the same field type replaces the first.
void FieldInitializer::registerDisposal(const std::type_info& fieldType, void (*dispose)(const std::any& current)) {
  auto& disposals = RegisteredDisposals();
  std::lock_guard lock(disposals.mutex);
  disposals.byType[std::type_index(fieldType)] = dispose;
}

// Saving the same address again replaces its earlier snapshot.
void FieldInitializer::backupObject(const ObjectRef& obj) {
  Snapshot snapshot = TakeSnapshot(*obj.type, obj.self, false);
  Fields().instanceFields[obj.self] = InstanceSnapshot{obj.keep, std::move(snapshot)};
}

void FieldInitializer::restoreObject(const ObjectRef& obj) {
  const auto& instances = Fields().instanceFields;
  auto it = instances.find(obj.self);
  if (it == instances.end()) return;
  RestoreSnapshot(*obj.type, obj.self, false, it->second.fields);
}

bool FieldInitializer::hasObject(const void* self) { return Fields().instanceFields.contains(self); }

}  // namespace orvel
