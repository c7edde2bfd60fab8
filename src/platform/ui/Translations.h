#pragma once

class QCoreApplication;

namespace vkd::ui {

// Qt's own texts (the standard buttons of message boxes, the file, print and
// page set-up dialogs) in Brazilian Portuguese, from Qt's translations. Run
// once, after the application object is made. Returns false, after a line in
// the log, when the translations are not installed: Qt then speaks English.
bool installQtTranslations(QCoreApplication& app);

}  // namespace vkd::ui
