#pragma once

#include <string>

namespace nalvo {

class Tinquiryitem;

// The subsystems that are not part of the client yet. Each holds the place of its subsystem in
// the composition root, with the calls the rest of the client makes of it, and does nothing:
// the client behaves as if the subsystem were switched off. Each is replaced by the real one
// as it arrives.

/// The file server: always off.
class NullFileServer {
  public:
    bool isOn() const { return false; }
    void startIfOn() {}
    void stop() {}
};

/// The ignore list and flood protection: nobody is ignored or flooding, and an ignore asked
/// for by a request is not kept.
class NullIgnoreList {
  public:
    bool isignored(const std::string& /*nickLower*/, const std::string& /*userHost*/) const {
        return false;
    }
    bool floodcheck(const std::string& /*target*/, const std::string& /*nick*/,
                    const std::string& /*userHost*/) {
        return false;
    }
    void ignoreadd(const std::string& /*nick*/, const std::string& /*address*/, int /*minutes*/) {}
};

/// The notify list's rows (the query itself is sent from the stored list): nothing to show
/// or clear, and no row answers a "radar" request.
class NullNotifyList {
  public:
    void clearStatus() {}
    void isonReply(const std::string& /*names*/) {}
    bool fillRow(const Tinquiryitem& /*request*/) { return false; }
};

}  // namespace nalvo
