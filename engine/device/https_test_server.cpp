// The certificate is made with OpenSSL at run time so no key material is ever kept in the tree.
#include "engine/device/https_test_server.h"

#include "engine/core/errors.h"

#include <atomic>
#include <cstdio>
#include <httplib.h>
#include <mutex>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <memory>
#include <random>
#include <thread>

namespace engine
{
namespace
{
// Two raw OpenSSL pointers without a destructor, so a copy shares them. The Impl that holds the
// pair frees both.
struct KeyAndCertificate
{
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
};

// Builds a P-256 key and a certificate whose subject and issuer are the same name, signed with
// that same key. Every field and extension has to be in place before X509_sign, because the
// signature covers them all.
KeyAndCertificate MakeSelfSigned()
{
    KeyAndCertificate made;
    made.key = EVP_EC_gen("P-256");
    if (made.key == nullptr)
    {
        throw InvalidOperationError("HttpsTestServer: no key");
    }
    X509* cert = X509_new();
    // The version field counts from zero: 2 means X.509 v3, the version that carries extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // The start lies 60 seconds in the past, so a clock slightly behind still accepts it; the end
    // is 60 * 60 * 24 = 86400 seconds ahead, one day.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 60L * 60L * 24L);
    X509_set_pubkey(cert, made.key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // A client that connects to an IP address looks for it among the IP entries of this extension.
    // CA:TRUE below lets a client load the same certificate as its own trusted root.
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    X509_EXTENSION* constraints = X509V3_EXT_conf_nid(nullptr, &context, NID_basic_constraints, "critical,CA:TRUE");
    if (san == nullptr || constraints == nullptr)
    {
        throw InvalidOperationError("HttpsTestServer: no certificate extension");
    }
    // X509_add_ext stores a copy, so the originals are still owned here and are freed right after.
    X509_add_ext(cert, san, -1);
    X509_add_ext(cert, constraints, -1);
    X509_EXTENSION_free(san);
    X509_EXTENSION_free(constraints);
    if (X509_sign(cert, made.key, EVP_sha256()) == 0)
    {
        throw InvalidOperationError("HttpsTestServer: certificate not signed");
    }
    made.certificate = cert;
    return made;
}

// Writes the certificate alone, never the key. The random number in the name keeps servers that
// run at the same time from sharing a file.
std::filesystem::path WriteCertificate(X509* certificate)
{
    std::random_device seed;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("orebit-test-cert-" + std::to_string(seed()) + ".pem");
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
    {
        throw InvalidOperationError("HttpsTestServer: certificate file not written");
    }
    const int written = PEM_write_X509(file, certificate);
    std::fclose(file);
    if (written == 0)
    {
        throw InvalidOperationError("HttpsTestServer: certificate file not written");
    }
    return path;
}
} // namespace

// State shared by the test's thread and the threads that answer requests: the counter and the stop
// flag are atomic, while `mutex` guards `lastPath` and `reply`.
struct HttpsTestServer::Impl
{
    KeyAndCertificate credentials;
    std::filesystem::path certificatePath;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    std::atomic<int> requests{0};
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::string lastPath;
    Reply reply;

    // Also runs when the HttpsTestServer constructor throws half-way: the free functions accept
    // null, and the error_code overload of remove does not throw for a path that is still empty.
    ~Impl()
    {
        server.reset();
        X509_free(credentials.certificate);
        EVP_PKEY_free(credentials.key);
        std::error_code ignored;
        std::filesystem::remove(certificatePath, ignored);
    }
};

// Returns only when the server is running, so a request may follow at once. The handler is
// registered before listening starts, which means no request can arrive without one.
HttpsTestServer::HttpsTestServer(Handler handler) : _impl(std::make_unique<Impl>())
{
    _impl->credentials = MakeSelfSigned();
    _impl->certificatePath = WriteCertificate(_impl->credentials.certificate);
    _impl->server = std::make_unique<httplib::SSLServer>(_impl->credentials.certificate, _impl->credentials.key);
    if (!_impl->server->is_valid())
    {
        throw InvalidOperationError("HttpsTestServer: TLS set-up failed");
    }
    Impl* impl = _impl.get();
    _impl->server->Get(
        ".*",
        [impl, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response)
        {
            // Count and path are recorded before the handler and the delay, so a test can see a
            // request whose answer is still held back.
            ++impl->requests;
            {
                std::lock_guard lock(impl->mutex);
                impl->lastPath = request.path;
            }
            // Called with the lock released: the default constructor's handler locks the same
            // non-recursive mutex and would deadlock otherwise.
            Reply reply = handler(request.path);
            if (reply.delay.count() > 0)
            {
                std::this_thread::sleep_for(reply.delay);
            }
            response.status = reply.status;
            if (!reply.streamed)
            {
                response.set_content(reply.body, "text/plain");
                return;
            }
            // The provider is called once per chunk, so the count must outlive each call; the
            // shared pointer also keeps it common to copies of the lambda.
            auto sent = std::make_shared<std::size_t>(0);
            response.set_chunked_content_provider(
                "text/plain",
                [impl, reply, sent](std::size_t, httplib::DataSink& sink)
                {
                    // With `repeat` 3, three calls send the body and raise the count to 3; the
                    // fourth finds 3 >= 3 and ends the stream. Zero skips this test.
                    if (reply.repeat != 0 && *sent >= reply.repeat)
                    {
                        sink.done();
                        return true;
                    }
                    // Short sleeps, so a stopping server never waits a whole pause.
                    for (auto waited = std::chrono::milliseconds(0); waited < reply.pause;
                         waited += std::chrono::milliseconds(5))
                    {
                        if (impl->stopping)
                        {
                            return false;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    }
                    ++*sent;
                    return !impl->stopping && sink.write(reply.body.data(), reply.body.size());
                });
        });
    // Binding happens before the thread starts, so the port is already known here and a failure
    // can be thrown to the caller.
    _impl->port = _impl->server->bind_to_any_port("127.0.0.1");
    if (_impl->port <= 0)
    {
        throw InvalidOperationError("HttpsTestServer: no free port");
    }
    _impl->thread = std::thread([impl] { impl->server->listen_after_bind(); });
    while (!_impl->server->is_running())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The handler copies the canned reply under the lock at each request, so SetReply affects later
// requests and not one already being answered.
HttpsTestServer::HttpsTestServer()
    : HttpsTestServer(
          [this](const std::string&)
          {
              std::lock_guard lock(_impl->mutex);
              return _impl->reply;
          })
{
}

HttpsTestServer::~HttpsTestServer()
{
    // Set before stop() so that a streaming reply gives up at its next 5 ms step. The single sleep
    // for `delay` is not cut short.
    _impl->stopping = true;
    _impl->server->stop();
    if (_impl->thread.joinable())
    {
        _impl->thread.join();
    }
}

int HttpsTestServer::Port() const { return _impl->port; }

std::string HttpsTestServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(_impl->port); }

const std::filesystem::path& HttpsTestServer::CertificatePath() const { return _impl->certificatePath; }

int HttpsTestServer::RequestCount() const { return _impl->requests.load(); }

std::string HttpsTestServer::LastPath() const
{
    std::lock_guard lock(_impl->mutex);
    return _impl->lastPath;
}

void HttpsTestServer::SetReply(Reply reply)
{
    std::lock_guard lock(_impl->mutex);
    _impl->reply = std::move(reply);
}
} // namespace engine
