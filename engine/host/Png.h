#pragma once
// PNG files of frames (screenshots).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/host/Frame.h"

namespace engine {

// Throws sys::ArgumentException for an invalid view.
std::vector<uint8_t> EncodePng(const FrameView& frame);
// Throws sys::IOException naming the path when the file cannot be written.
void WritePng(const std::string& path, const FrameView& frame);
// Reads an RGBA8 PNG back (tests, tools). Throws sys::IOException.
FrameImage ReadPng(const std::string& path);

}  // namespace engine
