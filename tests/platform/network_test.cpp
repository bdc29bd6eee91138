/*
 * Runs TcpNetwork against a real listener on this machine, with the test itself playing the far
 * end. A socket test connects, lets the peer accept, and then moves bytes either way; an HTTP test
 * sends a request, answers it by hand as the server, and polls for the reply. Failures are part of
 * the contract: a send gives -1 on a dead connection and 0 when nothing can be taken now, and a
 * failed request yields a reply with status 0.
 */
#include "platform/loopback.h"
#include "platform/tcp_network.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

struct RealNetwork : testing::Test {
    TcpNetwork network;
    Loopback peer;
    // Declared after network, so it is destroyed before the network that opened it.
    std::unique_ptr<Socket> socket = network.open_socket();

    // One thread can do both steps, since the system completes a connection in the listener's
    // queue before it is accepted.
    void connect() {
        ASSERT_TRUE(socket->connect("localhost", peer.port, 10s));
        peer.answer();
    }

    std::string url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(peer.port) + std::string(path);
    }

    HttpReply reply() {
        std::optional<HttpReply> found;
        // Stores the reply while polling, as next_reply() hands each one out once. If none comes,
        // the caller gets status -1, which no test expects.
        EXPECT_TRUE(eventually([&] { return (found = network.next_reply()).has_value(); }));
        return found.value_or(HttpReply{-1});
    }
};

TEST_F(RealNetwork, ResolvesNames) {
    EXPECT_EQ(network.resolve("localhost"), "127.0.0.1");
    EXPECT_EQ(network.resolve("10.1.2.3"), "10.1.2.3");
    EXPECT_EQ(network.resolve(""), "");
}

TEST_F(RealNetwork, CarriesBytesBothWaysAndClosesWhenDestroyed) {
    connect();
    EXPECT_EQ(socket->send(Bytes{'h', 0, 'i'}), 3);
    // The length is given because a plain literal would end at the zero byte.
    EXPECT_EQ(peer.read(), std::string("h\0i", 3));

    Bytes received{7};
    // Nothing was sent yet, so this must return without waiting. Received bytes are appended,
    // which is why the 7 stays in front.
    socket->receive(received);
    peer.write("ok");
    eventually([&] { return socket->receive(received), received.size() == 3; });
    EXPECT_EQ(received, (Bytes{7, 'o', 'k'}));

    socket.reset();
    network.read_ahead();
    EXPECT_EQ(peer.read(), "");
}

TEST_F(RealNetwork, AFailedConnectionCannotSendButMayTryAgain) {
    EXPECT_EQ(socket->send(Bytes{1}), -1);
    // The temporary listener is gone at the end of this line, which leaves a port where nobody
    // listens.
    const int closed_port = Loopback().port;
    // The last port would turn into the peer's own, and connect, if it were cut to 16 bits.
    for (const int port : {closed_port, -1, peer.port + 65536}) {
        EXPECT_FALSE(socket->connect("127.0.0.1", port, 10s)) << port;
        EXPECT_EQ(socket->send(Bytes{1}), -1);
    }
    connect();
    EXPECT_EQ(socket->send(Bytes{1}), 1);
}

TEST_F(RealNetwork, GivesUpOnAPeerThatDoesNotAnswer) {
    // Once its queue is full, a listener leaves further callers waiting.
    const Loopback busy(0);
    // Keeps each caller open, so that the places taken in the queue stay taken until a connection
    // times out.
    std::vector<std::unique_ptr<Socket>> callers;
    do {
        ASSERT_LT(callers.size(), 20U);
        callers.push_back(network.open_socket());
    } while (callers.back()->connect("127.0.0.1", busy.port, 100ms));
    EXPECT_EQ(callers.back()->send(Bytes{1}), -1);
}

TEST_F(RealNetwork, TheFirstSendAfterThePeerClosedFailsAndItsLastWordsAreKept) {
    connect();
    peer.write("bye");
    peer.hang_up();
    // Gives the close time to arrive. A plain TCP send could still succeed at this point, but here
    // the first one must already fail, without losing the bytes that came before the close.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(socket->send(Bytes{1}), -1);
    EXPECT_EQ(socket->send(Bytes{1}), -1);
    Bytes received;
    socket->receive(received);
    EXPECT_EQ(received, (Bytes{'b', 'y', 'e'}));
}

TEST_F(RealNetwork, APeerThatDoesNotReadNeverBlocksASend) {
    connect();
    const Bytes megabyte(1 << 20);
    std::ptrdiff_t taken = 1;
    for (int sends = 0; taken > 0 && sends < 1000; ++sends) {
        taken = socket->send(megabyte);
    }
    EXPECT_EQ(taken, 0);
}

TEST_F(RealNetwork, HttpRepliesArriveLaterWithTheirStatus) {
    network.http_get(url("/ip?plain"));
    peer.answer();
    EXPECT_THAT(peer.read(), testing::StartsWith("GET /ip?plain HTTP/1.1\r\n"));
    EXPECT_FALSE(network.next_reply());
    peer.write("HTTP/1.1 404 Not Found\r\nContent-Length: 7\r\n\r\n1.2.3.4");
    const HttpReply found = reply();
    EXPECT_EQ(found.status, 404);
    EXPECT_EQ(found.body, "1.2.3.4");
    EXPECT_FALSE(network.next_reply());
}

TEST_F(RealNetwork, AFailedRequestStillGetsItsReply) {
    for (const std::string& bad : std::vector<std::string>{
             "", "nonsense", "gopher://127.0.0.1/", "http://127.0.0.1:99999999999999/",
             "http://127.0.0.1:" + std::to_string(Loopback().port)}) {
        network.http_get(bad);
        EXPECT_EQ(reply().status, 0) << bad;
    }
    network.http_get(url("/endless"));
    peer.answer();
    peer.read();
    // The result is ignored, since the write fails if the client hangs up partway through the
    // body.
    peer.write("HTTP/1.1 200 OK\r\nContent-Length: 2000000\r\n\r\n" + std::string(2'000'000, 'x'));
    EXPECT_EQ(reply().status, 0);
}

TEST_F(RealNetwork, EndsWithoutWaitingForARequest) {
    // The network is destroyed at the end of this statement with its request unanswered. The
    // request still goes out and holds its connection until the reply has come.
    TcpNetwork().http_get(url("/"));
    peer.answer();
    peer.read();
    EXPECT_TRUE(peer.is_connected());
    peer.write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    EXPECT_TRUE(eventually([&] { return !peer.is_connected(); }));
}

} // namespace
} // namespace tolvane
