#include "Announcer.h"

#include "Accessibility.h"

namespace dlazko {

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setAccessibleRole(this, QAccessible::Notification);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

void Announcer::announce(const QString& message)
{
    // Qt 6.4 has no announcement of its own. Its bridge to the accessibility
    // bus turns these two into the name's change and "showing", on which a
    // screen reader speaks a notification.
    setAccessibleName(message);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace dlazko
