#pragma once

// Internals shared by the socket helpers and the small clients (and their tests).

#include "securechannel/stime.h"

#include <stddef.h>
#include <stdint.h>
#include <string>

namespace sc {

enum WaitResult { kWaitReadable = 1, kWaitTimedOut = -1, kWaitError = -2 };

// Waits until the socket is readable, in slices of a tenth of timeout
// seconds; kWaitTimedOut (errno ETIMEDOUT) once more than timeout seconds
// have passed since start.
int waitReadableSliced(int socket, int timeout, const stime_t& start);

enum LineResult { kLineTimedOut = -1, kLineFull = -2, kLineError = -3 };

// Reads one line, byte by byte, up to and including its line feed, at most
// max bytes; with timeout > 0 the wait for each byte ends once timeout
// seconds have passed since the line began. The number of bytes read, or a
// LineResult (the peer closing before the line feed is kLineError).
int readLine(int socket, std::string& line, size_t max, int timeout);

// The ident query of net_ident, sent to identPort of the peer.
int identQuery(char** user, uint16_t identPort, uint16_t localPort, uint32_t peerAddress, uint16_t peerPort,
               int timeout);

} // namespace sc
