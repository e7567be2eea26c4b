#include "logdesk/views/dmFwTraduction.h"

#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelParams.h"
#include "compo/ZelMessageDlg.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/LogdeskProduct.h"
#include "logdesk/views/dmTraduction.h"
#include "logdesk/views/tests/TranslationFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

constexpr char kMessageKey[] = "Application::ResourceString::Message=";

// A translation file that turns each English text into "<tag>" + the text.
std::string TaggedTranslations(const std::string& tag)
{
    std::string pairs = "#NOTE=" + tag + "\r\n";
    std::set<std::string_view> english;
    for (const auto* list : {&TdmTradutor::EnglishTexts(), &TdmLogdeskTraduction::EnglishTexts()})
        english.insert(list->begin(), list->end());
    for (std::string_view text : english)
        pairs += kMessageKey + EscapeTranslation("", std::string(text)) + "\r\n"
            + EscapeTranslation("", tag + std::string(text)) + "\r\n";
    return pairs;
}

class TranslationTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (translation_)
            translation_->TranslatorRepository().SaveIfModified = false;
        translation_.reset();
        SetCommandLineParams({});
        TTavrikConfiguration().SetLanguageISO("");
    }

    void Start(const std::vector<std::string>& parameters)
    {
        SetCommandLineParams(parameters);
        translation_ = std::make_unique<TdmLogdeskTraduction>(files_.Base());
    }

    TranslationFiles files_;
    std::unique_ptr<TdmLogdeskTraduction> translation_;
};

} // namespace

TEST_F(TranslationTest, EveryListedTextIsTranslatedThroughTheBuiltInTexts)
{
    EXPECT_EQ(TdmTradutor::EnglishTexts().size(), 85u);
    EXPECT_EQ(TdmLogdeskTraduction::EnglishTexts().size(), 389u);
    EXPECT_EQ(TdmLogdeskTraduction::EnglishTexts().front(), kProductDisplayName);
    files_.Write("FRA", TaggedTranslations("fr:"));
    Start({"-lang", "FRA"});
    EXPECT_EQ(translation_->TranslatorRepository().GetCurrentLanguageExt(), "FRA");
    for (std::string_view english : TdmTradutor::EnglishTexts()) {
        SCOPED_TRACE(std::string(english));
        EXPECT_EQ(TranslateResourceString(std::string(english)), "fr:" + std::string(english));
        EXPECT_EQ(TdmTradutor::Message(english), "fr:" + std::string(english));
    }
    for (std::string_view english : TdmLogdeskTraduction::EnglishTexts()) {
        SCOPED_TRACE(std::string(english));
        EXPECT_EQ(TranslateResourceString(std::string(english)), "fr:" + std::string(english));
        EXPECT_EQ(TdmLogdeskTraduction::Message(english), "fr:" + std::string(english));
    }
    EXPECT_THROW(TdmLogdeskTraduction::Message("not a listed text"), std::out_of_range);
    EXPECT_THROW(TdmTradutor::Message("Ready"), std::out_of_range); // the other list's
}

TEST_F(TranslationTest, LanguageOfTheCommandLineComesBeforeTheConfiguredOne)
{
    files_.Write("FRA", TaggedTranslations("fr:"));
    files_.Write("DEU", TaggedTranslations("de:"));
    TTavrikConfiguration().SetLanguageISO("DEU");
    for (const char* form : {"-lang", "/lang", "--LANG"}) {
        SCOPED_TRACE(form);
        Start({"-a", "10.0.0.1", form, "FRA"});
        EXPECT_EQ(TdmLogdeskTraduction::Message("Ready"), "fr:Ready");
        translation_.reset();
    }
    Start({});
    EXPECT_EQ(TdmLogdeskTraduction::Message("Ready"), "de:Ready");
}

TEST_F(TranslationTest, AnUnknownLanguageFallsBackToEnglish)
{
    files_.Write("ENG", TaggedTranslations("en:"));
    Start({"-lang", "XYZ"});
    EXPECT_EQ(translation_->TranslatorRepository().GetCurrentLanguageExt(), "ENG");
    EXPECT_EQ(TdmLogdeskTraduction::Message("Connected"), "en:Connected");
    EXPECT_EQ(TdmTradutor::Message("Connected to"), "en:Connected to");
}

TEST_F(TranslationTest, WithoutAnyTranslationFileTheListsHoldTheEnglishTexts)
{
    Start({"-lang", "XYZ"});
    EXPECT_EQ(TdmLogdeskTraduction::Message("Please wait ..."), "Please wait ...");
    EXPECT_EQ(TdmTradutor::Message("Stopping"), "Stopping");
    translation_->TranslatorRepository().SaveIfModified = false;
    translation_.reset();
    EXPECT_EQ(TdmLogdeskTraduction::Message("Please wait ..."), ""); // emptied at the end
}

// A first run has no translation file: the boxes still show their titles and
// their buttons' captions.
TEST_F(TranslationTest, WithoutAnyTranslationFileTheBoxesHaveTheirCaptions)
{
    Start({"-lang", "XYZ"});
    struct Case {
        std::function<void()> show;
        QString title;
        QStringList captions;
    };
    const Case cases[] = {
        {[] { ZelShowMessage("Shown", kMessageError); }, "Error", {"&OK"}},
        {[] { ZelConfirm("Asked", kMessageWarning); }, "Warning", {"&Yes", "&No"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        QString title;
        QStringList captions;
        Answering(
            [&](QWidget* box) {
                title = box->windowTitle();
                for (QPushButton* button : box->findChildren<QPushButton*>())
                    if (button->isVisible())
                        captions << button->text();
                box->close();
            },
            c.show);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(captions, c.captions);
    }
    translation_->TranslatorRepository().SaveIfModified = false;
}

TEST_F(TranslationTest, HelpPageOfTheCurrentLanguageElseTheEnglishOne)
{
    files_.Write("FRA", TaggedTranslations("fr:"));
    Start({"-lang", "FRA"});
    const TPath folder = TTavrikConfiguration::ProgramFolder() / "Documents/Help";
    EXPECT_EQ(translation_->HelpPagePath(), folder / "help_ENG.htm");
    ASSERT_TRUE(QDir().mkpath(PathToQString(folder)));
    QFile page(PathToQString(folder / "help_FRA.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    EXPECT_EQ(translation_->HelpPagePath(), folder / "help_FRA.htm");
    page.remove();
}
