/*
 * Edits an IPv4 address in four line edits inside one frame. Each octet handles its own keys,
 * drops and menu, and passes whole addresses, focus moves and error messages to the editor. The
 * address is stored nowhere but in the octets' texts: GetIpAddress joins them and SetIpAddress
 * splits a text over them. Text changes reach SelfOnChange, which calls the editor's DoChange
 * unless the octet's Suppress flag is up, so code that sets several octets can notify once. Copy,
 * paste and Escape are held back on key press and carried out on key release.
 */
#include "compo/ZELIPEdit.h"

#include "commonlib/AnsiText.h"
#include "commonlib/DottedAddress.h"
#include "commonlib/TransConsts.h"
#include "commonlib/TranslationLookup.h"
#include "compo/OwnerForm.h"
#include "compo/ZelMessageDlg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QValidator>
#include <algorithm>
#include <exception>
#include <vector>

namespace {

const std::string& InvalidIpAddress()
{
    return CommonText("Invalid IP address.");
}

// Why an octet's text is refused.
std::string RefusedOctetText(const QString& octet)
{
    // Digits that were refused are named in the message with the allowed range, as for 300; an
    // empty or non-digit text gets only the short message.
    const bool digits = !octet.isEmpty() && std::all_of(octet.begin(), octet.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!digits)
        return InvalidIpAddress();
    return InvalidIpAddress() + " " + QStringToAnsi(octet) + " "
        + TranslateResourceString("is above 255: each part of the address goes from 0 to 255.");
}

bool IsOctet(const QString& text)
{
    int value = 0;
    return ParseIPv4Octet(QStringToAnsi(text), value);
}

// The last guard of an octet: whatever way a text comes in, the field never
// holds one that is not a number from 0 to 255.
class TOctetValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Empty is acceptable so that an octet can be cleared. Answering Invalid, not
        // Intermediate, makes the line edit refuse the edit at once.
        return input.isEmpty() || IsOctet(input) ? Acceptable : Invalid;
    }
};

} // namespace

TZELIPEditMask::TZELIPEditMask(TZELIPEdit* editor, int index)
    : QLineEdit(editor)
    , editor_(editor)
    , index_(index)
{
    setObjectName(QStringLiteral("Octet%1").arg(index + 1));
    setAlignment(Qt::AlignCenter);
    setFrame(false);
    setFocusPolicy(Qt::StrongFocus);
    setValidator(new TOctetValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { SelfOnChange(); });
}

bool TZELIPEditMask::IsPasteEntry(const QAction& entry)
{
    // The edit's own menu names it as the edit does, its shortcut after a tab.
    return entry.text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
}

void TZELIPEditMask::InsertText(const QString& text)
{
    if (editor_->ReadOnly)
        return;
    const QString inserted = text.trimmed();
    // A dot marks a whole address, which is spread over all octets instead of going into this one.
    if (inserted.contains(QLatin1Char('.'))) {
        editor_->SetIpAddress(QStringToAnsi(inserted));
        return;
    }
    QString result = this->text();
    int caret = cursorPosition();
    // The edit is tried on a copy, so a refused text leaves the field untouched. With "92"
    // selected in "192", inserting "0" gives "10".
    if (hasSelectedText()) {
        caret = selectionStart();
        result.remove(caret, selectedText().size());
    }
    result.insert(caret, inserted);
    if (!IsOctet(result)) {
        editor_->ShowError(RefusedOctetText(result));
        return;
    }
    setText(result);
    setCursorPosition(int(caret + inserted.size()));
}

void TZELIPEditMask::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* entry : menu->actions())
        if (IsPasteEntry(*entry)) {
            // The menu's own paste would put the clipboard into this octet alone; InsertText can
            // also take a dotted address.
            disconnect(entry, &QAction::triggered, this, nullptr);
            connect(entry, &QAction::triggered, this, [this] { InsertText(QApplication::clipboard()->text()); });
        }
    menu->exec(event->globalPos());
}

void TZELIPEditMask::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Without this, InsertText would replace the selection instead of inserting at the drop point.
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    InsertText(event->mimeData()->text());
}

void TZELIPEditMask::SelfOnChange()
{
    // The editor fills the other empty octets with their own Suppress flags up, so this octet's
    // flag still holds for the test below.
    if (!text().trimmed().isEmpty())
        editor_->FillEmptyOctetsNow();
    if (!Suppress)
        editor_->DoChange();
    // The flag covers one text change only.
    Suppress = false;
}

void TZELIPEditMask::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // With everything selected, the next digit replaces the old octet.
    selectAll();
    // A flag raised before a focus move, with no text change to use it up, must not silence the
    // next edit.
    Suppress = false;
}

