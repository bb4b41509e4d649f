// veskora_demo_service: a local stand-in for the hosted service, for development and
// demonstrations. It listens on 127.0.0.1 only and keeps everything in memory.

#include "demo_api.h"
#include "demo_seed.h"
#include "demo_store.h"
#include "http_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace veskora::demo;

// Start-up order matters: the server listens first, because with port 0 the real port is known
// only then, and the store needs it in its base URL. The store, the API and the seed follow, and
// the event loop starts last. The exit code is 2 for a bad port option and 1 when listening fails.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veskora_demo_service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local demo service with seeded shops, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one (default 8787)."),
        QStringLiteral("port"), QStringLiteral("8787"));
    const QCommandLineOption keyOption(
        QStringLiteral("api-key"),
        QStringLiteral("API key the clients must send (default: VESKORA_API_KEY, "
                       "else the client's built-in key)."),
        QStringLiteral("key"));
    const QCommandLineOption largeOption(QStringLiteral("large-shop"),
                                         QStringLiteral("Also seed a shop of 100,000 products."));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"),
                                           QStringLiteral("Print method, path and status of every request."));
    parser.addOptions({portOption, keyOption, largeOption, verboseOption});
    // process ends the program itself for --help and for unknown options, so the code below sees
    // only arguments that parsed.
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // The range is checked before the cast to quint16 below, which would silently turn 70000 into
    // 4464.
    if (!portOk || port > 65535) {
        err << "veskora_demo_service: --port must be a number from 0 to 65535" << Qt::endl;
        return 2;
    }
    // The key is taken from the option, then the environment, then the built-in default. Each is
    // trimmed before the test, so a blank option or variable counts as not given.
    QString apiKey = parser.value(keyOption).trimmed();
    if (apiKey.isEmpty())
        apiKey = qEnvironmentVariable("VESKORA_API_KEY").trimmed();
    if (apiKey.isEmpty())
        apiKey = QStringLiteral(VESKORA_DEFAULT_API_KEY);

    // The handler is set once the store is seeded; no request is read before the event loop runs.
    DemoApi* api = nullptr;
    // The lambda captures the pointer variable by reference, so it sees the value assigned after
    // seeding. It must not be called before that, as the pointer is still null.
    HttpServer server([&api](const HttpRequest& request) { return api->handle(request); });
    if (!server.listen(quint16(port))) {
        err << "veskora_demo_service: cannot listen on 127.0.0.1:" << port << ": " << server.errorString()
            << Qt::endl;
        return 1;
    }
    // server.port() gives the port actually bound, which differs from the option when that was 0.
    const QString baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
    DemoStore store(baseUrl);
    DemoApi demoApi(store, apiKey, parser.isSet(verboseOption));
    DemoSeed(store, demoApi, apiKey).run(parser.isSet(largeOption));
    api = &demoApi;

    // Printed after seeding, and endl flushes it, so a script waiting for this line learns the
    // real address as soon as the service is ready to run.
    QTextStream(stdout) << "demo service listening on " << baseUrl << Qt::endl;
    return app.exec();
}
