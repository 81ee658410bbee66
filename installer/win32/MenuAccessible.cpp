/*
 * Presents the drawn menu to screen readers as a COM object whose answers come from callbacks into
 * the menu window. NewMenuAccessible creates it with one reference for its creator,
 * AnswerGetObject turns it into the reply to WM_GETOBJECT, and DisconnectMenuAccessible cuts it
 * off from the window and gives up the creator's reference. Clients may hold the object longer
 * than the window lives, so methods that use the callbacks test the connected flag first. Some
 * questions about the window itself go to the standard object that oleacc.dll makes for its client
 * area.
 */
#include "installer/win32/MenuAccessible.h"

#include <string>
#include <utility>

#include <new>

namespace velmo {

namespace {

// Child ids are 0 for the window itself, 1 for the language box and 2 onwards for the buttons.
// This must agree with AccessibleChildOf and Button.
constexpr LONG LanguageBoxChild = 1;

// oleacc.dll, from the system's folder by its full path: a program run from a download folder or
// a stick would otherwise load any oleacc.dll lying beside it (the system keeps no single copy of
// it, as it does of kernel32.dll).
struct TOleacc {
    using TCreateStd = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using TFromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    using TLresult = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    // Each pointer stays null when the DLL or its function can't be found, so callers test the one
    // they need before calling it.
    TCreateStd CreateStd = nullptr;
    TFromWindow FromWindow = nullptr;
    TLresult Lresult = nullptr;

    TOleacc()
    {
        wchar_t system[MAX_PATH];
        const UINT n = GetSystemDirectoryW(system, MAX_PATH);
        // The 12 characters are the 11 of "\oleacc.dll" and the closing null. The test also
        // catches a buffer that was too small, for which the system returns the size needed
        // instead of the length.
        if (n == 0 || n >= MAX_PATH - 12)
            return;
        // The module is not freed, so the function pointers stay valid for as long as the process
        // runs.
        const HMODULE module = LoadLibraryW((std::wstring(system, n) + L"\\oleacc.dll").c_str());
        if (!module)
            return;
        CreateStd =
            reinterpret_cast<TCreateStd>(reinterpret_cast<void*>(GetProcAddress(module, "CreateStdAccessibleObject")));
        FromWindow = reinterpret_cast<TFromWindow>(
            reinterpret_cast<void*>(GetProcAddress(module, "AccessibleObjectFromWindow")));
        Lresult = reinterpret_cast<TLresult>(reinterpret_cast<void*>(GetProcAddress(module, "LresultFromObject")));
    }
};

const TOleacc& Oleacc()
{
    // The DLL is loaded at the first call, and later calls share the result, including a failed
    // load.
    static const TOleacc functions;
    return functions;
}

BSTR Text(const std::wstring& text)
{
    // The receiver of the string owns it and frees it with SysFreeString.
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

} // namespace

class TMenuAccessible final : public IAccessible {
public:
    // Without oleacc.dll the standard object stays null. The menu object still works then, and
    // each method that would pass a question on has its own answer for that case.
    explicit TMenuAccessible(TAccessibleMenu owner) : menu(std::move(owner))
    {
        if (Oleacc().CreateStd)
            Oleacc().CreateStd(menu.Window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard));
    }

