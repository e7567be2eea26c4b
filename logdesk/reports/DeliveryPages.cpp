/*
 * Builds the stacked pages for the delivery settings and the row of radio buttons that chooses
 * among deliveries. The pages hold no settings of their own: the owner fills and reads the public
 * widgets, and picks the page to show. Typing in a field or picking a folder emits Edited, while
 * filling fields from code does not. The two field rules enable the try buttons; this class runs
 * them itself only after a try, so the owner has to call them when fields are filled or edited.
 */
#include "logdesk/reports/DeliveryPages.h"

#include "logdesk/reports/dmMail.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/CONFIGURATOR.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

std::string TextOf(const QLineEdit* edit)
{
    return QStringToAnsi(edit->text());
}

QPixmap RedCircle()
{
    QPixmap picture(14, 14);
    // A new QPixmap has undefined pixels; without this fill the corners around the circle could
    // show anything.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(160, 0, 0), 1));
    painter.setBrush(QColor(230, 30, 30));
    // The 12-pixel circle starts at 1, which leaves a pixel on each side for the outline and its
    // smoothing.
    painter.drawEllipse(1, 1, 12, 12);
    return picture;
}

QLabel* InvalidMark(const char* name, QWidget* parent)
{
    auto* mark = new QLabel(parent);
    mark->setObjectName(name);
    mark->setPixmap(RedCircle());
    mark->setFixedSize(14, 14);
    mark->setToolTip("Invalid mail address");
    // The mark keeps its place while hidden, so the fields do not move.
    QSizePolicy policy = mark->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    mark->setSizePolicy(policy);
    mark->hide();
    return mark;
}

QLineEdit* Field(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* ArchiveBox(const char* name, QWidget* parent)
{
    auto* box = new QCheckBox("Send the report as an archive", parent);
    box->setObjectName(name);
    return box;
}

QWidget* Page(const char* name, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    return page;
}

} // namespace

