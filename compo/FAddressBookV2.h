#pragma once

// The address book editor: one grid per category of entries, loading and
// saving with the book's pass phrase, INI-form import and export, and in
// selection mode the entry the administrator picks. A book open for writing
// is marked with a named lock; a second window on it opens read only.

#include "commonlib/FileSystemName.h"
#include "commonlib/OAddressBookV2.h"

#include "compo/ColumnTitles.h"
#include "compo/ZelProcess.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTreeWidget;
class TTranslator;

// The grid data of one category of a book.
class TAddressBookV2DataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    TAddressBookV2DataSource(TAddressBookV2& book, TABItemCategory category, QObject* parent = nullptr);

    bool Masking = true;
    bool ReadOnly = false;
    // Asked before a name is changed: the error text, or empty when the name is fine.
    std::function<std::string(const TABItem& item, const std::string& name)> CheckName;

    TABItem* Item(int row) const { return book_.GetItemOfType(category_, row); }
    // The book's field shown in a column, -1 for none; abfPort for the collector's port.
    int FieldOf(int column) const;
    bool IsPasswordColumn(int column) const { return FieldOf(column) == abfPassword; }
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column's title in the program's language (the window's translator gives it).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TAddressBookV2& book_;
    TABItemCategory category_;
    TColumnTitles captions_;
};

class TforAddressBookV2 : public QDialog {
    Q_OBJECT
public:
    TforAddressBookV2(TAddressBookV2& adapter, uint8_t categoryMask, const TPath& fileName, bool selectMode,
                      bool showEncryption, int maxFirewalls, QWidget* owner = nullptr);
    ~TforAddressBookV2() override;

    QTreeWidget* TreeCategories;
    QStackedWidget* pcCategories;
    std::array<QTableView*, kABItemCategoryCount> grids{};
    std::array<TAddressBookV2DataSource*, kABItemCategoryCount> sources{};
    QPushButton* bAddItem;
    QPushButton* bRemoveItem;
    QPushButton* bImport;
    QPushButton* bExport;
    QPushButton* bSelect;
    QPushButton* bSave;
    QPushButton* bCancel;
    QPushButton* bKey;
    QCheckBox* cbAddressBookEncryptInfos;
    QCheckBox* cbRevealPasswords;
    QLabel* stItemsNum;
    QLabel* panTitle;
    QLabel* imgForbidden;
    QMenu* pmGrid;
    TTranslator* Translator;

    TAddressBookV2 Book{false};   // the last loaded or saved state
    std::string PassPhrase;
    std::string SelectedName;
    std::vector<std::string>* Selection = nullptr;
    bool ReadOnly() const { return readOnly_; }
    bool Modified() const { return modified_; }

    // The first load, asking for the pass phrase of an enciphered book until it opens or the prompt is cancelled.
    bool LoadBook();
    bool ValidateBook();
    bool SaveBook();
    void AddItem();
    void RemoveSelected();
    void CopySelected();
    void Paste();
    void Select();
    TABItemCategory CurrentCategory() const;
    void ShowCategory(TABItemCategory category);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void InitView();
    void SetModified(bool value);
    void RefreshAll();
    void UpdateCount();
    void UpdateSelectButton();
    void EnsureOneItemPerCategory();
    void AskItemPassword(const QModelIndex& index);
    bool AskNewPassPhrase(std::string& phrase);
    bool LoadWithPassPhrase(const TPath& file, std::string& phrase, bool autoManaged);
    void Import();
    void Export();
    // Cancel or the window's close: false keeps the window open.
    bool CanClose();

    TAddressBookV2& adapter_;
    uint8_t categoryMask_;
    TPath bookFileName_;
    bool selectMode_;
    bool showEncryption_;
    int maxFirewalls_;
    bool readOnly_ = false;
    bool modified_ = false;
    bool updating_ = false;
    bool firstActivation_ = true;
    TMutexHandle lock_ = 0;
    std::array<std::unique_ptr<TAddressBookV2>, kABItemCategoryCount> clipboards_;
    std::string caption_;
};

// Edits the book (the caller's book gets back the last saved state); true when an entry was selected.
bool ShowAddressBookEditor(TAddressBookV2& book, std::string& passPhrase, std::string& selectedName,
                           std::vector<std::string>* selection, uint8_t categoryMask, const TPath& fileName,
                           bool selectMode, bool showEncryption, int maxFirewalls, QWidget* owner = nullptr);
