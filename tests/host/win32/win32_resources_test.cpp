// The program file's resources, compiled with windres into the test program exactly as into velmora.exe.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host/win32/resource.h"

namespace {

#pragma pack(push, 2)
// Two-byte packing keeps this entry at the 14 bytes it takes in the resource and lets the array in
// IconDirectory start at offset 6. With default alignment the entry would grow to 16 bytes and the
// array would start at offset 8, so fields would be read from the wrong places.
struct IconDirectoryEntry {
    BYTE width;
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct IconDirectory {
    WORD reserved;
    WORD type;
    WORD count;
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

// A null module means the running program itself. Returns null and leaves size untouched when the
// resource is not there. The returned pointer refers to the loaded image, so callers do not free
// it.
const void* resource(LPCWSTR type, LPCWSTR name, DWORD* size) {
    HRSRC found = FindResourceW(nullptr, name, type);
    if (found == nullptr) return nullptr;
    *size = SizeofResource(nullptr, found);
    return LockResource(LoadResource(nullptr, found));
}

// Failures come back as marker text, so a failed comparison prints which step found nothing. The
// part 040904e4 in the query is language 0x0409 and code page 0x04E4, the pair the version test
// expects under Translation.
std::wstring versionString(const std::wstring& key) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::string block(size, '\0');
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, block.data())) return L"<no version block>";
    void* value = nullptr;
    UINT length = 0;
    const std::wstring query = L"\\StringFileInfo\\040904e4\\" + key;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length)) return L"<missing>";
    // The value points into block, so the text is copied out before block is destroyed.
    return std::wstring(static_cast<const wchar_t*>(value));
}

TEST(Resources, IconGroup101HasSevenSquareSizesOf32Bits) {
    DWORD size = 0;
    const auto* group =
        static_cast<const IconDirectory*>(resource(RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_APP_ICON), &size));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->count, 7);
    std::vector<int> sizes;
    for (int i = 0; i < group->count; ++i) {
        const IconDirectoryEntry& e = group->entries[i];
        EXPECT_EQ(e.width, e.height);
        EXPECT_EQ(e.bitCount, 32);
        // The width is one byte and cannot hold 256, so an icon of that size stores 0.
        sizes.push_back(e.width == 0 ? 256 : e.width);
    }
    // Sorted because the order of the entries in the group is not part of the expectation.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
    EXPECT_NE(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP_ICON)), nullptr);
}

TEST(Resources, VersionBlockNamesTheCompanyProductAndVersion) {
    EXPECT_EQ(versionString(L"CompanyName"), L"norvane");
    EXPECT_EQ(versionString(L"ProductName"), L"Velmora");
    EXPECT_EQ(versionString(L"InternalName"), L"velmora");
    EXPECT_EQ(versionString(L"OriginalFilename"), L"velmora.exe");
    EXPECT_EQ(versionString(L"FileVersion"), L"1.0.2+3");
    EXPECT_EQ(versionString(L"ProductVersion"), L"1.0.2+3");
    EXPECT_FALSE(versionString(L"FileDescription").empty());

    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    std::string block(GetFileVersionInfoSizeW(path, &ignored), '\0');
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, DWORD(block.size()), block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each half holds two 16-bit numbers: 1.0.2+3 gives 1 and 0 in the MS half, 65536, and 2 and 3
    // in the LS half, 131075.
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD((1u << 16) | 0u));
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD((2u << 16) | 3u));
    EXPECT_EQ(fixed->dwProductVersionLS, DWORD((2u << 16) | 3u));
    EXPECT_EQ(fixed->dwFileOS, DWORD(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));

    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    EXPECT_EQ(translation->language, 0x0409);
    EXPECT_EQ(translation->codePage, 0x04E4);
}

TEST(Resources, ManifestAsksForPerMonitorDpiAwarenessAsInvokerOnWindows10) {
    DWORD size = 0;
    const auto* manifest = static_cast<const char*>(resource(RT_MANIFEST, MAKEINTRESOURCEW(1), &size));
    ASSERT_NE(manifest, nullptr);
    // Resource bytes need not end in a zero, so the length comes from size.
    const std::string text(manifest, size);
    EXPECT_NE(text.find(">PerMonitorV2<"), std::string::npos);
    EXPECT_NE(text.find("level=\"asInvoker\" uiAccess=\"false\""), std::string::npos);
    EXPECT_NE(text.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);
}

}  // namespace
