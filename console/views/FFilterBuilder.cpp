#include "console/views/FFilterBuilder.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/ZelMessageDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr const char* kFileFilter = "Filters (*.flt)";

} // namespace

TforFilterBuilder::TforFilterBuilder(TFilterColumns columns, std::vector<QString> captions, QWidget* owner)
    : TforBasic(owner)
    , columns_(std::move(columns))
    , captions_(std::move(captions))
{
    setObjectName("forFilterBuilder");
    setWindowTitle("Filter builder");
    AskOpenName = [this] { return QFileDialog::getOpenFileName(this, "Open a filter", {}, kFileFilter); };
    AskSaveName = [this] {
        QString name = QFileDialog::getSaveFileName(this, "Save the filter", {}, kFileFilter);
        if (!name.isEmpty() && !name.endsWith(".flt", Qt::CaseInsensitive))
            name += ".flt";
        return name;
    };
    ShowError = [](const std::string& message) { ZelShowMessage(message, kMessageError); };

    auto* layout = new QVBoxLayout(ClientArea());
    auto* match = new QHBoxLayout;
    cbMatch = new QComboBox(ClientArea());
    cbMatch->setObjectName("cbMatch");
    cbMatch->addItems({"all", "any"});
    match->addWidget(new QLabel("Show the clients that meet", ClientArea()));
    match->addWidget(cbMatch);
    match->addWidget(new QLabel("of these conditions:", ClientArea()));
    match->addStretch();
    layout->addLayout(match);

    auto* area = new QScrollArea(ClientArea());
    area->setWidgetResizable(true);
    auto* rows = new QWidget(area);
    grid_ = new QGridLayout(rows);
    grid_->setColumnStretch(2, 1);
    grid_->setAlignment(Qt::AlignTop);
    area->setWidget(rows);
    layout->addWidget(area, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& field, const char* name, const char* caption) {
        field = new QPushButton(caption, ClientArea());
        field->setObjectName(name);
        buttons->addWidget(field);
    };
    button(bAddCondition, "bAddCondition", "&Add condition");
    button(bClear, "bClear", "C&lear");
    buttons->addStretch();
    button(bOpen, "bOpen", "&Open...");
    button(bSaveAs, "bSaveAs", "&Save as...");
    layout->addLayout(buttons);
    connect(bAddCondition, &QPushButton::clicked, this, [this] { AddCondition({columns_.front().first, foEquals, {}}); });
    connect(bClear, &QPushButton::clicked, this, [this] { SetFilter({}); });
    connect(bOpen, &QPushButton::clicked, this, [this] {
        const QString name = AskOpenName();
        if (!name.isEmpty())
            OpenFile(QStringToPath(name));
    });
    connect(bSaveAs, &QPushButton::clicked, this, [this] {
        const QString name = AskSaveName();
        if (!name.isEmpty())
            SaveFile(QStringToPath(name));
    });
    resize(620, 340);
}

void TforFilterBuilder::AddCondition(const TFilterCondition& condition)
{
    TRow row;
    QWidget* parent = grid_->parentWidget();
    row.column = new QComboBox(parent);
    for (size_t i = 0; i < columns_.size(); ++i) {
        row.column->addItem(captions_.at(i), columns_[i].first);
        if (columns_[i].first == condition.Column)
            row.column->setCurrentIndex(int(i));
    }
    row.op = new QComboBox(parent);
    for (int op = 0; op < kFilterOperatorCount; ++op)
        row.op->addItem(QString::fromUtf8(FilterOperatorText(TFilterOperator(op)).data(),
                                          qsizetype(FilterOperatorText(TFilterOperator(op)).size())));
    row.op->setCurrentIndex(condition.Operator);
    row.value = new QLineEdit(AnsiToQString(condition.Value), parent);
    row.value->setEnabled(FilterOperatorTakesValue(condition.Operator));
    QLineEdit* value = row.value;
    connect(row.op, &QComboBox::currentIndexChanged, value,
            [value](int op) { value->setEnabled(FilterOperatorTakesValue(TFilterOperator(op))); });
    row.remove = new QPushButton("Remove", parent);
    QPushButton* remove = row.remove;
    connect(remove, &QPushButton::clicked, this, [this, remove] { RemoveRow(remove); });
    rows_.push_back(row);
    Relayout();
}

void TforFilterBuilder::RemoveRow(QPushButton* remove)
{
    const auto row = std::find_if(rows_.begin(), rows_.end(), [remove](const TRow& r) { return r.remove == remove; });
    if (row == rows_.end())
        return;
    for (QWidget* widget : {static_cast<QWidget*>(row->column), static_cast<QWidget*>(row->op),
                            static_cast<QWidget*>(row->value), static_cast<QWidget*>(row->remove)}) {
        grid_->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
    rows_.erase(row);
    Relayout();
}

void TforFilterBuilder::Relayout()
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        const int line = int(i);
        grid_->addWidget(rows_[i].column, line, 0);
        grid_->addWidget(rows_[i].op, line, 1);
        grid_->addWidget(rows_[i].value, line, 2);
        grid_->addWidget(rows_[i].remove, line, 3);
    }
}

void TforFilterBuilder::SetFilter(const TGridFilter& filter)
{
    while (!rows_.empty())
        RemoveRow(rows_.back().remove);
    cbMatch->setCurrentIndex(filter.AnyOf ? 1 : 0);
    for (const TFilterCondition& condition : filter.Conditions)
        AddCondition(condition);
}

TGridFilter TforFilterBuilder::Filter() const
{
    TGridFilter filter;
    filter.AnyOf = cbMatch->currentIndex() == 1;
    for (const TRow& row : rows_)
        filter.Conditions.push_back({row.column->currentData().toInt(), TFilterOperator(row.op->currentIndex()),
                                     FilterOperatorTakesValue(TFilterOperator(row.op->currentIndex()))
                                         ? QStringToAnsi(row.value->text())
                                         : std::string()});
    return filter;
}

bool TforFilterBuilder::OpenFile(const TPath& fileName)
{
    TGridFilter filter;
    std::string error;
    if (!LoadFilterFile(fileName, columns_, filter, error)) {
        ShowError(error);
        return false;
    }
    SetFilter(filter);
    return true;
}

bool TforFilterBuilder::SaveFile(const TPath& fileName)
{
    std::string error;
    if (!SaveFilterFile(fileName, columns_, Filter(), error)) {
        ShowError(error);
        return false;
    }
    return true;
}
