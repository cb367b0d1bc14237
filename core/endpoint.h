// Where a conversion reads or writes: a file, or the program's standard input or output.
#pragma once

#include <filesystem>
#include <utility>

namespace didirade {

/// A file, or the standard stream, which messages name "-". A path converts to a file endpoint
/// implicitly, so that the window names its files as they are; only the command line means the
/// standard streams.
class Endpoint
{
public:
    Endpoint() = default;
    Endpoint(std::filesystem::path path)
        : m_path(std::move(path))
    { }

    /// Standard input when read from, standard output when written to.
    static Endpoint StandardStream()
    {
        Endpoint endpoint("-");
        endpoint.m_standardStream = true;
        return endpoint;
    }

    bool isStandardStream() const { return m_standardStream; }
    /// The file's path, or "-".
    const std::filesystem::path &path() const { return m_path; }

    bool operator==(const Endpoint &) const = default;

private:
    std::filesystem::path m_path;
    bool m_standardStream = false;
};

} // namespace didirade
