#include "core/naming/PresentationFingerprint.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include <xxhash.h>

#include "core/image/ContentHashStream.h"
#include "core/value/BatchData.h"
#include "core/value/TextureSetData.h"

namespace quorlane {
namespace {

constexpr std::string_view kFingerprintTag = "quorlane.presentation.fp.v1";

void hash_key(ContentHashStream& s, const ArtifactKey& k) { s.bytes(k.data(), k.size()); }

void hash_meta(ContentHashStream& s, const ImageArtifactMeta& meta) {
    hash_key(s, meta.key);
    s.byte(meta.key_status);
    s.byte(meta.name_opt ? 1 : 0);
    if (meta.name_opt) s.text(*meta.name_opt);
    s.byte(meta.name_block ? 1 : 0);
    if (meta.name_block) s.byte(meta.name_block->code);
    s.bytes(meta.swatch.data(), meta.swatch.size());
    s.byte(meta.recipe ? 1 : 0);
    if (meta.recipe) {
        s.byte(meta.recipe->domain);
        s.text(meta.recipe->coordinate);
    }
    s.u64(meta.tags.size());
    for (const auto& [tag_key, tag_value] : meta.tags) {
        s.text(tag_key);
        s.text(tag_value);
    }
}

bool has_key(const ImageArtifactMeta& meta) {
    return std::any_of(meta.key.begin(), meta.key.end(), [](std::uint8_t b) { return b != 0; });
}

bool has_route_key(const ImageArtifactMeta& meta) { return meta.recipe && !meta.recipe->coordinate.empty(); }

void add_meta(PresentationIndex& index, const ImageArtifactMeta& meta) {
    const bool keyed = has_key(meta);
    const bool routed = has_route_key(meta);
    if (!keyed && !routed) return;
    const std::size_t position = index.entries.size();
    index.entries.push_back(meta);
    if (keyed) index.by_key.try_emplace(meta.key, position);
    if (routed) index.by_route.try_emplace(presentation_route_key(meta.recipe->domain, meta.recipe->coordinate), position);
}

}  // namespace

std::uint64_t presentation_fingerprint(const NodeOutputValue& value) {
    ContentHashStream s;
    s.text(kFingerprintTag);
    s.u64(2);
    s.byte(static_cast<std::uint8_t>(value.index()));
    switch (value.index()) {
        case 0: {
            const auto& artifact = std::get<0>(value);
            s.byte(artifact.image ? 1 : 0);
            if (artifact.image) hash_meta(s, artifact.meta);
            break;
        }
        case 1:
            s.byte(std::get<1>(value) ? 1 : 0);
            break;
        case 2: {
            const auto& batch = std::get<2>(value);
            s.byte(batch ? 1 : 0);
            if (!batch) break;
            s.u64(batch->frames.size());
            for (const auto& frame : batch->frames) hash_meta(s, frame.artifact.meta);
            s.byte(batch->palette_keyed ? 1 : 0);
            s.u64(batch->errors.size());
            for (const auto& error : batch->errors) {
                hash_key(s, error.source_key);
                s.byte(error.has_output_key ? 1 : 0);
                if (error.has_output_key) hash_key(s, error.output_key);
                s.byte(error.code);
                s.byte(error.severity);
            }
            break;
        }
        case 3: {
            const auto& set = std::get<3>(value);
            s.byte(set ? 1 : 0);
            if (set) hash_meta(s, set->meta);
            break;
        }
        default:
            break;
    }
    return nonzero_digest(s.digest());
}

std::size_t ArtifactKeyHash::operator()(const ArtifactKey& key) const noexcept {
    return static_cast<std::size_t>(XXH3_64bits(key.data(), key.size()));
}

std::string presentation_route_key(std::uint8_t domain, const std::string& coordinate) {
    std::string out;
    out.reserve(3 + coordinate.size());
    out.push_back(static_cast<char>('0' + domain % 10));
    out.push_back(static_cast<char>('a' + domain / 10));
    out.push_back(':');
    out += coordinate;
    return out;
}

PresentationIndex PresentationIndex::from_output(const NodeOutputValue& value) {
    PresentationIndex index;
    switch (value.index()) {
        case 0: {
            const auto& artifact = std::get<0>(value);
            if (artifact.image) add_meta(index, artifact.meta);
            break;
        }
        case 2: {
            const auto& batch = std::get<2>(value);
            if (batch) {
                for (const auto& frame : batch->frames) add_meta(index, frame.artifact.meta);
            }
            break;
        }
        case 3: {
            const auto& set = std::get<3>(value);
            if (set) add_meta(index, set->meta);
            break;
        }
        default:
            break;
    }
    return index;
}

const ImageArtifactMeta* PresentationIndex::find(const ImageArtifactMeta& probe) const {
    if (has_key(probe)) {
        if (auto it = by_key.find(probe.key); it != by_key.end()) return &entries[it->second];
    }
    if (has_route_key(probe)) {
        if (auto it = by_route.find(presentation_route_key(probe.recipe->domain, probe.recipe->coordinate));
            it != by_route.end()) {
            return &entries[it->second];
        }
    }
    return nullptr;
}

bool carry_presentation(const PresentationIndex& index, NodeOutputValue& value, PresentationCarryStats& stats) {
    switch (value.index()) {
        case 0: {
            auto& artifact = std::get<0>(value);
            if (!artifact.image) return false;
            ++stats.total;
            const ImageArtifactMeta* entry = index.find(artifact.meta);
            if (entry == nullptr) {
                ++stats.unmatched;
                return false;
            }
            ++stats.matched;
            artifact.meta = *entry;
            return true;
        }
        case 2: {
            auto& batch = std::get<2>(value);
            if (!batch) return false;
            const std::size_t count = batch->frames.size();
            std::vector<const ImageArtifactMeta*> matches(count, nullptr);
            bool any = false;
            for (std::size_t i = 0; i < count; ++i) {
                matches[i] = index.find(batch->frames[i].artifact.meta);
                any = any || matches[i] != nullptr;
            }
            stats.total += count;
            if (!any) {
                stats.unmatched += count;
                return false;
            }
            auto next = std::make_shared<BatchData>(*batch);
            for (std::size_t i = 0; i < count; ++i) {
                if (matches[i] != nullptr) {
                    next->frames[i].artifact.meta = *matches[i];
                    ++stats.matched;
                } else {
                    ++stats.unmatched;
                }
            }
            batch = std::move(next);
            return true;
        }
        case 3: {
            auto& set = std::get<3>(value);
            if (!set) return false;
            ++stats.total;
            const ImageArtifactMeta* entry = index.find(set->meta);
            if (entry == nullptr) {
                ++stats.unmatched;
                return false;
            }
            ++stats.matched;
            auto next = std::make_shared<TextureSetData>(*set);
            next->meta = *entry;
            set = std::move(next);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace quorlane
