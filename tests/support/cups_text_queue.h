#pragma once

// For tests that read back what a cups-pdf queue received.

#include "cups_test_server.h"

namespace veskora::test {

// cups-pdf takes PostScript: CUPS turns each PDF job into PostScript before it, with Ghostscript
// by default, which keeps the look of the text but loses its characters. With poppler's cairo
// renderer as the queue's default the characters survive, so the text of what the printer
// received can be read back. The queue's pages and copies are applied before either.
inline bool keepTextThroughPostScript(const CupsTestServer& cups) {
    int rc = -1;
    CupsTestServer::run(QStringLiteral("lpadmin"),
                        {QStringLiteral("-h"), cups.socketPath(), QStringLiteral("-p"), cups.queueName(),
                         QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")},
                        &rc);
    return rc == 0;
}

} // namespace veskora::test
