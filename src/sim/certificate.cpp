/*
 * Makes a self-signed TLS identity in memory and hands it back as two PEM texts. One function
 * creates the key, fills in the certificate, signs it and prints both through memory BIOs. A
 * failed OpenSSL step throws through one helper, and the smart pointers free what was made until
 * then.
 */
#include "sim/certificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>

namespace qv::sim {
namespace {

template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;

// BIO_free returns an int, so it cannot itself be the void function that Deleter takes.
void bio_free(BIO* b) { BIO_free(b); }
using Bio = std::unique_ptr<BIO, Deleter<BIO, bio_free>>;

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("certificate: ") + what + " failed");
}

// The BIO owns the bytes and puts no null after them, so they are copied by length.
std::string bio_text(BIO* bio) {
  char* data = nullptr;
  long n = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(n));
}

}  // namespace

Certificate make_self_signed() {
  // An EC key takes a millisecond where RSA would take much longer at every start.
  Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
  check(key != nullptr, "key generation");

  Cert cert(X509_new());
  check(cert != nullptr, "X509_new");
  // Version numbers count from zero here: 2 means X.509 v3.
  check(X509_set_version(cert.get(), 2) == 1, "set version");
  long serial = 0;
  check(RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial) == 1, "serial");
  // The mask keeps 31 bits, so the serial is not negative whatever the size of long.
  check(ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial & 0x7fffffff) == 1, "serial");
  check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) != nullptr, "not before");
  check(X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 3600) != nullptr, "not after");
  check(X509_set_pubkey(cert.get(), key.get()) == 1, "set key");
  X509_NAME* name = X509_get_subject_name(cert.get());
  auto add = [name](const char* field, const char* value) {
    check(X509_NAME_add_entry_by_txt(name, field, MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(value), -1, -1, 0) == 1,
          "subject");
  };
  add("O", "Riot Games");
  add("CN", "127.0.0.1");
  // An issuer equal to the subject makes it self-issued; the name is copied, so both entries must
  // be in place by now.
  check(X509_set_issuer_name(cert.get(), name) == 1, "issuer");
  // Signing comes last because the signature covers the fields set above; success returns its
  // length, not 1.
  check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signing");

  Bio cert_bio(BIO_new(BIO_s_mem()));
  Bio key_bio(BIO_new(BIO_s_mem()));
  check(cert_bio && key_bio, "BIO_new");
  check(PEM_write_bio_X509(cert_bio.get(), cert.get()) == 1, "writing the certificate");
  check(PEM_write_bio_PrivateKey(key_bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) ==
            1,
        "writing the key");
  return {bio_text(cert_bio.get()), bio_text(key_bio.get())};
}

}  // namespace qv::sim
