// A plug-in whose exports open windows on the base form of the dialogs that
// attach no translator of its own: for the host's caption check, and two
// windows planted with the faults the language test finds (a list of the
// window's data translated and read back by its text, and the values that
// Cancel compares with recorded before the translation).

#include "compo/BasicForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

extern "C" long ShowBasicWindow()
{
    TforBasic dialog;
    dialog.setObjectName("forPlanted");
    dialog.setWindowTitle("Window of a module");
    auto* text = new QLabel("A window that a module export opened.", dialog.ClientArea());
    text->setObjectName("labText");
    (new QVBoxLayout(dialog.ClientArea()))->addWidget(text);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

// It "sends" what its list shows, as a window that reads a value back from
// a translated text would.
extern "C" long ShowDataListWindow()
{
    TforBasic dialog;
    dialog.setObjectName("forPlantedList");
    dialog.setWindowTitle("Check mode");
    auto* mode = new QComboBox(dialog.ClientArea());
    mode->setObjectName("cbMode");
    (new QVBoxLayout(dialog.ClientArea()))->addWidget(mode);
    // Filled from the appliance before the window shows.
    mode->addItems({"Strict", "Claim"});
    mode->setCurrentIndex(1);
    QObject::connect(dialog.bOK, &QPushButton::clicked, &dialog, [&dialog, mode] {
        std::printf("sent CONFIG MODE %s\n", mode->currentText().toUtf8().constData());
        dialog.accept();
    });
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

namespace {

// It records its caption as its value in its own show handling, before the
// base form translates it, and asks at Cancel once the caption differs.
class TEarlyRecordWindow : public TforBasic {
public:
    TEarlyRecordWindow()
    {
        setObjectName("forPlantedRecord");
        setWindowTitle("Recorded values");
        SetConfirmOnCancel(true);
        label_ = new QLabel("Pool of addresses", ClientArea());
        label_->setObjectName("labPool");
        (new QVBoxLayout(ClientArea()))->addWidget(label_);
    }
    void IsModified(bool& modified) override { modified = label_->text() != recorded_; }

protected:
    void showEvent(QShowEvent* event) override
    {
        TforBasic::showEvent(event);
        recorded_ = label_->text();
    }

private:
    QLabel* label_;
    QString recorded_;
};

} // namespace

extern "C" long ShowEarlyRecordWindow()
{
    TEarlyRecordWindow dialog;
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}
