/*
 * Frames a content widget with OK and Cancel and decides when its values are taken over or
 * dropped. OK passes through accept(), which checks the texts, then validates, applies and closes;
 * Cancel passes through reject(), which may ask first and then lets the content undo its changes.
 * Both use the content without a null test, so setWidget() must come before the dialog is shown.
 * F1 opens the help page for the current language.
 */
#include "crosspgui/common/BasicDialog.h"

#include "crosspgui/common/BrowserOpener.h"

#include "crosspgui/common/AnsiTextCheck.h"

#include "crosspgui/common/BasicDialogWidget.h"
#include "crosspgui/common/TranslationManager.h"
#include "crosspgui/common/StartupTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

BasicDialog::BasicDialog(QWidget* parent)
    : QDialog(parent)
{
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(4, 4, 4, 4);
    mainLayout->setSpacing(2);
    buttonLayout = new QHBoxLayout;
    mainLayout->addLayout(buttonLayout, 0);
    // The expanding spacer pushes the buttons to the right; a button that a derived dialog inserts
    // at position 0 lands left of it.
    buttonLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    okButton = new QPushButton(tr("&Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &BasicDialog::accept);
    buttonLayout->addWidget(okButton);
    cancelButton = new QPushButton(tr("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(cancelButton, &QPushButton::clicked, this, &BasicDialog::reject);
    buttonLayout->addWidget(cancelButton);
    helpShortcut = new QShortcut(QKeySequence(Qt::Key_F1), this);
    helpShortcut->setObjectName(QStringLiteral("helpShortcut"));
    helpShortcut->setContext(Qt::WindowShortcut);
    connect(helpShortcut, &QShortcut::activated, this, &BasicDialog::on_helpShortcut_activated);
}

// Puts the content above the button row; the layout makes it a child of the dialog, which then
// owns it.
void BasicDialog::setWidget(BasicDialogWidget* widget)
{
    content = widget;
    mainLayout->insertWidget(0, widget, 0);
    // The content takes the focus first because the base setInitialFocus() moves on from the
    // focused widget, and so reaches the content's first field.
    widget->setFocus(Qt::OtherFocusReason);
    widget->setInitialFocus();
}

BasicDialog* BasicDialog::fromWidget(QWidget* widget)
{
    return widget ? qobject_cast<BasicDialog*>(widget->window()) : nullptr;
}

// Numbers other than 0 and 1 are ignored.
void BasicDialog::setButtonText(int button, const QString& text)
{
    if (button == 0)
        cancelButton->setText(text);
    else if (button == 1)
        okButton->setText(text);
}

void BasicDialog::setOkButtonDisabled(bool disabled)
{
    okButton->setDisabled(disabled);
}

// Affects the buttons only: Escape still arrives at reject().
void BasicDialog::setButtonsDisabled(bool disabled)
{
    okButton->setDisabled(disabled);
    cancelButton->setDisabled(disabled);
}

void BasicDialog::accept()
{
    // The book and the appliances hold 8-bit text: a letter the page lacks
    // is refused before the content's own checks, and nothing is applied.
    if (!windowTextFitsAnsi(this) || !content->validate())
        return;
    // Runs only after both checks passed, and before the dialog closes, so code waiting on exec()
    // finds the values already applied.
    content->apply();
    QDialog::accept();
}

void BasicDialog::reject()
{
    // An unmodified content is dropped without a question.
    if (confirmCancel && content->isModified()) {
        QMessageBox box(QMessageBox::Warning, tr("Confirmation"),
                        tr("Modification detected. Do you really want to cancel ?"), QMessageBox::NoButton, this);
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        // The texts come from the "MessageDialogs" translation context, so they need no entries of
        // their own under this class.
        yes->setText(QCoreApplication::translate("MessageDialogs", "Yes"));
        box.addButton(QMessageBox::No)->setText(QCoreApplication::translate("MessageDialogs", "No"));
        box.setDefaultButton(yes);
        box.exec();
        // Answering No leaves the dialog open with the content untouched, as cancel() has not run
        // yet.
        if (box.standardButton(box.clickedButton()) == QMessageBox::No)
            return;
    }
    content->cancel();
    QDialog::reject();
}

QString BasicDialog::helpPagePath()
{
    // The lookup gives null for a language without an entry; the English page "help_ENG.htm" is
    // then used.
    const char* language =
        StartupTables::lookup(StartupTables::HelpLanguages, currentLanguage().toLatin1().constData());
    const QString folder = QStringLiteral("%1/%2/%3/").arg(QCoreApplication::applicationDirPath(),
                                                            QStringLiteral("Documents"), QStringLiteral("Help"));
    return QDir(folder).filePath(QStringLiteral("help_%1.htm"))
        .arg(QString::fromLatin1(language ? language : "ENG"));
}

void BasicDialog::on_helpShortcut_activated()
{
    openInBrowser(QUrl::fromLocalFile(helpPagePath()), this);
}
