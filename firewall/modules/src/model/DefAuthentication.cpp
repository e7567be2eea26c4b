#include "firewall/modules/src/model/DefAuthentication.h"

#include "commonlib/Format.h"

#include <strings.h>

namespace OAuthentication {

namespace {

    template <class T, size_t N>
    bool FindWord(const std::array<std::string_view, N>& words, std::string_view text, T& value)
    {
        for (size_t i = 0; i < N; ++i)
            if (words[i].size() == text.size() && strncasecmp(words[i].data(), text.data(), text.size()) == 0) {
                value = T(i);
                return true;
            }
        return false;
    }

} // namespace

TTimeRangeAction StrToTTimeRangeAction(std::string_view text)
{
    TTimeRangeAction value;
    if (!FindWord(kTimeRangeActionWords, text, value))
        throw ETimeRangeActionConversionError(Format("StrToTTimeRangeAction, Conversion error (%s)", {text}));
    return value;
}

TWebEnrolment StrToTWebEnrolment(std::string_view text)
{
    TWebEnrolment value;
    if (!FindWord(kWebEnrolmentWords, text, value))
        throw EWebEnrolmentConversionError(Format("StrToTWebEnrolment, Conversion error (%s)", {text}));
    return value;
}

} // namespace OAuthentication
