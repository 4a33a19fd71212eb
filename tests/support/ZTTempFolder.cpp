#include "ZTTempFolder.h"

#include "ZTTestSupport.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace {

TString FromNative(const std::filesystem::path& Path)
{
    const std::u8string Utf8 = Path.u8string();
    TString Name = T(std::string(Utf8.begin(), Utf8.end()));
    for (TChar& C : Name)
        if (C == ZT_T('/'))
            C = ZT_T('\\');
    return Name;
}

} // namespace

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

TZTTempFolder::TZTTempFolder()
{
    static std::atomic<unsigned> Counter{0};
    const auto Stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto Base = std::filesystem::temp_directory_path();
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        auto Candidate = Base / ("zt-test-" + std::to_string(Stamp) + "-" + std::to_string(Counter++));
        std::error_code Ec;
        if (std::filesystem::create_directory(Candidate, Ec)) {
            FPath = Candidate;
            FName = FromNative(Candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TZTTempFolder::~TZTTempFolder()
{
    std::error_code Ec;
    // Read-only files left by a test must not keep the folder alive.
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(FPath, Ec))
        std::filesystem::permissions(Entry.path(), std::filesystem::perms::owner_write,
            std::filesystem::perm_options::add, Ec);
    std::filesystem::remove_all(FPath, Ec);
}

TString TZTTempFolder::File(const std::string& Name) const { return FName + ZT_T("\\") + T(Name); }

std::string ReadFileBytes(const TString& Name)
{
    std::ifstream In(ZTNativePath(Name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const TString& Name, const std::string& Bytes)
{
    std::ofstream Out(ZTNativePath(Name), std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!Out)
        throw std::runtime_error("cannot write " + U(Name));
}

bool FileExists(const TString& Name)
{
    std::error_code Ec;
    return std::filesystem::exists(ZTNativePath(Name), Ec);
}
