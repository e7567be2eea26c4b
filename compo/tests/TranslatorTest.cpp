/*
 * Checks how a translator replaces the English texts of a form, frame or data module with those of
 * a repository, and how it gets back to English before another language. Each test runs with a
 * fresh repository registered for the application; Load fills it with pairs, the controls are
 * built in English, and Translate is called directly or left to the base forms when they are first
 * shown. The checks then read the texts from the widgets, the source texts a translator
 * remembered, or the lines of the repository's list. The comma text used for lists of items is
 * tested on its own at the end.
 */
#include "compo/Translator.h"

#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "compo/BasicForm.h"
#include "compo/FCustomWizard.h"
#include "compo/TavrikEdit.h"
#include "compo/ZELBitBtn.h"
#include "compo/ZELModify.h"
#include "compo/ZELObjectBtn.h"
#include "compo/tests/TestApp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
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
        // The frame gets a translator of its own, so the form has two translators and labInner
        // must be handled by this one alone.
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
    // The label is a child of the edit as well as its sub-component, so a translator could come
    // upon it twice. The registered property EditLabel is what gives it the path edName.SubLabel.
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
    // Runs once for the suite, because the property is registered for the whole process and not
    // for one repository. The application has to exist before the first widget is made.
    static void SetUpTestSuite()
    {
        TestApp();
        TTranslatableProperty property;
        property.Name = "EditLabel";
        property.kind = TTranslatableProperty::Kind::SubComponent;
        // This test guards GetSubComponent, which uses the result of the same cast without
        // checking it for null.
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
    // The repository is unregistered while it still exists, which makes the translators holding it
    // drop their pointer before it is destroyed.
    void TearDown() override
    {
        SetApplicationRepository(nullptr);
        repository_.reset();
    }
    // Replaces the whole list with pairs of lines: first the key, an equals sign and the English
    // text, then the translation. For example "forX::bOK::Caption=&OK" is followed by "&Valider".
    // The list is changed directly here, so the lookup index has to be rebuilt before the next
    // Translate.
    void Load(const char* pairs)
    {
        repository_->GetTranslations()->List->SetTextStr(pairs);
        RebuildTranslationIndex();
    }
    // Counts exact matches of a whole line, each comparison adding 0 or 1, so that a test can tell
    // a line that was added once from one that was added again.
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
    // The items of a combo box form a single text, quoted where an item holds a space. Their key
    // therefore carries the whole English list, and one pair translates all three items.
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

    // Only the button's caption has a pair now. The title, hint and items still show French at
    // this point, so they can only become English again from the source texts the translator
    // remembered.
    Load("forX::bOK::Caption=&OK\r\n&Bestaetigen\r\n");
    form.translator->Translate();
    EXPECT_EQ(form.bOK->text(), "&Bestaetigen");
    // Missing in the second language: the English text, never the first language's.
    EXPECT_EQ(form.windowTitle(), "Options");
    EXPECT_EQ(form.bOK->toolTip(), "Accept");
    EXPECT_EQ(form.cbMode->itemText(1), "Very slow");
    EXPECT_EQ(form.labEmpty->text(), "");
    // Load has just replaced the list with a single pair, so this line was put there by Translate
    // itself, which adds the English texts it finds no pair for.
    EXPECT_EQ(CountLines("forX::bOK::Hint=Accept"), 1);

    // A further run finds the lines it added before and must not add them a second time.
    form.translator->Translate();
    EXPECT_EQ(CountLines("forX::bOK::Hint=Accept"), 1);
    EXPECT_EQ(CountLines("forX::Caption=Options"), 1);
    // An empty caption is neither looked up nor remembered.
    for (const std::string& line : form.translator->SourceTexts())
        EXPECT_EQ(line.find("labEmpty"), std::string::npos) << line;
}

