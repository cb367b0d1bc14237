/*
 * Exercises InputFile, which opens a path or standard input for reading, reports failure through
 * error() as a FileError with Read access, and hands out bytes through read() until it returns 0.
 * Cases cover regular files, kinds of file it refuses, pipes that fill slowly, a terminal and a
 * non-blocking standard input. Cases that could hang, need another user or change standard input
 * run in a child with an alarm.
 */
#include "platform/input_file.h"

#include "child_process.h"
#include "file_bytes.h"
#include "file_error_printer.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace didirade {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Reads until read() gives 0, which ends both a finished and a failed file; with a 1000-byte
// buffer, 2500 bytes take three reads.
std::string readAll(InputFile &file)
{
    std::string bytes;
    std::array<char, 1000> buffer {};
    while (const std::size_t got = file.read(buffer))
        bytes.append(buffer.data(), got);
    return bytes;
}

TEST(InputFile, ReadsARegularFileToTheEnd)
{
    TempDir dir;
    // 2500 is not a multiple of the buffer, so the last read is a short one.
    const std::string bytes(2500, 'x');
    test::WriteBytes(dir / "in.txt", bytes);
    InputFile file(dir / "in.txt");
    EXPECT_EQ(readAll(file), bytes);
    EXPECT_EQ(file.error(), std::nullopt);
}

TEST(InputFile, SaysWhyItCannotRead)
{
    TempDir dir;
    fs::create_directory(dir / "folder");
    test::WriteBytes(dir / "file.txt", "text");
    const fs::path socketPath = dir / "socket";
    // Binding a Unix socket leaves a socket file at socketPath for the socket case.
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // strncpy is bounded one byte short, so the zeroed address keeps a terminator.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);

    struct Case
    {
        const char *name;
        fs::path path;
        FileFault fault;
        int systemCode;
    };
    const Case cases[] = {
        {"missing file", dir / "missing.txt", FileFault::Missing, ENOENT},
        {"a folder", dir / "folder", FileFault::Folder, 0},
        {"a device that never ends", "/dev/zero", FileFault::Device, 0},
        {"a socket", socketPath, FileFault::Socket, 0},
        {"a file as a folder", dir / "file.txt" / "in.txt", FileFault::Other, ENOTDIR},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        InputFile file(c.path);
        ASSERT_TRUE(file.error());
        // The error carries the path as given and the expected system code, 0 for the kinds of
        // file refused.
        EXPECT_EQ(*file.error(), (FileError {FileAccess::Read, c.fault, c.path, c.systemCode}));
        std::array<char, 16> buffer {};
        // After a failed open, read() gives 0 bytes.
        EXPECT_EQ(file.read(buffer), 0u);
    }
    ::close(listening);
    EXPECT_FALSE(fs::exists(dir / "missing.txt")) << "nothing is created";
}

TEST(InputFile, SaysWhenReadingIsNotAllowed)
{
    // Root may read anything, so the reading runs as an ordinary user in a child process.
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    test::WriteBytes(dir / "secret.txt", "text");
    // No permission bits at all, so only root could still read the file.
    fs::permissions(dir / "secret.txt", fs::perms::none);
    const int status = test::RunInChild([&] {
        if (!test::BecomeOrdinaryUser())
            return test::kCannotProvoke;
        const InputFile file(dir / "secret.txt");
        return file.error() && file.error()->fault == FileFault::PermissionDenied ? 0 : 1;
    });
    if (status == test::kCannotProvoke)
        GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(status, 0);
}

