#pragma once

class QCoreApplication;

namespace dlazko {

// Loads Qt's own Czech texts (file, colour and message dialogs) into the
// application, whatever the system's language, so every dialog speaks Czech
// like the rest of the game. Returns false when Qt's Czech translation is
// not installed; the dialogs then stay in Qt's English.
bool installCzechQtTranslation(QCoreApplication& app);

}  // namespace dlazko
