#pragma once

// A character scanner over one rule line. Every read skips blanks first and,
// when it fails, leaves the position where it was before the call.

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool IsAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool SameChar(char a, char b, bool caseSensitive)
{
    if (caseSensitive)
        return a == b;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
}

int CountQuotes(std::string_view text);
// result: text with each dotted part rewritten as its decimal value
// (010.001.002.003 gives 10.1.2.3); text must not be a view of result.
void NormalizeIPv4(std::string_view text, std::string& result);

// A stack of saved positions.
class TIntegerStack {
public:
    void Push(int32_t value) { items_.push_back(value); }
    // Throws std::out_of_range when empty.
    int32_t Pop();
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<int32_t> items_;
};

class TZelSimpleParser {
public:
    // What a token predicate answers for a candidate text.
    struct TTokenCheck {
        bool mayGrow = false;
        bool complete = false;
    };
    using TTokenPredicate = std::function<TTokenCheck(std::string_view candidate)>;
    using TTokenEvent = std::function<void(TZelSimpleParser* sender, const std::string& token, int first, int last)>;
    using TCharSet = std::bitset<256>;
    // What a scanner finds at the position: the length of the token's
    // candidate and whether it is complete.
    struct TScan {
        size_t length = 0;
        bool complete = false;
    };

    // Scans text, which must outlive the parser (the rule readers scan the
    // line they were given, without a copy of it).
    explicit TZelSimpleParser(std::string_view text = {});
    explicit TZelSimpleParser(const char* text) : TZelSimpleParser(std::string_view(text)) {}
    // Scans a text of its own.
    explicit TZelSimpleParser(std::string&& text);
    TZelSimpleParser(const TZelSimpleParser&) = delete;
    TZelSimpleParser& operator=(const TZelSimpleParser&) = delete;

    // A blank is what the line readers trim (a blank or a control character):
    // a control character written at the end of a rule would otherwise be a
    // word once, and gone from the line when it is read back.
    static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

    // text must outlive the parser.
    void SetText(std::string_view text);
    std::string_view Text() const { return text_; }
    void Reset() { position_ = 1; }
    int Position() const { return position_; }
    bool Eof() const { return position_ > static_cast<int>(text_.size()); }
    void SkipBlanks() { position_ = static_cast<int>(WordStart()) + 1; }
    void SaveMark() { mark_ = position_; }
    void RestoreMark() { position_ = mark_; }
    void SavePosition() { saved_.Push(position_); }
    void RestorePosition() { position_ = saved_.Pop(); }
    // The rest of the text from the position on.
    std::string Rest() const;

    // A prefix comparison: nothing is required after the keyword. Inline: a
    // rule line tries some twenty keywords, most of them in vain.
    bool AcceptKeyword(std::string_view keyword, bool caseSensitive = false)
    {
        SaveMark();
        const size_t at = WordStart();
        if (text_.size() - at < keyword.size())
            return false;
        for (size_t i = 0; i < keyword.size(); ++i)
            if (!SameChar(text_[at + i], keyword[i], caseSensitive))
                return false;
        position_ = static_cast<int>(at + keyword.size()) + 1;
        return true;
    }
    bool AcceptChar(char c, bool caseSensitive = false)
    {
        SaveMark();
        const size_t at = WordStart();
        if (at < text_.size() && SameChar(text_[at], c, caseSensitive)) {
            position_ = static_cast<int>(at) + 2;
            return true;
        }
        return false;
    }
    bool ReadToken(const TTokenPredicate& predicate, std::string& token);
    bool ReadInteger(int32_t& value);
    bool ReadQuotedString(std::string& text);
    // The same as a view into the parsed text.
    bool ReadQuotedString(std::string_view& text);
    bool ReadIPAddress(std::string& text);
    bool ReadIdentifier(std::string& text);
    // A run of characters that are neither blanks nor in the stop set.
    bool ReadWord(std::string& text, const TCharSet& stopSet = {});
    bool ReadWord(std::string_view& text, const TCharSet& stopSet = {});

    TTokenEvent OnToken;

private:
    // The token reading of ReadToken, with the candidate found by one scan
    // (rest of the text -> TScan) of the rest of the text.
    template <class Scan>
    bool ReadScanned(const Scan& scan, std::string_view& token);
    // The index of the first character after the blanks from the position
    // on (the size at the end). The keywords tried in vain at one position
    // skip its blanks once.
    size_t WordStart()
    {
        if (blanksFrom_ != position_) {
            size_t at = static_cast<size_t>(position_ - 1);
            while (at < text_.size() && IsBlank(text_[at]))
                ++at;
            blanksFrom_ = position_;
            blanksEnd_ = std::min(at, text_.size());
        }
        return blanksEnd_;
    }

    std::string_view text_;
    // The text given to keep, when there is one.
    std::string owned_;
    int position_ = 1;
    int mark_ = 1;
    // WordStart's last answer, for the position blanksFrom_ of the text.
    int blanksFrom_ = 0;
    size_t blanksEnd_ = 0;
    TIntegerStack saved_;
};