// Opening a FIFO for reading without O_NONBLOCK blocks until a writer opens it, so this passes
// only if InputFile opens without waiting and then reads an empty stream.
TEST(InputFile, ANamedPipeWithoutWriterOpensAtOnceAndReadsAsEmpty)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const int status = test::RunInChild([&] {
        ::alarm(10); // a hang ends the child instead of the test run
        InputFile file(dir / "pipe");
        return !file.error() && readAll(file).empty() ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "128 + 14 means it hung";
}

TEST(InputFile, APipeGivesAllItsBytesHoweverSlowlyTheyCome)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string expected;
    // Fifty pieces of 1000 bytes, each one letter, so a lost or reordered piece changes the
    // string.
    for (int i = 0; i < 50; ++i)
        expected += std::string(1000, static_cast<char>('a' + i % 26));
    std::thread writer([&] {
        // A slow start and pauses between pieces: a reader that gave up on an empty pipe would
        // see less.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (std::size_t at = 0; at < expected.size(); at += 1000) {
            [[maybe_unused]] const ssize_t written = ::write(ends[1], expected.data() + at, 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::close(ends[1]);
    });
    // /dev/fd/N names the pipe's read end as a path, so the pipe goes through the same open as any
    // named file.
    InputFile file("/dev/fd/" + std::to_string(ends[0]));
    const std::string got = readAll(file);
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(file.error(), std::nullopt);
    EXPECT_EQ(got, expected);
}

// Runs `body` in a child whose standard input is `source` opened for reading, or closed when
// `source` is empty.
int withStandardInput(const fs::path &source, const std::function<int()> &body)
{
    // Closing descriptor 0 first makes open return 0, the lowest free one, so the source becomes
    // standard input; any other result means the case cannot be set up.
    return test::RunInChild([&] {
        ::alarm(10); // a hang ends the child instead of the test run
        ::close(STDIN_FILENO);
        if (!source.empty() && ::open(source.c_str(), O_RDONLY) != STDIN_FILENO)
            return test::kCannotProvoke;
        return body();
    });
}

TEST(InputFile, StandardInputIsReadAsItComesOrRefusedLikeAFile)
{
    TempDir dir;
    fs::create_directory(dir / "folder");
    test::WriteBytes(dir / "in.txt", "text\n");
    struct Case
    {
        const char *name;
        fs::path source;
        std::optional<FileError> error;
        std::string bytes;
    };
    // For standard input the error's path is "-"; a closed standard input gives EBADF.
    const Case cases[] = {
        {"a file", dir / "in.txt", std::nullopt, "text\n"},
        {"a folder", dir / "folder", FileError {FileAccess::Read, FileFault::Folder, "-", 0}, ""},
        {"a device that never ends", "/dev/zero",
            FileError {FileAccess::Read, FileFault::Device, "-", 0}, ""},
        {"a device that is empty", "/dev/null",
            FileError {FileAccess::Read, FileFault::Device, "-", 0}, ""},
        {"closed", "", FileError {FileAccess::Read, FileFault::Other, "-", EBADF}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int status = withStandardInput(c.source, [&] {
            {
                InputFile file = InputFile::StandardInput();
                if (readAll(file) != c.bytes || file.error() != c.error)
                    return 1;
            }
            // Standard input must still be open exactly when a source was given: InputFile must
            // not close it.
            const bool stillOpen = ::fcntl(STDIN_FILENO, F_GETFD) != -1;
            return stillOpen == !c.source.empty() ? 0 : 2;
        });
        EXPECT_EQ(status, 0) << "1: read wrongly, 2: closed standard input";
    }
}

TEST(InputFile, AStandardInputTerminalIsReadAsTyped)
{
    const int status = test::RunInChild([] {
        ::alarm(10);
        // A pseudo-terminal pair: the child's standard input becomes the terminal end, and bytes
        // written to the other end arrive as if typed.
        const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0)
            return test::kCannotProvoke;
        const char *name = ::ptsname(terminal);
        ::close(STDIN_FILENO);
        if (name == nullptr || ::open(name, O_RDWR | O_NOCTTY) != STDIN_FILENO)
            return test::kCannotProvoke;
        // A line, then Ctrl-D at the start of the next one: the end of what was typed.
        const std::string typed = "typed line\n\x04";
        if (::write(terminal, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size()))
            return test::kCannotProvoke;
        InputFile file = InputFile::StandardInput();
        return !file.error() && readAll(file) == "typed line\n" ? 0 : 1;
    });
    if (status == test::kCannotProvoke)
        GTEST_SKIP() << "no terminal to be had";
    EXPECT_EQ(status, 0) << "128 + 14 means it hung";
}

TEST(InputFile, ANonBlockingStandardInputIsWaitedFor)
{
    const int status = test::RunInChild([] {
        ::alarm(10);
        int ends[2];
        if (::pipe(ends) != 0 || ::dup2(ends[0], STDIN_FILENO) != STDIN_FILENO)
            return test::kCannotProvoke;
        ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        std::thread writer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            [[maybe_unused]] const ssize_t written = ::write(ends[1], "late", 4);
            ::close(ends[1]);
        });
        InputFile file = InputFile::StandardInput();
        const std::string got = readAll(file);
        writer.join();
        const bool stillNonBlocking = (::fcntl(STDIN_FILENO, F_GETFL) & O_NONBLOCK) != 0;
        return !file.error() && got == "late" && stillNonBlocking ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "128 + 14 means it hung";
}

} // namespace
} // namespace didirade
