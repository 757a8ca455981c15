#include "platform/core/http.h"

#include <fmt/core.h>

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

#include "platform/core/files.h"

namespace vt::http {
namespace {

QNetworkAccessManager& manager() {
    static QNetworkAccessManager* shared = new QNetworkAccessManager;  // lives as long as the event loop
    return *shared;
}

QUrl toQUrl(const std::string& url) { return QUrl(QString::fromStdString(url), QUrl::StrictMode); }

bool defaultRedirectRule(const Url& from, const Url& to) { return !(from.scheme == "https" && to.scheme != "https"); }

}  // namespace

std::function<bool(const Url&, const Url&)> onlyHttpsWithin(std::string domain) {
    return [domain = std::move(domain)](const Url&, const Url& to) {
        return to.scheme == "https" && to.isOnDomain(domain);
    };
}

/// The Qt side of one request, alive while the reply is.
struct Request::Transfer {
    Request& owner;
    Options options;
    std::string url;
    QNetworkReply* reply = nullptr;
    std::unique_ptr<QFile> file;
    QTimer timer;
    std::string failure;  ///< ours, which Qt's own error would hide
    QUrl current;         ///< where the last redirect led

    Transfer(Request& owner, Options options, std::string url)
        : owner(owner), options(std::move(options)), url(std::move(url)) {}

    ~Transfer() {
        if (reply) {
            QObject::disconnect(reply, nullptr, nullptr, nullptr);
            reply->abort();
            reply->deleteLater();
        }
        discardFile();
    }

    void discardFile() {
        if (!file) return;
        file->close();
        file->remove();
        file.reset();
    }

    /// Builds the request, or says why it cannot be made.
    std::string prepare(QNetworkRequest& request) {
        const QUrl address = toQUrl(url);
        if (!address.isValid() || address.isRelative()) return "the address is not an absolute URL";
        request.setUrl(address);
        current = address;
        for (const auto& [name, value] : options.headers)
            request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        request.setMaximumRedirectsAllowed(options.maxRedirects);
        return {};
    }

    std::string configureTls(QNetworkRequest& request) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!options.extraCaFile.empty()) {
            const auto extra = QSslCertificate::fromPath(QString::fromStdString(options.extraCaFile), QSsl::Pem);
            if (extra.isEmpty()) return "the CA file " + options.extraCaFile + " holds no certificate";
            tls.addCaCertificates(extra);
        }
        request.setSslConfiguration(tls);
        return {};
    }

    std::string openFile() {
        if (options.downloadPath.empty()) return {};
        file = std::make_unique<QFile>(QFile::decodeName(files::nativePath(options.downloadPath).c_str()));
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.reset();
            return options.downloadPath + ": " + "cannot be written";
        }
        return {};
    }

    void watch() {
        QObject::connect(reply, &QNetworkReply::redirected, [this](const QUrl& target) { onRedirect(target); });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, [this] {
            const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            if (declared > options.maxBodyBytes) tooLarge();
        });
        QObject::connect(reply, &QNetworkReply::readyRead, [this] { take(); });
        QObject::connect(reply, &QNetworkReply::finished, [this] { done(); });
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] { stop("the request timed out"); });
        timer.start(std::chrono::milliseconds(static_cast<int64_t>(options.timeoutSeconds * 1000)));
    }

    void onRedirect(const QUrl& target) {
        const QUrl next = current.resolved(target);
        const auto from = Url::parse(current.toString().toStdString());
        const auto to = Url::parse(next.toString().toStdString());
        const auto& allow = options.allowRedirect ? options.allowRedirect : defaultRedirectRule;
        if (from && to && allow(*from, *to)) {
            current = next;
            emit reply->redirectAllowed();
        } else {
            stop("a redirect to " + redactedUrl(target.toString().toStdString()) + " was refused");
        }
    }

    void take() {
        const QByteArray chunk = reply->readAll();
        owner.m_received += chunk.size();
        if (owner.m_received > options.maxBodyBytes) return tooLarge();
        if (file) {
            if (file->write(chunk) != chunk.size()) stop(options.downloadPath + ": the disk refused the data");
        } else {
            owner.m_body.insert(owner.m_body.end(), chunk.begin(), chunk.end());
        }
    }

    void tooLarge() { stop(fmt::format("the reply is larger than {} bytes", options.maxBodyBytes)); }

    void stop(std::string why) {
        if (!failure.empty()) return;
        failure = std::move(why);
        reply->abort();  // finished() follows at once
    }

    void done() {
        timer.stop();
        if (failure.empty() && reply->error() == QNetworkReply::NoError) take();
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        std::string error = failure;
        if (error.empty() && reply->error() != QNetworkReply::NoError) {
            const std::string reason =
                reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
            error = code ? fmt::format("HTTP {} {}", code, reason) : redact(reply->errorString().toStdString());
        }
        if (error.empty() && code != 0 && (code < 200 || code > 299)) error = fmt::format("HTTP {}", code);
        if (file) {
            if (error.empty() && !file->flush()) error = options.downloadPath + ": cannot be written";
            if (error.empty()) {
                file->close();
                file.reset();  // the download is the caller's now, and outlives the request
            } else {
                discardFile();
            }
        }
        reply->deleteLater();
        reply = nullptr;
        owner.finish(code, std::move(error));
    }

    /// Qt's messages quote the address, which may carry a secret in its query.
    std::string redact(std::string message) const {
        for (const std::string& form : {url, toQUrl(url).toString().toStdString()}) {
            for (size_t at; !form.empty() && (at = message.find(form)) != message.npos;)
                message.replace(at, form.size(), redactedUrl(url));
        }
        return message;
    }
};

