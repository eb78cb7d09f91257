#include "platform/foundation/url.h"

#include <tuple>

#include <gtest/gtest.h>

namespace kivo::platform {
namespace {

using Pieces = std::tuple<std::string, std::string, std::string, std::string>;

/// Scheme, host, port and target of `text`, which has to parse.
Pieces pieces(std::string_view text) {
  const auto url = URL::parse(text);
  if (!url) return {"does not parse", "", "", ""};
  return {url->scheme, url->host, url->port, url->target};
}

TEST(AURL, IsParsedIntoSchemeHostPortAndTarget) {
  EXPECT_EQ(pieces("https://api.kivo.test:8443/functions/v1/x?y=1&z"),
            Pieces("https", "api.kivo.test", "8443", "/functions/v1/x?y=1&z"));
}

TEST(AURL, KeepsADoubleSlashInItsPath) {
  EXPECT_EQ(pieces("http://host//functions"), Pieces("http", "host", "", "//functions"));
}

TEST(AURL, HasItsSchemeInLowerCase) {
  EXPECT_EQ(pieces("HTTPS://Host/Path"), Pieces("https", "Host", "", "/Path"));
}

TEST(AURL, HasTheTargetSlashWithoutAPath) {
  EXPECT_EQ(pieces("http://host"), Pieces("http", "host", "", "/"));
  EXPECT_EQ(pieces("http://host:80"), Pieces("http", "host", "80", "/"));
  EXPECT_EQ(pieces("http://host?q"), Pieces("http", "host", "", "/?q"));
}

TEST(AURL, OmitsTheFragmentFromTheTarget) {
  EXPECT_EQ(pieces("http://host/path#part"), Pieces("http", "host", "", "/path"));
  EXPECT_EQ(pieces("http://host#part/path"), Pieces("http", "host", "", "/"));
}

TEST(AURL, OmitsUserInformation) {
  EXPECT_EQ(pieces("http://user:secret@host:81/x"), Pieces("http", "host", "81", "/x"));
  EXPECT_EQ(pieces("http://good.test:80@other.test/"), Pieces("http", "other.test", "", "/"));
}

TEST(AURL, HasAnIPv6HostWithoutBrackets) {
  EXPECT_EQ(pieces("http://[::1]:8080/x"), Pieces("http", "::1", "8080", "/x"));
}

TEST(AURL, AcceptsAHostNameThatBeginsLikeAnIPv4Address) {
  EXPECT_EQ(pieces("http://192.168.1.10.nip.example:8080/x"),
            Pieces("http", "192.168.1.10.nip.example", "8080", "/x"));
  EXPECT_EQ(pieces("https://10.20.30.40.example.com"),
            Pieces("https", "10.20.30.40.example.com", "", "/"));
  EXPECT_EQ(pieces("http://127.0.0.1/x"), Pieces("http", "127.0.0.1", "", "/x"));
  EXPECT_EQ(pieces("http://127.0.0.1./x"), Pieces("http", "127.0.0.1.", "", "/x"));
  EXPECT_EQ(pieces("http://1.2.3.4%35/x"), Pieces("http", "1.2.3.4%35", "", "/x"));
}

TEST(AURL, KeepsThePathOfASocketAsAPercentEncodedHost) {
  EXPECT_EQ(pieces("http+unix://%2Frun%2Fuser%2F1000%2Fkivo%2Fledger.sock/x"),
            Pieces("http+unix", "%2Frun%2Fuser%2F1000%2Fkivo%2Fledger.sock", "", "/x"));
}

TEST(AURL, KeepsTheBracketsOfAnIPvFutureAddress) {
  EXPECT_EQ(pieces("http://[v1.x]:80/"), Pieces("http", "[v1.x]", "80", "/"));
}

TEST(AURL, DoesNotPercentDecode) {
  EXPECT_EQ(pieces("http://h%61st/%7Euser/a%2Fb?%20"),
            Pieces("http", "h%61st", "", "/%7Euser/a%2Fb?%20"));
}

TEST(AURL, IsParsedWithoutAnEndpoint) {
  EXPECT_EQ(pieces("example.com/x"), Pieces("", "", "", "example.com/x"));
  EXPECT_EQ(pieces("http:///x"), Pieces("http", "", "", "/x"));
  EXPECT_EQ(pieces("http://"), Pieces("http", "", "", "/"));
  EXPECT_EQ(pieces("kivo://host/x"), Pieces("kivo", "host", "", "/x"));
  EXPECT_EQ(pieces("http:path"), Pieces("http", "", "", "path"));
  EXPECT_EQ(pieces("//host/x"), Pieces("", "host", "", "/x"));
  EXPECT_EQ(pieces(""), Pieces("", "", "", "/"));
  EXPECT_EQ(pieces("ab:#"), Pieces("ab", "", "", "/"));
}

TEST(AURL, KeepsItsPortUnchanged) {
  EXPECT_EQ(pieces("http://host:/x"), Pieces("http", "host", "", "/x"));
  EXPECT_EQ(pieces("http://host:0080/x"), Pieces("http", "host", "0080", "/x"));
  EXPECT_EQ(pieces("http://host:99999/x"), Pieces("http", "host", "99999", "/x"));
  EXPECT_EQ(pieces("http://host:18446744073709551696/x"),
            Pieces("http", "host", "18446744073709551696", "/x"));
}

TEST(AURL, IsRefusedWithAPortThatIsNotDigits) {
  EXPECT_EQ(URL::parse("http://host:abc/x"), std::nullopt);
  EXPECT_EQ(URL::parse("http://host:80abc/x"), std::nullopt);
  EXPECT_EQ(URL::parse("http://host:-1/x"), std::nullopt);
  EXPECT_EQ(URL::parse("http://host:80:81/x"), std::nullopt);
  EXPECT_EQ(URL::parse("http://[::1]:abc"), std::nullopt);
  EXPECT_EQ(URL::parse("http://[::1]x/"), std::nullopt);
}

TEST(AURL, IsRefusedWithAHostThatIsNotASCII) {
  EXPECT_EQ(URL::parse("http://münchen.test/x"), std::nullopt);
}

TEST(AURL, IsRefusedWithAnInvalidCharacter) {
  for (const std::string_view text :
       {std::string_view("http://host/a b"), std::string_view("http://ho st/"),
        std::string_view(" http://host/"), std::string_view("http://host/\n"),
        std::string_view("http://host\r\nX: y/"), std::string_view("http://host/\0", 13),
        std::string_view("http://host\\@other/"), std::string_view("http://host/%zz"),
        std::string_view("http://host/\xff"), std::string_view("http://[::1/"),
        std::string_view("http://[::g]/"), std::string_view("1http://host/"),
        std::string_view("://host/")}) {
    EXPECT_EQ(URL::parse(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace kivo::platform
