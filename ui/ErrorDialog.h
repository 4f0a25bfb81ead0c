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

// Shows a message that is no failure the same way, with an information
// icon and the text as it is.
void showNotice(const QString& message);

// Where the dialogs' texts go instead of the dialogs; tests install a recorder.
// Returns the previous sink; an empty sink restores the dialog.
using ErrorSink = std::function<void(const QString&)>;
ErrorSink setErrorSink(ErrorSink sink);

}  // namespace dlazko