    // Emptying the menu drops the callbacks, so nothing can reach the window through them
    // afterwards. It runs a second time when the last reference goes, which does no harm: the
    // standard object was set to null after its release.
    void Disconnect()
    {
        connected = false;
        menu = {};
        if (standard)
            standard->Release();
        standard = nullptr;
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        // One pointer serves all three interfaces, because IAccessible derives from IDispatch and
        // that from IUnknown.
        if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
            IsEqualIID(id, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible*>(this);
            // The reference belongs to the client, which must release it.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the object's own field is gone after the delete.
        const LONG left = InterlockedDecrement(&references);
        if (left == 0) {
            Disconnect();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: clients call the interface directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        if (!connected || !standard)
            return RPC_E_DISCONNECTED;
        return standard->get_accParent(parent);
    }
    // The language box counts as one child, so valid child ids run from 1 to this count without a
    // gap: three buttons give 4.
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        if (!connected)
            return RPC_E_DISCONNECTED;
        *count = 1 + menu.CountButtons();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        *object = nullptr;
        if (!connected)
            return RPC_E_DISCONNECTED;
        if (child.vt != VT_I4)
            return E_INVALIDARG;
        // The language box is a real window, so the system's own object for it is handed out. For
        // a button, S_FALSE with a null object tells the client to go on asking this object with
        // the button's child id.
        if (child.lVal == LanguageBoxChild)
            return Oleacc().FromWindow ? Oleacc().FromWindow(menu.Combo, static_cast<DWORD>(OBJID_WINDOW),
                                                             __uuidof(IDispatch), reinterpret_cast<void**>(object))
                                       : E_FAIL;
        return Button(child) >= 0 ? S_FALSE : E_INVALIDARG; // a button is a simple element
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        *name = nullptr;
        if (!connected)
            return RPC_E_DISCONNECTED;
        // The window and the language box are handled first, since Button gives -1 for both and
        // they would end as invalid arguments.
        if (IsSelf(child))
            return standard ? standard->get_accName(child, name) : S_FALSE;
        if (child.vt == VT_I4 && child.lVal == LanguageBoxChild) {
            *name = Text(menu.LanguageBoxName());
            return S_OK;
        }
        const int button = Button(child);
        if (button < 0)
            return E_INVALIDARG;
        *name = Text(menu.TitleOf(button));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override
    {
        *value = nullptr;
        return connected ? S_FALSE : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        *description = nullptr;
        if (!connected)
            return RPC_E_DISCONNECTED;
        const int button = Button(child);
        // The window itself is a valid child without a description; S_FALSE says so, while other
        // ids that name no button are errors.
        if (button < 0)
            return IsSelf(child) ? S_FALSE : E_INVALIDARG;
        const std::wstring hint = menu.HintOf(button);
        if (hint.empty())
            return S_FALSE;
        *description = Text(hint);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!connected)
            return RPC_E_DISCONNECTED;
        role->vt = VT_I4;
        if (IsSelf(child)) {
            role->lVal = ROLE_SYSTEM_CLIENT;
            return S_OK;
        }
        if (child.vt == VT_I4 && child.lVal == LanguageBoxChild) {
            role->lVal = ROLE_SYSTEM_COMBOBOX;
            return S_OK;
        }
        if (Button(child) < 0)
            return E_INVALIDARG;
        role->lVal = ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!connected)
            return RPC_E_DISCONNECTED;
        if (IsSelf(child) && standard)
            return standard->get_accState(child, state);
        const int button = Button(child);
        if (button < 0)
            return E_INVALIDARG;
        state->vt = VT_I4;
        state->lVal = STATE_SYSTEM_FOCUSABLE;
        // Focus and highlight are tested separately, so one button may carry both states, or two
        // buttons one each. The -1 for no focused button can't match here, as the button is at
        // least 0.
        if (menu.KeyboardFocus() == button)
            state->lVal |= STATE_SYSTEM_FOCUSED;
        if (menu.LitButton() == button)
            state->lVal |= STATE_SYSTEM_HOTTRACKED;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override
    {
        *help = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG*) override
    {
        *file = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override
    {
        *shortcut = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!connected)
            return RPC_E_DISCONNECTED;
        focus->vt = VT_EMPTY;
        // GetFocus sees just the calling thread's focus, so the answer depends on this call
        // running on the menu window's thread.
        const HWND focused = GetFocus();
        if (focused == menu.Combo) {
            focus->vt = VT_I4;
            focus->lVal = LanguageBoxChild;
        } else if (focused == menu.Window) {
            focus->vt = VT_I4;
            // The drawn buttons have no windows of their own: while the menu window has the focus,
            // its KeyboardFocus callback tells which button. Button 2 is reported as child 4, and
            // -1 as the window itself.
            focus->lVal = menu.KeyboardFocus() >= 0 ? AccessibleChildOf(menu.KeyboardFocus()) : CHILDID_SELF;
        }
        return focus->vt == VT_EMPTY ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        selection->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        *action = nullptr;
        if (!connected)
            return RPC_E_DISCONNECTED;
        if (Button(child) < 0)
            return S_FALSE;
        *action = SysAllocString(L"Press");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        if (!connected)
            return RPC_E_DISCONNECTED;
        const int button = Button(child);
        // Taking the focus is the one selection flag acted on, and just for buttons. Other
        // requests get S_FALSE and change nothing.
        if (button < 0 || !(flags & SELFLAG_TAKEFOCUS))
            return S_FALSE;
        menu.MoveFocusTo(button);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        if (!connected)
            return RPC_E_DISCONNECTED;
        if (IsSelf(child) && standard)
            return standard->accLocation(left, top, width, height, child);
        const int button = Button(child);
        if (button < 0)
            return E_INVALIDARG;
        // The callback gives edges in screen pixels while the client wants a corner and a size:
        // edges 100 and 340 become left 100 and width 240.
        const RECT rect = menu.ScreenRectOf(button);
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        if (!connected)
            return RPC_E_DISCONNECTED;
        end->vt = VT_EMPTY;
        // Navigation works on child ids, with 0 standing for no target. With three buttons the
        // count is 4: the last child of the window is 4, the next after 4 is 5 and the one before
        // 1 is 0, and both of these end as S_FALSE. Children have no children, and siblings of the
        // window are not answered.
        const LONG count = 1 + menu.CountButtons();
        LONG at = IsSelf(start) ? 0 : start.lVal;
        switch (direction) {
        case NAVDIR_FIRSTCHILD: at = IsSelf(start) ? 1 : 0; break;
        case NAVDIR_LASTCHILD: at = IsSelf(start) ? count : 0; break;
        case NAVDIR_NEXT:
        case NAVDIR_DOWN: at = IsSelf(start) ? 0 : at + 1; break;
        case NAVDIR_PREVIOUS:
        case NAVDIR_UP: at = IsSelf(start) ? 0 : at - 1; break;
        default: at = 0; break;
        }
        if (at < 1 || at > count)
            return S_FALSE;
        end->vt = VT_I4;
        end->lVal = at;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        if (!connected)
            return RPC_E_DISCONNECTED;
        child->vt = VT_I4;
        const POINT point{x, y};
        // Buttons are tried in list order and the first whose frame holds the point wins. PtInRect
        // leaves out the right and bottom edges, so frames that touch don't both claim a point.
        for (int i = 0; i < menu.CountButtons(); ++i) {
            const RECT rect = menu.ScreenRectOf(i);
            if (PtInRect(&rect, point)) {
                child->lVal = AccessibleChildOf(i);
                return S_OK;
            }
        }
        RECT box;
        GetWindowRect(menu.Combo, &box);
        child->lVal = PtInRect(&box, point) ? LanguageBoxChild : CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!connected)
            return RPC_E_DISCONNECTED;
        const int button = Button(child);
        // The window and the language box have no default action here, in step with
        // get_accDefaultAction.
        if (button < 0)
            return DISP_E_MEMBERNOTFOUND;
        // Pressed after this call returns, as a click would be: the client is not kept waiting on
        // a dialog the press may open.
        PostMessageW(menu.Window, WM_APP, static_cast<WPARAM>(button), 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
    // The button a child id names, or -1.
    int Button(const VARIANT& child) const
    {
        // The connection is tested before CountButtons is called, because an empty callback would
        // throw after Disconnect.
        if (child.vt != VT_I4 || !connected)
            return -1;
        // Reverses AccessibleChildOf. With three buttons, child 2 is button 0 and child 4 is
        // button 2; child 5 gives 3, which is out of range and becomes -1, as do 0 and 1.
        const int button = static_cast<int>(child.lVal) - 2;
        return button >= 0 && button < menu.CountButtons() ? button : -1;
    }

    // Starts at 1 for the creator, whose share DisconnectMenuAccessible releases.
    LONG references = 1;
    TAccessibleMenu menu;
    bool connected = true;
    // An owned reference, released in Disconnect; null without oleacc.dll and after disconnecting.
    IAccessible* standard = nullptr;
};

TMenuAccessible* NewMenuAccessible(TAccessibleMenu menu)
{
    // Returns null when memory runs out; the two functions below accept that.
    return new (std::nothrow) TMenuAccessible(std::move(menu));
}

LRESULT AnswerGetObject(TMenuAccessible* object, WPARAM wParam)
{
    // The wParam must be the one that came with WM_GETOBJECT. A result of 0 means that no object
    // is offered.
    return object && Oleacc().Lresult ? Oleacc().Lresult(__uuidof(IAccessible), wParam, object) : 0;
}

void DisconnectMenuAccessible(TMenuAccessible* object)
{
    if (!object)
        return;
    // Disconnecting comes first because the release may not be the last: a client's references
    // keep the object alive, but cut off from the window. The caller must not use the pointer
    // afterwards.
    object->Disconnect();
    object->Release();
}

} // namespace velmo