// Works out the octet that the digit would give, and sets it only if it is valid. Returns false
// when the digit is refused.
bool TZELIPEditMask::SelfOnKeyPressDigit(QChar digit)
{
    // A fully selected octet counts as empty, so the digit starts a new number.
    QString octet = hasSelectedText() && selectedText() == text() ? QString() : text().trimmed();
    const bool showsZero = octet == QLatin1String("0");
    if (octet.startsWith('0'))
        octet.remove(0, 1);
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    QString result;
    bool replaceZero = false;
    if (caret == 0) {
        // A zero before other digits would only be a leading zero.
        if (digit == '0' && !octet.isEmpty())
            return false;
        result = digit + octet;
    } else if (caret == 1 && octet.size() == 2) {
        // With the caret after the 1 of "15", typing 9 gives "195".
        result = octet.left(1) + digit + octet.mid(1);
    } else if (caret == 1 && showsZero) {
        if (digit == '0')
            return false;
        // With the caret after a lone "0", typing 7 gives "7", not "07".
        result = digit;
        replaceZero = true;
    } else {
        // In the remaining cases the digit goes to the end: "12" and 5 give "125", while "25" and
        // 6 give 256, which is refused below.
        result = octet + digit;
    }
    if (!IsOctet(result)) {
        // Refused with a word, never cut to a value the user did not type.
        editor_->ShowError(RefusedOctetText(result));
        return false;
    }
    const std::string before = editor_->GetIpAddress();
    // When a shown zero is replaced, SelfOnChange stays quiet and the comparison below reports the
    // change instead, once the caret is in place.
    Suppress = replaceZero;
    setText(result);
    Suppress = false;
    // setText moves the caret to the end, so it is put back behind the new digit. When 7 replaces
    // "0", 1 + 1 is past the end and is cut to 1.
    setCursorPosition(static_cast<int>(caret + 1 > result.size() ? result.size() : caret + 1));
    // The digit that replaces a shown "0" changes the address too.
    if (replaceZero && editor_->GetIpAddress() != before)
        editor_->DoChange();
    // Three digits fill an octet, so typing goes on in the next control.
    if (result.size() == 3)
        editor_->MoveFocus(this, true);
    return true;
}

void TZELIPEditMask::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    const bool atStart = cursorPosition() == 0 && !hasSelectedText();
    switch (event->key()) {
    case Qt::Key_Left:
        // Left leaves the octet only from its very start with nothing selected; otherwise the line
        // edit moves its own caret. The first octet has nowhere to go back to.
        if (atStart && index_ > 0) {
            editor_->MoveFocus(this, false);
            return;
        }
        break;
    case Qt::Key_Right:
        if (cursorPosition() == text().size() && !hasSelectedText() && index_ < 3) {
            editor_->MoveFocus(this, true);
            return;
        }
        break;
    case Qt::Key_Delete:
        if (editor_->ReadOnly)
            return;
        break;
    case Qt::Key_Backspace:
        if (editor_->ReadOnly)
            return;
        // At the start of an octet there is nothing to delete, so Backspace just steps back to the
        // previous one.
        if (atStart && index_ > 0) {
            Suppress = true;
            editor_->MoveFocus(this, false);
            return;
        }
        break;
    case Qt::Key_Escape:
        return; // the form is cancelled when the key is released
    default:
        break;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste))
        return; // the whole address is copied or pasted when the key is released
    const QString typed = event->text();
    // Shortcuts and keys without a printable character keep their usual effect in the line edit.
    if (!plain || typed.isEmpty() || typed[0].unicode() < 32 || event->key() == Qt::Key_Backspace
        || event->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // An exception must not pass through a Qt event handler, so a failure is shown as a message.
    try {
        const QChar c = typed[0];
        // isDigit also accepts digits of other scripts; the second test keeps to ASCII.
        if (c.isDigit() && c.unicode() < 128) {
            if (!editor_->ReadOnly)
                SelfOnKeyPressDigit(c);
        } else if (c == '.') {
            // After three digits the focus has already moved on, and the next octet is empty or
            // fully selected. A dot typed out of habit is ignored there; otherwise typing "192."
            // would skip an octet.
            if (!text().trimmed().isEmpty() && cursorPosition() > 0 && selectedText() != text()) {
                Suppress = true;
                editor_->MoveFocus(this, true);
            }
        }
    } catch (const std::exception& error) {
        editor_->ShowError(std::string("procedure TZELIPEditMask.SelfOnKeyPress: ") + error.what());
    }
}

