#pragma once

// The wizard that composes the command the SSL VPN client runs on the user's
// workstation (before or after the applet, or when a server is launched):
// the operating system, then the application, its type and its parameters.
// Every value is quoted for the target's shell, so a name or a parameter is
// always one argument and never more commands.

#include "compo/FCustomWizard.h"

#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TTranslator;
class TZelInfoZone;

enum TLaunchSystem { lsWindows, lsMacOS, lsLinux, lsOther };

struct TLaunchCommand {
    TLaunchSystem System = lsWindows;
    bool Application = false; // an application rather than a command line
    std::string Name, XServerPath;
    std::vector<std::string> Params;
};

class TFWizLaunchApplication : public TforCustomWizard {
    Q_OBJECT
public:
    explicit TFWizLaunchApplication(QWidget* owner = nullptr);

    // The command of the choices; none, with the refused field's caption,
    // when a value cannot be passed to the target's shell as it stands.
    static std::optional<std::string> BuildCommand(const TLaunchCommand& launch, std::string& refusedField);
    TLaunchCommand Choices() const;
    std::optional<std::string> BuildCommand(std::string& refusedField) const;

    void rgOperationSystemClick();
    void bAddClick();
    void bDeleteClick();

    TZelInfoZone* aizInfoCreationExternalApplication;
    QGroupBox* rgOperationSystem;
    QButtonGroup* operationSystems;
    QGroupBox* rgApplicationType;
    QButtonGroup* applicationTypes;
    QLineEdit* neApplicationName;
    QLineEdit* neXServerPath;
    QTableWidget* tdxParams;
    QPushButton* bAdd;
    QPushButton* bDelete;

protected:
    void NextClicked(bool finish) override;

private:
    QWidget* BuildSystemPage();
    QWidget* BuildApplicationPage();

    TTranslator* translator_;
};

// Runs the wizard; on OK command receives the command built and the result is true.
bool RunLaunchWizard(std::string& command);
