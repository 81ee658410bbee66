// What a screen reader finds in a window, for the Wine tests: the accessible object of the window
// titled TITLE (asked from this process, as a screen reader asks), one line per child with its
// role, name, description, states and default action, in UTF-8 on standard output.
//   listaccessible TITLE           the children
//   listaccessible TITLE press N   the default action of child N
//   listaccessible TITLE focus N   child N takes the keyboard focus
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const wchar_t* text)
{
    if (!text)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string Take(BSTR text)
{
    std::string bytes = Utf8(text);
    SysFreeString(text);
    return bytes;
}

VARIANT Child(LONG id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

std::string States(LONG state)
{
    std::string names;
    const std::pair<LONG, const char*> known[] = {{STATE_SYSTEM_FOCUSABLE, "focusable"},
                                                  {STATE_SYSTEM_FOCUSED, "focused"},
                                                  {STATE_SYSTEM_HOTTRACKED, "hottracked"}};
    for (const auto& [bit, name] : known)
        if (state & bit)
            names += (names.empty() ? "" : ",") + std::string(name);
    return names.empty() ? "-" : names;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    CoInitialize(nullptr);
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window) {
        std::printf("no window\n");
        return 1;
    }
    IAccessible* object = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&object));
    if (FAILED(found) || !object) {
        std::printf("no accessible object: 0x%08lx\n", static_cast<unsigned long>(found));
        return 1;
    }
    int status = 0;
    if (argc >= 4) {
        const VARIANT child = Child(static_cast<LONG>(std::wcstol(argv[3], nullptr, 10)));
        const HRESULT done = std::wcscmp(argv[2], L"press") == 0 ? object->accDoDefaultAction(child)
                                                                 : object->accSelect(SELFLAG_TAKEFOCUS, child);
        std::printf("%s 0x%08lx\n", Utf8(argv[2]).c_str(), static_cast<unsigned long>(done));
        status = SUCCEEDED(done) ? 0 : 1;
    } else {
        LONG count = 0;
        object->get_accChildCount(&count);
        std::printf("children %ld\n", static_cast<long>(count));
        for (LONG id = 1; id <= count; ++id) {
            const VARIANT child = Child(id);
            VARIANT role;
            VariantInit(&role);
            object->get_accRole(child, &role);
            wchar_t roleText[128] = L"";
            GetRoleTextW(static_cast<DWORD>(role.lVal), roleText, 128);
            BSTR name = nullptr;
            BSTR description = nullptr;
            BSTR action = nullptr;
            object->get_accName(child, &name);
            object->get_accDescription(child, &description);
            object->get_accDefaultAction(child, &action);
            VARIANT state;
            VariantInit(&state);
            object->get_accState(child, &state);
            std::printf("child %ld role %s name \"%s\" description \"%s\" state %s action \"%s\"\n",
                        static_cast<long>(id), Utf8(roleText).c_str(), Take(name).c_str(), Take(description).c_str(),
                        States(state.vt == VT_I4 ? state.lVal : 0).c_str(), Take(action).c_str());
        }
    }
    object->Release();
    CoUninitialize();
    return status;
}
