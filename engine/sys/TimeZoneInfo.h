#pragma once
// A time zone of the platform with one fixed offset from UTC and no daylight
// saving, made from an id, the offset and its names.

#include <cstdint>
#include <memory>

#include "engine/sys/String.h"

namespace sys {

class TimeZoneInfo {
  struct Key {
    explicit Key() = default;
  };

 public:
  // Raises ArgumentNullException for a null id, ArgumentException for an
  // empty id, an offset that is not a whole number of minutes or one beyond
  // 14 hours either way.
  static std::shared_ptr<const TimeZoneInfo> CreateCustomTimeZone(const String& id, int64_t offsetMillis,
                                                                  const String& displayName,
                                                                  const String& standardName);

  // Made only through CreateCustomTimeZone (the key is private to it).
  TimeZoneInfo(Key, String id, int64_t offset, String displayName, String standardName)
      : id_(std::move(id)), offset_(offset), displayName_(std::move(displayName)), standardName_(std::move(standardName)) {}

  const String& Id() const { return id_; }
  const String& DisplayName() const { return displayName_; }
  const String& StandardName() const { return standardName_; }
  int64_t BaseUtcOffsetMillis() const { return offset_; }

 private:
  String id_;
  int64_t offset_;
  String displayName_;
  String standardName_;
};

}  // namespace sys
