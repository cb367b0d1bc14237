// A stand-in editor for Windows: writes the arguments Windows split its command line into, as
// UTF-8 each ended by a NUL, to args.out beside itself.
#include <cstdio>
#include <string>
#include <windows.h>

int wmain(int argc, wchar_t **argv)
{
    std::wstring record = argv[0];
    record = record.substr(0, record.find_last_of(L"\\/") + 1) + L"args.out";
    std::string bytes;
    for (int i = 1; i < argc; ++i) {
        const int size
            = ::WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(size), '\0'); // the NUL included
        ::WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, argument.data(), size, nullptr, nullptr);
        bytes += argument;
    }
    // Written whole under another name first, so that a reader never sees half of it.
    const std::wstring partial = record + L".tmp";
    FILE *file = ::_wfopen(partial.c_str(), L"wb");
    if (!file)
        return 1;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return ::MoveFileExW(partial.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
