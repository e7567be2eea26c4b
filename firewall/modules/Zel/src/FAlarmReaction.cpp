/*
 * Lets the user choose what happens when an alarm occurs and writes the choice into the caller's
 * alarm. Execute builds the dialog, LoadAlarm copies the alarm into the widgets, and OK runs
 * bOKClick before closing; any other way out leaves the alarm untouched. The alarm is held by
 * reference, so it must outlive the dialog. Reaction is 0 for nothing, 1 for mail and 2 for
 * quarantine, and Duration serves two of them: seconds for mail, minutes for quarantine.
 */
#include "firewall/modules/Zel/src/FAlarmReaction.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/ILog.h"
#include "firewall/modules/src/bind/IMailSetup.h"

#include "commonlib/AnsiText.h"
#include "compo/ZelControls.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One range for all three counters, whether they count times, seconds or minutes.
constexpr int kMinimum = 1;
constexpr int kMaximum = 7200;

QSpinBox* Amount(const char* name, const char* unit, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(kMinimum, kMaximum);
    spin->setValue(kMinimum);
    spin->setSuffix(QString(" ") + unit);
    spin->setAlignment(Qt::AlignRight);
    spin->setMinimumWidth(130);
    spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return spin;
}

// A position of the dialog's counters: within their range.
int Position(int32_t value)
{
    // A stored 0 is shown as 1 and 9000 as 7200. OK stores what is shown, so confirming without an
    // edit can still change such an alarm.
    return std::clamp<int32_t>(value, kMinimum, kMaximum);
}

} // namespace

