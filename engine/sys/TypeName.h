#pragma once
// Names of C++ types in the platform's dotted form ("orvel.Property"), for
// logs, error texts and name look-ups.

#include <typeinfo>

#include "engine/sys/String.h"

namespace sys {

String DottedTypeName(const std::type_info& type);

}  // namespace sys
