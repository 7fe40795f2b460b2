#pragma once

#include <filesystem>
#include <string>

#include "core/common/result.h"
#include "core/fileserver/credit_list.h"

namespace nalvo {

/// What reading the credit file gave: the credits, and a notice for the status line when the
/// file could not be used (a missing file is a first run and says nothing).
struct CreditFileRead {
    CreditList credits;
    std::string notice;
};

/// The credit file's name in the program folder's "fileserver" folder.
inline constexpr const char* kCreditFileName = "creditinfo.dat";
/// A damaged credit file is kept under this name beside it before it is replaced.
inline constexpr const char* kDamagedCreditFileName = "creditinfo.dat.damaged";

/// Reads the credit file. A damaged file counts as no credits at all (never as credit nobody
/// earned) and is kept beside it as kDamagedCreditFileName for the user to look at.
CreditFileRead readCreditFile(const std::filesystem::path& path);
/// Replaces the credit file whole, so that a crash leaves the old file or the new one.
Result writeCreditFile(const std::filesystem::path& path, const CreditList& credits);

}  // namespace nalvo
