// Reading and writing whole files as bytes, and finding the fixtures, for tests.
#pragma once

#include <filesystem>
#include <string>

namespace didirade::test {

std::string ReadBytes(const std::filesystem::path &path);
void WriteBytes(const std::filesystem::path &path, const std::string &bytes);

/// A file of tests/data.
std::filesystem::path DataFile(const std::string &name);
/// A file of examples/.
std::filesystem::path ExampleFile(const std::string &name);

} // namespace didirade::test
