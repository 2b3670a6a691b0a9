#include "core/imageio/StbImageDecode.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/imageio/ImageProbes.h"
#include "core/imageio/ImageVariants.h"

namespace quorlane {
namespace {

// Bytes stb_image asks for when its 128-byte context buffer runs dry; any other request is a
// read of known length (pixel rows, chunk data).
constexpr int stb_refill_bytes = 128;

// Feeds a source to stb_image through its I/O callbacks and notes whether the decoder wanted bytes
// past the end. stb_image reads zeros there instead of failing, which turns truncated BMP, PNM,
// PSD, GIF and TGA files into padded images; a decode that went past the end is refused.
class StbReader {
public:
    explicit StbReader(const StbPathSource& source) : file_(std::fopen(source.utf8_path.c_str(), "rb")) {
        if (file_ != nullptr && std::fseek(file_, 0, SEEK_END) == 0) {
            const long size = std::ftell(file_);
            size_ = size > 0 ? static_cast<std::uint64_t>(size) : 0;
            std::fseek(file_, 0, SEEK_SET);
        }
    }
    explicit StbReader(const StbMemorySource& source)
        : data_(source.data), size_(source.data != nullptr ? source.size : 0), in_memory_(true) {}
    ~StbReader() {
        if (file_ != nullptr) std::fclose(file_);
    }
    StbReader(const StbReader&) = delete;
    StbReader& operator=(const StbReader&) = delete;

    bool opened() const { return in_memory_ || file_ != nullptr; }
    bool past_end() const { return past_end_; }

    // The first two bytes, or zeros.
    std::string head() {
        char bytes[2] = {0, 0};
        read_at_start(bytes, 2);
        return std::string(bytes, 2);
    }

    // Past the end, stb_image reads zeros for good once a read returns nothing. Its Radiance
    // decoder (2.27) takes each zero as an empty run and never finishes a scanline
    // (CVE-2021-42715), so Radiance sources are fed this byte instead. A line feed ends every
    // header line and is a literal run of ten in a scanline, so the decoder always gets through.
    void set_filler(char filler) { filler_ = filler; }

    const stbi_io_callbacks* callbacks() const {
        static const stbi_io_callbacks table = {&StbReader::read, &StbReader::skip, &StbReader::eof};
        return &table;
    }

private:
    bool read_at_start(char* out, std::size_t count) {
        bool ok = false;
        if (in_memory_) {
            ok = size_ >= count;
            if (ok) std::memcpy(out, data_, count);
        } else if (file_ != nullptr) {
            ok = std::fread(out, 1, count, file_) == count;
            std::fseek(file_, 0, SEEK_SET);
        }
        return ok;
    }

    static int read(void* user, char* out, int size) {
        auto* self = static_cast<StbReader*>(user);
        if (size <= 0) return 0;
        std::size_t count = 0;
        if (self->in_memory_) {
            const std::uint64_t left = self->position_ < self->size_ ? self->size_ - self->position_ : 0;
            count = static_cast<std::size_t>(std::min<std::uint64_t>(left, static_cast<std::uint64_t>(size)));
            if (count > 0) std::memcpy(out, self->data_ + self->position_, count);
        } else {
            count = std::fread(out, 1, static_cast<std::size_t>(size), self->file_);
        }
        self->position_ += count;
        if (count == 0 || (count < static_cast<std::size_t>(size) && size != stb_refill_bytes)) self->past_end_ = true;
        if (count == 0 && self->filler_ != 0) {
            std::memset(out, self->filler_, static_cast<std::size_t>(size));
            return size;
        }
        return static_cast<int>(count);
    }

    // stb_image skips forward only.
    static void skip(void* user, int n) {
        auto* self = static_cast<StbReader*>(user);
        if (n <= 0) return;
        self->position_ += static_cast<std::uint64_t>(n);
        if (self->position_ > self->size_) self->past_end_ = true;
        if (!self->in_memory_) std::fseek(self->file_, n, SEEK_CUR);
    }

