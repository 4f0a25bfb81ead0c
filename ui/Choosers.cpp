#include "Choosers.h"

#include "Picture.h"
#include "TextField.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace dlazko {

namespace {
constexpr int PreviewSide = 160;

// Shows the file scaled into the preview pane, or nothing when it is no picture.
void showPreview(QLabel* preview, const QString& path)
{
    const QImage picture = pictureOrNothing(path);
    if (picture.isNull())
        preview->clear();
    else
        preview->setPixmap(
            QPixmap::fromImage(picture).scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
}  // namespace

bool runPictureOpenDialog(QWidget* parent, QString& fileName)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // File names are case-sensitive here, so each pattern comes in both cases.
    dialog.setNameFilters({
        QStringLiteral("Obrázkové soubory (*.BMP *.bmp)"),
        QStringLiteral("Jpeg obrázky (*.JPG *.jpg)"),
        QStringLiteral("Všechny soubory (*)"),
    });
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);

    auto* preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setFixedSize(PreviewSide, PreviewSide);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString& path) { showPreview(preview, path); });
    // The file offered at the start is previewed before anything is clicked.
    showPreview(preview, fileName);

    useTextFieldInterface(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

bool runColourDialog(QWidget* parent, QColor& colour)
{
    QColorDialog dialog(colour, parent);
    useTextFieldInterface(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    colour = dialog.selectedColor();
    return true;
}

}  // namespace dlazko
