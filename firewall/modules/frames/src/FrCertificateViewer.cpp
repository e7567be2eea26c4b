/*
 * Turns the text description of a certificate, and of a revocation list if there is one, into
 * summary grids and trees. The constructor builds the widgets, Initialize adds the captions and
 * kind texts, and ShowCertificate can then be called repeatedly, resetting the summary each time.
 * ShowCertificate works on a section copy of the caller's list: named fields are taken out first,
 * the remaining lines go to the tree, and what is left is written back to the caller. The kind
 * texts are shared by all viewers.
 */
#include "firewall/modules/frames/src/FrCertificateViewer.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

QString Q(const std::string& text)
{
    return AnsiToQString(text);
}

std::string Msg(int32_t number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// The position here is the grid row that ShowName fills, so "O" goes to row 2. The order must
// match the issuer and subject captions set in Initialize.
constexpr std::array<const char*, 6> kNameParts{"C", "L", "O", "OU", "CN", "Email"};

std::array<std::string, 4>& KindTexts()
{
    // One array for the whole program: its texts are empty until a viewer runs Initialize, and
    // each later Initialize rewrites them.
    static std::array<std::string, 4> texts;
    return texts;
}

QTableWidget* MakeGrid(QWidget* parent, const char* name, int rows)
{
    auto* grid = new QTableWidget(rows, 2, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Rows of 16 pixels, or as high as the font needs.
    const int rowHeight = std::max(16, grid->fontMetrics().height() + 2);
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setColumnWidth(0, 196);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setShowGrid(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The height is fixed to the row count, with 6 pixels to spare. A font 15 pixels high gives
    // rows of 17, so six rows take 108 pixels. Initialize must keep the same number of rows.
    grid->setFixedHeight(rows * rowHeight + 6);
    return grid;
}

// A titled panel holding a grid.
QWidget* Panel(QWidget* parent, const char* title, QTableWidget*& grid, const char* gridName, int rows)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    auto* label = new QLabel(title, panel);
    label->setObjectName(QString("lab") + title);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    // The grid is handed back through the reference, which is how the constructor fills members
    // such as sgIssuer.
    grid = MakeGrid(panel, gridName, rows);
    layout->addWidget(grid);
    layout->addStretch(1);
    return panel;
}

// Lines before the first section header leave the list.
void DropLeadingLines(TStringList& lines)
{
    TStringList kept;
    bool header = false;
    for (const std::string& line : lines) {
        // Once a header has been seen the flag stays set and everything after it is kept. A text
        // without any header ends up empty, which ShowCertificate treats as no certificate.
        header = header || StartsWithStr(line, "[");
        if (header)
            kept.Add(line);
    }
    lines = kept;
}

// The trimmed parts of a distinguished name split at "," and "/", empty ones dropped.
TStringList NameParts(const std::string& dn)
{
    TStringList parts;
    std::string part;
    // The added comma closes the last part. "C=FR, O=Lab/CN=gw" gives "C=FR", "O=Lab" and "CN=gw".
    for (char c : dn + ",") {
        if (c == ',' || c == '/') {
            if (!Trim(part).empty())
                parts.Add(Trim(part));
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

QTreeWidgetItem* Node(QTreeWidgetItem* parent, const std::string& text)
{
    return new QTreeWidgetItem(parent, {Q(text)});
}

} // namespace

// Valid kinds are 0 to 3, in the order of the messages loaded by Initialize. Any other value
// throws std::out_of_range, a negative one too, since it becomes a huge index.
const std::string& CertificateKindText(int kind)
{
    return KindTexts().at(size_t(kind));
}

std::string FormatCertificateDate(TDateTime date)
{
    // The date is the appliance's GMT.
    return LongDateTimeText(date) + " GMT";
}

TfrmCertificateViewer::TfrmCertificateViewer(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmCertificateViewer");
    resize(465, 448);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcCertificate = new QTabWidget(this);
    pcCertificate->setObjectName("pcCertificate");
    layout->addWidget(pcCertificate);

    // The pages are created without a parent because addTab takes ownership of them.
    tsGeneral = new QWidget();
    tsGeneral->setObjectName("tsGeneral");
    auto* general = new QVBoxLayout(tsGeneral);
    general->setContentsMargins(2, 2, 2, 2);
    // The header: the valid or not-valid picture beside the issuer.
    auto* header = new QWidget(tsGeneral);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    auto* pictures = new QVBoxLayout();
    iValid = new QLabel(header);
    iValid->setObjectName("iValid");
    iValid->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    iNotValid = new QLabel(header);
    iNotValid->setObjectName("iNotValid");
    iNotValid->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    // Both pictures share one column and the same size, and one of them is hidden at a time, so
    // switching between them does not move the issuer grid.
    for (QLabel* picture : {iValid, iNotValid}) {
        picture->setFixedSize(32, 34);
        pictures->addWidget(picture);
    }
    iNotValid->hide();
    pictures->addStretch(1);
    headerLayout->addLayout(pictures);
    auto* splitter = new QSplitter(Qt::Vertical, tsGeneral);
    headerLayout->addWidget(Panel(header, "Issuer", sgIssuer, "sgIssuer", 6), 1);
    splitter->addWidget(header);
    splitter->addWidget(Panel(splitter, "Subject", sgSubject, "sgSubject", 6));
    auto* validity = Panel(splitter, "Validity", sgValidity, "sgValidity", 3);
    labOutOfDate = new QLabel("certificate is no longer valid!", validity);
    labOutOfDate->setObjectName("labOutOfDate");
    labOutOfDate->setAlignment(Qt::AlignCenter);
    labOutOfDate->setStyleSheet("color: red; font-weight: bold;");
    labOutOfDate->hide();
    // Added after the panel's stretch, so the warning sits at the bottom of the validity panel.
    validity->layout()->addWidget(labOutOfDate);
    splitter->addWidget(validity);
    general->addWidget(splitter, 1);
    pcCertificate->addTab(tsGeneral, "Certificate");

    tsDetails = new QWidget();
    tsDetails->setObjectName("tsDetails");
    auto* details = new QVBoxLayout(tsDetails);
    tvCertificate = new QTreeWidget(tsDetails);
    tvCertificate->setObjectName("tvCertificate");
    tvCertificate->setHeaderHidden(true);
    details->addWidget(tvCertificate);
    pcCertificate->addTab(tsDetails, "Certificate details");

    tsCRL = new QWidget();
    tsCRL->setObjectName("tsCRL");
    auto* crl = new QVBoxLayout(tsCRL);
    tvCRL = new QTreeWidget(tsCRL);
    tvCRL->setObjectName("tvCRL");
    tvCRL->setHeaderHidden(true);
    crl->addWidget(tvCRL);
    pcCertificate->addTab(tsCRL, "CRL details");

    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    // Comes last, when the labels and tabs it may have to translate exist.
    Translator->Translate();
}

bool TfrmCertificateViewer::Initialize()
{
    // Qt paints widgets double-buffered already.
    ClearValues();
    struct Rows {
        QTableWidget* grid;
        std::vector<int> messages;
    };
    // Captions by row. In the validity grid, row 0 is the start date, row 1 the end date and row 2
    // the reference date, the rows ShowCertificate writes to.
    const Rows rows[] = {{sgIssuer, {850, 851, 852, 853, 854, 855}},
                         {sgSubject, {856, 857, 858, 859, 860, 861}},
                         {sgValidity, {862, 863, 1087}}};
    for (const Rows& r : rows) {
        r.grid->setRowCount(int(r.messages.size()));
        for (int i = 0; i < int(r.messages.size()); ++i)
            r.grid->setItem(i, 0, new QTableWidgetItem(Q(Msg(r.messages[size_t(i)]))));
        // The captions' column as wide as its texts (196 pixels at most), the values the rest.
        r.grid->resizeColumnToContents(0);
        // The 12 pixels separate the captions from the values: a fitted width of 150 becomes 162,
        // while 190 is capped at 196.
        r.grid->setColumnWidth(0, std::min(196, r.grid->columnWidth(0) + 12));
    }
    const int kinds[] = {457, 458, 459, 460};
    // Runs over the four texts, so kinds must hold at least as many message numbers.
    for (size_t i = 0; i < KindTexts().size(); ++i)
        KindTexts()[i] = Msg(kinds[i]);
    pcCertificate->setTabVisible(pcCertificate->indexOf(tsCRL), false);
    return true;
}

void TfrmCertificateViewer::ClearValues()
{
    for (QTableWidget* grid : {sgIssuer, sgSubject, sgValidity})
        for (int row = 0; row < grid->rowCount(); ++row)
            SetValue(grid, row, "");
}

void TfrmCertificateViewer::SetValue(QTableWidget* grid, int row, const std::string& text)
{
    // The grid owns its items and deletes the one replaced, so values can be set again and again.
    grid->setItem(row, 1, new QTableWidgetItem(Q(text)));
}

void TfrmCertificateViewer::ShowName(const std::string& dn, QTreeWidgetItem* node, QTableWidget* grid)
{
    // Marks the rows already filled: when a name has two "OU" parts, the grid keeps the first
    // while the tree shows both.
    std::array<bool, kNameParts.size()> filled{};
    for (const std::string& part : NameParts(dn)) {
        Node(node, part);
        const size_t eq = part.find('=');
        // Splits at the first "=", so "CN=a=b" gives the value "a=b". Without an "=", find returns
        // npos and the whole part becomes the key, with an empty value.
        const std::string key = Trim(part.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string() : Trim(part.substr(eq + 1));
        // Keys are matched with regard to case; a part with an unlisted key appears in the tree
        // only.
        for (size_t i = 0; i < kNameParts.size(); ++i)
            if (key == kNameParts[i] && !filled[i]) {
                filled[i] = true;
                SetValue(grid, int(i), value);
            }
    }
}

void TfrmCertificateViewer::AddRemainingLines(const TStringList& lines, QTreeWidgetItem* root)
{
    for (const std::string& line : lines) {
        std::string key, value;
        TSections::LineKey(line, key);
        TSections::LineValue(line, value);
        // Section headers and lines lacking a key or a value get no node, though they stay in the
        // list.
        if (!key.empty() && !value.empty() && !StartsWithStr(line, "["))
            Node(Node(root, key), value);
    }
}

bool TfrmCertificateViewer::ShowCertificate(TStringList* certificate, TStringList* crl, const std::string& name,
                                            TDateTime reference)
{
    // The viewer may still show an earlier certificate, so the page, warning, pictures and grid
    // values go back to their starting state before anything is read.
    pcCertificate->setTabVisible(pcCertificate->indexOf(tsCRL), false);
    labOutOfDate->hide();
    iValid->show();
    iNotValid->hide();
    ClearValues();
    // The reference in the long date and time of the current language.
    const TTranslatorRepository* repository = ApplicationRepository();
    const QLocale language = repository ? repository->GetLocale() : QLocale();
    // Set before the certificate is looked at, so the reference date shows even when there is
    // none.
    SetValue(sgValidity, 2, LongDateTimeText(reference, language));
    if (certificate)
        DropLeadingLines(*certificate);
    // Tested after the leading lines are gone, so a text without a section header also returns
    // false. The revocation list is then left untouched and its page hidden.
    if (!certificate || certificate->Count() == 0) {
        pcCertificate->setCurrentWidget(tsGeneral);
        return false;
    }
    TSections sections;
    sections.LoadFromStrings(*certificate);
    tvCertificate->clear();
    auto* root = new QTreeWidgetItem(tvCertificate, {Q(name)});
    for (auto [key, grid] : {std::pair{"Issuer", sgIssuer}, std::pair{"Subject", sgSubject}}) {
        // An absent field gets no node, whereas one that is present but empty still does.
        if (sections.KeyIndex("Global", key) < 0)
            continue;
        const std::string dn = sections.ReadString("Global", key, "", true);
        ShowName(dn, Node(root, key), grid);
    }
    TDateTime dates[2] = {0, 0};
    const char* dateKeys[2] = {"NotBefore", "NotAfter"};
    bool present[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        present[i] = sections.KeyIndex("Global", dateKeys[i]) >= 0;
        if (!present[i])
            continue;
        const std::string text = sections.ReadString("Global", dateKeys[i], "", true);
        Node(Node(root, dateKeys[i]), text);
        dates[i] = ReadCertificateDate(text);
        // A date of 0 means the text could not be read as a date, and the text is then shown as it
        // came.
        SetValue(sgValidity, i, dates[i] != 0 ? FormatCertificateDate(dates[i]) : text);
    }
    // Validity is judged only when both dates were read. The limits themselves count as valid:
    // with dates 100 and 200, a reference of 200 passes and 201 brings up the warning.
    if (dates[0] != 0 && dates[1] != 0 && (reference < dates[0] || reference > dates[1])) {
        labOutOfDate->show();
        iValid->hide();
        iNotValid->show();
    }
    // Has to follow the reads above, which take their lines out of sections; otherwise the named
    // fields would appear twice in the tree.
    AddRemainingLines(sections, root);
    // Hands the unconsumed lines back through the caller's list.
    static_cast<TStringList&>(*certificate) = sections;

    if (crl) {
        DropLeadingLines(*crl);
        // A list with no section header is empty by now, and its page stays hidden.
        if (crl->Count() > 0) {
            pcCertificate->setTabVisible(pcCertificate->indexOf(tsCRL), true);
            TSections revoked;
            revoked.LoadFromStrings(*crl);
            tvCRL->clear();
            // The root is named after the certificate: "server" gives "server_crl".
            auto* crlRoot = new QTreeWidgetItem(tvCRL, {Q(name + "_crl")});
            if (revoked.KeyIndex("Global", "Issuer") >= 0) {
                QTreeWidgetItem* issuer = Node(crlRoot, "Issuer");
                for (const std::string& part : NameParts(revoked.ReadString("Global", "Issuer", "", true)))
                    Node(issuer, part);
            }
            // Taken out before AddRemainingLines runs, so the revoked entries are listed under
            // their own node only.
            const TStringList lines = ExtractSectionLines(revoked, "RevokedCertificates", true);
            QTreeWidgetItem* list = Node(crlRoot, "RevokedCertificates");
            // Message 866 stands in for the entries when nothing is revoked, so the node is not
            // left bare.
            if (lines.Count() == 0)
                Node(list, Msg(866));
            for (const std::string& line : lines)
                Node(list, line);
            AddRemainingLines(revoked, crlRoot);
            tvCRL->expandAll();
            static_cast<TStringList&>(*crl) = revoked;
        }
    }
    // Expanding applies to the nodes present at the time, so it waits until the tree is filled.
    tvCertificate->expandAll();
    pcCertificate->setCurrentWidget(tsGeneral);
    return true;
}
