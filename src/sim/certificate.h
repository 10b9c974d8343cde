#pragma once
// The simulated client's TLS identity: like the real client's, self-signed.
#include <string>

namespace qv::sim {

struct Certificate {
  std::string cert_pem;
  std::string key_pem;
};

// A fresh EC P-256 key and a certificate for 127.0.0.1 signed with it.
// Throws std::runtime_error when OpenSSL fails.
Certificate make_self_signed();

}  // namespace qv::sim
