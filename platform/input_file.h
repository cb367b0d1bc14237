// Reading a file from start to end in pieces, whatever kind of file the user named: a regular
// file, a pipe or standard input read alike, and kinds that would never end refused up front.
#pragma once

#include "platform/file_error.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>

namespace didirade {

class InputFile
{
public:
    /// What the path may name besides a regular file.
    enum class Kinds {
        FilesAndPipes,
        FilesOnly, ///< for files we keep ourselves, which a pipe must never hold up
    };

    /// Opens `path` for reading. A folder, a device or a socket is refused without being opened;
    /// a named pipe with no writer opens at once (and then reads as empty).
    explicit InputFile(const std::filesystem::path &path, Kinds kinds = Kinds::FilesAndPipes);
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    /// The program's standard input, which is neither closed nor reopened, and named "-" in
    /// errors. A terminal is read as typed, a pipe, a socket or a file as it comes; a folder or
    /// any other device is refused before anything is read.
    static InputFile StandardInput();

    /// Fills the front of `buffer` with the next bytes, waiting for a pipe's writer as long as it
    /// takes, and returns how many; 0 at the end or after a failure.
    std::size_t read(std::span<char> buffer);

    /// Why the file could not be opened or read, if it could not.
    const std::optional<FileError> &error() const { return m_error; }

    /// The path given, or "-" for standard input.
    const std::filesystem::path &path() const { return m_path; }

private:
    struct StandardInputTag
    {
    };
    explicit InputFile(StandardInputTag);

    void open(const std::filesystem::path &path, Kinds kinds);
    void fail(int code);
    bool waitForBytes();

    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_owned = true; ///< whether the descriptor is ours to close
    std::optional<FileError> m_error;
};

} // namespace didirade
