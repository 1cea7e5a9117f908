#pragma once
#include <string>
#include <string_view>

namespace qd {

// Every shader goes through here. Bodies are written once in what GLSL 3.30 core and GLSL ES
// 3.00 share (in/out, layout locations, texture(), float literals written as floats since ES
// converts nothing implicitly) and carry no #version line: Complete adds the target's version
// and default precisions.
class ShaderSource {
 public:
  enum class Stage { Vertex, Fragment };
  enum class Dialect { Core330, Es300 };

  // The dialect this build's renderer compiles for (ES in the browser).
  static Dialect Target();
  // The lines that go before every body of `stage` in `dialect`.
  static std::string_view Prelude(Stage stage, Dialect dialect);
  // The compilable text of `body`. Throws std::invalid_argument when the body brings its own
  // #version line, which would leave one target with two.
  static std::string Complete(Stage stage, std::string_view body, Dialect dialect = Target());
};

}  // namespace qd
