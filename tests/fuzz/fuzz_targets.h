#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace nalvo::fuzz {

/// One fuzz target's entry: runs one input and aborts when a rule breaks.
using FuzzEntry = void (*)(const std::uint8_t* data, std::size_t size);

void fuzzServerLine(const std::uint8_t* data, std::size_t size);
void fuzzReceiveBuffer(const std::uint8_t* data, std::size_t size);
void fuzzLineFraming(const std::uint8_t* data, std::size_t size);
void fuzzCtcp(const std::uint8_t* data, std::size_t size);
void fuzzMode(const std::uint8_t* data, std::size_t size);
void fuzzMircCodes(const std::uint8_t* data, std::size_t size);
void fuzzChatText(const std::uint8_t* data, std::size_t size);
void fuzzIniFile(const std::uint8_t* data, std::size_t size);
void fuzzThemeFile(const std::uint8_t* data, std::size_t size);
void fuzzSettingsStore(const std::uint8_t* data, std::size_t size);
void fuzzServerTree(const std::uint8_t* data, std::size_t size);
void fuzzAliasExpansion(const std::uint8_t* data, std::size_t size);
void fuzzUserName(const std::uint8_t* data, std::size_t size);
void fuzzIrcUrl(const std::uint8_t* data, std::size_t size);
void fuzzCommandLine(const std::uint8_t* data, std::size_t size);
void fuzzUtf8(const std::uint8_t* data, std::size_t size);
void fuzzPortSelection(const std::uint8_t* data, std::size_t size);
void fuzzIdentQuery(const std::uint8_t* data, std::size_t size);
void fuzzServerBytes(const std::uint8_t* data, std::size_t size);
void fuzzClient(const std::uint8_t* data, std::size_t size);
void fuzzDcc(const std::uint8_t* data, std::size_t size);
void fuzzScriptFiles(const std::uint8_t* data, std::size_t size);
void fuzzNotifyList(const std::uint8_t* data, std::size_t size);
void fuzzIgnoreList(const std::uint8_t* data, std::size_t size);
void fuzzVisitorCommand(const std::uint8_t* data, std::size_t size);
void fuzzCreditFile(const std::uint8_t* data, std::size_t size);
void fuzzChannelArchive(const std::uint8_t* data, std::size_t size);
void fuzzHexchatImport(const std::uint8_t* data, std::size_t size);
void fuzzIrssiImport(const std::uint8_t* data, std::size_t size);
void fuzzWeechatImport(const std::uint8_t* data, std::size_t size);
void fuzzMircImport(const std::uint8_t* data, std::size_t size);
void fuzzMenuMod(const std::uint8_t* data, std::size_t size);
void fuzzMessageTags(const std::uint8_t* data, std::size_t size);
void fuzzCapSession(const std::uint8_t* data, std::size_t size);
void fuzzSaslPayload(const std::uint8_t* data, std::size_t size);
void fuzzRejoinList(const std::uint8_t* data, std::size_t size);
void fuzzIsupport(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
    std::string_view name;  ///< its folder below corpus/ and regressions/, its program's stem
    FuzzEntry entry;
};

/// Every target.
std::span<const FuzzTarget> fuzzTargets();
/// The target of that name, or none.
FuzzEntry findFuzzTarget(std::string_view name);

}  // namespace nalvo::fuzz
