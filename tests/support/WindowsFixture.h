// The game's five windows in a fresh temporary current folder, the way the
// game starts in the player's folder, with the picture and colour dialogs
// answered by script and the error dialog's texts recorded instead of shown.
// The windows get a fake sound player and a scripted random source unless a
// test asks for the real ones.
#pragma once

#include "BackgroundSquare.h"
#include "ClickableImage.h"
#include "ErrorDialog.h"
#include "FakeSound.h"
#include "GameWindows.h"
#include "ScriptedRandom.h"
#include "SpinEdit.h"
#include "StretchedPicture.h"
#include "TestFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

namespace dlazko {

struct WindowsFixture {
    // Now: the windows start with the fixture. Later: only the folder is made
    // current, so a test can lay files out (and check that it did) before
    // start() or createWindows().
    enum class Start { Now, Later };

    // What the windows get unless a test passes its own: nothing is heard,
    // and each shuffle draws the values a test gives here, then 0.
    testing::FakeSound sound;
    testing::ScriptedRandom random;
    // For a test about playback: the windows then get the game's media player.
    std::unique_ptr<MediaPlayer> realSound;

    QTemporaryDir dir;
    QString previousDir = QDir::currentPath();
    QStringList errors;
    ErrorSink previousSink;
    std::unique_ptr<GameWindows> windows;

    // What the picture dialog offered each time it opened, and the answers
    // it gives in turn (a null string, or no answer left: the player cancels).
    QStringList offeredFileNames;
    std::deque<QString> pictureAnswers;
    // The colour the colour dialog opened on each time, and its answers (an
    // invalid colour, or no answer left: the player cancels).
    QList<QColor> openingColours;
    std::deque<QColor> colorAnswers;

    explicit WindowsFixture(Start when = Start::Now)
    {
        if (!dir.isValid() || !QDir::setCurrent(dir.path()))
            qFatal("cannot work in a temporary folder");
        previousSink = setErrorSink([this](const QString& text) { errors.append(text); });
        if (when == Start::Now)
            start();
    }

    // beforeStartUp runs in the new current folder before the windows are
    // created, to lay out files the start-up reads.
    explicit WindowsFixture(const std::function<void()>& beforeStartUp) : WindowsFixture(Start::Later)
    {
        beforeStartUp();
        start();
    }

    WindowsFixture(const WindowsFixture&) = delete;
    WindowsFixture& operator=(const WindowsFixture&) = delete;

    ~WindowsFixture()
    {
        windows.reset();
        setErrorSink(previousSink);
        QDir::setCurrent(previousDir);
    }

    // The windows with the dialogs scripted, not yet activated: the first
    // activation (session().startUp()) runs the start-up.
    void createWindows(SoundPlayer* soundPlayer = nullptr, RandomSource* randomSource = nullptr)
    {
        if (!soundPlayer)
            soundPlayer = realSound ? static_cast<SoundPlayer*>(realSound.get()) : &sound;
        windows = std::make_unique<GameWindows>(soundPlayer, randomSource ? randomSource : &random);
        windows->pictureChooser.run = [this](QWidget*, QString& fileName) {
            offeredFileNames.append(fileName);
            const QString answer = take(pictureAnswers);
            if (!answer.isNull())
                fileName = answer;
            return !answer.isNull();
        };
        windows->colourChooser.run = [this](QWidget*, QColor& color) {
            openingColours.append(color);
            const QColor answer = take(colorAnswers);
            if (answer.isValid())
                color = answer;
            return answer.isValid();
        };
    }

    // Creates the windows and runs the start-up; true when it ran to its end.
    bool start()
    {
        createWindows();
        return session().startUp();
    }

    // For beforeStartUp: a "posun.wav" that keeps the sound item available.
    // Its content is never played by tests that use it.
    static void withMoveSound() { testing::writeFile(QStringLiteral("posun.wav"), QByteArray()); }

    GameSession& session() { return windows->session; }
    MainWindow& mainWindow() { return windows->mainWindow; }
    SetupWindow& setupWindow() { return windows->setupWindow(); }
    InstructionsWindow& instructionsWindow() { return windows->instructionsWindow(); }
    PreviewWindow& previewWindow() { return windows->previewWindow; }
    AboutBox& aboutBox() { return windows->aboutBox(); }

    // A window's widget by its object name; a missing one ends the test run.
    template <typename Widget>
    static Widget* child(QWidget& window, const QString& name)
    {
        auto* widget = window.findChild<Widget*>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }

