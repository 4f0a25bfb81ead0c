#include "Dlazko1.h"

#include "About.h"
#include "Design.h"
#include "DlazObr.h"
#include "DlazkoS.h"
#include "ErrorDialog.h"
#include "Navod.h"
#include "Picture.h"
#include "SpinEdit.h"
#include "TextFile.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <utility>

namespace dlazko {

namespace {
// The window's content below the menu bar, in design pixels.
constexpr int ClientWidth = 514;
constexpr int ClientHeight = 327;
constexpr int RankCount = 14;
constexpr int ListItemHeight = 16;

// Design columns and rows of the in-place indicators.
constexpr int IndicatorColumns[3] = {460, 476, 492};
constexpr int IndicatorRows[3] = {9, 25, 41};
}  // namespace

void BackgroundShape::setBrushColor(const QColor& color)
{
    brush_ = color;
    update();
}

void BackgroundShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(brush_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TileImage::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void TileImage::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release over the same image, as on a button.
    if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        pressed_ = false;
        emit clicked();
    }
    pressed_ = false;
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tahovnice"));
    setWindowIcon(programIcon());
    setFont(designFont(13));

    auto* client = new QWidget(this);
    client->setMinimumSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    Shape1 = new BackgroundShape(client);
    Shape1->setGeometry(5, 7, 310, 311);

    Bevel1 = new QFrame(client);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, 0, ClientWidth, 2);

    Label1 = new QLabel(QStringLiteral("Počet tahů:"), client);
    Label1->move(336, 6);
    Label1->adjustSize();
    Label2 = new QLabel(QStringLiteral("Tabulka nejlepších"), client);
    Label2->move(329, 62);
    Label2->adjustSize();

    Gauge1 = new QProgressBar(client);
    Gauge1->setOrientation(Qt::Vertical);
    Gauge1->setTextVisible(false);
    Gauge1->setRange(0, 9);
    Gauge1->setValue(9);
    Gauge1->setGeometry(448, 9, 9, 48);
    QPalette gaugePalette = Gauge1->palette();
    gaugePalette.setColor(QPalette::Highlight, Qt::blue);
    Gauge1->setPalette(gaugePalette);

    const QPixmap builtin = resourcePicture(QStringLiteral(":/assets/builtin.bmp"), "bmp");
    for (int n = 1; n <= TileCount; ++n) {
        auto* panel = new QFrame(client);
        panel->setObjectName(QStringLiteral("Panel%1").arg(n));
        panel->setGeometry(0, 0, TileSize, TileSize);
        auto* image = new TileImage(panel);
        image->setObjectName(QStringLiteral("Image%1").arg(n));
        image->setGeometry(0, 0, 300, 300);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (n == 1)
            image->setPixmap(builtin);
        connect(image, &TileImage::clicked, this, [this, n] { ImageClick(n); });
        panels_[n - 1] = panel;
        images_[n - 1] = image;
    }
    // The designer's 3 x 3 grid until the board view set-up places the panels.
    for (int n = 1; n <= TileCount; ++n)
        panels_[n - 1]->move(BoardOrigin + TileSize * ((n - 1) % 3), BoardOrigin + TileSize * ((n - 1) / 3));

    CheckBox11 = new QCheckBox(client);
    CheckBox11->setGeometry(336, 169, 10, 16);
    CheckBox11->hide();

    Edit1 = new QLineEdit(client);
    Edit1->setGeometry(329, 25, 104, 28);
    Edit1->setEnabled(false);
    Edit1->setReadOnly(true);
    Edit1->setFont(designFont(18, true));

    ListBox1 = new QListWidget(client);
    ListBox1->setGeometry(356, 80, 149, 233);
    ListBox1->setUniformItemSizes(true);

    for (int n = 1; n <= TileCount; ++n) {
        auto* box = new QCheckBox(client);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(n));
        box->setGeometry(IndicatorColumns[(n - 1) % 3], IndicatorRows[(n - 1) / 3], 18, 16);
        box->setEnabled(false);
        box->setChecked(true);
        indicators_[n - 1] = box;
    }

    Memo1 = new QTextEdit(client);
    Memo1->setGeometry(329, 80, 24, 233);
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->document()->setDocumentMargin(1);
    QTextCursor cursor(Memo1->document());
    QTextBlockFormat rankFormat;
    rankFormat.setAlignment(Qt::AlignRight);
    rankFormat.setLineHeight(ListItemHeight, QTextBlockFormat::FixedHeight);
    for (int rank = 1; rank <= RankCount; ++rank) {
        if (rank > 1)
            cursor.insertBlock();
        cursor.setBlockFormat(rankFormat);
        cursor.insertText(QString::number(rank));
    }

    buildMenu();
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    move(MainWindowDesignPlace);
}

