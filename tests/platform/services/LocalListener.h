#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

// A TCP listener on 127.0.0.1 at a free port, standing in for a resolver; it never accepts, so the
// kernel completes connections into its queue until the queue is full. Closed at the end.
class LocalListener {
  public:
    explicit LocalListener(int backlog = 16) {
        mSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (mSocket < 0 || ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(mSocket, backlog) != 0 ||
            ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        mPort = ntohs(address.sin_port);
    }
    ~LocalListener() {
        for (int client : mClients)
            ::close(client);
        if (mSocket >= 0) ::close(mSocket);
    }
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    bool isListening() const { return mPort != 0; }
    std::uint16_t port() const { return mPort; }
    std::string address() const { return "127.0.0.1:" + std::to_string(mPort); }

    // Connects blocking clients until the accept queue is full, so the next connection is not answered.
    void fillQueue() {
        for (int i = 0; i < 8; ++i) {
            int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(mPort);
            ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            mClients.push_back(client);
        }
        usleep(50000);  // lets the handshakes of the fillers land in the queue
    }

    // A port that nothing listens on: bound, read and closed again.
    static std::uint16_t closedPort() {
        LocalListener released;
        const std::uint16_t port = released.port();
        return port;
    }

  private:
    int mSocket = -1;
    std::uint16_t mPort = 0;
    std::vector<int> mClients;
};
