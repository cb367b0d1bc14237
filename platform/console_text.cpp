/*
 * On Windows, each stream collects the UTF-8 bytes of an output operation in a buffer, and the
 * flush that unitbuf forces after it passes them on. Complete characters go to WriteConsoleW as
 * UTF-16 when the handle is a console; otherwise they go to the descriptor as raw bytes. Elsewhere
 * the standard streams are returned as they are.
 */
#include "platform/console_text.h"

#include "text/utf8.h"

#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <streambuf>
#include <string>
#include <windows.h>
#endif

namespace didirade {

#ifdef _WIN32

namespace {

// How many bytes at the front of `text` make whole UTF-8 characters; a character cut by a flush
// waits for its other bytes.
std::size_t wholeCharacters(const std::string &text)
{
    // Counts the continuation bytes (10xxxxxx) at the end, at most four. For "ab\xE2\x82", back
    // becomes 1, the lead 0xE2 needs 3 bytes but only 2 are there, so end becomes 2.
    std::size_t end = text.size();
    std::size_t back = 0;
    while (
        back < 4 && back < end && (static_cast<unsigned char>(text[end - 1 - back]) & 0xC0) == 0x80)
        ++back;
    // If every byte is a continuation byte, there is no lead byte to judge by, and nothing is held
    // back.
    if (back < end) {
        const auto lead = static_cast<unsigned char>(text[end - 1 - back]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length > back + 1)
            end -= back + 1;
    }
    return end;
}

class ConsoleBuffer : public std::streambuf
{
public:
    ConsoleBuffer(DWORD handleId, int fd)
        : m_handleId(handleId)
        , m_fd(fd)
    { }
    ~ConsoleBuffer() override { sync(); }

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            m_pending.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char *text, std::streamsize count) override
    {
        m_pending.append(text, static_cast<std::size_t>(count));
        return count;
    }

    int sync() override
    {
        // A lone incomplete character is not an error: it stays pending and 0 is returned.
        const std::size_t ready = wholeCharacters(m_pending);
        if (ready == 0)
            return 0;
        const bool written = writeOut(std::string_view(m_pending).substr(0, ready));
        m_pending.erase(0, ready);
        return written ? 0 : -1;
    }

private:
    bool writeOut(std::string_view utf8)
    {
        // GetConsoleMode succeeds only on a console, which tells a console apart from a redirected
        // file or pipe.
        const HANDLE handle = ::GetStdHandle(m_handleId);
        DWORD mode = 0;
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE
            && ::GetConsoleMode(handle, &mode)) {
            const std::u16string wide = FromUtf8(utf8);
            DWORD written = 0;
            return ::WriteConsoleW(
                handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        }
        ::_setmode(m_fd, _O_BINARY);
        // _write may take fewer bytes than it is given, so the rest is written again.
        while (!utf8.empty()) {
            const int written = ::_write(m_fd, utf8.data(), static_cast<unsigned>(utf8.size()));
            if (written <= 0)
                return false;
            utf8.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    DWORD m_handleId;
    int m_fd;
    std::string m_pending;
};

std::ostream &consoleStream(DWORD handleId, int fd)
{
    // Never destroyed: messages may still come while the program ends.
    auto *buffer = new ConsoleBuffer(handleId, fd);
    auto *stream = new std::ostream(buffer);
    // unitbuf flushes after each output operation, which calls sync.
    stream->setf(std::ios::unitbuf);
    return *stream;
}

} // namespace

std::ostream &ConsoleError()
{
    // Made once, on first use, and shared by every caller.
    static std::ostream &stream = consoleStream(STD_ERROR_HANDLE, 2);
    return stream;
}

std::ostream &ConsoleOutput()
{
    static std::ostream &stream = consoleStream(STD_OUTPUT_HANDLE, 1);
    return stream;
}

#else

// Terminals here take UTF-8 as it is.
std::ostream &ConsoleError()
{
    return std::cerr;
}

std::ostream &ConsoleOutput()
{
    return std::cout;
}

#endif

} // namespace didirade