    // By position, not by the stream's end flag, which a seek past the end clears.
    static int eof(void* user) {
        const auto* self = static_cast<const StbReader*>(user);
        return self->position_ >= self->size_ ? 1 : 0;
    }

    FILE* file_ = nullptr;
    const std::uint8_t* data_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    bool in_memory_ = false;
    bool past_end_ = false;
    char filler_ = 0;
};

// Sets this thread's stb_image failure reason to the one for an unopenable file, which a decode
// from callbacks never reports; a failure that leaves it in place set no reason of its own.
const char* prime_stb_reason() {
    int x = 0, y = 0, n = 0;
    stbi_info("", &x, &y, &n);
    return stbi_failure_reason();
}

// stb_image's channel conversion to `wanted` channels (1 or 4) from `have` (1 to 4): gray is
// repeated, a missing alpha is opaque, gray from colour is its integer luma.
template <class T>
T* convert_channels(const T* src, int width, int height, int have, int wanted) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    T* out = static_cast<T*>(std::malloc(pixels * static_cast<std::size_t>(wanted) * sizeof(T)));
    if (out == nullptr) return nullptr;
    const T opaque = static_cast<T>(sizeof(T) == 1 ? 0xFF : 0xFFFF);
    for (std::size_t i = 0; i < pixels; ++i) {
        const T* p = src + i * static_cast<std::size_t>(have);
        T* q = out + i * static_cast<std::size_t>(wanted);
        const T r = p[0];
        const T g = have >= 3 ? p[1] : p[0];
        const T b = have >= 3 ? p[2] : p[0];
        const T a = have == 2 ? p[1] : have == 4 ? p[3] : opaque;
        if (wanted == 4) {
            q[0] = r;
            q[1] = g;
            q[2] = b;
            q[3] = a;
        } else {
            q[0] = have >= 3 ? static_cast<T>((r * 77 + g * 150 + b * 29) >> 8) : r;
        }
    }
    return out;
}

// One stb_image decode from `reader`, with the failure reason it set itself, "outofdata" when it
// ran past the end of the data (its result, if any, is then dropped) or "corrupt".
template <class T, class Load>
StbPixels<T> run_stb(StbReader& reader, Load load, int request) {
    StbPixels<T> out;
    const char* primed = prime_stb_reason();
    out.pixels.reset(load(reader.callbacks(), &reader, &out.width, &out.height, &out.components, request));
    const char* reason = stbi_failure_reason();
    if (!out.pixels) {
        const bool fresh = reason != nullptr && *reason != '\0' && reason != primed;
        out.reason = fresh ? reason : reader.past_end() ? "outofdata" : "corrupt";
    } else if (reader.past_end()) {
        out.pixels.reset();
        out.reason = "outofdata";
    }
    return out;
}

// A binary PNM decoded at 16 bits as stored and finished here: stb_image 2.27 keeps 16-bit PNM
// samples in host byte order, and converts their channels with its 8-bit converter, reading past
// its buffer (CVE-2021-42716). 8-bit samples arrive as v * 257, which the byte swap keeps.
template <class T>
StbPixels<T> pnm_decode(StbReader& reader, int request) {
    StbPixels<std::uint16_t> raw = run_stb<std::uint16_t>(reader, stbi_load_16_from_callbacks, 0);
    StbPixels<T> out;
    out.width = raw.width;
    out.height = raw.height;
    out.components = raw.components;
    out.reason = raw.reason;
    if (!raw.pixels) return out;
    // The size query before any decode refuses such images; stb_image's own word for them here.
    if (!within_decode_limits(raw.width, raw.height, 4)) {
        out.reason = "too large";
        return out;
    }
    const std::size_t count = static_cast<std::size_t>(raw.width) * static_cast<std::size_t>(raw.height) *
                              static_cast<std::size_t>(raw.components);
    T* samples = static_cast<T*>(std::malloc(count * sizeof(T)));
    if (samples == nullptr) {
        out.reason = "outofmem";
        return out;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t v = static_cast<std::uint16_t>((raw.pixels.get()[i] >> 8) | (raw.pixels.get()[i] << 8));
        samples[i] = static_cast<T>(sizeof(T) == 1 ? v >> 8 : v);
    }
    out.pixels.reset(samples);
    raw.pixels.reset();
    if (request != 0 && request != out.components) {
        out.pixels.reset(convert_channels(out.pixels.get(), out.width, out.height, out.components, request));
        if (!out.pixels) out.reason = "outofmem";
    }
    return out;
}

// Reverses the order of the pixels of every row.
template <class T>
void mirror_rows(T* pixels, int width, int height, int channels) {
    const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    for (int y = 0; y < height; ++y) {
        T* left = pixels + static_cast<std::size_t>(y) * row;
        T* right = left + row - static_cast<std::size_t>(channels);
        for (; left < right; left += channels, right -= channels) std::swap_ranges(left, left + channels, right);
    }
}

template <class T, class Source, class Load>
StbPixels<T> stb_decode(const Source& source, int request, Load load) {
    StbReader reader(source);
    if (!reader.opened()) {
        StbPixels<T> out;
        out.reason = "can't fopen";
        return out;
    }
    const std::string head = reader.head();
    // "P5" and "P6" alone make stb_image take a source for a binary PNM.
    if (head[0] == 'P' && (head[1] == '5' || head[1] == '6')) return pnm_decode<T>(reader, request);
    if (head == "#?") reader.set_filler('\n');
    StbPixels<T> out = run_stb<T>(reader, load, request);
    // stb_image reads every TGA row left to right, whichever way the file stores it.
    SourceBytes bytes(source);
    if (out.pixels && tga_stored_right_to_left(bytes))
        mirror_rows(out.pixels.get(), out.width, out.height, request != 0 ? request : out.components);
    return out;
}

// stb_image's size query reads a grey or RGB PNG no further than its header, so it misses the
// transparent colour of a tRNS chunk, which its decoder turns into an alpha channel.
template <class Source>
StbInfo with_transparency_channel(StbInfo info, const Source& source) {
    if (info.ok && (info.components == 1 || info.components == 3)) {
        SourceBytes bytes(source);
        if (png_has_transparency_chunk(bytes)) ++info.components;
    }
    return info;
}

// stb_image's size query passes on a BMP's height as stored, negative for rows stored top first;
// its decoder reads such files the right way up.
StbInfo with_height_magnitude(StbInfo info) {
    if (info.ok && info.height < 0) info.height = info.height == INT_MIN ? INT_MAX : -info.height;
    return info;
}

}  // namespace

