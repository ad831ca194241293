/*
 * Finds registered types and runs their members by name. A call first resolves its type, either
 * from a textual name through ModuleOf and TypeOf or from the object's run-time class through
 * byClass, then picks a member and calls the function stored with it. All registrations sit in one
 * Registry behind one mutex, which is held for look-ups and changes but released before a member
 * runs. Types are immutable once registered and shared by pointer, so a call in progress keeps its
 * type alive even if another thread replaces it.
 */
#include "framework/runtime/util/ReflectionUtil.h"

#include "engine/sys/TypeName.h"


#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace orvel {
namespace {

using TypePtr = std::shared_ptr<const ReflectedType>;

struct Registry {
  std::mutex mutex;
  // module -> full type name -> type
  std::map<std::u16string, std::map<std::u16string, TypePtr>> modules;
  // Leads from a C++ class to the type last registered for it. Only types with instance members or
  // an enumeration have a class, so a type with static members alone cannot be reached through an
  // object.
  std::map<std::type_index, TypePtr> byClass;
  std::map<std::u16string, std::u16string> namespaceModules;
  std::map<std::u16string, std::u16string> typeModules;
  std::u16string entryModule;
};

// Built on first use, so registrations made during static initialization in other source files
// find it ready.
Registry& State() {
  static Registry registry;
  return registry;
}

std::u16string Key(const String& s) { return std::u16string(s.View()); }

// The characters of a module or type name in the form with module.
bool IsNameChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.';
}

// The platform's "\s": the white space of the regular expressions.
bool IsRegexSpace(char16_t c) {
  switch (c) {
    case u'\t': case u'\n': case u'\v': case u'\f': case u'\r': case u' ': case u'\u0085': case u'\u00A0':
    case u'\u1680': case u'\u2028': case u'\u2029': case u'\u202F': case u'\u205F': case u'\u3000':
      return true;
    default:
      return c >= u'\u2000' && c <= u'\u200A';
  }
}

struct ModuleForm {
  String module;
  String type;
};

// The first match of "\[([a-zA-Z0-9_.]+)\]\s*([a-zA-Z0-9_.]+)" anywhere in
// the name: the module in the brackets and the type name after them.
std::optional<ModuleForm> MatchModuleForm(const String& name) {
  // In "[Engine] Engine.Mesh+Part" the module is "Engine" and the type "Engine.Mesh", because '+'
  // is not a name character. A nested type in this form must therefore be written with dots.
  const std::u16string_view s = name.View();
  for (std::size_t open = 0; open < s.size(); ++open) {
    if (s[open] != u'[') continue;
    std::size_t i = open + 1;
    while (i < s.size() && IsNameChar(s[i])) ++i;
    // Empty brackets, a foreign character or a missing ']' rule out only this '['; the scan goes
    // on to the next one.
    if (i == open + 1 || i >= s.size() || s[i] != u']') continue;
    const std::u16string_view module = s.substr(open + 1, i - open - 1);
    std::size_t j = i + 1;
    while (j < s.size() && IsRegexSpace(s[j])) ++j;
    const std::size_t typeStart = j;
    while (j < s.size() && IsNameChar(s[j])) ++j;
    if (j == typeStart) continue;
    return ModuleForm{String(module), String(s.substr(typeStart, j - typeStart))};
  }
  return std::nullopt;
}


// The module a type name points to: the text before its first dot, unless the
// exact name is placed elsewhere, or the name carries its module in brackets;
// a namespace placed in another module leads there.
std::u16string ModuleOf(Registry& r, const String& typeFullName) {
  const int32_t dot = typeFullName.IndexOf(u'.');
  // A name without any dot is refused, even when it carries its module in brackets.
  if (dot < 0) sys::ThrowArgumentOutOfRange("length");
  std::u16string module = Key(typeFullName.Substring(0, dot));
  // The exact name is tried first and wins over both the brackets and the namespace table.
  if (auto placed = r.typeModules.find(Key(typeFullName)); placed != r.typeModules.end()) {
    module = placed->second;
  } else {
    if (auto form = MatchModuleForm(typeFullName)) module = Key(form->module);
    // Without brackets, module is just the first name part here, so for "Engine.Imaging.Encoder"
    // only a placement of "Engine" applies. A namespace key that contains dots can match only a
    // bracketed module.
    if (auto ns = r.namespaceModules.find(module); ns != r.namespaceModules.end()) module = ns->second;
  }
  // This check is what lets TypeOf use at() on the result.
  if (!r.modules.contains(module)) throw sys::Exception(String(u"DLLが見つかりません:") + String(module));
  return module;
}

