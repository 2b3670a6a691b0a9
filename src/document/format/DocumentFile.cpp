#include "document/format/DocumentFile.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "core/base/AtomicWrite.h"
#include "core/base/TextConvert.h"
#include "document/format/DocumentFormat.h"

namespace quorlane::graph_io {
namespace {

std::string save_failure_message(const AtomicWriteError& error, const std::filesystem::path& target) {
    const std::string staged = to_utf8(error.temp_path);
    switch (error.kind) {
        case AtomicWriteErrorKind::open:
            return "Could not open file for writing: " + staged;
        case AtomicWriteErrorKind::write:
            return "Write failed for: " + staged;
        case AtomicWriteErrorKind::close:
            return "Close failed for: " + staged;
        case AtomicWriteErrorKind::flush:
            return "Could not flush the file to disk: " + staged;
        case AtomicWriteErrorKind::replace: {
            std::string message = "Save failed (rename: " + error.rename_error +
                                  "; copy-fallback: " + error.copy_error + "). Recovery copy left at " + staged;
            if (!error.existing_target.empty())
                message += ". The previous save at " + to_utf8(target) + " is untouched.";
            return message;
        }
        default:
            return "Save error: " + error.message;
    }
}

}  // namespace

std::string write_to_file(const NodeGraph& graph, const SaveContext& request, const std::filesystem::path& target,
                          bool flush_to_disk) {
    AtomicWriteOptions options;
    options.create_parent_dirs = true;
    options.copy_fallback = true;
    options.keep_temp_on_failure = true;
    options.durable = flush_to_disk;
    const AtomicWriteResult result = atomic_write_with_writer(
        target,
        [&](std::ostream& stream) {
            nlohmann::json document;
            stream << document_text(write_document_json_for_view(document, graph, request));
        },
        options);
    return result.ok ? std::string() : save_failure_message(*result.error, target);
}

}  // namespace quorlane::graph_io