TforAlarmReaction::TforAlarmReaction(TFirewallSession* session, OZEL::TAlarmProperty& alarm, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , alarm_(alarm)
{
    setObjectName("forAlarmReaction");
    setWindowTitle("Reaction for alarm");
    Bevel->hide();
    // Both functions are used only from LoadAlarm on, so code that builds the dialog itself can
    // replace them before that call.
    ReadSmtpState = [](TFirewallSession* s, bool& active) { return ILog::LogSMTPServerState(s, active); };
    OpenMailSetup = [](TFirewallSession* s) {
        IMailSetup::Binding().CallOptional<bool>("LaunchMailConfiguration", false, kHourGlass, s, nullptr, s);
    };

    auto* layout = new QVBoxLayout(ClientArea());
    labAlarmName = new QLabel(ClientArea());
    labAlarmName->setObjectName("labAlarmName");
    labAlarmName->setWordWrap(true);
    QFont bold = labAlarmName->font();
    bold.setBold(true);
    labAlarmName->setFont(bold);
    QPalette navy = labAlarmName->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    labAlarmName->setPalette(navy);
    layout->addWidget(labAlarmName);

    auto* box = new QGroupBox("Reaction for this alarm", ClientArea());
    box->setObjectName("gbAlarmReaction");
    auto* reactions = new QVBoxLayout(box);
    const auto reaction = [&](const char* name, const char* caption) {
        auto* button = new QRadioButton(caption, box);
        button->setObjectName(name);
        reactions->addWidget(button);
        return button;
    };
    // The amounts of a reaction, indented below it.
    const auto amounts = [] {
        auto* form = new QFormLayout;
        form->setContentsMargins(24, 0, 0, 0);
        return form;
    };
    rbReactionNothing = reaction("rbReactionNothing", "Do nothing");
    // Checked before the toggled signals are connected, because the handler uses counters that do
    // not exist yet at this point.
    rbReactionNothing->setChecked(true);
    rbReactionMail = reaction("rbReactionMail", "Send a mail:");
    QFormLayout* mail = amounts();
    eMailCount = Amount("eMailCount", "times", box);
    eMailDuration = Amount("eMailDuration", "seconds", box);
    AddNamedRow(mail, "labMailCount", "If alarm occurs:", eMailCount);
    AddNamedRow(mail, "labMailDuration", "During a period of:", eMailDuration);
    reactions->addLayout(mail);
    auto* service = new QHBoxLayout;
    service->setContentsMargins(24, 0, 0, 0);
    panMailDisabled = new QLabel("Mail service is disabled.", box);
    panMailDisabled->setObjectName("panMailDisabled");
    QPalette red = panMailDisabled->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    panMailDisabled->setPalette(red);
    panMailDisabled->setFont(bold);
    // Hidden explicitly, or it would appear together with the dialog. LoadAlarm shows either this
    // text or the setup button, never both.
    panMailDisabled->hide();
    bMailServerSetup = new QPushButton("Mail server setup...", box);
    bMailServerSetup->setObjectName("bMailServerSetup");
    bMailServerSetup->hide();
    service->addWidget(panMailDisabled);
    service->addWidget(bMailServerSetup);
    service->addStretch(1);
    reactions->addLayout(service);

    rbReactionQuarantine = reaction("rbReactionQuarantine", "Put in quarantine:");
    QFormLayout* quarantine = amounts();
    eQuarantineDuration = Amount("eQuarantineDuration", "minutes", box);
    AddNamedRow(quarantine, "labQuarantineDuration", "For a duration of:", eQuarantineDuration);
    reactions->addLayout(quarantine);
    layout->addWidget(box);
    layout->addStretch(1);

    // One change of choice toggles two buttons and so runs the handler twice, which does no harm
    // as it only reads the current state.
    for (QRadioButton* button : {rbReactionNothing, rbReactionMail, rbReactionQuarantine})
        connect(button, &QRadioButton::toggled, this, [this] { rbReactionNothingClick(); });
    connect(bMailServerSetup, &QPushButton::clicked, this, [this] { bMailServerSetupClick(); });
    // Removes every connection already made to the button's click, so that the alarm is written
    // before the dialog closes.
    disconnect(bOK, &QPushButton::clicked, nullptr, nullptr);
    connect(bOK, &QPushButton::clicked, this, [this] {
        bOKClick();
        done(QDialog::Accepted);
    });
    resize(420, 360);
}

bool TforAlarmReaction::Execute(TFirewallSession* session, OZEL::TAlarmProperty& alarm)
{
    TforAlarmReaction dialog(session, alarm, QApplication::activeWindow());
    dialog.LoadAlarm();
    return dialog.exec() == QDialog::Accepted;
}

void TforAlarmReaction::LoadAlarm()
{
    labAlarmName->setText(AnsiToQString(alarm_.Msg));
    if (alarm_.Reaction == 1) {
        rbReactionMail->setChecked(true);
        eMailCount->setValue(Position(alarm_.Count));
        eMailDuration->setValue(Position(alarm_.Duration));
    } else if (alarm_.Reaction == 2) {
        rbReactionQuarantine->setChecked(true);
        eQuarantineDuration->setValue(Position(alarm_.Duration));
    } else {
        // Any other value is shown as "Do nothing", and OK then stores it as 0.
        rbReactionNothing->setChecked(true);
    }
    // Above version 5 the setup button is offered and the mail state is not read. Older versions,
    // or a null session, take the other branch.
    if (session_ && session_->GetCommandVersion() > 5) {
        bMailServerSetup->show();
    } else {
        bool active = true;
        // The warning depends on a successful read: if the state cannot be read, the text stays
        // hidden.
        if (ReadSmtpState(session_, active))
            panMailDisabled->setVisible(!active);
    }
    // Needed because checking a button that is already checked sends no signal. With "Do nothing"
    // the counters would otherwise stay enabled.
    rbReactionNothingClick();
}

void TforAlarmReaction::rbReactionNothingClick()
{
    eMailCount->setEnabled(rbReactionMail->isChecked());
    eMailDuration->setEnabled(rbReactionMail->isChecked());
    eQuarantineDuration->setEnabled(rbReactionQuarantine->isChecked());
}

void TforAlarmReaction::bMailServerSetupClick()
{
    OpenMailSetup(session_);
}

void TforAlarmReaction::bOKClick()
{
    if (rbReactionQuarantine->isChecked()) {
        alarm_.Reaction = 2;
        // Count keeps its old value here, since only the mail reaction uses it.
        alarm_.Duration = eQuarantineDuration->value();
    } else if (rbReactionMail->isChecked()) {
        alarm_.Reaction = 1;
        alarm_.Count = eMailCount->value();
        alarm_.Duration = eMailDuration->value();
    } else {
        alarm_.Reaction = 0;
        alarm_.Duration = 0;
        alarm_.Count = 0;
    }
}
