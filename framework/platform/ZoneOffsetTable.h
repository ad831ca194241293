#pragma once
// The generated zone offset table (ZoneOffsetTable.cpp, written by
// tools/gen_zone_offset_table.py).

#include <cstddef>

#include "framework/platform/JavaPlugin.h"

namespace orvel::zone_table {

extern const JavaPlugin::UtcOffsetEntry kRows[];
extern const std::size_t kRowCount;

}  // namespace orvel::zone_table
