// Replacing a file's content on Windows: the new content goes to a temporary file in the target's
// folder, held so that no one else may open it, flushed to the disk and renamed over the target
// while still held, so that readers see all the old bytes or all the new ones.
#include "platform/file_replace.h"

#include "platform/file_system_error.h"
#include "platform/temporary_name.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace didirade {
namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;
// Leftovers are few; a folder that someone filled with names like ours must not hold us up.
constexpr auto kCleanUpTime = std::chrono::milliseconds(100);
constexpr std::size_t kCleanUpFiles = 64;
constexpr DWORD kLargestWrite = 1u << 30;
constexpr int kBusyAttempts = 10;
constexpr DWORD kBusyWaitMs = 50;

class Handle
{
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE)
        : m_handle(handle)
    { }
    ~Handle() { close(); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    HANDLE get() const { return m_handle; }
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    void close()
    {
        if (isOpen())
            ::CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE));
    }
    void reset(HANDLE handle)
    {
        close();
        m_handle = handle;
    }

private:
    HANDLE m_handle;
};

FileError lastError(const fs::path &path)
{
    return SystemFileError(FileAccess::Write, path, ErrnoOfWindowsError(::GetLastError()));
}

// What is at the target now: nothing (fine), a file we may replace, or why we may not. A file's
// attributes (hidden, say) are kept in `attributes`, for the new content to take over.
std::optional<FileError> checkTarget(const fs::path &target, DWORD &attributes)
{
    attributes = 0;
    const Handle existing(
        ::CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!existing.isOpen()) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        return SystemFileError(FileAccess::Write, target, ErrnoOfWindowsError(code));
    }
    if (::GetFileType(existing.get()) != FILE_TYPE_DISK)
        return FileError {FileAccess::Write, FileFault::Device, target, 0};
    BY_HANDLE_FILE_INFORMATION info {};
    if (!::GetFileInformationByHandle(existing.get(), &info))
        return lastError(target);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileError {FileAccess::Write, FileFault::Folder, target, 0};
    // A file the user made read-only stays as it is, as it would for any program that writes.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return FileError {FileAccess::Write, FileFault::PermissionDenied, target, EACCES};
    attributes = info.dwFileAttributes
        & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
            | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    return std::nullopt;
}

// A writer holds its temporary open without sharing until it has its final name, so one that can
// be deleted was left by a writer that was killed. A folder or a link with a name like ours is
// none of ours, and the listing is cut short where the folder is full of such names, so that they
// cannot slow a replacement down.
void removeAbandonedTemporaries(const fs::path &folder)
{
    WIN32_FIND_DATAW found {};
    const std::wstring pattern = (folder / L".didirade-*.tmp").native();
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    std::vector<fs::path> names;
    const auto deadline = std::chrono::steady_clock::now() + kCleanUpTime;
    do {
        if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            && detail::IsTemporaryName(std::wstring_view(found.cFileName)))
            names.push_back(folder / found.cFileName);
    } while (names.size() < kCleanUpFiles && std::chrono::steady_clock::now() < deadline
        && ::FindNextFileW(search, &found));
    ::FindClose(search);
    for (const fs::path &name : names)
        ::DeleteFileW(name.c_str());
}

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kLargestWrite));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Renames the open file over the target, so that no one can take the temporary from us first. A
// virus scanner or an indexer may hold the target for a moment: that is waited out briefly.
DWORD renameHeld(HANDLE file, const fs::path &target)
{
    const std::wstring &name = target.native();
    std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto *rename = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, name.data(), name.size() * sizeof(wchar_t));
    for (int attempt = 0;; ++attempt) {
        if (::SetFileInformationByHandle(
                file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())))
            return ERROR_SUCCESS;
        const DWORD code = ::GetLastError();
        if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION)
            || attempt == kBusyAttempts)
            return code;
        ::Sleep(kBusyWaitMs);
    }
}

// The attributes the old file had; the temporary has none of its own to lose.
void takeAttributes(HANDLE file, DWORD attributes)
{
    if (attributes == 0)
        return;
    // Times left at zero stay as they are.
    FILE_BASIC_INFO basic {};
    basic.FileAttributes = attributes;
    ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}

} // namespace

std::optional<FileError> ReplaceFileContents(const fs::path &target, std::string_view bytes)
{
    return detail::ReplaceFileContents(target, bytes, detail::TemporaryKind::Named);
}

namespace detail {

// Windows has no unnamed files, so every temporary is named.
std::optional<FileError> ReplaceFileContents(
    const fs::path &requested, std::string_view bytes, TemporaryKind, NumberSource numbers)
{
    std::error_code error;
    const fs::path target = fs::absolute(requested, error);
    if (error)
        return SystemFileError(FileAccess::Write, requested, error.value());
    DWORD attributes = 0;
    if (auto refused = checkTarget(target, attributes)) {
        refused->path = requested;
        return refused;
    }
    const fs::path folder = target.parent_path();
    removeAbandonedTemporaries(folder);

    fs::path temporary;
    Handle file;
    for (int attempt = 0; attempt < kNameAttempts && !file.isOpen(); ++attempt) {
        // A taken name, a leftover or something planted there, is passed over for another.
        temporary = folder / detail::TemporaryName<wchar_t>(numbers());
        file.reset(::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.isOpen() && ::GetLastError() != ERROR_FILE_EXISTS)
            return lastError(requested);
    }
    if (!file.isOpen())
        return FileError {FileAccess::Write, FileFault::Other, requested, EEXIST};

    const auto failed = [&](DWORD code) {
        file.close();
        ::DeleteFileW(temporary.c_str());
        return SystemFileError(FileAccess::Write, requested, ErrnoOfWindowsError(code));
    };
    if (!writeAll(file.get(), bytes) || !::FlushFileBuffers(file.get()))
        return failed(::GetLastError());
    takeAttributes(file.get(), attributes);
    const DWORD renamed = renameHeld(file.get(), target);
    if (renamed == ERROR_SUCCESS)
        return std::nullopt;
    if (renamed != ERROR_INVALID_PARAMETER && renamed != ERROR_NOT_SUPPORTED
        && renamed != ERROR_INVALID_FUNCTION && renamed != ERROR_CALL_NOT_IMPLEMENTED)
        return failed(renamed);
    // Where renaming an open file is not offered, the closed file is moved instead.
    file.close();
    if (::MoveFileExW(
            temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return std::nullopt;
    const DWORD code = ::GetLastError();
    ::DeleteFileW(temporary.c_str());
    return SystemFileError(FileAccess::Write, requested, ErrnoOfWindowsError(code));
}

} // namespace detail

} // namespace didirade
