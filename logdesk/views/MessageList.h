#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// A list of named messages: fixed English texts, each with its translation in
// the current language (empty until the list is first translated), found by
// the English text. Equal English texts are one message.
class TMessageList {
public:
    TMessageList(std::initializer_list<std::string_view> english);

    // Every message from the current translations (context "Message" of the
    // built-in texts); a text the translations lack is added to them.
    void Translate();
    // Every message empty again.
    void Clear();

    // Raises std::out_of_range for a text that is not one of the list's.
    const std::string& Text(std::string_view english) const;
    const std::vector<std::string_view>& EnglishTexts() const { return english_; }

private:
    std::vector<std::string_view> english_;
    std::vector<std::string> texts_;
};
