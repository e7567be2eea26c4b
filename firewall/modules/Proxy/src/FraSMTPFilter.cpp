/*
 * Fills the rule grid's SMTP columns and takes typed cell text back into the rules. The base grid
 * calls the overrides with plain TRule references, which are cast to TSmtpRule. CreateCellEditor
 * offers the stored value as text and ApplyCellText reverses it, with an empty sender standing for
 * the stored word "none". An address pattern that is refused brings up a message and leaves the
 * rule as it was.
 */
#include "firewall/modules/Proxy/src/FraSMTPFilter.h"

#include "firewall/modules/Proxy/src/OProxyRules.h"

#include "compo/ZelMessageDlg.h"

#include "commonlib/AddressLiterals.h"
#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// Stored in From when a rule names no sender. The grid shows message 209 for it and the editor an
// empty text, so the word itself is not seen by the user.
constexpr const char* kNoSender = "none";

// Letters, digits and "*?-_." without a dot at either end or two in a row.
bool IsPatternLabel(const std::string& part)
{
    if (part.empty() || part.front() == '.' || part.back() == '.' || part.find("..") != std::string::npos)
        return false;
    // The cast keeps negative char values away from isalnum, where they are undefined, and the
    // 0x80 limit shuts out accented letters whatever the locale.
    for (const char c : part) {
        const auto u = static_cast<unsigned char>(c);
        if (!(u < 0x80 && std::isalnum(u)) && c != '*' && c != '?' && c != '-' && c != '_' && c != '.')
            return false;
    }
    return true;
}

void ShowInformation(int message)
{
    ZelShowMessage(GlobalTranslationContainer().GetMessage(message), kMessageInformation);
}

} // namespace

bool IsValidAddressPattern(const std::string& text)
{
    // The split is at the first "@". In "a@b@c" the domain becomes "b@c", which IsPatternLabel
    // refuses because "@" is not among its characters.
    const size_t at = text.find('@');
    if (at == std::string::npos)
        return false;
    const std::string local = text.substr(0, at);
    const std::string domain = text.substr(at + 1);
    if (domain.find('_') != std::string::npos || !IsPatternLabel(local) || !IsPatternLabel(domain))
        return false;
    // A wildcard domain such as "*.com" cannot be held to the rules of a real mail domain, so only
    // one without "*" and "?", such as "example.com", goes on to IsValidMailDomain.
    return domain.find_first_of("*?") != std::string::npos || IsValidMailDomain(domain);
}

TfrmSMTPRulesEdition::TfrmSMTPRulesEdition(QWidget* parent)
    : TfrmRulesEdition(parent)
{
    setObjectName("frmSMTPRulesEdition");
    AddColumn("Action");
    AddColumn("Source");
    AddColumn("Destination");
}

void TfrmSMTPRulesEdition::Setup(TFirewallSession* session, TRulesConfig* rules, bool editable, bool translate)
{
    TfrmRulesEdition::Setup(session, rules, editable, translate);
    // Runs after the base set-up and only widens: a column already at 200 stays at 200.
    for (auto [column, width] : { std::pair { int(colAction), 75 }, { int(colSource), 150 } })
        TreeRules->setColumnWidth(column, std::max(width, TreeRules->columnWidth(column)));
}

std::unique_ptr<TRulesConfig> TfrmSMTPRulesEdition::CreateRulesList() const
{
    return std::make_unique<TSmtpRuleList>();
}

std::unique_ptr<TRule> TfrmSMTPRulesEdition::CreateRule() const
{
    return std::make_unique<TSmtpRule>();
}

void TfrmSMTPRulesEdition::AssignRule(const TRule& source, TRule& dest) const
{
    // The casts hold because CreateRule and CreateRulesList make the SMTP kinds; a list of another
    // rule type must not be given to this grid.
    static_cast<TSmtpRule&>(dest).CopyFrom(static_cast<const TSmtpRule&>(source));
}

