#pragma once

// A tiny writer of Photoshop documents for tests: header, colour-mode data, image resources, a
// layer and mask section given as bytes, and the composite image data raw or PackBits-packed.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlane::test::psd {

inline void put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>((v >> 8) & 0xff));
    out.push_back(static_cast<char>(v & 0xff));
}

inline void put32(std::string& out, std::uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xffff);
}

inline void put64(std::string& out, std::uint64_t v) {
    put32(out, static_cast<std::uint32_t>(v >> 32));
    put32(out, static_cast<std::uint32_t>(v));
}

// A length field: 4 bytes, or 8 when `wide`.
inline void put_length(std::string& out, std::uint64_t v, bool wide) {
    if (wide) {
        put64(out, v);
    } else {
        put32(out, static_cast<std::uint32_t>(v));
    }
}

// Stored samples of one channel.
inline std::string samples8(const std::vector<int>& values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

inline std::string samples16(const std::vector<int>& values) {
    std::string out;
    for (int v : values) put16(out, static_cast<std::uint32_t>(v));
    return out;
}

inline std::string samples32(const std::vector<float>& values) {
    std::string out;
    for (float v : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        put32(out, bits);
    }
    return out;
}

// One PackBits row: runs of 2 to 128 equal bytes as repeat blocks, the rest as literals.
inline std::string pack_row(std::string_view row) {
    std::string out;
    std::size_t i = 0;
    while (i < row.size()) {
        std::size_t run = 1;
        while (i + run < row.size() && run < 128 && row[i + run] == row[i]) ++run;
        if (run >= 2) {
            out.push_back(static_cast<char>(1 - static_cast<int>(run)));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        const std::size_t start = i;
        do {
            ++i;
        } while (i < row.size() && i - start < 128 && (i + 1 >= row.size() || row[i + 1] != row[i]));
        out.push_back(static_cast<char>(i - start - 1));
        out.append(row.substr(start, i - start));
    }
    return out;
}

// An image resource block with an even-padded Pascal name and even-padded data.
inline std::string resource(std::uint32_t id, const std::string& data, const std::string& name = "",
                            const char* signature = "8BIM") {
    std::string out = signature;
    put16(out, id);
    out.push_back(static_cast<char>(name.size()));
    out += name;
    if ((name.size() + 1) % 2 != 0) out.push_back('\0');
    put32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    if (data.size() % 2 != 0) out.push_back('\0');
    return out;
}

// Version info (resource 1057) whose has-real-merged-data byte is `merged`.
inline std::string version_info(bool merged) {
    std::string data;
    put32(data, 1);
    data.push_back(merged ? 1 : 0);
    data += std::string(8, '\0');
    return resource(1057, data);
}

// Layer and mask section body holding a layer-info block with just a layer count.
inline std::string layer_count_section(int count, bool psb = false) {
    std::string out;
    put_length(out, 2, psb);
    put16(out, static_cast<std::uint32_t>(count) & 0xffff);
    return out;
}

// Layer and mask section body with an empty layer-info block, an empty global mask and additional
// layer information: an odd-length "luni" block (followed by one pad byte) and an "Lr16" block.
inline std::string lr16_section(int count, bool psb = false) {
    std::string out;
    put_length(out, 0, psb);
    put32(out, 0);  // global layer mask info
    out += "8BIMluni";
    put32(out, 3);
    out += "abc";
    out.push_back('\0');
    out += "8BIMLr16";
    put_length(out, 2, psb);
    put16(out, static_cast<std::uint32_t>(count) & 0xffff);
    return out;
}

// Layer and mask section body with an empty layer-info block, an empty global mask and additional
// layer information: an "Lr32" block with `count` when `count` is given, then an empty "Mt32" block.
inline std::string mt32_section(std::optional<int> count, bool psb = false) {
    std::string out;
    put_length(out, 0, psb);
    put32(out, 0);  // global layer mask info
    if (count) {
        out += "8BIMLr32";
        put_length(out, 2, psb);
        put16(out, static_cast<std::uint32_t>(*count) & 0xffff);
    }
    out += "8BIMMt32";
    put_length(out, 0, psb);
    return out;
}

struct Doc {
    int version = 1;
    int channels = 3;
    int width = 2;
    int height = 1;
    int depth = 8;
    int mode = 3;
    std::string mode_data;
    std::string resources;
    std::string layers;  // body of the layer and mask section; its length is written in front
    int compression = 0;
    std::vector<std::string> planes;  // stored bytes of each channel, height rows each
    std::optional<std::string> image_data;  // replaces the encoded planes behind the compression field

    std::string bytes() const {
        const bool psb = version == 2;
        std::string out = "8BPS";
        put16(out, static_cast<std::uint32_t>(version));
        out += std::string(6, '\0');
        put16(out, static_cast<std::uint32_t>(channels));
        put32(out, static_cast<std::uint32_t>(height));
        put32(out, static_cast<std::uint32_t>(width));
        put16(out, static_cast<std::uint32_t>(depth));
        put16(out, static_cast<std::uint32_t>(mode));
        put32(out, static_cast<std::uint32_t>(mode_data.size()));
        out += mode_data;
        put32(out, static_cast<std::uint32_t>(resources.size()));
        out += resources;
        put_length(out, layers.size(), psb);
        out += layers;
        put16(out, static_cast<std::uint32_t>(compression));
        if (image_data) {
            out += *image_data;
        } else if (compression != 1) {
            for (const auto& plane : planes) out += plane;
        } else {
            std::string table;
            std::string data;
            for (const auto& plane : planes) {
                const std::size_t row_bytes = plane.size() / static_cast<std::size_t>(height);
                for (int y = 0; y < height; ++y) {
                    const std::string row = pack_row(std::string_view(plane).substr(y * row_bytes, row_bytes));
                    if (psb) {
                        put32(table, static_cast<std::uint32_t>(row.size()));
                    } else {
                        put16(table, static_cast<std::uint32_t>(row.size()));
                    }
                    data += row;
                }
            }
            out += table + data;
        }
        return out;
    }
};

// A 256-entry palette: entry i is (i, 255 - i, 2 * i mod 256).
inline std::string palette() {
    std::string out(768, '\0');
    for (int i = 0; i < 256; ++i) {
        out[i] = static_cast<char>(i);
        out[256 + i] = static_cast<char>(255 - i);
        out[512 + i] = static_cast<char>((2 * i) & 0xff);
    }
    return out;
}

}  // namespace quorlane::test::psd
