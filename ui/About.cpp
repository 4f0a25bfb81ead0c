#include "About.h"

#include "Design.h"

#include <QPushButton>

namespace dlazko {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(programIcon());
    setFont(designFont(14));
    setFixedSize(368, 262);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(137, 222, 92, 30);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QWidget::hide);
}

}  // namespace dlazko
