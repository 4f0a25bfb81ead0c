#include "ScoreListBox.h"

#include "ScoreListBoxAccessible.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QToolTip>

namespace dlazko {

ScoreListBox::ScoreListBox(QWidget* parent) : QFrame(parent)
{
    useScoreListBoxAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void ScoreListBox::setEntries(const QStringList& entries)
{
    select(-1);
    entries_ = entries;
    currentRow_ = -1;
    pressedRow_ = -1;
    layOutScrollBar();
    update();
    notifyScoreListReset(this);
}

void ScoreListBox::setCurrentRow(int row)
{
    if (row >= 0 && row < count())
        moveCurrent(row);
}

void ScoreListBox::selectRow(int row)
{
    if (row < 0 || row >= count())
        return;
    select(-1);
    select(row);
}

QRect ScoreListBox::viewportRect() const
{
    QRect area = contentsRect();
    if (scrollBar_ && scrollBar_->isVisible())
        area.setRight(scrollBar_->x() - 1);
    return area;
}

int ScoreListBox::topRow() const
{
    return scrollBar_ ? scrollBar_->value() : 0;
}

int ScoreListBox::rowsShown() const
{
    return contentsRect().height() / RowHeight;
}

QRect ScoreListBox::rowRect(int row) const
{
    const QRect area = viewportRect();
    return QRect(area.left(), area.top() + (row - topRow()) * RowHeight, area.width(), RowHeight);
}

int ScoreListBox::rowAt(const QPoint& point) const
{
    return viewportRect().contains(point) ? rowLevelWith(point) : -1;
}

// Above or below the rows shown, the rows scrolled out of view lie there.
int ScoreListBox::rowLevelWith(const QPoint& point) const
{
    const QRect area = viewportRect();
    if (point.x() < area.left() || point.x() > area.right())
        return -1;
    const int y = point.y() - area.top();
    const int row = topRow() + (y >= 0 ? y / RowHeight : -((RowHeight - 1 - y) / RowHeight));
    return row >= 0 && row < count() ? row : -1;
}

// Rows past the bottom are reached with a scroll bar that moves a row at a
// time, its page the rows that fit whole.
void ScoreListBox::layOutScrollBar()
{
    const QRect area = contentsRect();
    const bool needed = count() * RowHeight > area.height();
    if (!needed) {
        if (scrollBar_) {
            scrollBar_->setRange(0, 0);
            scrollBar_->hide();
        }
        return;
    }
    if (!scrollBar_) {
        scrollBar_ = new QScrollBar(Qt::Vertical, this);
        connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { update(); });
    }
    const int width = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(area.right() - width + 1, area.top(), width, area.height());
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(rowsShown());
    scrollBar_->setRange(0, count() - rowsShown());
    scrollBar_->show();
}

void ScoreListBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layOutScrollBar();
}

void ScoreListBox::scrollToRow(int row)
{
    if (!scrollBar_ || row < 0)
        return;
    const QRect area = viewportRect();
    const QRect shown = rowRect(row);
    if (shown.top() < area.top())
        scrollBar_->setValue(row);
    else if (shown.bottom() > area.bottom())
        scrollBar_->setValue(row - std::min(row + 1, rowsShown()) + 1);
}

void ScoreListBox::makeCurrent(int row)
{
    if (row == currentRow_)
        return;
    currentRow_ = row;
    notifyScoreListFocus(this, row);
    update();
}

void ScoreListBox::select(int row)
{
    if (row == selectedRow_)
        return;
    const int unselected = selectedRow_;
    selectedRow_ = row;
    notifyScoreListSelection(this, unselected, row);
    update();
}

// As the keys move it: the row becomes current, the only one selected, and
// is brought whole into view.
void ScoreListBox::moveCurrent(int row)
{
    select(row);
    makeCurrent(row);
    scrollToRow(row);
}

void ScoreListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The rows' background covers whatever of the frame's line reaches
    // into it at a fractional scale, as a view's own viewport widget does.
    drawFrame(&painter);
    const QRect area = viewportRect();
    painter.setClipRect(area);
    painter.fillRect(area, palette().brush(QPalette::Base));

    // What an item view gives its delegate for a plain line of text.
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (!hasFocus())
        option.state &= ~QStyle::State_Active;
    option.font = font();
    const int iconSize = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
    option.decorationSize = QSize(iconSize, iconSize);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideRight;
    option.showDecorationSelected = style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    option.locale = locale();
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    option.widget = this;
    option.features = QStyleOptionViewItem::HasDisplay;
    if (option.state & QStyle::State_Enabled)
        option.palette.setCurrentColorGroup(QPalette::Normal);
    const QStyle::State state = option.state;

    const int last = std::min(count() - 1, topRow() + area.height() / RowHeight);
    for (int row = topRow(); row <= last; ++row) {
        option.rect = rowRect(row);
        option.text = entries_.at(row);
        option.state = state;
        if (row == selectedRow_)
            option.state |= QStyle::State_Selected;
        if (row == currentRow_ && hasFocus())
            option.state |= QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
    }
}

