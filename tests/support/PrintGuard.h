#pragma once

namespace vkd::test {

// Installed by every test binary before its tests run: no test reaches the
// machine's printers, whatever printers it has. Qt's print support is
// pointed at a print service that is not there, and a print that escapes a
// capture (PdfPrintCapture, CupsStandIn) fails the test that made it: a page
// job goes to a file, and no CUPS program is run.
void installPrintGuard();

}  // namespace vkd::test
