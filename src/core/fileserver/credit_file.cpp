/*
 * Loads and saves the ratio-mode credit file. A missing file reads as empty credits with no
 * notice, and a file that cannot be opened or read gives empty credits with a notice. A file that
 * is too big or cannot be parsed gives empty credits, and a copy is kept beside it. Writing
 * creates the folder and replaces the file through writeFileAtomically.
 */
#include "core/fileserver/credit_file.h"

#include <fstream>
#include <iterator>

#include "core/settings/atomic_file.h"

namespace nalvo {

namespace {
// Far more visitors than a file server ever sees; a bigger file is not ours.
constexpr std::uintmax_t kMaxFileSize = 16 * 1024 * 1024;
}  // namespace

CreditFileRead readCreditFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, "Can't Open creditinfo.dat"};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::string bytes;
    // A size error, or a file over the limit, is never read and falls through to the damaged-file
    // path.
    if (!error && size <= kMaxFileSize) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return {{}, "Can't Read from creditinfo.dat"};
    }
    std::optional<CreditList> credits;
    if (!error && size <= kMaxFileSize) credits = CreditList::parse(bytes);
    if (credits) return {std::move(*credits), {}};
    // Any error from the copy is ignored; the notice is returned either way.
    std::filesystem::copy_file(path, path.parent_path() / kDamagedCreditFileName,
                               std::filesystem::copy_options::overwrite_existing, error);
    return {{},
            "creditinfo.dat is damaged: credits start empty (the old file is kept as " +
                std::string(kDamagedCreditFileName) + ")."};
}

Result writeCreditFile(const std::filesystem::path& path, const CreditList& credits) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    return writeFileAtomically(path, credits.text());
}

}  // namespace nalvo
