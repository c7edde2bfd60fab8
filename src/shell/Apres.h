#pragma once

#include <QWidget>

// The splash form shown while the program starts: borderless, centred, with
// the product title, the version and the picture.
class TApres : public QWidget {
    Q_OBJECT
public:
    explicit TApres(QWidget* parent = nullptr);

    // Shown and painted at once, before the event loop runs.
    void showNow();
};

extern TApres* Apres;
