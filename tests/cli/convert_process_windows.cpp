// Starting the converter on Windows: its own command line, quoted as the C runtime splits it,
// and its standard streams given as inheritable handles.
#include "convert_process.h"

#include "file_bytes.h"

#include <windows.h>

namespace didirade::test {
namespace {

// Sized to the byte count, which is enough because no UTF-8 sequence gives more UTF-16 units than
// it has bytes; the string is then cut to the count the call reports, and a failed conversion
// reports 0, giving an empty string.
std::wstring wide(const std::string &utf8)
{
    const int size = static_cast<int>(utf8.size());
    std::wstring text(utf8.size(), L'\0');
    text.resize(static_cast<std::size_t>(
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), size)));
    return text;
}

// As CommandLineToArgvW reads it back: quotes around, backslashes doubled before a quote.
std::wstring quoted(const std::wstring &argument)
{
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes wait until the next character shows whether they precede a quote: a,
        // backslash, quote, b becomes a, three backslashes, quote, b; before any other character
        // they pass through unchanged.
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    // Trailing backslashes stand before the closing quote and so are doubled: one trailing
    // backslash becomes two.
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

HANDLE inheritable(const std::filesystem::path &path, DWORD access, DWORD disposition)
{
    // Inheritance TRUE lets CreateProcessW, called with handle inheritance on, give this handle to
    // the child.
    SECURITY_ATTRIBUTES security {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
        disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

ChildProcess StartConvert(const TempDir &logs, const std::vector<std::string> &arguments,
    const ChildLimits &, const ChildStreams &streams)
{
    // The native path is both the program to start and, quoted, the first word of the command
    // line, which the child's runtime reads as argv[0].
    const std::wstring program = std::filesystem::path(DIDIRADE_CONVERT_EXE).native();
    std::wstring commandLine = quoted(program);
    for (const std::string &argument : arguments)
        commandLine += L" " + quoted(wide(argument));

    const HANDLE in
        = inheritable(streams.input.empty() ? std::filesystem::path(L"NUL") : streams.input,
            GENERIC_READ, OPEN_EXISTING);
    HANDLE out = INVALID_HANDLE_VALUE;
    if (streams.outputReaderGone) {
        SECURITY_ATTRIBUTES security {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE reader = nullptr;
        // Both pipe ends are inheritable; the reader is closed at once, so the converter writes to
        // a pipe with no reader.
        if (::CreatePipe(&reader, &out, &security, 0))
            ::CloseHandle(reader);
    } else {
        // CREATE_ALWAYS truncates an existing log, so nothing of an earlier run is read back.
        out = inheritable(logs / "stdout", GENERIC_WRITE, CREATE_ALWAYS);
    }
    const HANDLE err = inheritable(logs / "stderr", GENERIC_WRITE, CREATE_ALWAYS);

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process {};
    const BOOL started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
        TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    // The parent's copies are closed whether or not the start succeeded; a started child holds its
    // own inherited ones.
    for (const HANDLE handle : {in, out, err}) {
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
    // A failed start gives a null handle, which WaitConvert skips, leaving status -1.
    if (!started)
        return nullptr;
    ::CloseHandle(process.hThread);
    return process.hProcess;
}

ConvertRun WaitConvert(ChildProcess child, const TempDir &logs)
{
    ConvertRun run;
    if (child) {
        ::WaitForSingleObject(child, INFINITE);
        DWORD code = 0;
        // Windows reports no signal, so run.signal stays 0 and only the exit code is filled in.
        if (::GetExitCodeProcess(child, &code))
            run.status = static_cast<int>(code);
        ::CloseHandle(child);
    }
    run.out = ReadBytes(logs / "stdout");
    run.err = ReadBytes(logs / "stderr");
    return run;
}

} // namespace didirade::test