TEST_F(TranslatorTest, BuildsKeysFromOwnerPathAndProperty)
{
    // The number after the underscore is left out of the key, so forX_1 and forX_2 share the
    // translations under forX, while forPlain is used as it stands.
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
        // rfind with position 0 matches only at the start of the line, so a result of 0 would mean
        // that the key begins with forX::SubLabel, without the edit in its path.
        EXPECT_NE(line.rfind("forX::SubLabel", 0), 0u) << line;
        EXPECT_EQ(line.find("labInner"), std::string::npos) << line;
    }
    // Translating the form has not run the frame's translator. Once that runs, its keys start from
    // its own owner, giving frmInner::labInner, with no trace of the form around it.
    EXPECT_TRUE(first.frameTranslator->SourceTexts().Empty());
    first.frameTranslator->Translate();
    EXPECT_GE(first.frameTranslator->SourceTexts().IndexOf("frmInner::labInner::Caption=Open"), 0);
}

TEST_F(TranslatorTest, ObjectRefusedByTheEventKeepsItsTexts)
{
    TestForm form("forX_1");
    Load("forX::bOK::Caption=&OK\r\n&Valider\r\nforX::Caption=Options\r\nOptions FR\r\n");
    // Returning false makes the translator pass over the object. The button keeps "&OK" although a
    // pair for it is loaded, while the title, which is not refused, is translated.
    form.translator->OnTranslateObject = [&](TTranslator&, QObject* object) { return object != form.bOK; };
    int messages = 0;
    // The handler gets the translation by reference before it is shown, so "Options FR" reaches
    // the title as "Options FR!".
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
    // The owner is a plain QObject, not a widget. Its actions are still found by name under
    // dmMenus, but there is no form to report, hence the null CurrentForm at the end.
    QObject module;
    module.setObjectName("dmMenus");
    auto* action = new QAction("Quit", &module);
    action->setObjectName("actQuit");
    TTranslator translator(&module);
    Load("dmMenus::actQuit::Caption=Quit\r\nQuitter\r\n");
    translator.Translate();
    EXPECT_EQ(action->text(), "Quitter");
    // The action shows "Quitter" now, while the key holds "Quit". The second pair can only be
    // found if the English text is put back before the lookup.
    Load("dmMenus::actQuit::Caption=Quit\r\nBeenden\r\n");
    translator.Translate();
    EXPECT_EQ(action->text(), "Beenden");
    EXPECT_EQ(translator.CurrentForm(), nullptr);
}

namespace {

// A model whose column titles are fixed: the translator leaves them.
class TFixedTitles : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex&) const override { return 0; }
    int columnCount(const QModelIndex&) const override { return 1; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    // The titles come from here and setHeaderData is not overridden, so the base class refuses
    // every attempt to write one.
    QVariant headerData(int, Qt::Orientation, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant("Fixed") : QVariant();
    }
};

// A window of the module kind: form rows whose labels have no name, a grid
// over a model on a page not shown, and controls that show its data.
class TDataForm : public QDialog {
public:
    TDataForm()
    {
        setObjectName("forData");
        auto* rows = new QFormLayout(this);
        edName = new QLineEdit("Paris", this);
        edName->setObjectName("edName");
        // Given a string, addRow makes the label itself and leaves it without an object name, so
        // no key can be built from its path.
        rows->addRow("Name:", edName);
        cbMode = new QComboBox(this);
        cbMode->setObjectName("cbMode");
        cbMode->addItems({"Strict", "Claim"});
        rows->addRow("Check mode:", cbMode);
        cbAlgorithms = new QComboBox(this);
        cbAlgorithms->setObjectName("cbAlgorithms");
        cbAlgorithms->addItems({"sha1", "md5"});
        // Marks the control as showing data. It has a name and could be looked up like cbMode, so
        // without this mark a matching pair in the file would change what it shows.
        KeepFromTranslation(cbAlgorithms);
        lbRealName = new QLabel("Paris", this);
        lbRealName->setObjectName("lbRealName");
        KeepFromTranslation(lbRealName);
        rows->addRow(lbRealName);
        // Holds the same items as cbMode but has no name, so its items could only be matched by
        // their text. The test expects them to stay as they are.
        nameless = new QComboBox(this);
        nameless->addItems({"Strict", "Claim"});
        rows->addRow(nameless);
        bObject = new TZELObjectBtn(this);
        bObject->setObjectName("bObject");
        bObject->setText("Paris");
        rows->addRow("Peer:", bObject);
        pages = new QTabWidget(this);
        pages->addTab(new QWidget, "General");
        auto* hidden = new QWidget;
        pages->addTab(hidden, "Rules");
        // One model serves grRules and the tree view below, so a translator walking the views
        // meets the same titles twice.
        titles = new QStandardItemModel(0, 2, this);
        titles->setHorizontalHeaderLabels({"Status", "Protocol"});
        grRules = new QTableView(hidden);
        grRules->setObjectName("grRules");
        grRules->setModel(titles);
        auto* twin = new QTreeView(hidden);
        twin->setModel(titles);
        fixed = new QTreeView(hidden);
        // The titles of this view cannot be changed through its model; the translator has to cope
        // with that and go on to the other views.
        fixed->setModel(new TFixedTitles(this));
        addresses = new QTreeWidget(hidden);
        addresses->setHeaderLabels({"Host", ""});
        rows->addRow(pages);
        translator = new TTranslator(this);
    }
    QLineEdit* edName;
    QComboBox* cbMode;
    QComboBox* cbAlgorithms;
    QLabel* lbRealName;
    QComboBox* nameless;
    TZELObjectBtn* bObject;
    QStandardItemModel* titles;
    QTableView* grRules;
    QTreeView* fixed;
    QTreeWidget* addresses;
    QTabWidget* pages;
    TTranslator* translator;
};

