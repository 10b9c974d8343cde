#pragma once
#include <chrono>

namespace qv::platform {

// True when something accepts a TCP connection on 127.0.0.1:port within
// `timeout`. Sends nothing; the connection is closed at once.
bool tcp_connects(long port, std::chrono::milliseconds timeout);

}  // namespace qv::platform
