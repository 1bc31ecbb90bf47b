#pragma once

#include <QPushButton>
#include <QRect>
#include <QWidget>

// A child control of a form under test, at its own place, shown or hidden.
inline QWidget *child(QWidget &parent, QRect place, bool visible = true)
{
    auto *widget = new QPushButton(&parent);
    widget->setGeometry(place);
    widget->setVisible(visible);
    return widget;
}
