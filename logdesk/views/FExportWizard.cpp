/*
 * Guides the user through exporting a grid as text, XML, HTML or XLS: format, separator, columns,
 * then the file. Choosing a format fills selection_ from its saved file or from the grid. The tree
 * only displays selection_: a click changes selection_ first, and the boxes are then set from it.
 * ExecuteExportWizard runs the dialog, and once it is accepted DoExport asks for a file name and
 * ExportTo writes the file. ExportTo applies selection_ to a copy of the grid, stores the settings
 * and leaves a message in outcome_.
 */
#include "logdesk/views/FExportWizard.h"

#include "logdesk/views/UBrowser.h"

#include "logdesk/data/InsertLineInTextFile.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/views/GridExport.h"
#include "logdesk/views/dmFwTraduction.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Caption labels the radio button and also names the format's saved selection; Folder is the
// configuration entry that remembers where this format was last saved.
struct TFormatDef {
    const char* Caption;
    const char* Extension;
    TLogdeskText Folder;
    const char* Filter;
};

// Indexed by TFormat, and the radio buttons are created from it in the same order, so the entries
// must stay in step with the enumeration.
const TFormatDef kFormats[] = {
    {"TXT", "txt", TLogdeskText::LastTXTSaveDirectory, "Text file (*.txt)|*.txt"},
    {"XML", "xml", TLogdeskText::LasXMLSaveDirectory, "Extensible markup language file (*.xml)|*.xml"},
    {"HTML", "html", TLogdeskText::LastHTMLSaveDirectory, "Hypertext markup language page (*.html)|*.html"},
    {"XLS", "xls", TLogdeskText::LastXLSSaveDirectory, "Microsoft Excel file (*.xls)|*.xls"},
};
// Takes the place of the TXT filter when the separator is a comma.
const char* const kCsvFilter = "Comma separated value file (*.csv)|*.csv";

const std::string& Message(std::string_view english)
{
    return TdmLogdeskTraduction::Message(english);
}

QString Q(const std::string& text)
{
    return AnsiToQString(text);
}

// The read-only text at the top of a page.
QLabel* Memo(const QString& text, QWidget* parent)
{
    auto* memo = new QLabel(text, parent);
    memo->setWordWrap(true);
    memo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return memo;
}

// The pictures of the tree: a band, a column, and the ticked, clear and
// partly ticked boxes.
std::vector<QIcon> MakeImages(QWidget* widget)
{
    // The positions matter: 0 is the folder icon, 1 the file icon, 2 the ticked box, 3 the clear
    // one and 4 the partly ticked one. The Check all button uses 2 and 3 by number, and the
    // Picture of a node is an index into this list.
    std::vector<QIcon> images{widget->style()->standardIcon(QStyle::SP_DirIcon),
                              widget->style()->standardIcon(QStyle::SP_FileIcon)};
    for (QStyle::StateFlag state : {QStyle::State_On, QStyle::State_Off, QStyle::State_NoChange}) {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QStyleOptionButton option;
        option.initFrom(widget);
        option.rect = QRect(1, 1, 14, 14);
        // initFrom has also copied the widget's own state, so the wanted state is assigned after
        // it.
        option.state = state | QStyle::State_Enabled;
        widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
        images.emplace_back(picture);
    }
    return images;
}

// A value that is neither ticked nor partly ticked shows as a clear box.
Qt::CheckState CheckStateOf(uint8_t state)
{
    return state == TExportSelection::stTicked  ? Qt::Checked
           : state == TExportSelection::stPartly ? Qt::PartiallyChecked
                                                 : Qt::Unchecked;
}

} // namespace

TforExportWizard::TforExportWizard(const TGridTable& grid, QWidget* owner)
    : TforCustomWizard(owner), grid_(grid), configuration_(std::make_unique<TLogdeskConfiguration>())
{
    setObjectName("forExportWizard");
    setWindowTitle("Export wizard");
    resize(560, 460);
    // The order of these steps matters: the pictures must exist before a selection is shown, and
    // the pages create the controls that the stored settings then fill.
    images_ = MakeImages(this);
    CreateFormatPage();
    CreateTextPage();
    CreateColumnsPage();
    edOther->setText(Q(configuration_->Read(TLogdeskText::ExportLastTXTOtherSeparatorOption)));
    const int separator = configuration_->Read(TLogdeskNumber::ExportLastTXTSeparatorOption);
    // A stored number outside the options, such as -1, falls back to the comma instead of indexing
    // past the buttons.
    rbSeparators[size_t(separator >= 0 && separator <= spOther ? separator : spComma)]->setChecked(true);
    SeparatorChanged();
    cbAutoSave->setChecked(configuration_->Read(TLogdeskFlag::ExportAutoSaveConfig));
    auto* translator = new TTranslator(this);
    translator->setObjectName("transExportWizard");
    translator->Translate();
    bCheckAll->setText(Q(Message("Check all")));
    // Comes last because the toggled signal runs ChooseFormat, which fills selection_ and the tree
    // and sets the caption of bCheckAll. This gives the wizard its first column selection.
    rbFormats.front()->setChecked(true);
}

