#pragma once

#include "platform/ui/Form.h"

class QPushButton;

// "Sobre o Sistema": the product title, the version, the picture and the
// maker's contact line.
class TAboutBox : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QPushButton* OKButton;
};
