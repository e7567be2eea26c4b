#pragma once

// The antispam configuration window: a rubric tree of nine pages, each with
// a help pane and a frame that edits one part of the antispam settings
// (enable switches, spam markers, DNS blacklist zones and trusted server,
// heuristic threshold, black and white domain lists). OK validates every
// frame, lists all errors in one box, asks and sends only what changed.
// Controls whose settings the appliance's command version cannot send are
// disabled, with a hint saying why.

#include "compo/CONFIGURATOR.h"
#include "firewall/modules/Antispam/src/OAntiSpamCmd.h"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class TFirewallSession;
class TVSTEditor;

// A domain list entry: a mail domain, or a pattern with "*" and "?".
bool IsValidDomainPattern(const std::string& text);

// One part of the settings, bound to the configuration with its change kind.
class TAntispamBasicFrame : public QWidget {
    Q_OBJECT
public:
    explicit TAntispamBasicFrame(QWidget* parent);

    virtual void SetupControls() {}
    virtual void ClearControls() {}
    virtual void UpdateControls() {}
    void Bind(TAntiSpamConfig* config, uint8_t kind);
    virtual void LoadFromModel();
    virtual void SaveToModel();
    bool Validate();
    bool IsValid() const { return Errors.empty(); }
    void FocusError();
    // Disables the frame's settings with a hint saying why they cannot be sent.
    void DisableWithHint(const QString& hint);
    // The frame's translator (trAntispamFrame), attached and run once the frame is built.
    void AttachFrameTranslator();

    TAntiSpamConfig* Config = nullptr;
    uint8_t Kind = 0;
    std::vector<std::string> Errors;
    QWidget* ErrorControl = nullptr;
    QLabel* labHint;

protected:
    virtual void AddErrors() {}
    // The translator's object filter: true leaves the object to the translator.
    virtual bool TranslateObject(TTranslator& translator, QObject* component);
    QWidget* body;
};

// An enable switch of a method (DNS blacklist or heuristic engine).
class TAntispamSwitchFrame : public TAntispamBasicFrame {
    Q_OBJECT
public:
    TAntispamSwitchFrame(const char* caption, QWidget* parent);
    void ClearControls() override;
    void LoadFromModel() override;
    void SaveToModel() override;
    QCheckBox* cbEnabled;

private:
    TAntiSpamModule* Module() const;
};

class TDnsblOptionsFrame : public TAntispamBasicFrame {
    Q_OBJECT
public:
    explicit TDnsblOptionsFrame(QWidget* parent);
    void ClearControls() override;
    void LoadFromModel() override;
    void SaveToModel() override;
    QLineEdit* edTrustedServer;

protected:
    void AddErrors() override;
};

class TVaderetroOptionsFrame : public TAntispamBasicFrame {
    Q_OBJECT
public:
    explicit TVaderetroOptionsFrame(QWidget* parent);
    void ClearControls() override;
    void LoadFromModel() override;
    void SaveToModel() override;
    QSpinBox* edThreshold;
    QLabel* labRange;
};

class TDomainListFrame : public TAntispamBasicFrame {
    Q_OBJECT
public:
    explicit TDomainListFrame(QWidget* parent);
    void ClearControls() override;
    void LoadFromModel() override;
    void UpdateControls() override;
    void SaveToModel() override;
    void UpdateButtons();
    void btAppendClick();
    void btDeleteClick();
    void btEmptyClick();

    TDomainList* List = nullptr;
    TDomainList* OtherList = nullptr;
    QLabel* labAppend;
    QLineEdit* edAppend;
    QPushButton* btAppend;
    QLabel* labList;
    QListWidget* lboList;
    QPushButton* btDelete;
    QPushButton* btEmpty;
    QLabel* labCount;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool TranslateObject(TTranslator& translator, QObject* component) override;

private:
    bool White() const { return Kind == ckWhitelist; }
};

class TOptionsFrame : public TAntispamBasicFrame {
    Q_OBJECT
public:
    explicit TOptionsFrame(QWidget* parent);
    void SetupControls() override;
    void ClearControls() override;
    void LoadFromModel() override;
    void SaveToModel() override;
    void edTagSubjectChange();
    void gbeSmtpSpamFilterCheckBoxChange();
    // The delete group can be used (command version 7 and above).
    void EnableDeleteGroup(bool enabled);

