#pragma once

// What the parts of the session thread (OConnectClient*.cpp) share.

#include <exception>
#include <mutex>

namespace connectclient {

// Serialises the calls of the list's handlers, so that the dialogs of
// different sessions never overlap.
std::recursive_mutex& handlerLock();

void traceException(const char* format, const std::exception& e);

} // namespace connectclient
