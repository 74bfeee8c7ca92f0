/*
 * Keeps a local certificate authority and a server certificate signed by it as PEM files in one
 * folder, and regenerates only what is absent, unparseable, mismatched or close to expiry. ensure
 * loads the CA pair first and rebuilds it when the key does not match or fewer than 30 days
 * remain. It then checks the server pair against that CA and rebuilds it when the CA was replaced,
 * the signature or key fails, less than a day remains, or the public host is not named. Each file
 * is written to a temporary and renamed into place, keys with mode 0600 and certificates with
 * 0644.
 */
#include "tools/sample-services/SampleCertificates.h"

#include "tools/sample-services/SampleServer.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace samples {
namespace {

// Lifetimes in days, turned into seconds by newCertificate: 825 days gives a notAfter 71,280,000
// seconds ahead.
constexpr long kCADays = 3650;
constexpr long kServerDays = 825;

// One deleter type for every OpenSSL object kind, picked by overload, so each unique_ptr frees
// with the matching OpenSSL function.
struct Freers {
    void operator()(X509* p) const { X509_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(BIGNUM* p) const { BN_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};
using CertPtr = std::unique_ptr<X509, Freers>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Freers>;
using BioPtr = std::unique_ptr<BIO, Freers>;

// Null when the file cannot be opened or holds no PEM certificate; the error queue is cleared
// because a missing file is an expected case that ensure answers by regenerating.
CertPtr readCertificate(const std::filesystem::path& file) {
    BioPtr bio(BIO_new_file(file.c_str(), "r"));
    CertPtr certificate(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    ERR_clear_error();
    return certificate;
}

KeyPtr readKey(const std::filesystem::path& file) {
    BioPtr bio(BIO_new_file(file.c_str(), "r"));
    KeyPtr key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    ERR_clear_error();
    return key;
}

// Days from now to the end of the certificate's validity (negative once expired).
int daysLeft(X509* certificate) {
    // A null start time makes ASN1_TIME_diff measure from now; -1 on failure lets callers treat an
    // unreadable end date as expiring, since it fails both the 30-day and the 1-day tests.
    int days = 0;
    int seconds = 0;
    if (!ASN1_TIME_diff(&days, &seconds, nullptr, X509_get0_notAfter(certificate)))
        return -1;
    return days;
}

// Writes through a fresh file that replaces the old one only once complete, created with `mode`.
bool writePem(const std::filesystem::path& file, mode_t mode, const std::function<int(BIO*)>& write) {
    // The stale temporary is unlinked first because O_EXCL refuses to open an existing file; the
    // mode is applied when the file is created rather than set afterwards.
    const auto temporary = file.string() + ".tmp";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // BIO_CLOSE hands the descriptor to the BIO; resetting it before the rename flushes and closes
    // the file.
    BioPtr bio(BIO_new_fd(fd, BIO_CLOSE));
    const bool written = bio && write(bio.get()) == 1 && BIO_flush(bio.get()) == 1;
    bio.reset();
    // On any failure the temporary is removed and the file already in place stays as it was.
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

KeyPtr makeKey() {
    // An elliptic-curve key on P-256, or null on failure, which every caller checks.
    return KeyPtr(EVP_EC_gen("P-256"));
}

// Builds the extension from OpenSSL configuration text; the issuer is passed so that
// "keyid:always" can take the issuer's key identifier. -1 appends it after the others.
bool addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Freers> extension(
        X509V3_EXT_conf_nid(nullptr, &context, nid, const_cast<char*>(value)));
    return extension && X509_add_ext(certificate, extension.get(), -1) == 1;
}

// 127 random bits, so the serial is always positive and fits in 16 bytes.
bool setRandomSerial(X509* certificate) {
    std::unique_ptr<BIGNUM, Freers> serial(BN_new());
    return serial && BN_rand(serial.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
           BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate)) != nullptr;
}

// Version value 2 means X.509 v3, which the extensions need. notBefore is set one hour back to
// allow for clock skew. Only the subject is set here; the issuer name and the signature are left
// to the callers.
CertPtr newCertificate(EVP_PKEY* key, const char* commonName, long days) {
    CertPtr certificate(X509_new());
    if (!certificate || X509_set_version(certificate.get(), 2) != 1 || !setRandomSerial(certificate.get()))
        return nullptr;
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), days * 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(
        name, "O", MBSTRING_ASC,
        reinterpret_cast<const unsigned char*>("Vantorra sample services (development only)"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    return certificate;
}

// Self-signed: the issuer name is its own subject and it is signed with its own key. pathlen:0
// lets it sign end-entity certificates only.
CertPtr makeCA(EVP_PKEY* key) {
    CertPtr ca = newCertificate(key, "Vantorra Sample Services Local CA", kCADays);
    if (!ca)
        return nullptr;
    X509* c = ca.get();
    X509_set_issuer_name(c, X509_get_subject_name(c));
    const bool ok = addExtension(c, c, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
                    addExtension(c, c, NID_key_usage, "critical,keyCertSign,cRLSign") &&
                    addExtension(c, c, NID_subject_key_identifier, "hash") &&
                    addExtension(c, c, NID_authority_key_identifier, "keyid:always") &&
                    X509_sign(c, key, EVP_sha256()) > 0;
    return ok ? std::move(ca) : nullptr;
}

// The alternative names (localhost, the public host and both loopback addresses) are what ensure
// later checks with X509_check_host. The temporary string lives to the end of the full expression,
// so its c_str stays valid for the call.
CertPtr makeServerCertificate(EVP_PKEY* key, X509* ca, EVP_PKEY* caKey) {
    CertPtr server = newCertificate(key, "localhost", kServerDays);
    if (!server)
        return nullptr;
    X509* c = server.get();
    X509_set_issuer_name(c, X509_get_subject_name(ca));
    const bool ok =
        addExtension(c, ca, NID_basic_constraints, "critical,CA:FALSE") &&
        addExtension(c, ca, NID_key_usage, "critical,digitalSignature,keyEncipherment") &&
        addExtension(c, ca, NID_ext_key_usage, "serverAuth") &&
        addExtension(c, ca, NID_subject_alt_name,
                     (std::string("DNS:localhost,DNS:") + SampleServer::kPublicHost + ",IP:127.0.0.1,IP:::1")
                         .c_str()) &&
        addExtension(c, ca, NID_subject_key_identifier, "hash") &&
        addExtension(c, ca, NID_authority_key_identifier, "keyid:always") &&
        X509_sign(c, caKey, EVP_sha256()) > 0;
    return ok ? std::move(server) : nullptr;
}

bool writeKey(const std::filesystem::path& file, EVP_PKEY* key) {
    return writePem(file, 0600, [key](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    });
}

bool writeCertificate(const std::filesystem::path& file, X509* certificate) {
    return writePem(file, 0644, [certificate](BIO* bio) { return PEM_write_bio_X509(bio, certificate); });
}

} // namespace

// Fixed file names inside the folder; ensure reads and writes only these four.
SampleCertificates SampleCertificates::inFolder(const std::filesystem::path& folder) {
    return {folder / "ca.pem", folder / "ca.key", folder / "server.pem", folder / "server.key"};
}

std::optional<std::string> SampleCertificates::ensure(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return "cannot create " + folder.string() + ": " + error.message();
    // Restricts the folder to its owner.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    const auto files = inFolder(folder);

    CertPtr ca = readCertificate(files.caCertificate);
    KeyPtr caKey = readKey(files.caKey);
    bool newCA = false;
    // Any missing part, a key that does not match, or fewer than 30 days left replaces both CA
    // files; a CA with 29 days left is renewed.
    if (!ca || !caKey || X509_check_private_key(ca.get(), caKey.get()) != 1 || daysLeft(ca.get()) < 30) {
        caKey = makeKey();
        ca = caKey ? makeCA(caKey.get()) : nullptr;
        if (!ca)
            return std::string("cannot make the CA certificate");
        if (!writeKey(files.caKey, caKey.get()) || !writeCertificate(files.caCertificate, ca.get()))
            return "cannot write the CA into " + folder.string();
        newCA = true;
    }
    // Drops errors left by reads and key checks so that later OpenSSL calls start clean.
    ERR_clear_error();

    CertPtr server = readCertificate(files.serverCertificate);
    KeyPtr serverKey = readKey(files.serverKey);
    // A new CA always forces a new server certificate, because the old one was signed by the
    // replaced key; X509_verify checks the signature against the current CA key.
    const bool serverGood = !newCA && server && serverKey &&
                            X509_check_private_key(server.get(), serverKey.get()) == 1 &&
                            X509_verify(server.get(), caKey.get()) == 1 && daysLeft(server.get()) >= 1 &&
                            // Certificates of before named the loopback addresses only.
                            X509_check_host(server.get(), SampleServer::kPublicHost, 0, 0, nullptr) == 1;
    ERR_clear_error();
    if (serverGood)
        return std::nullopt;
    // A rebuilt server certificate always gets a fresh key.
    serverKey = makeKey();
    server = serverKey ? makeServerCertificate(serverKey.get(), ca.get(), caKey.get()) : nullptr;
    if (!server)
        return std::string("cannot make the server certificate");
    if (!writeKey(files.serverKey, serverKey.get()) ||
        !writeCertificate(files.serverCertificate, server.get()))
        return "cannot write the server certificate into " + folder.string();
    return std::nullopt;
}

} // namespace samples
