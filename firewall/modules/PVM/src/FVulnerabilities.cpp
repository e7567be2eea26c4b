/*
 * Shows the catalogue through a chain of source model, sorting and filtering proxy, and table
 * view, with a help pane below. The constructor builds the widgets only; Init creates the models
 * and the help address builder, and has to run before a selection is set or help is shown. Moving
 * to another row maps it back to its catalogue position and passes that entry's help address to
 * NavigateHelp. Ticks, sorting and filtering all end in selectionChanged, which lets the owner
 * refresh its count.
 */
#include "firewall/modules/PVM/src/FVulnerabilities.h"

#include "firewall/modules/PVM/src/ODataSourceVulneratilities.h"

#include "compo/Translator.h"
#include "compo/ZelInfoZone.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/AnsiText.h"
#include "commonlib/HelpManager.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelConfig.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Shared by the title bar and the folded pane, so that a folded pane shows exactly its title.
constexpr int kCollapsedHeight = 18;

QString Msg(int32_t number)
{
    return AnsiToQString(GlobalTranslationContainer().GetMessage(number));
}

} // namespace

TfrVulnerabilities::TfrVulnerabilities(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frVulnerabilities");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    aizSelectVulnerability = new TZelInfoZone(this);
    aizSelectVulnerability->setObjectName("aizSelectVulnerability");
    aizSelectVulnerability->SetCaption(
        "When you specify vulnerabilities but only the selected vulnerabilities will match. <br> So you can ignore "
        "some vulnerabilites by setting them in an ignore Level rule on the top of the rules");
    aizSelectVulnerability->setMaximumHeight(54);
    layout->addWidget(aizSelectVulnerability);
    edFilter = new QLineEdit(this);
    edFilter->setObjectName("edFilter");
    edFilter->setPlaceholderText("Filter");
    edFilter->setClearButtonEnabled(true);
    layout->addWidget(edFilter);

    cxHelpSplitter = new QSplitter(Qt::Vertical, this);
    cxHelpSplitter->setObjectName("cxHelpSplitter");
    GridVulnerabilitiesTableView = new QTableView(cxHelpSplitter);
    GridVulnerabilitiesTableView->setObjectName("GridVulnerabilitiesTableView");
    GridVulnerabilitiesTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridVulnerabilitiesTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    GridVulnerabilitiesTableView->verticalHeader()->hide();
    GridVulnerabilitiesTableView->setSortingEnabled(true);
    panHelpDetail = new QWidget(cxHelpSplitter);
    panHelpDetail->setObjectName("panHelpDetail");
    auto* help = new QVBoxLayout(panHelpDetail);
    help->setContentsMargins(0, 0, 0, 0);
    help->setSpacing(0);
    auto* title = new QWidget(panHelpDetail);
    title->setAutoFillBackground(true);
    QPalette grey = title->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    grey.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(grey);
    title->setFixedHeight(kCollapsedHeight);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(2, 0, 2, 0);
    iHelpDetailFolder = new QLabel(title);
    iHelpDetailFolder->setObjectName("iHelpDetailFolder");
    labHelpTitle = new QLabel(title);
    labHelpTitle->setObjectName("labHelpTitle");
    QFont bold = labHelpTitle->font();
    bold.setBold(true);
    labHelpTitle->setFont(bold);
    // Labels have no click signal, so eventFilter catches their mouse releases.
    for (QLabel* label : {iHelpDetailFolder, labHelpTitle}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    titleLayout->addWidget(iHelpDetailFolder);
    titleLayout->addWidget(labHelpTitle, 1);
    help->addWidget(title);
    wbVulnHelp = new QTextBrowser(panHelpDetail);
    wbVulnHelp->setObjectName("wbVulnHelp");
    help->addWidget(wbVulnHelp, 1);
    // Both widgets are already children of the splitter; adding them again fixes their order, grid
    // first and pane second. The sizes in ApplyHelpHeight and handle 1 in ShowHelp depend on it.
    cxHelpSplitter->addWidget(GridVulnerabilitiesTableView);
    cxHelpSplitter->addWidget(panHelpDetail);
    layout->addWidget(cxHelpSplitter, 1);
    panHelpDetail->hide();
    // A default target, set here so that ShowHelp has one to call; an owner may replace it but
    // must not leave it empty. Escaping keeps special characters in the address from breaking the
    // markup.
    NavigateHelp = [this](const std::string& address) {
        // The page opens in the desktop's browser through its link; nothing is fetched here.
        wbVulnHelp->setHtml(QString("<p><a href=\"%1\">%1</a></p>").arg(AnsiToQString(address).toHtmlEscaped()));
    };
}

// Defined here, where the types held by the unique pointers are complete; the header only declares
// them.
TfrVulnerabilities::~TfrVulnerabilities() = default;

void TfrVulnerabilities::Init(const TRvaConfigutation& config, TFirewallSession* session)
{
    settings_ = std::make_unique<TTavrikConfiguration>();
    TTranslator* translator = new TTranslator(this);
    TTranslatorRepository* repository = translator->Repository();
    // The pages are the base address, "/", the language and the page name.
    std::string base = settings_->GetOnlineHelp();
    // Only one trailing slash is dropped, so the separator added before the language is not
    // doubled: "help/" becomes "help".
    if (!base.empty() && base.back() == '/')
        base.pop_back();
    // Without a session the name is empty, and without a repository the language falls back to
    // ENG.
    help_ = std::make_unique<THelpManager>(session ? session->Name : std::string(), base,
                                           repository ? repository->GetCurrentLanguageExt() : std::string("ENG"));
    helpCollapsed_ = true;
    source_ = std::make_unique<TVulnerabilitiesDataSource>(config);
    rows_ = new QSortFilterProxyModel(this);
    rows_->setSourceModel(source_.get());
    // Column -1 matches the filter text against every column, including the hidden ones.
    rows_->setFilterKeyColumn(-1);
    rows_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    GridVulnerabilitiesTableView->setModel(rows_);
    GridVulnerabilitiesTableView->setColumnHidden(TVulnerabilitiesDataSource::GridVulnerabilitiesColHelp, true);
    GridVulnerabilitiesTableView->setColumnHidden(TVulnerabilitiesDataSource::GridVulnerabilitiesColChecked, true);
    GridVulnerabilitiesTableView->sortByColumn(TVulnerabilitiesDataSource::GridVulnerabilitiesColName,
                                               Qt::AscendingOrder);
    // The width can be set while the column is hidden; it applies once SetSelection shows the
    // column.
    GridVulnerabilitiesTableView->setColumnWidth(TVulnerabilitiesDataSource::GridVulnerabilitiesColChecked, 28);
    GridVulnerabilitiesTableView->setColumnWidth(TVulnerabilitiesDataSource::GridVulnerabilitiesColID, 60);
    GridVulnerabilitiesTableView->setColumnWidth(TVulnerabilitiesDataSource::GridVulnerabilitiesColDate, 115);
    // The name takes the room the other columns leave.
    GridVulnerabilitiesTableView->horizontalHeader()->setSectionResizeMode(
        TVulnerabilitiesDataSource::GridVulnerabilitiesColName, QHeaderView::Stretch);
    connect(edFilter, &QLineEdit::textChanged, rows_, &QSortFilterProxyModel::setFilterFixedString);
    // Ticks arrive as data changes. The proxy's signals are passed on as well, because filtering
    // changes the number of rows shown without touching the ticks.
    connect(source_.get(), &QAbstractItemModel::dataChanged, this, &TfrVulnerabilities::selectionChanged);
    connect(source_.get(), &QAbstractItemModel::modelReset, this, &TfrVulnerabilities::selectionChanged);
    connect(rows_, &QAbstractItemModel::layoutChanged, this, &TfrVulnerabilities::selectionChanged);
    connect(rows_, &QAbstractItemModel::rowsRemoved, this, &TfrVulnerabilities::selectionChanged);
    connect(rows_, &QAbstractItemModel::rowsInserted, this, &TfrVulnerabilities::selectionChanged);
    // The view gets its selection model from setModel, so this connection must come after it. The
    // current row turns invalid when the filter leaves no rows, and the help then stays as it is.
    connect(GridVulnerabilitiesTableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    ShowHelp(RecordOfRow(current.row()));
            });
    DrawHelpIcon();
    translator->AttachToRepository();
    translator->Translate();
}

