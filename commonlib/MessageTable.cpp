/*
 * Maps message numbers to built-in English texts and passes them through the translation lookup.
 * FindText reads the table by number, GetMessage translates what it found, and GetMessageFmt
 * translates before it fills in arguments, so the lookup key still holds its placeholders.
 */
#include "commonlib/MessageTable.h"

#include "commonlib/TransConsts.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"

#include <array>
#include <string_view>

namespace {

struct TMessageEntry {
    int32_t Number;
    std::string_view Text;
    std::string_view Setting; // when given, the message is this setting's value, Text its default
};

constexpr TMessageEntry kMessages[] = {
#include "commonlib/MessageTable.inc"
};

// Built at compile time: slot n points to the entry numbered n and stays null where there is none.
// Slot 0 exists so that numbers index directly. An entry numbered outside 0..kLastMessage stops
// compilation, and of two equal numbers the later entry wins.
constexpr auto kByNumber = [] {
    std::array<const TMessageEntry*, TGlobalTranslationContainer::kLastMessage + 1> table{};
    for (const TMessageEntry& entry : kMessages)
        table[static_cast<size_t>(entry.Number)] = &entry;
    return table;
}();

// This message is stored already translated, and GetMessage looks it up once more.
constexpr int32_t kAutoDetectMessage = 1136;

} // namespace

bool TGlobalTranslationContainer::FindText(int32_t number, std::string& text) const
{
    // On false, text is left as it was.
    if (number < 1 || number > kLastMessage || !kByNumber[static_cast<size_t>(number)])
        return false;
    const TMessageEntry& entry = *kByNumber[static_cast<size_t>(number)];
    if (!entry.Setting.empty())
        text = TTavrikConfiguration().ReadString(entry.Setting, entry.Text);
    else if (number == kAutoDetectMessage)
        text = TranslateResourceString(std::string(entry.Text));
    else
        text = entry.Text;
    return true;
}

std::string TGlobalTranslationContainer::GetMessage(int32_t number) const
{
    std::string text;
    if (FindText(number, text))
        return TranslateResourceString(text);
    return Format("Message #%u", {static_cast<uint32_t>(number)});
}

std::string TGlobalTranslationContainer::GetMessageFmt(int32_t number, std::initializer_list<FormatArg> args) const
{
    std::string text;
    // Without a text the arguments are dropped and GetMessage supplies the "Message #" form.
    if (!FindText(number, text))
        return GetMessage(number);
    return Format(TranslateResourceString(text), args);
}

int32_t TGlobalTranslationContainer::MessageCount() const
{
    for (int32_t number = 1; number <= kLastMessage; ++number)
        GetMessage(number);
    return kLastMessage;
}

TGlobalTranslationContainer& GlobalTranslationContainer()
{
    static TGlobalTranslationContainer container;
    return container;
}

void RefreshCommonTexts()
{
    TranslateCommonConsts();
}
