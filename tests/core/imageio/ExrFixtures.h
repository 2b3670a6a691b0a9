#pragma once

// Small EXR files written with OpenEXR for the tests: scanline or tiled parts, single- or
// multi-part, every channel holding a known ramp, and byte patches that damage their headers.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfMultiPartOutputFile.h>
#include <OpenEXR/ImfOutputFile.h>
#include <OpenEXR/ImfOutputPart.h>
#include <OpenEXR/ImfPartType.h>
#include <OpenEXR/ImfRgbaFile.h>
#include <OpenEXR/ImfStringAttribute.h>
#include <OpenEXR/ImfTiledOutputFile.h>
#include <OpenEXR/ImfTiledOutputPart.h>

namespace quorlane::test {

struct ExrChannel {
    std::string name;
    Imf::PixelType type = Imf::HALF;
    float base = 0.0f;  // see exr_sample
};

struct ExrPart {
    std::string name;  // the part's name attribute; none when empty (single-part files only)
    Imath::Box2i display{Imath::V2i(0, 0), Imath::V2i(3, 2)};
    Imath::Box2i data{Imath::V2i(0, 0), Imath::V2i(3, 2)};
    std::vector<ExrChannel> channels;
    int tile = 0;  // tile width and height; 0 for scanlines
    std::vector<std::pair<std::string, std::string>> strings;  // string attributes to add
};

inline Imath::Box2i exr_box(int min_x, int min_y, int max_x, int max_y) {
    return Imath::Box2i(Imath::V2i(min_x, min_y), Imath::V2i(max_x, max_y));
}

// The value a channel holds at pixel (x, y); exact in half floats for the small windows here.
inline float exr_sample(const ExrChannel& channel, int x, int y) {
    return channel.base + 0.25f * static_cast<float>(x) + 0.0625f * static_cast<float>(y);
}

// Writes one part as a single-part file, several as a multi-part file (ZIP compressed).
inline void write_exr(const std::filesystem::path& path, const std::vector<ExrPart>& parts) {
    std::vector<Imf::Header> headers;
    for (const ExrPart& part : parts) {
        Imf::Header header(part.display, part.data);
        header.compression() = Imf::ZIP_COMPRESSION;
        for (const ExrChannel& c : part.channels) header.channels().insert(c.name, Imf::Channel(c.type));
        if (part.tile > 0) header.setTileDescription(Imf::TileDescription(part.tile, part.tile, Imf::ONE_LEVEL));
        for (const auto& [name, value] : part.strings) header.insert(name, Imf::StringAttribute(value));
        if (!part.name.empty()) header.setName(part.name);
        if (parts.size() > 1) header.setType(part.tile > 0 ? Imf::TILEDIMAGE : Imf::SCANLINEIMAGE);
        headers.push_back(header);
    }

    // One plane of the channel's own type per channel over the data window (OpenEXR writes no
    // converted samples), alive until the parts are written. UINT channels hold the ramp truncated.
    std::vector<std::vector<std::vector<char>>> planes(parts.size());
    std::vector<Imf::FrameBuffer> frames(parts.size());
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Imath::Box2i& data = parts[p].data;
        const std::size_t width = static_cast<std::size_t>(data.max.x - data.min.x + 1);
        for (const ExrChannel& c : parts[p].channels) {
            const std::size_t size = c.type == Imf::HALF ? sizeof(half) : 4;
            std::vector<char>& plane = planes[p].emplace_back();
            for (int y = data.min.y; y <= data.max.y; ++y)
                for (int x = data.min.x; x <= data.max.x; ++x) {
                    const float value = exr_sample(c, x, y);
                    char sample[4];
                    if (c.type == Imf::HALF) {
                        const half h(value);
                        std::memcpy(sample, &h, sizeof h);
                    } else if (c.type == Imf::UINT) {
                        const auto u = static_cast<unsigned int>(value < 0.0f ? 0.0f : value);
                        std::memcpy(sample, &u, sizeof u);
                    } else {
                        std::memcpy(sample, &value, sizeof value);
                    }
                    plane.insert(plane.end(), sample, sample + size);
                }
            frames[p].insert(c.name, Imf::Slice::Make(c.type, plane.data(), data, size, size * width));
        }
    }

