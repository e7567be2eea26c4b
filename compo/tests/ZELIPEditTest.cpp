/*
 * Exercises an address editor made of four octet fields, through its address property, typed keys,
 * the clipboard and drops. Each test gets a fresh form with the editor on it and a counter fed by
 * OnChange. Refused input opens a modal message, so a handler that reads its text and accepts it
 * is armed before the input is sent. What the editor then holds is read both as a whole address
 * and octet by octet.
 */
#include "compo/ZELIPEdit.h"
#include "compo/ZelMessageDlg.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

class ZELIPEditTest : public testing::Test {
protected:
    ZELIPEditTest()
    {
        TestApp();
        editor = new TZELIPEdit(&form);
        after = new QLineEdit(&form);
        after->move(0, 40);
        // A widget has the keyboard focus only in the active window, so the form is shown and
        // activated before a test moves the focus between octets.
        form.show();
        QApplication::setActiveWindow(&form);
        editor->OnChange = [this](QObject*) { ++changes; };
    }

    // Sets an address that must be refused; returns the message shown.
    QString Refused(const std::string& text)
    {
        QString message;
        // Armed before the address is set, because the message opens and must be answered inside
        // SetIpAddress. If no such dialog appears, the returned text stays empty and the caller's
        // check fails.
        AnswerNextModal([&](QWidget* box) {
            if (auto* dialog = dynamic_cast<TForZelMessageDlg*>(box)) {
                message = dialog->LabMessage->toPlainText();
                dialog->accept();
            }
        });
        editor->SetIpAddress(text);
        return message;
    }

    // Members are built in declaration order, so this initialiser runs ahead of form's
    // constructor. The call in the constructor's body comes only after form exists.
    QApplication& app = TestApp(); // before any widget
    QWidget form;
    // Both child widgets belong to form, which deletes them when the fixture goes.
    TZELIPEdit* editor = nullptr;
    QLineEdit* after = nullptr;
    int changes = 0;
};

// The Paste entry of the context menu on top, chosen; the menu is closed either way.
bool PasteFromOpenMenu()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return false;
    menu->close();
    // A Paste entry that is present but disabled counts as not found, so the caller sees false.
    for (QAction* entry : menu->actions())
        if (TZELIPEditMask::IsPasteEntry(*entry) && entry->isEnabled()) {
            entry->trigger();
            return true;
        }
    return false;
}

} // namespace

