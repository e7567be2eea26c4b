#pragma once

// The choice of the backup categories to restore: a check tree of the
// categories a description offers ("Config" and "Data" sections, each
// listing its categories for the simple and the advanced kind, and the
// sub-categories of each), and the three kinds of choice "Simple",
// "Advanced" and "Configuration and LDAP" (everything). Each kind keeps the
// categories checked in it and those that may be chosen.

#include "commonlib/ZelSection.h"

#include <QWidget>

#include <array>
#include <string>

class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TZelInfoZone;

namespace BackupChoice {
constexpr int Simple = 2, Advanced = 3;
}

class TfrBackupRestoreCategories : public QWidget {
    Q_OBJECT
public:
    explicit TfrBackupRestoreCategories(QWidget* parent = nullptr);

    // Shows the help text and chooses "Configuration and LDAP".
    void Init(const std::string& helpText);
    // The description of a kind (without its "Data" section when asked); its choice is cleared.
    void SetCategorySource(const TSections& description, int kind, bool dropData);
    // Only these categories (comma list) may be chosen in kind; empty: all of them.
    void SetEnabledCategories(int kind, const std::string& names);
    // "all" for "Configuration and LDAP"; otherwise the checked, enabled
    // categories without sub-categories, joined by ",".
    std::string GetSelection() const;
    // "all" checks everything but the data branch; another name checks its
    // first node (without regard to case) and what it holds.
    void CheckCategory(const std::string& name);
    // 0 for "Configuration and LDAP", else BackupChoice::Simple or Advanced.
    int Kind() const;
    void ChooseKind(int kind);

    TZelInfoZone* aizBackupCategoryHelp;
    QTreeWidget* vstCategories;
    QRadioButton* rbCategorySimple;
    QRadioButton* rbCategoryAdvanced;
    QRadioButton* rbCategoryALL;

private:
    struct TKindChoice {
        TSections Description;
        std::string Checked;   // comma list
        std::string Enabled;   // names, each followed by ","
    };
    TKindChoice& Choice(int kind) { return choices_[kind == BackupChoice::Advanced ? 1 : 0]; }
    void BuildTree(int kind);
    void AddChildren(QTreeWidgetItem* parent, TSections& description, const std::string& section,
                     const std::string& list, int depth);
    void ApplyChoice(int kind);
    // As a click on its check box: the state, then its propagation.
    void SetChecked(QTreeWidgetItem* node, Qt::CheckState state);
    void vstCategoriesChecked(QTreeWidgetItem* node);
    void RecordChoice();

    std::array<TKindChoice, 2> choices_;
};
