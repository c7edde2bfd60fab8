/*
 * Decodes a JPEG held in memory into a QImage with TurboJPEG. The header is read first, its size
 * checked, and only then is the image allocated and filled. Each failure gives a null image, which
 * the caller must test for.
 */
#include "shell/JpegImage.h"

#include <turbojpeg.h>

namespace vkd::shell {

namespace {

// A logo is small; a header claiming more is a damaged or hostile blob.
constexpr long long kMaxPixels = 40LL * 1000 * 1000;

// Owns the decoder handle so that every early return frees it; a copy would destroy it twice.
class Decompressor {
public:
    Decompressor() : handle_(tjInitDecompress()) {}
    ~Decompressor() {
        if (handle_) tjDestroy(handle_);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
    tjhandle get() const { return handle_; }

private:
    tjhandle handle_;
};

}  // namespace

QImage decodeJpeg(const QByteArray& data) {
    if (data.isEmpty()) return {};
    Decompressor d;
    if (!d.get()) return {};
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<char*>(data.constData()));
    const auto size = static_cast<unsigned long>(data.size());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(d.get(), bytes, size, &width, &height, &subsampling, &colorspace) != 0) return {};
    // The product is taken in 64 bits, as two large int sides could overflow before the
    // comparison.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) return {};
    QImage image(width, height, QImage::Format_RGBX8888);
    if (image.isNull()) return {};
    // TurboJPEG writes straight into the image: TJPF_RGBX must match its RGBX8888 format, and
    // bytesPerLine() gives the row step.
    if (tjDecompress2(d.get(), bytes, size, image.bits(), width, static_cast<int>(image.bytesPerLine()), height,
                      TJPF_RGBX, 0) != 0 &&
        tjGetErrorCode(d.get()) != TJERR_WARNING)  // a warning (a short file) still gives the picture
        return {};
    return image;
}

}  // namespace vkd::shell