// The order of the addWidget calls fixes the page indexes. Without the global page they are file
// 0, SMTP 1 and FTP 2, the same numbers as TConfigurationServerReport::TDelivery; with it, global
// is 0 and the others move up to 1, 2 and 3. A page added elsewhere than at the end shifts those
// after it.
TDeliveryPages::TDeliveryPages(bool withGlobalPage, QWidget* parent)
    : QStackedWidget(parent)
{
    setObjectName("pcMethodeSending");
    if (withGlobalPage) {
        tsGlobal = Page("tsGlobal", this);
        auto* layout = new QVBoxLayout(tsGlobal);
        auto* text = new QLabel("Will be sent following the global configuration of the service ...", tsGlobal);
        text->setObjectName("labGlobal");
        text->setWordWrap(true);
        layout->addWidget(text);
        layout->addStretch();
        addWidget(tsGlobal);
    }

    tsFile = Page("tsFile", this);
    {
        auto* layout = new QVBoxLayout(tsFile);
        auto* row = new QHBoxLayout;
        auto* label = new QLabel("Directory", tsFile);
        label->setObjectName("labDirectory");
        edDirectory = Field("edDirectory", tsFile);
        bReportDir = new QPushButton("...", tsFile);
        bReportDir->setObjectName("bReportDir");
        bReportDir->setToolTip("Select a directory where report will be store");
        bReportDir->setFixedWidth(28);
        row->addWidget(label);
        row->addWidget(edDirectory);
        row->addWidget(bReportDir);
        row->addStretch();
        layout->addLayout(row);
        layout->addWidget(ConfiguratorHelpZone(
            "It can be a relative name. If name is empty, reports will be store in a subdirectory \"result\".",
            tsFile));
        layout->addStretch();
    }
    addWidget(tsFile);

    tsSmtp = Page("tsSmtp", this);
    {
        auto* grid = new QGridLayout(tsSmtp);
        edSmtpServer = Field("edSmtpServer", tsSmtp);
        edAccompte = Field("edAccompte", tsSmtp);
        edSendTo = Field("edSendTo", tsSmtp);
        imAccompteInvalid = InvalidMark("imAccompteInvalid", tsSmtp);
        imSendToInvalid = InvalidMark("imSendToInvalid", tsSmtp);
        grid->addWidget(new QLabel("Smtp server", tsSmtp), 0, 0);
        grid->addWidget(edSmtpServer, 0, 1);
        grid->addWidget(new QLabel("Account", tsSmtp), 1, 0);
        grid->addWidget(edAccompte, 1, 1);
        grid->addWidget(imAccompteInvalid, 1, 2);
        grid->addWidget(new QLabel("Send to", tsSmtp), 2, 0);
        grid->addWidget(edSendTo, 2, 1);
        grid->addWidget(imSendToInvalid, 2, 2);
        butTryMail = new QPushButton("&Send a test mail", tsSmtp);
        butTryMail->setObjectName("butTryMail");
        // Stays disabled until MailFieldRule finds the fields usable; butTryFTP below depends on
        // FtpFieldRule in the same way.
        butTryMail->setEnabled(false);
        cbSmtpSendAsArchive = ArchiveBox("cbSmtpSendAsArchive", tsSmtp);
        grid->addWidget(cbSmtpSendAsArchive, 3, 1);
        grid->addWidget(butTryMail, 4, 1, Qt::AlignLeft);
        grid->setRowStretch(5, 1);
        grid->setColumnStretch(1, 1);
    }
    addWidget(tsSmtp);

    tsFtp = Page("tsFtp", this);
    {
        auto* grid = new QGridLayout(tsFtp);
        edAdressFTP = Field("edAdressFTP", tsFtp);
        edUserFTP = Field("edUserFTP", tsFtp);
        edPassFTP = Field("edPassFTP", tsFtp);
        edPassFTP->setEchoMode(QLineEdit::Password);
        edRemoteDir = Field("edRemoteDir", tsFtp);
        grid->addWidget(new QLabel("FTP server", tsFtp), 0, 0);
        grid->addWidget(edAdressFTP, 0, 1);
        grid->addWidget(new QLabel("User name", tsFtp), 1, 0);
        grid->addWidget(edUserFTP, 1, 1);
        grid->addWidget(new QLabel("Password", tsFtp), 2, 0);
        grid->addWidget(edPassFTP, 2, 1);
        grid->addWidget(new QLabel("Remote dir", tsFtp), 3, 0);
        grid->addWidget(edRemoteDir, 3, 1);
        butTryFTP = new QPushButton("&Try it !", tsFtp);
        butTryFTP->setObjectName("butTryFTP");
        butTryFTP->setEnabled(false);
        cbFtpSendAsArchive = ArchiveBox("cbFtpSendAsArchive", tsFtp);
        grid->addWidget(cbFtpSendAsArchive, 4, 1);
        grid->addWidget(butTryFTP, 5, 1, Qt::AlignLeft);
        grid->setRowStretch(6, 1);
        grid->setColumnStretch(1, 1);
    }
    addWidget(tsFtp);

    // textEdited comes only from the user's typing, not from setText, so loading the settings into
    // the fields does not look like a change.
    for (QLineEdit* edit : {edDirectory, edSmtpServer, edAccompte, edSendTo, edUserFTP, edPassFTP, edRemoteDir})
        connect(edit, &QLineEdit::textEdited, this, &TDeliveryPages::Edited);
    // Strips blanks from the FTP address however it was entered, hence textChanged, which setText
    // raises too. The inner setText therefore comes back here once, finds the text already trimmed
    // and stops: " host " becomes "host" on the first pass and is left alone on the second.
    connect(edAdressFTP, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString trimmed = text.trimmed();
        if (trimmed != text)
            edAdressFTP->setText(trimmed);
    });
    connect(edAdressFTP, &QLineEdit::textEdited, this, &TDeliveryPages::Edited);
    connect(butTryMail, &QPushButton::clicked, this, &TDeliveryPages::butTryMailClick);
    connect(butTryFTP, &QPushButton::clicked, this, &TDeliveryPages::butTryFTPClick);
    connect(bReportDir, &QPushButton::clicked, this, &TDeliveryPages::bReportDirClick);
}

