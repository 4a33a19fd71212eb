// Line counts over the transcripts of the load and fault tests.
#pragma once

#include <string>
#include <vector>

// Counts the lines equal to Line.
size_t ZTCountLines(const std::vector<std::string>& Lines, const std::string& Line);
// Counts the lines that begin with Prefix.
size_t ZTCountPrefix(const std::vector<std::string>& Lines, const std::string& Prefix);
