#include "ScoreTable.h"

#include "Placing.h"
#include "ScoreFile.h"

#include <QListWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace dlazko {

namespace {
constexpr int TableHeight = 233;
constexpr int RankWidth = 24;
constexpr int ListGap = 3;
constexpr int ListWidth = 149;
constexpr int ListItemHeight = 16;
}  // namespace

ScoreTable::ScoreTable(QWidget* parent) : QWidget(parent)
{
    resize(RankWidth + ListGap + ListWidth, TableHeight);
    scoreList_ = placed(new QListWidget(this), QStringLiteral("scoreList"),
                        QRect(RankWidth + ListGap, 0, ListWidth, TableHeight));
    scoreList_->setUniformItemSizes(true);
    scoreList_->setAccessibleName(QStringLiteral("Tabulka nejlepších"));

    rankNumbers_ = placed(new QTextEdit(this), QStringLiteral("rankNumbers"), QRect(0, 0, RankWidth, TableHeight));
    rankNumbers_->setReadOnly(true);
    rankNumbers_->setAccessibleName(QStringLiteral("Pořadí"));
    rankNumbers_->setFocusPolicy(Qt::NoFocus);
    rankNumbers_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rankNumbers_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rankNumbers_->document()->setDocumentMargin(1);
    QTextCursor cursor(rankNumbers_->document());
    QTextBlockFormat rankFormat;
    rankFormat.setAlignment(Qt::AlignRight);
    rankFormat.setLineHeight(ListItemHeight, QTextBlockFormat::FixedHeight);
    for (int rank = 1; rank <= ScoreTableSize; ++rank) {
        if (rank > 1)
            cursor.insertBlock();
        cursor.setBlockFormat(rankFormat);
        cursor.insertText(QString::number(rank));
    }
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
