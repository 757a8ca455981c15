#include "platform/core/url.h"

#include <gmock/gmock.h>

#include <set>

namespace vt {
namespace {

TEST(Url, ParsesAbsoluteAddressesOnly) {
    const std::optional<Url> url =
        Url::parse("HTTPS://Cloud.Example.ORG:8443/veltrassin-cloud/list.php?brush_id=a%20b");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->host, "cloud.example.org");
    EXPECT_EQ(url->port, 8443);
    EXPECT_EQ(url->path, "/veltrassin-cloud/list.php");
    EXPECT_EQ(url->query, "brush_id=a%20b");
    EXPECT_EQ(Url::parse("http://example.org")->port, -1);

    for (const char* bad : {"", "example.org/x", "/x/y", "https://", "https://exa mple.org/", "http:///path"}) {
        EXPECT_FALSE(Url::parse(bad)) << bad;
    }
}

TEST(Url, TellsWhetherAHostLiesOnADomain) {
    const auto host = [](const char* text) { return *Url::parse(std::string("https://") + text + "/"); };
    EXPECT_TRUE(host("example.org").isOnDomain("Example.org"));
    EXPECT_TRUE(host("a.b.example.org").isOnDomain("example.org"));
    EXPECT_FALSE(host("badexample.org").isOnDomain("example.org"));
    EXPECT_FALSE(host("example.org.evil.net").isOnDomain("example.org"));
    EXPECT_FALSE(host("example.org").isOnDomain(""));
}

TEST(Url, EscapesAllButUnreservedCharacters) {
    EXPECT_EQ(escapeUrlPart("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(escapeUrlPart("a b&c=d/e?f#g+h%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25");
    EXPECT_EQ(escapeUrlPart("笔"), "%E7%AC%94");
    EXPECT_EQ(redactedUrl("https://user:pass@example.org/a/b?api_key=s3cret#x"), "https://example.org/a/b");
}

TEST(Guid, IsThirtyTwoHexDigitsAndNewEachTime) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = newGuid();
        EXPECT_THAT(guid, testing::MatchesRegex("[0-9a-f]{32}"));
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace vt
