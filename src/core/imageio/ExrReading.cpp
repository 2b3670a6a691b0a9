#include "core/imageio/ExrReading.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string_view>

#include <OpenEXR/Iex.h>
#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfIO.h>
#include <OpenEXR/ImfInputPart.h>
#include <OpenEXR/ImfMultiPartInputFile.h>
#include <OpenEXR/ImfName.h>
#include <OpenEXR/ImfPartType.h>
#include <OpenEXR/ImfRgbaFile.h>
#include <OpenEXR/ImfStdIO.h>
#include <OpenEXR/ImfStringAttribute.h>
#include <OpenEXR/ImfThreading.h>
#include <OpenEXR/ImfTiledInputPart.h>
#include <OpenEXR/ImfVersion.h>
#include <opencv2/core/hal/interface.h>

#include "core/base/TextConvert.h"
#include "core/image/CookFailure.h"

namespace quorlane {
namespace {
namespace fs = std::filesystem;

using Imath::Box2i;

// OpenEXR checks every header it reads against these process-wide limits, so a damaged header
// with huge windows or tiles is refused before OpenEXR sizes its own tables for it.
void limit_openexr_sizes() {
    static const bool limited = [] {
        const int side = static_cast<int>(exr_max_side);
        Imf::Header::setMaxImageSize(side, side);
        Imf::Header::setMaxTileSize(side, side);
        return true;
    }();
    (void)limited;
}

std::string file_name_of(const fs::path& path) {
    try {
        return to_utf8(path.filename().u16string());
    } catch (const std::exception&) {
        return path.filename().string();  // not valid Unicode: the bytes as they are
    }
}

// Where an EXR's bytes come from: a file, opened anew for every stream, or a buffer in memory.
struct ExrSource {
    const fs::path* path = nullptr;
    const ExrBytes* bytes = nullptr;
    std::string file;  // names the source in messages

    static ExrSource of(const fs::path& path) { return {&path, nullptr, file_name_of(path)}; }
    static ExrSource of(const ExrBytes& bytes) {
        return {nullptr, &bytes, bytes.name != nullptr ? file_name_of(*bytes.name) : std::string()};
    }
};

// Encoded bytes in memory as an OpenEXR input stream; reading past the end throws.
class MemoryIStream final : public Imf::IStream {
public:
    MemoryIStream(const ExrBytes& bytes, const std::string& name)
        : Imf::IStream(name.c_str()), data_(bytes.data), size_(bytes.data != nullptr ? bytes.size : 0) {}

