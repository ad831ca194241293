#pragma once
// PNG files of frames (screenshots), through the engine's image codecs.

#include <string>

#include "engine/host/Frame.h"

namespace engine {

// Replaces the file at path atomically (written beside it, then renamed).
// Throws sys::ArgumentException for an invalid view and sys::IOException
// naming the path when the file cannot be written (nothing is left behind).
void WritePng(const std::string& path, const FrameView& frame);
// Reads a PNG back as RGBA8 (tests, tools). Throws sys::IOException.
FrameImage ReadPng(const std::string& path);

}  // namespace engine
