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

// Runs the colour dialog opening on color; when the player confirms, the
// chosen colour replaces it and the result is true.
bool runColorDialog(QWidget* parent, QColor& color);

// The main window's picture-open dialog: what it offers next and how it is
// run. Tests replace run to answer the dialog.
struct PictureOpenDialog {
    QString FileName;
    std::function<bool(QWidget* parent, QString& fileName)> run = runPictureOpenDialog;

    bool Execute(QWidget* parent) { return run(parent, FileName); }
};

// The main window's colour dialog: it opens on the colour last confirmed in
// it, black the first time. Tests replace run to answer the dialog.
struct ColorChoiceDialog {
    QColor Color = Qt::black;
    std::function<bool(QWidget* parent, QColor& color)> run = runColorDialog;

    bool Execute(QWidget* parent) { return run(parent, Color); }
};

}  // namespace dlazko
