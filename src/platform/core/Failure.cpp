#include "platform/core/Failure.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/log/LogStream.h"
#include "platform/log/OperationScope.h"

namespace qd {

namespace {

std::string CurrentExceptionTypeName() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (type == nullptr) return "unknown exception";
  int status = 0;
  char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type->name();
  std::free(demangled);
  return name;
}

}  // namespace

void Failure::ReportCurrent() {
  std::string message = CurrentExceptionTypeName();
  try {
    throw;
  } catch (const std::exception& e) {
    message += ": ";
    message += e.what();
  } catch (...) {
  }
  LogStream::Instance().Write(message, OperationScope::CurrentStackTrace(), LogType::Exception);
}

void Failure::Report(std::exception_ptr error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (...) {
    ReportCurrent();
  }
}

}  // namespace qd