    QLineEdit* moveCounter() { return child<QLineEdit>(mainWindow(), QStringLiteral("moveCounter")); }
    QListWidget* scoreList() { return child<QListWidget>(mainWindow(), QStringLiteral("scoreList")); }
    QProgressBar* progressBar() { return child<QProgressBar>(mainWindow(), QStringLiteral("progressBar")); }
    BackgroundSquare* backgroundSquare()
    {
        return child<BackgroundSquare>(mainWindow(), QStringLiteral("backgroundSquare"));
    }
    // The background square's fill as drawn, just inside its frame.
    QColor backgroundFill() { return backgroundSquare()->grab().toImage().pixelColor(1, 1); }
    QFrame* tile(int n) { return child<QFrame>(mainWindow(), QStringLiteral("tile%1").arg(n)); }
    ClickableImage* tileImage(int n)
    {
        return child<ClickableImage>(mainWindow(), QStringLiteral("tileImage%1").arg(n));
    }
    QCheckBox* indicator(int n) { return child<QCheckBox>(mainWindow(), QStringLiteral("indicator%1").arg(n)); }

    QFrame* rankNumbers() { return child<QFrame>(mainWindow(), QStringLiteral("rankNumbers")); }
    QLabel* movesLabel() { return child<QLabel>(mainWindow(), QStringLiteral("movesLabel")); }
    QLabel* scoresLabel() { return child<QLabel>(mainWindow(), QStringLiteral("scoresLabel")); }

    QLineEdit* picturePathField() { return child<QLineEdit>(setupWindow(), QStringLiteral("picturePath")); }
    QLineEdit* playerNameField() { return child<QLineEdit>(setupWindow(), QStringLiteral("playerName")); }
    SpinEdit* shuffleCountField() { return child<SpinEdit>(setupWindow(), QStringLiteral("shuffleCount")); }
    QCheckBox* soundBox() { return child<QCheckBox>(setupWindow(), QStringLiteral("soundBox")); }
    QCheckBox* previewBox() { return child<QCheckBox>(setupWindow(), QStringLiteral("previewBox")); }
    ClickableImage* pictureIcon() { return child<ClickableImage>(setupWindow(), QStringLiteral("pictureIcon")); }
    ClickableImage* colourIcon() { return child<ClickableImage>(setupWindow(), QStringLiteral("colourIcon")); }
    ClickableImage* colourPanel() { return child<ClickableImage>(setupWindow(), QStringLiteral("colourPanel")); }
    QColor colourPanelColour() { return colourPanel()->palette().color(QPalette::Window); }
    QPushButton* okButton(QWidget& window) { return child<QPushButton>(window, QStringLiteral("okButton")); }
    QPushButton* cancelButton() { return child<QPushButton>(setupWindow(), QStringLiteral("cancelButton")); }
    QPlainTextEdit* instructionsText()
    {
        return child<QPlainTextEdit>(instructionsWindow(), QStringLiteral("instructionsText"));
    }
    StretchedPicture* previewPicture() { return child<StretchedPicture>(previewWindow(), QStringLiteral("picture")); }

    // Puts text in a field as the player's typing or pasting does.
    static void type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        field->insert(text);
    }
    void typeShuffleCount(const QString& text) { type(shuffleCountField()->findChild<QLineEdit*>(), text); }

    // "Zamíchat" with the given number of steps; "0" leaves the picture whole.
    void shuffle(const QString& steps)
    {
        typeShuffleCount(steps);
        mainWindow().shuffleAction()->trigger();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) const { testing::writeFile(path(name), bytes); }
    QByteArray readFile(const QString& name) const { return testing::readFile(path(name)); }

    // A 300 x 300 picture of one colour, written in the format its name's
    // extension asks for; returns its full path.
    QString makePicture(const QString& name, const QColor& color, int side = 300) const
    {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(color);
        const QString full = path(name);
        if (!image.save(full))
            qFatal("cannot write the test picture %s", qPrintable(full));
        return full;
    }

    // The colour at the middle of what an image shows.
    static QColor colorOf(QWidget* image)
    {
        const QImage picture = image->grab().toImage();
        return picture.pixelColor(picture.width() / 2, picture.height() / 2);
    }

    // The colours at the middle of the nine tile images and of the preview.
    QList<QColor> imageColours()
    {
        QList<QColor> colours;
        for (int n = 1; n <= 9; ++n)
            colours << colorOf(tileImage(n));
        return colours << colorOf(previewPicture());
    }

    // Whether all nine tile images and the preview hold a picture of this colour.
    bool allImagesShow(const QColor& color) { return imageColours() == QList<QColor>(10, color); }

private:
    template <typename T>
    static T take(std::deque<T>& answers)
    {
        if (answers.empty())
            return T();
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace dlazko
