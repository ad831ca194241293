// TLS verification stays on: a server whose certificate nobody vouches for
// (self-signed, made here) is refused before any request reaches it.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/WebRequest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes a self-signed certificate for 127.0.0.1 and its key into `dir`.
void MakeSelfSigned(const fs::path& dir) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
  ASSERT_TRUE(key);
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                             0);
  X509_set_issuer_name(cert.get(), name);
  ASSERT_GT(X509_sign(cert.get(), key.get(), EVP_sha256()), 0);

  FILE* certFile = std::fopen((dir / "cert.pem").c_str(), "wb");
  ASSERT_NE(certFile, nullptr);
  PEM_write_X509(certFile, cert.get());
  std::fclose(certFile);
  FILE* keyFile = std::fopen((dir / "key.pem").c_str(), "wb");
  ASSERT_NE(keyFile, nullptr);
  PEM_write_PrivateKey(keyFile, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(keyFile);
}

class TlsVerificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skybase_tls_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    MakeSelfSigned(dir_);
    server_ = std::make_unique<httplib::SSLServer>((dir_ / "cert.pem").c_str(), (dir_ / "key.pem").c_str());
    ASSERT_TRUE(server_->is_valid());
    server_->set_keep_alive_max_count(1);
    server_->Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
      ++served_;
      res.set_content("hello", "text/plain");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }

  void TearDown() override {
    if (thread_.joinable()) {
      server_->stop();
      thread_.join();
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path dir_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> served_{0};
};

TEST_F(TlsVerificationTest, UntrustedCertificateIsRefused) {
  auto request = WebRequest::Get(sys::String::FromUtf8("https://127.0.0.1:" + std::to_string(port_) + "/hello"));
  request->WaitUntilDone();
  EXPECT_FALSE(request->GetError().IsNull());
  EXPECT_EQ(request->GetResponseCode(), 0);
  EXPECT_TRUE(request->GetResponseBytes().IsNull());
  EXPECT_EQ(served_.load(), 0);
}

// The trusted-authority setting: the server's own certificate named as the
// authority admits it; another certificate, or a file that is not there,
// admits nothing. The file is read anew for each connection, so replacing it
// under the same name counts at once. The setting goes back to the system's
// store at the end.
TEST_F(TlsVerificationTest, TrustedCaFileDecidesWhoIsTrusted) {
  const WebRequestSettings saved = WebRequest::GetSettings();
  struct Restore {
    WebRequestSettings settings;
    ~Restore() { WebRequest::SetSettings(settings); }
  } restore{saved};
  const fs::path other = dir_ / "other";
  fs::create_directories(other);
  MakeSelfSigned(other);
  const fs::path trusted = dir_ / "trusted.pem";
  WebRequestSettings settings = saved;
  settings.trustedCaFile = sys::String::FromUtf8(trusted.string());
  WebRequest::SetSettings(settings);

  const sys::String url = sys::String::FromUtf8("https://127.0.0.1:" + std::to_string(port_) + "/hello");
  struct Case {
    const char* what;
    fs::path copyFrom;  // empty: no file
    bool admitted;
  };
  const Case cases[] = {
      {"another certificate", other / "cert.pem", false},
      {"the server's certificate", dir_ / "cert.pem", true},
      {"no file", fs::path(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(trusted);
    if (!c.copyFrom.empty()) fs::copy_file(c.copyFrom, trusted);
    const int servedBefore = served_.load();
    auto request = WebRequest::Get(url);
    request->WaitUntilDone();
    EXPECT_EQ(request->GetError().IsNull(), c.admitted);
    EXPECT_EQ(request->GetResponseCode(), c.admitted ? 200 : 0);
    EXPECT_EQ(served_.load() - servedBefore, c.admitted ? 1 : 0);
  }
}

}  // namespace
}  // namespace engine
