#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace dlazko {

// The application title, which captions the error dialog.
extern const QString ApplicationTitle;

// The message as the dialog shows it: a full stop is added when the last
// character's code lies above that of ".", so "(.xyz)" gets none.
QString errorDialogText(const QString& message);

// Shows the error dialog (error icon, OK button) and waits for OK.
void showError(const QString& message);

// Where the dialog's text goes instead of the dialog; tests install a recorder.
// Returns the previous sink; an empty sink restores the dialog.
using ErrorSink = std::function<void(const QString&)>;
ErrorSink setErrorSink(ErrorSink sink);

// Runs one event handler: a failure ends it and reaches the error dialog, so
// no exception unwinds through Qt's own frames. Returns whether the handler
// ran to its end.
template <typename Handler>
bool guarded(Handler&& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
        return false;
    }
}

}  // namespace dlazko
