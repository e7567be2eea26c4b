#include "commonlib/SystemErrorText.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <string>

namespace {

// The locale of the messages set for one case (LANGUAGE, which comes before
// it, put aside), and put back.
class MessageLocale {
public:
    explicit MessageLocale(const char* name)
        : saved_(std::setlocale(LC_ALL, nullptr)), language_(qgetenv("LANGUAGE")), hadLanguage_(qEnvironmentVariableIsSet("LANGUAGE"))
    {
        qunsetenv("LANGUAGE");
        made_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~MessageLocale()
    {
        std::setlocale(LC_ALL, saved_.c_str());
        if (hadLanguage_)
            qputenv("LANGUAGE", language_);
    }
    bool made() const { return made_; }

private:
    std::string saved_;
    QByteArray language_;
    bool hadLanguage_;
    bool made_ = false;
};

// The system's reason reads in the user's language, each letter one letter
// of the suite's 8-bit text (not the two bytes of its UTF-8 form).
TEST(SystemErrorText, TheSystemsReasonIsInTheUsersLanguageAndEncoding)
{
    struct Case {
        const char* locale;
        int error;
        const char* text;
    };
    const Case cases[] = {
        {"C", ENOSPC, "No space left on device"},
        {"fr_FR.UTF-8", ENOSPC, "Aucun espace disponible sur le p\xe9riph\xe9rique"},
        {"fr_FR.UTF-8", EACCES, "Permission non accord\xe9" "e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.error));
        const MessageLocale locale(c.locale);
        if (!locale.made()) {
            std::printf("[ SKIPPED  ] the locale %s is not installed\n", c.locale);
            continue;
        }
        EXPECT_EQ(SystemErrorText(c.error), c.text);
    }
}

} // namespace
