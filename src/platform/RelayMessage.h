#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlane::platform {

// One request handed from a second launch to the running instance.
struct RelayMessage {
    std::vector<std::filesystem::path> paths;
    std::string activation_token;  // printable ASCII, at most 512 bytes, may be empty
};

// Wire format, all integers unsigned 32-bit little-endian, no padding:
//   "QLOW", version 1, token length T (0..512), T token bytes (0x20..0x7E),
//   path count N (0..1024), N entries of { length L (0..98304), L bytes of UTF-8 }.
inline constexpr std::size_t kRelayMaxTokenBytes = 512;
inline constexpr std::size_t kRelayMaxPaths = 1024;
inline constexpr std::size_t kRelayMaxPathBytes = 98'304;
inline constexpr std::size_t kRelayMaxMessageBytes = 4'194'304;  // enforced by the receiver

// Encodes `message`. A token that is too long or not printable ASCII is sent as an empty token;
// empty paths and paths longer than 98,304 bytes are skipped; at most the first 1024 remaining paths
// are taken. A path that is not valid UTF-8 fails the whole encoding (nullopt).
std::optional<std::string> encode_relay_message(const RelayMessage& message);

struct RelayDecodeResult {
    std::optional<RelayMessage> message;
    std::string error;  // the refusal text when `message` is empty
    explicit operator bool() const { return message.has_value(); }
};

// Decodes and validates one whole message; a refusal carries one of the "relay message ..." texts.
RelayDecodeResult decode_relay_message(std::string_view bytes);

// Strict UTF-8 check: no overlong forms, surrogates or code points above U+10FFFF.
bool is_valid_utf8(std::string_view text);

}  // namespace quorlane::platform