    bool read(char c[], int n) override {
        if (n < 0 || position_ > size_ || static_cast<std::uint64_t>(n) > size_ - position_)
            throw Iex::InputExc("Early end of file: the EXR data ends before the requested bytes.");
        if (n > 0) std::memcpy(c, data_ + position_, static_cast<std::size_t>(n));
        position_ += static_cast<std::uint64_t>(n);
        return position_ < size_;
    }
    std::uint64_t tellg() override { return position_; }
    void seekg(std::uint64_t position) override { position_ = position; }

private:
    const std::uint8_t* data_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
};

// A null-terminated attribute or type name; nothing when it is longer than OpenEXR allows.
std::optional<std::string> read_name(Imf::IStream& in) {
    std::string name;
    for (char c = 0; name.size() <= static_cast<std::size_t>(Imf::Name::MAX_LENGTH);) {
        in.read(&c, 1);
        if (c == 0) return name;
        name += c;
    }
    return std::nullopt;
}

std::int32_t read_le32(Imf::IStream& in) {
    unsigned char b[4];
    in.read(reinterpret_cast<char*>(b), 4);
    return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                                     std::uint32_t{b[3]} << 24);
}

// The name of the first attribute that claims more bytes than follow it in a source of `size`
// bytes. OpenEXR reserves (and for strings fills) the claimed size before it reads the value, so
// a damaged size field would cost up to 2 GiB. A header this walk cannot follow is left to
// OpenEXR to report.
std::optional<std::string> oversized_attribute(Imf::IStream& in, std::uint64_t size) {
    try {
        if (read_le32(in) != Imf::MAGIC) return std::nullopt;
        const bool multipart = (read_le32(in) & Imf::MULTI_PART_FILE_FLAG) != 0;
        bool header_had_attributes = false;
        do {  // a multi-part file's headers end with an empty one
            header_had_attributes = false;
            for (;;) {
                const std::optional<std::string> name = read_name(in);
                if (!name) return std::nullopt;
                if (name->empty()) break;
                if (!read_name(in)) return std::nullopt;  // the type
                header_had_attributes = true;
                const std::int32_t claimed = read_le32(in);
                const std::uint64_t at = in.tellg();
                if (claimed < 0 || at > size || static_cast<std::uint64_t>(claimed) > size - at) return name;
                in.seekg(at + static_cast<std::uint64_t>(claimed));
            }
        } while (multipart && header_had_attributes);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// An OpenEXR input stream over the source (and, for a file, the file stream beneath it).
struct ExrStream {
    std::ifstream file;
    std::unique_ptr<Imf::IStream> stream;

    // False when the file cannot be opened for reading. A header whose attributes claim more
    // bytes than the source holds is refused before OpenEXR reads it.
    bool open(const ExrSource& source) {
        limit_openexr_sizes();
        std::uint64_t size = 0;
        if (source.bytes != nullptr) {
            stream = std::make_unique<MemoryIStream>(*source.bytes, source.file);
            size = source.bytes->data != nullptr ? source.bytes->size : 0;
        } else {
            file.open(*source.path, std::ios::in | std::ios::binary | std::ios::ate);
            if (!file.is_open()) return false;
            const std::streamoff end = file.tellg();
            size = end > 0 ? static_cast<std::uint64_t>(end) : 0;
            file.seekg(0);
            stream = std::make_unique<Imf::StdIFStream>(file, source.file.c_str());
        }
        const std::optional<std::string> oversized = oversized_attribute(*stream, size);
        if (oversized)
            throw Iex::InputExc("Cannot read image file \"" + source.file + "\". The header attribute \"" + *oversized +
                                "\" claims more bytes than the file holds.");
        stream->clear();
        stream->seekg(0);
        return true;
    }
};

// The source opened as a multi-part file; OpenEXR's refusals of the headers are thrown.
struct OpenedExr {
    ExrStream stream;
    std::unique_ptr<Imf::MultiPartInputFile> exr;

    bool open(const ExrSource& source) {
        if (!stream.open(source)) return false;
        exr = std::make_unique<Imf::MultiPartInputFile>(*stream.stream, Imf::globalThreadCount(), true);
        return true;
    }
};

std::string cannot_open(const ExrSource& source) { return "Cannot open EXR file: " + source.file; }

const char* const deep_message = "Deep EXR is not supported. Quorlane reads flat scanline EXR only.";

bool names_bad_alloc(std::string_view text) {
    for (const std::string_view word : {std::string_view("bad allocation"), std::string_view("std::bad_alloc")}) {
        if (text == word) return true;
        if (text.size() > word.size() && text.ends_with(word) && text[text.size() - word.size() - 1] == ' ')
            return true;
    }
    return false;
}

// Inside a catch block: a lack of memory leaves as it is, or as std::bad_alloc when only its
// text tells (OpenEXR re-throws errors with its own words in front).
void rethrow_if_out_of_memory() {
    if (is_out_of_memory_exception()) throw;
    try {
        throw;
    } catch (const std::exception& e) {
        if (names_bad_alloc(e.what())) throw std::bad_alloc();
    } catch (...) {
    }
}

// `read()`, with every exception turned into a message; with `image_read` a lack of memory is
// thrown on instead.
template <class T, class Read>
Result<T, std::string> guarded(const ExrSource& source, bool image_read, Read&& read) {
    try {
        return read();
    } catch (const std::exception& e) {
        if (image_read) rethrow_if_out_of_memory();
        return std::string("EXR read failed: ") + e.what();
    } catch (...) {
        if (image_read) rethrow_if_out_of_memory();
        return "EXR read failed (unknown OpenEXR error): " + source.file;
    }
}

// ---- Parts and layers

bool exr_part_is_tiled(const Imf::Header& header) {
    if (header.hasType()) return header.type() == Imf::TILEDIMAGE;
    return header.hasTileDescription();
}

bool exr_part_is_deep(const Imf::Header& header) {
    return header.hasType() && (header.type() == Imf::DEEPSCANLINE || header.type() == Imf::DEEPTILE);
}

std::string exr_part_name(const Imf::Header& header, int index) {
    return header.hasName() ? header.name() : "part" + std::to_string(index);
}

bool has_any(const Imf::ChannelList& channels, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return channels.findChannel(n) != nullptr; });
}

std::vector<ExrLayerInfo> list_channel_layers(const Imf::ChannelList& channels) {
    std::vector<ExrLayerInfo> layers;
    std::set<std::string> layer_names;
    channels.layers(layer_names);
    for (const std::string& name : layer_names) {
        ExrLayerInfo layer;
        layer.name = name;
        Imf::ChannelList::ConstIterator first, last;
        channels.channelsInLayer(name, first, last);
        for (auto i = first; i != last; ++i) layer.channels.emplace_back(i.name());
        layers.push_back(std::move(layer));
    }

    ExrLayerInfo colour;
    if (has_any(channels, {"R", "G", "B"})) {
        for (const char* name : {"R", "G", "B", "A"})
            if (channels.findChannel(name) != nullptr) colour.channels.emplace_back(name);
    } else if (channels.findChannel("Y") != nullptr) {
        colour.channels.emplace_back("Y");
    }
    const bool has_colour = !colour.channels.empty();
    if (has_colour) layers.insert(layers.begin(), std::move(colour));

    for (auto i = channels.begin(); i != channels.end(); ++i) {
        const std::string name = i.name();
        if (name.find('.') != std::string::npos) continue;
        if (name == "R" || name == "G" || name == "B" || name == "Y" || (has_colour && name == "A")) continue;
        ExrLayerInfo single;
        single.name = name;
        single.channels.push_back(name);
        layers.push_back(std::move(single));
    }

    for (ExrLayerInfo& layer : layers) {
        layer.channel_count = static_cast<std::int32_t>(layer.channels.size());
        bool found = false;
        bool all_half = true;
        for (const std::string& name : layer.channels)
            if (const Imf::Channel* channel = channels.findChannel(name)) {
                found = true;
                all_half = all_half && channel->type == Imf::HALF;
            }
        layer.bit_depth = found && all_half ? 16 : 32;
    }
    return layers;
}

std::vector<ExrLayerInfo> list_exr_layers(const Imf::MultiPartInputFile& exr) {
    const int parts = exr.parts();
    if (parts == 1) return list_channel_layers(exr.header(0).channels());

    int primary = -1;
    for (int p = 0; p < parts && primary < 0; ++p)
        if (has_any(exr.header(p).channels(), {"R", "G", "B", "Y"})) primary = p;

    std::vector<ExrLayerInfo> layers;
    std::vector<std::string> own_names;   // each entry's name before it was joined to its part's
    std::vector<std::string> part_names;  // the name of each entry's part
    for (int p = 0; p < parts; ++p) {
        const std::string part_name = exr_part_name(exr.header(p), p);
        for (ExrLayerInfo& layer : list_channel_layers(exr.header(p).channels())) {
            own_names.push_back(layer.name);
            part_names.push_back(part_name);
            layer.part = p;
            if (layer.name.empty()) {
                if (p != primary) layer.name = part_name;
            } else if (layer.name != part_name) {
                layer.name = part_name + "." + layer.name;
            }
            layers.push_back(std::move(layer));
        }
    }

    std::map<std::string, int> uses;
    for (const ExrLayerInfo& layer : layers)
        if (!layer.name.empty()) ++uses[layer.name];
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].name.empty() && uses[layers[i].name] > 1)
            layers[i].name = part_names[i] + "/" + (own_names[i].empty() ? part_names[i] : own_names[i]);

    std::stable_partition(layers.begin(), layers.end(), [](const ExrLayerInfo& l) { return l.name.empty(); });
    return layers;
}

