#include "platform/RelayMessage.h"

#include <cstdint>

namespace quorlane::platform {
namespace {

constexpr std::string_view kMagic = "QLOW";
constexpr std::uint32_t kWireVersion = 1;

void put_u32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

bool is_printable_token(std::string_view token) {
    if (token.size() > kRelayMaxTokenBytes) return false;
    for (unsigned char c : token) {
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::size_t left() const { return bytes_.size() - offset_; }
    bool u32(std::uint32_t& value) {
        if (left() < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) value |= std::uint32_t(static_cast<unsigned char>(bytes_[offset_ + i])) << (8 * i);
        offset_ += 4;
        return true;
    }
    bool take(std::size_t count, std::string_view& out) {
        if (left() < count) return false;
        out = bytes_.substr(offset_, count);
        offset_ += count;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
};

RelayDecodeResult refuse(const char* text) { return RelayDecodeResult{std::nullopt, text}; }

}  // namespace

bool is_valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000)) return false;  // overlong
        if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

std::optional<std::string> encode_relay_message(const RelayMessage& message) {
    std::vector<const std::string*> taken;
    for (const auto& path : message.paths) {
        if (taken.size() == kRelayMaxPaths) break;
        const std::string& text = path.native();
        if (!is_valid_utf8(text)) return std::nullopt;
        if (text.empty() || text.size() > kRelayMaxPathBytes) continue;
        taken.push_back(&text);
    }

    const std::string_view token =
        is_printable_token(message.activation_token) ? std::string_view(message.activation_token) : std::string_view{};
    std::string out;
    out.append(kMagic);
    put_u32(out, kWireVersion);
    put_u32(out, static_cast<std::uint32_t>(token.size()));
    out.append(token);
    put_u32(out, static_cast<std::uint32_t>(taken.size()));
    for (const std::string* text : taken) {
        put_u32(out, static_cast<std::uint32_t>(text->size()));
        out.append(*text);
    }
    return out;
}

RelayDecodeResult decode_relay_message(std::string_view bytes) {
    if (bytes.size() > kRelayMaxMessageBytes) return refuse("relay message exceeds the size cap");
    if (bytes.size() < 4) return refuse("relay message is too short for its magic");
    if (bytes.substr(0, 4) != kMagic) return refuse("relay message has the wrong magic");
    if (bytes.size() < 8) return refuse("relay message is truncated before its version");

    Reader reader(bytes.substr(4));
    std::uint32_t version = 0;
    reader.u32(version);
    if (version != kWireVersion) return refuse("relay message speaks an unknown wire version");

    RelayMessage message;
    std::uint32_t token_length = 0;
    std::string_view token;
    if (!reader.u32(token_length) || token_length > kRelayMaxTokenBytes || !reader.take(token_length, token) ||
        !is_printable_token(token)) {
        return refuse("relay message has a malformed activation token");
    }
    message.activation_token.assign(token);

    std::uint32_t count = 0;
    if (!reader.u32(count)) return refuse("relay message is truncated before its path count");
    if (count > kRelayMaxPaths) return refuse("relay message declares too many paths");

    for (std::uint32_t entry = 0; entry < count; ++entry) {
        std::uint32_t length = 0;
        std::string_view text;
        if (!reader.u32(length) || length > kRelayMaxPathBytes || !reader.take(length, text)) {
            return refuse("relay message has a malformed path entry");
        }
        if (text.empty()) continue;
        if (!is_valid_utf8(text)) return refuse("relay message has a malformed path entry");
        message.paths.emplace_back(std::string(text));
    }
    if (reader.left() != 0) return refuse("relay message has trailing bytes");
    return RelayDecodeResult{std::move(message), {}};
}

}  // namespace quorlane::platform
