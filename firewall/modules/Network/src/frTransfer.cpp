/*
 * Moves items between two list widgets one at a time and hands back what stands on the right.
 * Buttons, double clicks and drops all end in a click on one of the two buttons, which ignores
 * clicks while disabled, so the selection in the source list decides whether a move can start. A
 * move rebuilds the item in the other list from its caption and object, then deletes the old one.
 * Pictures are set when an item is made, so SetImages has to come before AddItems.
 */
#include "firewall/modules/Network/src/frTransfer.h"

#include "compo/ImageList.h"

#include "commonlib/AnsiText.h"


#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Item data role of the object pointer. The lists neither own nor delete the object, so it must
// outlive the item that carries it.
constexpr int kObjectRole = Qt::UserRole + 1;

} // namespace

TfrmTransfer::TfrmTransfer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frmTransfer");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lblLeft = new QLabel(this);
    lblLeft->setObjectName("lblLeft");
    lblRight = new QLabel(this);
    lblRight->setObjectName("lblRight");
    lvLeft = new QListWidget(this);
    lvLeft->setObjectName("lvLeft");
    lvRight = new QListWidget(this);
    lvRight->setObjectName("lvRight");
    for (QListWidget* list : {lvLeft, lvRight}) {
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->setDefaultDropAction(Qt::MoveAction);
        // Drag events of a scrolling widget arrive at its viewport, so the filter has to sit there
        // rather than on the list.
        list->viewport()->installEventFilter(this);
    }
    bToTheRight = new QPushButton(">", this);
    bToTheRight->setObjectName("bToTheRight");
    bToTheLeft = new QPushButton("<", this);
    bToTheLeft->setObjectName("bToTheLeft");
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {bToTheRight, bToTheLeft}) {
        button->setFixedWidth(36);
        button->setEnabled(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addWidget(lblLeft, 0, 0);
    layout->addWidget(lblRight, 0, 2);
    layout->addWidget(lvLeft, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(lvRight, 1, 2);
    connect(bToTheRight, &QPushButton::clicked, this, [this] { Move(lvLeft, lvRight); });
    connect(bToTheLeft, &QPushButton::clicked, this, [this] { Move(lvRight, lvLeft); });
    connect(lvLeft, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(lvRight, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(lvLeft, &QListWidget::itemDoubleClicked, this, [this] {
        if (bToTheRight->isEnabled())
            bToTheRight->click();
    });
    connect(lvRight, &QListWidget::itemDoubleClicked, this, [this] {
        if (bToTheLeft->isEnabled())
            bToTheLeft->click();
    });
}

void TfrmTransfer::SetTitles(const std::string& left, const std::string& right)
{
    lblLeft->setText(AnsiToQString(left));
    lblRight->setText(AnsiToQString(right));
}

// Only the pointer is kept, and it is read again at each move, so the image list must outlive this
// widget. Items already made keep the picture they have.
void TfrmTransfer::SetImages(const TImageList* images, std::function<int(void*)> pictureOf)
{
    images_ = images;
    pictureOf_ = std::move(pictureOf);
}

QListWidgetItem* TfrmTransfer::NewItem(const std::string& caption, void* object, QListWidget* list) const
{
    // Giving the list as parent appends the item at its end and makes the list its owner.
    auto* item = new QListWidgetItem(AnsiToQString(caption), list);
    item->setData(kObjectRole, QVariant::fromValue(object));
    if (images_)
        item->setIcon(images_->Picture(pictureOf_ ? pictureOf_(object) : 0));
    return item;
}

void TfrmTransfer::AddItems(const TItems& items)
{
    for (const auto& [caption, object] : items)
        NewItem(caption, object, lvLeft);
}

void TfrmTransfer::BalanceWidths()
{
    // The cast relies on the constructor having installed a grid. The button column keeps stretch
    // 0, so the two lists share the spare width equally.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
}

TfrmTransfer::TItems TfrmTransfer::GetChosen() const
{
    TItems chosen;
    for (int i = 0; i < lvRight->count(); ++i)
        chosen.emplace_back(QStringToAnsi(lvRight->item(i)->text()),
                            lvRight->item(i)->data(kObjectRole).value<void*>());
    return chosen;
}

void TfrmTransfer::UpdateButtons()
{
    bToTheRight->setEnabled(!lvLeft->selectedItems().isEmpty());
    bToTheLeft->setEnabled(!lvRight->selectedItems().isEmpty());
}

void TfrmTransfer::Move(QListWidget* from, QListWidget* to)
{
    // A list can have a current item that is not selected; nothing moves then.
    QListWidgetItem* item = from->currentItem();
    if (!item || !item->isSelected())
        return;
    // Row, object and caption are read first, because the item is deleted below.
    const int row = from->row(item);
    void* object = item->data(kObjectRole).value<void*>();
    std::string caption = QStringToAnsi(item->text());
    if (to == lvLeft && LeftCaption)
        caption = LeftCaption(object, caption);
    NewItem(caption, object, to);
    // takeItem hands ownership back to the caller, hence the delete.
    delete from->takeItem(row);
    from->setFocus();
    if (from->count() > 0) {
        // Selects the item that slid into the freed row, so repeated clicks move one item after
        // another. Of three items, taking row 2 leaves two, and min(2, 1) selects row 1.
        from->setCurrentRow(std::min(row, from->count() - 1));
        from->currentItem()->setSelected(true);
    }
    UpdateButtons();
}

bool TfrmTransfer::eventFilter(QObject* watched, QEvent* event)
{
    // A drop moves the dragged item through the button of its direction; only the other list's items drop.
    if (event->type() == QEvent::Drop || event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* target = watched == lvLeft->viewport() ? lvLeft : lvRight;
        // The enter and move events derive from QDropEvent too, so one cast serves all three
        // types.
        auto* drop = static_cast<QDropEvent*>(event);
        // A drag from the same list or from another widget is refused, and returning true keeps
        // the list from handling it itself.
        if (drop->source() != (target == lvLeft ? lvRight : lvLeft)) {
            event->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop)
            (target == lvLeft ? bToTheLeft : bToTheRight)->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
