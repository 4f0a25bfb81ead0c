/*
 * Presents the score list to a screen reader as a list of separate items, though no row is a
 * widget. The list's interface makes a row's interface when first asked for it and keeps its id;
 * the row reads its text, place and state from the list at each query. The list calls the notify
 * functions after changing its own state, and a reset drops the row interfaces before it is
 * announced.
 */
#include "ScoreListBoxAccessible.h"

#include "Accessibility.h"
#include "ScoreListBox.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace dlazko {

namespace {
// One row; Qt's accessibility cache owns it once it is registered.
class RowInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowInterface(ScoreListBox* list, int row) : list_(list), row_(row) {}

    // The guarded pointer turns null once the list is destroyed, and a shorter list invalidates
    // the higher rows, so text, rect and state check this first.
    bool isValid() const override { return list_ && row_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && isValid() ? list_->entry(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect shown = list_->rowRect(row_);
        return QRect(list_->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // A row scrolled away still has a rectangle: with row 3 on top, row 0 starts 48 pixels
        // above the rows' area and misses the list; a row partly in view counts as visible.
        state.invisible = !QRect(list_->mapToGlobal(QPoint()), list_->size()).intersects(rect());
        state.selected = list_->selectedRow() == row_;
        state.focused = list_->currentRow() == row_;
        state.selectable = true;
        state.focusable = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    // Selects the row; the one selected row of a list cannot be unselected.
    void doAction(const QString& action) override
    {
        if (action == toggleAction() && isValid() && list_->selectedRow() != row_)
            list_->selectRow(row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<ScoreListBox> list_;
    int row_;
};

class ListInterface : public QAccessibleWidget {
public:
    explicit ListInterface(ScoreListBox* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~ListInterface() override { forgetRows(); }

    int childCount() const override { return list()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= list()->count())
            return nullptr;
        // A new entry starts as 0, which is no registered id, so the row's interface is made once
        // and found again later.
        QAccessible::Id& id = rows_[index];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new RowInterface(list(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Finds only rows that child() has already handed out; searching makes no new interfaces.
        for (auto row = rows_.cbegin(); row != rows_.cend(); ++row) {
            if (QAccessible::accessibleInterface(row.value()) == child)
                return row.key();
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return child(list()->rowAt(list()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface* focusChild() const override
    {
        return list()->hasFocus() && list()->currentRow() >= 0 ? child(list()->currentRow()) : nullptr;
    }
    // The rows have no QObject whose end would remove them from Qt's cache, so they are deleted by
    // id.
    void forgetRows()
    {
        for (const QAccessible::Id id : std::as_const(rows_))
            QAccessible::deleteAccessibleInterface(id);
        rows_.clear();
    }

private:
    ScoreListBox* list() const { return static_cast<ScoreListBox*>(widget()); }

    mutable QHash<int, QAccessible::Id> rows_;
};

void notify(ScoreListBox* list, QAccessible::Event kind, int row)
{
    // Row -1 means no row, as when nothing was selected before.
    if (!QAccessible::isActive() || row < 0)
        return;
    QAccessibleEvent event(list, kind);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}
}  // namespace

void useScoreListBoxAccessible()
{
    useAccessibleInterface<ScoreListBox, ListInterface>();
}

void notifyScoreListReset(ScoreListBox* list)
{
    if (!QAccessible::isActive())
        return;
    // The cast relies on the list's constructor having installed ListInterface.
    static_cast<ListInterface*>(QAccessible::queryAccessibleInterface(list))->forgetRows();
    QAccessibleTableModelChangeEvent event(list, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void notifyScoreListFocus(ScoreListBox* list, int row)
{
    // A current row that changes while the keyboard is elsewhere must not be reported as taking
    // the focus.
    if (list->hasFocus())
        notify(list, QAccessible::Focus, row);
}

void notifyScoreListSelection(ScoreListBox* list, int unselected, int selected)
{
    // Going straight from row 2 to row 5 reports 5 added, then 2 removed; clearing the selection
    // reports only the removal.
    notify(list, QAccessible::SelectionAdd, selected);
    notify(list, QAccessible::SelectionRemove, unselected);
}

}  // namespace dlazko
