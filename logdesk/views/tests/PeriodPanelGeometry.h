#pragma once

// Whether every label and control of a period selector can be read in the
// window that shows it: each one lies whole inside the window, at least as
// large as it needs, and no other shown widget of the window (another of the
// selector's, or a view) stands over it.

#include "logdesk/views/FSelectTime.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

inline void ExpectPeriodPanelReadable(QWidget& window, TforSelectTime& panel)
{
    struct Item {
        QWidget* widget;
        QRect place; // in the window
        std::string name;
    };
    auto placeOf = [&](QWidget* widget) { return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()); };
    auto nameOf = [](QWidget* widget) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            return "label \"" + label->text().toStdString() + "\"";
        return widget->objectName().toStdString();
    };
    std::vector<Item> items;
    for (QWidget* widget : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!widget->isVisible() || !(qobject_cast<QLabel*>(widget) || qobject_cast<QComboBox*>(widget) ||
                                      qobject_cast<QDateTimeEdit*>(widget) || qobject_cast<QAbstractButton*>(widget)))
            continue;
        items.push_back({widget, placeOf(widget), nameOf(widget)});
    }
    ASSERT_GE(items.size(), 10u) << "the caption, the choice, the filter, the period and the buttons";

    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        EXPECT_TRUE(window.rect().contains(item.place)) << "outside the window";
        auto* label = qobject_cast<QLabel*>(item.widget);
        if (label && label->wordWrap()) {
            EXPECT_GE(item.place.height(), label->heightForWidth(item.place.width())) << "its lines are cut";
        } else {
            EXPECT_GE(item.place.width(), item.widget->minimumSizeHint().width()) << "cut";
            EXPECT_GE(item.place.height(), item.widget->minimumSizeHint().height()) << "cut";
        }
        for (const Item& other : items)
            if (&other != &item) {
                EXPECT_FALSE(item.place.intersects(other.place)) << "under " << other.name;
            }
        // Nothing else of the window over it: only the widgets that hold the
        // selector may share its place.
        for (QWidget* other : window.findChildren<QWidget*>()) {
            if (!other->isVisible() || other->window() != &window || other == &panel || other->isAncestorOf(&panel) || panel.isAncestorOf(other))
                continue;
            EXPECT_FALSE(item.place.intersects(placeOf(other)))
                << "under " << other->metaObject()->className() << " " << other->objectName().toStdString();
        }
    }
}
