// Web addresses and unique ids.
#pragma once

#include <optional>
#include <string>

namespace vt {

/// An absolute URL, taken apart. The scheme and host are lower case.
struct Url {
    std::string scheme, host;
    int port = -1;  ///< none given
    std::string path, query;

    /// None for a relative or malformed URL, or one without a host (other than a "file" URL).
    static std::optional<Url> parse(std::string_view text);
    /// The host is this domain or lies under it ("a.example.org" is under "example.org"; "badexample.org" is not).
    bool isOnDomain(std::string_view domain) const;
};

/// Percent-encodes every byte of the UTF-8 text but letters, digits and "-._~", for a query value or a path part.
std::string escapeUrlPart(std::string_view text);
/// The address without what may carry a secret (user, password, query), fit for a log line.
std::string redactedUrl(std::string_view text);

/// A new random 128-bit id as 32 lower-case hex digits without separators.
std::string newGuid();

}  // namespace vt
