#include "core/imageio/PsdReader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "core/image/CookFailure.h"
#include "core/imageio/ImageProbes.h"
#include "core/exec/ParallelImage.h"
#include "core/image/PlaneDrop.h"

namespace quorlane::psd {
namespace {

const char* const damaged = "This PSD is damaged or incomplete.";
const char* const not_psd = "Not a Photoshop document.";

constexpr std::uint32_t max_profile_bytes = 16777216;
constexpr int max_resource_blocks = 4096;
constexpr int max_additional_blocks = 1024;

enum Mode : std::int32_t {
    bitmap = 0,
    grayscale = 1,
    indexed = 2,
    rgb = 3,
    cmyk = 4,
    duotone = 8,
    lab = 9,
};

// ---- Byte access

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Exactly `length` bytes from `offset`; false when the range passes the end or the read falls short.
    virtual bool read(std::uint64_t offset, void* dst, std::uint64_t length) = 0;
};

class FileSource final : public ByteSource {
public:
    explicit FileSource(const std::filesystem::path& path) : stream_(path, std::ios::binary) {
        if (!stream_.is_open()) return;
        stream_.seekg(0, std::ios::end);
        const std::streamoff end = stream_.tellg();
        if (end > 0) size_ = static_cast<std::uint64_t>(end);
        stream_.seekg(0, std::ios::beg);
    }

    bool usable() const { return stream_.is_open() && size_ > 0; }
    std::uint64_t size() const override { return size_; }