// Finds a row's label through the layout, as it has neither a name nor a member. The form's layout
// must be a QFormLayout, since the cast is unchecked. A field whose row has no label gives an
// empty string.
QString RowCaption(QDialog& form, QWidget* field)
{
    auto* rows = static_cast<QFormLayout*>(form.layout());
    auto* label = qobject_cast<QLabel*>(rows->labelForField(field));
    return label ? label->text() : QString();
}

} // namespace

// Every caption is translated, those of controls without a name and the
// titles of the grids on pages not shown among them; what shows the window's
// data is not, whatever the translation file holds; a second language puts
// the English back first.
TEST_F(TranslatorTest, CaptionsWithoutANameAndGridTitlesAreTranslatedButNeverTheData)
{
    // Texts of controls without a name are looked up under this common key, followed by the
    // English text alone. One pair therefore serves every nameless caption with the same wording.
    constexpr const char* kCode = "Application::ResourceString::Message=";
    const std::string french = std::string(kCode) + "Name:\r\nNom :\r\n" + kCode + "Check mode:\r\nMode :\r\n"
                               + kCode + "Status\r\nEtat\r\n" + kCode + "Protocol\r\nProtocole\r\n" + kCode
                               + "Peer:\r\nPair :\r\n" + kCode + "General\r\nGeneral FR\r\n" + kCode + "Host\r\nHote\r\n"
                               + "forData::cbMode::Items=Strict,Claim\r\nStricte,Reclamer\r\n"
                               // Pairs of the data, as a translation file made from a running window holds them.
                               + "forData::cbAlgorithms::Items=sha1,md5\r\nsha1 FR,md5 FR\r\n"
                               + "forData::lbRealName::Caption=Paris\r\nParis FR\r\n"
                               + "forData::bObject::Caption=Paris\r\nParis FR\r\n" + kCode + "Strict\r\nStricte\r\n";
    TDataForm form;
    Load(french.c_str());
    form.translator->Translate();
    struct Case {
        const char* what;
        QString shown;
        QString expected;
    };
    const auto& model = *form.titles;
    // The rows hold copies of the texts as they are when the table is built, so it has to come
    // after Translate. The rows of the data expect English although the file has a pair for most
    // of them, for instance "Paris" for the label and the object button.
    const Case translated[] = {
        {"a form row's label", RowCaption(form, form.edName), "Nom :"},
        {"another", RowCaption(form, form.cbMode), "Mode :"},
        {"the label of a control that is data", RowCaption(form, form.bObject), "Pair :"},
        {"a list of captions", form.cbMode->itemText(1), "Reclamer"},
        {"a page without a name", form.pages->tabText(0), "General FR"},
        {"a grid's title on a page not shown", model.headerData(0, Qt::Horizontal).toString(), "Etat"},
        {"the other", model.headerData(1, Qt::Horizontal).toString(), "Protocole"},
        {"a fixed title", form.fixed->model()->headerData(0, Qt::Horizontal).toString(), "Fixed"},
        {"a tree's title without a name", form.addresses->headerItem()->text(0), "Hote"},
        {"an empty title", form.addresses->headerItem()->text(1), ""},
        {"a list of the data", form.cbAlgorithms->itemText(0), "sha1"},
        {"a label of the data", form.lbRealName->text(), "Paris"},
        {"an object button", form.bObject->text(), "Paris"},
        {"a list without a name", form.nameless->itemText(0), "Strict"},
        {"an edit", form.edName->text(), "Paris"},
    };
    for (const Case& c : translated) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shown, c.expected);
    }
    // A model shown by two views: each title translated once, from its English.
    form.translator->Translate();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Etat");

    Load("");
    form.translator->Translate();
    // Read from the form again, because the earlier table still holds the French copies. With no
    // pairs loaded, each text must return to its English.
    const Case english[] = {
        {"a form row's label", RowCaption(form, form.edName), "Name:"},
        {"a list of captions", form.cbMode->itemText(1), "Claim"},
        {"a grid's title", model.headerData(0, Qt::Horizontal).toString(), "Status"},
        {"a tree's title without a name", form.addresses->headerItem()->text(0), "Host"},
        {"a label of the data", form.lbRealName->text(), "Paris"},
    };
    for (const Case& c : english) {
        SCOPED_TRACE(std::string("again in English: ") + c.what);
        EXPECT_EQ(c.shown, c.expected);
    }
}

