#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised for a format that is malformed or does not fit its arguments.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of Format: an integer (with its width), a text or a character.
// A text argument refers to the caller's text, so it lives for one call only.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Text };

    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value)
        : kind_(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned),
          bits_(sizeof(T) > 4 ? 64 : 32),
          signed_(static_cast<int64_t>(value)),
          unsigned_(static_cast<uint64_t>(value))
    {
    }
    FormatArg(char c) : kind_(Kind::Text), char_(c), text_(&char_, 1) {}
    FormatArg(const char* text) : kind_(Kind::Text), text_(text) {}
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const FormatArg& other) { *this = other; }
    FormatArg& operator=(const FormatArg& other);

    Kind kind() const { return kind_; }
    int bits() const { return bits_; }
    int64_t asSigned() const { return signed_; }
    uint64_t asUnsigned() const { return unsigned_; }
    std::string_view text() const { return text_; }

private:
    Kind kind_ = Kind::Text;
    int bits_ = 0;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    char char_ = 0;
    std::string_view text_;
};

// The formatter of the console family's texts and messages:
//   "%" ["index:"] ["-"] [width] ["." precision] type
// with the types s (text), d (signed decimal), u (unsigned decimal), x (upper-case
// hexadecimal) and "%%" for a percent sign; width and precision may be "*",
// taken from the next argument. Precision is the minimum number of digits of
// d, u and x and the maximum length of s. Negative values shown by u and x are
// taken modulo 2^32 (2^64 for 64-bit arguments). A malformed format, a missing
// argument or one of the wrong kind raises EConvertError.
std::string Format(std::string_view format, std::span<const FormatArg> args);
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
