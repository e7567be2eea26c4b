#pragma once

// The wizards that create one object of the current family on the
// appliance, or change an existing one: networks, ranges, protocols, host
// groups, service groups and user groups. Each checks its input on the last
// page, fills the object and commits it (its creation or update command).

#include "compo/FCustomWizard.h"
#include "compo/ValidationError.h"
#include "firewall/modules/src/model/OFWObjectNames.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QLineEdit;
class TFirewallSession;
class TFWObjectV2;
class TFWUserV2;
class TFWUserGroupV2;
class TTavrikEdit;
class TTranslator;
class TZELIPEdit;
class TZELModify;
class TZELObjectBtn;
class TZELResolver;

class TforObjectWizardV2 : public TforCustomWizard {
    Q_OBJECT
public:
    // object: the object to change; none creates one. The session is borrowed.
    TforObjectWizardV2(TFirewallSession* session, TFWObjectV2* object, const std::string& caption,
                       const std::string& pageName, bool withGlobalBox, QWidget* owner = nullptr);
    ~TforObjectWizardV2() override;

    // Shows the wizard modally; true when it ended with OK (after a successful
    // commit). On Cancel an edited object gets its loaded values back.
    bool Execute();
    bool Creation() const { return creation_; }
    // The object created or changed (after OK).
    TFWObjectV2* Object() const { return object_; }

    QLineEdit* edName;
    QCheckBox* cbGlobal = nullptr;
    TTranslator* Translator;

protected:
    TFirewallSession* Session() const { return session_; }
    // The grid of the page: one row per labelled control.
    void AddField(const std::string& caption, QWidget* control, bool mandatory);
    QLineEdit* AddDescription(const std::string& caption);
    // After the controls: the global box (when the wizard has one) and the legend.
    void FinishPage(const std::string& globalCaption);
    void SetKeyFilter(QLineEdit* edit, TWizardKeyFilter filter);
    // The name typed, with "Global_" in front when the global box is checked.
    std::string QualifiedName() const;
    // A further page; the fields added next go on it.
    QWidget* BeginPage(const std::string& pageName);
    // A note across the whole width of the page.
    void AddNote(QWidget* note);
    // After the fields of a further page: they stay at its top.
    void FinishFurtherPage();
    // The global box's visibility and enabled state by the rights and the
    // mode; with setCheck its initial check too.
    void ApplyGlobalBoxRule(bool setCheck);
    // Checks the input, commits and closes with OK; an error names its page and field.
    void Finish();

    // Fills the controls from the object (edit mode; the name is shown by the base).
    virtual void LoadObject() = 0;
    // The control that takes the focus in edit mode.
    virtual QWidget* FirstEditable() = 0;
    // The kind's own rules, the first that fails setting the error.
    virtual bool ValidateInput(TValidationError& error) = 0;
    // Creation: the new object, filed in its container.
    virtual TFWObjectV2* FileNewObject() = 0;
    // Takes the new object out of its container again.
    virtual void UnfileObject() = 0;
    // The fields of the object from the controls.
    virtual void FillObject() = 0;
    // Gives back to the object the values LoadObject showed.
    virtual void RestoreObject() = 0;
    // Creation: whether an object of any kind already holds the name.
    virtual bool NameTaken();

    void showEvent(QShowEvent* event) override;
    void NextClicked(bool finish) override;

    TFWObjectV2* object_;

private:
    void LoadControls();
    bool CheckInput(TValidationError& error);
    bool CommitObject();

    TFirewallSession* session_;
    bool creation_;
    bool loaded_ = false;
    int32_t savedState_ = 0;
    QGridLayout* grid_;
    QWidget* page_;
};

class TforNetworkWizardV2 : public TforObjectWizardV2 {
    Q_OBJECT
public:
    TforNetworkWizardV2(TFirewallSession* session, TFWObjectV2* object, QWidget* owner = nullptr);

    TZELIPEdit* ipNetwork;
    TZELIPEdit* ipMask;
    QLineEdit* edDescription;

protected:
    void LoadObject() override;
    QWidget* FirstEditable() override;
    bool ValidateInput(TValidationError& error) override;
    TFWObjectV2* FileNewObject() override;
    void UnfileObject() override;
    void FillObject() override;
    void RestoreObject() override;

private:
    std::string address_, mask_, comment_;
};

class TforRangeWizardV2 : public TforObjectWizardV2 {
    Q_OBJECT
public:
    TforRangeWizardV2(TFirewallSession* session, TFWObjectV2* object, QWidget* owner = nullptr);

    TZELIPEdit* ipLowest;
    TZELIPEdit* ipHighest;
    QLineEdit* edDescription;

protected:
    void LoadObject() override;
    QWidget* FirstEditable() override;
    bool ValidateInput(TValidationError& error) override;
    TFWObjectV2* FileNewObject() override;
    void UnfileObject() override;
    void FillObject() override;
    void RestoreObject() override;

private:
    std::string begin_, end_, comment_;
};

class TforProtocolWizardV2 : public TforObjectWizardV2 {
    Q_OBJECT
public:
    TforProtocolWizardV2(TFirewallSession* session, TFWObjectV2* object, QWidget* owner = nullptr);