TforExportWizard::~TforExportWizard() = default;

void TforExportWizard::CreateFormatPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    memFormat = Memo("Welcome to the Export wizard. It will guide you through the \n"
                     "process of creating your own data export.\n\nChoose an export format",
                     page);
    memFormat->setObjectName("memFormat");
    layout->addWidget(memFormat);
    gbFormat = new QGroupBox(" Export Format ", page);
    gbFormat->setObjectName("gbFormat");
    auto* formats = new QVBoxLayout(gbFormat);
    for (int index = 0; index < int(std::size(kFormats)); ++index) {
        auto* button = new QRadioButton(kFormats[index].Caption, gbFormat);
        button->setObjectName(QString("rbFormat%1").arg(kFormats[index].Caption));
        button->setProperty("tag", index);
        formats->addWidget(button);
        // A change of format toggles two buttons, the one left and the one entered. Only the
        // second may act, so that one selection is loaded.
        connect(button, &QRadioButton::toggled, this, [this, index](bool checked) {
            if (checked)
                ChooseFormat(TFormat(index));
        });
        rbFormats.push_back(button);
    }
    layout->addWidget(gbFormat);
    layout->addStretch();
    AddPage(page, "Export Format");
}

void TforExportWizard::CreateTextPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    memText = Memo("Select a field separator.", page);
    memText->setObjectName("memText");
    layout->addWidget(memText);
    rgSeparator = new QGroupBox(" Separator options ", page);
    rgSeparator->setObjectName("rgSeparator");
    auto* separators = new QVBoxLayout(rgSeparator);
    // The captions must follow the order of TSeparator: SeparatorOption turns a button's position
    // into the option, and that number is also what the configuration stores.
    for (const char* caption : {"Comma (CSV file)", "Semicolon", "Tab", "Space", "Other"}) {
        auto* button = new QRadioButton(caption, rgSeparator);
        separators->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                SeparatorChanged();
        });
        rbSeparators.push_back(button);
    }
    edOther = new QLineEdit(rgSeparator);
    edOther->setObjectName("edOther");
    edOther->setMaximumWidth(80);
    separators->addWidget(edOther);
    layout->addWidget(rgSeparator);
    layout->addStretch();
    AddPage(page, "Text Configuration");
}

void TforExportWizard::CreateColumnsPage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout();
    auto* label = new QLabel("Select headers and columns to export", page);
    label->setObjectName("labColumns");
    left->addWidget(label);
    tvExport = new QTreeWidget(page);
    tvExport->setObjectName("tvExport");
    tvExport->setHeaderHidden(true);
    left->addWidget(tvExport, 1);
    layout->addLayout(left, 1);
    auto* configuration = new QGroupBox("Configuration", page);
    configuration->setObjectName("gbConfiguration");
    auto* buttons = new QVBoxLayout(configuration);
    bCheckAll = new QPushButton("Check all", configuration);
    bCheckAll->setObjectName("bCheckAll");
    bDefault = new QPushButton("Default", configuration);
    bDefault->setObjectName("bDefault");
    bSave = new QPushButton("Save", configuration);
    bSave->setObjectName("bSave");
    bLoad = new QPushButton("Load", configuration);
    bLoad->setObjectName("bLoad");
    cbAutoSave = new QCheckBox("Auto save", configuration);
    cbAutoSave->setObjectName("cbAutoSave");
    for (QWidget* widget : std::initializer_list<QWidget*>{bCheckAll, bDefault, bSave, bLoad, cbAutoSave})
        buttons->addWidget(widget);
    buttons->addStretch();
    layout->addWidget(configuration);
    AddPage(page, "Export Columns");
    connect(tvExport, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { TreeItemChanged(item); });
    connect(bCheckAll, &QPushButton::clicked, this, [this] { CheckAllClick(); });
    // Default replaces the current ticks with the grid's own layout; the saved selection file is
    // not touched.
    connect(bDefault, &QPushButton::clicked, this, [this] { BuildFromGrid(); });
    connect(bSave, &QPushButton::clicked, this, [this] { SaveSelection(); });
    connect(bLoad, &QPushButton::clicked, this, [this] { LoadSelection(); });
}

