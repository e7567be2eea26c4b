/*
 * Turns typed or system text into 8-bit text, or into a message saying why it cannot be.
 * AnsiFieldRefusal makes the decision for the other functions, which differ in how they report it:
 * by exception, by returned message, or by a message gathered over several calls. An empty message
 * means that the text fits.
 */
#include "commonlib/AnsiField.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelCrypto.h"

#include <QStringList>
#include <stdexcept>

namespace {

// The letters as 8-bit text names them: by their code, "U+0428, U+0142".
std::string LetterCodes(const QString& letters)
{
    QStringList codes;
    // toUcs4 joins the two halves of a character beyond U+FFFF, so it is named by one code.
    for (const char32_t code : letters.toUcs4())
        codes.append(QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper());
    return codes.join(QStringLiteral(", ")).toStdString();
}

} // namespace

std::string AnsiFieldRefusal(const QString& text, const QString& field, bool secret)
{
    const QString lacked = AnsiLackedLetters(text);
    if (lacked.isEmpty())
        return {};
    if (secret)
        return GlobalTranslationContainer().GetMessageFmt(2503, {QStringToAnsi(field)});
    return GlobalTranslationContainer().GetMessageFmt(2502, {QStringToAnsi(field), LetterCodes(lacked)});
}

std::string QStringToAnsiField(const QString& text, const QString& field, bool secret)
{
    // Checked before converting, because QStringToAnsi does not fail but puts "?" for a lacked
    // letter.
    const std::string refusal = AnsiFieldRefusal(text, field, secret);
    if (!refusal.empty())
        throw std::invalid_argument(refusal);
    return QStringToAnsi(text);
}

std::string NewPassPhraseRefusal(const QString& phrase, const QString& field)
{
    const std::string refusal = AnsiFieldRefusal(phrase, field, true);
    if (!refusal.empty())
        return refusal;
    const std::string text = QStringToAnsi(phrase);
    const TKeyBlock padding = StringToKeyBlock("");
    // A phrase exactly as long as the key block passes, one byte more is refused. The empty test
    // must come before back(), which needs a byte, and the cast compares the byte as 0..255 where
    // char is signed.
    if (text.size() <= padding.size() && (text.empty() || uint8_t(text.back()) != padding.back()))
        return {};
    return GlobalTranslationContainer().GetMessageFmt(
        2504, {QStringToAnsi(field), int(padding.size()), char(padding.back())});
}

std::string LoginRefusal(const QString& login, const QString& password)
{
    std::string refusal = AnsiFieldRefusal(login, QStringLiteral("Login"));
    // One refusal at a time: the password is looked at only once the login fits.
    return refusal.empty() ? AnsiFieldRefusal(password, QStringLiteral("Password"), true) : refusal;
}

std::string SystemTextToAnsiField(std::string_view text, const QString& field, bool secret, std::string& refusal)
{
    // Bytes that are invalid in the system's encoding become U+FFFD, which the page lacks, so they
    // are refused as well.
    const QString value = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
    std::string message = AnsiFieldRefusal(value, field, secret);
    if (message.empty())
        return QStringToAnsi(value);
    // Keeps the first refusal, so a caller can pass several values and look once at the end. An
    // empty result alone proves nothing, as an empty value gives it too.
    if (refusal.empty())
        refusal = std::move(message);
    return {};
}
