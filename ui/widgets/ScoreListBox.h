#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QFrame>
#include <QStringList>

class QHelpEvent;
class QScrollBar;

namespace dlazko {

// The list of results, drawn by the style as an item view draws its rows,
// one row selectable by mouse and keys, with a scroll bar made only when
// the rows do not fit. An item view's machinery would stay in memory for a
// list of fourteen lines.
class ScoreListBox : public QFrame {
    Q_OBJECT
public:
    // The height of a row; the rank numbers beside the list keep to it.
    static constexpr int RowHeight = 16;

    explicit ScoreListBox(QWidget* parent = nullptr);

    // Shows these rows instead of the old ones, none selected or current.
    void setEntries(const QStringList& entries);
    int count() const { return static_cast<int>(entries_.size()); }
    QString entry(int row) const { return entries_.value(row); }

    // The row with the keyboard focus, or -1.
    int currentRow() const { return currentRow_; }
    // Makes the row current and the only one selected.
    void setCurrentRow(int row);
    // The selected row, or -1.
    int selectedRow() const { return selectedRow_; }
    // Makes the row the only one selected; the current row stays.
    void selectRow(int row);
    // Where the row is drawn, in this widget's coordinates.
    QRect rowRect(int row) const;
    // The row drawn at the point, or -1.
    int rowAt(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect viewportRect() const;
    int topRow() const;
    int rowLevelWith(const QPoint& point) const;
    int rowsShown() const;
    void layOutScrollBar();
    void makeCurrent(int row);
    void select(int row);
    void moveCurrent(int row);
    void scrollToRow(int row);
    void searchByKeys(const QString& typed);
    bool showToolTip(const QHelpEvent& help);

    QStringList entries_;
    int currentRow_ = -1;
    int selectedRow_ = -1;
    int pressedRow_ = -1;
    QScrollBar* scrollBar_ = nullptr;
    QBasicTimer scrollAfterClick_;
    QString typed_;
    QElapsedTimer lastTyped_;
};

}  // namespace dlazko
