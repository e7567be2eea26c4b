#pragma once

// The column titles of a model of our own, which the translator of the view
// showing it puts into the program's language through setHeaderData.

#include <QStringList>
#include <QVariant>

class QAbstractItemModel;

class TColumnTitles {
public:
    explicit TColumnTitles(QStringList titles = {}) : titles_(std::move(titles)) {}

    int Count() const { return int(titles_.size()); }
    // The title of a section of the horizontal header for the display role; none otherwise.
    QVariant Title(int section, Qt::Orientation orientation, int role) const;
    // Sets a title (display or edit role) and tells the model's views; false for any other header or role.
    bool SetTitle(QAbstractItemModel& model, int section, Qt::Orientation orientation, const QVariant& value,
                  int role);

private:
    QStringList titles_;
};
