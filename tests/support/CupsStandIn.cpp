#include "support/CupsStandIn.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace vkd::test {

namespace {

// Leaves started at its default, so a failing command is told from one that could not be started,
// which answer reports for unknown programs.
print::CupsAnswer said(int exitCode, const QByteArray& out, const QByteArray& err = {}) {
    print::CupsAnswer a;
    a.exitCode = exitCode;
    a.out = out;
    a.err = err;
    return a;
}

}  // namespace

CupsStandIn::CupsStandIn() {
    // Both hooks capture this, so the destructor has to take them out before the object is gone.
    previousRunner_ = print::installCupsRunner(
        [this](const QString& program, const QStringList& args, const QByteArray& input) {
            return answer(program, args, input);
        });
    previousSetup_ = print::installPrinterSetup([this](QPrinter& printer) {
        // Comes first so that a queue it refuses by throwing is neither redirected nor counted.
        print::checkPrinterQueue(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The name is the same for each page job, so a later job replaces the earlier PDF while
        // pageJobs_ goes on counting.
        printer.setOutputFileName(pagePdf());
        ++pageJobs_;
    });
}

CupsStandIn::~CupsStandIn() {
    print::installPrinterSetup(std::move(previousSetup_));
    print::installCupsRunner(std::move(previousRunner_));
}

CupsStandIn& CupsStandIn::addQueue(const QString& name, Driver driver) {
    // Creates the queue if it is new. For a known name only the driver changes; a rejected or
    // paused queue stays so.
    queues_[name].driver = driver;
    return *this;
}

CupsStandIn& CupsStandIn::setDefault(const QString& name) {
    default_ = name;
    return *this;
}

CupsStandIn& CupsStandIn::reject(const QString& name) {
    // at throws for a queue that was not added, so a misspelt name stops the test instead of
    // creating a queue.
    queues_.at(name).accepting = false;
    return *this;
}

CupsStandIn& CupsStandIn::pause(const QString& name) {
    queues_.at(name).paused = true;
    return *this;
}

CupsStandIn& CupsStandIn::stop() {
    running_ = false;
    return *this;
}

print::CupsAnswer CupsStandIn::answer(const QString& program, const QStringList& args, const QByteArray& input) {
    if (program == u"lpstat") return lpstat(args);
    if (program == u"lpoptions") return lpoptions(args);
    if (program == u"lp") return lp(args, input);
    // Fails the test without ending it; the caller goes on with an answer that says the program
    // did not start.
    ADD_FAILURE() << "the print service stand-in has no answer for " << program.toStdString();
    print::CupsAnswer none;
    none.started = false;
    return none;
}

print::CupsAnswer CupsStandIn::lpstat(const QStringList& args) const {
    // Exit code 0 either way: whether the service runs can be told only from the text.
    if (args == QStringList{QStringLiteral("-r")})
        return said(0, running_ ? "scheduler is running\n" : "scheduler is not running\n");
    if (args == QStringList{QStringLiteral("-d")})
        return said(0, running_ && !default_.isEmpty() ? "system default destination: " + default_.toUtf8() + "\n"
                                                        : QByteArray("no system default destination\n"));
    ADD_FAILURE() << "lpstat " << args.join(u' ').toStdString() << ": not answered by the stand-in";
    return said(1, {});
}

print::CupsAnswer CupsStandIn::lpoptions(const QStringList& args) const {
    if (args.size() != 2 || args[0] != u"-p") {
        ADD_FAILURE() << "lpoptions " << args.join(u' ').toStdString() << ": not answered by the stand-in";
        return said(1, {});
    }
    const auto q = queues_.find(args[1]);
    // As CUPS: an unknown destination, or no service, gives nothing at all.
    if (!running_ || q == queues_.end()) return said(0, {});
    const Queue& queue = q->second;
    // One line of name=value pairs parted by blanks, with values that contain blanks in single
    // quotes. The raw driver is the one with printer-commands=none.
    QByteArray out = "copies=1 ";
    switch (queue.driver) {
    case Driver::Raw:
        out += "device-uri=usb://Epson/LX-300 printer-commands=none printer-make-and-model='Local Raw Printer' ";
        break;
    case Driver::PostScript:
        out += "device-uri=socket://10.0.0.9 printer-commands=AutoConfigure,Clean,PrintSelfTestPage "
               "printer-make-and-model='Generic PostScript Printer' ";
        break;
    case Driver::Pdf:
        out += "device-uri=cups-pdf:/ printer-commands=AutoConfigure,Clean,PrintSelfTestPage "
               "printer-make-and-model='Generic CUPS-PDF Printer (w/ options)' ";
        break;
    }
    // Accepting and paused are independent: a paused queue reports state 5 and still accepts jobs,
    // and a rejecting one may report state 3.
    out += "printer-info=" + q->first.toUtf8() + " printer-is-accepting-jobs=" +
           (queue.accepting ? "true" : "false") + " printer-state=" + (queue.paused ? "5" : "3") +
           " printer-state-reasons=" + (queue.paused ? "paused" : "none") + "\n";
    return said(0, out);
}

print::CupsAnswer CupsStandIn::lp(const QStringList& args, const QByteArray& input) {
    Job job;
    job.data = input;
    // The default applies unless -d names another queue.
    QString destination = default_;
    bool raw = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A flag at the very end has no value to take and falls through to the failure below.
        if (args[i] == u"-d" && i + 1 < args.size()) destination = args[++i];
        else if (args[i] == u"-t" && i + 1 < args.size()) job.title = args[++i];
        else if (args[i] == u"-o" && i + 1 < args.size()) raw = raw || args[++i] == u"raw";
        else ADD_FAILURE() << "lp: unexpected argument " << args[i].toStdString();
    }
    // Only marks the test as failed; the job is still handled below.
    EXPECT_TRUE(raw) << "lp without -o raw";
    if (!running_ || destination.isEmpty())
        return said(1, {}, running_ ? "lp: Error - No default destination.\n"
                                    : "lp: Error - The printer or class does not exist.\n");
    // The refusals come before anything is stored, so a refused job neither enters jobs_ nor uses
    // up a number.
    const auto q = queues_.find(destination);
    if (q == queues_.end()) return said(1, {}, "lp: Error - The printer or class does not exist.\n");
    if (!q->second.accepting)
        return said(1, {}, "lp: Destination \"" + destination.toUtf8() + "\" is not accepting jobs.\n");
    job.queue = destination;
    // A paused queue takes the job and lp reports success; only held tells that it waits.
    job.held = q->second.paused;
    jobs_.push_back(job);
    // Numbers run across all queues: after "a-1", a job for queue b is "b-2".
    return said(0, "request id is " + destination.toUtf8() + "-" + QByteArray::number(nextId_++) + " (0 file(s))\n");
}

}  // namespace vkd::test