namespace {

// A window that records its values to compare with at Cancel in its own
// show handling, before the base form translates it.
class TRecordingForm : public TforBasic {
public:
    TRecordingForm()
    {
        setObjectName("forRecording");
        auto* row = new QHBoxLayout(ClientArea());
        cbEnabled = new QCheckBox("Enable the server", ClientArea());
        cbEnabled->setObjectName("cbEnabled");
        row->addWidget(cbEnabled);
        row->addWidget(new QLabel("Pool :", ClientArea()));
        modify = new TZELModify(this);
    }
    void showEvent(QShowEvent* event) override
    {
        // The base form handles the event first, and the values are recorded straight after it, on
        // the first showing as on later ones.
        TforBasic::showEvent(event);
        modify->StoreValues();
    }
    QCheckBox* cbEnabled;
    TZELModify* modify;
};

} // namespace

TEST_F(TranslatorTest, ValuesRecordedBeforeTheFirstTranslationAreRecordedAgainAfterIt)
{
    // The check box has a name and is found by its path; the label has none and is found under the
    // common key.
    Load("forRecording::cbEnabled::Caption=Enable the server\r\nActiver le serveur\r\n"
         "Application::ResourceString::Message=Pool :\r\nPlage :\r\n");
    TRecordingForm form;
    form.show();
    EXPECT_EQ(form.cbEnabled->text(), "Activer le serveur");
    // The caption changed from English to French after the window was built. If the values from
    // before the translation were still the ones compared with, the window would count as changed
    // by the user.
    EXPECT_FALSE(form.modify->HasChanged()) << "an untouched window";
    form.cbEnabled->setChecked(true);
    // Shows that the false above does not come from a comparison that has stopped working: a real
    // change is still noticed.
    EXPECT_TRUE(form.modify->HasChanged());
    form.hide();
}

TEST_F(TranslatorTest, WithoutRepositoryTextsStayEnglish)
{
    // Has to come before the form is built, because a translator takes the registered repository
    // when it is made.
    SetApplicationRepository(nullptr);
    TestForm form("forX_1");
    EXPECT_EQ(form.translator->Repository(), nullptr);
    EXPECT_FALSE(form.translator->AttachToRepository());
    form.translator->Translate();
    EXPECT_EQ(form.bOK->text(), "&OK");
    // Unregistering a repository makes the translators that hold it forget it.
    SetApplicationRepository(repository_.get());
    // Built after the repository is registered again, so its translator holds it at once, without
    // a call to AttachToRepository.
    TestForm other("forY");
    EXPECT_EQ(other.translator->Repository(), repository_.get());
    SetApplicationRepository(nullptr);
    EXPECT_EQ(other.translator->Repository(), nullptr);
}

