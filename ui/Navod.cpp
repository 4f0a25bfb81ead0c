#include "Navod.h"

#include "Design.h"

#include <QPushButton>
#include <QTextEdit>

namespace dlazko {

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Návod"));
    setWindowIcon(programIcon());
    setFont(designFont(13));
    resize(475, 306);
    move(201, 123);

    Memo1 = new QTextEdit(this);
    Memo1->setGeometry(8, 8, 457, 241);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(200, 264, 75, 25);
    Button1->setDefault(true);
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);
    connect(Button1, &QPushButton::clicked, this, &QWidget::hide);
}

}  // namespace dlazko
