#include "commonlib/MessageTable.h"
#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/tests/TestFiles.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

class MessageTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        repository_ = std::make_unique<TTranslatorRepository>();
        repository_->SaveIfModified = false;
        ASSERT_TRUE(repository_->LoadFromFile(folder_.Write(
            "cockpit.fra", "Application::ResourceString::Message=Read configuration failed !!!\r\n"
                           "Lecture de la configuration impossible !!!\r\n"
                           "Application::ResourceString::Message=Internal error (%s) ! \r\n"
                           "Erreur interne (%s) ! \r\n"
                           "Application::ResourceString::Message=Syslog\r\n"
                           "Journal systeme\r\n")));
    }

    TempFolder folder_;
    std::unique_ptr<TTranslatorRepository> repository_;
    TGlobalTranslationContainer& table_ = GlobalTranslationContainer();
};

TEST_F(MessageTableTest, GivesTheBuiltInTextsExactly)
{
    struct Case {
        int32_t number;
        const char* english;
    };
    const Case cases[] = {
        {2, "Certificates files (*.cer;*.der;*.pem)|*.cer;*.der;*.pem|All files (*.*)|*.*"},
        {12, " *"},
        {19, "Cannot authenticate on the firewall.\rMay be your password is wrong or the user is unknown..."},
        {553, ""},
        {1003, "John Smith"},
        {1538, "No object with value %s was found on the firewall %s. Cockpit will create it. \\nPlease enter a name "
               "for this object."},
        {1908, "Do you want to permanently change the default application mode to \"%s\" ?\r\n\r\nThis setting may "
               "be changed from the general preferences form."},
        {2487, "Ads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        std::string text;
        ASSERT_TRUE(table_.FindText(c.number, text));
        EXPECT_EQ(text, c.english);
        EXPECT_EQ(table_.GetMessage(c.number), c.english);
    }
    std::string text;
    EXPECT_FALSE(table_.FindText(9, text));
}

TEST_F(MessageTableTest, TranslatesThroughTheRepository)
{
    EXPECT_EQ(table_.GetMessage(1), "Lecture de la configuration impossible !!!");
    EXPECT_EQ(table_.GetMessage(13), "Journal systeme");
    EXPECT_EQ(table_.GetMessage(47), "Journal systeme"); // the same English text
    EXPECT_EQ(table_.GetMessageFmt(14, {"disk"}), "Erreur interne (disk) ! ");
    EXPECT_THROW(table_.GetMessageFmt(14, {42}), EConvertError);
}

TEST_F(MessageTableTest, NumbersWithoutTextGiveTheirNumber)
{
    struct Case {
        int32_t number;
        const char* text;
    };
    const Case cases[] = {
        {0, "Message #0"}, {64, "Message #64"}, {TGlobalTranslationContainer::kLastMessage + 1, "Message #2506"},
        {-1, "Message #4294967295"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(table_.GetMessage(c.number), c.text);
        EXPECT_EQ(table_.GetMessageFmt(c.number, {"ignored", 1}), c.text);
    }
    EXPECT_FALSE(IsTranslationModified());
}

TEST_F(MessageTableTest, TheEmptyMessageAppendsNothing)
{
    EXPECT_EQ(table_.GetMessage(553), "");
    EXPECT_FALSE(IsTranslationModified());
    EXPECT_EQ(table_.GetMessage(1136), "<auto detect>");
}

TEST_F(MessageTableTest, MessagesDescribedInWordsAreSettings)
{
    EXPECT_EQ(table_.GetMessage(1272), "https://www.tavrik.example/");
    EXPECT_EQ(table_.GetMessage(1746), "support@tavrik.example");
    TTavrikConfiguration().WriteString("SupportMailAddress", "help@example.org");
    EXPECT_EQ(table_.GetMessage(1746), "help@example.org");
    TTavrikConfiguration().WriteString("SupportMailAddress", "");
}

TEST_F(MessageTableTest, MessageCountPutsEveryTextIntoThePairs)
{
    ASSERT_FALSE(repository_->LoadFromFile(folder_.Path("empty.fra")));
    repository_ = std::make_unique<TTranslatorRepository>();
    repository_->SaveIfModified = false;
    EXPECT_EQ(table_.MessageCount(), TGlobalTranslationContainer::kLastMessage);
    EXPECT_TRUE(IsTranslationModified());

    std::set<std::string> distinct;
    for (int32_t number = 1; number <= TGlobalTranslationContainer::kLastMessage; ++number) {
        std::string text;
        if (table_.FindText(number, text) && !text.empty())
            distinct.insert(text);
    }
    const TStringList& pairs = *repository_->GetTranslations()->List;
    EXPECT_EQ(pairs.Count(), static_cast<int>(2 * distinct.size()));
    EXPECT_EQ(pairs[0], "Application::ResourceString::Message=Read configuration failed !!!");
    EXPECT_EQ(pairs[1], "Read configuration failed !!!");
}
