#pragma once
#include <string>
#include <typeinfo>

namespace qd {

// Readable C++ type names for messages: "std::out_of_range", or "KRPlayer" without namespaces.
class TypeNames {
 public:
  static std::string Demangled(const char* mangled);
  static std::string Demangled(const std::type_info& type) { return Demangled(type.name()); }
  // The demangled name with every enclosing namespace and class cut off.
  static std::string Short(const char* mangled);
  // The type of the exception being handled (call inside a catch block).
  static std::string CurrentException();
};

}  // namespace qd
