/*
 * Turns one-line demo rules into rule objects and back, and gives a rules grid what it needs to
 * show and edit them in tests. TDemoRule holds the fields and does the text conversion; TDemoFrame
 * overrides the hooks of TfrmRulesEdition for creating, copying, drawing and editing rules. Rules
 * leave as text through RuleToText, which calls Line, and come back through RulesFromText, which
 * calls Read on each line. The frame casts a TRule to TDemoRule without checking, so its lists
 * must hold that kind alone.
 */
#pragma once

// A small rule kind and the frame that edits it, as a rule module derives
// one: a service opened to a host until a date, written "on|off host port
// until". Separators are written as every rule kind writes them.

#include "firewall/modules/frames/src/FrRulesEdition.h"

#include "commonlib/ZelString.h"

#include <QLineEdit>

#include <set>
#include <sstream>

namespace demo {

class TDemoRule : public TRule {
public:
    // During construction the virtual call resolves to this class's Reset, even when a class
    // derived from it overrides the method.
    TDemoRule() { Reset(); }
    void Reset() override
    {
        // The base part is reset first, so the defaults set below have the last word, Enabled
        // included.
        TRule::Reset();
        Enabled = true;
        Host = "any";
        Port = "any";
        Until.clear();
    }
    void Assign(const TRule& rule) override
    {
        TRule::Assign(rule);
        // The cast is unchecked: the argument must be a TDemoRule, as it is when both rules come
        // from CreateRule.
        const auto& other = static_cast<const TDemoRule&>(rule);
        Host = other.Host;
        Port = other.Port;
        Until = other.Until;
    }
    std::string Line() const
    {
        if (Separator) {
            TStringList lines;
            // The base class writes a separator, and its text is taken from the first line added,
            // so WriteTo must add at least one.
            WriteTo(lines, 9);
            return lines[0];
        }
        // A fresh rule gives "on any any". A disabled one with host web, port http and until X
        // gives "off web http X". The space before the date is written only when there is a date.
        return std::string(Enabled ? "on " : "off ") + Host + " " + Port + (Until.empty() ? "" : " " + Until);
    }
    // False with a reason when the line is not of this kind.
    bool Read(const std::string& line, std::string& error)
    {
        // The defaults matter to the parsing: an extraction that finds no more text leaves its
        // string as it was, so "on web" reads as host web, port any and no until.
        Reset();
        // Separators are tried first; a line taken as one never reaches the on/off check below.
        if (ParseIfSeparator(line))
            return true;
        std::istringstream in(line);
        std::string state;
        in >> state >> Host >> Port >> Until;
        if ((state != "on" && state != "off") || Host.empty() || Port.empty()) {
            error = "Not a rule: " + line;
            return false;
        }
        Enabled = state == "on";
        return true;
    }
    std::string Host, Port, Until;
};

class TDemoFrame : public TfrmRulesEdition {
public:
    // The numbers must follow the order of the AddColumn calls in the constructor, Host being 2
    // and Note 5. GetCellText hands lower columns to the base class.
    enum { colHost = 2, colPort, colUntil, colNote };

