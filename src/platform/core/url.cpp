/*
 * Takes URLs apart and cleans or encodes them through QUrl, converting from UTF-8 on the way in
 * and back on the way out.
 */
#include "platform/core/url.h"

#include <QUrl>
#include <QUuid>

#include "platform/core/text.h"

namespace vt {

std::optional<Url> Url::parse(std::string_view text) {
    const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
    // QUrl calls a URL relative when it has no scheme.
    if (!url.isValid() || url.isRelative()) return std::nullopt;
    // Path and query keep their percent-encoding, so an encoded slash stays distinct from a
    // separator.
    Url parts{.scheme = url.scheme().toLower().toStdString(),
              .host = url.host().toLower().toStdString(),
              .port = url.port(),
              .path = url.path(QUrl::FullyEncoded).toStdString(),
              .query = url.query(QUrl::FullyEncoded).toStdString()};
    if (parts.host.empty() && parts.scheme != "file") return std::nullopt;
    return parts;
}

bool Url::isOnDomain(std::string_view domain) const {
    const std::string wanted = lowerCase(domain);
    // The added dot makes the match begin at a label. An empty domain is refused, since it would
    // otherwise match an empty host.
    return !wanted.empty() && (host == wanted || host.ends_with("." + wanted));
}

std::string escapeUrlPart(std::string_view text) {
    return QUrl::toPercentEncoding(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).toStdString();
}

std::string redactedUrl(std::string_view text) {
    const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Scheme, host, port and path stay; the fragment goes along with the user and query.
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString().toStdString();
}

std::string newGuid() { return QUuid::createUuid().toString(QUuid::Id128).toStdString(); }

}  // namespace vt
