/*
 * Whole-file byte helpers for tests. Binary mode keeps CR, LF and NUL bytes unchanged, and a file
 * that cannot be opened or written throws instead of yielding empty data. Fixture paths are built
 * from folders given as macros.
 */
#include "file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace didirade::test {

std::string ReadBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path DataFile(const std::string &name)
{
    return std::filesystem::path(DIDIRADE_TEST_DATA_DIR) / name;
}

std::filesystem::path ExampleFile(const std::string &name)
{
    return std::filesystem::path(DIDIRADE_EXAMPLES_DIR) / name;
}

} // namespace didirade::test
