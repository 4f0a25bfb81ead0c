#pragma once

#include <QProgressBar>

namespace dlazko {

// "Na svém místě: N z 9", for a screen reader: what the bar shows.
QString cellsInPlaceName(int cells);

// The narrow vertical bar beside the counter that fills with the cells in
// place. A screen reader hears it count cells ("6 z 9"), not percent: it
// offers no number to turn into one.
class CellsInPlaceBar : public QProgressBar {
    Q_OBJECT
public:
    explicit CellsInPlaceBar(QWidget* parent = nullptr);

    void showCells(int cells);
};

}  // namespace dlazko
