#pragma once

#include <QColor>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dlazko {

class SpinEdit;
class TForm1;
class TForm4;

// The setup window: picture, background colour, shuffle count, player's
// name, sound and preview. It is left only through "OK" and "Storno";
// "Storno" puts back the snapshot the main window took when it opened it.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    void attachWindows(TForm1* form1, TForm4* form4);

    // The colour shown by Panel1, a mirror of the background colour.
    QColor panelColor() const;
    void setPanelColor(const QColor& color);

    QLabel* Label3;
    QLabel* Image2;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLabel* Image1;
    QFrame* Panel1;
    QLabel* Label1;
    SpinEdit* SpinEdit1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QLabel* Label4;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;

public slots:
    void Image2Click();
    void Image1Click();
    void Button1Click();
    void Button2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TForm1* form1_ = nullptr;
    TForm4* form4_ = nullptr;
    QObject* pressed_ = nullptr;
};

}  // namespace dlazko