void TfrmSMTPRulesEdition::ResetRule(TRule& rule) const
{
    rule.Reset();
}

void TfrmSMTPRulesEdition::GetCellImages(const TRule& rule, int column, TIntegerList& images) const
{
    TfrmRulesEdition::GetCellImages(rule, column, images);
    if (column == colAction)
        images.push_back(static_cast<const TSmtpRule&>(rule).Action == kSmtpActionPass ? 9 : 10);
}

void TfrmSMTPRulesEdition::GetCellText(const TRule& rule, int column, std::string& text) const
{
    const auto& r = static_cast<const TSmtpRule&>(rule);
    switch (column) {
    case colAction: text = SmtpActionCaption(r.Action); break;
    case colSource: text = SameText(r.From, kNoSender) ? GlobalTranslationContainer().GetMessage(209) : r.From; break;
    case colDestination: text = r.To; break;
    default: TfrmRulesEdition::GetCellText(rule, column, text);
    }
}

void TfrmSMTPRulesEdition::RuleToText(const TRule&, std::string& text) const
{
    text.clear();
}

void TfrmSMTPRulesEdition::EditCellDialog(TRule&, int)
{
}

bool TfrmSMTPRulesEdition::CanEditCell(const TRule&, int column) const
{
    // Columns 2 to 4 are edited in place; the ones before them belong to the base grid.
    return column >= colAction && column <= colDestination;
}

void TfrmSMTPRulesEdition::CreateCellEditor(const TRule& rule, int column, TCellEditor& editor)
{
    const auto& r = static_cast<const TSmtpRule&>(rule);
    editor = TCellEditor();
    if (column == colAction) {
        editor.Kind = ekCombo;
        editor.ListOnly = true;
        for (uint8_t action : { kSmtpActionPass, kSmtpActionBlock })
            editor.Items.append(AnsiToQString(SmtpActionCaption(action)));
        editor.Text = AnsiToQString(SmtpActionCaption(r.Action));
        return;
    }
    editor.Kind = ekText;
    // Shows "none" as an empty field; ApplyCellText turns an empty field back into "none", so
    // opening and closing the editor changes nothing.
    if (column == colSource)
        editor.Text = SameText(r.From, kNoSender) ? QString() : AnsiToQString(r.From);
    else
        editor.Text = AnsiToQString(r.To);
}

void TfrmSMTPRulesEdition::ApplyCellText(TRule& rule, int column, const std::string& typed)
{
    auto& r = static_cast<TSmtpRule&>(rule);
    if (column == colAction) {
        r.Action = SmtpActionFromText(typed, kSmtpActionBlock, true);
        return;
    }
    if (column != colSource && column != colDestination)
        return;
    const std::string text = Trim(typed);
    if (column == colSource && text.empty()) {
        r.From = kNoSender;
        return;
    }
    // An empty destination ends here too, since it has no "@"; only the sender may be cleared. The
    // typed word "none" is refused for the same reason.
    if (!IsValidAddressPattern(text)) {
        ShowInformation(1699);
        return;
    }
    // The new address is tried on a copy, so the rule in the list is untouched until the search
    // for an equal one is over.
    TSmtpRule changed;
    changed.CopyFrom(r);
    (column == colSource ? changed.From : changed.To) = text;
    const int same = IndexOfSmtpAddresses(static_cast<const TSmtpRuleList&>(*Rules()), changed);
    // A match on the rule itself is no clash: retyping the same address finds the edited rule and
    // must pass.
    if (same >= 0 && Rules()->GetRule(same) != &rule) {
        ShowInformation(1700);
        return;
    }
    (column == colSource ? r.From : r.To) = text;
}

bool TfrmSMTPRulesEdition::IsSearchableColumn(int) const
{
    return false;
}

bool TfrmSMTPRulesEdition::KeepsARule() const
{
    return false;
}

int TfrmSMTPRulesEdition::GetStretchColumn() const
{
    return colDestination;
}
