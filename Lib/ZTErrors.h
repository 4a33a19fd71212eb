// The library's error types. Inside the library an error is a C++ exception;
// every entry point that the host or the system calls catches what escapes
// and hands it to the host's error report.
#pragma once

#include <stdexcept>
#include <string>

// Base of the library's own errors; the message is UTF-8.
class EZTError : public std::runtime_error {
public:
    explicit EZTError(const std::string& Message) : std::runtime_error(Message) {}
};

// An orderly report of misuse: a message, the source as "Area\Unit" and a line.
// The line is part of the error report, which callers and tests compare: the
// units pass fixed numbers, gathered in a namespace ReportedLine at the top of
// each, rather than their own lines (__LINE__ only where no report relies on
// the number).
class EZTAssertionFailure : public EZTError {
public:
    EZTAssertionFailure(std::string Message, std::string SourcePath, int Line);

    const std::string& Message() const { return FMessage; }
    const std::string& SourcePath() const { return FSourcePath; }
    int Line() const { return FLine; }

private:
    std::string FMessage;
    std::string FSourcePath;
    int FLine;
};

// Raises EZTAssertionFailure with Message ("Assertion failure" when empty).
[[noreturn]] void ZTAssertionFailed(const std::string& Message, const char* SourcePath, int Line);

// Raises the default assertion failure unless Condition holds.
inline void ZTAssert(bool Condition, const char* SourcePath, int Line)
{
    if (!Condition)
        ZTAssertionFailed(std::string(), SourcePath, Line);
}

// Raises the assertion failure with Message unless Condition holds.
inline void ZTAssert(bool Condition, const std::string& Message, const char* SourcePath, int Line)
{
    if (!Condition)
        ZTAssertionFailed(Message, SourcePath, Line);
}
