// A fresh, private folder for one test, removed with everything in it when the test ends.
#pragma once

#include <filesystem>

namespace didirade::test {

class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path &name) const
    {
        return m_path / name;
    }

private:
    std::filesystem::path m_path;
};

/// How many files and folders stand directly in `folder`: a failed write must leave no stray file.
std::size_t EntriesIn(const std::filesystem::path &folder);

} // namespace didirade::test