    bool read(std::uint64_t offset, void* dst, std::uint64_t length) override {
        if (length == 0) return true;
        if (offset > size_ || length > size_ - offset) return false;
        stream_.clear();
        stream_.seekg(static_cast<std::streamoff>(offset));
        if (!stream_) return false;
        stream_.read(static_cast<char*>(dst), static_cast<std::streamsize>(length));
        return static_cast<std::uint64_t>(stream_.gcount()) == length;
    }

private:
    std::ifstream stream_;
    std::uint64_t size_ = 0;
};

std::uint32_t be16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint64_t be64(const std::uint8_t* p) { return (std::uint64_t{be32(p)} << 32) | be32(p + 4); }

// Whether `length` bytes from `offset` lie within `limit`, without wrapping.
bool within(std::uint64_t offset, std::uint64_t length, std::uint64_t limit) {
    return offset <= limit && length <= limit - offset;
}

bool read_u16(ByteSource& src, std::uint64_t offset, std::uint32_t& value) {
    std::uint8_t b[2];
    if (!src.read(offset, b, 2)) return false;
    value = be16(b);
    return true;
}

bool read_u32(ByteSource& src, std::uint64_t offset, std::uint32_t& value) {
    std::uint8_t b[4];
    if (!src.read(offset, b, 4)) return false;
    value = be32(b);
    return true;
}

// A length field of 4 or 8 bytes.
bool read_length(ByteSource& src, std::uint64_t offset, std::uint64_t width, std::uint64_t& value) {
    std::uint8_t b[8];
    if (!src.read(offset, b, width)) return false;
    value = width == 8 ? be64(b) : be32(b);
    return true;
}

std::int32_t signed16(const std::uint8_t* p) { return static_cast<std::int16_t>(be16(p)); }

// ---- Header

Result<PsdHeader, std::string> read_header(ByteSource& src) {
    std::uint8_t head[header_bytes] = {};
    if (src.size() < 4 || !src.read(0, head, 4)) return Result<PsdHeader, std::string>::failure(not_psd);
    const std::uint64_t count = std::min<std::uint64_t>(src.size(), header_bytes);
    if (!src.read(0, head, count)) return parse_header(head, 4);
    return parse_header(head, static_cast<std::size_t>(count));
}

// ---- Sections between the header and the image data

struct PsdSections {
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> icc_profile;
    bool icc_profile_oversized = false;
    std::int32_t transparent_index = -1;
    std::int32_t has_merged_image = 1;
    std::int32_t layer_count = 0;
    bool merged_transparency = false;  // "Mt32" in a 32-bit document's additional layer information
    std::uint64_t image_data_offset = 0;
};

bool is_resource_signature(const std::uint8_t* p) {
    for (const char* sig : {"8BIM", "MeSa", "AgHg", "PHUT", "DCSR"})
        if (std::memcmp(p, sig, 4) == 0) return true;
    return false;
}

bool is_additional_signature(const std::uint8_t* p) {
    return std::memcmp(p, "8BIM", 4) == 0 || std::memcmp(p, "8B64", 4) == 0;
}

// Keys whose length field is 8 bytes in the large-document format.
bool has_long_length(const std::uint8_t* key) {
    for (const char* k : {"LMsk", "Lr16", "Lr32", "Layr", "Mt16", "Mt32", "Mtrn", "Alph", "FMsk", "lnk2", "FEid",
                          "FXid", "PxSD"})
        if (std::memcmp(key, k, 4) == 0) return true;
    return false;
}

// What the additional layer information tells about the composite.
struct AdditionalLayerInfo {
    std::int32_t layer_count = 0;  // from an "Lr16" or "Lr32" block
    bool merged_transparency = false;  // an "Mt32" block in a 32-bit document
};

// Scans the additional layer information between `start` and `end` for the layer count of an
// "Lr16" or "Lr32" block (the search ends there) and, in 32-bit documents, for the "Mt32" block
// that marks the composite's transparency (the search then goes on to the end). Whatever is out of
// place ends the search with what was found before it.
AdditionalLayerInfo scan_additional_layer_info(ByteSource& src, const PsdHeader& header, std::uint64_t start,
                                               std::uint64_t end) {
    AdditionalLayerInfo info;
    bool count_found = false;
    std::uint32_t mask_length = 0;
    if (!within(start, 4, end) || !read_u32(src, start, mask_length)) return info;
    if (!within(start + 4, mask_length, end)) return info;
    std::uint64_t pos = start + 4 + mask_length;
    bool after_block = false;
    for (int block = 0; block < max_additional_blocks; ++block) {
        std::uint8_t head[8];
        bool found = false;
        // Behind a block, up to 3 bytes of padding are tolerated.
        for (std::uint64_t skip = 0; skip <= (after_block ? 3u : 0u); ++skip) {
            if (!within(pos + skip, 8, end) || !src.read(pos + skip, head, 8)) return info;
            if (is_additional_signature(head)) {
                pos += skip;
                found = true;
                break;
            }
        }
        if (!found) return info;
        const std::uint64_t length_width = header.psb && has_long_length(head + 4) ? 8 : 4;
        std::uint64_t length = 0;
        if (!within(pos + 8, length_width, end) || !read_length(src, pos + 8, length_width, length)) return info;
        const std::uint64_t data = pos + 8 + length_width;
        if (!within(data, length, end)) return info;
        if (!count_found && (std::memcmp(head + 4, "Lr16", 4) == 0 || std::memcmp(head + 4, "Lr32", 4) == 0)) {
            std::uint8_t count[2];
            if (length < 2 || !src.read(data, count, 2)) return info;
            info.layer_count = signed16(count);
            count_found = true;
            if (header.depth != 32) return info;
        }
        if (header.depth == 32 && std::memcmp(head + 4, "Mt32", 4) == 0) {
            info.merged_transparency = true;
            if (count_found) return info;
        }
        pos = data + length;
        after_block = true;
    }
    return info;
}

std::string read_sections(ByteSource& src, const PsdHeader& header, PsdSections& out) {
    // Colour mode data.
    std::uint32_t mode_length = 0;
    if (!read_u32(src, 26, mode_length) || !within(30, mode_length, src.size())) return damaged;
    if (header.color_mode == indexed) {
        if (mode_length < 768) return damaged;
        out.palette.resize(768);
        if (!src.read(30, out.palette.data(), 768)) return damaged;
    }

    // Image resources.
    const std::uint64_t resources = 34 + std::uint64_t{mode_length};
    std::uint32_t resources_length = 0;
    if (!read_u32(src, 30 + std::uint64_t{mode_length}, resources_length) ||
        !within(resources, resources_length, src.size()))
        return damaged;
    const std::uint64_t resources_end = resources + resources_length;
    std::uint64_t pos = resources;
    for (int block = 0; block < max_resource_blocks && resources_end - pos >= 7; ++block) {
        std::uint8_t head[7];
        if (!src.read(pos, head, 7)) return damaged;
        if (!is_resource_signature(head)) break;
        const std::uint32_t id = be16(head + 4);
        const std::uint64_t length_at = pos + 6 + ((std::uint64_t{head[6]} + 2) & ~std::uint64_t{1});
        std::uint32_t length = 0;
        if (!within(length_at, 4, resources_end) || !read_u32(src, length_at, length)) return damaged;
        const std::uint64_t data = length_at + 4;
        if (!within(data, length, resources_end)) return damaged;
        if (id == 1039) {
            if (length >= 1 && length <= max_profile_bytes) {
                out.icc_profile.resize(length);
                if (!src.read(data, out.icc_profile.data(), length)) return damaged;
                out.icc_profile_oversized = false;
            } else {
                std::vector<std::uint8_t>().swap(out.icc_profile);
                out.icc_profile_oversized = length != 0;
            }
        } else if (id == 1047 && length >= 2) {
            std::uint32_t index = 0;
            if (!read_u16(src, data, index)) return damaged;
            out.transparent_index = static_cast<std::int32_t>(index);
        } else if (id == 1057 && length >= 5) {
            std::uint8_t version[5];
            if (!src.read(data, version, 5)) return damaged;
            out.has_merged_image = version[4] != 0;
        }
        pos = std::min(data + length + (length & 1u), resources_end);
    }

    // Layer and mask information: measured, never decoded.
    const std::uint64_t w = header.psb ? 8 : 4;
    std::uint64_t layers_length = 0;
    if (!read_length(src, resources_end, w, layers_length) || !within(resources_end + w, layers_length, src.size()))
        return damaged;
    out.image_data_offset = resources_end + w + layers_length;
    if (layers_length >= w + 2) {
        std::uint64_t info_length = 0;
        std::uint8_t count[2];
        if (!read_length(src, resources_end + w, w, info_length) || !src.read(resources_end + 2 * w, count, 2))
            return damaged;
        // 16- and 32-bit documents keep their layers in the additional layer information, where
        // 32-bit documents also mark the composite's transparency.
        AdditionalLayerInfo additional;
        if (info_length < 2 || header.depth == 32) {
            const std::uint64_t after_info = resources_end + 2 * w + info_length + (info_length & 1u);
            additional = scan_additional_layer_info(src, header, after_info, out.image_data_offset);
        }
        out.layer_count = info_length >= 2 ? signed16(count) : additional.layer_count;
        out.merged_transparency = additional.merged_transparency;
    }
    return {};
}

// ---- Image data

struct Planes {
    std::uint64_t row_bytes = 0;
    std::vector<std::vector<std::uint8_t>> planes;

