#pragma once

#include "platform/report/Document.h"

#include <QDialog>
#include <QPrinter>

class QAction;
class QLabel;
class QScrollArea;

namespace vkd::report {

class PageView;

enum class PreviewMode { Modal, Modeless };

// The preview of a laid-out document: page view, zoom, page navigation,
// print, printer set-up and saving as PDF, text or spreadsheet. It prints
// and saves the sheets it shows.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(Document doc, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const Document& document() const { return doc_; }
    int currentPage() const;  // 0-based
    int pageCount() const { return int(doc_.pages.size()); }
    double zoom() const;
    QPrinter& printer() { return printer_; }
    PageView* pageView() const { return view_; }

    // Writes the document in the format its suffix names (.pdf, .txt,
    // .xlsx); failures are shown to the user. True when written.
    bool saveTo(const QString& path);

    // Modeless: the program's other windows stay usable, and the call
    // returns when the preview is closed; modal: exec().
    void run(PreviewMode mode);

public slots:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void print();
    void printerSetup();
    void save();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void goTo(int index);
    void setZoom(double zoom);
    void refresh();

    Document doc_;
    QPrinter printer_;
    PageView* view_;
    QScrollArea* scroll_;
    QLabel* pageLabel_;
    QLabel* zoomLabel_;
    QAction* first_;
    QAction* previous_;
    QAction* next_;
    QAction* last_;
    QAction* print_;
    bool fitWidth_ = true;
};

// Shows a document maximised and zoomed to the page width; returns when the
// preview is closed.
void showPreview(Document doc, PreviewMode mode, QWidget* parent = nullptr);

}  // namespace vkd::report
