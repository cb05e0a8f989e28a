/*
 * Makes a throwaway certificate authority and a server certificate signed by it, and writes the
 * PEM files that a TLS server and its clients need. NewKey and NewCert make the parts,
 * AddExtension needs the certificate's key and names in place, and signing comes last because the
 * signature covers everything before it. A failed step reported to Check throws a runtime_error.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "devserver/StandInServices.h"

namespace Tessarine::DevServer {

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("making the test certificates failed at ") + what);
}

KeyPtr NewKey() {
  KeyPtr key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  Check(key != nullptr, "the key");
  return key;
}

// The context names both certificates because some values are computed from them: "hash" is taken
// from the subject's public key, so NewCert must have set it.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  Check(ext != nullptr, "an extension");
  // The certificate takes its own copy, so the extension is still ours to free.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

CertPtr NewCert(EVP_PKEY* key, const std::string& commonName, X509* issuer, long serial) {
  CertPtr cert(X509_new(), X509_free);
  Check(cert != nullptr, "the certificate");
  // The field counts from zero, so 2 means version 3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Valid from an hour ago, so a client whose clock runs slightly behind still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 825);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  // Without an issuer the certificate names itself, as a root does.
  X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
  return cert;
}

void WritePem(const std::filesystem::path& file, const std::function<int(FILE*)>& write) {
  FILE* f = std::fopen(file.c_str(), "wb");
  Check(f != nullptr, "opening a file");
  const int ok = write(f);
  // Closed before the check, so a failed write doesn't leave the file open when Check throws.
  std::fclose(f);
  Check(ok == 1, "writing a file");
}

}  // namespace

// The authority's private key isn't written out and ends with this call. A new call therefore
// makes a new authority, and clients need the new ca.pem.
Certificates MakeCertificates(const std::filesystem::path& folder, const std::string& hostName) {
  std::filesystem::create_directories(folder);
  KeyPtr caKey = NewKey();
  CertPtr ca = NewCert(caKey.get(), "Tessarine stand-in CA", nullptr, 1);
  AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
  Check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "signing the CA");

  KeyPtr key = NewKey();
  CertPtr cert = NewCert(key.get(), hostName, ca.get(), 2);
  AddExtension(cert.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(cert.get(), ca.get(), NID_ext_key_usage, "serverAuth");
  const bool isAddress = hostName.find_first_not_of("0123456789.") == std::string::npos;
  AddExtension(cert.get(), ca.get(), NID_subject_alt_name, (isAddress ? "IP:" : "DNS:") + hostName);
  Check(X509_sign(cert.get(), caKey.get(), EVP_sha256()) > 0, "signing the certificate");

  Certificates out{folder / "ca.pem", folder / "server.pem", folder / "server.key"};
  WritePem(out.caFile, [&](FILE* f) { return PEM_write_X509(f, ca.get()); });
  WritePem(out.certFile, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
  WritePem(out.keyFile, [&](FILE* f) { return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
  std::filesystem::permissions(out.keyFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return out;
}

}  // namespace Tessarine::DevServer
