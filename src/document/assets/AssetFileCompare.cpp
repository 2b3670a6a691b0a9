#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <system_error>

#include "document/assets/DocumentAssetPlan.h"

namespace quorlane::document_asset {

namespace fs = std::filesystem;

bool files_identical(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::equivalent(a, b, error) && !error) return true;
    const std::uintmax_t size_a = fs::file_size(a, error);
    if (error) return false;
    const std::uintmax_t size_b = fs::file_size(b, error);
    if (error || size_a != size_b) return false;
    std::ifstream in_a(a, std::ios::binary);
    std::ifstream in_b(b, std::ios::binary);
    if (!in_a || !in_b) return false;
    std::array<char, 8192> block_a;
    std::array<char, 8192> block_b;
    while (true) {
        in_a.read(block_a.data(), block_a.size());
        in_b.read(block_b.data(), block_b.size());
        const std::streamsize got_a = in_a.gcount();
        if (got_a != in_b.gcount()) return false;
        if (!std::equal(block_a.begin(), block_a.begin() + got_a, block_b.begin())) return false;
        if (got_a < static_cast<std::streamsize>(block_a.size())) return in_a.eof() && in_b.eof();
    }
}

std::string unique_file_name(const std::string& proposed, std::string_view stem, std::string_view extension,
                             const fs::path& source, const FileNameLookup& lookup) {
    std::string name = proposed;
    for (std::uint64_t counter = 1;;) {
        const std::optional<fs::path> holder = lookup(name);
        if (!holder || files_identical(*holder, source)) return name;
        ++counter;
        name = std::string(stem) + "_" + std::to_string(counter) + std::string(extension);
    }
}

}  // namespace quorlane::document_asset
