#include "DlazObr.h"

#include "Design.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>

namespace dlazko {

TForm4::TForm4(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Obrázek"));
    setWindowIcon(programIcon());
    setFont(designFont(13));
    resize(150, 155);
    move(PreviewDesignPlace);

    Image1 = new QLabel(this);
    Image1->setScaledContents(true);
    Image1->setGeometry(rect());
}

void TForm4::showPicture(const QPixmap& picture)
{
    Image1->setPixmap(picture);
}

void TForm4::resizeEvent(QResizeEvent*)
{
    Image1->setGeometry(rect());
}

void TForm4::closeEvent(QCloseEvent* event)
{
    // Its visibility follows the "show the whole picture" check mark, so a
    // close request from the window system is refused.
    if (event->spontaneous())
        event->ignore();
}

}  // namespace dlazko
