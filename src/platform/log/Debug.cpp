/*
 * Turns logging calls into entries of the shared LogStream. Calls without a trace of their own go
 * through one helper, which captures the open operations at the moment of the call.
 */
#include "platform/log/Debug.h"

#include <cstdlib>
#include <typeinfo>

#include "platform/log/LogStream.h"
#include "platform/log/OperationScope.h"
#include "platform/log/TypeNames.h"

namespace qd {

namespace {

void WriteWithTrace(const std::string& message, LogType type) {
  LogStream::Instance().Write(message, OperationScope::CurrentStackTrace(), type);
}

}  // namespace

void Debug::Log(const std::string& message) { WriteWithTrace(message, LogType::Log); }

void Debug::LogWarning(const std::string& message) { WriteWithTrace(message, LogType::Warning); }

void Debug::LogError(const std::string& message) { WriteWithTrace(message, LogType::Error); }

void Debug::LogAssertion(const std::string& message) { WriteWithTrace(message, LogType::Assert); }

void Debug::LogException(const std::exception& error) {
  // typeid of a polymorphic reference names the thrown type, not std::exception.
  WriteWithTrace(TypeNames::Demangled(typeid(error)) + ": " + error.what(), LogType::Exception);
}

// Bypasses WriteWithTrace, because the operations open now would not describe a failure that
// happened elsewhere; the supplied trace is passed on instead.
void Debug::LogException(std::string message, std::string stackTrace) {
  LogStream::Instance().Write(message, stackTrace, LogType::Exception);
}

}  // namespace qd
