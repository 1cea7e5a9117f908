#include "platform/log/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>

namespace qd {

std::string TypeNames::Demangled(const char* mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  std::free(demangled);
  return name;
}

std::string TypeNames::Short(const char* mangled) {
  std::string name = Demangled(mangled);
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

std::string TypeNames::CurrentException() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  return type != nullptr ? Demangled(type->name()) : "unknown exception";
}

}  // namespace qd