    explicit TDemoFrame(QWidget* parent = nullptr)
        : TfrmRulesEdition(parent)
    {
        AddColumn("Host");
        AddColumn("Port");
        AddColumn("Until");
        AddColumn("Note");
    }
    void Setup(TFirewallSession* session, TRulesConfig* rules, bool editable, bool translate) override
    {
        TfrmRulesEdition::Setup(session, rules, editable, translate);
        // Set after the base call, so that this value stands whatever the base Setup leaves there.
        SeparatorsAllowed = true;
    }
    std::unique_ptr<TRulesConfig> CreateRulesList() const override { return std::make_unique<TRulesConfig>(); }
    std::unique_ptr<TRule> CreateRule() const override { return std::make_unique<TDemoRule>(); }
    void AssignRule(const TRule& source, TRule& dest) const override { dest.Assign(source); }
    void ResetRule(TRule& rule) const override { rule.Reset(); }
    void GetCellText(const TRule& rule, int column, std::string& text) const override
    {
        const auto& r = static_cast<const TDemoRule&>(rule);
        switch (column) {
        case colHost: text = r.Host; break;
        case colPort: text = r.Port; break;
        case colUntil: text = r.Until; break;
        case colNote: text = r.Comment; break;
        default: TfrmRulesEdition::GetCellText(rule, column, text);
        }
    }
    // A host cell shows its host; only the any pseudo-object ("<Any>") is an object there.
    TFWObjectV2* GetCellObject(const TRule& rule, int column, std::string& text, int& imageIndex) const override
    {
        // Both output values are set for each column, so nothing remains in them from a cell asked
        // for earlier.
        imageIndex = -1;
        text = column == colHost ? static_cast<const TDemoRule&>(rule).Host : std::string();
        return nullptr;
    }
    void RuleToText(const TRule& rule, std::string& text) const override
    {
        text = static_cast<const TDemoRule&>(rule).Line();
    }
    // Null with an empty error means the text did not pass ClipboardRuleLines; null with an error
    // names the first line Read refused. One refused line drops the whole list, including the
    // rules already read.
    std::unique_ptr<TRulesConfig> RulesFromText(const std::string& text, std::string& error) const override
    {
        error.clear();
        TStringList lines;
        if (!ClipboardRuleLines(text, lines))
            return nullptr;
        auto rules = CreateRulesList();
        for (const std::string& line : lines) {
            auto rule = std::make_unique<TDemoRule>();
            if (!rule->Read(line, error))
                return nullptr;
            rules->Add(std::move(rule));
        }
        return rules;
    }
    void EditCellDialog(TRule&, int column) override { dialogColumns.push_back(column); }
    bool CanEditCell(const TRule&, int column) const override { return column >= colHost; }
    void CreateCellEditor(const TRule& rule, int column, TCellEditor& editor) override
    {
        const auto& r = static_cast<const TDemoRule&>(rule);
        if (column == colHost) {
            editor.Kind = ekButton;
            editor.Text = QString::fromStdString(r.Host);
            editor.Required = true;
            // The button puts a fixed text into the editor, which a test can look for. The widget
            // passed in must be a QLineEdit, as the cast is unchecked.
            editor.OnButtonClick = [](QWidget* edit) { static_cast<QLineEdit*>(edit)->setText("picked"); };
        } else if (column == colPort) {
            editor.Kind = ekCombo;
            editor.Items = { "any", "http", "https", "ssh" };
            editor.Text = QString::fromStdString(r.Port);
        } else if (column == colUntil) {
            editor.Kind = ekDateTime;
            editor.Text = QString::fromStdString(r.Until);
        } else {
            // The note column sets no Kind and so keeps the one the editor came with.
            editor.Text = QString::fromStdString(r.Comment);
        }
    }
    // The text is stored as given. A column other than host, port or until lands in the note, so
    // callers must keep to the columns CanEditCell allows.
    void ApplyCellText(TRule& rule, int column, const std::string& text) override
    {
        auto& r = static_cast<TDemoRule&>(rule);
        switch (column) {
        case colHost: r.Host = text; break;
        case colPort: r.Port = text; break;
        case colUntil: r.Until = text; break;
        default: r.Comment = text;
        }
    }
    int GetStretchColumn() const override { return colNote; }
    bool IsExpandedColumn(int column) const override { return expandedColumns.count(column) > 0; }
    bool IsColumnUnavailable(int column) const override { return unavailableColumns.count(column) > 0; }

    // Tests fill these sets to choose which columns IsExpandedColumn and IsColumnUnavailable
    // report; while they are empty, no column is.
    std::set<int> expandedColumns, unavailableColumns;

    // Columns passed to EditCellDialog, in call order; no dialog opens, so a test can check the
    // request without answering one.
    std::vector<int> dialogColumns;
};

} // namespace demo
