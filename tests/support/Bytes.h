#pragma once
// Byte helpers of the tests: text as bytes and back, platform arrays as
// vectors, big-endian words, joined runs and whole host files.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sys/Array.h"

namespace testsupport {

// One byte per character of `text`.
sys::ByteArray BytesOf(std::string_view text);
std::vector<uint8_t> VectorOf(std::string_view text);

// The elements; empty for a null array.
std::vector<uint8_t> VectorOf(const sys::ByteArray& bytes);

// One character per byte; "<null>" for a null array, so a failed check
// tells a null answer from an empty one.
std::string TextOf(const sys::ByteArray& bytes);

// The four bytes of `value`, most significant first.
std::vector<uint8_t> BigEndian32(int32_t value);

// The parts one after the other.
std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts);

// The whole file; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
// Replaces the file with `bytes`, making its folder first.
void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace testsupport
