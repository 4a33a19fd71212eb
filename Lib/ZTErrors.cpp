#include "ZTErrors.h"

namespace {

std::string AssertionText(const std::string& Message, const std::string& SourcePath, int Line)
{
    return Message + " (" + SourcePath + ", line " + std::to_string(Line) + ")";
}

} // namespace

EZTAssertionFailure::EZTAssertionFailure(std::string Message, std::string SourcePath, int Line)
    : EZTError(AssertionText(Message.empty() ? "Assertion failure" : Message, SourcePath, Line)),
      FMessage(Message.empty() ? "Assertion failure" : std::move(Message)),
      FSourcePath(std::move(SourcePath)),
      FLine(Line)
{
}

void ZTAssertionFailed(const std::string& Message, const char* SourcePath, int Line)
{
    throw EZTAssertionFailure(Message, SourcePath ? SourcePath : "", Line);
}
