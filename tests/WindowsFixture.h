// The game's five windows in a fresh temporary current folder, the way the
// game starts in the player's folder, with the picture and colour dialogs
// answered by script and the error dialog's texts recorded instead of shown.
#pragma once

#include "ErrorDialog.h"
#include "GameWindows.h"
#include "SpinEdit.h"
#include "TestFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLabel>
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
    QList<QColor> openingColors;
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
    // activation (form1().FormActivate()) runs the start-up.
    void createWindows()
    {
        windows = std::make_unique<GameWindows>();
        form1().OpenDialog1.run = [this](QWidget*, QString& fileName) {
            offeredFileNames.append(fileName);
            const QString answer = take(pictureAnswers);
            if (!answer.isNull())
                fileName = answer;
            return !answer.isNull();
        };
        form1().ColorDialog1.run = [this](QWidget*, QColor& color) {
            openingColors.append(color);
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
        form1().FormActivate();
        return form1().CheckBox11->isChecked();
    }

    // For beforeStartUp: a "posun.wav" that keeps the sound item available.
    // Its content is never played by tests that use it.
    static void withMoveSound() { testing::writeFile(QStringLiteral("posun.wav"), QByteArray()); }

    TForm1& form1() { return windows->Form1; }
    TForm2& form2() { return windows->Form2; }
    TForm3& form3() { return windows->Form3; }
    TForm4& form4() { return windows->Form4; }
    TAboutBox& aboutBox() { return windows->AboutBox; }

    // "Zamíchat" with the given number of steps; "0" leaves the picture whole.
    void shuffle(const QString& steps)
    {
        form2().SpinEdit1->setText(steps);
        form1().Mich1->trigger();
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

    // The colour at the middle of the picture an image holds.
    static QColor colorOf(const QLabel* image)
    {
        const QImage picture = image->pixmap().toImage();
        return picture.pixelColor(picture.width() / 2, picture.height() / 2);
    }

    // Whether all nine tile images and the preview hold a picture of this colour.
    bool allImagesShow(const QColor& color)
    {
        for (const QLabel* image : form1().images_) {
            if (colorOf(image) != color)
                return false;
        }
        return colorOf(form4().Image1) == color;
    }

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
