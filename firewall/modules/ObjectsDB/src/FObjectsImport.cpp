#include "firewall/modules/ObjectsDB/src/FObjectsImport.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OLdap.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiField.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ReadFileBytes.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringDecoder>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <sstream>

namespace {

// The captions of the kind boxes, in kind order.
constexpr const char* kKindCaptions[] = {"Users",          "User Groups", "Hosts",  "Networks", "Groups",
                                         "Service Groups", "Protocols",   "Ranges", "Services"};
// The order of the position pages in the list, and of their checks.
constexpr TImportKind kListOrder[] = {ikUser,     ikService, ikHost,  ikNetwork,     ikRange,
                                      ikProtocol, ikUserGroup, ikGroup, ikServiceGroup};
constexpr TImportKind kCheckOrder[] = {ikUser,    ikHost,      ikNetwork, ikProtocol,    ikRange,
                                       ikService, ikUserGroup, ikGroup,   ikServiceGroup};

QLabel* Text(QWidget* page, const char* name, const char* html)
{
    auto* label = new QLabel(html, page);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    return label;
}

// A caption of the wizard, named so that its translator reaches it.
QLabel* Caption(QWidget* page, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    return label;
}

// The file's lines as 8-bit text (see FileTextToAnsi), CR LF or LF ended,
// and the lines of a UTF-8 file that hold a letter the page lacks: such a
// line is left empty, so that nothing of it is sent as "?", and reported.
struct TFileLines {
    std::vector<std::string> Lines;
    std::vector<TImportError> Refused;
};

// None when the file cannot be read.
std::optional<TFileLines> ReadLines(const TPath& fileName)
{
    std::string content;
    if (!ReadFileBytes(fileName, content))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString whole = decoder(QByteArrayView(content.data(), qsizetype(content.size())));
    TFileLines file;
    if (decoder.hasError()) {   // 8-bit text as it stands
        std::istringstream text(content);
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            file.Lines.push_back(std::move(line));
        }
        return file;
    }
    if (whole.startsWith(QChar(0xFEFF)))
        whole.remove(0, 1);
    QStringList lines = whole.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();   // the end of the last line
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        std::string refusal = AnsiFieldRefusal(line, QStringLiteral("The row"));
        if (refusal.empty()) {
            file.Lines.push_back(QStringToAnsi(line));
            continue;
        }
        file.Refused.push_back({int(file.Lines.size()) + 1, QStringToAnsi(line), std::move(refusal)});
        file.Lines.emplace_back();
    }
    return file;
}

} // namespace

