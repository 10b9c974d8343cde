#pragma once
#include <chrono>

namespace qv::platform {

// True when something accepts a TCP connection on 127.0.0.1:port within
// `timeout`. Sends nothing; the connection is closed at once.
bool tcp_connects(long port, std::chrono::milliseconds timeout);

// Whether a listening socket should set SO_REUSEADDR: on POSIX it lets a
// restarted service bind while old connections sit in TIME_WAIT; on Windows the
// same option would let a second server take a port already in use.
bool listen_reuses_address();

}  // namespace qv::platform
