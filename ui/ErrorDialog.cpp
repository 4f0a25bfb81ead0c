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
}  // namespace

QString errorDialogText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void showError(const QString& message)
{
    const QString text = errorDialogText(message);
    if (currentSink()) {
        currentSink()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, text, QMessageBox::Ok);
    box.exec();
}

ErrorSink setErrorSink(ErrorSink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

}  // namespace dlazko