// Sorting and filtering make grid rows differ from catalogue positions: with the names sorted, row
// 0 may be entry 57. Convert a row here before using it on the source model.
int TfrVulnerabilities::RecordOfRow(int row) const
{
    return rows_->mapToSource(rows_->index(row, 0)).row();
}

std::unique_ptr<TRvaProfileVulnList> TfrVulnerabilities::GetSelection() const
{
    auto copy = std::make_unique<TRvaProfileVulnList>();
    copy->Assign(source_->Selection());
    return copy;
}

// The check column is visible exactly when a list is given, which undoes the hiding done in Init.
void TfrVulnerabilities::SetSelection(TRvaProfileVulnList* list)
{
    GridVulnerabilitiesTableView->setColumnHidden(TVulnerabilitiesDataSource::GridVulnerabilitiesColChecked, !list);
    source_->SetSelection(list);
}

void TfrVulnerabilities::ShowHelp(int record)
{
    const QVariant id = source_->index(record, TVulnerabilitiesDataSource::GridVulnerabilitiesColID).data();
    NavigateHelp(help_->GetVulnerabilityUrl(QStringToAnsi(id.toString())));
    DrawHelpIcon();
    // The splitter appears with the second page shown.
    cxHelpSplitter->handle(1)->setVisible(helpShown_);
    // The height is set only when the pane first appears, so later pages keep whatever size the
    // user has dragged it to.
    if (!helpShown_) {
        panHelpDetail->setVisible(true);
        ApplyHelpHeight();
    }
    helpShown_ = true;
}

void TfrVulnerabilities::labHelpTitleClick()
{
    helpCollapsed_ = !helpCollapsed_;
    DrawHelpIcon();
    ApplyHelpHeight();
}

// Half is taken from the grid's present height, rounded up. In a splitter 600 high with a grid of
// 301, the open pane asks for 151 and the grid for 449; folded, they ask for 18 and 582. The lower
// bound of 0 covers a splitter smaller than the pane.
void TfrVulnerabilities::ApplyHelpHeight()
{
    wbVulnHelp->setVisible(!helpCollapsed_);
    const int total = cxHelpSplitter->height();
    const int pane = helpCollapsed_ ? kCollapsedHeight : (GridVulnerabilitiesTableView->height() + 1) / 2;
    cxHelpSplitter->setSizes({std::max(0, total - pane), pane});
}

void TfrVulnerabilities::DrawHelpIcon()
{
    QStyle* style = QApplication::style();
    iHelpDetailFolder->setPixmap(
        style->standardIcon(helpCollapsed_ ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown).pixmap(14, 14));
    labHelpTitle->setText(Msg(helpCollapsed_ ? 2068 : 2067));
}

// A release on either the arrow or the title folds or unfolds the pane and is consumed; other
// events take the normal path.
bool TfrVulnerabilities::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == labHelpTitle || watched == iHelpDetailFolder)) {
        labHelpTitleClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