// Holds the lock throughout, as ModuleOf reads the tables without taking it. The mutex is not
// recursive, so a caller must not hold it already.
TypePtr TypeOf(const String& typeFullName) {
  auto& r = State();
  std::lock_guard lock(r.mutex);
  const auto& types = r.modules.at(ModuleOf(r, typeFullName));
  const auto form = MatchModuleForm(typeFullName);
  const String typeName = form ? form->type : typeFullName;
  std::u16string name = Key(typeName);
  for (;;) {
    if (auto it = types.find(name); it != types.end()) return it->second;
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos) break;
    // Tries the next outer nesting: "Engine.Mesh.Part" becomes "Engine.Mesh+Part", then
    // "Engine+Mesh+Part". The written form is tried first, so a plain namespace match beats a
    // nested one.
    name[dot] = u'+';
  }
  throw sys::Exception(String(u"クラスが見つかりません:") + typeName);
}

// The type a call reaches: the named one, or the run-time type of the target.
// An object of a class that registered nothing has no members to find.
TypePtr Resolve(const std::type_info* targetType, const String& typeFullName) {
  if (targetType == nullptr) return TypeOf(typeFullName);
  auto& r = State();
  {
    std::lock_guard lock(r.mutex);
    if (auto it = r.byClass.find(std::type_index(*targetType)); it != r.byClass.end()) return it->second;
  }
  // A type without members makes the caller fail with its usual text for a missing member, naming
  // the class, instead of a separate error.
  return std::make_shared<const ReflectedType>(String(), sys::DottedTypeName(*targetType));
}

// Two passes put static members before instance ones whatever the registration order; within a
// pass the first registered wins. The pointer leads into the type's own vector, so the caller must
// keep the type alive while using it.
template <class Member>
const Member* Find(const std::vector<Member>& members, const String& name) {
  for (const Member& m : members) {
    if (m.isStatic && m.name == name) return &m;
  }
  for (const Member& m : members) {
    if (!m.isStatic && m.name == name) return &m;
  }
  return nullptr;
}

// Call only from inside a catch block: current_exception supplies the inner error and would be
// null elsewhere.
[[noreturn]] void ThrowInvocation() {
  throw TargetInvocationException(u"Exception has been thrown by the target of an invocation.", std::current_exception());
}

}  // namespace

ReflectedType::ReflectedType(String module, String fullName) : module_(std::move(module)), fullName_(std::move(fullName)) {}

String ReflectedType::ShortName() const {
  const std::u16string_view name = fullName_.View();
  // Cuts after the last '.' or '+', so "Engine.Rendering.Mesh+Part" gives "Part".
  const std::size_t cut = name.find_last_of(u".+");
  return cut == std::u16string_view::npos ? fullName_ : String(name.substr(cut + 1));
}

namespace {

// Enters T and its one-dimensional array together, for example "System.Int32" and
// "System.Int32[]". An array of arrays is not in the table and takes the fallback in DottedName.
template <class T>
void AddPlatformName(std::map<std::type_index, std::u16string>& names, const char16_t* name) {
  names[std::type_index(typeid(T))] = std::u16string(u"System.") + name;
  names[std::type_index(typeid(sys::Array<T>))] = std::u16string(u"System.") + name + u"[]";
}

}  // namespace

String detail::DottedName(const std::type_info& type) {
  static const std::map<std::type_index, std::u16string> kNames = [] {
    std::map<std::type_index, std::u16string> names;
    AddPlatformName<int8_t>(names, u"SByte");
    AddPlatformName<uint8_t>(names, u"Byte");
    AddPlatformName<int16_t>(names, u"Int16");
    AddPlatformName<uint16_t>(names, u"UInt16");
    AddPlatformName<int32_t>(names, u"Int32");
    AddPlatformName<uint32_t>(names, u"UInt32");
    AddPlatformName<int64_t>(names, u"Int64");
    AddPlatformName<uint64_t>(names, u"UInt64");
    AddPlatformName<bool>(names, u"Boolean");
    AddPlatformName<float>(names, u"Single");
    AddPlatformName<double>(names, u"Double");
    AddPlatformName<String>(names, u"String");
    AddPlatformName<char16_t>(names, u"Char");
    return names;
  }();
  if (auto it = kNames.find(std::type_index(type)); it != kNames.end()) return String(it->second);
  return sys::DottedTypeName(type);
}