TforExportWizard::TFormat TforExportWizard::Format() const
{
    // The buttons themselves hold the format. If none is checked, the answer is text.
    for (size_t index = 0; index < rbFormats.size(); ++index)
        if (rbFormats[index]->isChecked())
            return TFormat(index);
    return efTXT;
}

void TforExportWizard::SetFormat(TFormat format)
{
    // A value beyond the buttons makes at throw. Checking a button that was clear runs
    // ChooseFormat, so the current ticks are replaced.
    rbFormats.at(size_t(format))->setChecked(true);
}

TforExportWizard::TSeparator TforExportWizard::SeparatorOption() const
{
    for (size_t index = 0; index < rbSeparators.size(); ++index)
        if (rbSeparators[index]->isChecked())
            return TSeparator(index);
    return spComma;
}

std::string TforExportWizard::Separator() const
{
    switch (SeparatorOption()) {
    case spComma: return ",";
    case spSemicolon: return ";";
    case spTab: return "\t";
    case spSpace: return " ";
    case spOther: break;
    }
    // The typed text is returned whole, so under Other the separator can be several characters
    // long or empty.
    return QStringToAnsi(edOther->text());
}

void TforExportWizard::SeparatorChanged()
{
    const bool other = SeparatorOption() == spOther;
    edOther->setEnabled(other);
    // The field's own palette is changed each time: its colours come from the application's.
    const QPalette standard = QApplication::palette(edOther);
    QPalette palette = edOther->palette();
    // Unless Other is chosen, the field takes the window's background colour, so that it looks as
    // unavailable as it is.
    palette.setColor(QPalette::Base, other ? standard.color(QPalette::Active, QPalette::Base)
                                           : standard.color(QPalette::Inactive, QPalette::Window));
    edOther->setPalette(palette);
}

void TforExportWizard::ChooseFormat(TFormat)
{
    // The stored flag decides here, not the box on the page, which is stored at an export. With
    // the flag set, the format's saved selection is used; if the flag is clear, or that file is
    // missing or unreadable, the grid's layout is taken.
    if (!configuration_->Read(TLogdeskFlag::ExportAutoSaveConfig) || !LoadSelection())
        BuildFromGrid();
}

void TforExportWizard::BuildFromGrid()
{
    selection_.BuildFromGrid(grid_.Bands);
    ShowSelection();
    UpdateCheckButton();
}

bool TforExportWizard::LoadSelection()
{
    // The file name is made from the format's caption, so a selection is saved and loaded per
    // format.
    const TPath file = TExportSelection::FileName(kFormats[Format()].Caption);
    switch (selection_.Load(file)) {
    case TExportSelection::TLoadResult::Missing:
        // No message, since a format never saved before has no file. False lets ChooseFormat fall
        // back to the grid; the Load button ignores the result and the tree stays as it was.
        return false;
    case TExportSelection::TLoadResult::Unreadable:
        ZelShowMessage("The saved selection " + PathToAnsi(file) + " cannot be read.", kMessageWarning);
        return false;
    case TExportSelection::TLoadResult::Damaged:
        ZelShowMessage("The saved selection " + PathToAnsi(file)
                           + " is damaged: only its entries before the damage were loaded.",
                       kMessageWarning);
        // Counts as success: the entries that were read are shown, and ChooseFormat does not
        // replace them with the grid's layout.
        break;
    case TExportSelection::TLoadResult::Loaded:
        break;
    }
    ShowSelection();
    UpdateCheckButton();
    return true;
}

void TforExportWizard::SaveSelection()
{
    std::string error;
    const TPath file = TExportSelection::FileName(kFormats[Format()].Caption);
    if (!selection_.Save(file, error))
        ZelShowMessage("The selection cannot be saved in " + PathToAnsi(file) + ": " + error, kMessageError);
}

