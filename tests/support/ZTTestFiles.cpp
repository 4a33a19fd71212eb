#include "ZTTestFiles.h"

#include "ZTTestSupport.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

std::filesystem::path ZTNativePath(const TString& Name)
{
    std::string Utf8 = U(Name);
#if !defined(_WIN32)
    for (char& C : Utf8)
        if (C == '\\')
            C = '/';
#endif
    return std::filesystem::path(std::u8string(Utf8.begin(), Utf8.end()));
}

bool ZTReadFileBytes(const TString& Name, std::string& Bytes)
{
    std::ifstream In(ZTNativePath(Name), std::ios::binary);
    Bytes.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    return static_cast<bool>(In.is_open());
}

std::string ZTReadFileBytes(const TString& Name)
{
    std::string Bytes;
    ZTReadFileBytes(Name, Bytes);
    return Bytes;
}

void ZTWriteFileBytes(const TString& Name, const std::string& Bytes)
{
    std::ofstream Out(ZTNativePath(Name), std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!Out)
        throw std::runtime_error("cannot write " + U(Name));
}

void ZTWriteFileOfSize(const TString& Name, const std::string& Start, std::uint64_t Size)
{
    ZTWriteFileBytes(Name, Start);
    std::error_code Ec;
    std::filesystem::resize_file(ZTNativePath(Name), Size, Ec);
    if (Ec || std::filesystem::file_size(ZTNativePath(Name), Ec) != Size)
        throw std::runtime_error("cannot set the size of " + U(Name));
}

bool ZTFileExists(const TString& Name)
{
    std::error_code Ec;
    return std::filesystem::exists(ZTNativePath(Name), Ec);
}

std::vector<std::string> ZTFolderContent(const TString& Folder)
{
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(ZTNativePath(Folder)))
        Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}
