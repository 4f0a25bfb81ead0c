#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QWidget;

namespace dlazko {

// Runs Qt's own file dialog for a picture, with a preview of the selected
// file beside the list. It opens on fileName; when the player confirms, the
// chosen file's full path replaces it and the result is true.
bool runPictureOpenDialog(QWidget* parent, QString& fileName);

// Runs the colour dialog opening on colour; when the player confirms, the
// chosen colour replaces it and the result is true.
bool runColourDialog(QWidget* parent, QColor& colour);

// The one picture chooser of the menu and the setup window: the file it
// offers next and how its dialog is run. Tests replace run to answer it.
struct PictureChooser {
    QString fileName;
    std::function<bool(QWidget* parent, QString& fileName)> run = runPictureOpenDialog;

    bool choose(QWidget* parent) { return run(parent, fileName); }
};

// The one colour chooser of the menu and the setup window: it opens on the
// colour last confirmed in it, black the first time. Tests replace run to
// answer it.
struct ColourChooser {
    QColor colour = Qt::black;
    std::function<bool(QWidget* parent, QColor& colour)> run = runColourDialog;

    bool choose(QWidget* parent) { return run(parent, colour); }
};

}  // namespace dlazko
