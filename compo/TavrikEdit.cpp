#include "compo/TavrikEdit.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/OwnerForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <cstring>

namespace {

char DecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    const std::string ansi = QStringToAnsi(point);
    return ansi.size() == 1 ? ansi[0] : '.';
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A hexadecimal text as a number; false when empty or malformed.
bool ReadHex(const std::string& text, int64_t& value)
{
    if (text.empty() || text.size() > 15)
        return false;
    value = 0;
    for (char c : text) {
        if (!IsHexDigit(c))
            return false;
        value = value * 16 + (IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return true;
}

int64_t Int64Or0(const std::string& text)
{
    int64_t value = 0;
    return TryStrToInt64(text, value) ? value : 0;
}

// The one 8-bit character a typed Qt character stands for, or 0 when it has
// none in Windows-1252.
char AnsiChar(QChar c)
{
    const std::string ansi = QStringToAnsi(QString(c));
    if (ansi.size() != 1 || (ansi[0] == '?' && c != QLatin1Char('?')))
        return 0;
    return ansi[0];
}

} // namespace

double StrToFloatDot(const std::string& text)
{
    std::string local = text;
    const size_t dot = local.find('.');
    if (dot != std::string::npos)
        local[dot] = DecimalSeparator();
    bool ok = false;
    const double value = QLocale().toDouble(AnsiToQString(Trim(local)), &ok);
    return ok ? value : 0;
}

std::unique_ptr<TStringList> SplitAtChars(const std::string& separators, const std::string& text)
{
    auto pieces = std::make_unique<TStringList>();
    std::string piece;
    auto flush = [&] {
        const std::string trimmed = Trim(piece);
        if (!trimmed.empty())
            pieces->Add(trimmed);
        piece.clear();
    };
    for (char c : text) {
        if (separators.find(c) != std::string::npos)
            flush();
        else
            piece += c;
    }
    flush();
    return pieces;
}

bool IsIPv4Address(const std::string& text)
{
    if (std::count(text.begin(), text.end(), '.') != 3)
        return false;
    const auto pieces = SplitAtChars(".", text);
    if (pieces->Count() != 4)
        return false;
    for (const std::string& piece : *pieces) {
        int32_t value = 0;
        if (!TryStrToInt(piece, value) || value < 0 || value > 255)
            return false;
    }
    return true;
}

bool IsIPv6Address(const std::string& text)
{
    if (std::count(text.begin(), text.end(), ':') != 7)
        return false;
    const auto pieces = SplitAtChars(":", text);
    if (pieces->Count() != 8)
        return false;
    for (const std::string& piece : *pieces) {
        int64_t value = 0;
        if (!ReadHex(piece, value) || value >= 0x10000)
            return false;
    }
    return true;
}

std::string HexToChars(const std::string& text)
{
    if (text.size() == 3 && text[0] == '$' && IsHexDigit(text[1]) && IsHexDigit(text[2])) {
        int64_t code = 0;
        ReadHex(text.substr(1), code);
        return std::string(1, static_cast<char>(code));
    }
    return text;
}

bool CharInList(char c, const TStringList& list)
{
    for (const std::string& line : list)
        if (HexToChars(line).find(c) != std::string::npos)
            return true;
    return false;
}

TCustomTavrikEdit::TCustomTavrikEdit(QWidget* parent)
    : QLineEdit(parent)
    , label_(new TZELBoundLabel(this))
{
    setAcceptDrops(false);
    ApplyColours();
}

void TCustomTavrikEdit::SetTransparent(bool value)
{
    transparent_ = value;
    ApplyColours();
}

void TCustomTavrikEdit::ApplyColours()
{
    QPalette colours = palette();
    const QPalette parentColours = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    const QColor background = parentColours.color(QPalette::Window);
    // Disabled, the edit takes the colour of the form around it, and its text
    // the colour halfway between its own and that background: dimmed, yet
    // readable on light and dark palettes alike.
    const QColor text = colours.color(QPalette::Active, QPalette::Text);
    colours.setColor(QPalette::Disabled, QPalette::Base, background);
    colours.setColor(QPalette::Disabled, QPalette::Text,
        QColor((text.red() + background.red()) / 2, (text.green() + background.green()) / 2,
            (text.blue() + background.blue()) / 2));
    if (transparent_) {
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            colours.setColor(group, QPalette::Base, Qt::transparent);
    } else {
        colours.setColor(QPalette::Active, QPalette::Base, parentColours.color(QPalette::Active, QPalette::Base));
        colours.setColor(QPalette::Inactive, QPalette::Base, parentColours.color(QPalette::Inactive, QPalette::Base));
    }
    setPalette(colours);
}

void TCustomTavrikEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        ApplyColours();
}

bool TCustomTavrikEdit::InCustomFilter(char c) const
{
    return CharInList(c, CustomFilter);
}

bool TCustomTavrikEdit::InTable(char c) const
{
    const auto code = static_cast<unsigned char>(c);
    const char separator = DecimalSeparator();
    switch (InputFilter) {
    case ifAny:
        return code >= 32;
    case ifAlphabet:
        return IsLetter(c) || InCustomFilter(c);
    case ifAlphaNumeric:
        return IsLetter(c) || IsDigit(c);
    case ifCustom:
        return InCustomFilter(c);
    case ifUnsignedInteger:
        return IsDigit(c);
    case ifUnsignedFloat:
        return IsDigit(c) || c == separator;
    case ifSignedInteger:
        return IsDigit(c) || c == '+' || c == '-';
    case ifSignedFloat:
        return IsDigit(c) || c == separator || c == '+' || c == '-';
    case ifHexadecimal:
        return IsHexDigit(c);
    case ifMACAddress:
    case ifIPV6:
        return IsHexDigit(c) || c == ':' || c == '-';
    case ifIPv4:
        return IsDigit(c) || c == '.';
    case ifComment:
        return !IsCharInArray(c, ReservedTagChars);
    case ifPassword:
        return !IsCharInArray(c, QuoteTabChars);
    case ifLogin:
        return !IsCharInArray(c, ReservedNameChars);
    case ifUserName:
        return !IsCharInArray(c, ReservedListChars);
    case ifURL:
        return IsCharInArray(c, UrlChars);
    case ifMail:
        return IsCharInArray(c, AddressChars);
    case ifASCII_32_127:
        return code >= 32 && code <= 127;
    }
    return false;
}

char TCustomTavrikEdit::FilterChar(char key) const
{
    const char separator = DecimalSeparator();
    if (IsFloatFilter() && (key == '.' || key == separator))
        key = separator;
    if (!InTable(key))
        return 0;
    const std::string text = GetAsString();
    if (IsFloatFilter() && key == separator
        && (text.find(separator) != std::string::npos || text.find('.') != std::string::npos))
        return 0;
    if ((InputFilter == ifSignedInteger || InputFilter == ifSignedFloat || InputFilter == ifHexadecimal)
        && (key == '+' || key == '-')) {
        const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
        if ((!text.empty() && (text[0] == '+' || text[0] == '-')) || caret != 0)
            return 0;
    }
    return key;
}

void TCustomTavrikEdit::Refuse()
{
    if (BeepOnError)
        QApplication::beep();
}

void TCustomTavrikEdit::PasteFiltered()
{
    QClipboard* clipboard = QApplication::clipboard();
    const QString pasted = clipboard->text();
    if (pasted.isEmpty()) {
        Refuse();
        return;
    }
    QString filtered;
    for (QChar c : pasted) {
        const char ansi = AnsiChar(c);
        if (ansi && FilterChar(ansi) != 0)
            filtered += c;
    }
    clipboard->setText(filtered);
    paste();
}

void TCustomTavrikEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        PasteFiltered();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Refuse();
        event->ignore(); // the form's default button still sees it
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // the form is cancelled when the key is released
        return;
    }
    const QString typed = event->text();
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (typed.isEmpty() || command || typed[0].unicode() < 32 || typed[0].unicode() == 127) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (QChar c : typed) {
        if (MaxLength > 0 && text().size() >= MaxLength && !hasSelectedText()) {
            Refuse();
            continue;
        }
        const char ansi = AnsiChar(c);
        const char accepted = ansi ? FilterChar(ansi) : 0;
        if (!accepted) {
            Refuse();
            continue;
        }
        insert(accepted == ansi ? QString(c) : AnsiToQString(std::string(1, accepted)));
    }
}

void TCustomTavrikEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        CancelOwnerForm(this);
}

void TCustomTavrikEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] { PasteFiltered(); });
        }
    }
    menu->popup(event->globalPos());
}

void TCustomTavrikEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (ValidateValue() && OnExit)
        OnExit(this);
}

bool TCustomTavrikEdit::Overflow(TOverflowDir direction) const
{
    return !OnValueOverflow || OnValueOverflow(const_cast<TCustomTavrikEdit*>(this), direction);
}

bool TCustomTavrikEdit::ValidateValue()
{
    bool valid = true;
    // A value below the minimum or above the maximum is invalid and, unless the
    // event refuses, becomes that bound.
    auto checkBounds
        = [&](bool below, bool above, const std::function<void()>& toMin, const std::function<void()>& toMax) {
              if (below) {
                  valid = false;
                  if (Overflow(oUnderMinValue))
                      toMin();
              } else if (above) {
                  valid = false;
                  if (Overflow(oOverMaxValue))
                      toMax();
              }
          };
    const std::string text = GetAsString();
    switch (InputFilter) {
    case ifUnsignedInteger:
    case ifSignedInteger: {
        const int64_t low = Int64Or0(ValueMin), high = Int64Or0(ValueMax);
        if (low != high) {
            const int64_t value = Int64Or0(text);
            checkBounds(
                value<low, value> high, [&] { SetAsInt64(low); }, [&] { SetAsInt64(high); });
        }
        break;
    }
    case ifUnsignedFloat:
    case ifSignedFloat: {
        const double low = StrToFloatDot(ValueMin), high = StrToFloatDot(ValueMax);
        if (low != high) {
            bool ok = false;
            const double value = QLocale().toDouble(AnsiToQString(Trim(text)), &ok);
            // A text that is no number counts as above the maximum.
            checkBounds(
                ok && value < low, !ok || value > high, [&] { SetAsFloat(low); }, [&] { SetAsFloat(high); });
        }
        break;
    }
    case ifHexadecimal: {
        int64_t low = 0, high = 0, value = 0;
        if (!ValueMin.empty() && ReadHex(ValueMin, low))
            low &= 0xFF;
        if (!ValueMax.empty() && ReadHex(ValueMax, high))
            high &= 0xFF;
        if (low != high) {
            if (!ReadHex(text, value))
                value = 0;
            checkBounds(
                value<low, value> high, [&] { SetAsString(ValueMin); }, [&] { SetAsString(ValueMax); });
        }
        break;
    }
    case ifMACAddress:
        valid = text.size() == 17;
        for (size_t position : { 2, 5, 8, 11, 14 })
            valid = valid && (text[position] == ':' || text[position] == '-');
        break;
    case ifIPv4:
        valid = IsIPv4Address(text);
        break;
    case ifIPV6:
        valid = IsIPv6Address(text);
        break;
    default:
        if (ValueMin != ValueMax)
            checkBounds(
                text<ValueMin, text> ValueMax, [&] { SetAsString(ValueMin); }, [&] { SetAsString(ValueMax); });
        break;
    }
    return valid;
}

int32_t TCustomTavrikEdit::GetAsInteger() const
{
    int32_t value = 0;
    return TryStrToInt(GetAsString(), value) ? value : 0;
}

std::string TCustomTavrikEdit::GetAsString() const
{
    return QStringToAnsi(text());
}

void TCustomTavrikEdit::SetAsInteger(int32_t value)
{
    SetAsInt64(value);
}

void TCustomTavrikEdit::SetAsInt64(int64_t value)
{
    SetAsString(std::to_string(value));
}

void TCustomTavrikEdit::SetAsFloat(double value)
{
    SetAsString(QStringToAnsi(QLocale().toString(value, 'g', 15)));
}

bool TCustomTavrikEdit::SetAsString(const std::string& value)
{
    setText(AnsiToQString(value));
    return ValidateValue();
}
