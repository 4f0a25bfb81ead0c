#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QFrame;

namespace dlazko {

// "Tabulka nejlepších": the rank numbers 1 to 14 beside the list of results.
class ScoreTable : public QWidget {
    Q_OBJECT
public:
    explicit ScoreTable(QWidget* parent = nullptr);

    // The entries in the order given, each cut short where no list could show it.
    void showEntries(const QStringList& entries);

private:
    QFrame* rankNumbers_;
    QListWidget* scoreList_;
};

}  // namespace dlazko