namespace {

/// Form field names and file names go into a header line; quotes and line breaks would end it early.
std::string headerSafe(std::string text) {
    std::erase_if(text, [](char c) { return c == '"' || c == '\r' || c == '\n'; });
    return text;
}

}  // namespace

RequestPtr Request::begin(const std::string& url, Options options,
                          const std::function<QNetworkReply*(QNetworkRequest&)>& send) {
    RequestPtr request(new Request);
    request->m_transfer = std::make_unique<Transfer>(*request, std::move(options), url);
    Transfer& transfer = *request->m_transfer;
    QNetworkRequest qt;
    for (const std::string& problem : {transfer.prepare(qt), transfer.configureTls(qt), transfer.openFile()}) {
        if (!problem.empty()) {
            request->finish(0, problem);
            return request;
        }
    }
    transfer.reply = send(qt);
    transfer.watch();
    return request;
}

RequestPtr Request::get(const std::string& url, Options options) {
    return begin(url, std::move(options), [](QNetworkRequest& request) { return manager().get(request); });
}

RequestPtr Request::post(const std::string& url, std::vector<FormPart> form, Options options) {
    return begin(url, std::move(options), [&](QNetworkRequest& request) {
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const FormPart& part : form) {
            QHttpPart field;
            std::string disposition = "form-data; name=\"" + headerSafe(part.name) + "\"";
            if (!part.fileName.empty()) disposition += "; filename=\"" + headerSafe(part.fileName) + "\"";
            field.setHeader(QNetworkRequest::ContentDispositionHeader, QString::fromStdString(disposition));
            if (!part.contentType.empty())
                field.setHeader(QNetworkRequest::ContentTypeHeader,
                                QString::fromStdString(headerSafe(part.contentType)));
            field.setBody(
                QByteArray(reinterpret_cast<const char*>(part.content.data()), qsizetype(part.content.size())));
            multipart->append(field);
        }
        QNetworkReply* reply = manager().post(request, multipart);
        multipart->setParent(reply);  // the form must live as long as the reply reads it
        return reply;
    });
}

Request::~Request() { m_transfer.reset(); }

void Request::abort() {
    if (m_done || !m_transfer || !m_transfer->reply) return;
    m_transfer->stop("the request was abandoned");
}

void Request::finish(int code, std::string error) {
    m_done = true;
    m_code = code;
    m_error = std::move(error);
}

}  // namespace vt::http
