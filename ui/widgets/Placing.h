#pragma once

#include <QRect>
#include <QString>

class QKeyEvent;
class QPushButton;

// How the game's windows put their widgets in place and answer Enter.
namespace dlazko {

// Names the widget (tests find it by that name) and puts it in its design place.
template <typename Widget>
Widget* placed(Widget* widget, const QString& name, const QRect& geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// Enter anywhere that does not use it itself presses the window's default
// button; returns whether the key was Enter.
bool pressDefaultButton(const QKeyEvent* event, QPushButton* button);

}  // namespace dlazko
