#pragma once

// A large shop's catalogue answer as the benchmarks serve it: products 0..n-1 with every field
// the till reads, some 300 bytes each.

#include <QByteArray>

#include <string>

inline QByteArray catalogueAnswer(int products) {
    std::string text = "[";
    for (int i = 0; i < products; ++i) {
        if (i)
            text += ',';
        text += "{\"id\":" + std::to_string(i + 1) + ",\"business_id\":3,\"name\":\"Product number " +
                std::to_string(i) + "\",\"type\":\"" + (i % 5 ? "package" : "cooked") +
                "\",\"category_id\":" + std::to_string(i % 40) +
                ",\"media_id\":null,\"stock\":" + std::to_string(i % 500) + ",\"price\":\"" +
                std::to_string(10 + i % 900) +
                ".50\",\"sale_price\":0,\"gst_percentage\":18.0,\"barcode\":\"890" +
                std::to_string(1000000000 + i) + "\",\"image_url\":\"uploads/p" + std::to_string(i) +
                ".png\",\"description\":\"Packed fresh, keep in a cool and dry place\"}";
    }
    text += "]";
    return QByteArray::fromStdString(text);
}
