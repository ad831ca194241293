#pragma once
// Texts rendered ahead of time into images, for decorations the live font
// cannot draw (gradient fills, one or two outlines, a drop shadow). Each is
// a GraphicsFont::Data: a file name, the text, its size and decoration.
//
// At run time Draw finds the image by file name in the current language's
// packaged folder "graphics_font/<code>/" (<File>.png, rendered at twice the
// design scale) and draws it at half size. In the development editor Create
// checks the image against the hash beside it (<File>_hash.txt, the decimal
// hash of the data) and queues a missing or outdated text for the generator
// screen (GraphicsFontForm), which renders and writes both files.
//
// The look-up cache and the queue are static; UI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class Graphics;
class Image;

class GraphicsFont {
 public:
  GraphicsFont() = delete;

  class Data {
   public:
    // One opaque black fill, no outline, no shadow, size 12, empty text.
    Data();
    // Colours as ARGB words; null arrays give no colours.
    Data(const String& file, const String& text, int32_t fontSize, int32_t wideSize, const IntArray& fontColors,
         const IntArray& fontColorEasing, int32_t shadowColor, const IntArray& outlineColors);
    Data(const String& file, const String& text, int32_t fontSize, int32_t wideSize,
         const std::vector<engine::Color>& fontColors, const IntArray& fontColorEasing,
         const engine::Color& shadowColor, const std::vector<engine::Color>& outlineColors);
    // Colour lists are colours separated by "|", each as GetColor reads
    // them; the easing list as GetInts reads it.
    Data(const String& file, const String& text, int32_t fontSize, int32_t wideSize, const String& fontColors,
         const String& fontColorEasing, const String& shadowColor, const String& outlineColors);

    // The stored hash when one was read, else the hash of the key text.
    int32_t GetHashCode() const;
    // The text the hash is made of.
    String GetKeyText() const;
    void Dispose();
    const std::shared_ptr<orvel::Image>& GetImage() const { return image_; }
    void SetImage(std::shared_ptr<orvel::Image> image) { image_ = std::move(image); }
    const String& GetLangCode() const { return langCode_; }

    String File;  // without extension
    String Text;  // translated when the data was built
    int32_t FontSize = 12;
    // Extra horizontal boldness: the text is drawn WideSize + 1 times.
    int32_t WideSize = 0;
    // One: plain; two: a vertical gradient; three or more: two gradients.
    std::vector<engine::Color> FontColors;
    // Easing of the gradients ([0] first, [1] second); may be null.
    IntArray FontColorEasing;
    // None, one (outline) or two (outer and inner outline).
    std::vector<engine::Color> OutlineColors;
    // Alpha 0: no shadow.
    engine::Color ShadowColor{0, 0, 0, 0};

   private:
    friend class GraphicsFont;
    void init(const String& file, const String& text, int32_t fontSize, int32_t wideSize,
              std::vector<engine::Color> fontColors, const IntArray& fontColorEasing,
              const engine::Color& shadowColor, std::vector<engine::Color> outlineColors);

    std::shared_ptr<orvel::Image> image_;
    String langCode_;
    int32_t hashCode_ = 0;
  };
  using DataPtr = std::shared_ptr<Data>;

  // Draws the image of `file` with its anchor point at (x, y), shrunk to
  // widthMax design units when wider (-1: no limit); false without image.
  static bool Draw(Graphics& g, const String& file, float x, float y, float widthMax, int32_t anchor);
  static DataPtr Search(const String& file);
  // Also checks the hash (0: no check); an outdated image is not kept.
  static DataPtr Search(const String& file, int32_t hashCode);
  // Development editor only: queues the data for the generator when its
  // image is missing or outdated, or always when enforce.
  static void Create(const DataPtr& data, bool enforce);
  // "graphics_font/" and the language code in lower case.
  static String GetFolder();
  // "r,g,b[,a]" of 0..255 to a colour (alpha 1 when absent); null or empty
  // text is (0, 0, 0, 0). Parts that are no numbers raise
  // sys::FormatException.
  static engine::Color GetColor(const String& s);
  static IntArray GetInts(const String& s);
  // "RGBA(r, g, b, a)" with three decimals each.
  static String ColorText(const engine::Color& c);
  // The 32-bit hash of a text that every run gives alike.
  static int32_t StableHash(const String& text);

  // The texts waiting for the generator, the next first.
  static const std::vector<DataPtr>& GetTaskList() { return taskList_; }
  static void RemoveFirstTask();
  static void ResetForTest();

 private:
  static DataPtr search(const String& file, int32_t hashCode, bool checkHash);

  static inline std::vector<DataPtr> taskList_;
  static inline std::map<String, DataPtr> renderData_;
};

}  // namespace orvel
