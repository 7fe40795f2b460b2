#pragma once

namespace nalvo::test {

/// The send queue's interval in the tests against real servers: lines leave twenty times as
/// fast as at the default pace of two seconds. What the pace itself does is shown on the fake
/// clock; these tests show what reaches a server, without waiting two seconds a line.
inline constexpr int kLiveQueueIntervalMs = 100;

}  // namespace nalvo::test