String detail::ShortTypeName(const std::type_info& type) {
  static const std::map<std::type_index, const char16_t*> kPlatformNames = {
      {typeid(int8_t), u"SByte"},   {typeid(uint8_t), u"Byte"},     {typeid(int16_t), u"Int16"},
      {typeid(uint16_t), u"UInt16"}, {typeid(int32_t), u"Int32"},   {typeid(uint32_t), u"UInt32"},
      {typeid(int64_t), u"Int64"},  {typeid(uint64_t), u"UInt64"},  {typeid(bool), u"Boolean"},
      {typeid(float), u"Single"},   {typeid(double), u"Double"},    {typeid(String), u"String"},
      {typeid(char16_t), u"Char"},  {typeid(std::any), u"Object"},
  };
  if (auto it = kPlatformNames.find(std::type_index(type)); it != kPlatformNames.end()) return String(it->second);
  // The last dotted part outside any template arguments.
  const String dotted = sys::DottedTypeName(type);
  const std::u16string_view name = dotted.View();
  // Dots inside '<' and '>' are skipped, so a dotted text like "a.Box<b.Item>" yields
  // "Box<b.Item>" and not "Item>".
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == u'<') ++depth;
    if (name[i] == u'>') --depth;
    if (depth == 0 && name[i] == u'.') start = i + 1;
  }
  return String(name.substr(start));
}

// The stored accessors cast a bare void* to their class, so all instance members of one type must
// agree on that class. The first one fixes it, and a different one is refused before its member is
// added.
void ReflectedType::bindType(const std::type_info& type) {
  const std::type_index index(type);
  if (cppType_ && *cppType_ != index) {
    throw sys::ArgumentException(String(u"Members of another class cannot be added to ") + fullName_);
  }
  cppType_ = index;
}

void ReflectionUtil::Register(ReflectedType type) {
  auto& r = State();
  auto shared = std::make_shared<const ReflectedType>(std::move(type));
  std::lock_guard lock(r.mutex);
  auto& types = r.modules[Key(shared->Module())];
  // Drops the class link of the type being replaced. The new one may be bound to another class or
  // to none, and objects of the old class would otherwise still resolve to the replaced type.
  if (auto old = types.find(Key(shared->FullName())); old != types.end() && old->second->cppType_) {
    r.byClass.erase(*old->second->cppType_);
  }
  types[Key(shared->FullName())] = shared;
  if (shared->cppType_) r.byClass[*shared->cppType_] = shared;
}

void ReflectionUtil::RegisterModule(const String& module) {
  auto& r = State();
  std::lock_guard lock(r.mutex);
  // The subscript alone creates an empty module and leaves the types of a known one untouched.
  r.modules[Key(module)];
}

// The module need not be known yet; that is checked when a name is looked up.
void ReflectionUtil::SetNamespaceModule(const String& ns, const String& module) {
  auto& r = State();
  std::lock_guard lock(r.mutex);
  r.namespaceModules[Key(ns)] = Key(module);
}

void ReflectionUtil::SetTypeModule(const String& typeName, const String& module) {
  auto& r = State();
  std::lock_guard lock(r.mutex);
  r.typeModules[Key(typeName)] = Key(module);
}

// Types already handed out stay valid for their holders, since the maps only share ownership.
void ReflectionUtil::ResetForTest() {
  auto& r = State();
  std::lock_guard lock(r.mutex);
  r.modules.clear();
  r.byClass.clear();
  r.namespaceModules.clear();
  r.typeModules.clear();
  r.entryModule.clear();
}

void ReflectionUtil::SetEntryModule(const String& module) {
  auto& r = State();
  std::lock_guard lock(r.mutex);
  r.entryModule = Key(module);
}

String ReflectionUtil::GetEntryModule() {
  auto& r = State();
  std::lock_guard lock(r.mutex);
  return String(r.entryModule);
}

std::shared_ptr<const ReflectedType> ReflectionUtil::GetType(const String& typeFullName) { return TypeOf(typeFullName); }

// refOf supplies a non-null type, so the empty name is not looked up.
std::shared_ptr<const ReflectedType> ReflectionUtil::typeOf(const std::type_info* type) {
  return Resolve(type, String());
}

// Returns a snapshot, so the caller can walk it without the lock and may register types meanwhile.
// The order is that of the map's keys.
std::vector<std::shared_ptr<const ReflectedType>> ReflectionUtil::GetTypes(const String& module) {
  auto& r = State();
  std::lock_guard lock(r.mutex);
  std::vector<std::shared_ptr<const ReflectedType>> types;
  if (auto it = r.modules.find(Key(module)); it != r.modules.end()) {
    for (const auto& [name, type] : it->second) types.push_back(type);
  }
  return types;
}

