// The wizard base: moving through the pages (with a veto and the going-back
// flag), the finish caption, and what a derived wizard learns of Next.

#include "compo/FCustomWizard.h"

#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "compo/Translator.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ThreePages : public TforCustomWizard {
public:
    ThreePages()
    {
        for (const char* name : {"tsFirst", "tsSecond", "tsLast"})
            AddPage(new QLabel(name), name);
        SetFinishCaption("&Create");
    }
    std::vector<std::string> log;
    int refuseTo = -1;

protected:
    bool PageChanging(int from, int to) override
    {
        log.push_back(std::string(GoingBack() ? "back " : "on ") + std::to_string(from) + ">" + std::to_string(to));
        return to != refuseTo;
    }
    void PageChanged(int index) override { log.push_back("shown " + std::to_string(index)); }
    void NextClicked(bool finish) override { log.push_back(finish ? "finish" : "next"); }
};

TEST(CustomWizard, NextAndPreviousWalkThePagesAndTheLastNextFinishes)
{
    TestApp();
    ThreePages wizard;
    EXPECT_EQ(wizard.PageIndex(), 0);
    EXPECT_FALSE(wizard.bPrevious->isEnabled());
    EXPECT_EQ(wizard.bNext->text().toStdString(), "&Next >");
    EXPECT_EQ(wizard.lblStep->text().toStdString(), "Step 1 of 3");

    wizard.refuseTo = 1;
    wizard.bNext->click();
    EXPECT_EQ(wizard.PageIndex(), 0) << "the veto keeps the page";
    EXPECT_FALSE(wizard.bPrevious->isEnabled());
    wizard.refuseTo = -1;
    wizard.bNext->click();
    wizard.bNext->click();
    EXPECT_EQ(wizard.PageIndex(), 2);
    EXPECT_EQ(wizard.bNext->text().toStdString(), "&Create");
    wizard.bNext->click();
    EXPECT_EQ(wizard.PageIndex(), 2);
    wizard.bPrevious->click();
    EXPECT_EQ(wizard.PageIndex(), 1);
    EXPECT_EQ(wizard.bNext->text().toStdString(), "&Next >");
    EXPECT_EQ(wizard.log, (std::vector<std::string>{"on 0>1", "next", "on 0>1", "shown 1", "next", "on 1>2", "shown 2",
                                                    "next", "finish", "back 2>1", "shown 1"}));
}

// The finish refuses typed letters that the 8-bit page lacks on any page:
// the message names the field, the wizard goes back to its page and the
// derived wizard does not commit; the page's letters finish.
TEST(CustomWizard, TheFinishRefusesTypedLettersThePageLacks)
{
    TestApp();
    ThreePages wizard;
    auto* form = new QFormLayout(wizard.Page(0));
    auto* name = new QLineEdit(wizard.Page(0));
    form->addRow("Domain :", name);
    wizard.show();
    name->setText(QString::fromUtf8("Склад Łódź"));
    wizard.bNext->click();
    wizard.bNext->click();
    wizard.log.clear();
    TMessageBoxAnswers answers;
    wizard.bNext->click();
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0], "Domain holds letters that the appliances and the suite's files cannot take "
                                "(Windows-1252 only): U+0421, U+043A, U+043B, U+0430, U+0434, U+0141, U+017A. "
                                "Type it without them.");
    EXPECT_EQ(wizard.PageIndex(), 0);
    EXPECT_EQ(wizard.focusWidget(), name);
    // The first page, as the way back left it: no commit, nothing before it.
    EXPECT_EQ(wizard.log, std::vector<std::string>{"shown 0"});
    EXPECT_FALSE(wizard.bPrevious->isEnabled());
    name->setText(QString::fromUtf8("Château €"));
    wizard.bNext->click();
    wizard.bNext->click();
    wizard.log.clear();
    wizard.bNext->click();
    EXPECT_EQ(wizard.log, std::vector<std::string>{"finish"});
    EXPECT_EQ(answers.texts.size(), 1u);
}

TEST(CustomWizard, PreviousRetracesTheVisitedPagesAndCancelRejects)
{
    TestApp();
    ThreePages wizard;
    wizard.ShowPage(2); // an error on a later page shown directly
    wizard.bPrevious->click();
    EXPECT_EQ(wizard.PageIndex(), 0) << "back to the page it came from";
    EXPECT_FALSE(wizard.bPrevious->isEnabled());
    // An error on an earlier page, found on the last one: the way goes back to it.
    wizard.bNext->click();
    wizard.bNext->click();
    ASSERT_EQ(wizard.PageIndex(), 2);
    wizard.ShowPage(0);
    EXPECT_FALSE(wizard.bPrevious->isEnabled()) << "nothing before the first page";
    wizard.bNext->click();
    wizard.ShowPage(0);
    wizard.bNext->click();
    wizard.bNext->click();
    wizard.ShowPage(1);
    wizard.bPrevious->click();
    EXPECT_EQ(wizard.PageIndex(), 0);
    EXPECT_FALSE(wizard.bPrevious->isEnabled());
    wizard.show();
    wizard.bCancel->click();
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_FALSE(wizard.isVisible());
}

} // namespace

namespace {

TEST(CustomWizard, ShowPageOfBringsThePageHoldingAControl)
{
    TestApp();
    TforCustomWizard wizard;
    QWidget* pages[3];
    QLabel* deep = nullptr;
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget;
        wizard.AddPage(pages[i], "ts" + std::to_string(i));
    }
    auto* inner = new QWidget(pages[2]);
    deep = new QLabel("field", inner);
    const struct {
        const QWidget* control;
        int page;
    } cases[] = {{deep, 2}, {pages[1], 1}, {&wizard, 1} /* on no page: stays */};
    for (const auto& c : cases) {
        wizard.ShowPageOf(c.control);
        EXPECT_EQ(wizard.PageIndex(), c.page);
    }
}

// Shown in another language, the wizard keeps it on every page: Next as its
// translator left it, the finish caption and the step in the program's language.
TEST(CustomWizard, TheCaptionsOfEveryPageStayInTheProgramsLanguage)
{
    TestApp();
    TTranslatorRepository repository;
    repository.SaveIfModified = false;
    repository.GetTranslations()->List->SetTextStr("forCustomWizard::bNext::Caption=&Next >\r\n&Suivant >\r\n"
                                                   "Application::ResourceString::Message=&Create\r\n&Creer\r\n"
                                                   "Application::ResourceString::Message=Step %d of %d\r\n"
                                                   "Etape %d sur %d\r\n");
    SetApplicationRepository(&repository);
    RebuildTranslationIndex();
    {
        ThreePages wizard;
        wizard.show();
        EXPECT_EQ(wizard.bNext->text().toStdString(), "&Suivant >");
        wizard.bNext->click();
        EXPECT_EQ(wizard.bNext->text().toStdString(), "&Suivant >");
        EXPECT_EQ(wizard.lblStep->text().toStdString(), "Etape 2 sur 3");
        wizard.bNext->click();
        EXPECT_EQ(wizard.bNext->text().toStdString(), "&Creer");
        wizard.bPrevious->click();
        EXPECT_EQ(wizard.bNext->text().toStdString(), "&Suivant >");
    }
    SetApplicationRepository(nullptr);
    RebuildTranslationIndex();
}

} // namespace
