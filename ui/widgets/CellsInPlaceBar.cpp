#include "CellsInPlaceBar.h"

#include "Accessibility.h"
#include "Constants.h"

#include <QAccessibleWidget>

namespace dlazko {

namespace {
QString cellsText(int cells)
{
    return QStringLiteral("%1 z %2").arg(cells).arg(TileCount);
}

// A progress bar without Qt's value interface: a screen reader speaks a
// progress bar's number as a percentage, "11 procent" for one cell. (Qt's
// bridge to the accessibility bus then logs each change of the value as
// coming from an object without a value.) Its value reads as a text
// instead, which a review of the screen finds over the whole bar.
class CellsInPlaceBarInterface : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit CellsInPlaceBarInterface(CellsInPlaceBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? shownText() : QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QRect characterRect(int offset) const override
    {
        return offset >= 0 && offset < characterCount() ? rect() : QRect();
    }

protected:
    QString shownText() const override { return cellsText(static_cast<CellsInPlaceBar*>(widget())->value()); }
};

}  // namespace

QString cellsInPlaceName(int cells)
{
    return QStringLiteral("Na svém místě: ") + cellsText(cells);
}

CellsInPlaceBar::CellsInPlaceBar(QWidget* parent) : QProgressBar(parent)
{
    useAccessibleInterface<CellsInPlaceBar, CellsInPlaceBarInterface>();
    setOrientation(Qt::Vertical);
    setTextVisible(false);
    setRange(0, TileCount);
    QPalette barPalette = palette();
    barPalette.setColor(QPalette::Highlight, Qt::blue);
    setPalette(barPalette);
    showCells(TileCount);
}

void CellsInPlaceBar::showCells(int cells)
{
    setValue(cells);
    if (accessibleName() != cellsInPlaceName(cells))
        setAccessibleName(cellsInPlaceName(cells));
    // The bar skips repainting a change it judges too small for its height,
    // which a change of one cell is.
    update();
}

}  // namespace dlazko