void TZELIPEditMask::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // These actions concern the whole address or the form, so they go to the editor and not to
    // this octet.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        CancelOwnerForm(editor_);
    else if (event->matches(QKeySequence::Copy))
        editor_->CopyToClipboard();
    else if (event->matches(QKeySequence::Paste) && !editor_->ReadOnly)
        editor_->PasteFromClipboard();
}

TZELIPEditPoint::TZELIPEditPoint(QWidget* parent)
    : QLabel(QStringLiteral("."), parent)
{
    setFixedWidth(10);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TranslucentBackground);
}

TZELIPEdit::TZELIPEdit(QWidget* parent)
    : QFrame(parent)
{
    for (int i = 0; i < 4; ++i) {
        octets_[static_cast<size_t>(i)] = new TZELIPEditMask(this, i);
        // The filter lets the editor see an octet lose the focus, which OnExit depends on.
        octets_[static_cast<size_t>(i)]->installEventFilter(this);
    }
    for (auto& point : points_)
        point = new TZELIPEditPoint(this);
    for (int i = 0; i < 3; ++i)
        setTabOrder(octets_[static_cast<size_t>(i)], octets_[static_cast<size_t>(i + 1)]);
    AdjustHeight();
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    resize(112, 21);
    // Also empties the octets, which completes the starting state.
    SetFillEmptyOctets(false);
}

std::string TZELIPEdit::GetIpAddress() const
{
    std::string address;
    for (int i = 0; i < 4; ++i) {
        QString octet = octets_[static_cast<size_t>(i)]->text().trimmed();
        // With filling on, an empty octet reads as 0 even if its field is blank. With it off the
        // part stays empty, so a blank editor gives "...".
        if (fill_ && octet.isEmpty())
            octet = QStringLiteral("0");
        if (i > 0)
            address += '.';
        address += QStringToAnsi(octet);
    }
    return address;
}

void TZELIPEdit::SetOctetQuietly(int index, const QString& text)
{
    TZELIPEditMask* octet = octets_[static_cast<size_t>(index)];
    octet->Suppress = true;
    octet->setText(text);
    // Cleared by hand because setting the same text again emits no signal, and SelfOnChange would
    // then not clear it.
    octet->Suppress = false;
}

void TZELIPEdit::SetIpAddress(const std::string& text)
{
    std::string address;
    for (char c : text)
        if (static_cast<unsigned char>(c) > 32)
            address += c;
    if (address.empty())
        address = "...";
    const QString empty = fill_ ? QStringLiteral("0") : QString();
    // Clearing notifies even if the octets were already empty, unlike setting an address, which
    // notifies only on a change.
    if (address == "...") {
        for (int i = 0; i < 4; ++i)
            if (octets_[static_cast<size_t>(i)]->isEnabled())
                SetOctetQuietly(i, empty);
        DoChange();
        return;
    }
    // The whole text is read before any octet changes, so a refused address
    // leaves the editor as it was and notifies nothing.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = address.find('.', start);
        std::string part = address.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        int value = 0;
        if (part.empty() && fill_)
            part = "0";
        // A fifth part is refused. An empty part is accepted and leaves its octet blank, or has
        // become "0" above when filling is on.
        if (parts.size() == 4 || (!part.empty() && !ParseIPv4Octet(part, value))) {
            ShowError(InvalidIpAddress());
            return;
        }
        parts.push_back(part);
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    const std::string previous = GetIpAddress();
    // Disabled octets keep their text. Parts that are not given count as empty: "10.1" sets the
    // first two octets and empties the other two.
    for (size_t index = 0; index < 4; ++index)
        if (octets_[index]->isEnabled())
            SetOctetQuietly(static_cast<int>(index), index < parts.size() ? AnsiToQString(parts[index]) : empty);
    if (GetIpAddress() != previous)
        DoChange();
}

void TZELIPEdit::ShowError(const std::string& text) const
{
    ZelShowMessage(text, kMessageInformation);
}

void TZELIPEdit::SetIpOctets(const TDisableOctets& octets)
{
    disabled_ = octets;
    // The flags count from the right: DisableOctet1 is the last field of the address and
    // DisableOctet4 the first.
    octets_[3]->setEnabled(!octets.DisableOctet1);
    octets_[2]->setEnabled(!octets.DisableOctet2);
    octets_[1]->setEnabled(!octets.DisableOctet3);
    octets_[0]->setEnabled(!octets.DisableOctet4);
}

void TZELIPEdit::SetFillEmptyOctets(bool value)
{
    // Changing the setting clears the enabled octets and calls DoChange, so an address has to be
    // set after it. The clearing still uses the old fill_ value.
    SetIpAddress("...");
    fill_ = value;
}