TEST_F(ZELIPEditTest, SettingAndReadingTheAddress)
{
    struct Case {
        bool fill;
        const char *text, *expected;
    };
    // Without filling, missing parts stay empty but their dots are kept, so "10.0" reads back as
    // "10.0.."; with filling each empty part becomes 0. Blanks inside a part are dropped.
    const Case cases[] = {
        { false, "192.168.1.10", "192.168.1.10" },
        { false, "10.0", "10.0.." },
        { true, "10.0", "10.0.0.0" },
        { false, "10. 0. 0. 1", "10.0.0.1" },
        { false, "", "..." },
        { true, "1..3", "1.0.3.0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        editor->SetFillEmptyOctets(c.fill);
        editor->SetIpAddress(c.text);
        EXPECT_EQ(editor->GetIpAddress(), c.expected);
    }
}

TEST_F(ZELIPEditTest, InvalidAddressesKeepThePreviousOne)
{
    editor->SetIpAddress("10.1.2.3");
    // One case for each reason to refuse: a fifth part, a value above 255, a part of four digits
    // and a letter.
    for (const char* bad : { "1.2.3.4.5", "1.2.3.300", "1234.1.1.1", "1.2.x.4" }) {
        SCOPED_TRACE(bad);
        // Reset on each turn, since setting the first address has already raised the count and a
        // refusal must not add to it.
        changes = 0;
        EXPECT_TRUE(Refused(bad).contains("Invalid IP address."));
        EXPECT_EQ(editor->GetIpAddress(), "10.1.2.3");
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(ZELIPEditTest, ChangesAndLockedOctets)
{
    editor->SetIpAddress("10.0.0.1");
    changes = 0;
    editor->SetIpAddress("10.0.0.1");
    EXPECT_EQ(changes, 0);
    editor->SetIpAddress("10.0.0.2");
    EXPECT_EQ(changes, 1);

    TDisableOctets locked;
    locked.DisableOctet1 = true;
    editor->SetIpOctets(locked);
    EXPECT_FALSE(editor->Octet(3)->isEnabled());
    editor->SetIpAddress("10.9.9.9");
    EXPECT_EQ(editor->GetIpAddress(), "10.9.9.2");
}

TEST_F(ZELIPEditTest, TypingMovesBetweenOctets)
{
    editor->Octet(0)->setFocus();
    // The third digit fills the octet and moves the focus on without a dot.
    QTest::keyClicks(editor->Octet(0), "192");
    EXPECT_TRUE(editor->Octet(1)->hasFocus());
    // The x is ignored, leaving 168. The dot after this full octet must not skip one more: the
    // focus ends in Octet(2), not Octet(3).
    QTest::keyClicks(editor->Octet(1), "16x8.");
    EXPECT_TRUE(editor->Octet(2)->hasFocus());
    QTest::keyClicks(editor->Octet(2), "1.");
    EXPECT_TRUE(editor->Octet(3)->hasFocus());
    QTest::keyClicks(editor->Octet(3), "10");
    EXPECT_EQ(editor->GetIpAddress(), "192.168.1.10");

    editor->Octet(2)->setFocus();
    editor->Octet(2)->setCursorPosition(0);
    // With the caret at the start there is nothing to erase on its left, so Backspace goes to the
    // previous octet.
    QTest::keyClick(editor->Octet(2), Qt::Key_Backspace);
    EXPECT_TRUE(editor->Octet(1)->hasFocus());

    // A digit that would take a part above 255 is refused with a message, the part kept.
    const auto refusedDigit = [this](char digit) {
        QString message;
        AnswerNextModal([&message](QWidget* box) {
            auto* dialog = dynamic_cast<TForZelMessageDlg*>(box);
            ASSERT_NE(dialog, nullptr);
            message = dialog->LabMessage->toPlainText();
            dialog->accept();
        });
        QTest::keyClick(editor->Octet(3), digit);
        return message.toStdString();
    };
    editor->Octet(3)->setText("26");
    editor->Octet(3)->setFocus();
    // The check looks at the text as it would become: 3 after "26" makes 263, and further down 5
    // between the 2 and the 6 makes 256.
    editor->Octet(3)->setCursorPosition(2);
    EXPECT_EQ(refusedDigit('3'), "Invalid IP address. 263 is above 255: each part of the address goes from 0 to 255.");
    EXPECT_EQ(editor->Octet(3)->text(), "26");
    editor->Octet(3)->setCursorPosition(0);
    // 026 is dropped without a message, so no answer is armed for this key.
    QTest::keyClick(editor->Octet(3), '0'); // no leading zero
    EXPECT_EQ(editor->Octet(3)->text(), "26");
    editor->Octet(3)->setCursorPosition(1);
    EXPECT_NE(refusedDigit('5').find("256 is above 255"), std::string::npos);
    EXPECT_EQ(editor->Octet(3)->text(), "26");

    // 999.10.20.30 typed: the third 9 is refused with a word, never altered into 99.
    editor->SetIpAddress("...");
    editor->Octet(0)->setFocus();
    QTest::keyClicks(editor->Octet(0), "99");
    QString message;
    AnswerNextModal([&message](QWidget* box) {
        if (auto* dialog = dynamic_cast<TForZelMessageDlg*>(box)) {
            message = dialog->LabMessage->toPlainText();
            dialog->accept();
        }
    });
    QTest::keyClick(editor->Octet(0), '9');
    EXPECT_TRUE(message.contains("999 is above 255")) << message.toStdString();
    EXPECT_EQ(editor->Octet(0)->text(), "99");   // what was accepted, told apart from what was refused
}

// A text pasted from an octet's own menu or dropped on it is a whole address
// when it has a dot, else the octet's digits; an octet that would not be a
// number from 0 to 255 is refused with the message and never kept.
TEST_F(ZELIPEditTest, PastedAndDroppedTextsAreReadAsTypedOnes)
{
    struct Case {
        bool drop;   // else pasted from the octet's menu
        const char* before;   // the octet's text, caret at its end
        const char* text;
        const char* octet;    // the octet afterwards
        const char* message;  // empty: none
    };
    // "+7" is refused although number parsers commonly accept a sign, while blanks around " 42 "
    // are trimmed. Where the octet already has a digit, the limit applies to the joined text: "2"
    // and "56" make 256.
    const Case cases[] = {
        {false, "", "999", "", "Invalid IP address. 999 is above 255: each part of the address goes from 0 to 255."},
        {true, "", "1234", "", "Invalid IP address. 1234 is above 255: each part of the address goes from 0 to 255."},
        {false, "2", "56", "2", "Invalid IP address. 256 is above 255: each part of the address goes from 0 to 255."},
        {true, "1", "x", "1", "Invalid IP address."},
        {false, "", "+7", "", "Invalid IP address."},
        {false, "2", "5", "25", ""},
        {true, "", " 42 ", "42", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.drop ? "dropped " : "pasted ") + c.text);
        editor->SetIpAddress("10.0.0.1");
        TZELIPEditMask* octet = editor->Octet(2);
        octet->setText(c.before);
        octet->setFocus();
        // Selected text would be replaced by the paste, so the selection is cleared and the caret
        // put at the end; only then do "2" and "5" join into 25.
        octet->deselect();
        octet->setCursorPosition(int(octet->text().size()));
        QString message;
        QPointer<QTimer> answer = AnswerNextModal([&message](QWidget* box) {
            if (auto* dialog = dynamic_cast<TForZelMessageDlg*>(box)) {
                message = dialog->LabMessage->toPlainText();
                dialog->accept();
            }
        });
        if (c.drop) {
            QMimeData data;
            data.setText(c.text);
            const QPoint at(octet->width() - 1, octet->height() / 2);   // after the digits
            // A drop target is offered the data in an enter event before it receives the drop, so
            // both are sent in that order.
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(octet, &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(octet, &drop);
        } else {
            QApplication::clipboard()->setText(c.text);
            bool pasted = false;
            // Queued before the menu is opened: sendEvent returns only once the menu has closed,
            // so the zero timer has to fire while the menu is up. The result can then be checked
            // straight after the call.
            QTimer::singleShot(0, octet, [&pasted] { pasted = PasteFromOpenMenu(); });
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(1, 1), octet->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(octet, &menuEvent);
            EXPECT_TRUE(pasted);
        }
        // A case without a message leaves the handler waiting, and it could answer a dialog of a
        // later case. QPointer turns null if the timer is already gone, and deleting null does
        // nothing.
        delete answer.data();
        EXPECT_EQ(message.toStdString(), c.message);
        EXPECT_EQ(octet->text().toStdString(), c.octet);
    }

    // A whole address pasted from an octet's menu is the editor's new address.
    QApplication::clipboard()->setText("172.16.0.9");
    QTimer::singleShot(0, editor, [] { EXPECT_TRUE(PasteFromOpenMenu()); });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(1, 1), editor->Octet(0)->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(editor->Octet(0), &menuEvent);
    EXPECT_EQ(editor->GetIpAddress(), "172.16.0.9");
}

TEST_F(ZELIPEditTest, ReplacingAShownZeroNotifies)
{
    editor->SetFillEmptyOctets(true);
    editor->SetIpAddress("10.0.0.0");
    editor->Octet(1)->setFocus();
    editor->Octet(1)->deselect();
    // The caret stands after the shown 0. Typing 0 there must not give "00", and typing 7 replaces
    // the zero instead of making "07", so the two keys cause a single notice.
    editor->Octet(1)->setCursorPosition(1);
    changes = 0;
    QTest::keyClick(editor->Octet(1), '0');
    EXPECT_EQ(editor->Octet(1)->text(), "0");
    QTest::keyClick(editor->Octet(1), '7');
    EXPECT_EQ(editor->GetIpAddress(), "10.7.0.0");
    EXPECT_EQ(changes, 1);
}

TEST_F(ZELIPEditTest, CopyPasteAndReadOnly)
{
    editor->SetIpAddress("1.2.3.4");
    editor->Octet(0)->setFocus();
    // Copy and paste in one octet work on the whole address, and the blanks around the pasted text
    // are dropped.
    QTest::keyClick(editor->Octet(0), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1.2.3.4");
    QApplication::clipboard()->setText(" 172.16.0.9 ");
    QTest::keyClick(editor->Octet(0), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->GetIpAddress(), "172.16.0.9");

    editor->ReadOnly = true;
    QApplication::clipboard()->setText("9.9.9.9");
    QTest::keyClick(editor->Octet(0), Qt::Key_V, Qt::ControlModifier);
    // After the last digit of 172, where Backspace would erase the 2 if the editor were not
    // read-only.
    editor->Octet(0)->setCursorPosition(3);
    QTest::keyClick(editor->Octet(0), Qt::Key_Backspace);
    QTest::keyClick(editor->Octet(0), '1');
    EXPECT_EQ(editor->GetIpAddress(), "172.16.0.9");
}
