// Parses and walks a catalogue answer of a large shop through the tolerant readers, as the till does
// after every sale. Prints the median of several runs.

#include "models/json_readers.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace veskora;

int main(int argc, char** argv) {
    // Text that is not a number makes atoi return 0, which leaves the data array empty.
    const int products = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::string text = "{\"data\":[";
    for (int i = 0; i < products; ++i) {
        if (i)
            text += ',';
        // Price is quoted while stock is a bare number, so the readers meet both forms. Product i
        // = 905 gets id 906, category 25, stock 405 and price "15.50".
        text += "{\"id\":" + std::to_string(i + 1) +
                ",\"business_id\":3,\"name\":\"Product number " + std::to_string(i) +
                "\",\"type\":\"package\",\"category_id\":" + std::to_string(i % 40) +
                ",\"media_id\":null,\"stock\":" + std::to_string(i % 500) + ",\"price\":\"" +
                std::to_string(10 + i % 900) + ".50\",\"sale_price\":0,\"gst_percentage\":18.0,\"barcode\":\"890" +
                std::to_string(1000000000 + i) + "\",\"image_url\":\"uploads/p" + std::to_string(i) +
                ".png\",\"description\":\"Packed fresh, keep in a cool and dry place\"}";
    }
    text += "]}";

    std::vector<double> runs;
    // Summed over all seven runs and printed, so the compiler cannot drop the reads as unused.
    double checksum = 0;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        auto doc = JsonDocument::parse(std::string_view(text));
        for (const JsonValue& p : doc->root()["data"].items()) {
            checksum += double(json::readInt(p["id"])) + json::readReal(p["price"]) + double(json::readInt(p["stock"]));
            checksum += json::readText(p["name"]).size() + json::readText(p["barcode"]).size();
            checksum += json::readOptReal(p["gst_percentage"]).value_or(0);
        }
        // Taken while doc is still alive, so the time covers parsing and reading but not freeing
        // the document.
        runs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Sorting puts the median of the seven runs at index 7 / 2 = 3, so one slow first run does not
    // shift it much.
    std::sort(runs.begin(), runs.end());
    std::printf("catalogue of %d products (%.1f MB): parse and read %.1f ms (median of %zu), checksum %.0f\n",
                products, double(text.size()) / 1e6, runs[runs.size() / 2], runs.size(), checksum);
    return 0;
}