void TForm1::buildMenu()
{
    auto addItem = [this](QMenu* menu, const QString& caption, const QKeySequence& shortcut) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(shortcut);
        addAction(action);  // shortcuts work while the menu is closed
        return action;
    };

    QMenu* dlazko = menuBar()->addMenu(QStringLiteral("&Dlazko"));
    Mich1 = addItem(dlazko, QStringLiteral("&Zamíchat"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Sloz1 = addItem(dlazko, QStringLiteral("&Složit"), QKeySequence(Qt::CTRL | Qt::Key_S));
    dlazko->addSeparator();
    Exit1 = addItem(dlazko, QStringLiteral("&Konec"), QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu* settings = menuBar()->addMenu(QStringLiteral("N&astavení"));
    BP1 = addItem(settings, QStringLiteral("&Barvy pozadí"), QKeySequence(Qt::CTRL | Qt::Key_B));
    Nastobrzek1 = addItem(settings, QStringLiteral("&Obrázku"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Zvuk1 = addItem(settings, QStringLiteral("Z&vuk"), QKeySequence(Qt::CTRL | Qt::Key_V));
    // Zvuk1Click: a checkable action flips its own check mark when it is
    // clicked or its shortcut is pressed, and that is all the item does.
    Zvuk1->setCheckable(true);
    Zvuk1->setChecked(true);
    Uk = addItem(settings, QStringLiteral("U&kazovat celý obrázek"), QKeySequence(Qt::CTRL | Qt::Key_K));
    Uk->setCheckable(true);
    Uk->setChecked(true);
    settings->addSeparator();
    SetUp1 = addItem(settings, QStringLiteral("Set &Up"), QKeySequence(Qt::CTRL | Qt::Key_U));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Nápověda"));
    Help1 = addItem(help, QStringLiteral("&Help"), QKeySequence(Qt::CTRL | Qt::Key_H));
    help->addSeparator();
    About1 = addItem(help, QStringLiteral("&About"), QKeySequence());

    connect(Mich1, &QAction::triggered, this, &TForm1::Mich1Click);
    connect(Sloz1, &QAction::triggered, this, &TForm1::Sloz1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(BP1, &QAction::triggered, this, &TForm1::BP1Click);
    connect(Nastobrzek1, &QAction::triggered, this, &TForm1::Nastobrzek1Click);
    connect(Uk, &QAction::triggered, this, &TForm1::UkClick);
    connect(SetUp1, &QAction::triggered, this, &TForm1::Nastaven1Click);
    connect(Help1, &QAction::triggered, this, &TForm1::Help1Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
}

void TForm1::attachWindows(TForm2* form2, TAboutBox* aboutBox, TForm3* form3, TForm4* form4)
{
    form2_ = form2;
    aboutBox_ = aboutBox;
    form3_ = form3;
    form4_ = form4;
}

void TForm1::FormActivate()
{
    if (CheckBox11->isChecked())
        return;
    const bool completed = guarded([this] {
        const QPixmap builtin = images_[0]->pixmap();
        for (int n = 2; n <= TileCount; ++n)
            images_[n - 1]->setPixmap(builtin);
        form4_->Image1->setPixmap(builtin);

        ensureScoreFile(fullPathInCurrentDirectory(ScoreFileName));
        IniPath = fullPathInCurrentDirectory(SettingsFileName);
        const auto reading = readSettingsFile(IniPath);
        if (reading) {
            applySettings(*reading);
            if (!reading->error.isEmpty())
                throw FileError(reading->error);
            // The path field is left as it is, whether or not the file is there.
            if (reading->has(SettingsLine::PicturePath) && canOpenForReading(reading->values.picturePath))
                loadPictureIntoAllImages(reading->values.picturePath);
        }
        form3_->loadInstructions();

        ScorePath = fullPathInCurrentDirectory(ScoreFileName);
        setUpSounds();
        scores_.replaceAll(readScoreLines(ScorePath));
        showScores();

        game_.startUp();
        boardViewSetUp();
        CheckBox11->setChecked(true);
    });
    // Closing the error dialog hands activation back to this window, soon or
    // late; the window asks for it itself, so it comes also where nothing
    // else hands it back. That activation is no return of the player's and
    // does not start the start-up again; the next one, after the player has
    // been elsewhere, does.
    if (!completed && !isActiveWindow()) {
        activationFromErrorDialog_ = true;
        activateWindow();
    }
}

void TForm1::applySettings(const SettingsReading& reading)
{
    const Settings& s = reading.values;
    if (reading.has(SettingsLine::PlayerName))
        form2_->Edit2->setText(s.playerName);
    if (reading.has(SettingsLine::PicturePath))
        form2_->Edit1->setText(s.picturePath);
    if (reading.has(SettingsLine::ShuffleCount))
        form2_->SpinEdit1->setValue(s.shuffleCount);
    if (reading.has(SettingsLine::MainLeft))
        move(s.mainLeft, y());
    if (reading.has(SettingsLine::MainTop))
        move(x(), s.mainTop);
    if (reading.has(SettingsLine::PreviewLeft))
        form4_->move(s.previewLeft, form4_->y());
    if (reading.has(SettingsLine::PreviewTop))
        form4_->move(form4_->x(), s.previewTop);
    // A place the player could not reach a window from gives way to its
    // design place, and Konec then writes where the window shows.
    keepWithinReach(*this, MainWindowDesignPlace);
    keepWithinReach(*form4_, PreviewDesignPlace);
    if (reading.has(SettingsLine::BackgroundColour))
        setBackColorValue(s.backgroundColour);
    if (reading.has(SettingsLine::Sound))
        Zvuk1->setChecked(s.sound);
    if (reading.has(SettingsLine::Preview))
        setPreviewShown(s.preview);
}

Settings TForm1::currentSettings() const
{
    Settings s;
    s.playerName = form2_->Edit2->text();
    s.picturePath = form2_->Edit1->text();
    // As the shuffle reads the field, not as the field would clamp it.
    s.shuffleCount = parseShuffleCount(shuffleCountText());
    s.mainLeft = x();
    s.mainTop = y();
    s.previewLeft = form4_->x();
    s.previewTop = form4_->y();
    s.backgroundColour = backColorValue();
    s.sound = Zvuk1->isChecked();
    s.preview = Uk->isChecked();
    return s;
}

void TForm1::Exit1Click()
{
    if (guarded([this] { writeSettingsFile(IniPath, currentSettings()); }))
        close();
}

void TForm1::setUpSounds()
{
    MoveSoundPath = fullPathInCurrentDirectory(QStringLiteral("posun.wav"));
    FinishSoundPath = fullPathInCurrentDirectory(QStringLiteral("Finish.wav"));
    if (!canOpenForReading(MoveSoundPath)) {
        Zvuk1->setChecked(false);
        Zvuk1->setEnabled(false);
        form2_->CheckBox1->setEnabled(false);
    }
}

void TForm1::Serad(int seam)
{
    QFrame* p1 = Pan(1);
    Pan(4)->move(p1->x(), Pan(4)->y());
    Pan(7)->move(p1->x(), Pan(7)->y());
    Pan(2)->move(p1->x() + p1->width() + seam, Pan(2)->y());
    Pan(5)->move(Pan(2)->x(), Pan(5)->y());
    Pan(8)->move(Pan(2)->x(), Pan(8)->y());
    Pan(3)->move(Pan(2)->x() + Pan(2)->width() + seam, Pan(3)->y());
    Pan(6)->move(Pan(3)->x(), Pan(6)->y());
    Pan(9)->move(Pan(3)->x(), Pan(9)->y());
    Pan(2)->move(Pan(2)->x(), p1->y());
    Pan(3)->move(Pan(3)->x(), p1->y());
    Pan(4)->move(Pan(4)->x(), p1->y() + p1->height() + seam);
    Pan(5)->move(Pan(5)->x(), Pan(4)->y());
    Pan(6)->move(Pan(6)->x(), Pan(4)->y());
    Pan(7)->move(Pan(7)->x(), Pan(4)->y() + Pan(4)->height() + seam);
    Pan(8)->move(Pan(8)->x(), Pan(7)->y());
    Pan(9)->move(Pan(9)->x(), Pan(7)->y());
    const int side = Pan(9)->x() + Pan(9)->width();
    Shape1->resize(side, side);
}

void TForm1::boardViewSetUp()
{
    for (QFrame* panel : panels_)
        panel->resize(TileSize, TileSize);
    Serad(0);
    QFrame* p1 = Pan(1);
    QFrame* p9 = Pan(9);
    Shape1->resize(p9->x() + p9->width() + p1->x() - 2 * Shape1->x(),
                   p9->y() + p9->height() + p1->y() - 2 * Shape1->y());

    const int right = Shape1->x() + Shape1->width();
    Edit1->move(right + 11, Edit1->y());
    Memo1->move(right + 11, Memo1->y());
    Label2->move(right + 11, Label2->y());
    ListBox1->move(right + Memo1->width() + 14, ListBox1->y());
    Label1->move(right + 17, Label1->y());
    Gauge1->move(right + Edit1->width() + 23, Gauge1->y());
    const int columns[3] = {
        Gauge1->x() + Gauge1->width() + 3,
        Gauge1->x() + Gauge1->width() + 3 + indicators_[0]->width() - 1,
        Gauge1->x() + Gauge1->width() + 3 + indicators_[0]->width() - 1 + indicators_[1]->width() - 1,
    };
    for (int n = 1; n <= TileCount; ++n)
        indicators_[n - 1]->move(columns[(n - 1) % 3], indicators_[n - 1]->y());

    for (int n = 1; n <= TileCount; ++n)
        images_[n - 1]->move(-TileSize * ((n - 1) % 3), -TileSize * ((n - 1) / 3));
}

void TForm1::applyDeferredUpdates()
{
    if (!deferred_)
        return;
    DeferredUpdates updates = std::exchange(*deferred_, DeferredUpdates{});
    for (int n = 1; n <= TileCount; ++n) {
        if (!updates.panelMoves[n - 1].isNull())
            Pan(n)->move(Pan(n)->pos() + updates.panelMoves[n - 1]);
        if (updates.indicators[n - 1])
            indicators_[n - 1]->setChecked(*updates.indicators[n - 1]);
    }
    if (updates.counterText)
        Edit1->setText(QString::fromStdString(*updates.counterText));
    if (updates.progress)
        Gauge1->setValue(*updates.progress);
}

// The layout calls read and place panels directly, so moves deferred before
// them are applied first.
void TForm1::placeFirstPanelAtOrigin()
{
    applyDeferredUpdates();
    Pan(1)->move(BoardOrigin, BoardOrigin);
}

void TForm1::movePanel(int panel, int dx, int dy)
{
    if (deferred_)
        deferred_->panelMoves[panel - 1] += QPoint(dx, dy);
    else
        Pan(panel)->move(Pan(panel)->pos() + QPoint(dx, dy));
}

void TForm1::setPanelVisible(int panel, bool visible)
{
    applyDeferredUpdates();
    Pan(panel)->setVisible(visible);
}

void TForm1::arrangePanels(int seam)
{
    applyDeferredUpdates();
    Serad(seam);
}

void TForm1::setCounterText(const std::string& text)
{
    if (deferred_)
        deferred_->counterText = text;
    else
        Edit1->setText(QString::fromStdString(text));
}

void TForm1::setIndicator(int cell, bool inPlace)
{
    if (deferred_)
        deferred_->indicators[cell - 1] = inPlace;
    else
        indicators_[cell - 1]->setChecked(inPlace);
}

void TForm1::setProgress(int cellsInPlace)
{
    if (deferred_)
        deferred_->progress = cellsInPlace;
    else
        Gauge1->setValue(cellsInPlace);
}

bool TForm1::soundEnabled() const
{
    return Zvuk1->isChecked();
}

std::string TForm1::playerName() const
{
    return form2_->Edit2->text().toStdString();
}

std::string TForm1::shuffleCountText() const
{
    return form2_->SpinEdit1->text().toStdString();
}

void TForm1::playMoveSound()
{
    MediaPlayer1.play(MoveSoundPath);
}

void TForm1::playFinishSound()
{
    MediaPlayer1.play(FinishSoundPath);
}

void TForm1::recordResult(const std::string& entry)
{
    // The list shows the new entry even when saving it fails.
    const auto refresh = qScopeGuard([this] { showScores(); });
    scores_.record(QString::fromStdString(entry), ScorePath);
}

void TForm1::showScores()
{
    // The list box is far narrower than this; laying out a hand-edited line
    // of millions of characters took seconds at every repaint.
    constexpr qsizetype MaxShownLength = 256;
    QStringList shown;
    shown.reserve(scores_.items().size());
    for (const QString& entry : scores_.items())
        shown << entry.left(MaxShownLength);
    ListBox1->clear();
    ListBox1->addItems(shown);
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox1->item(i)->setSizeHint(QSize(0, ListItemHeight));
}

void TForm1::reportError(const std::string& message)
{
    showError(QString::fromStdString(message));
}

void TForm1::Mich1Click()
{
    guarded([this] {
        deferred_.emplace();
        const auto showEnd = qScopeGuard([this] {
            applyDeferredUpdates();
            deferred_.reset();
        });
        game_.shuffle(*random_);
    });
}

void TForm1::Sloz1Click()
{
    guarded([this] { game_.assemble(); });
}

void TForm1::ImageClick(int n)
{
    guarded([this, n] { game_.tileClicked(n); });
}

void TForm1::loadPictureIntoAllImages(const QString& path)
{
    const QPixmap picture = loadPictureFile(path);
    for (TileImage* image : images_)
        image->setPixmap(picture);
    form4_->showPicture(picture);
}

std::int32_t TForm1::backColorValue() const
{
    return backColorValue_;
}

void TForm1::setBackColorValue(std::int32_t value)
{
    backColorValue_ = value;
    const QColor color = colorFromValue(value);
    Shape1->setBrushColor(color);
    form2_->setPanelColor(color);
}

void TForm1::chooseBackgroundColor(QWidget* dialogParent)
{
    if (ColorDialog1.Execute(dialogParent))
        setBackColorValue(colorValue(ColorDialog1.Color));
}

void TForm1::setPreviewShown(bool shown)
{
    Uk->setChecked(shown);
    form4_->setVisible(shown);
}

void TForm1::Nastaven1Click()
{
    guarded([this] {
        SnapPlayerName = form2_->Edit2->text();
        SnapBackColor = backColorValue();
        SnapPicturePath = form2_->Edit1->text();
        SnapShuffleCount = form2_->SpinEdit1->value();
        SnapSound = Zvuk1->isChecked();
        form2_->CheckBox1->setChecked(SnapSound);
        form2_->CheckBox2->setChecked(form4_->isVisible());
        // An open window stays where it is, behind others if it is there.
        form2_->show();
    });
}

void TForm1::Nastobrzek1Click()
{
    guarded([this] {
        if (!OpenDialog1.Execute(this))
            return;
        const QString path = OpenDialog1.FileName;
        loadPictureIntoAllImages(path);
        form2_->Edit1->setText(path);
    });
}

void TForm1::BP1Click()
{
    guarded([this] { chooseBackgroundColor(this); });
}

void TForm1::UkClick()
{
    // The menu has already flipped Uk's check mark; the preview follows it.
    guarded([this] { setPreviewShown(Uk->isChecked()); });
}

void TForm1::Help1Click()
{
    guarded([this] { form3_->show(); });
}

void TForm1::About1Click()
{
    guarded([this] { aboutBox_->show(); });
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (activationFromErrorDialog_)
            activationFromErrorDialog_ = false;
        else
            FormActivate();
    }
    return QMainWindow::event(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Where no window manager hands out focus the window asks for it, so the
    // start-up runs all the same.
    if (!CheckBox11->isChecked())
        activateWindow();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Bevel1->resize(width(), Bevel1->height());
}

}  // namespace dlazko
