// The command language of the stand-in IDE: one command per line, words
// separated by blanks, a word with blanks in double quotes (\" and \\ inside),
// "#" starts a comment line. One table of commands (name, arguments, help,
// handler) both runs them and writes ZTStandInCommandHelp.
#pragma once

#include "ZTStandInHost.h"

#include <string>
#include <vector>

enum class TZTScriptResult { Continue, Quit, Error };

// Splits a command line into words; false for an unterminated quote.
bool ZTSplitCommand(const std::string& Line, std::vector<std::string>& Words);

// Carries out one command line on Host. Errors (unknown command, bad
// arguments) go to the transcript as "script error ...".
TZTScriptResult ZTRunCommand(TZTStandInHost& Host, const std::string& Line);

// The command list, as --help prints it.
const char* ZTStandInCommandHelp();
