#pragma once

// A layout that lines its widgets up from the left and goes on in a new row
// where the width runs out: a bar of buttons that a narrow window wraps
// rather than cuts, and that never makes its window wider than its widest
// button.

#include <QLayout>

#include <vector>

class TFlowLayout : public QLayout {
public:
    explicit TFlowLayout(QWidget* parent = nullptr);
    ~TFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int Gap() const;
    // The height the items take in rect's width; they are put there when place is set.
    int Arrange(const QRect& rect, bool place) const;

    std::vector<QLayoutItem*> items_;
};