    TTavrikEdit* edNumber;
    QLineEdit* edDescription;

protected:
    void LoadObject() override;
    QWidget* FirstEditable() override;
    bool ValidateInput(TValidationError& error) override;
    TFWObjectV2* FileNewObject() override;
    void UnfileObject() override;
    void FillObject() override;
    void RestoreObject() override;

private:
    std::string number_, comment_;
};

// The host-group and the service-group wizards: a name and a description.
class TforGroupWizardV2 : public TforObjectWizardV2 {
    Q_OBJECT
public:
    // services: the service-group wizard, else the host-group one.
    TforGroupWizardV2(TFirewallSession* session, TFWObjectV2* object, bool services, QWidget* owner = nullptr);

    QLineEdit* edDescription;

protected:
    void LoadObject() override;
    QWidget* FirstEditable() override;
    bool ValidateInput(TValidationError& error) override;
    TFWObjectV2* FileNewObject() override;
    void UnfileObject() override;
    void FillObject() override;
    void RestoreObject() override;

private:
    bool services_;
    std::string comment_;
};

// Creates a user group with its first member.
class TforUserGroupWizardV2 : public TforObjectWizardV2 {
    Q_OBJECT
public:
    // member: shown as the initial member (the caller keeps it alive).
    TforUserGroupWizardV2(TFirewallSession* session, TFWUserV2* member, QWidget* owner = nullptr);
    ~TforUserGroupWizardV2() override;

    TZELObjectBtn* bMember;

protected:
    void LoadObject() override {}
    QWidget* FirstEditable() override;
    bool ValidateInput(TValidationError& error) override;
    TFWObjectV2* FileNewObject() override;
    void UnfileObject() override;
    void FillObject() override;
    void RestoreObject() override {}
    bool NameTaken() override;

private:
    void ChooseMember();

    TFWUserV2* member_;
};

// A directory user: last name (the object's name), login, first name, mail,
// phone and description; the object's commit creates it.
class TforUserWizardV2 : public TforObjectWizardV2 {
    Q_OBJECT
public:
    TforUserWizardV2(TFirewallSession* session, TFWUserV2* user, QWidget* owner = nullptr);

    QLineEdit* edLogin;
    QLineEdit* edFirstName;
    TTavrikEdit* edMail;
    TTavrikEdit* edPhone;
    QLineEdit* edDescription;

protected:
    void LoadObject() override;
    QWidget* FirstEditable() override;
    bool ValidateInput(TValidationError& error) override;
    TFWObjectV2* FileNewObject() override;
    void UnfileObject() override;
    void FillObject() override;
    void RestoreObject() override;
    // Users may share a last name: no name check.
    bool NameTaken() override { return false; }

private:
    TFWUserV2& User() const;
    std::string uid_, surname_, givenName_, mail_, phone_, description_;
};

// A host: name, resolution mode, address (looked up with "Resolve..."
// without blocking the window), and on the page "Optional" its MAC address,
// kind and description.
class TforHostWizardV2 : public TforObjectWizardV2 {
    Q_OBJECT
public:
    TforHostWizardV2(TFirewallSession* session, TFWObjectV2* object, QWidget* owner = nullptr);
    ~TforHostWizardV2() override;

    QComboBox* cbResolve;
    QPushButton* bResolve;
    QLabel* lblWarning;
    TZELIPEdit* ipHost;
    TTavrikEdit* edMac;
    QComboBox* cbHostType;
    QLineEdit* edDescription;
    TZELModify* Modify;

protected:
    void LoadObject() override;
    QWidget* FirstEditable() override;
    bool ValidateInput(TValidationError& error) override;
    TFWObjectV2* FileNewObject() override;
    void UnfileObject() override;
    void FillObject() override;
    void RestoreObject() override;
    void NextClicked(bool finish) override;

private:
    void bResolveClick();
    // The answer of a lookup: forward (name to address) or reverse.
    void Resolved(bool forward, const std::string& answer, bool success);
    bool Periodic() const;

    std::unique_ptr<TZELResolver> resolver_;
    bool periodicResolved_ = false; // the finish's look-up of a periodic host has answered
    std::string address_, mac_, comment_;
    uint8_t resolve_ = 1, hostType_ = 1;
};

// A service: name, a port or a port range, TCP or UDP, and on the page
// "Optional" the protocol analyser and the description.
class TforServiceWizardV2 : public TforObjectWizardV2 {
    Q_OBJECT
public:
    TforServiceWizardV2(TFirewallSession* session, TFWObjectV2* object, QWidget* owner = nullptr);

    QRadioButton* rbPort;
    TTavrikEdit* edPort;
    QRadioButton* rbPortRange;
    TTavrikEdit* edMin;
    TTavrikEdit* edMax;
    QComboBox* cbProtocol;
    QComboBox* cbPlugin;
    QLineEdit* edDescription;

protected:
    void LoadObject() override;
    QWidget* FirstEditable() override;
    bool ValidateInput(TValidationError& error) override;
    TFWObjectV2* FileNewObject() override;
    void UnfileObject() override;
    void FillObject() override;
    void RestoreObject() override;
    void showEvent(QShowEvent* event) override;

private:
    // "<None>" and the analysers of the protocol shown; "<None>" selected.
    void FillPlugins();
    void ChoosePort(bool single);

    bool shown_ = false;
    std::string port_, toPort_, plugin_, comment_;
};
