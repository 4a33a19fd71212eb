#include "ZTLoadLines.h"

size_t ZTCountLines(const std::vector<std::string>& Lines, const std::string& Line)
{
    size_t N = 0;
    for (const std::string& L : Lines)
        N += L == Line;
    return N;
}

size_t ZTCountPrefix(const std::vector<std::string>& Lines, const std::string& Prefix)
{
    size_t N = 0;
    for (const std::string& L : Lines)
        N += L.compare(0, Prefix.size(), Prefix) == 0;
    return N;
}
