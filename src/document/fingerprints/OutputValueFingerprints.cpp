#include "document/fingerprints/OutputValueFingerprints.h"

#include "core/image/ContentHashStream.h"
#include "core/image/ImageContentHash.h"
#include "core/value/BatchData.h"
#include "core/value/ContentHashes.h"
#include "core/value/PaletteData.h"
#include "core/value/TextureSetData.h"

namespace quorlane {
namespace {

struct Fingerprint {
    FingerprintPair operator()(const ImageArtifact& artifact) const {
        if (!artifact.image) return {};
        const std::uint64_t content = image_content_hash(*artifact.image);
        return {mix_artifact_facts(content, artifact.meta), content};
    }

    FingerprintPair operator()(const std::shared_ptr<PaletteData>& palette) const {
        if (!palette) return {};
        const std::uint64_t content = palette_content_hash(*palette);
        return {content, content};
    }

    FingerprintPair operator()(const std::shared_ptr<BatchData>& batch) const {
        if (!batch) return {};
        ContentHashStream described;
        ContentHashStream contents;
        described.u64(batch->frames.size());
        contents.u64(batch->frames.size());
        for (const BatchFrame& frame : batch->frames) {
            hash_frame_description(described, frame);
            const std::uint64_t frame_hash = batch_frame_hash(frame);
            described.u64(frame_hash);
            contents.u64(frame_hash);
        }
        return {nonzero_digest(described.digest()), nonzero_digest(contents.digest())};
    }

    FingerprintPair operator()(const std::shared_ptr<TextureSetData>& set) const {
        if (!set) return {};
        const std::uint64_t content = texture_set_content_hash(*set);
        return {mix_artifact_facts(content, set->meta), content};
    }
};

}  // namespace

FingerprintPair output_value_fingerprints(const NodeOutputValue& value) { return std::visit(Fingerprint{}, value); }

}  // namespace quorlane
