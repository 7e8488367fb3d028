// The way a second copy of the game asks the running one to bring its window
// to the front: a Unix-domain datagram socket beside the single-copy lock.
// The running copy takes that one request, whole, from its own user, and
// reads and drops anything else; it never waits for one.
#pragma once

#include <string>

namespace QLN {

class CBringToFrontSocket {
public:
    CBringToFrontSocket() = default;
    ~CBringToFrontSocket() { Close(); }
    CBringToFrontSocket(const CBringToFrontSocket&) = delete;
    CBringToFrontSocket& operator=(const CBringToFrontSocket&) = delete;

    // The running copy listens at `path` (any length: a deep folder is
    // reached through its descriptor), replacing a socket an ended copy
    // left there (it holds the lock that makes the place its own); any other
    // file there stays and the copy does not listen. False when it cannot.
    bool Listen(const std::string& path);
    // Polled once a frame, never waiting: true when a request has come since
    // the last call. Reads a bounded number of datagrams per call.
    bool TakeRequest();
    // Stops listening and removes the socket.
    void Close();

    // The second copy: false when no copy listens at `path`, or its queue
    // is full. Never waits.
    static bool SendRequest(const std::string& path);

private:
    int descriptor_ = -1;
    std::string path_;
};

} // namespace QLN