Result<std::vector<ExrLayerInfo>, std::string> list_layers(const ExrSource& source) {
    OpenedExr opened;
    if (!opened.open(source)) return cannot_open(source);
    std::vector<ExrLayerInfo> layers = list_exr_layers(*opened.exr);
    if (layers.empty()) return "EXR has no readable layers/channels: " + source.file;
    return layers;
}

// ---- Pixels

// One channel of the result: the file channel read into it (none: `fill` throughout the data
// window), and the value OpenEXR fills in where the file lacks the channel.
struct ExrSlot {
    std::string channel;
    float fill = 0.0f;
};

Box2i overlap_of(const Box2i& a, const Box2i& b) {
    return Box2i(Imath::V2i(std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)),
                 Imath::V2i(std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)));
}

std::int64_t box_width(const Box2i& box) { return std::int64_t{box.max.x} - box.min.x + 1; }
std::int64_t box_height(const Box2i& box) { return std::int64_t{box.max.y} - box.min.y + 1; }

ImageData zero_image(std::int64_t width, std::int64_t height, int channels) {
    return ImageData::create(static_cast<int>(width), static_cast<int>(height), channels, CV_32F, WorkingSpace::srgb,
                             RecycledFill::zero);
}

// The part's slots read into a zeroed image the size of the display window. A data window that
// lies inside the display window is decoded straight into the image; any other goes through a
// scratch buffer of the data window, of which the overlap is copied.
ImageData read_exr_part_channels(Imf::MultiPartInputFile& exr, int part, const std::vector<ExrSlot>& slots,
                                 std::int64_t width, std::int64_t height) {
    const Imf::Header& header = exr.header(part);
    const Box2i display = header.displayWindow();
    const Box2i data = header.dataWindow();
    const int channels = static_cast<int>(slots.size());
    ImageData image = zero_image(width, height, channels);
    const Box2i overlap = overlap_of(data, display);
    if (data.isEmpty() || overlap.isEmpty()) return image;

    const std::size_t pixel = static_cast<std::size_t>(channels);
    const std::size_t data_width = static_cast<std::size_t>(box_width(data));
    const std::size_t data_height = static_cast<std::size_t>(box_height(data));
    auto image_at = [&](int x, int y) {
        return image.pixels_f32.data() +
               (static_cast<std::size_t>(y - display.min.y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x - display.min.x)) * pixel;
    };
    const bool direct = overlap == data;
    std::vector<float> scratch;
    float* origin = nullptr;  // first sample of the data window's top-left pixel
    std::size_t row_samples = 0;
    if (direct) {
        origin = image_at(data.min.x, data.min.y);
        row_samples = static_cast<std::size_t>(width) * pixel;
    } else {
        scratch.assign(data_width * data_height * pixel, 0.0f);
        origin = scratch.data();
        row_samples = data_width * pixel;
    }

    Imf::FrameBuffer frame;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        if (!slots[s].channel.empty()) {
            frame.insert(slots[s].channel, Imf::Slice::Make(Imf::FLOAT, origin + s, data, pixel * sizeof(float),
                                                            row_samples * sizeof(float), 1, 1, slots[s].fill));
        } else if (slots[s].fill != 0.0f) {
            for (std::size_t y = 0; y < data_height; ++y) {
                float* row = origin + y * row_samples + s;
                for (std::size_t x = 0; x < data_width; ++x) row[x * pixel] = slots[s].fill;
            }
        }
    }

    if (exr_part_is_tiled(header)) {
        Imf::TiledInputPart tiled(exr, part);
        tiled.setFrameBuffer(frame);
        const int columns = tiled.numXTiles(0);
        const int rows = tiled.numYTiles(0);
        if (columns > 0 && rows > 0) tiled.readTiles(0, columns - 1, 0, rows - 1, 0, 0);
    } else {
        Imf::InputPart scanlines(exr, part);
        scanlines.setFrameBuffer(frame);
        scanlines.readPixels(overlap.min.y, overlap.max.y);
    }

    if (!direct) {
        const std::size_t copied = static_cast<std::size_t>(box_width(overlap)) * pixel;
        for (int y = overlap.min.y; y <= overlap.max.y; ++y) {
            const float* from = origin + static_cast<std::size_t>(y - data.min.y) * row_samples +
                                static_cast<std::size_t>(overlap.min.x - data.min.x) * pixel;
            std::memcpy(image_at(overlap.min.x, y), from, copied * sizeof(float));
        }
    }
    return image;
}

