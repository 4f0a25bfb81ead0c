#include "ErrorDialog.h"

#include <QMessageBox>

namespace dlazko {

const QString ApplicationTitle = QStringLiteral("Dlazko 3x3 for Windows 95");

namespace {
ErrorSink& currentSink()
{
    static ErrorSink sink;
    return sink;
}

void showMessage(QMessageBox::Icon icon, const QString& text)
{
    if (currentSink()) {
        currentSink()(text);
        return;
    }
    QMessageBox box(icon, ApplicationTitle, text, QMessageBox::Ok);
    box.exec();
}
}  // namespace

QString errorDialogText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void showError(const QString& message)
{
    showMessage(QMessageBox::Critical, errorDialogText(message));
}

void showNotice(const QString& message)
{
    showMessage(QMessageBox::Information, message);
}

ErrorSink setErrorSink(ErrorSink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

}  // namespace dlazko