// The marks and the button follow different tests. An empty address gets no red mark, as it is
// merely not filled in yet, but it still keeps the test button disabled; a filled and invalid one
// gets both.
bool TDeliveryPages::MailFieldRule()
{
    const std::string account = TextOf(edAccompte);
    const std::string recipient = TextOf(edSendTo);
    imAccompteInvalid->setVisible(!account.empty() && !IsValidMailAddress(account));
    imSendToInvalid->setVisible(!recipient.empty() && !IsValidMailAddress(recipient));
    const bool possible =
        IsValidMailAddress(account) && IsValidMailAddress(recipient) && !TextOf(edSmtpServer).empty();
    butTryMail->setEnabled(possible);
    return possible;
}

// The remote folder is not required. The texts are tested untrimmed, so a user name made of blanks
// counts as given.
bool TDeliveryPages::FtpFieldRule()
{
    const bool possible = !edAdressFTP->text().isEmpty() && !edUserFTP->text().isEmpty()
                          && !edPassFTP->text().isEmpty();
    butTryFTP->setEnabled(possible);
    return possible;
}

void TDeliveryPages::ShowFolderButton(bool shown, int narrowWidth, int wideWidth)
{
    bReportDir->setVisible(shown);
    // The width is fixed both ways: narrowWidth leaves room for the button, wideWidth lets the
    // field take over its place.
    edDirectory->setFixedWidth(shown ? narrowWidth : wideWidth);
}

// Null on the file page and on the global page, which have no archive box, so callers must test
// the result.
QCheckBox* TDeliveryPages::ShownArchiveBox() const
{
    if (currentWidget() == tsSmtp)
        return cbSmtpSendAsArchive;
    if (currentWidget() == tsFtp)
        return cbFtpSendAsArchive;
    return nullptr;
}

// Sets both boxes, so the choice is the same whichever of the two pages is shown next. setChecked
// raises toggled when the state changes, but not clicked; a handler meant for the user's action
// has to use clicked.
void TDeliveryPages::SetArchiveBoxes(bool checked)
{
    cbSmtpSendAsArchive->setChecked(checked);
    cbFtpSendAsArchive->setChecked(checked);
}

void TDeliveryPages::butTryMailClick()
{
    // Disabled for the length of the test so that a second click cannot start another.
    // MailFieldRule then sets the button from what the fields hold at that time, rather than
    // simply enabling it again.
    butTryMail->setEnabled(false);
    TestSendMail(TextOf(edSmtpServer), TextOf(edAccompte), TextOf(edSendTo));
    MailFieldRule();
}

void TDeliveryPages::butTryFTPClick()
{
    // Same sequence as for the test mail: off during the try, then FtpFieldRule decides again.
    butTryFTP->setEnabled(false);
    TestFtpFolder(TextOf(edAdressFTP), TextOf(edUserFTP), TextOf(edPassFTP), TextOf(edRemoteDir));
    FtpFieldRule();
}

void TDeliveryPages::bReportDirClick()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QString(), edDirectory->text());
    // An empty name means the user cancelled, and the field keeps its text.
    if (!folder.isEmpty()) {
        edDirectory->setText(folder);
        // setText does not raise textEdited, so the change has to be announced by hand.
        emit Edited();
    }
}

TDeliveryChoice::TDeliveryChoice(const QStringList& items, QWidget* parent)
    : QGroupBox("What do you want to do with the reports ?", parent)
    , buttons_(new QButtonGroup(this))
{
    setObjectName("rgHowToSend");
    auto* layout = new QHBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(QString("rgHowToSend%1").arg(i));
        // The button's id is its position in items, which is what ItemIndex returns and Chosen
        // carries.
        buttons_->addButton(button, i);
        layout->addWidget(button, 1);
    }
    // idClicked comes from a click by the user and not from setChecked, which is why SetItemIndex
    // stays silent.
    connect(buttons_, &QButtonGroup::idClicked, this, &TDeliveryChoice::Chosen);
}

int TDeliveryChoice::ItemIndex() const
{
    // Gives -1 while no button is checked, as after construction.
    return buttons_->checkedId();
}

void TDeliveryChoice::SetItemIndex(int index)
{
    // An index without a button, such as -1 or one past the last item, leaves the current choice
    // as it is.
    if (QAbstractButton* button = buttons_->button(index))
        button->setChecked(true);
}