TforObjectsImport::TforObjectsImport(TFirewallSession* session, QWidget* owner)
    : TforCustomWizard(owner), session_(session)
{
    setObjectName("forObjectsImport");
    setWindowTitle("Objects Import Wizard");
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");

    // 1. The file.
    auto* file = new QWidget(this);
    auto* fileLayout = new QVBoxLayout(file);
    fileLayout->addWidget(Text(file, "labWelcome", "Welcome to the objects import wizard.<br>This wizard will allow you to import "
                                     "any type of object, including users, from a comma-separated value file.<br>"
                                     "Please first select your file.<br>"));
    auto* fileRow = new QHBoxLayout();
    fileRow->addWidget(Caption(file, "labFile", "File :"));
    edFile = new QLineEdit(file);
    SetEditHoldsPath(edFile);   // a file name: it keeps every letter
    edFile->setObjectName("edFile");
    fileRow->addWidget(edFile, 1);
    bbtnBrowse = new QPushButton("...", file);
    bbtnBrowse->setObjectName("bbtnBrowse");
    bbtnBrowse->setAutoDefault(false);
    fileRow->addWidget(bbtnBrowse);
    fileLayout->addLayout(fileRow);
    fileLayout->addStretch();
    AddPage(file, "tsFile");
    ChooseFile = [this] {
        const QString filter = AnsiToQString(Message(1295) + "|" + Message(1294) + "|" + Message(1293));
        // The system's "Description|pattern" pairs as the dialog's "Description (pattern)" entries.
        QStringList filters;
        const QStringList parts = filter.split('|');
        for (int i = 0; i + 1 < parts.size(); i += 2)
            filters << parts[i];
        return QStringToPath(QFileDialog::getOpenFileName(this, "CSV import", QString(), filters.join(";;")));
    };
    connect(bbtnBrowse, &QPushButton::clicked, this, [this] {
        const TPath chosen = ChooseFile();
        if (!chosen.empty())
            edFile->setText(PathToQString(chosen));
    });

    // 2. The kinds.
    auto* kinds = new QWidget(this);
    auto* kindsLayout = new QVBoxLayout(kinds);
    kindsLayout->addWidget(Text(kinds, "labKinds", "Now, please select the types of object you want to import.<br>"
                                       "<b>You must at least choose one type of object.</b>"));
    auto* boxes = new QGridLayout();
    static const char* const boxNames[] = {"cbUsers",         "cbUserGroups", "cbHosts",  "cbNetworks", "cbGroups",
                                           "cbServiceGroups", "cbProtocols",  "cbRanges", "cbServices"};
    for (int kind = 0; kind < ikCount; ++kind) {
        cbKinds[size_t(kind)] = new QCheckBox(kKindCaptions[kind], kinds);
        cbKinds[size_t(kind)]->setObjectName(boxNames[kind]);
        boxes->addWidget(cbKinds[size_t(kind)], kind % 5, kind / 5);
    }
    kindsLayout->addLayout(boxes);
    lblPasswords = new QLabel(kinds);
    lblPasswords->setObjectName("lblPasswords");
    lblPasswords->setWordWrap(true);
    lblPasswords->hide();
    kindsLayout->addWidget(lblPasswords);
    kindsLayout->addStretch();
    AddPage(kinds, "tsObjectTypes");
    connect(cbKinds[ikUser], &QCheckBox::toggled, this, [this] { cbUsersClick(); });

    // 3. The separators.
    auto* separators = new QWidget(this);
    auto* separatorsLayout = new QVBoxLayout(separators);
    separatorsLayout->addWidget(Text(separators, "labSeparators", "Then, please give the character that separates the values of a "
                                                 "line, and the character that begins a comment line (none: no "
                                                 "comment lines)."));
    auto* separatorGrid = new QGridLayout();
    edSeparator = new QLineEdit(",", separators);
    edSeparator->setObjectName("edSeparator");
    edComment = new QLineEdit(";", separators);
    edComment->setObjectName("edComment");
    for (QLineEdit* edit : {edSeparator, edComment}) {
        edit->setMaxLength(2); // a second character is refused by the check, not cut
        edit->setMaximumWidth(40);
    }
    separatorGrid->addWidget(Caption(separators, "labSeparator", "Value separator : "), 0, 0);
    separatorGrid->addWidget(edSeparator, 0, 1);
    separatorGrid->addWidget(Caption(separators, "labComment", "Comment identifier : "), 1, 0);
    separatorGrid->addWidget(edComment, 1, 1);
    separatorGrid->setColumnStretch(2, 1);
    separatorsLayout->addLayout(separatorGrid);
    separatorsLayout->addStretch();
    AddPage(separators, "tsSeparators");

    // 4. The positions, one page per kind.
    auto* positions = new QWidget(this);
    auto* positionsLayout = new QVBoxLayout(positions);
    positionsLayout->addWidget(Text(positions, "labPositions", "Finally, you can precise the positions of the values in the line.<br>"
                                               "If you want to skip a field, just give it a position of 0.<br>"
                                               "NB : the mandatory fields, marked in <b>bold</b>, can't be "
                                               "skipped."));
    auto* typeRow = new QHBoxLayout();
    typeRow->addWidget(Caption(positions, "labObjectType", "Type of object : "));
    cbObjectTypes = new QComboBox(positions);
    cbObjectTypes->setObjectName("cbObjectTypes");
    cbObjectTypes->setMinimumContentsLength(14);
    typeRow->addWidget(cbObjectTypes);
    typeRow->addStretch();
    positionsLayout->addLayout(typeRow);
    pcPosObjTypes = new QStackedWidget(positions);
    pcPosObjTypes->setObjectName("pcPosObjTypes");
    for (int k = 0; k < ikCount; ++k) {
        const auto kind = TImportKind(k);
        auto* page = new QWidget(pcPosObjTypes);
        page->setObjectName(AnsiToQString("ts" + std::string(ImportKindWord(kind))));
        page->setProperty("caption", AnsiToQString(ImportKindWord(kind)));
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(0, 4, 0, 0);
        int row = 0;
        for (const TImportField& field : ImportFields(kind)) {
            auto* label = Caption(page, AnsiToQString("lab" + std::string(ImportKindWord(kind)) + std::to_string(row + 1)),
                                  AnsiToQString(field.Label));
            QFont font = label->font();
            font.setBold(field.Required);
            label->setFont(font);
            auto* number = new QSpinBox(page);
            number->setObjectName(AnsiToQString("ne" + std::string(ImportKindWord(kind)) + std::to_string(row + 1)));
            number->setRange(field.Required ? 1 : 0, 100);
            number->setValue(field.Default);
            label->setBuddy(number);
            grid->addWidget(label, row / 3, (row % 3) * 2);
            grid->addWidget(number, row / 3, (row % 3) * 2 + 1);
            nePositions[size_t(k)].push_back(number);
            connect(number, &QSpinBox::valueChanged, this, [this, kind] { ShowExample(kind); });
            ++row;
        }
        int next = (row + 2) / 3;
        if (kind == ikGroup)
            grid->addWidget(
                Caption(page, "labLastMember", "Set Last member to 0 if you want to import all members of each groups"),
                next++, 0, 1, 6);
        lblExamples[size_t(k)] = new QLabel(page);
        lblExamples[size_t(k)]->setObjectName(AnsiToQString("lblExample" + std::string(ImportKindWord(kind))));
        lblExamples[size_t(k)]->setTextFormat(Qt::RichText);
        lblExamples[size_t(k)]->setFrameShape(QFrame::StyledPanel);
        lblExamples[size_t(k)]->setWordWrap(true);
        grid->addWidget(lblExamples[size_t(k)], next, 0, 1, 6);
        grid->setRowStretch(next + 1, 1);
        pcPosObjTypes->addWidget(page);
    }
    positionsLayout->addWidget(pcPosObjTypes, 1);
    AddPage(positions, "tsPositions");
    connect(cbObjectTypes, &QComboBox::currentIndexChanged, this, [this] {
        const auto kind = TImportKind(cbObjectTypes->currentData().toInt());
        if (cbObjectTypes->currentIndex() < 0)
            return;
        pcPosObjTypes->setCurrentIndex(kind);
        ShowExample(kind);
    });

    // 5. The end.
    auto* finish = new QWidget(this);
    auto* finishLayout = new QVBoxLayout(finish);
    finishLayout->addWidget(Text(finish, "labFinish", "<b>Congratulations !</b><br>You have given everything the import needs."
                                         "<br>Click Finish to import the objects into the appliance."));
    finishLayout->addStretch();
    AddPage(finish, "tsFinish");
    resize(620, 420);
}

