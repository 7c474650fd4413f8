// PNG screenshots on Windows through the Windows Imaging Component, which every Windows has.
// Its PNG decoder and its format converter give the same pixels as the libpng reading elsewhere:
// palette and grey expanded, 16-bit channels cut to their high byte, alpha dropped.
#include <wincodec.h>
#include <windows.h>

#include <climits>
#include <cstring>
#include <vector>

#include "recog/PngDecoder.h"

namespace vexmora {
namespace {

// Owns one reference to a COM object.
template <typename Interface>
class ComReference {
public:
    ComReference() = default;
    ~ComReference() {
        if (m_object)
            m_object->Release();
    }
    ComReference(const ComReference&) = delete;
    ComReference& operator=(const ComReference&) = delete;
    Interface* operator->() const { return m_object; }
    Interface* Get() const { return m_object; }
    Interface** Out() { return &m_object; }
    // For the calls that return their object as void**.
    void** OutVoid() { return reinterpret_cast<void**>(&m_object); }

private:
    Interface* m_object = nullptr;
};

// COM on this thread for the duration of one decode. A thread that already runs COM in another
// mode keeps it; the imaging factory works in either.
class ComSession {
public:
    ComSession() : m_result(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComSession() {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }
    ComSession(const ComSession&) = delete;
    ComSession& operator=(const ComSession&) = delete;
    bool Usable() const { return SUCCEEDED(m_result) || m_result == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_result;
};

}  // namespace

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, std::string& error,
                                std::uint64_t maxPixels) {
    error = "damaged PNG";
    ComSession com;
    if (!com.Usable() || bytes.size() > UINT_MAX) {
        error = "PNG decoder not available";
        return std::nullopt;
    }
    ComReference<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, factory.OutVoid()))) {
        error = "PNG decoder not available";
        return std::nullopt;
    }
    // The stream reads the caller's bytes where they are; nothing here writes to them.
    ComReference<IWICStream> stream;
    ComReference<IWICBitmapDecoder> decoder;
    ComReference<IWICBitmapFrameDecode> frame;
    if (FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                            static_cast<DWORD>(bytes.size()))) ||
        FAILED(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.Out())) ||
        FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand)) ||
        FAILED(decoder->GetFrame(0, frame.Out())))
        return std::nullopt;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(frame->GetSize(&width, &height)))
        return std::nullopt;
    // Refused on the header, before a pixel is decoded.
    if (std::uint64_t{width} * height > maxPixels || width > Bitmap::kMaxSide || height > Bitmap::kMaxSide) {
        error = "PNG of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is too large";
        return std::nullopt;
    }
    std::optional<Bitmap> bitmap = Bitmap::Create(static_cast<int>(width), static_cast<int>(height), 24);
    if (!bitmap) {
        error = "PNG size out of range";
        return std::nullopt;
    }
    // Blue, green, red and alpha bytes, alpha not multiplied in: the one format WIC converts every
    // PNG into (Wine's converter makes 24-bit BGR from only a few). Alpha is then dropped.
    ComReference<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                     nullptr, 0.0, WICBitmapPaletteTypeCustom)))
        return std::nullopt;
    std::vector<std::uint8_t> row(std::size_t{width} * 4);
    for (UINT y = 0; y < height; ++y) {
        const WICRect line{0, static_cast<INT>(y), static_cast<INT>(width), 1};
        if (FAILED(converter->CopyPixels(&line, static_cast<UINT>(row.size()), static_cast<UINT>(row.size()),
                                         row.data())))
            return std::nullopt;
        std::uint8_t* out = bitmap->Row(static_cast<int>(y));
        for (UINT x = 0; x < width; ++x)
            std::memcpy(out + std::size_t{x} * 3, row.data() + std::size_t{x} * 4, 3);
    }
    error.clear();
    return bitmap;
}

}  // namespace vexmora
