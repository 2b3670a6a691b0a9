#pragma once

// The facts of one frame or data row that tokens resolve against, and the resolution of a token
// name (built-in token, tag, node token) against them.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorlane {

// What the node label resolver answers for a node token.
struct NodeTokenValue {
    std::string text;
    bool found = false;  // the resolver handled the token
    // Why the text is empty ("Blur 2 has no custom label", "There is no node Blur9 in this graph");
    // empty when there is nothing to say.
    std::string note;
    // The note is complete as it stands (no such node, several nodes share the Node ID); otherwise
    // it explains an empty value of the token.
    bool note_stands_alone = false;
};

// Resolves a node token by its name: a label keyword ("this.label", "input.id") or a node-token
// subject ("Blur2.label"). Node lookup lives with the graph's identity snapshot.
using NodeLabelResolver = std::function<NodeTokenValue(std::string_view token_name)>;

struct TokenContext {
    std::string name;        // {name}
    std::string source;      // {source}
    std::string label;       // {label}
    std::int32_t index = 0;  // zero-based position in the batch being written
    std::int32_t count = 1;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string date;     // already formatted
    std::string time;     // already formatted
    std::string node;     // Node ID of the writing node; {node} and the fallback of {this.id}
    std::string graph;    // document name without extension
    std::string channel;  // map being written
    std::string quality;
    std::string compression;
    std::array<std::uint8_t, 3> color{255, 255, 255};  // red, green, blue
    std::string project_dir;
    std::string source_path;
    std::string source_relative_path;
    std::string source_filename;
    std::string source_stem;
    std::string source_extension;
    std::string source_directory;
    std::string source_sha256;
    std::string source_id;
    std::string source_extra;  // kept with the source facts; no token reads it
    bool has_primary_source = false;
    bool primary_source_has_path = false;
    std::int32_t source_count = 0;
    bool several_sources = false;
    std::vector<std::pair<std::string, std::string>> tags;  // key, value
    NodeLabelResolver node_labels;                          // empty: no graph snapshot
};

namespace tokens {

struct ParsedToken;

// A resolved token: its text, and whether the name was recognised at all.
struct TokenValue {
    std::string text;
    bool found = false;
};

// Resolves any token by name: "tag:<key>" reads the context's tag of that key (empty when absent);
// a label keyword or node-token subject goes to the context's node label resolver; otherwise the
// built-in token of that name computes its value with `pad`. Unknown names are not found.
// Without a resolver (or when it does not handle the name) "this.id" gives the context's node and
// every other node token gives empty text; node tokens are always found.
TokenValue resolve_tag_token(std::string_view name, std::uint32_t pad, const TokenContext& context);
// The same for a parsed subject (its name and pad).
TokenValue resolve_token(const ParsedToken& token, const TokenContext& context);

// The note for a node token whose value is empty: the resolver's note as it stands (followed by
// ".") when it stands alone, else "{" + name + "} is empty: " + note + "."; empty when the name is
// no node token, its value is not empty or there is no note.
std::string node_token_empty_note(std::string_view name, const TokenContext& context);

}  // namespace tokens
}  // namespace quorlane
