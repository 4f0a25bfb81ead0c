/*
 * Shows the instructions in a memo that starts with the built-in page and takes the text of a file
 * when loadInstructions() finds one. The file's bytes are decoded, split into lines, cut to a
 * bounded length by shownLines() and joined again for the memo. Since the constructor fills the
 * memo first, the window has something to show whether or not loading is tried. Leaving the window
 * hides it and keeps the text.
 */
#include "Navod.h"

#include "Design.h"
#include "TextFile.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtMath>

namespace dlazko {

namespace {
const QString InstructionsFileName = QStringLiteral("Dlazko.txt");

void setMemoLines(QPlainTextEdit* memo, const QStringList& lines)
{
    memo->setPlainText(TForm3::shownLines(lines).join(u'\n'));
}

// Makes the memo's font just small enough that this many lines show whole
// without scrolling: whatever face the system falls back to, the built-in
// text never ends in a half-cut line. A longer text scrolls.
void fitLinesInMemo(QPlainTextEdit* memo, int lineCount)
{
    // Read from the widget's present geometry, so the memo must have its final size before this is
    // called; the constructor sets it first.
    const int available = memo->contentsRect().height() - 2 * qCeil(memo->document()->documentMargin());
    QFont font = memo->font();
    // The size goes down a pixel at a time and the first that fits is kept, so a font that fits
    // already is not changed. Below 8 pixels it does not go.
    while (font.pixelSize() > 8 && QFontMetrics(font).lineSpacing() * lineCount > available)
        font.setPixelSize(font.pixelSize() - 1);
    memo->setFont(font);
}
}  // namespace

QStringList TForm3::shownLines(const QStringList& lines)
{
    QStringList shown;
    for (const QString& line : lines) {
        if (line.size() <= LongestShownLine) {
            shown << line;
            continue;
        }
        // A line of exactly 1000 characters was kept whole above; one of 1001 gives a piece of
        // 1000 and a piece of 1.
        for (qsizetype at = 0; at < line.size(); at += LongestShownLine)
            shown << line.mid(at, LongestShownLine);
    }
    return shown;
}

QStringList TForm3::builtinInstructions()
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

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Návod"));
    setWindowIcon(programIcon());
    setFont(designFont(13));
    resize(475, 306);
    move(201, 123);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(8, 8, 457, 241);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fitLinesInMemo(Memo1, int(builtinInstructions().size()));
    setMemoLines(Memo1, builtinInstructions());

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(200, 264, 75, 25);
    Button1->setDefault(true);
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::loadInstructions()
{
    // The path is worked out at each call, so it follows the current directory of that moment. An
    // error thrown while reading leaves this method before the memo is touched.
    const auto bytes = readFileIfPresent(fullPathInCurrentDirectory(InstructionsFileName));
    if (bytes)
        setMemoLines(Memo1, splitTextLines(decodeWindows1250(*bytes)));
}

void TForm3::Button1Click()
{
    hide();
}

// QDialog would do this by itself, but this window is a plain QWidget. click() sends the key down
// the same path as the mouse, through the clicked signal to Button1Click().
void TForm3::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the default button "OK".
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Button1->click();
    else
        QWidget::keyPressEvent(event);
}

void TForm3::closeEvent(QCloseEvent* event)
{
    // Closing from the frame only hides the window, as "OK" does.
    event->ignore();
    hide();
}

}  // namespace dlazko
