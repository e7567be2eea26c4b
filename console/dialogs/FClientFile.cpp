/*
 * Provides the common part of a client file dialog: the separator and delimiter options, a preview
 * grid and an information zone. Changes to the options or the column order end in OptionsChanged,
 * and the file format in force is read back through Separator, Delimiter and Columns. SetColumns
 * has to run before SetCell, which looks up the column's header to decide whether to mask the
 * text. The grid itself holds the column order and visibility, so no second copy has to be kept in
 * step.
 */
#include "console/dialogs/FClientFile.h"

#include "commonlib/AnsiText.h"
#include "compo/Translator.h"
#include "compo/ZelInfoZone.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Role for a cell's true text, kept apart from the displayed text, which may be only asterisks.
constexpr int RealText = Qt::UserRole;

} // namespace

TforClientFile::TforClientFile(QWidget* owner, const std::string& information)
    : TforBasic(owner)
{
    auto* layout = new QVBoxLayout(ClientArea());
    optionsRow_ = new QWidget(ClientArea());
    auto* options = new QHBoxLayout(optionsRow_);
    options->setContentsMargins(0, 0, 0, 0);
    gbSeparator = new QGroupBox("Separator", optionsRow_);
    gbSeparator->setObjectName("gbSeparator");
    auto* separators = new QHBoxLayout(gbSeparator);
    rbComma = new QRadioButton("Comma", gbSeparator);
    rbComma->setObjectName("rbComma");
    rbSemicolon = new QRadioButton("Semicolon", gbSeparator);
    rbSemicolon->setObjectName("rbSemicolon");
    rbOtherChar = new QRadioButton("Other character", gbSeparator);
    rbOtherChar->setObjectName("rbOtherChar");
    edOtherChar = new QLineEdit(gbSeparator);
    edOtherChar->setObjectName("edOtherChar");
    edOtherChar->setMaxLength(1);
    edOtherChar->setFixedWidth(30);
    rbComma->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{rbComma, rbSemicolon, rbOtherChar, edOtherChar})
        separators->addWidget(w);
    options->addWidget(gbSeparator);
    auto* delimiterBox = new QGroupBox("Text delimiter", optionsRow_);
    delimiterBox->setObjectName("gbTextDelimiter");
    auto* delimiters = new QHBoxLayout(delimiterBox);
    cbTextDelimiter = new QComboBox(delimiterBox);
    cbTextDelimiter->setObjectName("cbTextDelimiter");
    cbTextDelimiter->addItems({"\"", "'"});
    delimiters->addWidget(cbTextDelimiter);
    options->addWidget(delimiterBox);
    options->addStretch(1);
    layout->addWidget(optionsRow_);

    grid = new QTableWidget(ClientArea());
    grid->setObjectName("grid");
    grid->horizontalHeader()->setSectionsMovable(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid, 1);
    izInfo = new TZelInfoZone(ClientArea());
    izInfo->setObjectName("izInfo");
    izInfo->SetCaption(information);
    izInfo->setMaximumHeight(48);
    layout->addWidget(izInfo);

    // Only a separator that a file can use is kept.
    connect(edOtherChar, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Calling clear does not emit textEdited, so the handler does not call itself.
        // OptionsChanged still runs after a refused character, because the separator has then
        // fallen back to a comma.
        const std::string typed = QStringToAnsi(text);
        if (!typed.empty() && !IsClientFileSeparatorAllowed(typed[0]))
            edOtherChar->clear();
        OptionsChanged();
    });
    // Changing the choice toggles two buttons, one off and one on; reacting only to the one
    // switched on gives a single update.
    for (QRadioButton* button : {rbComma, rbSemicolon, rbOtherChar})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OptionsChanged();
        });
    connect(cbTextDelimiter, &QComboBox::currentIndexChanged, this, [this] { OptionsChanged(); });
    // Moves made by SetColumns emit this signal too, so OptionsChanged can run before SetColumns
    // has returned.
    connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { OptionsChanged(); });

    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    // Keeps the quote characters in the combo box out of translation. The handler has to be in
    // place before Translate runs.
    Translator->OnTranslateObject = [this](TTranslator&, QObject* component) { return component != cbTextDelimiter; };
    Translator->AttachToRepository();
    Translator->Translate();
    resize(760, 420);
}

// Choosing the other character without typing one gives a comma, so there is a separator in every
// state.
char TforClientFile::Separator() const
{
    if (rbSemicolon->isChecked())
        return ';';
    if (rbOtherChar->isChecked() && !edOtherChar->text().isEmpty())
        return QStringToAnsi(edOtherChar->text())[0];
    return ',';
}

// Relies on the order in which the constructor adds the items: the apostrophe is at index 1.
char TforClientFile::Delimiter() const
{
    return cbTextDelimiter->currentIndex() == 1 ? '\'' : '"';
}

// Lists the columns as the user sees them, from left to right. If C is dragged to the front of A,
// B, C, the result is C, A, B. Hidden columns stay in the list with their flag off.
std::vector<TClientFileColumn> TforClientFile::Columns() const
{
    std::vector<TClientFileColumn> columns;
    const QHeaderView* header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        columns.push_back({QStringToAnsi(grid->horizontalHeaderItem(logical)->text()), !grid->isColumnHidden(logical)});
    }
    return columns;
}

void TforClientFile::SetColumns(const std::vector<TClientFileColumn>& columns)
{
    grid->clear();
    grid->setColumnCount(static_cast<int>(columns.size()));
    for (int c = 0; c < grid->columnCount(); ++c) {
        const TClientFileColumn& column = columns[static_cast<size_t>(c)];
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(AnsiToQString(column.Name)));
        grid->setColumnHidden(c, !column.Visible);
    }
    // Back to the default order as well.
    QHeaderView* header = grid->horizontalHeader();
    // Puts each logical column at its own index, from the left, so the positions before c are
    // already final. From C, A, B, the first move gives A, C, B and the second A, B, C.
    for (int c = 0; c < header->count(); ++c)
        header->moveSection(header->visualIndex(c), c);
}

// A password column shows one asterisk per byte of the text, so "abcd" appears as four. The grid
// takes ownership of the item and deletes the one it replaces.
void TforClientFile::SetCell(int row, int column, const std::string& text)
{
    auto* item = new QTableWidgetItem();
    item->setData(RealText, AnsiToQString(text));
    const bool masked = IsPasswordColumn(QStringToAnsi(grid->horizontalHeaderItem(column)->text()));
    item->setText(masked ? QString(static_cast<qsizetype>(text.size()), QChar('*')) : AnsiToQString(text));
    grid->setItem(row, column, item);
}

// Returns the true text even for a masked cell, and an empty string for a cell that was never set.
std::string TforClientFile::Cell(int row, int column) const
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? QStringToAnsi(item->data(RealText).toString()) : std::string();
}
