#pragma once
// The base of the framework's named singletons (namespace orvel::mono): one
// object per name, made by Instantiate, whose fields can be set from a text
// resource and handed over to its properties.
//
// T derives from InterfaceBase<T>, names its full class name in
// `static constexpr const char16_t* CLASS_NAME` and registers its fields and
// properties with ReflectionUtil, with the module that finds it by that name
// (only registered members can be reached).
//
// The text resource "SerializedObjects/" + the class's short name (packaged
// assets, as it stands or with ".txt") holds one "name = value" line per
// field: int, long (decimal), float and double, bool ("true"/"false"),
// text as it is, a RectF from "x: .. y: .. width: .. height: ..", and an
// engine colour from a decimal ARGB number. Any other field type fails with
// "un suppoerted type"; a failing line is logged and skipped.
//
// The fields marked for hand-over (GetFieldAttributes) go, by InitField, to
// the property of the field's name with its first letter upper-cased and a
// trailing "_" removed, else to an accessor of the field's name that the
// subclass added in OnInitFieldAccessor. UI thread only.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/app/Config.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {
class IApplication;
class ReflectedType;
struct FieldType;
}  // namespace orvel

namespace orvel::mono {

struct OrvelFrameworkFieldAccessor {
  String Name;
  std::function<std::any()> GetMethod;
  std::function<void(const std::any&)> SetMethod;
};

// Marks a field that InitField hands over; only OnCreate is consulted.
struct OrvelFrameworkFieldAttribute {
  String Folder;
  String Summary;
  bool OnCreate = false;
  bool PlayingReadOnly = false;
  double Minimum = 0;
  double Maximum = 0;
};

// The parts that do not depend on T.
class InterfaceBaseDetail {
 public:
  InterfaceBaseDetail() = delete;
  // "Orvel" + letters and digits + "Interface" gives the middle part; any
  // other name stands as it is.
  static String NameOf(const String& className);
  // The value of a field of that type from its text; "un suppoerted type"
  // for a type without a text form.
  static std::any ParseValue(const FieldType& type, const String& text);
  // Applies the resource's lines to the instance fields of `type` in `self`;
  // each failing line is logged and skipped.
  static void ApplyLines(void* self, const ReflectedType& type, const String& text);
  // The resource's text; none when there is none.
  static String LoadResource(const String& className);
  // The field's name with its first letter upper-cased and a trailing "_"
  // removed.
  static String PropertyName(const String& fieldName);
  // Hands the marked fields over to their properties or accessors.
  static void InitField(void* self, const ReflectedType& type,
                        const std::vector<std::pair<String, OrvelFrameworkFieldAttribute>>& marked,
                        const std::vector<OrvelFrameworkFieldAccessor>& accessors, bool onCreate);
  // The registered type; none when it is not registered.
  static std::shared_ptr<const ReflectedType> TypeOf(const String& fullName);
  static IApplication* App();
};

template <class T>
class InterfaceBase {
 public:
  virtual ~InterfaceBase() = default;

  static IApplication* App() { return InterfaceBaseDetail::App(); }
  // The singleton's name.
  static String Name() { return InterfaceBaseDetail::NameOf(ShortName()); }
  // The object of that name, made (with its fields loaded) when there is
  // none.
  static std::shared_ptr<T> Instantiate() {
    auto& slot = Instances()[Name()];
    if (slot) return slot;
    slot = std::make_shared<T>();
    slot->LoadSerializedObjects();
    return slot;
  }
  static bool Exist() { return Instances().count(Name()) != 0; }
  static std::shared_ptr<T> GetInstance() {
    const auto it = Instances().find(Name());
    return it == Instances().end() ? nullptr : it->second;
  }
  static void ResetForTest() { Instances().clear(); }

  // The first time only: loads the fields (outside the editor) and Init.
  void OnCreate() {
    if (initialized_) return;
    initialized_ = true;
    if (!Config::OMBRA_EDITOR.load()) LoadSerializedObjects();
    Init();
  }
  // The engine's start: loads the fields unless created, then hands over
  // the fields marked for the start.
  void Start() {
    if (!initialized_) LoadSerializedObjects();
    InitField(false);
  }
  void LoadSerializedObjects() {
    const String text = InterfaceBaseDetail::LoadResource(ShortName());
    const auto type = InterfaceBaseDetail::TypeOf(String(T::CLASS_NAME));
    if (text.IsNull() || type == nullptr) return;
    InterfaceBaseDetail::ApplyLines(static_cast<T*>(this), *type, text);
  }
  virtual void Init() { InitField(true); }
  void InitField(bool onCreate) {
    const auto type = InterfaceBaseDetail::TypeOf(String(T::CLASS_NAME));
    if (type == nullptr) return;
    InterfaceBaseDetail::InitField(static_cast<T*>(this), *type, GetFieldAttributes(), GetFieldAccessor(), onCreate);
  }
  void Add(const String& fieldName, std::function<std::any()> getMethod, std::function<void(const std::any&)> setMethod) {
    fieldAccessors_.push_back({fieldName, std::move(getMethod), std::move(setMethod)});
  }
  virtual void OnInitFieldAccessor() {}
  std::vector<OrvelFrameworkFieldAccessor> GetFieldAccessor() {
    fieldAccessors_.clear();
    OnInitFieldAccessor();
    return fieldAccessors_;
  }
  // The fields marked for hand-over, by field name.
  virtual std::vector<std::pair<String, OrvelFrameworkFieldAttribute>> GetFieldAttributes() const { return {}; }

  bool IsInitialized() const { return initialized_; }

 protected:
  bool initialized_ = false;
  std::vector<OrvelFrameworkFieldAccessor> fieldAccessors_;

 private:
  static String ShortName() {
    const std::u16string full(T::CLASS_NAME);
    const std::size_t dot = full.rfind(u'.');
    return String(dot == std::u16string::npos ? full : full.substr(dot + 1));
  }
  static std::map<String, std::shared_ptr<T>>& Instances() {
    static std::map<String, std::shared_ptr<T>> instances;
    return instances;
  }
};

}  // namespace orvel::mono