// Y with the chroma channels RY and BY: a colour image as RgbaOutputFile writes it in
// luminance/chroma form.
bool is_luminance_chroma(const Imf::ChannelList& channels) {
    return channels.findChannel("Y") != nullptr && channels.findChannel("RY") != nullptr &&
           channels.findChannel("BY") != nullptr;
}

// The first part of a luminance/chroma file as RGBA. OpenEXR rebuilds the subsampled chroma and
// turns it into RGB with the luminance weights of the file's chromaticities; a missing A is 1.
Result<ImageData, std::string> read_exr_luminance_chroma(const ExrSource& source) {
    ExrStream stream;
    if (!stream.open(source)) return cannot_open(source);
    Imf::RgbaInputFile file(*stream.stream, Imf::globalThreadCount());
    const Box2i display = file.displayWindow();
    const Box2i data = file.dataWindow();
    const auto size = detail::check_exr_read_size(data, display, 4, source.file);
    if (!size.value) return *size.error;
    const auto [width, height] = *size.value;
    ImageData image = zero_image(width, height, 4);
    const Box2i overlap = overlap_of(data, display);
    if (data.isEmpty() || overlap.isEmpty()) return image;

    const std::size_t data_width = static_cast<std::size_t>(box_width(data));
    std::vector<Imf::Rgba> rows(data_width * static_cast<std::size_t>(box_height(overlap)));
    // The base address OpenEXR offsets by pixel coordinates; computed as an integer since it
    // may lie far outside the buffer.
    const std::uintptr_t to_origin =
        (static_cast<std::uintptr_t>(static_cast<std::intptr_t>(data.min.x)) +
         static_cast<std::uintptr_t>(static_cast<std::intptr_t>(overlap.min.y)) * data_width) *
        sizeof(Imf::Rgba);
    file.setFrameBuffer(reinterpret_cast<Imf::Rgba*>(reinterpret_cast<std::uintptr_t>(rows.data()) - to_origin), 1,
                        data_width);
    file.readPixels(overlap.min.y, overlap.max.y);

    for (int y = overlap.min.y; y <= overlap.max.y; ++y) {
        const Imf::Rgba* from = rows.data() + static_cast<std::size_t>(y - overlap.min.y) * data_width +
                                static_cast<std::size_t>(overlap.min.x - data.min.x);
        float* to = image.pixels_f32.data() + (static_cast<std::size_t>(y - display.min.y) * static_cast<std::size_t>(width) +
                                               static_cast<std::size_t>(overlap.min.x - display.min.x)) * 4;
        for (int x = overlap.min.x; x <= overlap.max.x; ++x, ++from, to += 4) {
            to[0] = from->r;
            to[1] = from->g;
            to[2] = from->b;
            to[3] = from->a;
        }
    }
    return image;
}

