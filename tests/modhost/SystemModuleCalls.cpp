#include "tests/modhost/SystemModuleCalls.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/bind/IMaintce.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/bind/IUpdate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

// "<pages>[:<file>[:<picture>]]" of --object: how many times Next is pressed
// once the wizard shows, after the file was typed into its field; with a
// picture, the wizard is saved into it once the last press has returned
// (after a transfer), then closed.
void StepWizard(const std::string& steps)
{
    const QStringList parts = QString::fromStdString(steps).split(':');
    const int pages = parts.value(0).toInt();
    const QString file = parts.value(1);
    const QString picture = parts.value(2);
    auto* timer = new QTimer(qApp);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, pages, file, picture] {
        QWidget* wizard = QApplication::activeModalWidget();
        if (!wizard)
            return;
        timer->stop();
        timer->deleteLater();
        if (auto* edit = wizard->findChild<QLineEdit*>("edFile"); edit && !file.isEmpty()) {
            edit->setText(file);
            emit edit->editingFinished();
        }
        for (int i = 0; i < pages; ++i)
            wizard->findChild<QPushButton*>("bNext")->click();
        if (picture.isEmpty())
            return;
        QApplication::processEvents();
        std::printf("window %s saved=%d\n", wizard->objectName().toLocal8Bit().constData(),
            int(wizard->grab().save(picture, "PNG")));
        wizard->close();
    });
    timer->start();
}

} // namespace

std::optional<TSystemModuleCall> SystemModuleCallOf(const std::string& module, const std::string& exportName)
{
    if (module == "systemmod" && exportName == "EditBootPartition")
        return [](TFirewallSession& s, const std::string&) {
            int32_t partition = 0;
            const bool chosen = ISystem::EditBootPartition(&s, &partition);
            std::printf("partition %d\n", partition);
            return long(chosen);
        };
    if (module == "hamod" && exportName == "LaunchHighAvailabilitySetup")
        return [](TFirewallSession& s, const std::string&) {
            std::string dropped;
            return long(IHA::LaunchHighAvailabilitySetup(&s, nullptr, &dropped));
        };
    if (module == "hamod" && exportName == "ShutDown")
        return [](TFirewallSession&, const std::string&) { return long(IHA::ShutDown()); };
    if (module == "maintmod" && exportName == "LaunchBackupWizard")
        return [](TFirewallSession& s, const std::string& steps) {
            StepWizard(steps);
            return long(IMaintce::LaunchBackupWizard(&s));
        };
    if (module == "maintmod" && exportName == "LaunchRestoreWizard")
        return [](TFirewallSession& s, const std::string& steps) {
            StepWizard(steps);
            std::string restored;
            return long(IMaintce::LaunchRestoreWizard(&s, 0, &restored));
        };
    if (module == "maintmod" && exportName == "ShowModuleList")
        return [](TFirewallSession&, const std::string&) { return long(IMaintce::ShowModuleList()); };
    if (module == "maintmod" && exportName == "LaunchSecurityForm")
        return [](TFirewallSession& s, const std::string&) { return long(IMaintce::LaunchSecurityForm(&s)); };
    if (module == "firmwaremod" && exportName == "LaunchUpdateWiz")
        return [](TFirewallSession& s, const std::string& steps) {
            StepWizard(steps);
            return long(IUpdate::LaunchUpdateWiz(&s, 0));
        };
    return std::nullopt;
}
