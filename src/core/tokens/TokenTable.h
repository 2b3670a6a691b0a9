#pragma once

// The built-in file-name tokens ({name}, {index:3}, {source_filename}, ...): one row per token with
// its picker group, help text and resolver. Keys are matched exactly and case-sensitively.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorlane {

struct TokenContext;

struct TokenEntry {
    std::string_view key;           // the name written between the braces
    std::string_view group;         // "Image", "Source", "This node" or "Document"
    std::int32_t live_example = 0;  // 1: the token reference shows a value from the running program
    std::string_view description;
    bool resolves_before_write = true;  // false: the token has a value only while a file is written
    // Computes the value from the context; `pad` is the N of {index:N} (0 when absent), ignored by
    // every other token. Never fails and never sanitises.
    std::string (*resolve)(const TokenContext& context, std::int32_t pad) = nullptr;
};

// The 27 built-in tokens in their fixed order; built once, never changed.
std::span<const TokenEntry> token_entries();

// `name` is the key of a built-in token (exact byte comparison).
bool is_file_name_token(std::string_view name);
// A name that variables may not take: the key of a built-in token.
bool is_reserved_token_name(std::string_view name);

namespace tokens {

// The row whose key equals `name`, or null.
const TokenEntry* find_token_entry(std::string_view name);
// The row's resolves_before_write flag; true for a name no row has.
bool resolves_before_write(std::string_view name);

// {color}: the context's three colour bytes as six lower-case hex digits ("ff8000").
std::string resolve_color_token(const TokenContext& context);
// {index}/{index:N}: position from 1, zero-padded to `pad` digits (1..10), or when `pad` <= 0 to the
// digit count of the batch count. A longer value is never cut.
std::string resolve_index_token(const TokenContext& context, std::int32_t pad);

// The current local date "%Y-%m-%d" and time "%H-%M-%S"; empty when the clock is unavailable.
std::string format_today();
std::string format_now_time();

}  // namespace tokens
}  // namespace quorlane
