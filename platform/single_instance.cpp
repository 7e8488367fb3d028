#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/bring_to_front_socket.h"

namespace QLN {
namespace {

// The lock and the socket beside it are named after the executable's real
// path, so copies installed in different places do not block each other.
std::string RuntimePath(const char* suffix)
{
    char executable[PATH_MAX] = {};
    ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
    std::string path = length > 0 ? std::string(executable, length) : "quelmarin";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && *runtime ? runtime : "/tmp";
    return folder + "/quelmarin-" + std::to_string(std::hash<std::string>{}(path)) + suffix;
}

// Open for as long as the process holds the lock.
CBringToFrontSocket& ComeForwardListener()
{
    static CBringToFrontSocket listener;
    return listener;
}

} // namespace

bool CheckSingleInstance()
{
    // The descriptor stays open for the life of the process; the kernel
    // drops the lock when the process ends, however it ends. A process that
    // runs the game again (a benchmark playing twice) already holds it: a
    // second lock through a new descriptor would take it for another copy.
    static bool held = false;
    if (held) return true;
    int descriptor = open(RuntimePath(".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) return true;
    held = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    if (!held) {
        close(descriptor);
        return false;
    }
    // Without the socket the game runs as well; a second copy then only says
    // that it is running.
    ComeForwardListener().Listen(RuntimePath(".sock"));
    return true;
}

bool AskRunningCopyToComeForward() { return CBringToFrontSocket::SendRequest(RuntimePath(".sock")); }

bool TakeComeForwardRequest() { return ComeForwardListener().TakeRequest(); }

} // namespace QLN
