/*
 * Cleans what the user types by passing it through the ANSI code page and SanitizeNameChar, then
 * calls the caller's hook.
 */
#include "firewall/modules/frames/src/SlotNameEdit.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QLineEdit>

void SanitizeSlotNameTyping(QLineEdit* edit, std::function<void()> changed)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, changed = std::move(changed)](const QString& typed) {
        std::string text = QStringToAnsi(typed);
        for (char& c : text)
            c = SanitizeNameChar(c, false);
        if (AnsiToQString(text) != typed) {
            // setText moves the cursor to the end, so its place is saved first.
            const int cursor = edit->cursorPosition();
            edit->setText(AnsiToQString(text));
            edit->setCursorPosition(cursor);
        }
        if (changed)
            changed();
    });
}
