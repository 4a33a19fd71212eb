#include "ZTTempFolder.h"

#include "ZTTestFiles.h"
#include "ZTTestSupport.h"

#include <atomic>
#include <chrono>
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

TZTTempFolder::TZTTempFolder(const std::string& Tag)
{
    static std::atomic<unsigned> Counter{0};
    const auto Stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto Base = std::filesystem::temp_directory_path();
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        auto Candidate = Base / ("zt-" + Tag + "-" + std::to_string(Stamp) + "-" + std::to_string(Counter++));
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
#if defined(_WIN32)
    ZTRemoveFolderTree(FPath.wstring());
#else
    std::error_code Ec;
    // Read-only files left by a test must not keep the folder alive.
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(FPath, Ec))
        std::filesystem::permissions(
            Entry.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add, Ec);
    std::filesystem::remove_all(FPath, Ec);
#endif
}

TString TZTTempFolder::File(const std::string& Name) const { return FName + ZT_T("\\") + T(Name); }
