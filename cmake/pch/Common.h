// The standard library headers and the base text and array types that nearly
// every source file of the framework and the tests includes, precompiled
// once per build (SKYBASE_PCH).
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"