Result<ImageData, std::string> read_exr_default_image(const ExrSource& source) {
    OpenedExr opened;
    if (!opened.open(source)) return cannot_open(source);
    Imf::MultiPartInputFile& exr = *opened.exr;
    const int parts = exr.parts();

    int part = -1;
    std::vector<ExrSlot> slots;
    for (int p = 0; p < parts && part < 0; ++p)
        if (has_any(exr.header(p).channels(), {"R", "G", "B"})) {
            part = p;
            slots = {{"R", 0.0f}, {"G", 0.0f}, {"B", 0.0f}, {"A", 1.0f}};
        }
    for (const char* alone : {"Y", "A"})
        for (int p = 0; p < parts && part < 0; ++p)
            if (exr.header(p).channels().findChannel(alone) != nullptr) {
                part = p;
                slots = {{alone, 0.0f}};
            }
    if (part < 0) return "EXR has no R/G/B/A or Y channels to read: " + source.file;

    const Imf::Header& header = exr.header(part);
    if (exr_part_is_deep(header)) return std::string(deep_message);
    // RgbaInputFile reads the first part only; luminance/chroma elsewhere stays luminance.
    if (part == 0 && slots.front().channel == "Y" && is_luminance_chroma(header.channels()))
        return read_exr_luminance_chroma(source);

    const auto size = detail::check_exr_read_size(header.dataWindow(), header.displayWindow(),
                                                  static_cast<int>(slots.size()), source.file);
    if (!size.value) return *size.error;
    return read_exr_part_channels(exr, part, slots, size.value->first, size.value->second);
}

