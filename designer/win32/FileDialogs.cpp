/*
 * Shows the system's modal file and folder dialogs and turns the path chosen into UTF-8. The file
 * dialog is a plain common dialog call, while the folder picker is a COM object and needs COM
 * initialized on the calling thread. A failure gives the same empty string as a cancel, so callers
 * cannot tell them apart.
 */
#include "designer/win32/FileDialogs.h"

#include "platform/win32/Utf8.h"

#include <commdlg.h>
#include <shobjidl.h>

#include <algorithm>

namespace velmo {

using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;

std::string AskFileNameWin32(HWND owner, bool save, const wchar_t* filter, const wchar_t* extension,
                             const std::string& proposed)
{
    std::wstring name(32768, L'\0');
    const std::wstring start = Utf8ToWide(proposed);
    // The dialog reads the proposal from this buffer and writes its answer over it. At most 32767
    // characters are copied, which leaves the last one as the terminating zero.
    start.copy(name.data(), std::min(start.size(), name.size() - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrDefExt = extension;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)))
        return {};
    // Cuts the buffer to the path; otherwise the result would carry the zeros after it.
    name.resize(name.find(L'\0'));
    return WideToUtf8(name);
}

std::string AskFolderNameWin32(HWND owner, const wchar_t* title, const std::string& start)
{
    IFileOpenDialog* picker = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&picker))))
        return {};
    std::string chosen;
    FILEOPENDIALOGOPTIONS options = 0;
    picker->GetOptions(&options);
    // Added to the picker's own options. Only file system folders are allowed, because a path is
    // asked of the result below.
    picker->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR);
    picker->SetTitle(title);
    IShellItem* folder = nullptr;
    // A start folder that cannot be resolved is ignored, and the picker chooses where to open.
    if (!start.empty() &&
        SUCCEEDED(SHCreateItemFromParsingName(Utf8ToWide(start).c_str(), nullptr, IID_PPV_ARGS(&folder)))) {
        picker->SetFolder(folder);
        folder->Release();
    }
    IShellItem* result = nullptr;
    // Show also reports a cancel as a failure, which leaves chosen empty.
    if (SUCCEEDED(picker->Show(owner)) && SUCCEEDED(picker->GetResult(&result))) {
        wchar_t* path = nullptr;
        if (SUCCEEDED(result->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
            chosen = WideToUtf8(path);
            CoTaskMemFree(path);
        }
        result->Release();
    }
    picker->Release();
    return chosen;
}

} // namespace velmo
