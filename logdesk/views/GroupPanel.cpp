/*
 * Shows the grouped columns as a row of small widgets and turns user actions into signals. A drop
 * of a column's drag data emits ColumnDropped with the field and the level from LevelAt, and a
 * click on a remove button emits LevelRemoved. Neither changes the panel: its levels change only
 * when SetLevels is called with the new list.
 */
#include "logdesk/views/GroupPanel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>

const QString TGroupPanel::ColumnMimeType = QStringLiteral("application/x-tavrik-log-column");

QMimeData* TGroupPanel::ColumnMimeData(const QString& field)
{
    auto* data = new QMimeData;
    data->setData(ColumnMimeType, field.toUtf8());
    return data;
}

TGroupPanel::TGroupPanel(QWidget* parent)
    : QWidget(parent)
    , layout_(new QHBoxLayout(this))
    , hint_(new QLabel(this))
{
    setObjectName("panGroup");
    setAcceptDrops(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hint_->setObjectName("labGroupHint");
    hint_->setForegroundRole(QPalette::BrightText);
    layout_->setContentsMargins(6, 4, 6, 4);
    layout_->setSpacing(6);
    layout_->addWidget(hint_);
    layout_->addStretch();
    // As high with grouped columns as without.
    QToolButton sample;
    // The sample button is never shown; it only gives the style's button height, to which the
    // layout's margins of 4 above and below are added.
    setMinimumHeight(sample.sizeHint().height() + 8);
}

void TGroupPanel::SetHint(const QString& text)
{
    hint_->setText(text);
}

void TGroupPanel::SetLevels(const std::vector<std::pair<QString, QString>>& levels)
{
    // A level's remove button may be the one whose click changed the levels:
    // the old levels go once the click is over.
    for (QWidget* level : levels_) {
        layout_->removeWidget(level);
        level->hide();
        // Until the deferred deletion the old widget is still a child; without its name, a search
        // by name finds the new level of the same field.
        level->setObjectName({});
        level->deleteLater();
    }
    levels_.clear();
    for (const auto& [field, caption] : levels) {
        auto* level = new QWidget(this);
        level->setObjectName("grp_" + field);
        level->setAutoFillBackground(true);
        level->setBackgroundRole(QPalette::Button);
        auto* row = new QHBoxLayout(level);
        row->setContentsMargins(6, 0, 0, 0);
        row->setSpacing(2);
        auto* name = new QLabel(caption, level);
        name->setObjectName("labGroupColumn");
        auto* remove = new QToolButton(level);
        remove->setObjectName("butUngroup");
        remove->setAutoRaise(true);
        remove->setText(QString(QChar(0x2715)));
        connect(remove, &QToolButton::clicked, this, [this, field = field] { emit LevelRemoved(field); });
        row->addWidget(name);
        row->addWidget(remove);
        // The hint keeps place 0 of the layout, so level 0 goes to place 1, level 1 to place 2,
        // all before the stretch.
        layout_->insertWidget(int(levels_.size()) + 1, level);
        levels_.push_back(level);
    }
    hint_->setVisible(levels_.empty());
}

int TGroupPanel::LevelAt(const QPoint& point) const
{
    int level = 0;
    // With middles at 50 and 150, a drop at 100 gives level 1 and one at 200 gives 2, which is
    // after the last level.
    while (size_t(level) < levels_.size() && levels_[size_t(level)]->geometry().center().x() < point.x())
        ++level;
    return level;
}

void TGroupPanel::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(ColumnMimeType))
        event->acceptProposedAction();
}

void TGroupPanel::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(ColumnMimeType))
        event->acceptProposedAction();
}

void TGroupPanel::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(ColumnMimeType))
        return;
    event->acceptProposedAction();
    emit ColumnDropped(QString::fromUtf8(event->mimeData()->data(ColumnMimeType)), LevelAt(event->position().toPoint()));
}
