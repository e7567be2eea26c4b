#include "compo/Translator.h"

#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "compo/BasicForm.h"
#include "compo/FCustomWizard.h"
#include "compo/TavrikEdit.h"
#include "compo/ZELBitBtn.h"
#include "compo/tests/TestApp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A dialog as the forms of the system are built: named controls, a translator.
class TestForm : public QDialog {
public:
    explicit TestForm(const QString& name)
    {
        setObjectName(name);
        setWindowTitle("Options");
        bOK = new QPushButton("&OK", this);
        bOK->setObjectName("bOK");
        bOK->setToolTip("Accept");
        labEmpty = new QLabel(this);
        labEmpty->setObjectName("labEmpty");
        cbMode = new QComboBox(this);
        cbMode->setObjectName("cbMode");
        cbMode->addItems({ "Fast", "Very slow", "Off" });
        auto* frame = new QWidget(this);
        frame->setObjectName("frmInner");
        frameLabel = new QLabel("Open", frame);
        frameLabel->setObjectName("labInner");
        frameTranslator = new TTranslator(frame);
        translator = new TTranslator(this);
    }
    QPushButton* bOK;
    QLabel* labEmpty;
    QComboBox* cbMode;
    QLabel* frameLabel;
    TTranslator* frameTranslator;
    TTranslator* translator;
};

// An edit with a label of its own, whose texts the translator reaches through the edit.
class LabelledEdit : public QLineEdit {
public:
    explicit LabelledEdit(QWidget* parent)
        : QLineEdit(parent)
        , label(new QLabel("Name", this))
    {
        label->setObjectName("SubLabel");
    }
    QLabel* label;
};

} // namespace

class TranslatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApp();
        TTranslatableProperty property;
        property.Name = "EditLabel";
        property.kind = TTranslatableProperty::Kind::SubComponent;
        property.AppliesTo = [](const QObject* o) { return dynamic_cast<const LabelledEdit*>(o) != nullptr; };
        property.GetSubComponent
            = [](const QObject* o) -> QObject* { return dynamic_cast<const LabelledEdit*>(o)->label; };
        RegisterTranslatableProperty(property);
    }
    void SetUp() override
    {
        repository_ = std::make_unique<TTranslatorRepository>();
        repository_->SaveIfModified = false;
        SetApplicationRepository(repository_.get());
    }
    void TearDown() override
    {
        SetApplicationRepository(nullptr);
        repository_.reset();
    }
    void Load(const char* pairs)
    {
        repository_->GetTranslations()->List->SetTextStr(pairs);
        RebuildTranslationIndex();
    }
    int CountLines(const std::string& line) const
    {
        int count = 0;
        for (const std::string& l : *repository_->GetTranslations()->List)
            count += l == line;
        return count;
    }

    std::unique_ptr<TTranslatorRepository> repository_;
};

TEST_F(TranslatorTest, SecondLanguageReplacesTheFirst)
{
    TestForm form("forX_1");
    Load("forX::Caption=Options\r\nOptions FR\r\n"
         "forX::bOK::Caption=&OK\r\n&Valider\r\n"
         "forX::bOK::Hint=Accept\r\nAccepter\r\n"
         "forX::cbMode::Items=Fast,\"Very slow\",Off\r\nRapide,\"Tres lent\",Eteint\r\n");
    form.translator->Translate();
    EXPECT_EQ(form.windowTitle(), "Options FR");
    EXPECT_EQ(form.bOK->text(), "&Valider");
    EXPECT_EQ(form.bOK->toolTip(), "Accepter");
    EXPECT_EQ(form.cbMode->itemText(1), "Tres lent");
    EXPECT_EQ(form.cbMode->count(), 3);

    Load("forX::bOK::Caption=&OK\r\n&Bestaetigen\r\n");
    form.translator->Translate();
    EXPECT_EQ(form.bOK->text(), "&Bestaetigen");
    // Missing in the second language: the English text, never the first language's.
    EXPECT_EQ(form.windowTitle(), "Options");
    EXPECT_EQ(form.bOK->toolTip(), "Accept");
    EXPECT_EQ(form.cbMode->itemText(1), "Very slow");
    EXPECT_EQ(form.labEmpty->text(), "");
    EXPECT_EQ(CountLines("forX::bOK::Hint=Accept"), 1);

    form.translator->Translate();
    EXPECT_EQ(CountLines("forX::bOK::Hint=Accept"), 1);
    EXPECT_EQ(CountLines("forX::Caption=Options"), 1);
    // An empty caption is neither looked up nor remembered.
    for (const std::string& line : form.translator->SourceTexts())
        EXPECT_EQ(line.find("labEmpty"), std::string::npos) << line;
}

