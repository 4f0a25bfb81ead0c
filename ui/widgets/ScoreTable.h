#pragma once

#include <QStringList>
#include <QWidget>

class QFrame;

namespace dlazko {

class ScoreListBox;

// "Tabulka nejlepších": the rank numbers 1 to 14 beside the list of results.
class ScoreTable : public QWidget {
    Q_OBJECT
public:
    explicit ScoreTable(QWidget* parent = nullptr);

    // The entries in the order given, each cut short where no list could show it.
    void showEntries(const QStringList& entries);

private:
    QFrame* rankNumbers_;
    ScoreListBox* scoreList_;
};

}  // namespace dlazko
