// The socket through which a second copy asks the running one to come to
// the front: the one request is taken whole and once, anything else is
// read and dropped, polling never waits, a deep folder still serves, and the
// place is taken over only from a socket an ended copy left.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bring_to_front_socket.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

namespace fs = std::filesystem;

const std::string Request = "quelmarin: bring your window to the front";

// Sends `bytes` as one datagram to the socket at `path`.
bool SendDatagram(const fs::path& path, const std::string& bytes)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int descriptor = socket(AF_UNIX, SOCK_DGRAM, 0);
    const ssize_t sent = sendto(descriptor, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address),
                                sizeof address);
    close(descriptor);
    return sent == static_cast<ssize_t>(bytes.size());
}

TEST(BringToFrontSocket, TakesTheOneRequestWholeAndNothingElse)
{
    struct Case {
        const char* name;
        std::vector<std::string> datagrams;
        bool taken;
    };
    const Case cases[] = {
        {"the request", {Request}, true},
        {"nothing came", {}, false},
        {"the request and more", {Request + "!"}, false},
        {"the start of the request", {Request.substr(0, 10)}, false},
        {"an empty datagram", {""}, false},
        {"a long one", {std::string(4096, 'x')}, false},
        {"the request among others", {"raise", Request, std::string(300, '\0')}, true},
        {"the request three times", {Request, Request, Request}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Testing::CTestFolder folder;
        const fs::path path = folder / "copy.sock";
        CBringToFrontSocket socket;
        ASSERT_TRUE(socket.Listen(path));
        for (const std::string& datagram : c.datagrams) ASSERT_TRUE(SendDatagram(path, datagram));
        EXPECT_EQ(socket.TakeRequest(), c.taken);
        EXPECT_FALSE(socket.TakeRequest()) << "a request was taken twice";
    }
}

TEST(BringToFrontSocket, SecondCopyReachesOnlyAListeningCopy)
{
    const Testing::CTestFolder folder;
    const fs::path path = folder / "copy.sock";
    EXPECT_FALSE(CBringToFrontSocket::SendRequest(path)) << "nobody listens";
    {
        CBringToFrontSocket socket;
        ASSERT_TRUE(socket.Listen(path));
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(CBringToFrontSocket::SendRequest(path));
        EXPECT_TRUE(socket.TakeRequest());
    }
    EXPECT_FALSE(fs::exists(path)) << "the socket outlived its listener";
    EXPECT_FALSE(CBringToFrontSocket::SendRequest(path));

    // Longer than a socket address holds: the folder is reached through its
    // descriptor, the name cannot be.
    const fs::path deepFolder = folder / std::string(120, 'd');
    fs::create_directory(deepFolder);
    CBringToFrontSocket deep;
    ASSERT_TRUE(deep.Listen(deepFolder / "copy.sock"));
    EXPECT_TRUE(fs::exists(deepFolder / "copy.sock"));
    EXPECT_TRUE(CBringToFrontSocket::SendRequest(deepFolder / "copy.sock"));
    EXPECT_TRUE(deep.TakeRequest());

    const std::string tooLong = (folder / std::string(120, 'n')).string();
    CBringToFrontSocket socket;
    EXPECT_FALSE(socket.Listen(tooLong)) << "a name cut to fit would name another place";
    EXPECT_FALSE(CBringToFrontSocket::SendRequest(tooLong));
    EXPECT_FALSE(socket.TakeRequest());
}

TEST(BringToFrontSocket, ReplacesOnlyASocketAnEndedCopyLeft)
{
    const Testing::CTestFolder folder;
    // A copy that ended without removing its socket.
    const fs::path left = folder / "left.sock";
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, left.c_str(), sizeof address.sun_path - 1);
        const int descriptor = socket(AF_UNIX, SOCK_DGRAM, 0);
        ASSERT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(descriptor);
    }
    CBringToFrontSocket socket;
    ASSERT_TRUE(socket.Listen(left));
    EXPECT_TRUE(CBringToFrontSocket::SendRequest(left));
    EXPECT_TRUE(socket.TakeRequest());

    folder.Put("file.sock", "kept");
    CBringToFrontSocket other;
    EXPECT_FALSE(other.Listen(folder / "file.sock"));
    std::ifstream kept(folder / "file.sock");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

} // namespace
} // namespace QLN