    const std::string name = path.string();
    auto rows = [&](std::size_t p) { return parts[p].data.max.y - parts[p].data.min.y + 1; };
    if (parts.size() == 1) {
        if (parts[0].tile > 0) {
            Imf::TiledOutputFile out(name.c_str(), headers[0]);
            out.setFrameBuffer(frames[0]);
            out.writeTiles(0, out.numXTiles() - 1, 0, out.numYTiles() - 1);
        } else {
            Imf::OutputFile out(name.c_str(), headers[0]);
            out.setFrameBuffer(frames[0]);
            out.writePixels(rows(0));
        }
        return;
    }
    Imf::MultiPartOutputFile out(name.c_str(), headers.data(), static_cast<int>(headers.size()));
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (parts[p].tile > 0) {
            Imf::TiledOutputPart part(out, static_cast<int>(p));
            part.setFrameBuffer(frames[p]);
            part.writeTiles(0, part.numXTiles() - 1, 0, part.numYTiles() - 1);
        } else {
            Imf::OutputPart part(out, static_cast<int>(p));
            part.setFrameBuffer(frames[p]);
            part.writePixels(rows(p));
        }
    }
}

// The colour of pixel x in write_exr_luminance_chroma: `rgba` with the colour scaled by
// 1 + x / 8, so that luminance changes across a row while the chroma stays the same.
inline Imf::Rgba exr_luminance_chroma_sample(const float rgba[4], int x) {
    const float scale = 1.0f + static_cast<float>(x) / 8.0f;
    return Imf::Rgba(rgba[0] * scale, rgba[1] * scale, rgba[2] * scale, rgba[3]);
}

// A luminance/chroma file (Y, RY and BY, with A when `alpha`) as RgbaOutputFile writes it.
inline void write_exr_luminance_chroma(const std::filesystem::path& path, const Imath::Box2i& display,
                                       const Imath::Box2i& data, const float rgba[4], bool alpha) {
    const int width = data.max.x - data.min.x + 1;
    const int height = data.max.y - data.min.y + 1;
    std::vector<Imf::Rgba> pixels;
    for (int y = data.min.y; y <= data.max.y; ++y)
        for (int x = data.min.x; x <= data.max.x; ++x) pixels.push_back(exr_luminance_chroma_sample(rgba, x));
    Imf::RgbaOutputFile out(path.string().c_str(), display, data, alpha ? Imf::WRITE_YCA : Imf::WRITE_YC);
    // The base pixel (0, 0) lies outside the buffer when the data window does not start there.
    const std::ptrdiff_t origin = static_cast<std::ptrdiff_t>(data.min.y) * width + data.min.x;
    out.setFrameBuffer(reinterpret_cast<const Imf::Rgba*>(reinterpret_cast<std::uintptr_t>(pixels.data()) -
                                                          static_cast<std::uintptr_t>(origin * sizeof(Imf::Rgba))),
                       1, static_cast<std::size_t>(width));
    out.writePixels(height);
}

inline void put_le32(std::string& bytes, std::size_t at, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// The offset of the value of the first attribute `name` of type `type` in an EXR's bytes.
inline std::size_t exr_attribute_value(const std::string& bytes, const std::string& name, const std::string& type) {
    const std::string key = name + '\0' + type + '\0';
    const std::size_t at = bytes.find(key);
    if (at == std::string::npos) throw std::runtime_error("no attribute " + name);
    return at + key.size() + 4;  // after the size field
}

// The bytes with the first box2i attribute `name` set to `box`.
inline std::string with_exr_box(std::string bytes, const std::string& name, const Imath::Box2i& box) {
    const std::size_t at = exr_attribute_value(bytes, name, "box2i");
    const std::int32_t values[] = {box.min.x, box.min.y, box.max.x, box.max.y};
    for (int i = 0; i < 4; ++i) put_le32(bytes, at + 4 * static_cast<std::size_t>(i), values[i]);
    return bytes;
}

// The bytes with the size field of the first attribute `name` of type `type` set to `size`.
inline std::string with_exr_attribute_size(std::string bytes, const std::string& name, const std::string& type,
                                           std::int32_t size) {
    put_le32(bytes, exr_attribute_value(bytes, name, type) - 4, size);
    return bytes;
}

}  // namespace quorlane::test