void TZELIPEdit::FillEmptyOctetsNow()
{
    if (!fill_)
        return;
    for (int i = 0; i < 4; ++i) {
        TZELIPEditMask* octet = octets_[static_cast<size_t>(i)];
        // Filled quietly, so that the user's edit, which led here, is the only change reported.
        if (octet->isEnabled() && octet->text().trimmed().isEmpty())
            SetOctetQuietly(i, QStringLiteral("0"));
    }
}

void TZELIPEdit::SetFontAutosize(bool value)
{
    fontAutosize_ = value;
    if (value)
        AdjustHeight();
    UpdateOctetHeights();
}

void TZELIPEdit::AdjustHeight()
{
    // The height is measured even without autosizing, since LayoutOctets uses it as an upper
    // limit.
    octetHeight_ = fontMetrics().height() + 4;
    if (fontAutosize_)
        resize(width(), octetHeight_);
    UpdateOctetHeights();
}

void TZELIPEdit::UpdateOctetHeights()
{
    const int h = fontAutosize_ ? octetHeight_ : height();
    for (TZELIPEditMask* octet : octets_)
        octet->setGeometry(octet->x(), (height() - h) / 2, octet->width(), h);
}

void TZELIPEdit::LayoutOctets()
{
    const int w = width(), h = height();
    for (int i = 1; i <= 3; ++i) {
        TZELIPEditPoint* point = points_[static_cast<size_t>(i - 1)];
        // Each dot sits close to a quarter of the width: at a width of 112 and a dot 10 wide, they
        // start at 21, 49 and 77.
        point->setGeometry(w / 4 * i - point->width() / 2 - 2, 0, point->width(), h - 3);
    }
    const int octetHeight = fontAutosize_ ? octetHeight_ : qMin(octetHeight_, h - 2);
    // At a width of 112 the octets start at 2, 30, 58 and 86 and are 22 wide.
    for (int i = 0; i < 4; ++i)
        octets_[static_cast<size_t>(i)]->setGeometry(w / 50 + w / 4 * i, (h - octetHeight) / 2, w / 5, octetHeight);
}

void TZELIPEdit::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    LayoutOctets();
}

void TZELIPEdit::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange && fontAutosize_)
        AdjustHeight();
}

void TZELIPEdit::FocusFirstOctet()
{
    // An octet that already has the focus keeps it.
    for (TZELIPEditMask* octet : octets_)
        if (octet->hasFocus())
            return;
    for (TZELIPEditMask* octet : octets_) {
        if (octet->isEnabled() && octet->isVisible()) {
            octet->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TZELIPEdit::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    FocusFirstOctet();
}

void TZELIPEdit::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    for (TZELIPEditMask* octet : octets_) {
        // A click beside the octets goes to the first enabled one whose right edge, plus a
        // twentieth of the width, lies beyond it. At a width of 112, a click at 26 picks the first
        // octet and one at 40 the second.
        if (octet->isEnabled() && event->position().x() < octet->geometry().right() + width() / 20) {
            octet->setFocus(Qt::MouseFocusReason);
            return;
        }
    }
    FocusFirstOctet();
}

bool TZELIPEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the last focused octet for a control outside the editor is
    // leaving the editor.
    if (event->type() == QEvent::FocusOut && OnExit) {
        // Qt has already switched the focus widget when FocusOut arrives, so this is the control
        // that gains the focus. None at all, as when the window is deactivated, also counts as
        // leaving.
        QWidget* next = QApplication::focusWidget();
        if (!next || (next != this && !isAncestorOf(next)))
            OnExit(this);
    }
    return QFrame::eventFilter(watched, event);
}

void TZELIPEdit::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TZELIPEdit::MoveFocus(QWidget* current, bool next)
{
    if (!parentWidget())
        return; // no containing form
    // The focus chain is a ring, so the search ends back at the start if no other control can take
    // the focus. It is not limited to the octets: going on from the last one reaches the next
    // control of the form.
    QWidget* candidate = current;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    } while (candidate != current
        && !((candidate->focusPolicy() & Qt::TabFocus) && candidate->isEnabled() && candidate->isVisible()));
    if (candidate != current)
        candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TZELIPEdit::CopyToClipboard() const
{
    QApplication::clipboard()->setText(AnsiToQString(GetIpAddress()));
}

void TZELIPEdit::PasteFromClipboard()
{
    // Goes through the same checks as any other address, so an invalid clipboard text shows the
    // error and changes nothing.
    SetIpAddress(QStringToAnsi(QApplication::clipboard()->text()));
}