void TforExportWizard::ShowSelection()
{
    // Setting check states emits itemChanged; without the flag each new item would be taken for a
    // click and change selection_.
    showing_ = true;
    tvExport->clear();
    auto item = [this](QTreeWidgetItem* parent, const TExportSelection::TNode& node) {
        auto* added = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvExport);
        added->setText(0, Q(node.Caption));
        added->setIcon(0, images_[node.Picture]);
        // Automatic tristate is left out, so Qt does not compute a band's box from its columns;
        // that state comes from selection_ alone.
        added->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        added->setCheckState(0, CheckStateOf(node.State));
        return added;
    };
    // One item is added per node and in the same order, because TreeItemChanged uses positions in
    // the tree as positions in selection_.
    for (const TExportSelection::TBandNode& band : selection_.Bands()) {
        QTreeWidgetItem* parent = item(nullptr, band.Node);
        for (const TExportSelection::TNode& column : band.Columns)
            item(parent, column);
    }
    tvExport->expandAll();
    showing_ = false;
}

void TforExportWizard::TreeItemChanged(QTreeWidgetItem* item)
{
    if (showing_)
        return;
    // The box's new state is not read. The click is passed on as a position and selection_ decides
    // what it means: the third column of the second band gives ClickColumn(1, 2).
    if (QTreeWidgetItem* band = item->parent())
        selection_.ClickColumn(size_t(tvExport->indexOfTopLevelItem(band)), size_t(band->indexOfChild(item)));
    else
        selection_.ClickBand(size_t(tvExport->indexOfTopLevelItem(item)));
    // The states of the band and its columns again, without rebuilding the tree.
    showing_ = true;
    // Whichever item was clicked, the whole band is refreshed, since a column's click can change
    // the band's state and a band's click those of its columns.
    QTreeWidgetItem* band = item->parent() ? item->parent() : item;
    const TExportSelection::TBandNode& node = selection_.Bands()[size_t(tvExport->indexOfTopLevelItem(band))];
    band->setCheckState(0, CheckStateOf(node.Node.State));
    for (int column = 0; column < band->childCount(); ++column)
        band->child(column)->setCheckState(0, CheckStateOf(node.Columns[size_t(column)].State));
    showing_ = false;
    // With nothing ticked there is no column to export, so the wizard cannot go on.
    bNext->setEnabled(selection_.AnyTicked());
}

void TforExportWizard::CheckAllClick()
{
    // Only a complete selection is cleared. A partial one is completed by the first click and
    // cleared by the next.
    const bool untick = selection_.AllTicked();
    selection_.SetAll(!untick);
    ShowSelection();
    bCheckAll->setText(Q(Message(untick ? "Check all" : "Uncheck all")));
    // Caption and picture announce the next click: after clearing, the button reads "Check all"
    // with the ticked box, picture 2.
    bCheckAll->setIcon(images_[untick ? 2 : 3]);
}

void TforExportWizard::UpdateCheckButton()
{
    // Applies the button rule of CheckAllClick to a selection that was loaded or built from the
    // grid.
    const bool all = selection_.AllTicked();
    bCheckAll->setText(Q(Message(all ? "Uncheck all" : "Check all")));
    bCheckAll->setIcon(images_[all ? 3 : 2]);
}

bool TforExportWizard::PageChanging(int from, int to)
{
    // Only the text export has a separator.
    if (from == pgFormat && to == pgText && Format() != efTXT) {
        // For XML, HTML and XLS the columns page is shown directly from here, and false then
        // refuses the step to the separator page that was asked for.
        ShowPage(pgColumns);
        return false;
    }
    return true;
}

void TforExportWizard::PageChanged(int index)
{
    // Only the columns page can block Next; any other page enables it again, which lifts a block
    // set there.
    bNext->setEnabled(index != pgColumns || selection_.AnyTicked());
}

void TforExportWizard::NextClicked(bool finish)
{
    // Accepting only ends the dialog's exec; the file is asked for and written afterwards, from
    // ExecuteExportWizard.
    if (finish)
        accept();
}

void TforExportWizard::DoExport(const std::string& logName, const TExportHeader& header)
{
    const TFormat format = Format();
    // The separator's text decides, not the option, so a comma typed under Other also gives the
    // csv filter and suffix.
    const bool csv = format == efTXT && Separator() == ",";
    const std::string filter = Message(csv ? kCsvFilter : kFormats[format].Filter);
    // Starts in the folder remembered for this format. Only the part of the filter before the bar
    // is used: "Text file (*.txt)|*.txt" gives "Text file (*.txt)". Without a bar, find returns
    // npos and the whole text is kept.
    QFileDialog dialog(this, QString(), PathToQString(configuration_->ReadPath(kFormats[format].Folder)),
                       Q(filter.substr(0, filter.find('|'))));
    dialog.setObjectName("dlgSaveExport");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt adds this suffix to a typed name that has none.
    dialog.setDefaultSuffix(csv ? "csv" : kFormats[format].Extension);
    dialog.selectFile(Q(logName));
    // Cancelling here writes no file, stores no settings and leaves outcome_ unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ExportTo(QStringToPath(dialog.selectedFiles().front()), logName, header);
}

