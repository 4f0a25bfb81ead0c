#include "Accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace dlazko {

namespace {
constexpr char RoleProperty[] = "dlazkoAccessibleRole";

QAccessibleInterface* interfaceWithRole(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}
}  // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    QAccessible::installFactory(interfaceWithRole);
    widget->setProperty(RoleProperty, static_cast<int>(role));
}

QString ReadOnlyText::text(int startOffset, int endOffset) const
{
    return shownText().mid(startOffset, endOffset - startOffset);
}

QString WholeText::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

QString WholeText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                int* endOffset) const
{
    if (offset == -2)  // the caret's place
        offset = cursorPosition();
    const bool item = boundaryType == QAccessible::CharBoundary || boundaryType == QAccessible::WordBoundary
                      || boundaryType == QAccessible::SentenceBoundary;
    // As Qt answers for a character there.
    if (item && offset == characterCount()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

}  // namespace dlazko