std::string suffix_of(const std::string& channel) {
    const std::size_t dot = channel.rfind('.');
    return dot == std::string::npos ? channel : channel.substr(dot + 1);
}

Result<ImageData, std::string> read_exr_layer(const ExrSource& source, const std::string& name) {
    OpenedExr opened;
    if (!opened.open(source)) return cannot_open(source);
    Imf::MultiPartInputFile& exr = *opened.exr;
    const std::vector<ExrLayerInfo> layers = list_exr_layers(exr);
    const auto layer = std::find_if(layers.begin(), layers.end(), [&](const ExrLayerInfo& l) { return l.name == name; });
    if (layer == layers.end()) return "EXR layer not found: '" + name + "' in " + source.file;
    const Imf::Header& header = exr.header(layer->part);
    if (exr_part_is_deep(header)) return std::string(deep_message) + " (layer '" + name + "')";

    std::vector<ExrSlot> slots;
    if (layer->channels.size() == 1) {
        slots = {{layer->channels.front(), 0.0f}};
    } else {
        slots = {{"", 0.0f}, {"", 0.0f}, {"", 0.0f}, {"", 1.0f}};
        std::vector<std::string> leftovers;
        for (const std::string& channel : layer->channels) {
            const int slot = detail::exr_channel_slot(suffix_of(channel));
            if (slot < 0 || !slots[static_cast<std::size_t>(slot)].channel.empty()) leftovers.push_back(channel);
            else slots[static_cast<std::size_t>(slot)].channel = channel;
        }
        std::sort(leftovers.begin(), leftovers.end());
        auto next = leftovers.begin();
        for (std::size_t s = 0; s < 3 && next != leftovers.end(); ++s)
            if (slots[s].channel.empty()) slots[s].channel = *next++;
    }

    const auto size = detail::check_exr_read_size(header.dataWindow(), header.displayWindow(),
                                                  static_cast<int>(slots.size()), source.file);
    if (!size.value) return *size.error;
    return read_exr_part_channels(exr, layer->part, slots, size.value->first, size.value->second);
}

Result<ImageData, std::string> read_image(const ExrSource& source, const std::string& layer_name) {
    auto layer = [&](const std::string& name) {
        return guarded<ImageData>(source, true, [&] { return read_exr_layer(source, name); });
    };
    if (!layer_name.empty()) return layer(layer_name);
    Result<ImageData, std::string> image =
        guarded<ImageData>(source, true, [&] { return read_exr_default_image(source); });
    if (image.value) return image;
    const auto layers = guarded<std::vector<ExrLayerInfo>>(source, false, [&] { return list_layers(source); });
    if (layers.value && !layers.value->empty() && !layers.value->front().name.empty())
        return layer(layers.value->front().name);
    return image;
}

}  // namespace

// ---- Interface

Result<std::vector<ExrLayerInfo>, std::string> read_exr_layers(const fs::path& path) {
    const ExrSource source = ExrSource::of(path);
    return guarded<std::vector<ExrLayerInfo>>(source, false, [&] { return list_layers(source); });
}

Result<ImageData, std::string> read_exr_image(const fs::path& path, const std::string& layer_name) {
    return read_image(ExrSource::of(path), layer_name);
}

Result<ImageData, std::string> read_exr_image(const ExrBytes& bytes, const std::string& layer_name) {
    return read_image(ExrSource::of(bytes), layer_name);
}