void StbFree::operator()(void* pixels) const { stbi_image_free(pixels); }

StbInfo stb_info(const StbPathSource& source) {
    StbInfo info;
    if (FILE* file = std::fopen(source.utf8_path.c_str(), "rb")) {
        info.ok = stbi_info_from_file(file, &info.width, &info.height, &info.components) != 0;
        std::fclose(file);
    }
    return with_transparency_channel(with_height_magnitude(info), source);
}

StbInfo stb_info(const StbMemorySource& source) {
    static const stbi_uc nothing = 0;
    StbInfo info;
    const stbi_uc* data = source.data != nullptr ? source.data : &nothing;
    const int length = source.data != nullptr ? static_cast<int>(source.size) : 0;
    info.ok = stbi_info_from_memory(data, length, &info.width, &info.height, &info.components) != 0;
    return with_transparency_channel(with_height_magnitude(info), source);
}

StbPixels<std::uint8_t> stb_decode8(const StbPathSource& source, int request) {
    return stb_decode<std::uint8_t>(source, request, stbi_load_from_callbacks);
}

StbPixels<std::uint8_t> stb_decode8(const StbMemorySource& source, int request) {
    return stb_decode<std::uint8_t>(source, request, stbi_load_from_callbacks);
}

StbPixels<std::uint16_t> stb_decode16(const StbPathSource& source, int request) {
    return stb_decode<std::uint16_t>(source, request, stbi_load_16_from_callbacks);
}

StbPixels<std::uint16_t> stb_decode16(const StbMemorySource& source, int request) {
    return stb_decode<std::uint16_t>(source, request, stbi_load_16_from_callbacks);
}

}  // namespace quorlane
