#pragma once
// The stand-in's certificates: a throwaway certificate authority made at
// every start and a server certificate it signs for the loopback names. The
// keys live in memory only; the authority's certificate (no key) is what a
// client is told to trust.

#include <openssl/types.h>

#include <memory>
#include <string>
#include <vector>

namespace standin {

struct KeyFree {
  void operator()(EVP_PKEY* key) const;
};
struct CertificateFree {
  void operator()(X509* cert) const;
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertificatePtr = std::unique_ptr<X509, CertificateFree>;

struct ServerTls {
  KeyPtr authorityKey;
  CertificatePtr authority;
  KeyPtr serverKey;
  CertificatePtr server;
};

// names: what the server certificate vouches for; a dotted IPv4 address
// becomes an IP name, anything else a DNS name. Raises std::runtime_error
// when OpenSSL fails.
ServerTls MakeServerTls(const std::vector<std::string>& names);

// The certificate in PEM.
std::string PemOf(X509* cert);

}  // namespace standin
