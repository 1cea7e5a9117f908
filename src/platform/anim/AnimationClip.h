#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace qd {

// What a state shows while it plays: curves of keyframes on properties of the animator's object
// and its descendants. In a controller file, a state's "curves":
//
//   "curves": [
//     {"path": "Body", "property": "Transform.localScale.y", "mode": "scale", "keys": [[0, 1], [0.5, 1.08], [1, 1]]},
//     {"path": "", "property": "CanvasGroup.alpha", "keys": [[0, 0], [0.3, 1]]},
//     {"path": "Marker", "property": "Object.active", "keys": [[0, 1], [0.4, 0]]},
//     {"path": "Panel/Title", "property": "Graphic.color", "keys": [[0, [1, 1, 1, 0]], [0.2, [1, 1, 1, 1], "step"]]}]
//
// "path" names a descendant by child names ("" = the animator's own object). A key is
// [time (s of clip time), value] with an optional "step" (hold the value until the next key,
// else the value slides linearly). Vector properties take a list of numbers as value; a
// ".x"/".y"/".z" or ".r"/".g"/".b"/".a" suffix animates one of them. "mode": "offset" adds the
// value to what the property held before any clip touched it, "scale" multiplies it; by
// default ("absolute") the value is set as it stands. "fromCurrent": true slides from what the
// property held when the state began to the first key (which then needs a time above 0). Flags (Object.active,
// CanvasGroup interactable/blocksRaycasts) always step: non-zero or true is on.
class AnimationClip {
 public:
  enum class Property : int32_t {
    Active,                // Object.active
    LocalPosition,         // Transform.localPosition [world units]
    LocalScale,            // Transform.localScale
    LocalEulerAngles,      // Transform.localEulerAngles [degrees]
    AnchoredPosition,      // RectTransform.anchoredPosition [canvas units]
    SizeDelta,             // RectTransform.sizeDelta [canvas units]
    GraphicColor,          // Graphic.color (Image, Text)
    MeshColor,             // MeshRenderer.color
    SpriteColor,           // SpriteRenderer.color
    CanvasAlpha,           // CanvasGroup.alpha
    CanvasInteractable,    // CanvasGroup.interactable
    CanvasBlocksRaycasts,  // CanvasGroup.blocksRaycasts
  };
  enum class Mode : int32_t { Absolute, Offset, Scale };
  using Values = std::array<float, 4>;

  struct Key {
    float time = 0;  // [s of clip time]
    Values value{};
    bool step = false;
  };
  struct Curve {
    std::string path;
    std::string propertyName;  // as written, for warnings
    Property property = Property::Active;
    int first = 0;  // the first component it animates (x = 0 ... a = 3)
    int count = 1;  // how many
    Mode mode = Mode::Absolute;
    bool fromCurrent = false;
    std::vector<Key> keys;  // by time, at least one
  };

  std::vector<Curve> curves;
  float length = 0;  // [s of clip time] the last key's time over all curves

  bool Empty() const { return curves.empty(); }

  // Components of a property (3 for a position, 4 for a colour, 1 for alpha).
  static int Width(Property property);
  static bool IsFlag(Property property);
  // The value of `curve` at `time` [s of clip time] into out[0 .. curve.count): held before the
  // first key and after the last.
  static void Sample(const Curve& curve, float time, Values& out);

  // Throws std::runtime_error "<where>[i].<key>: <reason>" (where names the file and state).
  static AnimationClip FromJson(const nlohmann::json& curves, const std::string& where);
};

}  // namespace qd