std::any ReflectionUtil::invoke(Target target, const String& typeFullName, const String& methodName,
                                 const ObjectArray& args) {
  const TypePtr type = Resolve(target.type, typeFullName);
  // Text from the last '(' on is cut off and plays no part in choosing the overload: "Resize(int)"
  // looks for "Resize".
  const int32_t paren = methodName.LastIndexOf(u'(');
  const String name = paren >= 0 ? methodName.Substring(0, paren) : methodName;

  const ReflectedType::MethodEntry* method = nullptr;
  if (!args.IsNull()) {
    std::vector<std::type_index> types;
    for (const std::any& a : args) {
      // An empty std::any carries no type to compare, so null cannot be passed in an argument list
      // that selects by type.
      if (!a.has_value()) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 'types')");
      types.emplace_back(a.type());
    }
    for (const auto& m : type->methods_) {
      // Types must match exactly: an int32_t argument does not find an int64_t parameter. Here the
      // first registered match wins, with no preference for static methods.
      if (m.name == name && m.params == types) {
        method = &m;
        break;
      }
    }
  } else {
    // A null list selects by name alone. The chosen method must then take no parameters, or the
    // count check below refuses it.
    method = Find(type->methods_, name);
  }
  if (method == nullptr) throw sys::Exception(String(u"メソッド名が見つかりません:") + type->FullName() + u"." + name);
  if (!method->isStatic && target.self == nullptr) throw TargetException();

  std::vector<std::any> argv;
  // The method gets a modifiable copy, so a reference parameter assigns to this copy and not to
  // the caller's list.
  if (!args.IsNull()) argv.assign(args.begin(), args.end());
  if (argv.size() != method->params.size()) throw TargetParameterCountException();
  try {
    // Only failures from here on are wrapped; the look-up and target errors above reach the caller
    // as they are.
    return method->call(target.self, argv);
  } catch (const std::exception&) {
    ThrowInvocation();
  }
}

// Errors leave unwrapped; getValue catches them and turns to readProperty.
std::any ReflectionUtil::readField(Target target, const String& typeFullName, const String& name) {
  const TypePtr type = Resolve(target.type, typeFullName);
  const auto* field = Find(type->fields_, name);
  if (field == nullptr) throw sys::Exception(String(u"フィールド名が見つかりません:") + type->FullName() + u"." + name);
  if (!field->isStatic && target.self == nullptr) throw TargetException(u"Non-static field requires a target.");
  return field->get(target.self);
}

// A failing getter arrives wrapped, while a missing property or target does not.
std::any ReflectionUtil::readProperty(Target target, const String& typeFullName, const String& name) {
  const TypePtr type = Resolve(target.type, typeFullName);
  const auto* property = Find(type->properties_, name);
  if (property == nullptr) {
    throw sys::Exception(String(u"プロパティ名が見つかりません:") + type->FullName() + u"." + name);
  }
  if (!property->isStatic && target.self == nullptr) throw TargetException();
  try {
    return property->get(target.self);
  } catch (const std::exception&) {
    ThrowInvocation();
  }
}

void ReflectionUtil::setValue(Target target, const String& typeFullName, const String& name, const std::any& value) {
  try {
    const TypePtr type = Resolve(target.type, typeFullName);
    const auto* field = Find(type->fields_, name);
    if (field == nullptr) throw sys::Exception(String(u"フィールド名が見つかりません:") + type->FullName() + u"." + name);
    if (!field->isStatic && target.self == nullptr) throw TargetException(u"Non-static field requires a target.");
    // Fields registered from const variables or members have no setter, so the value goes on to a
    // property of the same name.
    if (!field->set) throw sys::ArgumentException(u"Cannot set a constant field.");
    field->set(target.self, value);
    return;
  } catch (const std::exception&) {
    // Anything failing on the field path sends the value on to the property
    // of that name.
  }
  // Resolved again outside the try, so a type that cannot be found now raises its error to the
  // caller. When a field refuses the value and no property has that name, the error names the
  // missing property, not the field's reason.
  const TypePtr type = Resolve(target.type, typeFullName);
  const auto* property = Find(type->properties_, name);
  if (property == nullptr) {
    throw sys::Exception(String(u"プロパティ名が見つかりません:") + type->FullName() + u"." + name);
  }
  if (!property->isStatic && target.self == nullptr) throw TargetException();
  // A property registered without a set function can only be read.
  if (!property->set) throw sys::ArgumentException(u"Property set method not found.");
  // A value of the wrong type is refused (ArgumentException) before the
  // setter runs; a failure of the setter itself arrives wrapped.
  property->set(target.self, value);
}

std::any ReflectionUtil::GetEnum(const String& typeFullName, int32_t value) {
  const TypePtr type = TypeOf(typeFullName);
  // makeEnum_ is filled only by Enum(), so it also serves as the test for an enumeration. The
  // conversion is a plain cast with no check of value against the members.
  if (!type->makeEnum_) throw sys::ArgumentException(u"Type provided must be an Enum. (Parameter 'enumType')");
  return type->makeEnum_(value);
}

}  // namespace orvel
