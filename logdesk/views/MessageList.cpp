#include "logdesk/views/MessageList.h"

#include "commonlib/TranslationLookup.h"

#include <stdexcept>

TMessageList::TMessageList(std::initializer_list<std::string_view> english)
    : english_(english),
      texts_(english.size())
{
}

void TMessageList::Translate()
{
    for (size_t i = 0; i < english_.size(); ++i)
        texts_[i] = TranslateResourceString(std::string(english_[i]));
}

void TMessageList::Clear()
{
    for (std::string& text : texts_)
        text.clear();
}

const std::string& TMessageList::Text(std::string_view english) const
{
    for (size_t i = 0; i < english_.size(); ++i)
        if (english_[i] == english)
            return texts_[i];
    throw std::out_of_range("not a listed message: " + std::string(english));
}
