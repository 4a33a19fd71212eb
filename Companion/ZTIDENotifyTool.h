// ide-notify: the sending side of the IDE request protocol as a command line
// tool, and a stand-in listener to test against.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Exit codes.
constexpr int IDENotifyAccepted = 0; // at least one end point accepted (or answered)
constexpr int IDENotifyRefused = 1; // no end point accepted
constexpr int IDENotifyUsage = 2; // usage error

// Runs the tool with Args (the arguments after the program name); normal
// output goes to Out, messages to Err. Returns the exit code.
int IDENotifyMain(const std::vector<std::wstring>& Args, std::FILE* Out, std::FILE* Err);
