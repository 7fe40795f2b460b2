// The credit file as read from disk: either every line is a nick and a credit, and written
// out again it reads back the same, or the file counts as no credits at all.
#include <string>
#include <string_view>

#include "core/fileserver/credit_list.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzCreditFile(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string_view text = input.rest();
    const std::optional<CreditList> read = CreditList::parse(text);
    if (!read) return;
    const std::string written = read->text();
    require(written.size() <= text.size() + read->entries().size(),
            "a credit file grows by no more than its line ends", text);
    const std::optional<CreditList> again = CreditList::parse(written);
    require(again && again->entries() == read->entries(), "written credits read back", written);
    for (const CreditList::Entry& entry : read->entries()) {
        require(read->find(entry.nick).has_value(), "each nick has its credit", entry.nick);
        require(creditAfterUpload(entry.credit, 5, 1000) >= entry.credit,
                "an upload never lowers a credit", entry.nick);
    }
}

}  // namespace nalvo::fuzz
