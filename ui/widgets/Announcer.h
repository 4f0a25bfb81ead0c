#pragma once

#include <QWidget>

namespace dlazko {

// Tells a screen reader what the player would otherwise only see. For the
// accessibility bus it is a notification, which screen readers speak as soon
// as it shows; every announcement renames it and shows it again. It takes no
// room on the screen.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent = nullptr);

    void announce(const QString& message);
};

}  // namespace dlazko