bool TforExportWizard::ExportTo(const TPath& fileName, const std::string& logName, const TExportHeader& header)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The export blocks the interface thread, so pending events are handled first and the screen
    // can catch up.
    QCoreApplication::processEvents();
    // The grid keeps its layout: the export reads a copy shown as the tree says.
    TGridTable table = grid_;
    table.Bands = selection_.Apply(grid_.Bands);
    const TFormat format = Format();
    std::string error;
    bool written = false;
    int marked = 0;
    switch (format) {
    case efTXT:
        // The header texts are inserted once the table is written. If writing fails, && skips the
        // insertion and error keeps the first cause; a failed insertion also makes the whole
        // export count as failed.
        written = ExportGridToText(table, fileName, Separator(), error, &marked)
                  && InsertLineInTextFile(2, fileName, header.First + "\r\n" + header.Filter + "\r\n" + header.Groups,
                                          error);
        break;
    case efXML:
        written = ExportGridToXml(table, fileName, error);
        break;
    case efHTML:
        // The header texts go through HtmlText because they become part of the markup. They are
        // placed right after the page's head, so kHtmlHeadLines must match the number of lines the
        // writer puts there.
        written = ExportGridToHtml(table, fileName, logName, error)
                  && InsertLineInTextFile(kHtmlHeadLines + 1, fileName,
                                          HtmlText(header.First) + "\r</br>" + HtmlText(header.Filter) + "\r</br>"
                                              + HtmlText(header.Groups) + "\r</br>",
                                          error);
        break;
    case efXLS:
        written = ExportGridToXls(table, fileName, logName, error);
        break;
    }
    // Only a successful export changes the remembered folder, so one that refused the file is not
    // offered next time. The other settings are stored in both cases.
    if (written)
        configuration_->WritePath(kFormats[format].Folder, QStringToPath(QFileInfo(PathToQString(fileName)).absolutePath()));
    SaveSettings();
    // Must come before the message box below, which would otherwise open under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!written) {
        // The path and the cause go to the caller through outcome_; the box shows only the general
        // advice.
        outcome_ = "The export to " + PathToAnsi(fileName) + " failed: " + error;
        ZelShowMessage(Message("File export error: You should verify that you can write the file in that folder."),
                       kMessageError);
        return false;
    }
    outcome_ = "Exported to " + PathToAnsi(fileName);
    // Only the text writer is given marked, so it stays 0 for the other formats and the remark is
    // left out.
    if (marked > 0)
        outcome_ += " (" + std::to_string(marked) + " characters outside the code page written as <U+hhhh>)";
    if (format == efHTML)
        OpenInBrowser(QUrl::fromLocalFile(PathToQString(fileName)));
    return true;
}

void TforExportWizard::SaveSettings()
{
    configuration_->Write(TLogdeskText::ExportLastTXTOtherSeparatorOption, QStringToAnsi(edOther->text()));
    // Separator and format are stored as enumeration numbers, so renumbering either enumeration
    // would change the meaning of settings already saved.
    configuration_->Write(TLogdeskNumber::ExportLastTXTSeparatorOption, SeparatorOption());
    configuration_->Write(TLogdeskNumber::LastExportFormat, Format());
    configuration_->Write(TLogdeskFlag::ExportAutoSaveConfig, cbAutoSave->isChecked());
    // Saves the ticks for the current format only; together with the flag stored above, this is
    // what ChooseFormat loads when that format is chosen again.
    if (cbAutoSave->isChecked())
        SaveSelection();
}

std::string ExecuteExportWizard(const TGridTable& grid, const std::string& logName, const TExportHeader& header,
                                QWidget* owner)
{
    TforExportWizard wizard(grid, owner);
    // The wizard object outlives its exec, so DoExport can still read the format, separator and
    // ticks from it. A cancelled wizard skips the export and returns its outcome unchanged.
    if (wizard.exec() == QDialog::Accepted)
        wizard.DoExport(logName, header);
    return wizard.Outcome();
}
