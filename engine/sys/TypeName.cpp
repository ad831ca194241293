/*
 * Demangles a type's name through the C++ ABI and turns each "::" into a dot, so orvel::Property
 * reads orvel.Property.
 */
#include "engine/sys/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace sys {

String DottedTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free; when it fails, the raw type
  // name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  const std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  std::string dotted;
  dotted.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      dotted.push_back('.');
      ++i;
    } else {
      dotted.push_back(name[i]);
    }
  }
  return String(dotted);
}

}  // namespace sys
