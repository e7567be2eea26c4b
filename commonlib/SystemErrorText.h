#pragma once

#include <string>

// The system's text for an error number (strerror) as the suite's 8-bit text:
// the system gives it in the user's language and encoding, which is read
// through the locale's codec, so that "périphérique" stays one letter "é"
// and not the two bytes of its UTF-8 form.
std::string SystemErrorText(int error);