    Planes() = default;
    Planes(const Planes&) = delete;
    Planes& operator=(const Planes&) = delete;
    ~Planes() {
        for (auto& plane : planes) drop_plane(plane);
    }
};

// One PackBits row of exactly `row_bytes` bytes from `in`; bytes left over are ignored.
bool unpack_row(const std::uint8_t* in, std::uint64_t in_size, std::uint8_t* out, std::uint64_t row_bytes) {
    std::uint64_t pos = 0;
    std::uint64_t filled = 0;
    while (filled < row_bytes) {
        if (pos >= in_size) return false;
        const auto h = static_cast<std::int8_t>(in[pos++]);
        if (h >= 0) {
            const std::uint64_t n = static_cast<std::uint64_t>(h) + 1;
            if (n > row_bytes - filled || n > in_size - pos) return false;
            std::memcpy(out + filled, in + pos, n);
            pos += n;
            filled += n;
        } else if (h != -128) {
            const std::uint64_t n = static_cast<std::uint64_t>(1 - h);
            if (n > row_bytes - filled || pos >= in_size) return false;
            std::memset(out + filled, in[pos++], n);
            filled += n;
        }
    }
    return true;
}

std::string read_planes(ByteSource& src, const PsdHeader& header, std::uint64_t offset, int count, Planes& out) {
    std::uint32_t compression = 0;
    if (!read_u16(src, offset, compression)) return damaged;
    if (compression == 2)
        return "This PSD stores its flattened image with ZIP compression, which Quorlane cannot open. Re-save it "
               "in Photoshop.";
    if (compression == 3)
        return "This PSD stores its flattened image with ZIP compression with prediction, which Quorlane cannot "
               "open. Re-save it in Photoshop.";
    if (compression > 3) return damaged;

    const auto width = static_cast<std::uint64_t>(header.width);
    const auto height = static_cast<std::uint64_t>(header.height);
    out.row_bytes = header.depth == 1 ? (width + 7) / 8 : width * static_cast<std::uint64_t>(header.depth) / 8;
    out.planes.resize(static_cast<std::size_t>(std::max(count, 0)));
    if (count < 1) return {};
    const std::uint64_t row_bytes = out.row_bytes;
    const std::uint64_t plane_bytes = height * row_bytes;

    if (compression == 0) {
        for (int i = 0; i < count; ++i) {
            const std::uint64_t at = offset + 2 + static_cast<std::uint64_t>(i) * plane_bytes;
            if (!within(at, plane_bytes, src.size())) return damaged;
            out.planes[i].resize(plane_bytes);
            if (!src.read(at, out.planes[i].data(), plane_bytes)) return damaged;
        }
        return {};
    }

    // RLE: a table of row byte counts for every stored channel, then the rows, channel by channel.
    const std::uint64_t entry = header.psb ? 4 : 2;
    const std::uint64_t table_at = offset + 2;
    const std::uint64_t wanted = static_cast<std::uint64_t>(count) * height * entry;
    if (!within(table_at, wanted, src.size())) return damaged;
    std::vector<std::uint8_t> table(wanted);
    if (!src.read(table_at, table.data(), wanted)) return damaged;
    std::uint64_t data_pos = table_at + static_cast<std::uint64_t>(header.channels) * height * entry;

    const std::uint64_t min_row = (row_bytes + 127) / 128 * 2;
    const std::uint64_t max_row = row_bytes * 2 + 16;
    std::vector<std::uint64_t> row_start(height + 1);
    for (int c = 0; c < count; ++c) {
        std::uint64_t total = 0;
        for (std::uint64_t y = 0; y < height; ++y) {
            const std::uint8_t* e = table.data() + (static_cast<std::uint64_t>(c) * height + y) * entry;
            const std::uint64_t n = entry == 4 ? be32(e) : be16(e);
            if (n < min_row || n > max_row) return damaged;
            row_start[y] = total;
            total += n;
        }
        row_start[height] = total;
        if (!within(data_pos, total, src.size())) return damaged;
        std::vector<std::uint8_t> packed(total);
        if (!src.read(data_pos, packed.data(), total)) {
            drop_plane(packed);
            return damaged;
        }
        std::vector<std::uint8_t>& plane = out.planes[c];
        plane.resize(plane_bytes);
        std::atomic<bool> failed{false};
        ParallelImage::for_rows(header.height, [&](int y) {
            const std::uint64_t begin = row_start[y];
            if (!unpack_row(packed.data() + begin, row_start[y + 1] - begin,
                            plane.data() + static_cast<std::uint64_t>(y) * row_bytes, row_bytes))
                failed.store(true, std::memory_order_relaxed);
        });
        drop_plane(packed);
        if (failed.load()) return damaged;
        data_pos += total;
    }
    return {};
}

// ---- Conversion

int colour_channels(std::int32_t mode) {
    switch (mode) {
        case rgb: case lab: return 3;
        case cmyk: return 4;
        default: return 1;
    }
}

// A stored sample as a float: 8- and 16-bit scaled to 0..1, 32-bit as stored with infinities and
// NaN replaced by 0.
float sample_as_float(const std::uint8_t* row, int x, int depth) {
    switch (depth) {
        case 8: return static_cast<float>(row[x]) * 0.003921569f;
        case 16: return static_cast<float>(be16(row + 2 * x)) * (1.0f / 65535.0f);
        default: {
            const std::uint32_t bits = be32(row + 4 * x);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            return std::isfinite(v) ? v : 0.0f;
        }
    }
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Undoes the matting against white of an 8-bit colour sample under alpha 1..254.
std::uint8_t unmatte8(std::uint8_t c, std::uint8_t a) {
    const float v = std::round(static_cast<float>(static_cast<int>(c) + static_cast<int>(a) - 255) * 255.0f /
                               static_cast<float>(a));
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

const std::uint8_t* plane_row(const Planes& planes, int plane, int y) {
    return planes.planes[plane].data() + static_cast<std::uint64_t>(y) * planes.row_bytes;
}

void convert_bitmap(const Planes& planes, ImageData& image) {
    const int w = image.width;
    ParallelImage::for_rows(image.height, [&](int y) {
        std::uint8_t* out = image.pixels_u8.data() + static_cast<std::uint64_t>(y) * w;
        std::fill(out, out + w, std::uint8_t{0});
        const std::uint8_t* in = plane_row(planes, 0, y);
        for (int x = 0; x < w; ++x) out[x] = (in[x >> 3] >> (7 - (x & 7))) & 1 ? 0 : 255;
    });
}

void convert_indexed(const Planes& planes, const PsdSections& sections, ImageData& image) {
    const int w = image.width;
    const std::uint8_t* palette = sections.palette.data();
    ParallelImage::for_rows(image.height, [&](int y) {
        std::uint8_t* out = image.pixels_u8.data() + static_cast<std::uint64_t>(y) * w * 4;
        std::fill(out, out + static_cast<std::size_t>(w) * 4, std::uint8_t{0});
        const std::uint8_t* in = plane_row(planes, 0, y);
        for (int x = 0; x < w; ++x) {
            const int i = in[x];
            out[4 * x + 0] = palette[i];
            out[4 * x + 1] = palette[256 + i];
            out[4 * x + 2] = palette[512 + i];
            out[4 * x + 3] = i == sections.transparent_index ? 0 : 255;
        }
    });
}

// Grayscale, Duotone and RGB at 8 bits.
void convert_colour8(const Planes& planes, int k, bool alpha, ImageData& image) {
    const int w = image.width;
    const int channels = image.channels;
    ParallelImage::for_rows(image.height, [&](int y) {
        std::uint8_t* out = image.pixels_u8.data() + static_cast<std::uint64_t>(y) * w * channels;
        std::fill(out, out + static_cast<std::size_t>(w) * channels, std::uint8_t{255});
        if (channels == 1) {
            std::memcpy(out, plane_row(planes, 0, y), static_cast<std::size_t>(w));
            return;
        }
        const std::uint8_t* r = plane_row(planes, 0, y);
        const std::uint8_t* g = k == 1 ? r : plane_row(planes, 1, y);
        const std::uint8_t* b = k == 1 ? r : plane_row(planes, 2, y);
        const std::uint8_t* a = alpha ? plane_row(planes, k, y) : nullptr;
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = out + 4 * x;
            p[0] = r[x];
            p[1] = g[x];
            p[2] = b[x];
            if (a == nullptr) continue;
            const std::uint8_t av = a[x];
            p[3] = av;
            if (av >= 1 && av <= 254)
                for (int c = 0; c < 3; ++c) p[c] = unmatte8(p[c], av);
        }
    });
}

// Grayscale, Duotone and RGB at 16 and 32 bits.
void convert_colour_float(const Planes& planes, int k, bool alpha, int depth, ImageData& image) {
    const int w = image.width;
    const int channels = image.channels;
    ParallelImage::for_rows(image.height, [&](int y) {
        float* out = image.pixels_f32.data() + static_cast<std::uint64_t>(y) * w * channels;
        std::fill(out, out + static_cast<std::size_t>(w) * channels, 1.0f);
        const std::uint8_t* r = plane_row(planes, 0, y);
        if (channels == 1) {
            for (int x = 0; x < w; ++x) out[x] = sample_as_float(r, x, depth);
            return;
        }
        const std::uint8_t* g = k == 1 ? r : plane_row(planes, 1, y);
        const std::uint8_t* b = k == 1 ? r : plane_row(planes, 2, y);
        const std::uint8_t* a = alpha ? plane_row(planes, k, y) : nullptr;
        for (int x = 0; x < w; ++x) {
            float* p = out + 4 * x;
            p[0] = sample_as_float(r, x, depth);
            p[1] = sample_as_float(g, x, depth);
            p[2] = sample_as_float(b, x, depth);
            if (a == nullptr) continue;
            float av = sample_as_float(a, x, depth);
            if (depth == 32) av = clamp01(av);
            p[3] = av;
            if (av > 0.0f && av < 1.0f)
                for (int c = 0; c < 3; ++c) p[c] = (p[c] - (1.0f - av)) / av;
            if (depth == 16)
                for (int c = 0; c < 3; ++c) p[c] = clamp01(p[c]);
        }
    });
}

// CMYK and Lab: un-matted, turned into ink fractions or Lab values, then through the transform.
void convert_cmyk_lab(const Planes& planes, int k, bool alpha, int depth, bool is_lab,
                      const icc::CmykTransform& transform, ImageData& image) {
    const int w = image.width;
    const float offset = depth == 8 ? 0.50196081f : 0.50000763f;
    float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (is_lab) white[1] = white[2] = offset;
    ParallelImage::for_rows(image.height, [&](int begin, int end) {
        std::vector<float> scratch(static_cast<std::size_t>(w) * k);
        for (int y = begin; y < end; ++y) {
            float* out = image.pixels_f32.data() + static_cast<std::uint64_t>(y) * w * 4;
            std::fill(out, out + static_cast<std::size_t>(w) * 4, 1.0f);
            const std::uint8_t* rows[4] = {};
            for (int j = 0; j < k; ++j) rows[j] = plane_row(planes, j, y);
            const std::uint8_t* arow = alpha ? plane_row(planes, k, y) : nullptr;
            for (int x = 0; x < w; ++x) {
                const float a = arow != nullptr ? sample_as_float(arow, x, depth) : 1.0f;
                out[4 * x + 3] = a;
                float* s = scratch.data() + static_cast<std::size_t>(x) * k;
                for (int j = 0; j < k; ++j) {
                    float v = sample_as_float(rows[j], x, depth);
                    if (alpha) {
                        if (a > 0.0f && a < 1.0f) v = (v - (1.0f - a) * white[j]) / a;
                        v = clamp01(v);
                    }
                    if (!is_lab) {
                        s[j] = 1.0f - v;
                    } else {
                        s[j] = j == 0 ? v * 100.0f : (v - offset) * 255.0f;
                    }
                }
            }
            transform.apply(scratch.data(), out, static_cast<std::size_t>(w));
        }
    });
}

std::string utf8_path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

Result<PsdComposite, std::string> decode(ByteSource& src, const std::filesystem::path& path) {
    using R = Result<PsdComposite, std::string>;
    auto parsed = read_header(src);
    if (!parsed.value) return R::failure(parsed.error.value_or(damaged));
    const PsdHeader header = *parsed.value;
    const int width = header.width;
    const int height = header.height;

    if (width > max_image_side || height > max_image_side ||
        static_cast<std::int64_t>(width) * height * 4 > max_decoded_bytes)
        return R::failure(image_too_large_message(path.filename(), width, height));

    PsdSections sections;
    if (std::string message = read_sections(src, header, sections); !message.empty()) return R::failure(message);
    if (!sections.has_merged_image)
        return R::failure(
            "This PSD was saved without a flattened image. Re-save it in Photoshop with Maximize Compatibility on.");

    const std::int32_t mode = header.color_mode;
    const int k = colour_channels(mode);
    // A negative layer count, or in 32-bit documents an "Mt32" block, marks the first extra channel
    // as the composite's transparency.
    const bool alpha = (sections.layer_count < 0 || sections.merged_transparency) && k < header.channels;
    const bool cmyk_or_lab = mode == cmyk || mode == lab;
    const int read_count = k + (alpha ? 1 : 0);

    if (header.depth > 8 || cmyk_or_lab) {
        const std::int32_t out_channels = cmyk_or_lab || k > 1 || alpha ? 4 : 1;
        const std::uint64_t raw_bytes = static_cast<std::uint64_t>(read_count) *
                                        static_cast<std::uint64_t>(header.depth / 8) *
                                        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
        if (auto message = import_memory_message(path, width, height, out_channels, raw_bytes))
            return R::failure(*message);
    }

    Planes planes;
    if (std::string message = read_planes(src, header, sections.image_data_offset, read_count, planes);
        !message.empty())
        return R::failure(message);

    PsdComposite result;
    result.header = header;
    result.source_depth = header.depth;
    result.source_float = header.depth == 32;
    bool keeps_profile = true;

    switch (mode) {
        case bitmap:
            result.image = ImageData::create(width, height, 1, 0, WorkingSpace::srgb, RecycledFill::keep);
            convert_bitmap(planes, result.image);
            result.source_channels = 1;
            break;
        case indexed:
            result.image = ImageData::create(width, height, 4, 0, WorkingSpace::srgb, RecycledFill::keep);
            convert_indexed(planes, sections, result.image);
            result.source_channels =
                sections.transparent_index >= 0 && sections.transparent_index <= 255 ? 4 : 3;
            break;
        case cmyk:
        case lab: {
            const bool is_lab = mode == lab;
            const bool profile_given = !is_lab && !sections.icc_profile_oversized && !sections.icc_profile.empty();
            auto transform = icc::make_cmyk_transform(is_lab ? 1 : 0,
                                                      profile_given ? sections.icc_profile.data() : nullptr,
                                                      profile_given ? sections.icc_profile.size() : 0);
            result.image = ImageData::create(width, height, 4, 5, WorkingSpace::srgb, RecycledFill::keep);
            convert_cmyk_lab(planes, k, alpha, header.depth, is_lab, *transform, result.image);
            result.linear = 1;
            result.source_channels = 3 + (alpha ? 1 : 0);
            result.note = transform->message();
            if (!is_lab && transform->has_transform()) {
                result.profile.status = icc::ProfileStatus::Converted;
                result.profile.description = transform->description();
            }
            keeps_profile = false;
            break;
        }
        default: {  // Grayscale, Duotone (read as grayscale), RGB
            const int out_channels = k == 1 && !alpha ? 1 : 4;
            if (header.depth == 8) {
                result.image =
                    ImageData::create(width, height, out_channels, 0, WorkingSpace::srgb, RecycledFill::keep);
                convert_colour8(planes, k, alpha, result.image);
            } else {
                result.image =
                    ImageData::create(width, height, out_channels, 5, WorkingSpace::srgb, RecycledFill::keep);
                convert_colour_float(planes, k, alpha, header.depth, result.image);
            }
            result.linear = header.depth == 32 ? 1 : 0;
            result.source_channels = k + (alpha ? 1 : 0);
            keeps_profile = !(header.depth == 32 && out_channels == 1);
            break;
        }
    }

    if (keeps_profile) {
        result.icc_profile = std::move(sections.icc_profile);
        result.icc_profile_oversized = sections.icc_profile_oversized;
    }
    return R::success(std::move(result));
}

}  // namespace

Result<PsdComposite, std::string> read_composite(const std::filesystem::path& path) {
    FileSource source(path);
    if (!source.usable()) return Result<PsdComposite, std::string>::failure("Failed to open '" + utf8_path(path) + "'.");
    return decode(source, path);
}

}  // namespace quorlane::psd