Result<std::uint64_t, std::string> read_exr_header(const fs::path& path) {
    const ExrSource source = ExrSource::of(path);
    return guarded<std::uint64_t>(source, false, [&]() -> Result<std::uint64_t, std::string> {
        OpenedExr opened;
        if (!opened.open(source)) return cannot_open(source);
        const int parts = opened.exr->parts();
        if (parts <= 0) return std::string("EXR has no parts");
        std::uint64_t largest = 0;
        for (int p = 0; p < parts; ++p) {
            const Imf::Header& header = opened.exr->header(p);
            const std::int64_t width = box_width(header.displayWindow());
            const std::int64_t height = box_height(header.displayWindow());
            if (width <= 0 || height <= 0) continue;
            const Box2i& data = header.dataWindow();
            const std::uint64_t data_pixels =
                data.isEmpty() ? 0 : static_cast<std::uint64_t>(box_width(data)) * static_cast<std::uint64_t>(box_height(data));
            const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) + data_pixels;
            // Windows of a billion pixels a side would overflow; such a part needs more than there is.
            const std::uint64_t bytes =
                pixels > std::numeric_limits<std::uint64_t>::max() / 16 ? std::numeric_limits<std::uint64_t>::max()
                                                                        : pixels * 16;
            largest = std::max(largest, bytes);
        }
        if (largest == 0) return std::string("EXR display window is empty");
        return largest;
    });
}

Result<std::vector<std::pair<std::string, std::string>>, std::string> read_exr_string_attributes(const fs::path& path) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const ExrSource source = ExrSource::of(path);
    return guarded<Pairs>(source, false, [&]() -> Result<Pairs, std::string> {
        OpenedExr opened;
        if (!opened.open(source)) return cannot_open(source);
        Pairs attributes;
        std::set<std::string> seen;
        for (int p = 0; p < opened.exr->parts(); ++p) {
            const Imf::Header& header = opened.exr->header(p);
            for (auto i = header.begin(); i != header.end(); ++i)
                if (const auto* text = dynamic_cast<const Imf::StringAttribute*>(&i.attribute()))
                    if (seen.insert(i.name()).second) attributes.emplace_back(i.name(), text->value());
        }
        return attributes;
    });
}

namespace detail {

int exr_channel_slot(const std::string& suffix) {
    if (suffix.size() == 1) {
        switch (suffix[0]) {
            case 'R': case 'r': case 'X': case 'x': return 0;
            case 'G': case 'g': case 'Y': case 'y': return 1;
            case 'B': case 'b': case 'Z': case 'z': return 2;
            case 'A': case 'a': return 3;
            default: return -1;
        }
    }
    const std::string lower = ascii_lower(suffix);
    if (lower == "red") return 0;
    if (lower == "green") return 1;
    if (lower == "blue") return 2;
    if (lower == "alpha") return 3;
    return -1;
}

Result<std::pair<std::int64_t, std::int64_t>, std::string> check_exr_read_size(const Imath::Box2i& data_window,
                                                                              const Imath::Box2i& display_window,
                                                                              int channels, const std::string& file) {
    const std::int64_t width = box_width(display_window);
    const std::int64_t height = box_height(display_window);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0) return "EXR has an empty display window: " + file;
    if (width > exr_max_side || height > exr_max_side)
        return "EXR image too large: " + file + " (" + size + "). Max supported is " + std::to_string(exr_max_side) +
               "x" + std::to_string(exr_max_side) + ".";

    const std::string max_mb = std::to_string(exr_max_decoded_bytes >> 20);
    // Channels x pixels x 4 in 128 bits: data windows may span 2^32 pixels a side.
    using Wide = unsigned __int128;
    const Wide bytes = Wide(static_cast<std::uint64_t>(channels)) * static_cast<std::uint64_t>(width) *
                       static_cast<std::uint64_t>(height) * 4;
    if (bytes > exr_max_decoded_bytes)
        return "EXR image too large: " + file + " (" + size + " needs " +
               std::to_string(static_cast<std::uint64_t>(bytes >> 20)) + " MB; max " + max_mb + " MB decoded).";

    const std::int64_t data_width = box_width(data_window);
    const std::int64_t data_height = box_height(data_window);
    const Wide data_bytes = data_width > 0 && data_height > 0
                                ? Wide(static_cast<std::uint64_t>(channels)) * static_cast<std::uint64_t>(data_width) *
                                      static_cast<std::uint64_t>(data_height) * 4
                                : 0;
    if (data_bytes > exr_max_decoded_bytes)
        return "EXR data window too large: " + file + " (" + std::to_string(data_width) + "x" +
               std::to_string(data_height) + " needs " + std::to_string(static_cast<std::uint64_t>(data_bytes >> 20)) +
               " MB scratch; max " + max_mb + " MB decoded).";
    return std::pair{width, height};
}

}  // namespace detail

}  // namespace quorlane
