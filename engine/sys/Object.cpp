#include "engine/sys/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace sys {

String Object::ToString() const { return GetTypeName(); }

int32_t Object::GetHashCode() const {
  const auto v = reinterpret_cast<std::uintptr_t>(this);
  return static_cast<int32_t>(v ^ (v >> 32));
}

String Object::GetTypeName() const {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && d) ? d : typeid(*this).name();
  std::free(d);
  std::string dotted;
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
