/*
 * Turns image resources embedded in the module into GDI bitmaps and blends them onto a device
 * context. Draw settles on a resource name, Decoded finds it in the cache or loads it, and Decode
 * passes the bytes through a chain of WIC objects into a DIB section. The cache owns the bitmaps
 * until the destructor deletes them. COM must be initialized on the calling thread before the
 * first Draw, because Decode creates a COM object.
 */
#include "installer/win32/Pictures.h"

#include <wincodec.h>

#include <algorithm>
#include <cctype>

namespace velmo {

namespace {

// The imaging factory of the Windows Imaging Component (every Windows since XP SP3 has it).
const CLSID ImagingFactory = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
const GUID PremultipliedBgra = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x10}};

template <typename T>
void Release(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

// The resource's bytes decoded into a 32-bit top-down DIB with premultiplied alpha.
HBITMAP Decode(const void* bytes, DWORD size, int& width, int& height)
{
    // All start as null so that the releases at the end work whichever step failed: the && chain
    // stops at the first failure and leaves the later pointers null.
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    HBITMAP bitmap = nullptr;
    UINT w = 0;
    UINT h = 0;
    if (SUCCEEDED(CoCreateInstance(ImagingFactory, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                                   reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), size)) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, PremultipliedBgra, WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter->GetSize(&w, &h))) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = static_cast<LONG>(w);
        // A negative height makes the first row in memory the top one, which is the order
        // CopyPixels writes.
        info.bmiHeader.biHeight = -static_cast<LONG>(h);
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Rows of 4-byte pixels already end on the 32-bit boundary a DIB requires, so the stride
        // needs no padding. A picture of 100 by 50 has a stride of 400 and takes 20000 bytes.
        if (bitmap && FAILED(converter->CopyPixels(nullptr, w * 4, w * h * 4, static_cast<BYTE*>(bits)))) {
            DeleteObject(bitmap);
            bitmap = nullptr;
        }
    }
    Release(converter);
    Release(frame);
    Release(decoder);
    Release(stream);
    Release(factory);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return bitmap;
}

} // namespace

TPictures::TPictures(HINSTANCE module) : instance(module)
{}

TPictures::~TPictures()
{
    for (auto& [name, picture] : decoded)
        if (picture.Bitmap)
            DeleteObject(picture.Bitmap);
}

const TPictures::TDecoded& TPictures::Decoded(const std::string& resource)
{
    auto found = decoded.find(resource);
    if (found != decoded.end())
        return found->second;
    // A picture that is not found or cannot be decoded is cached as well, with a null Bitmap, so
    // the search is not repeated at every paint.
    TDecoded picture;
    std::wstring name(resource.begin(), resource.end());
    if (HRSRC info = FindResourceW(instance, name.c_str(), MAKEINTRESOURCEW(10))) { // RT_RCDATA
        if (HGLOBAL loaded = LoadResource(instance, info))
            picture.Bitmap =
                Decode(LockResource(loaded), SizeofResource(instance, info), picture.Width, picture.Height);
    }
    return decoded.emplace(resource, picture).first->second;
}

void TPictures::Draw(HDC dc, const char* name, const RECT& target)
{
    std::string resource(name);
    std::transform(resource.begin(), resource.end(), resource.begin(), [](unsigned char c) { return std::toupper(c); });
    // This reference survives the second lookup below, since inserting into a std::map does not
    // move its elements.
    const TDecoded& own = Decoded(resource);
    const int width = target.right - target.left;
    const int height = target.bottom - target.top;
    // One larger dimension is enough: a 32 by 32 picture drawn into 40 by 32 comes from the "_2X"
    // resource.
    const TDecoded& picture = (width > own.Width || height > own.Height) ? Decoded(resource + "_2X") : own;
    if (!picture.Bitmap)
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture.Bitmap);
    SetStretchBltMode(dc, HALFTONE);
    // The constant 255 leaves the blending to each pixel's own alpha. AC_SRC_ALPHA expects colours
    // already multiplied by it, hence the format Decode converts to.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, target.left, target.top, width, height, source, 0, 0, picture.Width, picture.Height, blend);
    SelectObject(source, old);
    DeleteDC(source);
}

} // namespace velmo
