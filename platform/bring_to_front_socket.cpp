/*
 * Lets a second copy of the program ask the running one to come forward through a Unix datagram
 * socket at a path. Listen replaces a socket already at that path, binds with sender credentials
 * turned on and limits the file to this user. TakeRequest drains up to 16 datagrams per call and
 * answers true when any was exactly the request text from the same user. SendRequest sends that
 * text once without blocking. Close unlinks the path that Listen bound.
 */
#include "platform/bring_to_front_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

namespace QLN {
namespace {

constexpr std::string_view Request = "quelmarin: bring your window to the front";
// A flood of datagrams costs a frame at most this many reads.
constexpr int MaxReadsPerPoll = 16;

// The socket address of `path`. A path longer than an address holds (a deep
// runtime folder) is reached through a descriptor of its folder, as
// /proc/self/fd/N/name; a name that still does not fit gives no address:
// cut short it would name another place.
class CSocketAddress {
public:
    explicit CSocketAddress(const std::string& path)
    {
        address_.sun_family = AF_UNIX;
        if (path.empty()) return;
        // The strict less-than leaves room for the terminating null, which Set copies as size() +
        // 1 bytes.
        if (path.size() < sizeof address_.sun_path) {
            Set(path);
            return;
        }
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos) return;
        // O_PATH opens the folder only as a handle for the /proc path; a slash at 0 means the name
        // sits directly in the root folder.
        folder_ = open(slash == 0 ? "/" : path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // substr(slash) keeps the leading slash, so folder descriptor 7 and name sock give
        // /proc/self/fd/7/sock.
        if (folder_ >= 0) Set("/proc/self/fd/" + std::to_string(folder_) + path.substr(slash));
    }
    ~CSocketAddress()
    {
        // The folder is closed only here because the /proc path names its descriptor, which must
        // stay open through bind or sendto.
        if (folder_ >= 0) close(folder_);
    }
    CSocketAddress(const CSocketAddress&) = delete;
    CSocketAddress& operator=(const CSocketAddress&) = delete;

    bool IsValid() const { return valid_; }
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address_); }
    socklen_t Size() const { return sizeof address_; }

private:
    void Set(const std::string& path)
    {
        if (path.size() >= sizeof address_.sun_path) return;
        std::memcpy(address_.sun_path, path.c_str(), path.size() + 1);
        valid_ = true;
    }

    sockaddr_un address_{};
    int folder_ = -1;
    bool valid_ = false;
};

bool SentByThisUser(msghdr& header)
{
    for (cmsghdr* message = CMSG_FIRSTHDR(&header); message; message = CMSG_NXTHDR(&header, message)) {
        if (message->cmsg_level != SOL_SOCKET || message->cmsg_type != SCM_CREDENTIALS) continue;
        ucred credentials;
        std::memcpy(&credentials, CMSG_DATA(message), sizeof credentials);
        // Only the first credentials message is read, and its uid is compared with this process's
        // real uid.
        return credentials.uid == getuid();
    }
    // A datagram without a credentials message is refused.
    return false;
}

} // namespace

bool CBringToFrontSocket::Listen(const std::string& path)
{
    Close();
    const CSocketAddress address(path);
    if (!address.IsValid()) return false;
    struct stat existing;
    // lstat does not follow links, so only a socket file is unlinked for bind to recreate; any
    // other file, a link included, or a failed unlink ends Listen without touching it.
    if (lstat(path.c_str(), &existing) == 0 && (!S_ISSOCK(existing.st_mode) || unlink(path.c_str()) != 0)) return false;
    const int descriptor = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return false;
    // The kernel then tells every datagram's sender.
    const int on = 1;
    if (setsockopt(descriptor, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
        bind(descriptor, address.Get(), address.Size()) != 0) {
        close(descriptor);
        return false;
    }
    // Only this user may write to it; the sender check covers the moment
    // before.
    chmod(path.c_str(), S_IRUSR | S_IWUSR);
    descriptor_ = descriptor;
    path_ = path;
    return true;
}

bool CBringToFrontSocket::TakeRequest()
{
    bool asked = false;
    for (int read = 0; descriptor_ >= 0 && read < MaxReadsPerPoll; ++read) {
        // One byte longer than the request, so a longer datagram gets MSG_TRUNC and cannot match
        // on its prefix alone.
        char bytes[Request.size() + 1];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
        iovec buffer{bytes, sizeof bytes};
        msghdr header{};
        header.msg_iov = &buffer;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        const ssize_t length = recvmsg(descriptor_, &header, MSG_DONTWAIT);
        // Any failure, including EAGAIN on an empty queue, ends the drain.
        if (length < 0) break;
        // A cut payload or cut credentials never count as a request.
        const bool whole = (header.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) == 0;
        if (whole && std::string_view(bytes, static_cast<size_t>(length)) == Request && SentByThisUser(header))
            asked = true;
    }
    return asked;
}

void CBringToFrontSocket::Close()
{
    if (descriptor_ < 0) return;
    close(descriptor_);
    descriptor_ = -1;
    // Unlinks only a path this object bound, since path_ is set only after a successful bind.
    unlink(path_.c_str());
    path_.clear();
}

bool CBringToFrontSocket::SendRequest(const std::string& path)
{
    const CSocketAddress address(path);
    if (!address.IsValid()) return false;
    const int descriptor = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return false;
    // MSG_DONTWAIT makes a full receive queue fail the send instead of blocking the new copy.
    const ssize_t sent =
        sendto(descriptor, Request.data(), Request.size(), MSG_DONTWAIT | MSG_NOSIGNAL, address.Get(), address.Size());
    close(descriptor);
    // True means the kernel took the whole text, not that the running copy has read it.
    return sent == static_cast<ssize_t>(Request.size());
}

} // namespace QLN
