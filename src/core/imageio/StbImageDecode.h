#pragma once

// stb_image's size query and 8-bit and 16-bit decodes over the loaders' sources, with what this
// program needs beyond the library (Debian's stb_image 2.27):
//   - a decode that needs bytes past the end of the source is refused with "outofdata" instead of
//     returning an image padded with zeros (truncated BMP, PNM, PSD, GIF, TGA);
//   - the failure reason is the one this decode set; when it set none, "outofdata" or "corrupt",
//     never the reason of an earlier decode on the thread;
//   - truncated Radiance files end instead of looping forever (CVE-2021-42715);
//   - TGA rows stored right to left come out mirrored back (stb_image ignores that bit);
//   - binary PNM files are decoded at 16 bits in the right byte order and converted here
//     (2.27 reads 16-bit PNM samples in host byte order and reads past its buffer when converting
//     their channels, CVE-2021-42716).

#include <cstdint>
#include <memory>
#include <string>

#include "core/imageio/ImageLoading.h"

namespace quorlane {

// Releases a buffer of decoded samples (stbi_image_free, which is free()).
struct StbFree {
    void operator()(void* pixels) const;
};

struct StbInfo {
    bool ok = false;
    int width = 0;
    int height = 0;
    int components = 0;
};

// Samples decoded by stb_image, rows top to bottom, channels interleaved.
template <class T>
struct StbPixels {
    std::unique_ptr<T, StbFree> pixels;  // `request` channels (as stored when 0); null on failure
    int width = 0;
    int height = 0;
    int components = 0;  // channels as stored in the source
    std::string reason;  // stb_image's failure text when there are no pixels
};

// Size and channels from the header; a top-down BMP's negative height is given as its magnitude,
// and a grey or RGB PNG with a transparent colour (tRNS) counts its alpha channel. A file is
// opened and closed again; a buffer must be shorter than 2 GiB.
StbInfo stb_info(const StbPathSource& source);
StbInfo stb_info(const StbMemorySource& source);

// Decodes with `request` channels (0: as stored); 16-bit decodes widen 8-bit sources (v * 257).
// A file that does not open fails with "can't fopen".
StbPixels<std::uint8_t> stb_decode8(const StbPathSource& source, int request);
StbPixels<std::uint8_t> stb_decode8(const StbMemorySource& source, int request);
StbPixels<std::uint16_t> stb_decode16(const StbPathSource& source, int request);
StbPixels<std::uint16_t> stb_decode16(const StbMemorySource& source, int request);

}  // namespace quorlane
