/*
 * Exercises two process-wide registrations: the user interface binding that other code reaches
 * through BindingUi(), and the highlighter classes created by name. The binding must be installed
 * before use, and the test withdraws its local repository and the binding before it ends.
 */
#include "compo/ZelBindingUi.h"
#include "compo/ZelHighlighters.h"

#include "compo/tests/TestApp.h"

#include "commonlib/TranslatorRepository.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSyntaxHighlighter>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Does nothing to the text; it exists because QSyntaxHighlighter is abstract and the factory needs
// a concrete class to create.
class TWordHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString&) override {}
};

} // namespace

TEST(ZelBindingUiTest, BindingsReachCursorControlsAndTheRepositoryOnceInstalled)
{
    TestApp();
    TZelBindingUi& ui = InstallZelBindingUi();
    EXPECT_EQ(BindingUi(), &ui);
    TTranslatorRepository repository;
    ui.SetRepository(&repository);
    EXPECT_EQ(BindingUi()->Repository(), &repository);
    EXPECT_NE(BindingUi()->Screen(), nullptr);

    ui.SetCursor(TScreenCursor::HourGlass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt keeps override cursors on a stack. If this second call pushed another one, the single
    // return to Default would leave a wait cursor behind and the check below would fail.
    ui.SetCursor(TScreenCursor::HourGlass);   // the wait cursor is pushed once
    ui.SetCursor(TScreenCursor::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QPushButton button;
    ui.SetControlEnabled(&button, false);
    EXPECT_FALSE(button.isEnabled());
    ui.SetControlEnabled(nullptr, true);   // no control: nothing to do
    ui.SetRepository(nullptr);
    SetBindingUi(nullptr);
}

TEST(ZelHighlightersTest, EditorsGetTheRegisteredClassByName)
{
    TestApp();
    QPlainTextEdit editor;
    // Must come before the registration: an unknown name gives null instead of an error.
    EXPECT_EQ(CreateHighlighter("TSynScriptSyn", editor.document()), nullptr);
    RegisterHighlighterClass("TSynScriptSyn", [](QTextDocument* document) { return new TWordHighlighter(document); });
    QSyntaxHighlighter* highlighter = CreateHighlighter("TSynScriptSyn", editor.document());
    ASSERT_NE(highlighter, nullptr);
    EXPECT_EQ(highlighter->document(), editor.document());
    // The document is the parent, so it owns the highlighter and deletes it; the test must not.
    EXPECT_EQ(highlighter->parent(), editor.document());
}