// A press selects the row under the mouse; with Ctrl, a press on the
// selected row unselects it. The row is brought whole into view only after
// the time of a double click, so that it does not move under a second click.
void ScoreListBox::mousePressEvent(QMouseEvent* event)
{
    scrollAfterClick_.stop();
    const int row = rowAt(event->position().toPoint());
    pressedRow_ = row;
    if (row < 0)
        return;
    const bool unselect = (event->modifiers() & Qt::ControlModifier) && row == selectedRow_;
    makeCurrent(row);
    select(unselect ? -1 : row);
    scrollAfterClick_.start(QApplication::doubleClickInterval() + 100, this);
}

// Dragging with the left button selects the row under the mouse, or the
// row the mouse is level with above or below the list, scrolling it in.
void ScoreListBox::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowLevelWith(event->position().toPoint());
    if ((event->buttons() & Qt::LeftButton) && row >= 0)
        moveCurrent(row);
}

void ScoreListBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != scrollAfterClick_.timerId())
        return QFrame::timerEvent(event);
    scrollAfterClick_.stop();
    if (pressedRow_ >= 0 && pressedRow_ == currentRow_)
        scrollToRow(pressedRow_);
}

// The moving keys go from row to row (from none, to the first); a key that
// cannot move, and keys that are not the list's, go on to the window.
// Space selects the current row, Ctrl+C copies it, other typing searches.
void ScoreListBox::keyPressEvent(QKeyEvent* event)
{
    const int rows = rowsShown();
    int row = -2;
    switch (event->key()) {
    case Qt::Key_Up: row = currentRow_ - 1; break;
    case Qt::Key_Down: row = currentRow_ + 1; break;
    case Qt::Key_Left:
    case Qt::Key_Right: row = currentRow_; break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = count() - 1; break;
    case Qt::Key_PageUp: row = std::max(0, currentRow_ + 1 - rows); break;
    case Qt::Key_PageDown: row = std::min(count() - 1, currentRow_ + rows - 1); break;
    default: break;
    }
    if (row != -2) {
        if (currentRow_ < 0)
            row = count() > 0 ? 0 : -1;
        if (row >= 0 && row < count() && row != currentRow_)
            moveCurrent(row);
        else
            event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) {
        if (currentRow_ >= 0) {
            const bool unselect = (event->modifiers() & Qt::ControlModifier) && currentRow_ == selectedRow_;
            select(unselect ? -1 : currentRow_);
        }
        if (event->key() == Qt::Key_Space)
            searchByKeys(event->text());
        return;
    }
    if (event->matches(QKeySequence::Copy) && currentRow_ >= 0)
        QGuiApplication::clipboard()->setText(entries_.at(currentRow_));
    const bool modified = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    static const QList<int> notTyping = {Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Backspace,
                                         Qt::Key_Return, Qt::Key_Enter};
    if (event->text().isEmpty() || modified || notTyping.contains(event->key()))
        event->ignore();
    else
        searchByKeys(event->text());
}

// Typing goes to the next row that starts with what was typed within the
// keyboard input interval, ignoring case and wrapping around; one letter
// typed again steps through the rows starting with it.
void ScoreListBox::searchByKeys(const QString& typed)
{
    if (count() == 0)
        return;
    const bool timed = lastTyped_.isValid();
    const qint64 sinceLast = timed ? lastTyped_.restart() : 0;
    if (!timed)
        lastTyped_.start();
    const bool fresh = typed.isEmpty() || !timed || sinceLast > QApplication::keyboardInputInterval();
    bool skipRow = false;
    if (fresh) {
        typed_ = typed;
        skipRow = currentRow_ >= 0;
    } else {
        typed_ += typed;
    }
    if (typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size())
        skipRow = true;
    int start = currentRow_ >= 0 ? currentRow_ : 0;
    if (skipRow)
        start = (start + 1) % count();
    for (int step = 0; step < count(); ++step) {
        const int row = (start + step) % count();
        if (entries_.at(row).startsWith(typed_, Qt::CaseInsensitive)) {
            moveCurrent(row);
            return;
        }
    }
}

void ScoreListBox::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    if (scrollBar_ && scrollBar_->isVisible() && std::abs(delta.y()) >= std::abs(delta.x()))
        QCoreApplication::sendEvent(scrollBar_, event);
    else
        event->ignore();
}

// Keyboard focus that comes from anywhere but the mouse makes the first
// row current, so that the keys have a row to start from.
void ScoreListBox::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    if (currentRow_ < 0 && count() > 0 && event->reason() != Qt::MouseFocusReason)
        currentRow_ = 0;
    update();
}

void ScoreListBox::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    update();
}

bool ScoreListBox::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return showToolTip(*static_cast<QHelpEvent*>(event));
    return QFrame::event(event);
}

// Each row's tooltip is its whole text, for the rows cut short; it stays
// while the mouse is within the row. Away from the rows none is shown.
bool ScoreListBox::showToolTip(const QHelpEvent& help)
{
    const int row = rowAt(help.pos());
    if (row < 0) {
        QToolTip::hideText();
        return false;
    }
    const QRect shown = rowRect(row);
    QToolTip::showText(help.globalPos(), entries_.at(row), this, QRect(mapToGlobal(shown.topLeft()), shown.size()));
    return true;
}

}  // namespace dlazko
