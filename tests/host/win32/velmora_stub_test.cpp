// velmora's own entry (wWinMain) over the stub engine, started as a separate process.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::wstring besideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + name;
}

// Starts the stub host with the arguments after the program path and the given engine mode; its exit code.
DWORD runStubHost(const std::wstring& arguments, const std::wstring& mode) {
    const std::wstring program = besideThisProgram(L"velmora_stub.exe");
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    SetEnvironmentVariableW(L"TESSARO_STUB_ENGINE", mode.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return DWORD(-1);
    const DWORD waited = WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = DWORD(-2);
    if (waited == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    SetEnvironmentVariableW(L"TESSARO_STUB_ENGINE", nullptr);
    return exitCode;
}

std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

TEST(VelmoraEntry, EndsWithOneWhenTheViewCannotBeMade) {
    EXPECT_EQ(runStubHost(L"", L"no-view"), 1u);
}

TEST(VelmoraEntry, PassesTheArgumentsAndEndsWithZeroWhenTheWindowCloses) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring report = std::wstring(folder) + L"velmora-arguments.txt";
    DeleteFileW(report.c_str());
    ASSERT_EQ(runStubHost(L"\"a b\" \"\" \u00fc", L"report:" + report), 0u);

    std::ifstream in(narrow(report));
    std::stringstream lines;
    lines << in.rdbuf();
    // "a b", "" and "ü" as hex, one a line; the program path is not among them.
    EXPECT_EQ(lines.str(), "612062\n\nc3bc\n");
}

}  // namespace
