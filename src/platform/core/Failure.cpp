/*
 * Writes the exception being handled as one log entry: its type name, plus what() for standard
 * exceptions.
 */
#include "platform/core/Failure.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/log/LogStream.h"
#include "platform/log/OperationScope.h"
#include "platform/log/TypeNames.h"

namespace qd {

void Failure::ReportCurrent() {
  std::string message = TypeNames::CurrentException();
  try {
    // Rethrows the current exception to sort it by type; with none being handled, this calls
    // std::terminate.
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