TEST_F(TranslatorTest, F1ReleaseAsksForHelpOnTheWindowItWasPressedIn)
{
    TestForm first("forX_1");
    // Built after the first form, so that taking the latest translator for every key press would
    // give the wrong answer for the older form.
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
    // The translator is expected to be found from the control that got the key, outwards: a box
    // leads to the form that is its parent. Only a window that leads to no translator falls back
    // to the most recent one, here that of the second form.
    const Case cases[] = {
        {"the older form", first.bOK, first.translator, &first},
        {"a frame of the older form", first.frameLabel, first.translator, &first},
        {"the newer form", second.cbMode, second.translator, &second},
        {"a box over the older form", boxButton, first.translator, &first},
        {"a window without translator", strayButton, second.translator, &second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Cleared for each row, or the values left by the row before could satisfy the checks when
        // no help is asked for.
        helpTranslator = helpForm = nullptr;
        QTest::keyRelease(c.pressed, Qt::Key_F1);
        // Lets a request that was posted, rather than made during the key event, arrive before the
        // checks.
        QApplication::processEvents();
        EXPECT_EQ(helpTranslator, c.translator);
        EXPECT_EQ(helpForm, c.form);
    }
    // A frame's translator answers for a window that only its frames translate, with no form.
    QWidget frameHost;
    auto* frame = new QWidget(&frameHost);
    auto* frameTranslator = new TTranslator(frame);
    auto* inFrame = new QPushButton("OK", frame);
    // Made after the frame's translator so that the fallback to the most recent one would pick
    // this form and be noticed.
    TestForm newest("forZ");
    // Both start as a pointer that is neither expected value. The null checked for helpForm can
    // then only have been written by the help event.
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
    // Says what the form does about a translator itself: nothing, make one and run it at once, or
    // make one and leave it to the base form.
    enum class Own { None, Run, NotRun };
    explicit TShownForm(Own own)
    {
        // Base depends on the template parameter, so its members are only found when named through
        // this.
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
    // Spaces at the start belong to the text: the suffix key has one right after the equals sign
    // and its translation begins with one, which keeps the unit apart from the number.
    Load("forShown::Caption=Shown window\r\nFenetre montree\r\n"
         "forShown::labDelay::Caption=Delay:\r\nDelai :\r\n"
         "forShown::seDelay::Suffix= minutes\r\n minutes FR\r\n"
         "forShown::edKey::TextHint=(unchanged)\r\n(inchange)\r\n");
    // Takes the form as a QDialog and its two fields apart, so that the same steps serve both base
    // forms, whose types are unrelated instances of the template.
    const auto check = [&](QDialog& form, QSpinBox& delay, QLineEdit& key) {
        form.show();
        EXPECT_EQ(form.windowTitle(), "Fenetre montree");
        EXPECT_EQ(form.findChild<QLabel*>("labDelay")->text(), "Delai :");
        EXPECT_EQ(delay.suffix(), " minutes FR");
        EXPECT_EQ(key.placeholderText(), "(inchange)");
        // One translator, which remembers the English: a second showing translates nothing again.
        const QList<TTranslator*> translators = form.findChildren<TTranslator*>(QString(), Qt::FindDirectChildrenOnly);
        // A failed ASSERT returns from this lambda only; it keeps translators[0] from being read
        // in an empty list, and the loop over the cases goes on.
        ASSERT_EQ(translators.size(), 1);
        EXPECT_TRUE(translators[0]->Translated());
        EXPECT_GE(translators[0]->SourceTexts().IndexOf("forShown::labDelay::Caption=Delay:"), 0);
        const int remembered = translators[0]->SourceTexts().Count();
        form.hide();
        form.show();
        EXPECT_EQ(form.findChild<QLabel*>("labDelay")->text(), "Delai :");
        // The same number of remembered texts after the second showing means that French captions
        // were not taken for new English ones.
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
            // Each instance of the template has its own enum type, so the value is converted. This
            // relies on both having the same enumerators in the same order.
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
    // An item is quoted when it is empty or holds a space, a comma or a quote, and quotes inside
    // it are doubled. So b c becomes "b c", and the two items of the second row stay two although
    // one contains a comma.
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
    // Reading accepts more than writing produces: an unquoted space separates items like a comma,
    // a space after a comma adds no item, and a comma at the end adds an empty one. The text thus
    // gives four items.
    EXPECT_EQ(CommaTextToList("a b, c,"), QStringList({ "a", "b", "c", "" }));
}