TforObjectsImport::~TforObjectsImport() = default;

void TforObjectsImport::showEvent(QShowEvent* event)
{
    if (!shown_) {
        shown_ = true;
        Translator->Translate();
        if (!session_->GetLdapInfo().Enabled) {
            for (TImportKind kind : {ikUser, ikUserGroup}) {
                cbKinds[kind]->setChecked(false);
                cbKinds[kind]->setEnabled(false);
            }
            session_->ShowMessage(Message(1731), 2, 0);
        }
    }
    TforCustomWizard::showEvent(event);
}

void TforObjectsImport::cbUsersClick()
{
    lblPasswords->setVisible(cbKinds[ikUser]->isChecked());
    const std::string& method = session_->GetLdapInfo().Method;
    const bool allowed = SameText(method, "PLAIN") || SameText(method, "SRP") || SameText(method, "SRP_LDAP");
    lblPasswords->setText(AnsiToQString(Message(allowed ? 2170 : 2171)));
    lblPasswords->setStyleSheet(allowed ? QString() : "color: red");
}

std::vector<int> TforObjectsImport::Positions(TImportKind kind) const
{
    std::vector<int> positions;
    for (const QSpinBox* number : nePositions[kind])
        positions.push_back(number->value());
    return positions;
}

void TforObjectsImport::ShowExample(TImportKind kind)
{
    std::vector<int> positions = Positions(kind);
    if (IsGroupImportKind(kind) && positions.back() != 0 && positions.back() < positions[positions.size() - 2]) {
        CheckPositions(kind, positions);
        nePositions[kind].back()->setValue(0); // shows the example again
        return;
    }
    const char separator = edSeparator->text().size() == 1 ? QStringToAnsi(edSeparator->text())[0] : ',';
    const std::string line = ExampleLine(kind, positions, separator, true);
    QLabel* example = lblExamples[kind];
    if (line.empty()) {
        example->setText(AnsiToQString("<b>" + Message(1512) + "</b> : " + Message(1836)));
        example->setToolTip(AnsiToQString(Message(1512) + " : " + Message(1836)));
    } else {
        example->setText(AnsiToQString(line));
        example->setToolTip(AnsiToQString(ExampleLine(kind, positions, separator, false)));
    }
}

bool TforObjectsImport::CheckKinds()
{
    cbObjectTypes->clear();
    for (TImportKind kind : kListOrder)
        if (cbKinds[kind]->isEnabled() && cbKinds[kind]->isChecked())
            cbObjectTypes->addItem(AnsiToQString(ImportKindWord(kind)), int(kind));
    if (cbObjectTypes->count() == 0) {
        (cbKinds[ikUser]->isEnabled() ? cbKinds[ikUser] : cbKinds[ikService])->setFocus();
        return false;
    }
    cbObjectTypes->setCurrentIndex(0);
    return true;
}

