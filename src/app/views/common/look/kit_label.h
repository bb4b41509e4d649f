#pragma once

#include "app_export.h"

#include <QFont>
#include <QLabel>
#include <QMargins>

#include <array>

namespace veskora {

// A label that remembers the height it needs for a width. Qt's label lays its text out again each
// time it is asked, and the nested layouts of a page ask a wrapped label many times over for the
// same width while the page is first laid out. Declared without Q_OBJECT, so style sheets, casts and
// screen readers see a QLabel.
class VESKORA_APP_EXPORT KitLabel : public QLabel {
public:
    explicit KitLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    explicit KitLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}

    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;

private:
    // What the remembered heights were measured for.
    bool _measuredAsShown() const;
    void _rememberShown() const;

    struct Measure {
        int width = -1;
        int height = 0;
    };
    mutable std::array<Measure, 4> _measures{};
    mutable size_t _nextMeasure = 0;
    mutable bool _valid = false;
    mutable QString _text;
    mutable QFont _font;
    mutable QMargins _contents;
    mutable qint64 _pixmapKey = 0;
    mutable int _margin = 0;
    mutable int _indent = 0;
    mutable int _alignment = 0;
    mutable int _format = 0;
    mutable bool _wrap = false;
};

} // namespace veskora
