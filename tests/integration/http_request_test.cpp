// The requests that the session sends and the answers that it accepts.
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/linux/http/http_url_session.h"
#include "testkit/http_exchange.h"
#include "testkit/scripted_server.h"

namespace kivo::testkit {
namespace {

class AnHTTPExchange : public testing::Test {
 protected:
  linux_platform::HTTPURLSession session_;

  /// The outcome of a request to a server that answers with `bytes`.
  Outcome answeredWith(std::string bytes) {
    const ScriptedServer server(answering(std::move(bytes)));
    return exchange(session_, post(server.url() + "/x"));
  }
};

TEST_F(AnHTTPExchange, ReturnsStatusAndBody) {
  const Outcome outcome = answeredWith(httpAnswer(200, R"({"saved":false})"));
  EXPECT_EQ(outcome.status(), 200);
  EXPECT_EQ(outcome.body(), R"({"saved":false})");
}

TEST_F(AnHTTPExchange, SendsOnlyTheRequest) {
  const ScriptedServer server(answering(httpAnswer(200, "{}")));
  auto request = post(server.url() + "//functions/v1/x?y=%20z", R"({"a":"b"})");
  request.headerFields["Content-Type"] = "application/json";
  exchange(session_, std::move(request));
  ASSERT_EQ(server.requests().size(), 1U);
  EXPECT_EQ(server.requests()[0],
            "POST //functions/v1/x?y=%20z HTTP/1.1\r\n"
            "Content-Type: application/json\r\n"
            "Host: 127.0.0.1:" +
                std::to_string(server.port()) +
                "\r\n"
                "Accept: */*\r\n"
                "Connection: close\r\n"
                "Content-Length: 9\r\n"
                "\r\n"
                R"({"a":"b"})");
}

TEST_F(AnHTTPExchange, SendsABodyOfAMegabyteUnchanged) {
  const ScriptedServer server(answering(httpAnswer(200, "{}")));
  std::string body(1 << 20, '\0');
  for (std::size_t at = 0; at < body.size(); ++at) body[at] = static_cast<char>(at * 7);
  EXPECT_EQ(exchange(session_, post(server.url(), body)).status(), 200);
  EXPECT_TRUE(server.requests().at(0).ends_with("\r\n\r\n" + body));
}

TEST_F(AnHTTPExchange, SendsAnEmptyBodyWithItsLength) {
  const ScriptedServer server(answering(httpAnswer(200, "{}")));
  exchange(session_, post(server.url(), ""));
  EXPECT_NE(server.requests().at(0).find("\r\nContent-Length: 0\r\n"), std::string::npos);
}

TEST_F(AnHTTPExchange, OmitsUserInformation) {
  const ScriptedServer server(answering(httpAnswer(200, "{}")));
  exchange(session_, post("http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/#x"));
  const std::string request = server.requests().at(0);
  EXPECT_TRUE(request.starts_with("POST / HTTP/1.1\r\n")) << request;
  EXPECT_EQ(request.find("user"), std::string::npos);
  EXPECT_EQ(request.find("uthorization"), std::string::npos);
}

TEST_F(AnHTTPExchange, ReachesAnIPv6Address) {
  const ScriptedServer server(answering(httpAnswer(200, "{}")), {.address = "::1"});
  EXPECT_EQ(exchange(session_, post(server.url())).status(), 200);
  const std::string host = "\r\nHost: [::1]:" + std::to_string(server.port()) + "\r\n";
  EXPECT_NE(server.requests().at(0).find(host), std::string::npos);
}

TEST_F(AnHTTPExchange, ReturnsEveryStatus) {
  for (const int status : {200, 201, 202, 299, 400, 401, 404, 429, 500, 503, 599, 999}) {
    EXPECT_EQ(answeredWith(httpAnswer(status, "{}")).status(), status);
  }
}

TEST_F(AnHTTPExchange, AcceptsAnswersWithoutABody) {
  EXPECT_EQ(answeredWith("HTTP/1.1 204 No Content\r\n\r\n").body(), "");
  EXPECT_EQ(answeredWith("HTTP/1.1 304 Not Modified\r\nContent-Length: 9\r\n\r\n").body(), "");
  EXPECT_EQ(answeredWith("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n").body(), "");
  EXPECT_EQ(answeredWith("HTTP/1.1 200 \r\nContent-Length: 0\r\n\r\n").status(), 200);
}

TEST_F(AnHTTPExchange, AcceptsAStatusLineThatEndsAfterTheStatus) {
  const std::string answer = "HTTP/1.1 200\r\nContent-Length: 2\r\n\r\n{}";
  EXPECT_EQ(answeredWith(answer).body(), "{}");
  EXPECT_EQ(answeredWith("HTTP/1.0 200\r\n\r\n{}").body(), "{}");
  EXPECT_EQ(answeredWith("HTTP/1.1 404\r\n\r\n").status(), 404);
  EXPECT_EQ(answeredWith("HTTP/1.1 100\r\n\r\nHTTP/1.1 100\r\n\r\n" + answer).body(), "{}");
}

TEST_F(AnHTTPExchange, AcceptsAStatusLineWithoutABlankInAnyPieces) {
  const ScriptedServer server([](ServerConnection& connection) {
    connection.readRequest();
    connection.drip("HTTP/1.1 200\r\nContent-Length: 2\r\n\r\n{}", std::chrono::milliseconds(5));
  });
  EXPECT_EQ(exchange(session_, post(server.url())).body(), "{}");
}

TEST_F(AnHTTPExchange, FollowsNoRedirect) {
  const ScriptedServer elsewhere(answering(httpAnswer(200, "{}")));
  for (const int status : {301, 302, 303, 307, 308}) {
    const Outcome outcome =
        answeredWith("HTTP/1.1 " + std::to_string(status) +
                     " Moved\r\nLocation: " + elsewhere.url() + "\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(outcome.status(), status);
  }
  EXPECT_EQ(elsewhere.connections(), 0);
}

TEST_F(AnHTTPExchange, JoinsAChunkedBody) {
  EXPECT_EQ(answeredWith("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                         "4;note=x\r\n{\"a\"\r\n3\r\n:1}\r\n0\r\nTrailer: y\r\n\r\n")
                .body(),
            R"({"a":1})");
}

TEST_F(AnHTTPExchange, AcceptsHTTP10) {
  EXPECT_EQ(answeredWith("HTTP/1.0 200 OK\r\n\r\n{\"a\":1}").body(), R"({"a":1})");
  EXPECT_EQ(answeredWith("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\n{}").body(), "{}");
}

TEST_F(AnHTTPExchange, ReadsABodyWithoutLengthToTheEnd) {
  EXPECT_EQ(answeredWith("HTTP/1.1 200 OK\r\n\r\n" + std::string(300000, 'x')).body(),
            std::string(300000, 'x'));
}

TEST_F(AnHTTPExchange, EndsWithTheBodyOnAKeptConnection) {
  const ScriptedServer server([](ServerConnection& connection) {
    connection.readRequest();
    connection.write(httpAnswer(200, "{}"));
    connection.idle();
  });
  const Outcome outcome = exchange(session_, post(server.url()));
  EXPECT_EQ(outcome.body(), "{}");
  EXPECT_LT(outcome.took, std::chrono::seconds(5));
}

TEST_F(AnHTTPExchange, IgnoresBytesAfterTheBody) {
  EXPECT_EQ(answeredWith(httpAnswer(200, "{}") + httpAnswer(500, "second")).body(), "{}");
}

TEST_F(AnHTTPExchange, SkipsSixteenInterimAnswers) {
  std::string interim;
  for (int count = 0; count < 8; ++count) {
    interim += "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </x>\r\n\r\n";
  }
  EXPECT_EQ(answeredWith(interim + httpAnswer(201, "{}")).status(), 201);
  EXPECT_EQ(answeredWith("HTTP/1.1 100 Continue\r\n\r\n" + interim + httpAnswer(200, "{}")).failure,
            Failure::badServerResponse);
}

TEST_F(AnHTTPExchange, RunsInParallelWithFiftyOthers) {
  constexpr int many = 50;
  std::atomic<int> waiting = 0;
  const ScriptedServer server([&waiting](ServerConnection& connection) {
    const std::string request = connection.readRequest();
    // No answer before all have asked: they do overlap.
    for (++waiting; waiting < many;) connection.idle(std::chrono::milliseconds(1));
    connection.write(httpAnswer(200, request.substr(request.find("\r\n\r\n") + 4)));
  });
  std::vector<RunningExchange> running;
  for (int each = 0; each < many; ++each) {
    running.emplace_back(session_, post(server.url(), "body " + std::to_string(each)));
  }
  for (int each = 0; each < many; ++each) {
    EXPECT_EQ(running[static_cast<std::size_t>(each)].wait().body(),
              "body " + std::to_string(each));
  }
}

}  // namespace
}  // namespace kivo::testkit
