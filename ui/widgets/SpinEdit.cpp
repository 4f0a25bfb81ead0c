#include "SpinEdit.h"

#include "TextField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace dlazko {

SpinEdit::SpinEdit(int minimum, int maximum, int value, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), edit_(new TextField(QString(), this)),
      up_(new QToolButton(this)), down_(new QToolButton(this))
{
    edit_->setMaxLength(10000);
    // Only signs and digits can be typed.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9]*")), edit_));
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::textEdited, this, [this] { emit edited(typedNumber()); });

    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });

    setValue(value);
}

QString SpinEdit::text() const
{
    return edit_->text();
}

void SpinEdit::setLabel(QLabel* label)
{
    label->setBuddy(this);
    // Qt finds a buddy's label only among the field's siblings, and the label
    // is no sibling of the field inside.
    edit_->setAccessibleName(label->text());
}

int SpinEdit::typedNumber() const
{
    bool ok = false;
    const int typed = edit_->text().toInt(&ok);
    return ok ? typed : minimum_;
}

int SpinEdit::value() const
{
    return clamp(typedNumber());
}

void SpinEdit::setValue(int value)
{
    edit_->setText(QString::number(clamp(value)));
}

int SpinEdit::clamp(int value) const
{
    return qBound(minimum_, value, maximum_);
}

void SpinEdit::step(int delta)
{
    change(value() + delta);
}

void SpinEdit::change(int value)
{
    const QString before = text();
    setValue(value);
    if (text() != before)
        emit edited(typedNumber());
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_) {
        if (event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            change(value());
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                step(key == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinEdit::resizeEvent(QResizeEvent*)
{
    const int buttonWidth = 16;
    const int half = height() / 2;
    edit_->setGeometry(0, 0, width() - buttonWidth, height());
    up_->setGeometry(width() - buttonWidth, 0, buttonWidth, half);
    down_->setGeometry(width() - buttonWidth, half, buttonWidth, height() - half);
}

}  // namespace dlazko
