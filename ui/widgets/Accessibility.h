#pragma once

#include <QAccessible>

class QWidget;

// How widgets tell a screen reader what they are, where Qt's own view of
// them falls short.
namespace dlazko {

// Gives a widget the role a screen reader announces it by: a plain QWidget
// window is otherwise a "filler". Call it first in the widget's constructor,
// before anything asks for the widget's accessible interface, which Qt makes
// once and keeps.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// Makes Qt describe every Widget through an Interface made for it. Call it
// in Widget's constructor, as setAccessibleRole().
template <typename Widget, typename Interface>
void useAccessibleInterface()
{
    QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
        if (className == QLatin1String(Widget::staticMetaObject.className()))
            return new Interface(static_cast<Widget*>(object));
        return nullptr;
    });
}

}  // namespace dlazko
