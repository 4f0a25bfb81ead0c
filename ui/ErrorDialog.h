#pragma once

#include <QString>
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

}  // namespace dlazko
