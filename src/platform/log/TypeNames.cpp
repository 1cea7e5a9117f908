#include "platform/log/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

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
#ifdef __EMSCRIPTEN__
  // The browser's exception runtime cannot name the exception being handled; the handled
  // exception, rethrown here, can name itself when it is a std::exception.
  try {
    throw;
  } catch (const std::exception& error) {
    return Demangled(typeid(error).name());
  } catch (...) {
    return "unknown exception";
  }
#else
  const std::type_info* type = abi::__cxa_current_exception_type();
  return type != nullptr ? Demangled(type->name()) : "unknown exception";
#endif
}

}  // namespace qd