    QLineEdit* edTagSubject;
    QLabel* labPreview;
    QCheckBox* cbHeaderTag;
    QGroupBox* gbeSmtpSpamFilter;
    QLabel* labDelete;
    QComboBox* cbDeleteLevel;

protected:
    void AddErrors() override;

private:
    // The prefix's error, empty when it is sound.
    std::string PrefixError() const;
    bool deleteGroupUsable_ = true;
};

// The DNS blacklist zones: a check box per zone for its active state,
// the level editable in place for user zones, and Add / Modify / Delete
// through the zone dialog (factory zones can only be activated).
class TDnsblListFrame : public TAntispamBasicFrame {
    Q_OBJECT
public:
    explicit TDnsblListFrame(QWidget* parent);
    void SetupControls() override;
    void ClearControls() override;
    void LoadFromModel() override;
    void UpdateControls() override;
    void UpdateButtons();
    void UpdateItemCount();
    bool MakeNewZoneName(std::string& name);
    TDnsBlZone* CurrentZone() const;
    static TDnsBlZone* ZoneOf(const QTreeWidgetItem* node);
    void btAppendClick();
    void btModifyClick();
    void btDeleteClick();

    QTreeWidget* vtZoneList;
    TVSTEditor* vtZoneEditor;
    QPushButton* btAppend;
    QPushButton* btModify;
    QPushButton* btDelete;
    QLabel* labCount;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool TranslateObject(TTranslator& translator, QObject* component) override;

private:
    QTreeWidgetItem* AddZoneNode(TDnsBlZone* zone);
    void FillNode(QTreeWidgetItem* node);
    void vtZoneListChecked(QTreeWidgetItem* node, int column);
    bool filling_ = false;
};

// The dialog that edits one zone's name, DNS target, description and level.
class TdlgDnsblZoneEdit : public TforBasic {
    Q_OBJECT
public:
    explicit TdlgDnsblZoneEdit(QWidget* owner = nullptr);
    void Initialize(TDnsBlZone* zone, TAntiSpamConfig* config);
    void LoadFields();
    void SaveFields();
    // The first error of the fields, empty when they are valid.
    std::string FieldsError(QWidget*& control) const;

    QLineEdit* edName;
    QLineEdit* edDnsTarget;
    QLineEdit* edDescription;
    QComboBox* cbLevel;
    TAntiSpamConfig* Config = nullptr;
    TDnsBlZone* Zone = nullptr;
    int ZoneIndex = -1;

protected:
    bool CloseQuery(int result) override;
};

// Edits the zone in the dialog; true when it closed with OK.
bool EditDnsBlZone(TDnsBlZone* zone, TAntiSpamConfig* config);

class TforAntispamConfigurator : public TforConfigurator {
    Q_OBJECT
public:
    explicit TforAntispamConfigurator(QWidget* owner = nullptr);

    bool Initialize(TFirewallSession* session);
    bool LoadFwConfig();
    bool SendFwConfig();
    bool ValidateFrames();
    void SaveFramesToModel();
    void IsModified(bool& modified) override;
    // The frames in their order of validation and saving.
    std::vector<TAntispamBasicFrame*> Frames() const;

    TFirewallSession* Session = nullptr;
    std::unique_ptr<TZELCmdAntispam> Cmd;
    bool CanModify = false;
    std::unique_ptr<TAntiSpamConfig> FConfig;

    TAntispamSwitchFrame* frmDnsblMain;
    TAntispamSwitchFrame* frmVaderetroMain;
    TOptionsFrame* frmOptions;
    TDnsblListFrame* frmDnsblList;
    TDnsblOptionsFrame* frmDnsblOptions;
    TVaderetroOptionsFrame* frmVaderetroOptions;
    TDomainListFrame* frmBlacklist;
    TDomainListFrame* frmWhitelist;

protected:
    bool CloseQuery(int result) override;

private:
    void BuildPages();
    void BindFrames();
    void SelectFramePage(TAntispamBasicFrame* frame);
};
