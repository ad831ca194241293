#pragma once
// A font as the engine's resources hand it out: a named face loaded by a
// resource path ("Fonts/default-ja"), which opens its glyph source at any
// pixel size, and the GUI style that measures text with a face, a size and
// a font style. Faces are shared; one font object per pixel size is cached.
// UI thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/font/Font.h"

namespace engine {

enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class FontAsset {
 public:
  using Factory = std::function<std::unique_ptr<Font>(int32_t pixelSize)>;

  FontAsset(std::string name, Factory factory);
  const std::string& GetName() const { return name_; }
  // The face at that pixel size (sizes below 1 open size 1).
  Font& At(int32_t pixelSize);

  // The face registered under the resource path, or null when none is.
  static std::shared_ptr<FontAsset> Load(const std::string& path);
  // Makes the path load a face of that name built by the factory; a second
  // registration of a path replaces the first.
  static void Register(const std::string& path, Factory factory);
  static void Unregister(const std::string& path);
  // Back to the built-in resources: "Fonts/default" is the system's gothic
  // font (the fixed font when that file cannot be opened).
  static void ResetResources();
  // A factory of the built-in fixed font: scale = pixel size / 8, at least 1.
  static Factory FixedFactory();

 private:
  std::string name_;
  Factory factory_;
  std::map<int32_t, std::unique_ptr<Font>> sizes_;
};

// The GUI's text style: a face, a size in device pixels and a font style.
struct GuiStyle {
  std::shared_ptr<FontAsset> font;
  int32_t fontSize = 0;
  FontStyle fontStyle = FontStyle::Normal;

  // The widest line of the text in pixels; 0 without a face or size.
  float CalcWidth(std::u16string_view text) const;
  // The height of the laid-out text (lines x line height; an empty text is
  // one line); 0 without a face or size. Labels do not wrap, so the width
  // a caller would pass changes nothing.
  float CalcHeight(std::u16string_view text) const;
};

}  // namespace engine
