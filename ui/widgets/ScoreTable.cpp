#include "ScoreTable.h"

#include "Accessibility.h"
#include "Placing.h"
#include "ScoreFile.h"

#include <QFrame>
#include <QListWidget>
#include <QPainter>

namespace dlazko {

namespace {
constexpr int TableHeight = 233;
constexpr int RankWidth = 24;
constexpr int ListGap = 3;
constexpr int ListWidth = 149;
constexpr int ListItemHeight = 16;
// Between the column's frame and its numbers.
constexpr int RankMargin = 1;

// The rank numbers 1 to 14, right-aligned, one on each of the list's rows,
// drawn on a plain widget inside a sunken panel rather than by a text view,
// whose machinery would stay in memory for fourteen fixed numbers.
class RankNumbers : public QWidget {
public:
    explicit RankNumbers(QWidget* parent) : QWidget(parent)
    {
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        const QFontMetricsF metrics(font());
        const qreal right = width() - RankMargin;
        for (int rank = 1; rank <= ScoreTableSize; ++rank) {
            const QString number = QString::number(rank);
            const qreal baseline = RankMargin + (rank - 1) * ListItemHeight + metrics.ascent();
            painter.drawText(QPointF(right - metrics.horizontalAdvance(number), baseline), number);
        }
    }
};
}  // namespace

ScoreTable::ScoreTable(QWidget* parent) : QWidget(parent)
{
    resize(RankWidth + ListGap + ListWidth, TableHeight);
    scoreList_ = placed(new QListWidget(this), QStringLiteral("scoreList"),
                        QRect(RankWidth + ListGap, 0, ListWidth, TableHeight));
    scoreList_->setUniformItemSizes(true);
    scoreList_->setAccessibleName(QStringLiteral("Tabulka nejlepších"));

    rankNumbers_ = placed(new QFrame(this), QStringLiteral("rankNumbers"), QRect(0, 0, RankWidth, TableHeight));
    setAccessibleRole(rankNumbers_, QAccessible::StaticText);
    rankNumbers_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    QStringList ranks;
    for (int rank = 1; rank <= ScoreTableSize; ++rank)
        ranks << QString::number(rank);
    rankNumbers_->setAccessibleName(QStringLiteral("Pořadí"));
    rankNumbers_->setAccessibleDescription(ranks.join(u'\n'));
    (new RankNumbers(rankNumbers_))->setGeometry(rankNumbers_->contentsRect());
}

void ScoreTable::showEntries(const QStringList& entries)
{
    // The list box is far narrower than this; a hand-edited line of millions
    // of characters would be laid out again at every repaint.
    constexpr qsizetype MaxShownLength = 256;
    QStringList shown;
    shown.reserve(entries.size());
    for (const QString& entry : entries)
        shown << entry.left(MaxShownLength);
    scoreList_->clear();
    scoreList_->addItems(shown);
    for (int i = 0; i < scoreList_->count(); ++i) {
        QListWidgetItem* item = scoreList_->item(i);
        item->setSizeHint(QSize(0, ListItemHeight));
        // The list cuts a long entry short; its tooltip shows it whole.
        item->setToolTip(item->text());
    }
}

}  // namespace dlazko
