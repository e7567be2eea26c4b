#pragma once

#include <cstdint>
#include <string>

// Masks secrets in the lines of the debug log before they reach the file.
// Commands (written lines) are masked by the rules of their command prefix;
// every line, written or read, also has the values of its secret keys masked
// (and the data of an NTP key list line).
// Masking replaces each character of a value by '*', keeping its length.
class TPasswordCmd {
public:
    // A command sent to an appliance (already trimmed).
    void PasswordMask(std::string& text);
    // An answer line read from an appliance.
    void MaskAnswer(std::string& text) const;

    // 0 until a command that lists secrets was sent: 1 after "CONFIG AVP SHOW",
    // 2 after "CONFIG NTP KEY LIST". It stays for the rest of the library's life.
    uint8_t State() const { return state_; }

private:
    void MaskSecretValues(std::string& text) const;

    uint8_t state_ = 0;
};