bool TforObjectsImport::CheckSeparators()
{
    const QString separator = edSeparator->text(), comment = edComment->text();
    if (separator.size() != 1 || separator == "\t" || separator == " " || separator == "\"") {
        edSeparator->setFocus();
        return false;
    }
    if (comment.size() > 1 || comment == separator) {
        edComment->setFocus();
        return false;
    }
    settings_.Separator = QStringToAnsi(separator)[0];
    settings_.CommentChar = comment.isEmpty() ? '\0' : QStringToAnsi(comment)[0];
    if (cbObjectTypes->currentIndex() >= 0)
        ShowExample(TImportKind(cbObjectTypes->currentData().toInt()));
    return true;
}

bool TforObjectsImport::CheckPositionPages()
{
    for (TImportKind kind : kCheckOrder) {
        if (cbObjectTypes->findData(int(kind)) < 0)
            continue;
        std::vector<int> positions = Positions(kind);
        if (!CheckPositions(kind, positions)) {
            nePositions[kind].back()->setValue(positions.back());
            cbObjectTypes->setCurrentIndex(cbObjectTypes->findData(int(kind)));
            return false;
        }
    }
    return true;
}

bool TforObjectsImport::PageChanging(int from, int to)
{
    if (to < from)
        return true;
    switch (from) {
    case 0:
        if (!QFile::exists(edFile->text())) {
            edFile->setFocus();
            return false;
        }
        return true;
    case 1: return CheckKinds();
    case 2: return CheckSeparators();
    case 3: return CheckPositionPages();
    default: return true;
    }
}

void TforObjectsImport::NextClicked(bool finish)
{
    if (finish)
        Run();
}

void TforObjectsImport::Run()
{
    const TPath fileName = QStringToPath(edFile->text());
    const std::optional<TFileLines> file = ReadLines(fileName);
    if (!file) {
        ShowPage(0);
        session_->ShowMessage(GlobalTranslationContainer().GetMessageFmt(1628, {PathToAnsi(fileName)}), 1, 0);
        return;
    }
    for (int kind = 0; kind < ikCount; ++kind) {
        settings_.Kinds[size_t(kind)] = cbKinds[size_t(kind)]->isEnabled() && cbKinds[size_t(kind)]->isChecked();
        settings_.Positions[size_t(kind)] = Positions(TImportKind(kind));
    }
    try {
        report_ = ImportObjects(session_, settings_, file->Lines);
    } catch (const std::exception& error) {
        // A container that could not be read: what was created stays, the rest is not tried.
        session_->ShowMessage(error.what(), 1, 0);
        done(mrAbort);
        return;
    }
    report_.Errors.insert(report_.Errors.end(), file->Refused.begin(), file->Refused.end());
    std::stable_sort(report_.Errors.begin(), report_.Errors.end(),
                     [](const TImportError& a, const TImportError& b) { return a.Line < b.Line; });
    ShowReport();
}

void TforObjectsImport::ShowReport()
{
    std::vector<std::string> failed;
    for (const TImportError& error : report_.Errors)
        if (!Trim(error.Text).empty())
            failed.push_back("line " + std::to_string(error.Line) + ": " + error.Text + " (" + error.Reason + ")");
    if (report_.Cancelled) {
        std::string created;
        for (const std::string& name : report_.Created)
            created += (created.empty() ? "" : ", ") + name;
        std::string text = "The import was cancelled. Created before: " + (created.empty() ? "nothing" : created) + ".";
        for (const std::string& line : failed)
            text += "\r\n" + line;
        session_->ShowMessage(text, 0, 0);
        done(mrAbort);
        return;
    }
    if (report_.Errors.empty()) {
        session_->ShowMessage(Message(2165), 2, 0);
        done(mrOk);
        return;
    }
    if (!failed.empty()) {
        ISessionUi* ui = SessionUi();
        const std::string question = GlobalTranslationContainer().GetMessageFmt(2163, {std::to_string(failed.size())});
        if (ui && ui->Confirm(question, 1, 0, Message(1512), true)) {
            std::string text = Message(2164);
            for (const std::string& line : failed)
                text += "\r\n" + line;
            session_->ShowMessage(text, 1, 0);
        }
    }
    done(mrAbort);
}

bool ShowObjectsImportWizard(TFirewallSession* session)
{
    try {
        TforObjectsImport wizard(session);
        const int result = wizard.exec();
        return result == mrOk || result == mrAbort;
    } catch (const std::exception& error) {
        session->ShowMessage(error.what(), 1, 0);
        return false;
    }
}
