/*
 * Builds a two-step certificate chain with OpenSSL: a self-signed authority, then a server
 * certificate signed with the authority's key. MakeServerTls drives the work: NewCertificate fills
 * in what both have in common, then issuer and extensions are added, and signing comes last
 * because the signature covers them. A step that fails its Check ends in an exception, and the
 * smart pointers free what was already made.
 */
#include "tools/standin/Tls.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <stdexcept>

#include "tools/standin/Random.h"

namespace standin {

void KeyFree::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
void CertificateFree::operator()(X509* cert) const { X509_free(cert); }

namespace {

// Long enough for any one run of the stand-in; a new one is made each start.
constexpr long kValidSeconds = 30L * 24 * 3600;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("TLS setup failed: ") + what);
}

KeyPtr NewKey() {
  KeyPtr key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key");
  return key;
}

bool IsIpv4(const std::string& name) {
  int dots = 0;
  int digits = 0;
  for (char c : name) {
    if (c == '.') {
      if (digits == 0) return false;
      ++dots;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      if (++digits > 3) return false;
    } else {
      return false;
    }
  }
  return dots == 3 && digits > 0;
}

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context is where "hash" finds the subject's key and "keyid" the issuer's key identifier.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  Check(ext != nullptr, "extension");
  const int added = X509_add_ext(cert, ext, -1);
  // X509_add_ext stores a copy, so this one is freed, and before the Check so that a throw does
  // not leak it.
  X509_EXTENSION_free(ext);
  Check(added == 1, "extension");
}

CertificatePtr NewCertificate(EVP_PKEY* key, const char* commonName) {
  CertificatePtr cert(X509_new());
  Check(cert != nullptr, "certificate");
  // Versions count from zero: 2 means X.509 v3, which extensions require.
  Check(X509_set_version(cert.get(), 2) == 1, "version");
  uint8_t serial[16];
  RandomBytes(serial);
  serial[0] &= 0x7F;  // a positive serial
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  Check(bn != nullptr, "serial");
  const bool serialSet = BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get())) != nullptr;
  BN_free(bn);
  Check(serialSet, "serial");
  // Starting an hour back lets a client whose clock runs a little slow accept the certificate.
  Check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) != nullptr, "validity");
  Check(X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidSeconds) != nullptr, "validity");
  Check(X509_set_pubkey(cert.get(), key) == 1, "public key");
  X509_NAME* name = X509_get_subject_name(cert.get());
  Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName), -1,
                                   -1, 0) == 1,
        "name");
  return cert;
}

}  // namespace

ServerTls MakeServerTls(const std::vector<std::string>& names) {
  Check(!names.empty(), "no server name");
  ServerTls tls;
  tls.authorityKey = NewKey();
  tls.authority = NewCertificate(tls.authorityKey.get(), "skybase service stand-in CA");
  X509* ca = tls.authority.get();
  Check(X509_set_issuer_name(ca, X509_get_subject_name(ca)) == 1, "issuer");
  // pathlen:0 lets the authority sign end certificates but no further authority.
  AddExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
  AddExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
  // The server's authority key identifier is taken from this one, so it must be in place before
  // the server's extensions are added.
  AddExtension(ca, ca, NID_subject_key_identifier, "hash");
  Check(X509_sign(ca, tls.authorityKey.get(), EVP_sha256()) > 0, "signing the authority");

  tls.serverKey = NewKey();
  tls.server = NewCertificate(tls.serverKey.get(), names.front().c_str());
  X509* server = tls.server.get();
  Check(X509_set_issuer_name(server, X509_get_subject_name(ca)) == 1, "issuer");
  std::string alt;
  for (const std::string& n : names) {
    Check(!n.empty() && n.find_first_of(",:\n") == std::string::npos, "server name");
    alt += (alt.empty() ? "" : ",") + std::string(IsIpv4(n) ? "IP:" : "DNS:") + n;
  }
  AddExtension(server, ca, NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(server, ca, NID_key_usage, "critical,digitalSignature");
  AddExtension(server, ca, NID_ext_key_usage, "serverAuth");
  AddExtension(server, ca, NID_subject_alt_name, alt);
  AddExtension(server, ca, NID_authority_key_identifier, "keyid:always");
  Check(X509_sign(server, tls.authorityKey.get(), EVP_sha256()) > 0, "signing the server certificate");
  return tls;
}

std::string PemOf(X509* cert) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
  Check(bio != nullptr && PEM_write_bio_X509(bio.get(), cert) == 1, "PEM");
  char* data = nullptr;
  // data points into the BIO's own memory, which is freed on return, hence the copy into a string.
  const long length = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(length));
}

}  // namespace standin
