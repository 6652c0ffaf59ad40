#pragma once

#include <filesystem>
#include <string>

namespace test {

// A new, empty folder of a test's own under the system's temporary folder (a unique name, so runs
// side by side never share one), removed with all it holds when this goes. A folder that cannot
// be made fails the test; path() is then empty.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "coral-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace test