TEST_F(TranslatorTest, BuildsKeysFromOwnerPathAndProperty)
{
    TestForm first("forX_1"), second("forX_2"), plain("forPlain");
    auto* edit = new LabelledEdit(&first);
    edit->setObjectName("edName");
    auto* address = new TTavrikEdit(&first);
    address->setObjectName("edAddress");
    address->EditLabel()->setText("Address");
    for (TestForm* form : { &first, &second, &plain })
        form->translator->Translate();
    struct Case {
        const TTranslator* translator;
        const char* key;
    };
    const Case cases[] = {
        { first.translator, "forX::Caption=Options" },
        { first.translator, "forX::bOK::Caption=&OK" },
        { second.translator, "forX::bOK::Caption=&OK" },
        { first.translator, "forX::edName.SubLabel::Caption=Name" },
        { plain.translator, "forPlain::Caption=Options" },
        { plain.translator, "forPlain::bOK::Hint=Accept" },
        { first.frameTranslator, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (*c.key) {
            EXPECT_GE(c.translator->SourceTexts().IndexOf(c.key), 0);
        }
    }
    // The label of the edit is reached through the edit only; the frame is left to its own translator.
    for (const std::string& line : first.translator->SourceTexts()) {
        EXPECT_NE(line.rfind("forX::SubLabel", 0), 0u) << line;
        EXPECT_EQ(line.find("labInner"), std::string::npos) << line;
    }
    EXPECT_TRUE(first.frameTranslator->SourceTexts().Empty());
    first.frameTranslator->Translate();
    EXPECT_GE(first.frameTranslator->SourceTexts().IndexOf("frmInner::labInner::Caption=Open"), 0);
}

TEST_F(TranslatorTest, ObjectRefusedByTheEventKeepsItsTexts)
{
    TestForm form("forX_1");
    Load("forX::bOK::Caption=&OK\r\n&Valider\r\nforX::Caption=Options\r\nOptions FR\r\n");
    form.translator->OnTranslateObject = [&](TTranslator&, QObject* object) { return object != form.bOK; };
    int messages = 0;
    form.translator->OnTranslateMessage = [&](TTranslator&, const std::string&, std::string& translated) {
        ++messages;
        translated += "!";
    };
    form.translator->Translate();
    EXPECT_EQ(form.bOK->text(), "&OK");
    EXPECT_EQ(form.windowTitle(), "Options FR!");
    EXPECT_GT(messages, 0);
}

TEST_F(TranslatorTest, DataModuleTextsAreRestoredBeforeTheNextLanguage)
{
    QObject module;
    module.setObjectName("dmMenus");
    auto* action = new QAction("Quit", &module);
    action->setObjectName("actQuit");
    TTranslator translator(&module);
    Load("dmMenus::actQuit::Caption=Quit\r\nQuitter\r\n");
    translator.Translate();
    EXPECT_EQ(action->text(), "Quitter");
    Load("dmMenus::actQuit::Caption=Quit\r\nBeenden\r\n");
    translator.Translate();
    EXPECT_EQ(action->text(), "Beenden");
    EXPECT_EQ(translator.CurrentForm(), nullptr);
}

TEST_F(TranslatorTest, WithoutRepositoryTextsStayEnglish)
{
    SetApplicationRepository(nullptr);
    TestForm form("forX_1");
    EXPECT_EQ(form.translator->Repository(), nullptr);
    EXPECT_FALSE(form.translator->AttachToRepository());
    form.translator->Translate();
    EXPECT_EQ(form.bOK->text(), "&OK");
    // Unregistering a repository makes the translators that hold it forget it.
    SetApplicationRepository(repository_.get());
    TestForm other("forY");
    EXPECT_EQ(other.translator->Repository(), repository_.get());
    SetApplicationRepository(nullptr);
    EXPECT_EQ(other.translator->Repository(), nullptr);
}

TEST_F(TranslatorTest, F1ReleaseAsksForHelpOnTheWindowItWasPressedIn)
{
    TestForm first("forX_1");
    TestForm second("forY");   // the most recent translator
    first.translator->Translate();
    second.translator->Translate();
    QDialog box(&first);   // a box over the first form, without a translator of its own
    auto* boxButton = new QPushButton("OK", &box);
    QWidget stray;         // a window nothing translates
    auto* strayButton = new QPushButton("OK", &stray);
    QObject* helpTranslator = nullptr;
    QObject* helpForm = nullptr;
    repository_->OnDisplayHelp = [&](QObject* translator, QObject* f) {
        helpTranslator = translator;
        helpForm = f;
    };
    struct Case {
        const char* where;
        QWidget* pressed;
        TTranslator* translator;
        QWidget* form;
    };
    const Case cases[] = {
        {"the older form", first.bOK, first.translator, &first},
        {"a frame of the older form", first.frameLabel, first.translator, &first},
        {"the newer form", second.cbMode, second.translator, &second},
        {"a box over the older form", boxButton, first.translator, &first},
        {"a window without translator", strayButton, second.translator, &second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        helpTranslator = helpForm = nullptr;
        QTest::keyRelease(c.pressed, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(helpTranslator, c.translator);
        EXPECT_EQ(helpForm, c.form);
    }
    // A frame's translator answers for a window that only its frames translate, with no form.
    QWidget frameHost;
    auto* frame = new QWidget(&frameHost);
    auto* frameTranslator = new TTranslator(frame);
    auto* inFrame = new QPushButton("OK", frame);
    TestForm newest("forZ");
    helpTranslator = helpForm = &newest;
    QTest::keyRelease(inFrame, Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(helpTranslator, frameTranslator);
    EXPECT_EQ(helpForm, nullptr);
}

namespace {

// A window of a module built on a base form: a title, a label, a counter with
// its unit and an edit with its grey text; how it translates is the case's.
template <class Base>
class TShownForm : public Base {
public:
    enum class Own { None, Run, NotRun };
    explicit TShownForm(Own own)
    {
        this->setObjectName("forShown");
        this->setWindowTitle("Shown window");
        auto* label = new QLabel("Delay:", this);
        label->setObjectName("labDelay");
        seDelay = new QSpinBox(this);
        seDelay->setObjectName("seDelay");
        seDelay->setSuffix(" minutes");
        edKey = new QLineEdit(this);
        edKey->setObjectName("edKey");
        edKey->setPlaceholderText("(unchanged)");
        if (own == Own::Run)
            AttachTranslator(this, "Translator");
        else if (own == Own::NotRun)
            (new TTranslator(this))->setObjectName("Translator");
    }
    QSpinBox* seDelay;
    QLineEdit* edKey;
};

} // namespace

TEST_F(TranslatorTest, TheBaseFormsTranslateAWindowTheFirstTimeItIsShown)
{
    Load("forShown::Caption=Shown window\r\nFenetre montree\r\n"
         "forShown::labDelay::Caption=Delay:\r\nDelai :\r\n"
         "forShown::seDelay::Suffix= minutes\r\n minutes FR\r\n"
         "forShown::edKey::TextHint=(unchanged)\r\n(inchange)\r\n");
    const auto check = [&](QDialog& form, QSpinBox& delay, QLineEdit& key) {
        form.show();
        EXPECT_EQ(form.windowTitle(), "Fenetre montree");
        EXPECT_EQ(form.findChild<QLabel*>("labDelay")->text(), "Delai :");
        EXPECT_EQ(delay.suffix(), " minutes FR");
        EXPECT_EQ(key.placeholderText(), "(inchange)");
        // One translator, which remembers the English: a second showing translates nothing again.
        const QList<TTranslator*> translators = form.findChildren<TTranslator*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(translators.size(), 1);
        EXPECT_TRUE(translators[0]->Translated());
        EXPECT_GE(translators[0]->SourceTexts().IndexOf("forShown::labDelay::Caption=Delay:"), 0);
        const int remembered = translators[0]->SourceTexts().Count();
        form.hide();
        form.show();
        EXPECT_EQ(form.findChild<QLabel*>("labDelay")->text(), "Delai :");
        EXPECT_EQ(translators[0]->SourceTexts().Count(), remembered);
        form.hide();
    };
    using TBasic = TShownForm<TforBasic>;
    using TWizard = TShownForm<TforCustomWizard>;
    struct Case {
        const char* what;
        TBasic::Own own;
    };
    const Case cases[] = {{"no translator of its own", TBasic::Own::None},
                          {"its own translator, run as it was made", TBasic::Own::Run},
                          {"its own translator, never run", TBasic::Own::NotRun}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            SCOPED_TRACE("dialog");
            TBasic form(c.own);
            check(form, *form.seDelay, *form.edKey);
        }
        {
            SCOPED_TRACE("wizard");
            TWizard form(TWizard::Own(c.own));
            check(form, *form.seDelay, *form.edKey);
        }
    }
}

TEST(CommaTextTest, RoundTripsItems)
{
    struct Case {
        QStringList items;
        QString text;
    };
    const Case cases[] = {
        { { "a", "b c", "" }, "a,\"b c\",\"\"" },
        { { "say \"hi\"", "x,y" }, "\"say \"\"hi\"\"\",\"x,y\"" },
        { {}, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ListToCommaText(c.items), c.text);
        EXPECT_EQ(CommaTextToList(c.text), c.items);
    }
    EXPECT_EQ(CommaTextToList("a b, c,"), QStringList({ "a", "b", "c", "" }));
}
