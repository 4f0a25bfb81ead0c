#include "InstructionsWindow.h"

#include "Accessibility.h"
#include "Look.h"
#include "Placing.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtMath>

namespace dlazko {

namespace {
// Makes the text's font just small enough that this many lines show whole
// without scrolling: whatever face the system falls back to, the built-in
// text never ends in a half-cut line. A longer text scrolls.
void fitLinesInText(QPlainTextEdit* text, int lineCount)
{
    const int available = text->contentsRect().height() - 2 * qCeil(text->document()->documentMargin());
    QFont font = text->font();
    while (font.pixelSize() > 8 && QFontMetrics(font).lineSpacing() * lineCount > available)
        font.setPixelSize(font.pixelSize() - 1);
    text->setFont(font);
}
}  // namespace

QStringList InstructionsWindow::shownLines(const QStringList& lines)
{
    QStringList shown;
    for (const QString& line : lines) {
        if (line.size() <= LongestShownLine) {
            shown << line;
            continue;
        }
        for (qsizetype at = 0; at < line.size(); at += LongestShownLine)
            shown << line.mid(at, LongestShownLine);
    }
    return shown;
}

QStringList InstructionsWindow::builtinInstructions()
{
    return {
        QStringLiteral("Stručný návod, kterak hru zvanou Tahovnice používat."),
        QStringLiteral(""),
        QStringLiteral("Ke zdárnému chodu této gamesky jsou třeba soubory:"),
        QStringLiteral("DLAZKO.EXE - ke spuštění          « někdy stačí sám"),
        QStringLiteral("DLAZKO.TXT - na help"),
        QStringLiteral("POSUN.WAV  - pro zvuk posunutí"),
        QStringLiteral("FINISH.WAV - aby na konec zazněl aplaus"),
        QStringLiteral(""),
        QStringLiteral("Takže, nejdříve v menu Dlazko zvolíte Zamíchat a až"),
        QStringLiteral("se tak stane, stačí tahovnici složit a je to!"),
        QStringLiteral(""),
        QStringLiteral("A  kdyby se  vám obrázek,  jenž skládati  máte zdál"),
        QStringLiteral("poněkud nevkusný, můžete  ho  jednoduše  vyměnit za"),
        QStringLiteral("jakýko-li  jiný, avšak  POZOR!!! Onen  obrázek musí"),
        QStringLiteral("mít  velikost  300x300  pixelů,  jinak  by  problém"),
        QStringLiteral("nastati mohl!"),
    };
}

InstructionsWindow::InstructionsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAccessibleRole(this, QAccessible::Window);
    setWindowTitle(QStringLiteral("Návod"));
    setWindowIcon(programIcon());
    setFont(designFont(13));
    resize(475, 306);
    move(201, 123);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("instructionsText"));
    text_->setGeometry(8, 8, 457, 241);
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fitLinesInText(text_, int(builtinInstructions().size()));
    showInstructions(builtinInstructions());

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(200, 264, 75, 25);
    okButton_->setDefault(true);
    QFont bold = okButton_->font();
    bold.setBold(true);
    okButton_->setFont(bold);
    connect(okButton_, &QPushButton::clicked, this, &QWidget::hide);
}

void InstructionsWindow::showInstructions(const QStringList& lines)
{
    text_->setPlainText(shownLines(lines).join(u'\n'));
}

void InstructionsWindow::keyPressEvent(QKeyEvent* event)
{
    if (!pressDefaultButton(event, okButton_))
        QWidget::keyPressEvent(event);
}

void InstructionsWindow::closeEvent(QCloseEvent* event)
{
    // Closing from the frame only hides the window, as "OK" does.
    event->ignore();
    hide();
}

}  // namespace dlazko
