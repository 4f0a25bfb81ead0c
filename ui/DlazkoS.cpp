#include "DlazkoS.h"

#include "Design.h"
#include "SpinEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dlazko {

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Setup"));
    setWindowIcon(programIcon());
    setFont(designFont(13));
    resize(260, 216);
    move(219, 290);

    auto label = [this](const QString& text, int x, int y) {
        auto* l = new QLabel(text, this);
        l->move(x, y);
        l->adjustSize();
        return l;
    };

    Label3 = label(QStringLiteral("Obrázek:"), 6, 8);
    Image2 = new QLabel(this);
    Image2->setGeometry(8, 24, 32, 32);
    Image2->setToolTip(QStringLiteral("Nastaví obrázek, který budete skládat"));
    Edit1 = new QLineEdit(QStringLiteral("TOLVAN"), this);
    Edit1->setGeometry(48, 28, 169, 24);
    Edit1->setReadOnly(true);
    Label2 = label(QStringLiteral("Brava pozadí:"), 176, 8);
    Image1 = new QLabel(this);
    Image1->setGeometry(224, 24, 32, 32);
    Image1->setToolTip(QStringLiteral("Nastaví barvu pozadí dlazko"));
    Panel1 = new QFrame(this);
    Panel1->setGeometry(228, 64, 25, 25);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    QPalette panelPalette = Panel1->palette();
    panelPalette.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(panelPalette);
    Label1 = label(QStringLiteral("Kolikrát míchat:"), 85, 64);
    SpinEdit1 = new SpinEdit(100, 10000, 100, this);
    SpinEdit1->setGeometry(85, 81, 89, 26);
    CheckBox1 = new QCheckBox(QStringLiteral("Zvuk"), this);
    CheckBox1->setGeometry(8, 77, 57, 17);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Obrázek"), this);
    CheckBox2->setGeometry(8, 96, 73, 17);
    CheckBox2->setChecked(true);
    Label4 = label(QStringLiteral("Jméno hráče:"), 88, 118);
    Edit2 = new QLineEdit(QStringLiteral("TOLVAN"), this);
    Edit2->setGeometry(54, 136, 153, 24);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(16, 176, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Storno"), this);
    Button2->setGeometry(168, 176, 75, 25);

    QWidget::setTabOrder(SpinEdit1, Button1);
    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, Panel1);
    QWidget::setTabOrder(Panel1, Edit1);
    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, CheckBox1);
    QWidget::setTabOrder(CheckBox1, CheckBox2);
}

}  // namespace dlazko
