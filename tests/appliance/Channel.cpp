#include "tests/appliance/Channel.h"

#include "securechannel/netsock.h"

#include <cerrno>
#include <sys/socket.h>

namespace appliance {

bool LineBuffer::take(std::string& line)
{
    size_t lf = bytes_.find('\n');
    if (lf == std::string::npos)
        return false;
    size_t end = lf > 0 && bytes_[lf - 1] == '\r' ? lf - 1 : lf;
    line.assign(bytes_, 0, end);
    bytes_.erase(0, lf + 1);
    return true;
}

bool PlainChannel::readLine(std::string& line)
{
    char chunk[4096];
    while (!buffer_.take(line)) {
        if (buffer_.overflowed())
            return false;
        ssize_t n = ::recv(socket_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

bool PlainChannel::write(const std::string& bytes)
{
    return bytes.empty() || net_send(socket_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

} // namespace appliance
