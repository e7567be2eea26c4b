#pragma once

// Two lists, the items available on the left and those chosen on the
// right, with the buttons, double clicks and drags that move an item
// across. Each item carries a caption, a picture and an object.

#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TImageList;

class TfrmTransfer : public QWidget {
    Q_OBJECT
public:
    using TItems = std::vector<std::pair<std::string, void*>>;

    explicit TfrmTransfer(QWidget* parent = nullptr);

    void SetTitles(const std::string& left, const std::string& right);
    // One left item per entry (picture: pictureOf the object, none: the first of the images).
    void AddItems(const TItems& items);
    void SetImages(const TImageList* images, std::function<int(void*)> pictureOf = {});
    void BalanceWidths();
    // The chosen items in list order.
    TItems GetChosen() const;
    // The caption an item moved back to the left takes (its own one by default).
    std::function<std::string(void* object, const std::string& caption)> LeftCaption;

    QLabel* lblLeft;
    QLabel* lblRight;
    QListWidget* lvLeft;
    QListWidget* lvRight;
    QPushButton* bToTheRight;
    QPushButton* bToTheLeft;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Move(QListWidget* from, QListWidget* to);
    void UpdateButtons();
    QListWidgetItem* NewItem(const std::string& caption, void* object, QListWidget* list) const;

    const TImageList* images_ = nullptr;
    std::function<int(void*)> pictureOf_;
};
