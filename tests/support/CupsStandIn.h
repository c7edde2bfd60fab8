#pragma once

#include "platform/print/CupsClient.h"
#include "platform/print/PrinterSetup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <vector>

namespace vkd::test {

// The print service as a test sets it up, for as long as it lives: queues
// and their state, the default destination, the service running or not. It
// answers lpstat, lpoptions and lp as CUPS does in the C locale, keeps the
// jobs lp gave it, and takes page jobs as PDF files once the program's own
// queue check let them through.
class CupsStandIn {
public:
    enum class Driver { Raw, PostScript, Pdf };
    struct Job {
        QString queue;
        QString title;
        QByteArray data;  // raw jobs; empty for page jobs
        bool held = false;  // sent to a paused queue: it waits there
    };

    CupsStandIn();
    ~CupsStandIn();
    CupsStandIn(const CupsStandIn&) = delete;
    CupsStandIn& operator=(const CupsStandIn&) = delete;

    CupsStandIn& addQueue(const QString& name, Driver driver = Driver::Raw);
    CupsStandIn& setDefault(const QString& name);  // the queue may be missing
    CupsStandIn& reject(const QString& name);       // cupsreject
    CupsStandIn& pause(const QString& name);        // cupsdisable
    CupsStandIn& stop();                            // the scheduler is not running

    const std::vector<Job>& jobs() const { return jobs_; }
    int pageJobs() const { return pageJobs_; }
    // The PDF of the last page job.
    QString pagePdf() const { return dir_.filePath(QStringLiteral("page-job.pdf")); }

private:
    struct Queue {
        Driver driver = Driver::Raw;
        bool accepting = true;
        bool paused = false;
    };

    print::CupsAnswer answer(const QString& program, const QStringList& args, const QByteArray& input);
    print::CupsAnswer lpstat(const QStringList& args) const;
    print::CupsAnswer lpoptions(const QStringList& args) const;
    print::CupsAnswer lp(const QStringList& args, const QByteArray& input);

    bool running_ = true;
    QString default_;
    std::map<QString, Queue> queues_;
    std::vector<Job> jobs_;
    int pageJobs_ = 0;
    int nextId_ = 1;
    QTemporaryDir dir_;
    print::CupsRunner previousRunner_;
    print::PrinterSetup previousSetup_;
};

}  // namespace vkd::test
