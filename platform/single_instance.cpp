#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "platform/bring_to_front_socket.h"

namespace QLN {
namespace {

// Where the lock and the socket live: the session's runtime folder, or else
// a folder of this user's own in the temp folder. That one must be a real
// folder owned by this user that no one else may enter, since another user
// could otherwise take the names first; empty when it is not.
std::string RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return runtime;
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) temporary = "/tmp";
    const std::string folder = (temporary / ("quelmarin-" + std::to_string(getuid()))).string();
    mkdir(folder.c_str(), S_IRWXU);
    struct stat status;
    const bool ownPrivateFolder = lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
                                  status.st_uid == getuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    return ownPrivateFolder ? folder : std::string();
}

// The lock and the socket beside it are named after the executable's real
// path, so copies installed in different places do not block each other.
std::string RuntimePath(const std::string& folder, const char* suffix)
{
    char executable[PATH_MAX] = {};
    ssize_t length = readlink("/proc/self/exe", executable, sizeof executable - 1);
    std::string path = length > 0 ? std::string(executable, length) : "quelmarin";
    return folder + "/quelmarin-" + std::to_string(std::hash<std::string>{}(path)) + suffix;
}

// Open for as long as the process holds the lock.
CBringToFrontSocket& ComeForwardListener()
{
    static CBringToFrontSocket listener;
    return listener;
}

// The lock this process holds. Its descriptor stays open for the life of
// the process; the kernel drops the lock when the process ends, however it
// ends.
struct CHeldLock {
    std::string path;
    int descriptor = -1;
};

CHeldLock& HeldLock()
{
    static CHeldLock held;
    return held;
}

} // namespace

bool CheckSingleInstance()
{
    const std::string folder = RuntimeFolder();
    // Without a safe place for the lock the game runs unguarded.
    if (folder.empty()) return true;
    const std::string lockPath = RuntimePath(folder, ".lock");
    // A process that runs the game again (a benchmark playing twice) already
    // holds the lock: a second lock through a new descriptor would take it
    // for another copy.
    CHeldLock& held = HeldLock();
    if (held.descriptor >= 0 && held.path == lockPath) return true;
    const int descriptor = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) return true;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        close(descriptor);
        return false;
    }
    // The runtime folder changed since the last lock: the new place is the
    // one a second copy will look in.
    if (held.descriptor >= 0) close(held.descriptor);
    held = {lockPath, descriptor};
    // Without the socket the game runs as well; a second copy then only says
    // that it is running.
    ComeForwardListener().Listen(RuntimePath(folder, ".sock"));
    return true;
}

bool AskRunningCopyToComeForward()
{
    const std::string folder = RuntimeFolder();
    return !folder.empty() && CBringToFrontSocket::SendRequest(RuntimePath(folder, ".sock"));
}

bool TakeComeForwardRequest() { return ComeForwardListener().TakeRequest(); }

} // namespace QLN
