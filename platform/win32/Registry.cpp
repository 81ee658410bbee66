// The registry operations of the Win32 platform.
#include "platform/win32/Utf8.h"
#include "platform/win32/Win32Platform.h"

#include <windows.h>

namespace velmo {

namespace platform::win32 {
namespace {

// Values other than LocalMachine fall through to the current user's hive.
HKEY RootKey(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// Folds Windows codes into the results callers can tell apart. A missing key and a missing value
// both come out as NotFound, so a caller can't tell which of the two was absent; codes not listed
// here become Failed.
RegistryResult FromError(LONG error)
{
    switch (error) {
    case ERROR_SUCCESS: return RegistryResult::Ok;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return RegistryResult::NotFound;
    case ERROR_ACCESS_DENIED: return RegistryResult::AccessDenied;
    default: return RegistryResult::Failed;
    }
}

// An open key, closed when it goes out of scope.
class TKey {
public:
    // The constructor never throws on a failed open; it leaves the code in Error, and each user
    // must check that before touching Handle.
    TKey(RegistryRoot root, const std::string& key, REGSAM access)
        : Error(RegOpenKeyExW(RootKey(root), Utf8ToWide(key).c_str(), 0, access, &Handle))
    {}
    ~TKey()
    {
        // Handle is owned only after a successful open, so a failed one leaves nothing to close.
        if (Error == ERROR_SUCCESS)
            RegCloseKey(Handle);
    }
    // A copy would close the same handle a second time.
    TKey(const TKey&) = delete;
    TKey& operator=(const TKey&) = delete;

    // Must stay declared before Error: members are initialized in declaration order, and Error's
    // initializer writes the opened key into Handle. The other way round, nullptr would overwrite
    // it.
    HKEY Handle = nullptr;
    LONG Error;
};

// Every change is written through at once, not left to the lazy flush.
RegistryResult Flushed(HKEY key, LONG error)
{
    // A failed change skips the flush and keeps its own code. If only the flush fails, the caller
    // gets that error although the value has already changed.
    if (error == ERROR_SUCCESS)
        error = RegFlushKey(key);
    return FromError(error);
}

} // namespace

// Tests whether the key can be opened with full access, creating it first if asked; no handle
// outlives the call. With create set, an existing key is simply opened and keeps its values, and
// missing parent keys are made too.
RegistryResult TWin32Platform::OpenKey(RegistryRoot root, const std::string& key, bool create)
{
    HKEY handle = nullptr;
    LONG error = create ? RegCreateKeyExW(RootKey(root), Utf8ToWide(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          KEY_ALL_ACCESS, nullptr, &handle, nullptr)
                        : RegOpenKeyExW(RootKey(root), Utf8ToWide(key).c_str(), 0, KEY_ALL_ACCESS, &handle);
    if (error == ERROR_SUCCESS)
        RegCloseKey(handle);
    return FromError(error);
}

// The output value is assigned only on Ok; every other result leaves the caller's variable as it
// was.
RegistryResult TWin32Platform::ReadDword(RegistryRoot root, const std::string& key, const std::string& name,
                                         std::uint32_t& value)
{
    TKey opened(root, key, KEY_QUERY_VALUE);
    if (opened.Error != ERROR_SUCCESS)
        return FromError(opened.Error);
    DWORD type = 0;
    DWORD data = 0;
    // Passed in as the room in data, handed back as the bytes stored.
    DWORD size = sizeof data;
    LONG error = RegQueryValueExW(opened.Handle, Utf8ToWide(name).c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(&data), &size);
    // Size alone can't tell the types apart. The string "abc" takes 8 bytes with its zero and
    // gives ERROR_MORE_DATA, but "a" takes exactly 4 and fits, so only the type check catches it.
    if (error == ERROR_MORE_DATA || (error == ERROR_SUCCESS && (type != REG_DWORD || size != sizeof data)))
        return RegistryResult::WrongType;
    if (error != ERROR_SUCCESS)
        return FromError(error);
    value = data;
    return RegistryResult::Ok;
}

// Asks for the size first, then fetches the text into a buffer made to fit. As in ReadDword, value
// changes only on Ok.
RegistryResult TWin32Platform::ReadString(RegistryRoot root, const std::string& key, const std::string& name,
                                          std::string& value)
{
    TKey opened(root, key, KEY_QUERY_VALUE);
    if (opened.Error != ERROR_SUCCESS)
        return FromError(opened.Error);
    const std::wstring valueName = Utf8ToWide(name);
    DWORD type = 0;
    DWORD size = 0;
    // With a null data pointer the call only reports the type and byte count.
    LONG error = RegQueryValueExW(opened.Handle, valueName.c_str(), nullptr, &type, nullptr, &size);
    if (error != ERROR_SUCCESS)
        return FromError(error);
    // Accepts plain strings up to 1 MiB (1,048,576 bytes); REG_EXPAND_SZ and REG_MULTI_SZ count as
    // the wrong type. The limit is checked before the buffer is allocated.
    if (type != REG_SZ || size > (1u << 20))
        return RegistryResult::WrongType;
    // One character more than needed, which also covers an odd byte count. "abc" with its zero is
    // 8 bytes, giving 5 characters and an offered size of 10.
    std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    // If the value outgrew the buffer since the first call, this returns ERROR_MORE_DATA, which
    // FromError reports as Failed.
    error =
        RegQueryValueExW(opened.Handle, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    if (error != ERROR_SUCCESS)
        return FromError(error);
    // The stored text may or may not end with its terminating zero.
    data.resize(size / sizeof(wchar_t));
    // The 8 bytes of "abc" become 4 characters, and the last is dropped here. Data of nothing but
    // zeros ends as an empty string, still with Ok.
    while (!data.empty() && data.back() == L'\0')
        data.pop_back();
    value = WideToUtf8(data);
    return RegistryResult::Ok;
}

// The key must already exist: a missing one gives NotFound and is not created, so OpenKey with
// create has to come first.
RegistryResult TWin32Platform::WriteDword(RegistryRoot root, const std::string& key, const std::string& name,
                                          std::uint32_t value)
{
    TKey opened(root, key, KEY_SET_VALUE);
    if (opened.Error != ERROR_SUCCESS)
        return FromError(opened.Error);
    DWORD data = value;
    return Flushed(opened.Handle, RegSetValueExW(opened.Handle, Utf8ToWide(name).c_str(), 0, REG_DWORD,
                                                 reinterpret_cast<const BYTE*>(&data), sizeof data));
}

RegistryResult TWin32Platform::WriteString(RegistryRoot root, const std::string& key, const std::string& name,
                                           const std::string& value)
{
    TKey opened(root, key, KEY_SET_VALUE);
    if (opened.Error != ERROR_SUCCESS)
        return FromError(opened.Error);
    const std::wstring data = Utf8ToWide(value);
    // The byte count includes the terminating zero, as REG_SZ expects: "abc" is stored as 8 bytes,
    // an empty text as 2.
    return Flushed(opened.Handle, RegSetValueExW(opened.Handle, Utf8ToWide(name).c_str(), 0, REG_SZ,
                                                 reinterpret_cast<const BYTE*>(data.c_str()),
                                                 static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))));
}

// With no type, data or size requested, a value of any type counts as existing, even one ReadDword
// or ReadString would reject as WrongType.
RegistryResult TWin32Platform::ValueExists(RegistryRoot root, const std::string& key, const std::string& name)
{
    TKey opened(root, key, KEY_QUERY_VALUE);
    if (opened.Error != ERROR_SUCCESS)
        return FromError(opened.Error);
    return FromError(RegQueryValueExW(opened.Handle, Utf8ToWide(name).c_str(), nullptr, nullptr, nullptr, nullptr));
}

// Deleting a value that isn't there returns NotFound, not Ok, and flushes nothing.
RegistryResult TWin32Platform::DeleteValue(RegistryRoot root, const std::string& key, const std::string& name)
{
    TKey opened(root, key, KEY_SET_VALUE);
    if (opened.Error != ERROR_SUCCESS)
        return FromError(opened.Error);
    return Flushed(opened.Handle, RegDeleteValueW(opened.Handle, Utf8ToWide(name).c_str()));
}

} // namespace platform::win32

} // namespace velmo
