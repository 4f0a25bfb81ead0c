#pragma once

// The five windows started in a temporary working folder, the way the game
// starts in the player's folder; error dialogs are collected instead of shown.
#include "ErrorDialog.h"
#include "GameWindows.h"
#include "SpinEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class GameInFolder {
public:
    GameInFolder() : previous_(QDir::currentPath())
    {
        QDir::setCurrent(dir_.path());
        dlazko::setErrorSink([this](const QString& text) { errors << text; });
    }

    ~GameInFolder()
    {
        windows_.reset();
        dlazko::setErrorSink({});
        QDir::setCurrent(previous_);
    }

    GameInFolder(const GameInFolder&) = delete;
    GameInFolder& operator=(const GameInFolder&) = delete;

    bool ready() const { return dir_.isValid() && QDir::currentPath() == QDir(dir_.path()).absolutePath(); }
    QString path(const QString& name) const { return QDir(dir_.path()).absoluteFilePath(name); }

    // Creates the windows and runs the start-up; true when it ran to its end.
    bool start()
    {
        windows_ = std::make_unique<dlazko::GameWindows>();
        windows_->Form1.FormActivate();
        return windows_->Form1.CheckBox11->isChecked();
    }

    // "Zamíchat" with the given number of steps; "0" leaves the picture whole.
    void shuffle(const QString& steps)
    {
        windows_->Form2.SpinEdit1->setText(steps);
        windows_->Form1.Mich1Click();
    }

    dlazko::TForm1& form1() { return windows_->Form1; }
    dlazko::TForm2& form2() { return windows_->Form2; }

    QStringList errors;

private:
    QTemporaryDir dir_;
    QString previous_;
    std::unique_ptr<dlazko::GameWindows> windows_;
};
